// The room's picture-puzzle builders: rotation, swap and exchange.
#include <stdexcept>

#include "platform/display/Bitmap.h"
#include "platform/system/Trace.h"
#include "quillfen/escapes/ExchangePuzzle.h"
#include "quillfen/escapes/PictureSlicer.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/escapes/RotationPuzzle.h"
#include "quillfen/escapes/SwapPuzzle.h"
#include "quillfen/util/Utility.h"

namespace quillfen::escapes {

using exports::InteractiveSprite;

namespace {
// Takes the picture (the first child) out of a puzzle sprite, lets the sprite's children take the
// taps instead of the sprite, and adds the tiles cut from the picture in their order. A picture
// without pixels enough for the tiles (missing or damaged in the package) is replaced, with one
// trace line, by a transparent picture of the size the layout gives the sprite, so that the tiles
// keep their places and sizes and the puzzle can still be tapped and solved.
std::vector<Room::Sprite> cutIntoTiles(InteractiveSprite& sprite, const char* prefix, int splitX, int splitY) {
  auto* picture = dynamic_cast<platform::Bitmap*>(sprite.getChildAt(0));
  if (!picture)
    throw std::invalid_argument("the picture puzzle " + sprite.name() + " needs its picture as its first child");
  std::shared_ptr<platform::DisplayObject> keep = sprite.removeChild(picture);
  std::shared_ptr<platform::BitmapData> pixels = picture->bitmapData();
  const bool enough = pixels && !pixels->disposed() && splitX > 0 && splitY > 0 && pixels->width() >= splitX &&
                      pixels->height() >= splitY;
  const int width = int(sprite.laidOutWidth()), height = int(sprite.laidOutHeight());
  if (!enough && splitX > 0 && splitY > 0 && width >= splitX && height >= splitY) {
    platform::trace("the picture puzzle " + sprite.name() + " has no picture to cut; its tiles are cut from a "
                    "transparent stand-in of " + std::to_string(width) + " x " + std::to_string(height));
    pixels = std::make_shared<platform::BitmapData>(width, height, true, 0);
  }
  std::vector<Room::Sprite> tiles = PictureSlicer::generateSlices(pixels.get(), prefix, splitX, splitY);
  sprite.setMouseEnabled(false);
  sprite.setMouseChildren(true);
  for (const Room::Sprite& tile : tiles) sprite.addChild(tile);
  return tiles;
}

Room::Action closeWhenDone(InteractiveSprite* sprite, Room::Action onComplete) {
  return [sprite, onComplete = std::move(onComplete)] {
    sprite->setMouseChildren(false);
    util::Utility::execute(onComplete);
  };
}
}  // namespace

std::shared_ptr<RotationPuzzle> Room::actionRotationInteraction(const std::vector<Sprite>& elements, int turns,
                                                                Predicate predicate, Action onComplete) {
  countStatistic("actionRotationInteraction");
  auto puzzle = std::make_shared<RotationPuzzle>(*this, elements, turns, std::move(predicate), std::move(onComplete));
  keep(puzzle);
  return puzzle;
}

std::shared_ptr<RotationPuzzle> Room::actionRotationPuzzle(const Sprite& rotationPuzzle, int splitX, int splitY,
                                                           Action onComplete) {
  countStatistic("actionRotationPuzzle");
  if (!rotationPuzzle) throw std::logic_error("Target has to be either of those!");
  std::vector<Sprite> tiles = cutIntoTiles(*rotationPuzzle, "rotator", splitX, splitY);
  return actionRotationInteraction(tiles, 4, {}, closeWhenDone(rotationPuzzle.get(), std::move(onComplete)));
}

std::shared_ptr<SwapPuzzle> Room::actionSwapInteraction(const std::vector<Sprite>& elements, const Sprite& marker,
                                                        Predicate predicate, Action onComplete) {
  countStatistic("actionSwapInteraction");
  auto puzzle =
      std::make_shared<SwapPuzzle>(*this, elements, marker, std::move(predicate), std::move(onComplete));
  keep(puzzle);
  return puzzle;
}

std::shared_ptr<SwapPuzzle> Room::actionSwapPuzzle(const Sprite& swapPuzzle, const Sprite& marker, int splitX,
                                                   int splitY, Predicate predicate, Action onComplete) {
  countStatistic("actionSwapPuzzle");
  if (!swapPuzzle) throw std::logic_error("Target has to be either of those!");
  std::vector<Sprite> tiles = cutIntoTiles(*swapPuzzle, "swap", splitX, splitY);
  return actionSwapInteraction(tiles, marker, std::move(predicate),
                               closeWhenDone(swapPuzzle.get(), std::move(onComplete)));
}

std::shared_ptr<ExchangePuzzle> Room::actionExchangePuzzle(const std::vector<Object>& spots,
                                                           const std::vector<std::vector<Sprite>>& individualElements,
                                                           const std::vector<Sprite>& itemCollection,
                                                           Action onComplete, Predicate predicate) {
  countStatistic("actionExchangePuzzle");
  auto puzzle = std::make_shared<ExchangePuzzle>(*this, spots, individualElements, itemCollection,
                                                 std::move(onComplete), std::move(predicate));
  keep(puzzle);
  return puzzle;
}

}  // namespace quillfen::escapes
