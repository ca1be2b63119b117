// GameFonts: the game's eight text renderers for the captions of the menu side's screen documents,
// registered with the document builder's font table by init() (once, at start-up, before any
// screen document is built). Static members only; never instantiated.
//
// Every renderer takes (text, width, height) and returns a new, non-selectable text field laid out
// in the box (0, 0)-(width, height). A caption may be a language key or literal text: a key of the
// active language table is drawn as its line, anything else as it stands.
// - feature_big, feature, button_big, button, button_small, button_mini: one line of Arial in gold
//   (32, 28, 48, 28, 22, 14 px), sized to its text, dressed with the gold bevel and the drop shadow,
//   shrunk uniformly to the box's width when wider (never enlarged; the height is not considered)
//   and centred in the box both ways (it may stick out above and below).
// - button_vertical: the caption's characters one per line, lines centred, otherwise as above:
//   only the box's width can shrink it.
// - help: Georgia 30 in black with a soft white glow, a field of exactly width x height with word
//   wrap and centred lines, moved so that its text sits in the middle of the box vertically (a text
//   taller than the box starts above it). Not scaled.
// Renderers keep no state and never fail: a missing line of the language shows as the text itself.
#pragma once
#include <memory>
#include <string>

#include "platform/display/TextField.h"
#include "platform/media/Filters.h"

namespace quillfen::kelvara {

class GameFonts {
 public:
  GameFonts() = delete;

  static inline constexpr std::uint32_t CAPTION_COLOR = 0xF1DA8E;
  static inline constexpr std::uint32_t HELP_COLOR = 0x000000;

  // Registers the eight renderers, in the order feature_big, feature, button_big, button,
  // button_small, button_mini, button_vertical, help.
  static void init();

  static std::shared_ptr<platform::TextField> feature_big(const std::string& text, double width, double height);
  static std::shared_ptr<platform::TextField> feature(const std::string& text, double width, double height);
  static std::shared_ptr<platform::TextField> button_big(const std::string& text, double width, double height);
  static std::shared_ptr<platform::TextField> button(const std::string& text, double width, double height);
  static std::shared_ptr<platform::TextField> button_small(const std::string& text, double width, double height);
  static std::shared_ptr<platform::TextField> button_mini(const std::string& text, double width, double height);
  static std::shared_ptr<platform::TextField> button_vertical(const std::string& text, double width, double height);
  static std::shared_ptr<platform::TextField> help(const std::string& text, double width, double height);

  // The shared body of the six one-line renderers.
  static std::shared_ptr<platform::TextField> feature_common(double size, const std::string& text, double width,
                                                             double height);

  // The effects: the bevel and the shadow (in that order) of the gold captions, the glow of help.
  static const platform::GradientBevelFilter& captionBevel();
  static const platform::DropShadowFilter& captionShadow();
  static const platform::GlowFilter& helpGlow();

 private:
  // The active language's line for a key, or the text unchanged when it is no key.
  static std::string tryToTranslate(const std::string& text);
  // Sizes the field to its text, adds the caption effects, shrinks it to the width and centres it.
  static void fitCaption(platform::TextField& field, double width, double height);
};

}  // namespace quillfen::kelvara
