// What one synchronisation has fetched so far: the newer catalogue and, per game in download
// order, its folder name (the game id) with the bytes of its icon and, for format 1, its title
// picture. A picture a game does not have stays empty.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillfen/moreGames/Catalogue.h"

namespace quillfen::moreGames {

struct IconDirectory {
  std::string directoryName;
  std::optional<std::string> iconData;
  std::optional<std::string> titleData;
};

struct DownloadedIcons {
  std::shared_ptr<Catalogue> iconsXML;
  std::vector<IconDirectory> iconDirectories;
};

}  // namespace quillfen::moreGames
