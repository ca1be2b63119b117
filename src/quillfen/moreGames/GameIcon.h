// One game picked from the cross-promotion catalogue, ready to show: its title picture, title
// text, icon and store link. A new GameIcon is the blank entry: an opaque white 300 x 90 title
// picture, the title text " ", an opaque white 256 x 256 icon and the link "#".
//
// openLink() opens the link in the system browser or store when it is an http(s) link; any other
// link (the blank "#", an empty one, other schemes from a downloaded catalogue) is refused with
// the trace line "Error occurred! Utility::openLink".
#pragma once
#include <memory>
#include <string>

#include "platform/display/Bitmap.h"

namespace quillfen::moreGames {

class GameIcon {
 public:
  static constexpr int TITLE_WIDTH = 300;
  static constexpr int TITLE_HEIGHT = 90;
  static constexpr int ICON_SIZE_LARGE = 256;
  static constexpr int ICON_SIZE_SMALL = 180;

  GameIcon();

  std::shared_ptr<platform::Bitmap> title;
  std::string titleText = " ";
  std::shared_ptr<platform::Bitmap> icon;
  std::string link = "#";

  // Shows the icon at 180 x 180, smoothed (the title screen's size).
  void scaleIconForCoverScreen();
  void openLink() const;
};

}  // namespace quillfen::moreGames
