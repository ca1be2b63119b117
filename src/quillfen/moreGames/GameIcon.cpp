/*
 * Provides a blank entry, which the manager fills in, and lets its link through only after a
 * check.
 */
#include "quillfen/moreGames/GameIcon.h"

#include "platform/links/LinkOpener.h"
#include "platform/system/Trace.h"
#include "quillfen/util/Utility.h"

namespace quillfen::moreGames {

namespace {
constexpr std::uint32_t OPAQUE_WHITE = 0xFFFFFFFFu;

std::shared_ptr<platform::Bitmap> whitePicture(int width, int height) {
  return std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(width, height, false, OPAQUE_WHITE),
                                            false);
}
}  // namespace

GameIcon::GameIcon()
    : title(whitePicture(TITLE_WIDTH, TITLE_HEIGHT)), icon(whitePicture(ICON_SIZE_LARGE, ICON_SIZE_LARGE)) {}

// Scales the bitmap that is in icon now; one put there later keeps its own size, so call this once
// the entry is ready.
void GameIcon::scaleIconForCoverScreen() {
  icon->setWidth(ICON_SIZE_SMALL);
  icon->setHeight(ICON_SIZE_SMALL);
  icon->setSmoothing(true);
}

void GameIcon::openLink() const {
  if (!platform::isOpenableLink(link)) {
    platform::trace("Error occurred! Utility::openLink");
    return;
  }
  util::Utility::openLink(link);
}

}  // namespace quillfen::moreGames
