/*
 * Paints procedural surface patterns over a box by laying translucent strokes and fills of a
 * spec's dark and light colours on what is already there. drawTexture seeds one generator and
 * hands it by reference to the pattern functions, so the order of the random draws is part of the
 * result: adding, removing or moving one changes everything drawn after it. Wood, planks, metal,
 * cloth, stone and bricks work in a frame turned about the box's centre, noise and mottle in the
 * box's own frame. No clip is set here, so the caller's clip decides where paint beyond the box
 * shows.
 */
#include "Textures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Random.h"

namespace artgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Patterns pass multiples of the strength that can exceed 1, hence the clamp: an opaque colour at
// strength 0.6 times 2.2 gives 1.32 and is drawn at 1.
void source(cairo_t* cr, const Colour& c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0, 1.0));
}

// Turns the user space so that the pattern can be drawn along x over a square that covers the box
// whatever the angle; gives the square's half side.
double enterRotated(cairo_t* cr, double x, double y, double w, double h, double angle) {
  // Moving the origin to the box's centre before turning makes the pattern rotate about that
  // centre.
  cairo_translate(cr, x + w / 2, y + h / 2);
  cairo_rotate(cr, angle * kPi / 180);
  // Half the diagonal reaches the corners at every angle, and 4 more is margin: a 300 by 400 box
  // gives 500 / 2 + 4 = 254.
  return std::sqrt(w * w + h * h) / 2 + 4;
}

// An ellipse in the turned frame, given by its centre and radii. The same knots first bend the
// grain lines and are then drawn over them.
struct Knot {
  double x, y, rx, ry;
};

void woodGrain(cairo_t* cr, const TextureSpec& s, double half, Random& rng) {
  const double sc = s.scale;
  std::vector<Knot> knots;
  // About one knot per 70000 square units at scale 1, plus a random extra, rounded down. With half
  // = 254 the area term is 3.69, so there are 3 to 5 knots.
  const int knotCount = int(half * half * 4 / (70000 * sc * sc) + rng.unit() * 1.5);
  for (int k = 0; k < knotCount; ++k) {
    double rx = rng.range(5, 10) * sc;
    knots.push_back({rng.range(-half, half), rng.range(-half, half), rx, rx * rng.range(0.35, 0.5)});
  }
  // The scale must be above zero, since a spacing of zero would never move y0 on.
  const double spacing = 4.2 * sc;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double y0 = -half; y0 < half; y0 += spacing * rng.range(0.7, 1.3)) {
    const double a1 = rng.range(0.4, 2.2) * sc, l1 = rng.range(140, 320) * sc, p1 = rng.range(0, 2 * kPi);
    const double a2 = rng.range(0.1, 0.7) * sc, l2 = rng.range(30, 70) * sc, p2 = rng.range(0, 2 * kPi);
    bool first = true;
    for (double x = -half; x <= half + 4; x += 4) {
      // Each line is a long wave plus a shorter, mostly weaker one, sampled every 4 units. Its
      // amplitudes, lengths and phases are drawn once per line, so the line stays smooth.
      double y = y0 + a1 * std::sin(2 * kPi * x / l1 + p1) + a2 * std::sin(2 * kPi * x / l2 + p2);
      for (const Knot& k : knots) {
        // The bump is largest at the knot and fades with distance. It is measured from the line's
        // base height y0, not the waving y, so a line keeps to one side of a knot along its whole
        // length. With ry = 4, a line based at the knot's centre is pushed 8.8 units aside, clear
        // of the knot's outline.
        const double dx = (x - k.x) / (k.rx * 3.2), dy = (y0 - k.y) / (k.ry * 5);
        const double bump = std::exp(-dx * dx - dy * dy) * k.ry * 2.2;
        y += (y0 >= k.y ? bump : -bump);
      }
      if (first)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
      first = false;
    }
    const bool lightLine = rng.unit() < 0.25;
    cairo_set_line_width(cr, rng.range(0.5, 1.5) * sc);
    if (lightLine)
      source(cr, s.light, s.strength * rng.range(0.15, 0.35));
    else
      source(cr, s.dark, s.strength * rng.range(0.25, 0.7));
    cairo_stroke(cr);
  }
  for (const Knot& k : knots) {
    for (int ring = 0; ring < 4; ++ring) {
      // Rings shrink to 1, 0.78, 0.56 and 0.34 of the knot while their alpha factor grows from 0.5
      // to 0.95, so the knot darkens inwards.
      const double f = 1 - ring * 0.22;
      cairo_save(cr);
      cairo_translate(cr, k.x, k.y);
      cairo_scale(cr, k.rx * f, k.ry * f);
      cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
      // The path keeps its elliptical shape after the restore, while the stroke below uses an
      // unsquashed pen and so has an even width.
      cairo_restore(cr);
      cairo_set_line_width(cr, 1.1 * sc);
      source(cr, s.dark, s.strength * (0.5 + ring * 0.15));
      cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, k.x, k.y);
    cairo_scale(cr, k.rx * 0.25, k.ry * 0.25);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    source(cr, s.dark, s.strength * 1.2);
    cairo_fill(cr);
  }
}

void planks(cairo_t* cr, const TextureSpec& s, double half, Random& rng) {
  const double sc = s.scale;
  double y = -half;
  // The boards are fixed before anything is painted because two later passes need the same edges:
  // one for the tones, one for the seams.
  std::vector<std::pair<double, double>> boards;
  while (y < half) {
    double bh = rng.range(34, 52) * sc;
    boards.emplace_back(y, bh);
    y += bh;
  }
  for (auto [by, bh] : boards) {
    const bool lighter = rng.unit() < 0.5;
    source(cr, lighter ? s.light : s.dark, s.strength * rng.range(0.05, 0.35));
    cairo_rectangle(cr, -half, by, 2 * half, bh);
    cairo_fill(cr);
  }
  // The grain covers the whole square in one go, over the board tones. The seams and nails come
  // afterwards so that grain lines do not cross them.
  woodGrain(cr, s, half, rng);
  for (auto [by, bh] : boards) {
    // A dark line with a light one 1.8 scaled units below it makes the seam look like a groove.
    cairo_set_line_width(cr, 2 * sc);
    source(cr, s.dark, s.strength * 2.2);
    cairo_move_to(cr, -half, by);
    cairo_line_to(cr, half, by);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.2 * sc);
    source(cr, s.light, s.strength * 0.8);
    cairo_move_to(cr, -half, by + 1.8 * sc);
    cairo_line_to(cr, half, by + 1.8 * sc);
    cairo_stroke(cr);
    // Butt joints along the board, with nail heads beside them.
    for (double x = -half + rng.range(120, 500) * sc; x < half; x += rng.range(380, 700) * sc) {
      cairo_set_line_width(cr, 1.6 * sc);
      source(cr, s.dark, s.strength * 1.8);
      cairo_move_to(cr, x, by + 1);
      cairo_line_to(cr, x, by + bh - 1);
      cairo_stroke(cr);
      for (double nx : {x - 6 * sc, x + 6 * sc}) {
        cairo_arc(cr, nx, by + bh / 2, 1.6 * sc, 0, 2 * kPi);
        source(cr, s.dark, s.strength * 1.8);
        cairo_fill(cr);
      }
    }
  }
}

// Fills the area row by row, with cells that may run past its edges. Regular gives bricks of 54 by
// 22 scaled units, with odd rows shifted by 27, half a brick; otherwise each row's height and
// start and each block's width are random.
void blocks(cairo_t* cr, const TextureSpec& s, double x, double y, double w, double h, Random& rng, bool regular) {
  const double sc = s.scale;
  const double rowH = regular ? 22 * sc : 0;
  int row = 0;
  for (double ry = y - rng.range(0, 10) * sc; ry < y + h; ++row) {
    const double bh = regular ? rowH : rng.range(28, 44) * sc;
    double bx = x - (regular ? (row % 2 ? 27 * sc : 0) : rng.range(0, 40) * sc);
    while (bx < x + w) {
      const double bw = regular ? 54 * sc : rng.range(45, 95) * sc;
      const double gap = (regular ? 1.6 : 2.2) * sc;
      const double r = (regular ? 1.5 : 4) * sc;
      const double bx0 = bx + gap, by0 = ry + gap, bw0 = bw - 2 * gap, bh0 = bh - 2 * gap;
      auto block = [&] {
        // Without a new sub-path, cairo would join the mortar rectangle's current point to the
        // first arc with a stray line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, bx0 + bw0 - r, by0 + r, r, -kPi / 2, 0);
        cairo_arc(cr, bx0 + bw0 - r, by0 + bh0 - r, r, 0, kPi / 2);
        cairo_arc(cr, bx0 + r, by0 + bh0 - r, r, kPi / 2, kPi);
        cairo_arc(cr, bx0 + r, by0 + r, r, kPi, 1.5 * kPi);
        cairo_close_path(cr);
      };
      // Mortar around the block.
      cairo_rectangle(cr, bx, ry, bw, bh);
      block();
      // Even-odd filling leaves out the block, which lies inside both outlines, so only the frame
      // between them is painted. A brick at scale 1 has a gap of 1.6 on each side, so neighbours
      // are 3.2 apart.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      source(cr, regular ? s.light : s.dark, s.strength * (regular ? 1.1 : 1.5));
      cairo_fill(cr);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      // The block's own tone, lit from the top left.
      block();
      const bool lighter = rng.unit() < 0.5;
      source(cr, lighter ? s.light : s.dark, s.strength * rng.range(0.05, 0.45));
      cairo_fill(cr);
      cairo_set_line_width(cr, 1.4 * sc);
      cairo_move_to(cr, bx0 + r, by0 + 0.8 * sc);
      cairo_line_to(cr, bx0 + bw0 - r, by0 + 0.8 * sc);
      source(cr, s.light, s.strength * 0.9);
      cairo_stroke(cr);
      cairo_move_to(cr, bx0 + r, by0 + bh0 - 0.8 * sc);
      cairo_line_to(cr, bx0 + bw0 - r, by0 + bh0 - 0.8 * sc);
      source(cr, s.dark, s.strength * 1.1);
      cairo_stroke(cr);
      // Bricks skip the random draw as well as the crack. A crack goes down in four steps of a
      // quarter of the block's height, so it ends at the bottom edge.
      if (!regular && rng.unit() < 0.3) {  // a crack
        double cx = bx0 + rng.range(0.2, 0.8) * bw0, cy = by0;
        cairo_move_to(cr, cx, cy);
        for (int k = 0; k < 4; ++k) {
          cx += rng.range(-5, 5) * sc;
          cy += bh0 / 4;
          cairo_line_to(cr, cx, cy);
        }
        cairo_set_line_width(cr, 0.9 * sc);
        source(cr, s.dark, s.strength * 1.2);
        cairo_stroke(cr);
      }
      bx += bw;
    }
    ry += bh;
  }
}

void noise(cairo_t* cr, const TextureSpec& s, double x, double y, double w, double h, Random& rng) {
  // The speck image has one pixel per user unit, rounded up, so a box narrower than one unit still
  // gets a pixel.
  const int iw = std::max(1, int(std::ceil(w))), ih = std::max(1, int(std::ceil(h)));
  cairo_surface_t* speck = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
  unsigned char* data = cairo_image_surface_get_data(speck);
  const int stride = cairo_image_surface_get_stride(speck);
  // Cairo requires a flush before its pixels are written directly and a mark_dirty afterwards, so
  // that it notices the change.
  cairo_surface_flush(speck);
  for (int py = 0; py < ih; ++py) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(py) * stride);
    for (int px = 0; px < iw; ++px) {
      // Sparse specks: most pixels stay clear, which keeps the pictures small once compressed.
      if (rng.unit() > 0.3) {
        row[px] = 0;
        continue;
      }
      const double v = rng.unit();
      const double a = std::clamp((0.3 + 0.7 * rng.unit()) * s.strength * 0.6, 0.0, 1.0);
      const Colour& c = v < 0.5 ? s.dark : s.light;
      const auto A = std::uint32_t(std::lround(a * 255));
      // ARGB32 stores colour already multiplied by alpha. With a = 0.195 the alpha byte is 50, and
      // a channel of 0.5 becomes 25.
      auto premul = [&](double ch) { return std::uint32_t(std::lround(ch * a * 255)); };
      row[px] = (A << 24) | (premul(c.r) << 16) | (premul(c.g) << 8) | premul(c.b);
    }
  }
  cairo_surface_mark_dirty(speck);
  // A surface source is transparent outside its own extent by default, so the paint below touches
  // only the image's area.
  cairo_set_source_surface(cr, speck, x, y);
  cairo_paint(cr);
  cairo_surface_destroy(speck);
}

// Soft blotches of light and shade, like old plaster or paper.
void mottle(cairo_t* cr, const TextureSpec& s, double x, double y, double w, double h, Random& rng) {
  const double size = 60 * s.scale;
  // The number of blotches follows the area, with at least 3: a 240 by 120 box at scale 1 gives 20
  // + 3. Centres may lie half a size outside the box, so the edges are shaded too.
  const int count = int(w * h / (size * size) * 2.5) + 3;
  for (int k = 0; k < count; ++k) {
    const double cx = rng.range(x - size / 2, x + w + size / 2), cy = rng.range(y - size / 2, y + h + size / 2);
    const double r = rng.range(0.4, 1.2) * size;
    const Colour& c = rng.unit() < 0.5 ? s.dark : s.light;
    cairo_pattern_t* blob = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(blob, 0, c.r, c.g, c.b, s.strength * rng.range(0.1, 0.35));
    // The rim has the same colour at zero alpha, so a blotch fades out without a visible edge.
    cairo_pattern_add_color_stop_rgba(blob, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, blob);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(blob);
  }
  // A few hairline cracks.
  const int cracks = int(w * h / 250000) + (rng.unit() < 0.5 ? 1 : 0);
  // Boxes under 250000 square units get no crack or one; a 500 by 500 box gets one or two. Every
  // step goes downwards, by 4 to 16 scaled units.
  for (int k = 0; k < cracks; ++k) {
    double px = rng.range(x, x + w), py = rng.range(y, y + h);
    cairo_move_to(cr, px, py);
    for (int step = 0; step < 6; ++step) {
      px += rng.range(-14, 14) * s.scale;
      py += rng.range(4, 16) * s.scale;
      cairo_line_to(cr, px, py);
    }
    cairo_set_line_width(cr, 0.8 * s.scale);
    source(cr, s.dark, s.strength * 0.9);
    cairo_stroke(cr);
  }
}

void metal(cairo_t* cr, const TextureSpec& s, double half, Random& rng) {
  cairo_set_line_width(cr, 1);
  // One brushed streak per unit of height, whatever the scale. With half = 100 it starts between
  // -100 and 50 and is 30 to 200 long, so rows are often partly bare.
  for (double y = -half; y < half; y += 1) {
    const bool lighter = rng.unit() < 0.5;
    source(cr, lighter ? s.light : s.dark, s.strength * rng.range(0, 0.3));
    const double x0 = rng.range(-half, half * 0.5), len = rng.range(half * 0.3, half * 2);
    cairo_move_to(cr, x0, y + 0.5);
    cairo_line_to(cr, x0 + len, y + 0.5);
    cairo_stroke(cr);
  }
  // Two bright bands run across the diagonal, the second half as strong. Both end stops are clear,
  // so the unbounded paint adds nothing beyond the gradient's ends.
  cairo_pattern_t* sheen = cairo_pattern_create_linear(-half, -half, half, half);
  cairo_pattern_add_color_stop_rgba(sheen, 0.0, s.light.r, s.light.g, s.light.b, 0);
  cairo_pattern_add_color_stop_rgba(sheen, 0.35, s.light.r, s.light.g, s.light.b, s.strength * 0.8);
  cairo_pattern_add_color_stop_rgba(sheen, 0.5, s.light.r, s.light.g, s.light.b, 0);
  cairo_pattern_add_color_stop_rgba(sheen, 0.62, s.light.r, s.light.g, s.light.b, s.strength * 0.4);
  cairo_pattern_add_color_stop_rgba(sheen, 1.0, s.light.r, s.light.g, s.light.b, 0);
  cairo_set_source(cr, sheen);
  cairo_paint(cr);
  cairo_pattern_destroy(sheen);
}

void cloth(cairo_t* cr, const TextureSpec& s, double half, Random& rng) {
  // Warp and weft: fine threads along both axes, each a little lighter or darker than the last.
  const double step = 2.6 * s.scale;
  cairo_set_line_width(cr, 0.9 * s.scale);
  for (int dir = 0; dir < 2; ++dir) {
    cairo_save(cr);
    // The second pass is turned by a quarter and laid wholly over the first; the threads are not
    // interlaced.
    cairo_rotate(cr, dir * kPi / 2);
    for (double y = -half * 1.5; y < half * 1.5; y += step) {
      source(cr, rng.unit() < 0.5 ? s.light : s.dark, s.strength * rng.range(0.08, 0.3));
      cairo_move_to(cr, -half * 1.5, y);
      cairo_line_to(cr, half * 1.5, y);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }
}

}  // namespace

// This list must match the kinds handled in drawTexture, where an unknown kind reaches the last
// branch and draws nothing.
bool isTexture(const std::string& kind) {
  return kind == "wood" || kind == "planks" || kind == "stone" || kind == "bricks" || kind == "metal" ||
         kind == "noise" || kind == "cloth" || kind == "mottle";
}

void drawTexture(cairo_t* cr, const TextureSpec& spec, double x, double y, double w, double h) {
  if (w <= 0 || h <= 0 || spec.strength <= 0) return;
  Random rng(spec.seed);
  cairo_save(cr);
  if (spec.kind == "stone" || spec.kind == "bricks") {
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, spec.angle * kPi / 180);
    const double half = std::sqrt(w * w + h * h) / 2 + 4;
    blocks(cr, spec, -half, -half, 2 * half, 2 * half, rng, spec.kind == "bricks");
    // The specks reuse the spec at half strength and carry on with the same generator, so they
    // depend on the blocks drawn before.
    TextureSpec speck = spec;
    speck.strength = spec.strength * 0.5;
    // Leaves the turned frame, as noise works in the box's own coordinates. The save that follows
    // keeps the final restore balanced.
    cairo_restore(cr);
    cairo_save(cr);
    noise(cr, speck, x, y, w, h, rng);
  } else if (spec.kind == "noise") {
    noise(cr, spec, x, y, w, h, rng);
  } else if (spec.kind == "mottle") {
    mottle(cr, spec, x, y, w, h, rng);
  } else {
    const double half = enterRotated(cr, x, y, w, h, spec.angle);
    if (spec.kind == "wood") woodGrain(cr, spec, half, rng);
    if (spec.kind == "planks") planks(cr, spec, half, rng);
    if (spec.kind == "metal") metal(cr, spec, half, rng);
    if (spec.kind == "cloth") cloth(cr, spec, half, rng);
  }
  cairo_restore(cr);
}

}  // namespace artgen
