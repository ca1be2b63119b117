/*
 * Links sprites into chains that switch visibility together, and looks after their pictures and
 * their place in the display tree. Follower lists are checked for cycles when they are assigned;
 * setEnabled then passes its value down the chain, with a flag on each sprite against cycles that
 * check did not see. Followers are raw pointers, so each must outlive the last setEnabled that
 * reaches it.
 */
#include "quillfen/export/objects/InteractiveSprite.h"

#include <stdexcept>
#include <unordered_set>

#include "platform/display/Bitmap.h"

namespace quillfen::exports {

InteractiveSprite::InteractiveSprite() = default;

void InteractiveSprite::dispose() {
  // The pictures must be visited while they are still attached; after removeChildren this loop
  // would find none.
  for (const auto& child : children()) {
    auto* picture = dynamic_cast<platform::Bitmap*>(child.get());
    if (picture && picture->bitmapData()) picture->bitmapData()->dispose();
  }
  removeChildren();
  // The list counts as unassigned again, so setFollowers accepts a new one afterwards.
  _followers.reset();
}

void InteractiveSprite::setEnabled(bool value) {
  // The flag is set only while a call on this sprite is running, so finding it set means a chain
  // has led back here.
  if (_settingEnabled)
    throw std::logic_error("Follower cycle: \"" + name() + "\" is among its own followers");
  _settingEnabled = true;
  // The destructor clears the flag even when a follower throws; otherwise every later call on this
  // sprite would throw too.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{_settingEnabled};
  setVisible(value);
  if (!_followers) return;
  // A follower's setter cannot change this list: followers are assigned once.
  for (IFlippable* follower : *_followers)
    if (follower) follower->setEnabled(value);
}

void InteractiveSprite::setRotation(double degrees) {
  _realRotation = degrees;
  Container::setRotation(degrees);
}

bool InteractiveSprite::reaches(const IFlippable* target) const {
  // Sprites reached by several paths are expanded once, which also ends the walk if the lists
  // already contain a cycle.
  std::unordered_set<const InteractiveSprite*> seen;
  std::vector<const InteractiveSprite*> open{this};
  while (!open.empty()) {
    const InteractiveSprite* at = open.back();
    open.pop_back();
    if (!seen.insert(at).second || !at->_followers) continue;
    for (const IFlippable* f : *at->_followers) {
      if (f == target) return true;
      if (auto* s = dynamic_cast<const InteractiveSprite*>(f)) open.push_back(s);
    }
  }
  return false;
}

void InteractiveSprite::setFollowers(const std::vector<IFlippable*>& followers) {
  if (_followers) throw std::logic_error("Followers should be assigned only once and not changed");
  for (const IFlippable* f : followers) {
    if (f == this) throw std::logic_error("Follower cycle: \"" + name() + "\" cannot follow itself");
    // If B already follows this sprite, B reaches it and the list is refused before anything is
    // stored. A follower of another type is not searched further.
    auto* s = dynamic_cast<const InteractiveSprite*>(f);
    if (s && s->reaches(this))
      throw std::logic_error("Follower cycle: \"" + name() + "\" would follow itself through \"" + s->name() + "\"");
  }
  // An empty list also counts as assigned.
  _followers = followers;
}

IDocument* InteractiveSprite::document() const {
  for (const platform::DisplayObject* o = this; o; o = o->parent())
    if (auto* doc = dynamic_cast<const IDocument*>(o)) return const_cast<IDocument*>(doc);
  return nullptr;
}

std::string InteractiveSprite::documentName() const {
  IDocument* doc = document();
  return doc ? doc->name() : std::string("-");
}

std::shared_ptr<InteractiveSprite> InteractiveSprite::tryToDuplicate() const {
  if (numChildren() == 0) return nullptr;
  auto* picture = dynamic_cast<const platform::Bitmap*>(getChildAt(0));
  if (!picture) return nullptr;
  // The copy is a plain InteractiveSprite even when this object is of a derived class.
  auto copy = std::make_shared<InteractiveSprite>();
  copy->setAlpha(alpha());
  copy->setPosition(x(), y());
  copy->setScaleX(scaleX());
  copy->setScaleY(scaleY());
  copy->setRotation(rotation());
  auto inner = std::make_shared<platform::Bitmap>(picture->bitmapData(), picture->smoothing());
  inner->setName(picture->name());
  inner->setAlpha(picture->alpha());
  inner->setPosition(picture->x(), picture->y());
  inner->setScaleX(picture->scaleX());
  inner->setScaleY(picture->scaleY());
  inner->setRotation(picture->rotation());
  copy->addChild(inner);
  return copy;
}

}  // namespace quillfen::exports
