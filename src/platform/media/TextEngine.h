// The text backend behind TextField: lays out and draws text with the device fonts.
// The runtime installs one (SDL_ttf with fontconfig on the desktop); without one, an estimating
// engine gives plausible sizes and draws nothing, so layout code runs in tests without fonts.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/BitmapData.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

struct TextFormat {
  std::string font = "Times New Roman";
  double size = 12;
  std::uint32_t color = 0x000000;  // 0xRRGGBB
  TextAlign align = TextAlign::Left;
  bool bold = false, italic = false;
  double leading = 0;  // extra space between lines
  bool operator==(const TextFormat&) const = default;
};

struct TextRequest {
  std::string text;        // UTF-8; "\n", "\r" and "\r\n" break lines (text set by code always shows
                           // its line breaks; multiline only concerns typing, which fields lack)
  TextFormat format;
  bool wordWrap = false;   // also break lines at spaces (and between CJK characters) to fit wrapWidth
  bool multiline = false;
  double wrapWidth = 0;    // the width available to the lines (field width minus gutters)
  bool operator==(const TextRequest&) const = default;
};

struct TextLine {
  std::string text;        // UTF-8, without the line break (and without the spaces a wrap broke at)
  double width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  double lineHeight = 0;   // distance from one line's top to the next
  double ascent = 0;
  double textWidth = 0;    // widest line
  double textHeight = 0;   // lines x lineHeight (no gutter)
};

class TextEngine {
 public:
  virtual ~TextEngine() = default;
  virtual TextLayout layout(const TextRequest& request) = 0;
  // Draws the laid-out lines into a picture of width x height pixels, at scale times the design
  // size, with the 2-pixel gutter of text fields (scaled) on the left and top. Lines are aligned
  // within the field width as the format says.
  virtual std::shared_ptr<BitmapData> render(const TextRequest& request, const TextLayout& layout, int width,
                                             int height, double scale) = 0;
};

// The process-wide text engine; never null.
TextEngine& textEngine();
void setTextEngine(std::shared_ptr<TextEngine> engine);  // nullptr restores the estimating engine

// Splits UTF-8 text into code points (each as its own UTF-8 string).
std::vector<std::string> splitCodePoints(const std::string& text);

}  // namespace platform
