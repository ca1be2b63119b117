/*
 * Turns one picture into a list of free-standing, tappable tiles that own copies of their pixels.
 * The tile size is settled once before the loop, and the positions, copy rectangles and bitmap
 * offsets are derived from it; when a side comes out as zero the tiles are still built, only
 * without pixels.
 */
#include "quillfen/escapes/PictureSlicer.h"

#include <stdexcept>

#include "platform/display/Bitmap.h"
#include "platform/system/Trace.h"
#include "quillfen/escapes/PieceHome.h"

namespace quillfen::escapes {

std::vector<std::shared_ptr<exports::InteractiveSprite>> PictureSlicer::generateSlices(
    const platform::BitmapData* picture, const std::string& prefix, int splitX, int splitY) {
  if (splitX < 1 || splitY < 1)
    throw std::invalid_argument("generateSlices(" + prefix + "): a picture is cut into at least 1 x 1 tiles, not " +
                                std::to_string(splitX) + " x " + std::to_string(splitY));
  const bool hasPixels = picture && !picture->disposed() && picture->width() > 0 && picture->height() > 0;
  // Integer division drops the remainder: a picture 100 wide cut into 3 columns gives tiles 33
  // wide, and its last pixel column is left out.
  const int tileWidth = hasPixels ? picture->width() / splitX : 0;
  const int tileHeight = hasPixels ? picture->height() / splitY : 0;
  const bool cut = tileWidth > 0 && tileHeight > 0;
  if (!cut)
    platform::trace("generateSlices(" + prefix + "): the picture has no pixels for " + std::to_string(splitX) + " x " +
                    std::to_string(splitY) + " tiles; the tiles stay transparent");

  std::vector<std::shared_ptr<exports::InteractiveSprite>> tiles;
  tiles.reserve(std::size_t(splitX) * std::size_t(splitY));
  for (int column = 0; column < splitX; ++column)
    for (int row = 0; row < splitY; ++row) {
      auto tile = std::make_shared<exports::InteractiveSprite>();
      tile->setName(prefix + std::to_string(column) + "x" + std::to_string(row));
      tile->setMouseChildren(false);
      tile->setButtonMode(true);
      // The half is added in double and the sum truncated: for tiles 33 wide, column 1 gives 33 +
      // 16.5 = 49.5, kept as 49.
      const int x = int(double(tileWidth) * column + double(tileWidth) / 2);
      const int y = int(double(tileHeight) * row + double(tileHeight) / 2);
      tile->setPosition(x, y);
      // Stores the same truncated numbers as the position, so a tile starts out exactly at its
      // home.
      tile->setData(PieceHome{x, y, std::nullopt, std::nullopt});
      std::shared_ptr<platform::BitmapData> pixels;
      if (cut) {
        pixels = std::make_shared<platform::BitmapData>(tileWidth, tileHeight, true, 0);
        pixels->copyPixels(*picture, {column * tileWidth, row * tileHeight, tileWidth, tileHeight}, 0, 0);
      }
      auto bitmap = std::make_shared<platform::Bitmap>(pixels);
      bitmap->setName("bitmap");
      bitmap->setPosition(-double(tileWidth) / 2, -double(tileHeight) / 2);
      tile->addChild(bitmap);
      tiles.push_back(tile);
    }
  return tiles;
}

}  // namespace quillfen::escapes
