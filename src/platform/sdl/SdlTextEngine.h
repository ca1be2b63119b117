// SdlTextEngine: the desktop text engine, drawing device fonts with SDL_ttf.
//
// A family name ("Arial", "Georgia", "Verdana", anything else) is resolved by fontconfig to a font
// file in the asked style (bold, italic; a face without that style is emboldened or slanted). Code
// points the face lacks (Chinese, Japanese, Korean with a Latin face) are drawn, run by run, with a
// face that has them. Fonts are opened once per (face, pixel size) and kept.
//
// Layout is by code point: lines break at "\n", "\r" and "\r\n"; with word wrap they also break at
// spaces and between CJK characters (and inside a word that is wider than the line on its own).
// Widths come from the font at the design size; render() draws the lines at `scale` times that
// size, anti-aliased, in the format's colour, into a transparent ARGB picture (straight alpha).
//
// create() returns nullptr (and traces why) when SDL_ttf cannot start or no usable font exists.
// Afterwards nothing throws: an unknown family falls back to fontconfig's default face, a font
// that cannot be opened falls back to the default face, and text no face has draws as the
// default face's missing-glyph boxes. Not thread-safe: use it from the frame loop's thread.
#pragma once
#include <memory>
#include <string>

#include "platform/media/TextEngine.h"

namespace platform {

class SdlTextEngine : public TextEngine {
 public:
  static std::shared_ptr<SdlTextEngine> create();
  ~SdlTextEngine() override;
  SdlTextEngine(const SdlTextEngine&) = delete;
  SdlTextEngine& operator=(const SdlTextEngine&) = delete;

  TextLayout layout(const TextRequest& request) override;
  std::shared_ptr<BitmapData> render(const TextRequest& request, const TextLayout& layout, int width, int height,
                                     double scale) override;

  // The font file that draws codePoint in a family and style: the family's own face, or the face
  // that stands in for it. Empty when there is none. For diagnostics and tests.
  std::string faceFile(const std::string& family, char32_t codePoint = U'A', bool bold = false,
                       bool italic = false);

 private:
  struct Impl;
  explicit SdlTextEngine(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
