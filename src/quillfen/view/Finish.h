// Finish: the finish screen, laid over the room just left after level 15 and after the secret
// level. A narrator screen (document FinishScreen: the dim backdrop that takes taps, the
// congratulation title, and Proceed or Secret Room on one place in the middle) in one of two
// variants, fixed at construction by whether the secret level was ever entered
// (Save::getSecretRoomOpened):
// - not yet: the narrator tells of a secret room that only the fifteen rubies open; Secret Room
//   shows, the title and Proceed are hidden;
// - entered: the title shows, the narrator asks for a rating and points to the maker's other
//   games; Proceed shows, Secret Room is hidden.
// Either button leaves the room behind: it takes the finish screen off the menu root, lays a new
// title screen on top and opens its target over it (the ruby door, or the more-games screen), so
// that Back on the target lands on the title screen. The room stays beneath until the next launch.
#pragma once
#include <memory>
#include <string>

#include "quillfen/view/NarratorScreen.h"

class FinishScreen;

namespace quillfen::view {

class Finish : public NarratorScreen {
 public:
  static inline const std::string NARRATOR_KEY_FINISHED = "feedbackFinish";
  static inline const std::string NARRATOR_KEY_RUBIES = "kelvaraFeedbackFinishDiamonds";

  explicit Finish(menu::Menu& menu);
  ~Finish() override;

  const std::shared_ptr<FinishScreen>& screen() const { return _screen; }

 protected:
  void build() override;

 private:
  std::shared_ptr<FinishScreen> _screen;
};

}  // namespace quillfen::view
