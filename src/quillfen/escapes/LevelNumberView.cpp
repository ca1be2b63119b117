/*
 * Builds the level plate's document in its constructor: the plate, fifteen number sprites and the
 * special sign, each with a cached picture factory. LevelNumberArt supplies both pixels and
 * positions. LevelNumber later picks a sprite through nCollection by level - 1, so that list has
 * to stay complete and ascending.
 */
#include "quillfen/escapes/LevelNumberView.h"

#include <string>

#include "quillfen/escapes/LevelNumberArt.h"
#include "quillfen/escapes/PictureCache.h"
#include "quillfen/export/ExporterSupport.h"

namespace quillfen::escapes {

using exports::ExporterSupport;

LevelNumberView::LevelNumberView(std::shared_ptr<util::IPackage> packageBacking)
    : Document("LevelNumberView", std::move(packageBacking)) {
  // The plate's pictures are painted once and shared by every room.
  background = ExporterSupport::addSprite(*this, "background", PictureCache::factory("LevelNumberView.background", &LevelNumberArt::background), {},
                                          platform::BlendMode::Normal, 0, 0, 0, 0, 1, true, false, false);
  // Works out the place from the text alone, without painting. Both factories hold their own copy
  // of text, because the local string ends with this call and they may run later.
  auto number = [this](int n) {
    std::string text = std::to_string(n);
    platform::Point at = LevelNumberArt::numberOffset(text);
    return ExporterSupport::addSprite(
        *this, "n" + text,
        PictureCache::factory("LevelNumberView.n" + text, [text] { return LevelNumberArt::numberColor(text); },
                              [text] { return LevelNumberArt::numberMask(text); }),
        {}, platform::BlendMode::Normal, at.x, at.y, 0, 0, 1, false,
        false, false);
  };
  Sprite* fields[] = {&n15, &n14, &n13, &n12, &n11, &n10, &n9, &n8, &n7, &n6, &n5, &n4, &n3, &n2, &n1};
  // The fields run in step with the numbers: i = 0 stores number(15) in n15, and i = 14 stores
  // number(1) in n1.
  for (int i = 0; i < 15; ++i) *fields[i] = number(15 - i);
  platform::Point at = LevelNumberArt::specialOffset();
  nSpecial = ExporterSupport::addSprite(*this, "nSpecial",
                                        PictureCache::factory("LevelNumberView.nSpecial", &LevelNumberArt::specialColor,
                                                              &LevelNumberArt::specialMask),
                                        {},
                                        platform::BlendMode::Normal, at.x, at.y, 0, 0, 1, false, false, false);
  ExporterSupport::assignHitAreas(*this);
  nCollection = ExporterSupport::collect(*this, "n");
}

}  // namespace quillfen::escapes
