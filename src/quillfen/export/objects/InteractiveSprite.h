// InteractiveSprite: the object that documents build. A display container holding one picture (or
// nothing, for a group, a hit area or a size box) that adds:
// - enabled, which IS its visibility. Setting it sets the visibility, then sets enabled on every
//   follower in list order (a follower that is itself an InteractiveSprite passes the value on to its
//   own followers, so chains change depth-first). The setter neither compares with the old value nor
//   raises any event.
// - followers, assigned at most once (a copy of the given list is kept). A second assignment throws
//   std::logic_error("Followers should be assigned only once and not changed") and keeps the first
//   list. A list that would make this object follow itself, directly or through a chain, is refused
//   with std::logic_error too, and a cycle made some other way throws when the state is set instead
//   of recursing without end.
// - rotation that reads back exactly the value last given (450 stays 450) while the display shows
//   the normalised angle.
// - a free data slot (any value, replaced whole), the isCorrect answer flag and the laid-out size
//   of its picture as the document gives it.
// - document()/documentName(): the nearest IDocument at or above this object in the display tree,
//   and its name ("-" when there is none). Both follow the object's current place in the tree.
// Followers are not owned: they live in the documents of the same room as this object.
#pragma once
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "quillfen/export/objects/IDocument.h"
#include "quillfen/export/objects/IFlippable.h"

namespace quillfen::exports {

class InteractiveSprite : public platform::Container, public IFlippable {
 public:
  InteractiveSprite();

  // Releases the pixels of every direct child that is a picture (pixels that belong to an asset
  // package are left to the package), removes all children and forgets the followers.
  virtual void dispose();

  bool enabled() const override { return visible(); }
  void setEnabled(bool value) override;

  double rotation() const override { return _realRotation; }
  void setRotation(double degrees) override;

  // The followers, or nullptr when none were assigned.
  const std::vector<IFlippable*>* followers() const { return _followers ? &*_followers : nullptr; }
  void setFollowers(const std::vector<IFlippable*>& followers);

  const std::any& data() const { return _data; }
  std::any& data() { return _data; }
  void setData(std::any value) { _data = std::move(value); }

  bool isCorrect() const { return _isCorrect; }
  void setIsCorrect(bool value) { _isCorrect = value; }

  // The size that the document's layout gives the object's picture (0 x 0 when none was given).
  // It stands in for the picture's own size where the picture has no pixels (a picture puzzle cuts
  // a transparent picture of this size then).
  double laidOutWidth() const { return _laidOutWidth; }
  double laidOutHeight() const { return _laidOutHeight; }
  void setLaidOutSize(double width, double height) {
    _laidOutWidth = width;
    _laidOutHeight = height;
  }

  IDocument* document() const;
  std::string documentName() const;

  // When the first child is a picture: a new object with this one's alpha, position, scale and
  // (remembered) rotation, holding one new picture that shows the SAME pixel data as that child
  // (shared, not copied) with the child's alpha, position, scale and rotation. Name, followers, data
  // and correct flag are not copied. nullptr when the first child is not a picture. A copy must not
  // be disposed: that would release the pixels of the object it was made from.
  std::shared_ptr<InteractiveSprite> tryToDuplicate() const;

 private:
  double _realRotation = 0;
  std::optional<std::vector<IFlippable*>> _followers;
  std::any _data;
  bool _isCorrect = false;
  double _laidOutWidth = 0, _laidOutHeight = 0;
  bool _settingEnabled = false;
  bool reaches(const IFlippable* target) const;
};

}  // namespace quillfen::exports
