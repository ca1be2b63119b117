#include "OverlayCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "documents/OverlayView.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/escapes/Room.h"

namespace levels {

namespace {

// A picture's tap rectangle in its parent's parent (the overlay): the laid-out size of its picture
// at its place.
platform::Rect laidOut(const quillfen::exports::InteractiveSprite& sprite, double dx = 0, double dy = 0) {
  return {dx + sprite.x(), dy + sprite.y(), sprite.laidOutWidth(), sprite.laidOutHeight()};
}

std::string describe(const platform::Rect& r) {
  return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.width)) +
         " x " + std::to_string(int(r.height)) + ")";
}

const OverlayPart* partAt(const std::vector<OverlayPart>& parts, double x, double y) {
  for (const OverlayPart& part : parts)
    if (part.rect.contains(x, y)) return &part;
  return nullptr;
}

}  // namespace

std::vector<OverlayPart> overlayParts(WalkthroughPlayer& player) {
  std::vector<OverlayPart> parts;
  // The overlay as the level flow lays it: the room's last child, at the room's origin. Its pictures
  // take their sizes from the document without needing the menu package.
  const OverlayView overlay;
  const platform::Point origin = player.room().localToGlobal({0, 0});
  parts.push_back(
      {"the ruby counter", laidOut(*overlay.buttonDiamonds_background, origin.x + overlay.buttonDiamonds->x(),
                                   origin.y + overlay.buttonDiamonds->y())});
  parts.push_back({"the help button", laidOut(*overlay.buttonHelp, origin.x, origin.y)});
  parts.push_back({"the menu button", laidOut(*overlay.buttonMenu, origin.x, origin.y)});
  if (player.room().inventory().stage())
    parts.push_back({"the item column", player.room().inventory().getBounds(nullptr)});
  if (const auto& plate = player.room().levelNumber().view(); plate && plate->stage())
    parts.push_back({"the level plate", plate->getBounds(nullptr)});
  return parts;
}

void expectClearOfOverlay(WalkthroughPlayer& player, const std::vector<Clue>& clues) {
  const std::vector<OverlayPart> parts = overlayParts(player);
  for (const OverlayPart& part : parts) EXPECT_FALSE(part.rect.empty()) << part.name << " has no size";

  // A tap area may reach past the scene's edge, where the room's own column lies by design: only
  // its part inside the scene counts.
  const platform::Point origin = player.room().localToGlobal({0, 0});
  const platform::Rect scene{origin.x, origin.y, double(quillfen::core::Configuration::sceneWidth),
                             double(quillfen::core::Configuration::sceneHeight)};
  for (const WalkthroughPlayer::SceneTap& tap : player.sceneTaps()) {
    const platform::Rect r = tap.area.intersected(scene);
    if (r.empty()) {
      ADD_FAILURE() << tap.object << ": its tap area " << describe(tap.area) << " lies outside the scene";
      continue;
    }
    if (const OverlayPart* over = partAt(parts, r.x + r.width / 2, r.y + r.height / 2)) {
      ADD_FAILURE() << tap.object << ": the middle of its tap area " << describe(r) << " lies under " << over->name;
      continue;
    }
    // The share of the tap area under the overlay, on a grid of at most 100 x 100 points.
    const int nx = std::clamp(int(r.width / 2), 1, 100), ny = std::clamp(int(r.height / 2), 1, 100);
    int covered = 0;
    const OverlayPart* worst = nullptr;
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i)
        if (const OverlayPart* over = partAt(parts, r.x + r.width * (i + 0.5) / nx, r.y + r.height * (j + 0.5) / ny)) {
          ++covered;
          worst = over;
        }
    if (covered * 4 > nx * ny)
      ADD_FAILURE() << tap.object << ": " << covered * 100 / (nx * ny) << "% of its tap area " << describe(r)
                    << " lies under the overlay (" << worst->name << ")";
  }

  for (const Clue& clue : clues) {
    const std::string what = clue.document + "." + clue.object;
    platform::DisplayObject* object = player.object(clue.document, clue.object);
    const quillfen::escapes::Room::Scene* scene = nullptr;
    for (const auto& s : player.room().scenes())
      if (s->name() == clue.document) scene = &s;
    if (!object || !scene) {
      ADD_FAILURE() << "there is no clue " << what;
      continue;
    }
    const platform::Rect r = clue.part
                                 ? platform::Rect{clue.part->left, clue.part->top, clue.part->width, clue.part->height}
                                 : object->getBounds(scene->get());
    if (r.empty()) {
      ADD_FAILURE() << "the clue " << what << " has no size";
      continue;
    }
    for (const OverlayPart& part : parts)
      if (!part.rect.intersected(r).empty())
        ADD_FAILURE() << "the clue " << what << " " << describe(r) << " lies partly under " << part.name << " "
                      << describe(part.rect);
  }
}

}  // namespace levels
