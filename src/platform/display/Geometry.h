// Points, rectangles and 2D affine matrices of the display tree.
#pragma once
#include <algorithm>
#include <cmath>

namespace platform {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
  bool contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  // The smallest rectangle holding both; a rectangle of no size adds nothing.
  Rect united(const Rect& o) const {
    if (o.width <= 0 && o.height <= 0) return *this;
    if (width <= 0 && height <= 0) return o;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
  }
  Rect intersected(const Rect& o) const {
    double l = std::max(x, o.x), t = std::max(y, o.y);
    double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
  }
  bool operator==(const Rect&) const = default;
};

// | a c tx |
// | b d ty |   maps (x, y) to (a x + c y + tx, b x + d y + ty)
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // translate(x, y) * rotate(degrees) * scale(sx, sy)
  static Matrix compose(double x, double y, double sx, double sy, double degrees) {
    Matrix m;
    if (degrees == 0) {
      m.a = sx;
      m.d = sy;
    } else {
      double r = degrees * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
      m.a = cs * sx;
      m.b = sn * sx;
      m.c = -sn * sy;
      m.d = cs * sy;
    }
    m.tx = x;
    m.ty = y;
    return m;
  }
  // this * o: apply o first, then this.
  Matrix operator*(const Matrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Point apply(double x, double y) const { return apply(Point{x, y}); }
  // The inverse; a degenerate matrix (scale 0) maps everything far away.
  Matrix inverted() const {
    double det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 1e30, 1e30};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // The bounding box of a rectangle after transformation.
  Rect applyRect(const Rect& r) const {
    Point p[4] = {apply(r.x, r.y), apply(r.right(), r.y), apply(r.x, r.bottom()), apply(r.right(), r.bottom())};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
      l = std::min(l, q.x); t = std::min(t, q.y); rr = std::max(rr, q.x); bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
  bool isAxisAligned() const { return b == 0 && c == 0; }
  bool operator==(const Matrix&) const = default;
};

}  // namespace platform
