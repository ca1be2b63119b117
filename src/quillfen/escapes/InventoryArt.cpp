/*
 * Paints the item column's pictures pixel by pixel from distance functions, which come out
 * negative inside a shape, and from colour functions of the position. Sizes come from
 * Configuration, and cellInside places the wells, the glow and the openings of the frame, so these
 * line up when laid over each other. The frame and the ring are each split into an opaque colour
 * picture and a mask of the same size that carries the shape. No state is kept between calls.
 */
#include "quillfen/escapes/InventoryArt.h"

#include <algorithm>
#include <cmath>

#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/PixelPainter.h"

namespace quillfen::escapes {
namespace {

int cellWidth() { return core::Configuration::itemWidth; }
int cellHeight() { return core::Configuration::itemHeight; }
int columnHeight() { return InventoryArt::CELLS * cellHeight(); }

constexpr double kInset = 6, kCellRadius = 9;

// Index 0 is the top cell. With cells of 100 x 100, index 1 gives x 6, y 106 and 88 x 88, which
// leaves a bar of 12 between neighbours and a rim of 6 at the sides.
platform::Rect cellInside(int index) {
  return {kInset, index * double(cellHeight()) + kInset, cellWidth() - 2 * kInset, cellHeight() - 2 * kInset};
}

// Distance to the frame: inside the column, outside every cell's inside.
double frameDistance(double x, double y) {
  // The smallest cell distance stands for all the openings together; negating it turns them into
  // holes, and the larger of the two values keeps what is in the column and in no hole. Midway
  // between two cells, at (50, 100), outer is -50 and cells is 6, so the result is -6: inside the
  // frame.
  const platform::Rect column{0, 0, double(cellWidth()), double(columnHeight())};
  double outer = PixelPainter::roundedRect(x, y, column, 4);
  double cells = 1e9;
  for (int i = 0; i < InventoryArt::CELLS; ++i)
    cells = std::min(cells, PixelPainter::roundedRect(x, y, cellInside(i), kCellRadius));
  return std::max(outer, -cells);
}

const platform::Rect& ringRect() {
  // Runs from 3 to 97 both ways, which fits a cell of 100 x 100. These are fixed numbers that do
  // not follow Configuration as cellInside does.
  static const platform::Rect r{3, 3, 94, 94};
  return r;
}

std::shared_ptr<platform::BitmapData> opaqueBlack(int w, int h) {
  return std::make_shared<platform::BitmapData>(w, h, false, 0xFF000000);
}

}  // namespace

std::shared_ptr<platform::BitmapData> InventoryArt::background() {
  auto picture = std::make_shared<platform::BitmapData>(cellWidth(), columnHeight(), true, 0);
  PixelPainter paint(*picture);
  const double h = columnHeight();
  paint.fill([&](double x, double y) { return PixelPainter::roundedRect(x, y, {0, 0, double(cellWidth()), h}, 4); },
             [&](double, double y) { return PixelPainter::mix(0xE0302418, 0xE01A130C, y / h); });
  // The wells go on after the panel, since they are painted over it. In each, t runs from 0 at the
  // well's top to 1 at its bottom, so every cell has the same shading wherever it stands.
  for (int i = 0; i < CELLS; ++i) {
    platform::Rect well = cellInside(i);
    paint.fill([&](double x, double y) { return PixelPainter::roundedRect(x, y, well, kCellRadius); },
               [&](double, double y) {
                 double t = (y - well.y) / well.height;
                 return PixelPainter::mix(0xFF120C07, 0xFF2A1F15, t);
               });
  }
  return picture;
}

std::shared_ptr<platform::BitmapData> InventoryArt::selectedItemBackground() {
  auto picture = std::make_shared<platform::BitmapData>(cellWidth(), cellHeight(), true, 0);
  PixelPainter paint(*picture);
  const double cx = cellWidth() / 2.0, cy = cellHeight() / 2.0, r = std::min(cx, cy) - kInset;
  paint.fill([&](double x, double y) { return PixelPainter::roundedRect(x, y, cellInside(0), kCellRadius); },
             [&](double x, double y) {
               // For a 100 x 100 cell r is 44 and d reaches 1 at 57.2 from the centre. The alpha
               // is 0.85 in the centre and about 0.43 at the middle of a side, where d is 0.77.
               double d = std::hypot(x - cx, y - cy) / (r * 1.3);
               return PixelPainter::withAlpha(PixelPainter::mix(0xFFFFE6A0, 0xFFB86A10, d),
                                              std::clamp(0.85 - 0.55 * d, 0.25, 0.85));
             });
  return picture;
}

std::shared_ptr<platform::BitmapData> InventoryArt::foregroundColor() {
  auto picture = opaqueBlack(cellWidth(), columnHeight());
  PixelPainter paint(*picture);
  const double w = cellWidth();
  // Brass, lit from the left, darker along the inner edge of every cell.
  paint.fill([](double, double) { return -1.0; }, [&](double x, double y) {
    std::uint32_t brass = PixelPainter::mix(0xFFE8C77E, 0xFF7A5424, x / w);
    // Zero on the frame's contour and 1 from 2.5 inwards, so the dark brown blends into full
    // brass; at a depth of 1 it is 0.4. The same distance shapes foregroundMask, which keeps the
    // dark line on the mask's edge.
    double edge = std::clamp(-frameDistance(x, y) / 2.5, 0.0, 1.0);
    return PixelPainter::mix(0xFF3A2610, brass, edge);
  });
  return picture;
}

std::shared_ptr<platform::BitmapData> InventoryArt::foregroundMask() {
  auto picture = opaqueBlack(cellWidth(), columnHeight());
  PixelPainter(*picture).mask(frameDistance);
  return picture;
}

std::shared_ptr<platform::BitmapData> InventoryArt::selectedItemForegroundColor() {
  auto picture = opaqueBlack(cellWidth(), cellHeight());
  PixelPainter paint(*picture);
  paint.fill([](double, double) { return -1.0; }, [&](double, double y) {
    return PixelPainter::mix(0xFFFFF6C8, 0xFFFFB020, y / cellHeight());
  });
  return picture;
}

std::shared_ptr<platform::BitmapData> InventoryArt::selectedItemForegroundMask() {
  auto picture = opaqueBlack(cellWidth(), cellHeight());
  PixelPainter(*picture).mask(
      [](double x, double y) { return PixelPainter::ring(PixelPainter::roundedRect(x, y, ringRect(), 11), 2.2); });
  return picture;
}

}  // namespace quillfen::escapes
