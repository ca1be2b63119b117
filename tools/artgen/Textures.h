// Textures: procedural surface patterns painted over a shape's fill, inside the shape: "wood"
// (grain with knots), "planks" (boards with seams, over wood grain), "stone" (irregular blocks),
// "bricks", "metal" (brushed, with a sheen), "noise" (sparse speckle), "mottle" (soft blotches and hairline
// cracks, for plaster and paper) and "cloth" (a fine weave). They
// darken and lighten whatever lies below with translucent strokes, so one texture fits any colour.
// strength scales how strongly (0.35 is the usual), scale the size of the pattern, angle turns it
// (degrees; wood and planks run along x at 0), seed fixes every random choice.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>

#include "Paint.h"

namespace artgen {

struct TextureSpec {
  std::string kind;
  double strength = 0.35;
  double scale = 1;
  double angle = 0;
  std::uint64_t seed = 0;
  Colour dark = Colour::rgba(0.12, 0.07, 0.03, 1);
  Colour light = Colour::rgba(1, 0.97, 0.9, 1);
};

bool isTexture(const std::string& kind);
// Paints the texture over the box (x, y, w, h) in user space; the caller clips to the shape.
void drawTexture(cairo_t* cr, const TextureSpec& spec, double x, double y, double w, double h);

}  // namespace artgen
