/*
 * Builds the named objects of a document, links them by name and takes them down again. The
 * picture builders share pictureObject for the outer sprite and addPicture for the bitmap inside
 * it, while quads, dummies and texts set up their own object. assignHitAreas and collect go by
 * names alone, so they must run after the objects they look for have been added. Font renderers
 * sit in one table shared by all documents, which a text field consults whenever it redraws.
 */
#include "quillfen/export/ExporterSupport.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"
#include "platform/system/Trace.h"
#include "quillfen/util/packageFormats/IPackage.h"
#include "quillfen/util/packageFormats/MaskedBitmapData.h"

namespace quillfen::exports {
namespace {

// The table is created on first use, so a renderer can be registered during static initialisation
// in whatever order that happens.
std::unordered_map<std::string, FontRenderer>& fonts() {
  static std::unordered_map<std::string, FontRenderer> table;
  return table;
}

// Steps shared by the picture calls: name, origin at the pivot, opacity, visibility, blend mode, tap
// switches, correct flag, added on top.
std::shared_ptr<InteractiveSprite> pictureObject(platform::Container& target, const std::string& name,
                                                 platform::BlendMode blendMode, double x, double y, double pivotX,
                                                 double pivotY, double alpha, bool visible, bool interactive,
                                                 bool correct) {
  auto s = std::make_shared<InteractiveSprite>();
  s->setName(name);
  // The pivot added here is taken off again in addPicture. With x 100 and pivotX 20 the sprite
  // stands at 120 and its bitmap at -20, so the left edge stays at 100 while scaling and rotation
  // work around the pivot.
  s->setPosition(x + pivotX, y + pivotY);
  s->setAlpha(alpha);
  s->setVisible(visible);
  s->setBlendMode(blendMode);
  // With its children switched off, a tap on the bitmap counts as a tap on the sprite itself.
  s->setMouseChildren(false);
  s->setMouseEnabled(interactive);
  s->setButtonMode(interactive);
  s->setIsCorrect(correct);
  target.addChild(s);
  return s;
}

void addPicture(InteractiveSprite& s, std::shared_ptr<platform::Bitmap> picture, double pivotX, double pivotY) {
  // A missing picture becomes an empty bitmap, so the sprite still has its "bitmap" child and can
  // be found by name.
  if (!picture) picture = std::make_shared<platform::Bitmap>();
  picture->setName("bitmap");
  picture->setPosition(-pivotX, -pivotY);
  picture->setSmoothing(true);
  s.addChild(std::move(picture));
}

// The document's children and the members of its groups.
template <class F>
void forEachObject(const platform::Container& document, F&& f) {
  // The walk goes two levels deep: a group comes before its members, and members of members are
  // not visited. A child that is not an InteractiveSprite is skipped together with whatever it
  // contains.
  for (const auto& child : document.children()) {
    auto sprite = std::dynamic_pointer_cast<InteractiveSprite>(child);
    if (!sprite) continue;
    f(sprite);
    for (const auto& member : sprite->children())
      if (auto m = std::dynamic_pointer_cast<InteractiveSprite>(member)) f(m);
  }
}

}  // namespace

// Without a package the object is still made, with an empty picture, so name lookups and hit areas
// keep working.
std::shared_ptr<InteractiveSprite> ExporterSupport::addSpriteFromMovie(
    util::IPackage* movieBacking, platform::Container& target, const std::string& name, const std::string& assetId,
    platform::BlendMode blendMode, double x, double y, double pivotX, double pivotY, double alpha, bool visible,
    bool interactive, bool correct) {
  auto s = pictureObject(target, name, blendMode, x, y, pivotX, pivotY, alpha, visible, interactive, correct);
  addPicture(*s, movieBacking ? movieBacking->createBitmap(assetId) : nullptr, pivotX, pivotY);
  return s;
}

// Differs from addSpriteFromMovie in looking the picture up by number instead of by text.
std::shared_ptr<InteractiveSprite> ExporterSupport::addSpriteFromQEP(
    util::IPackage* qepBacking, platform::Container& target, const std::string& name, int assetId,
    platform::BlendMode blendMode, double x, double y, double pivotX, double pivotY, double alpha, bool visible,
    bool interactive, bool correct) {
  auto s = pictureObject(target, name, blendMode, x, y, pivotX, pivotY, alpha, visible, interactive, correct);
  addPicture(*s, qepBacking ? qepBacking->createBitmap(std::int64_t{assetId}) : nullptr, pivotX, pivotY);
  return s;
}

std::shared_ptr<InteractiveSprite> ExporterSupport::addSprite(platform::Container& target, const std::string& name,
                                                              const PictureFactory& bitmapClass,
                                                              const PictureFactory& maskClass,
                                                              platform::BlendMode blendMode, double x, double y,
                                                              double pivotX, double pivotY, double alpha, bool visible,
                                                              bool interactive, bool correct) {
  auto s = pictureObject(target, name, blendMode, x, y, pivotX, pivotY, alpha, visible, interactive, correct);
  // Either factory may be empty or return null; a mask without a color picture still goes through
  // the masking branch.
  std::shared_ptr<platform::BitmapData> color = bitmapClass ? bitmapClass() : nullptr;
  std::shared_ptr<platform::BitmapData> mask = maskClass ? maskClass() : nullptr;
  std::shared_ptr<platform::BitmapData> pixels;
  if (mask) {
    pixels = std::make_shared<util::MaskedBitmapData>(color.get(), mask.get());
    // The sources are disposed only after the masked picture has been built from them. In the
    // other branch color itself becomes the picture, so it must not be disposed.
    if (color) color->dispose();
    mask->dispose();
  } else {
    pixels = color;
  }
  addPicture(*s, std::make_shared<platform::Bitmap>(pixels), pivotX, pivotY);
  return s;
}

std::shared_ptr<InteractiveSprite> ExporterSupport::addQuad(platform::Container& target, const std::string& name,
                                                            double x, double y, double width, double height,
                                                            double pivotX, double pivotY, bool visible,
                                                            bool interactive, bool correct) {
  auto s = std::make_shared<InteractiveSprite>();
  s->setName(name);
  // Here x and y are the place of the pivot itself, unlike in the picture calls. With x 100, width
  // 50 and pivotX 20 the quad covers 80 to 130.
  s->setPosition(x, y);
  s->setVisible(visible);
  s->setMouseChildren(false);
  s->setMouseEnabled(interactive);
  s->setButtonMode(interactive);
  // The fill has opacity 0: it gives the sprite a shape to tap without showing anything.
  s->graphics().beginFill(0xFFFFFF, 0);
  s->graphics().drawRect(-pivotX, -pivotY, width, height);
  s->graphics().endFill();
  s->setIsCorrect(correct);
  target.addChild(s);
  return s;
}

// Nothing is drawn, so the object has no extent of its own. Its tap switches are always on, where
// the other builders take them from interactive.
std::shared_ptr<InteractiveSprite> ExporterSupport::addDummy(platform::Container& target, const std::string& name,
                                                             bool visible, double x, double y) {
  auto s = std::make_shared<InteractiveSprite>();
  s->setName(name);
  s->setPosition(x, y);
  s->setVisible(visible);
  s->setMouseChildren(false);
  s->setMouseEnabled(true);
  s->setButtonMode(true);
  target.addChild(s);
  return s;
}

std::shared_ptr<ExporterTextField> ExporterSupport::addText(platform::Container& target, const std::string& name,
                                                            const std::string& text, const std::string& font, double x,
                                                            double y, double width, double height, double pivotX,
                                                            double pivotY, platform::BlendMode blendMode, double alpha,
                                                            bool visible, bool interactive, bool correct) {
  auto field = std::make_shared<ExporterTextField>();
  field->setName(name);
  field->setPosition(x + pivotX, y + pivotY);
  field->setAlpha(alpha);
  field->setVisible(visible);
  field->setBlendMode(blendMode);
  field->setMouseChildren(false);
  field->setMouseEnabled(interactive);
  field->setButtonMode(interactive);
  field->setIsCorrect(correct);
  target.addChild(field);
  // The listener lives in the field itself, so the raw pointer never outlives it.
  ExporterTextField* self = field.get();
  // The listener goes on before setText below, so that the first text is drawn by the same path as
  // later ones. It copies the font name and sizes because it runs long after this call, and it
  // looks the renderer up each time, so a newly registered one takes effect at the next change.
  field->addEventListener(platform::events::CHANGE, [self, font, width, height, pivotX, pivotY](platform::Event&) {
    // The old drawing goes first; a renderer that returns null therefore leaves the field empty.
    self->removeChildren();
    std::shared_ptr<platform::DisplayObject> drawn = fontRenderer(font)(self->text(), width, height);
    if (!drawn) return;
    drawn->setName("bitmap");
    // The renderer's own offset is kept: a drawing returned at x 3 with pivotX 20 ends up at -17.
    drawn->setPosition(drawn->x() - pivotX, drawn->y() - pivotY);
    self->addChild(std::move(drawn));
  });
  field->setText(text);
  return field;
}

// An empty renderer removes the entry, after which the name falls back to defaultRenderer;
// registering a name again replaces the earlier renderer.
void ExporterSupport::registerFont(const std::string& name, FontRenderer fontRenderer) {
  if (fontRenderer)
    fonts()[name] = std::move(fontRenderer);
  else
    fonts().erase(name);
}

FontRenderer ExporterSupport::fontRenderer(const std::string& name) {
  auto found = fonts().find(name);
  if (found != fonts().end()) return found->second;
  return &ExporterSupport::defaultRenderer;
}

// Draws the text in a bordered field of the full width and height, with one color for every font
// name that has no renderer.
std::shared_ptr<platform::DisplayObject> ExporterSupport::defaultRenderer(const std::string& text, double width,
                                                                          double height) {
  auto field = std::make_shared<platform::TextField>();
  field->setSelectable(false);
  field->setWidth(width);
  field->setHeight(height);
  field->setBorder(true);
  field->setBorderColor(DEFAULT_BORDER_COLOR);
  platform::TextFormat format = field->defaultTextFormat();
  format.color = DEFAULT_TEXT_COLOR;
  field->setDefaultTextFormat(format);
  field->setText(text);
  return field;
}

void ExporterSupport::resetFontsForTests() { fonts().clear(); }

// Sprites are disposed while the document still holds them, since removing the children may drop
// their last owner. Children of other kinds are just removed.
void ExporterSupport::dispose(platform::Container& document) {
  for (const auto& child : document.children())
    if (auto* sprite = dynamic_cast<InteractiveSprite*>(child.get())) sprite->dispose();
  document.removeChildren();
}

// Links each object named like "door_area" to the object "door" as its hit area. Names are
// gathered in a full pass first, so an area may be added before or after its owner.
void ExporterSupport::assignHitAreas(platform::Container& document) {
  static constexpr std::string_view kSuffix = "_area";
  std::unordered_map<std::string, InteractiveSprite*> byName;
  std::vector<InteractiveSprite*> areas;
  forEachObject(document, [&](const std::shared_ptr<InteractiveSprite>& s) {
    // emplace keeps the first object of a name, so a later duplicate never receives the hit area.
    byName.emplace(s->name(), s.get());
    const std::string& n = s->name();
    // The strict size test leaves out an object named just "_area", whose owner name would be
    // empty.
    if (n.size() > kSuffix.size() && n.compare(n.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
      areas.push_back(s.get());
  });
  for (InteractiveSprite* area : areas) {
    auto owner = byName.find(area->name().substr(0, area->name().size() - kSuffix.size()));
    if (owner != byName.end())
      owner->second->setHitArea(area);
    else
      platform::trace("Hit area " + area->name() + " has no object in " + document.name());
  }
}

// Gathers the objects named stem plus a number, in numeric order, so that "tile2" comes before
// "tile10", which sorting by text would reverse.
std::vector<std::shared_ptr<InteractiveSprite>> ExporterSupport::collect(const platform::Container& document,
                                                                         std::string_view stem) {
  std::vector<std::pair<long long, std::shared_ptr<InteractiveSprite>>> found;
  forEachObject(document, [&](const std::shared_ptr<InteractiveSprite>& s) {
    std::string_view n = s->name();
    // The stem alone does not count: with stem "tile" an object named "tile" is left out.
    if (n.size() <= stem.size() || n.substr(0, stem.size()) != stem) return;
    std::string_view digits = n.substr(stem.size());
    // Only digits may follow, which keeps out "tile2_area" and also "tile-1", whose sign
    // from_chars would accept.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return;
    long long k = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    // A number too large for long long is reported as an error, and the object is skipped.
    if (error != std::errc() || end != digits.data() + digits.size()) return;
    found.emplace_back(k, s);
  });
  // The stable sort keeps document order for equal numbers, such as "tile1" and "tile01".
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::shared_ptr<InteractiveSprite>> out;
  out.reserve(found.size());
  for (auto& [k, s] : found) out.push_back(std::move(s));
  return out;
}

// Joins the two names with an underscore: "Room1Bag" and "key" give "Room1Bag_key".
std::string ExporterSupport::assetId(std::string_view documentName, std::string_view objectName) {
  std::string id(documentName);
  id += '_';
  id += objectName;
  return id;
}

// Matching is exact and case-sensitive, so "Add" counts as unknown: it is traced and drawn as
// normal instead of stopping the build.
platform::BlendMode ExporterSupport::blendModeFromName(std::string_view name) {
  if (name == "normal") return platform::BlendMode::Normal;
  if (name == "add") return platform::BlendMode::Add;
  if (name == "multiply") return platform::BlendMode::Multiply;
  platform::trace("Unknown blend mode \"" + std::string(name) + "\": normal is used");
  return platform::BlendMode::Normal;
}

}  // namespace quillfen::exports
