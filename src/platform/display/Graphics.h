// Vector drawing of a Shape or Container: filled rectangles and ellipses, drawn under any children.
// Hit testing counts a point inside a filled rectangle or ellipse (whatever its alpha).
#pragma once
#include <cstdint>
#include "platform/display/DisplayChanges.h"
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

class Graphics {
 public:
  struct Fill {
    enum Kind { Rectangle, Ellipse } kind;
    Rect rect;
    std::uint32_t color;  // 0xRRGGBB
    double alpha;
  };

  void beginFill(std::uint32_t rgb, double alpha = 1) { _color = rgb; _alpha = alpha; _filling = true; }
  void endFill() { _filling = false; }
  void drawRect(double x, double y, double w, double h);
  void drawEllipse(double x, double y, double w, double h);
  void drawCircle(double cx, double cy, double r) { drawEllipse(cx - r, cy - r, 2 * r, 2 * r); }
  void clear() {
    if (!_fills.empty()) DisplayChanges::mark();
    _fills.clear();
    _filling = false;
  }

  const std::vector<Fill>& fills() const { return _fills; }
  bool empty() const { return _fills.empty(); }
  bool hits(const Point& local) const;
  Rect boundsUnder(const Matrix& m) const;

 private:
  std::vector<Fill> _fills;
  std::uint32_t _color = 0;
  double _alpha = 1;
  bool _filling = false;
};

class RenderBackend;
struct RenderState;
// Draws the fills of g with the state's transform, opacity, blend mode and colour matrix.
void renderGraphics(const Graphics& g, RenderBackend& backend, const RenderState& state);

}  // namespace platform
