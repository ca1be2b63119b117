// Rate: the rating prompt, laid over the room at every start of level 4. A narrator screen
// (document RateScreen: the dim backdrop that takes taps, a thank-you line across the middle, the
// five-star rating button and Skip), on which the narrator asks how the player likes the game.
//
// "5 stars" first takes the prompt off the menu root and then opens this game's store page
// outside the application (a link that cannot be opened is only traced, and the room shows as after
// Skip); Skip takes the prompt off. The prompt writes nothing to the progress record: whether a
// rating was given cannot be known.
#pragma once
#include <memory>
#include <string>

#include "quillfen/view/NarratorScreen.h"

class RateScreen;

namespace quillfen::view {

class Rate : public NarratorScreen {
 public:
  static inline const std::string NARRATOR_KEY = "feedbackRate";

  explicit Rate(menu::Menu& menu);
  ~Rate() override;

  const std::shared_ptr<RateScreen>& screen() const { return _screen; }

 protected:
  void build() override;

 private:
  std::shared_ptr<RateScreen> _screen;
};

}  // namespace quillfen::view
