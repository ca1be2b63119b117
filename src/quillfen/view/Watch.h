// Watch: the walkthrough offer over a room (level 1 to 15, or 666 in the secret level), opened by
// the help button of the in-room overlay; a narrator screen (NarratorScreen) with its document
// WatchScreen from the menu package and the narrator's line "feedbackWatch".
//
// Later closes the offer. Watch opens the level's walkthrough video screen (WalkthroughVideo, which
// asks for its advert) on top of the offer and wires one more action onto that screen's Close:
// closing the offer too, after the video screen's own Close, so that one Close goes straight back to
// the room. The offer writes nothing to the record; the room keeps running beneath it.
#pragma once
#include <memory>

#include "quillfen/view/NarratorScreen.h"

class WatchScreen;

namespace quillfen::view {

class Watch : public NarratorScreen {
 public:
  Watch(menu::Menu& menu, int level);

  int level() const { return _level; }
  const std::shared_ptr<WatchScreen>& screen() const { return _screen; }

 protected:
  void build() override;

 private:
  int _level;
  std::shared_ptr<WatchScreen> _screen;

  void watch();
};

}  // namespace quillfen::view
