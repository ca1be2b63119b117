// ExporterSupport: the builder calls of documents and the table of font renderers.
//
// Every call makes one object, adds it to target on top (paint order = call order) and returns it.
// Every object has its children's separate taps off, so it takes the taps that land on its children
// as its own; "interactive" switches whether it takes taps at all and shows the hand cursor.
//
// - addSpriteFromMovie / addSpriteFromQEP / addSprite: an InteractiveSprite with its origin at
//   (x + pivotX, y + pivotY), holding one picture named "bitmap" at (-pivotX, -pivotY), smoothed, so
//   the picture's top-left lands at (x, y) and the object turns and scales about the pivot. The
//   picture comes from a movie package by text id, from an image pack by index, or from pictures
//   compiled into the program (a colour picture and/or a mask picture, combined into a
//   MaskedBitmapData; the source pictures are released afterwards). No package, or an id the package
//   does not hold, gives a picture without pixels: the object exists and is tapped only through a
//   hit area or bounds.
// - addQuad: origin at (x, y) (the pivot is not added); an invisible-looking rectangle width x height
//   from (-pivotX, -pivotY), white at alpha 0, which is hit by taps where it lies.
// - addDummy: an empty object at (x, y), always taking taps with the hand cursor: a group, a tap
//   spot (with a hit area) or a bare state flag.
// - addText: an ExporterTextField at (x + pivotX, y + pivotY). On each "change" of its text it
//   removes its children, asks the renderer registered for font (looked up anew each time; the
//   default renderer when none is) for (text, width, height), names the result "bitmap", moves it
//   by (-pivotX, -pivotY) and adds it. The text is then set to text: an empty text draws nothing.
// - registerFont replaces the renderer of a name. The default renderer is a text field of exactly
//   width x height, not selectable, bordered in 0xFFFFFF, showing the text as it is in 0xDF008B in
//   the default typeface and size.
// - dispose(document): disposes every InteractiveSprite child, then removes all children.
//
// Document conventions served here: assignHitAreas makes every `<x>_area` the hit area of `<x>`
// (called after all objects exist); collect gives the objects `<stem><k>` (k a whole number) in
// ascending k, whatever order they were made in. Both look at the document's children and at the
// members of its groups (groups never nest). A picture's asset id is `<Document>_<object>`
// (assetId()).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Container.h"
#include "platform/media/BitmapData.h"
#include "quillfen/export/objects/ExporterTextField.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace quillfen::util {
class IPackage;
}

namespace quillfen::exports {

// Draws text inside a width x height box.
using FontRenderer =
    std::function<std::shared_ptr<platform::DisplayObject>(const std::string& text, double width, double height)>;
// Makes a new picture each call (a picture compiled into the program); empty for none.
using PictureFactory = std::function<std::shared_ptr<platform::BitmapData>()>;

class ExporterSupport {
 public:
  static inline constexpr std::uint32_t DEFAULT_TEXT_COLOR = 0xDF008B;
  static inline constexpr std::uint32_t DEFAULT_BORDER_COLOR = 0xFFFFFF;

  static std::shared_ptr<InteractiveSprite> addSpriteFromMovie(util::IPackage* movieBacking, platform::Container& target,
                                                               const std::string& name, const std::string& assetId,
                                                               platform::BlendMode blendMode, double x, double y,
                                                               double pivotX, double pivotY, double alpha, bool visible,
                                                               bool interactive, bool correct);
  static std::shared_ptr<InteractiveSprite> addSpriteFromQEP(util::IPackage* qepBacking, platform::Container& target,
                                                             const std::string& name, int assetId,
                                                             platform::BlendMode blendMode, double x, double y,
                                                             double pivotX, double pivotY, double alpha, bool visible,
                                                             bool interactive, bool correct);
  static std::shared_ptr<InteractiveSprite> addSprite(platform::Container& target, const std::string& name,
                                                      const PictureFactory& bitmapClass, const PictureFactory& maskClass,
                                                      platform::BlendMode blendMode, double x, double y, double pivotX,
                                                      double pivotY, double alpha, bool visible, bool interactive,
                                                      bool correct);
  static std::shared_ptr<InteractiveSprite> addQuad(platform::Container& target, const std::string& name, double x,
                                                    double y, double width, double height, double pivotX, double pivotY,
                                                    bool visible, bool interactive, bool correct);
  static std::shared_ptr<InteractiveSprite> addDummy(platform::Container& target, const std::string& name,
                                                     bool visible = true, double x = 0, double y = 0);
  static std::shared_ptr<ExporterTextField> addText(platform::Container& target, const std::string& name,
                                                    const std::string& text, const std::string& font, double x,
                                                    double y, double width, double height, double pivotX,
                                                    double pivotY, platform::BlendMode blendMode, double alpha,
                                                    bool visible, bool interactive, bool correct);

  static void registerFont(const std::string& name, FontRenderer fontRenderer);
  // The renderer registered for name, or the default renderer.
  static FontRenderer fontRenderer(const std::string& name);
  static std::shared_ptr<platform::DisplayObject> defaultRenderer(const std::string& text, double width, double height);
  // Forgets every registered renderer (tests).
  static void resetFontsForTests();

  static void dispose(platform::Container& document);

  static void assignHitAreas(platform::Container& document);
  static std::vector<std::shared_ptr<InteractiveSprite>> collect(const platform::Container& document,
                                                                 std::string_view stem);
  static std::string assetId(std::string_view documentName, std::string_view objectName);
  // "normal", "add", "multiply"; anything else is normal (one trace line).
  static platform::BlendMode blendModeFromName(std::string_view name);
};

}  // namespace quillfen::exports
