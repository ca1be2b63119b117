// LevelNumberArt: the compiled-in pictures of the level plate, drawn by our own code: the plate
// (levelDisplayWidth x levelDisplayHeight of Configuration, 100 x 40), the numbers 1 to 15 as slanted
// gold segment digits (the one with a flag and a foot, so that it never reads as a slash), and the
// secret level's sign, a ruby. Each number and the sign come as a colour
// picture and a mask picture (the mask's red channel is the shape), with the offset that centres
// them on the plate. Every call makes new pictures.
#pragma once
#include <memory>
#include <string>

#include "platform/display/Geometry.h"
#include "platform/media/BitmapData.h"

namespace quillfen::escapes {

class LevelNumberArt {
 public:
  static std::shared_ptr<platform::BitmapData> background();

  // text is the number as shown ("7", "15"); digits only.
  static std::shared_ptr<platform::BitmapData> numberColor(const std::string& text);
  static std::shared_ptr<platform::BitmapData> numberMask(const std::string& text);
  static platform::Point numberOffset(const std::string& text);

  static std::shared_ptr<platform::BitmapData> specialColor();
  static std::shared_ptr<platform::BitmapData> specialMask();
  static platform::Point specialOffset();
};

}  // namespace quillfen::escapes
