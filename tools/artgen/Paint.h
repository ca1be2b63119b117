// Paint: colours and fills of the art language.
//
// A colour is "#rgb", "#rrggbb", "#rrggbbaa", a palette name ("ink", "wood"), "none", or a
// function of colours: lighten(c, f), darken(c, f) (f from 0 to 1), alpha(c, a) (multiplies the
// opacity) and mix(c1, c2, f). A paint is a colour, a linear gradient
// "linear([angle,] stop, stop, ...)" (angle in degrees, 90 = top to bottom, the default) or a
// radial one "radial([cx cy,] stop, ...)" (centre as fractions of the shape's box, default the
// middle); a stop is "colour [offset]", offsets from 0 to 1 (evenly spread when left out).
// Gradients span the box of the shape they fill. parse*() throw std::invalid_argument with a
// readable reason.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace artgen {

struct Colour {
  double r = 0, g = 0, b = 0, a = 0;
  static Colour rgba(double r, double g, double b, double a = 1) { return {r, g, b, a}; }
  Colour lighten(double f) const { return {r + (1 - r) * f, g + (1 - g) * f, b + (1 - b) * f, a}; }
  Colour darken(double f) const { return {r * (1 - f), g * (1 - f), b * (1 - f), a}; }
  Colour withAlpha(double f) const { return {r, g, b, a * f}; }
  static Colour mix(const Colour& x, const Colour& y, double f) {
    return {x.r + (y.r - x.r) * f, x.g + (y.g - x.g) * f, x.b + (y.b - x.b) * f, x.a + (y.a - x.a) * f};
  }
};

struct Paint {
  enum class Type { None, Solid, Linear, Radial } type = Type::None;
  Colour colour;  // Solid; for gradients the middle stop (what textures shade from)
  struct Stop {
    double offset;
    Colour colour;
  };
  std::vector<Stop> stops;
  double angle = 90;           // Linear
  double cx = 0.5, cy = 0.5;   // Radial centre, as fractions of the box
  bool visible() const { return type != Type::None; }
};

// Palette names to colours; nullopt for an unknown name.
using PaletteLookup = std::function<std::optional<Colour>(std::string_view name)>;

Colour parseColour(std::string_view text, const PaletteLookup& palette);
Paint parsePaint(std::string_view text, const PaletteLookup& palette);

// Splits text at the commas that are not inside parentheses, trimming each part.
std::vector<std::string> splitTopLevel(std::string_view text, char separator = ',');

}  // namespace artgen
