// What one synchronisation has fetched so far: the newer catalogue and, per game in download
// order, its folder name (the game id) with the sizes of its icon and, for format 1, its title
// picture. The pictures themselves are written to the staging folder as they arrive, so a
// synchronisation holds at most one picture in memory; a picture a game does not have stays empty.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillfen/moreGames/Catalogue.h"

namespace quillfen::moreGames {

struct IconDirectory {
  std::string directoryName;
  std::optional<std::size_t> iconBytes;
  std::optional<std::size_t> titleBytes;
};

struct DownloadedIcons {
  std::shared_ptr<Catalogue> iconsXML;
  std::vector<IconDirectory> iconDirectories;
};

}  // namespace quillfen::moreGames
