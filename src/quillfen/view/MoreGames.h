// MoreGames: two more games of the maker from the cross-promotion catalogue.
// For now a plain screen (PlainScreen) with its caption "mMoreGames" and a Back button.
#pragma once
#include "quillfen/view/PlainScreen.h"

namespace quillfen::view {

class MoreGames : public PlainScreen {
 public:
  explicit MoreGames(menu::Menu& menu) : PlainScreen(menu, "mMoreGames") {}
};

}  // namespace quillfen::view
