// PictureSlicer: cuts a picture into a grid of tiles for the picture puzzles.
//
// generateSlices(picture, prefix, splitX, splitY): tile width = int(picture width / splitX), tile
// height likewise; pixels beyond splitX whole tiles to the right or splitY whole tiles below belong
// to no tile. Tiles are made column by column (0x0, 0x1, ... 1x0, ...). Each tile is a new
// InteractiveSprite named <prefix><column>x<row>, taking taps itself with the hand cursor, its
// children taking none; its origin is the tile's centre: x = int(tile width x column + tile width / 2),
// likewise y; its data is a PieceHome at (x, y); its picture "bitmap" is a new tile-sized picture
// holding an exact copy (alpha included) of its rectangle of the source, placed at
// (-tile width / 2, -tile height / 2).
// splitX or splitY below 1 is refused with std::invalid_argument. A picture without pixels (none,
// disposed, or smaller than one pixel per tile) gives one trace line and tiles without pixels.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/media/BitmapData.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace quillfen::escapes {

class PictureSlicer {
 public:
  static std::vector<std::shared_ptr<exports::InteractiveSprite>> generateSlices(const platform::BitmapData* picture,
                                                                                const std::string& prefix, int splitX,
                                                                                int splitY);
};

}  // namespace quillfen::escapes
