// Actor ("#actor"): the narrator panel, one line of text at a time with an optional blinking
// tap-to-continue prompt. Children, bottom to top: "background" (holding the text field
// "dialogText" and then the prompt "dialogContinue") and "portrait" (empty). The panel is one tap
// target (its children take no taps of their own) and shows the hand cursor; the skin gives it its
// look and place. A new panel is visible; the prompt starts hidden.
//
// deliverLine(line, tapToContinue, onComplete): sets the prompt's visibility to tapToContinue,
// shows the panel, sets the text; then, when waiting, subscribes once to the panel's pointer
// release: the release removes the subscription and then runs onComplete. Without waiting,
// onComplete runs at once, inside the call. The panel stays shown after its line. A line delivered
// while another still waits adds a second subscription (one tap then runs both continuations).
// Subscriptions run on a snapshot of the listeners, so a next line subscribed inside the tap waits
// for the next tap.
//
// Narrator lines of a room. lineAction(key, ...) is the action that, when run, raises
// "actor.show" when the panel is hidden or off the stage, delivers the text of key in the active
// language (read when the line is shown), and on completion runs the continuation, then raises
// "actor.used.<key>". linesAction(prefix, ...) chains the lines of a prefix (linesStartingWith):
// every line but the last waits for a tap and continues with the next; the last one takes the given
// tapToContinue and onComplete. A prefix without lines gives the one line of the key
// LINE_NOT_FOUND + prefix, which no table holds, so its missing-key text shows. Messages are
// GameplayEvents raised on the panel; the room listens to them. The actions hold a raw pointer to
// the panel and must not outlive it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/display/Container.h"

namespace platform {
class TextField;
}

namespace quillfen::escapes {

class Actor : public platform::Container {
 public:
  static inline const std::string LINE_NOT_FOUND = "[Error] Line not found: ";

  Actor();

  const std::string& line() const;
  void setLine(const std::string& text);
  bool tapToContinue() const;
  void setTapToContinue(bool wait);

  void deliverLine(const std::string& line, bool tapToContinue, std::function<void()> onComplete = {});

  // The keys of a prefix in the active language: none without an active language; the prefix
  // alone when it is a key itself; otherwise prefix_1, prefix_2, ... up to the first missing one.
  static std::vector<std::string> linesStartingWith(const std::string& prefix);

  std::function<void()> lineAction(std::string key, bool tapToContinue, std::function<void()> onComplete = {});
  std::function<void()> linesAction(const std::string& prefix, bool tapToContinue = true,
                                    std::function<void()> onComplete = {});

  platform::Container& background() const { return *_background; }
  platform::Container& portrait() const { return *_portrait; }
  platform::TextField& dialogText() const { return *_dialogText; }
  platform::TextField& dialogContinue() const { return *_dialogContinue; }

 private:
  platform::Container* _background;
  platform::Container* _portrait;
  platform::TextField* _dialogText;
  platform::TextField* _dialogContinue;
  void raise(const std::string& message);
};

}  // namespace quillfen::escapes
