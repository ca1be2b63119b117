// TextField: a box of text drawn with the device fonts by the process-wide TextEngine.
//
// The box is width x height (100 x 100 at first); text starts after a 2-pixel gutter. With autoSize
// the box follows the text: textWidth + 4 by textHeight + 4, growing right from x for Left.
// Setting width or height changes the box, not the scale. A text field takes taps on its box.
// Filters (bevel, shadow, glow, colour matrix) apply to the drawn text.
#pragma once
#include <memory>
#include "platform/display/DisplayChanges.h"
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObject.h"
#include "platform/media/TextEngine.h"

namespace platform {

enum class AutoSize { None, Left, Center, Right };

class TextField : public DisplayObject {
 public:
  TextField();

  const std::string& text() const { return _request.text; }
  void setText(const std::string& t);
  const TextFormat& defaultTextFormat() const { return _request.format; }
  void setDefaultTextFormat(const TextFormat& f);
  // Applies a format to the whole text (this field has one format for all of its text).
  void setTextFormat(const TextFormat& f) { setDefaultTextFormat(f); }
  bool wordWrap() const { return _request.wordWrap; }
  void setWordWrap(bool v);
  bool multiline() const { return _request.multiline; }
  void setMultiline(bool v);
  AutoSize autoSize() const { return _autoSize; }
  void setAutoSize(AutoSize a);
  bool selectable() const { return _selectable; }
  void setSelectable(bool v) { _selectable = v; }
  bool border() const { return _border; }
  void setBorder(bool v) { _border = v; }
  std::uint32_t borderColor() const { return _borderColor; }
  void setBorderColor(std::uint32_t c) { _borderColor = c; }
  bool background() const { return _background; }
  void setBackground(bool v) { _background = v; }
  std::uint32_t backgroundColor() const { return _backgroundColor; }
  void setBackgroundColor(std::uint32_t c) { _backgroundColor = c; }

  // Size of the text itself (widest line, all lines), without gutters.
  double textWidth();
  double textHeight();
  int numLines();
  const TextLayout& layout();

  // The box, unscaled.
  double boxWidth() { relayout(); return _boxW; }
  double boxHeight() { relayout(); return _boxH; }
  void setWidth(double w) override;
  void setHeight(double h) override;

  Rect boundsUnder(const Matrix& m) const override;
  HitResult hitTest(const Point& local, const Point& global) override;
  bool hitsGeometry(const Point& local) const override;
  void render(RenderBackend& backend, const RenderState& state) override;

 private:
  TextRequest _request;
  AutoSize _autoSize = AutoSize::None;
  bool _selectable = true, _border = false, _background = false;
  std::uint32_t _borderColor = 0x000000, _backgroundColor = 0xFFFFFF;
  double _boxW = 100, _boxH = 100;
  bool _layoutDirty = true;
  TextLayout _layout;
  // The drawn text, remade when the text, format, box or device scale change.
  std::shared_ptr<BitmapData> _picture;
  double _pictureScale = 0;
  bool _pictureDirty = true;
  LeafFilterCache _filterCache;
  void relayout();
  void changed() {
    _layoutDirty = true;
    _pictureDirty = true;
    DisplayChanges::mark();
  }
};

}  // namespace platform
