// LevelNumberView: the document of the level plate, built from compiled-in pictures only (it keeps
// the package it is given but uses none). Objects, bottom to top, none interactive: `background`
// (shown), then `n15` down to `n1` and `nSpecial` (all hidden), each a colour picture with its mask
// at its own offset on the plate. nCollection lists n1 .. n15 in ascending order.
#pragma once
#include <memory>
#include <vector>

#include "quillfen/export/Document.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace quillfen::escapes {

class LevelNumberView : public exports::Document {
 public:
  explicit LevelNumberView(std::shared_ptr<util::IPackage> packageBacking = nullptr);

  using Sprite = std::shared_ptr<exports::InteractiveSprite>;
  Sprite background;
  Sprite n15, n14, n13, n12, n11, n10, n9, n8, n7, n6, n5, n4, n3, n2, n1;
  Sprite nSpecial;
  std::vector<Sprite> nCollection;
};

}  // namespace quillfen::escapes
