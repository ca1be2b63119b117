// PieceHome: the home of a puzzle piece, kept in its data slot: the whole-number place (correctX,
// correctY) where the piece stands when the puzzle is solved and, for a piece with a hit area, the
// place of that hit area (correctHitAreaX, correctHitAreaY). Tiles cut from a picture carry their
// home too. PieceHome::of reads it back from a piece, nullptr when the piece has none.
#pragma once
#include <any>
#include <optional>

#include "quillfen/export/objects/InteractiveSprite.h"

namespace quillfen::escapes {

struct PieceHome {
  int correctX = 0, correctY = 0;
  std::optional<int> correctHitAreaX, correctHitAreaY;

  static const PieceHome* of(const exports::InteractiveSprite& piece) { return std::any_cast<PieceHome>(&piece.data()); }
};

}  // namespace quillfen::escapes
