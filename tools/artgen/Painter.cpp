/*
 * Draws one sprite's art, an XML tree, onto a cairo image. Painter::draw() sets up the surface and
 * the outermost Scope, then Drawing::root() walks the tree: children() gives each element a seed,
 * element() sends it to group(), repeat() or shape(), and groups and repeats come back to
 * children() with a new Scope. A shape is first built as a path, then paintPath() uses that path
 * for every layer from shadow to stroke. All of them share one cairo context, so each step saves
 * and restores what it changes. Any error in the art is thrown as an ArtError and reported once,
 * in draw().
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "Blur.h"
#include "Expression.h"
#include "Random.h"
#include "Textures.h"

namespace artgen {

// The map is keyed by the document a node belongs to, so any node of a registered file finds its
// source. Gives null for a node of another document, and draw() then reports the sprite's own
// line.
const docgen::SourceFile* Locator::fileOf(const pugi::xml_node& node) const {
  auto it = _files.find(node.root().internal_object());
  return it == _files.end() ? nullptr : it->second;
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// Carries the faulty node up to Painter::draw(), which turns it into a file and line. The node may
// be empty when there is no element to blame.
struct ArtError {
  pugi::xml_node node;
  std::string message;
};

// What the elements inside one box see: its size, loop counters, the parameters of the style being
// drawn and the seed of the element.
struct Scope {
  // Points to a Scope on the stack of the calling method, so a Scope must not be kept after the
  // element it was made for is drawn.
  const Scope* parent = nullptr;
  double w = 0, h = 0;
  std::vector<std::pair<std::string, double>> vars;
  // Null outside a style; substitute() then rejects every "${...}".
  const std::map<std::string, std::string>* params = nullptr;
  const Style* style = nullptr;  // the style being drawn, for messages
  std::uint64_t seed = 0;

  // The box of this scope is asked first, so a loop counter named w or h is not reachable. Then
  // the search goes outwards, and the innermost variable of a name hides the others, as with two
  // nested repeats that both count in i.
  std::optional<double> var(std::string_view name) const {
    if (name == "w") return w;
    if (name == "h") return h;
    for (const Scope* s = this; s; s = s->parent)
      for (const auto& [n, v] : s->vars)
        if (n == name) return v;
    return std::nullopt;
  }
};

const std::set<std::string_view>& paintAttributes() {
  static const std::set<std::string_view> a = {
      "fill",    "stroke",  "strokeWidth",     "opacity",      "blend",        "shadow",      "innerShadow",
      "highlight", "texture", "textureStrength", "textureScale", "textureAngle", "textureSeed", "textureDark",
      "textureLight", "wobble", "dash", "cap", "join", "seed"};
  return a;
}

// group() also uses this list to tell the box and transform attributes of a <use> from the
// parameters meant for its style.
const std::set<std::string_view>& transformAttributes() {
  static const std::set<std::string_view> a = {"x",      "y",      "width",  "height",  "rotate", "originX",
                                               "originY", "scale", "scaleX", "scaleY", "opacity", "blend",
                                               "clip",   "seed"};
  return a;
}

// The keys decide which element names element() accepts as shapes, and shape() looks its name up
// here with at(). A new shape needs an entry here as well as a branch in shape().
const std::map<std::string_view, std::set<std::string_view>>& shapeAttributes() {
  static const std::map<std::string_view, std::set<std::string_view>> a = {
      {"rect", {"x", "y", "width", "height", "radius"}},
      {"roundrect", {"x", "y", "width", "height", "radius"}},
      {"ellipse", {"x", "y", "width", "height", "cx", "cy", "rx", "ry", "r"}},
      {"polygon", {"points"}},
      {"line", {"points", "x1", "y1", "x2", "y2"}},
      {"arc", {"cx", "cy", "r", "start", "end", "inner"}},
      {"label", {"text", "x", "y", "width", "height", "size", "weight", "italic", "font", "align", "valign",
                 "lineHeight", "fit"}},
  };
  return a;
}

cairo_operator_t blendOperator(const std::string& blend, const pugi::xml_node& node) {
  if (blend == "normal") return CAIRO_OPERATOR_OVER;
  if (blend == "multiply") return CAIRO_OPERATOR_MULTIPLY;
  if (blend == "screen") return CAIRO_OPERATOR_SCREEN;
  if (blend == "overlay") return CAIRO_OPERATOR_OVERLAY;
  if (blend == "add") return CAIRO_OPERATOR_ADD;
  if (blend == "darken") return CAIRO_OPERATOR_DARKEN;
  if (blend == "lighten") return CAIRO_OPERATOR_LIGHTEN;
  if (blend == "soft-light") return CAIRO_OPERATOR_SOFT_LIGHT;
  throw ArtError{node, "'blend' must be normal, multiply, screen, overlay, add, darken, lighten or soft-light, not \"" +
                           blend + "\""};
}

// Draws the art of one sprite and is then thrown away. An ArtError leaves the depth counter and
// the saved states and groups of the context unbalanced, so neither may be used for more drawing
// afterwards; draw() destroys both.
class Drawing {
 public:
  Drawing(cairo_t* cr, const StyleSet& styles, const docgen::Object& sprite) : cr(cr), styles(styles), sprite(sprite) {}

  void art(const pugi::xml_node& art, double w, double h, std::uint64_t seed);

 private:
  cairo_t* cr;
  const StyleSet& styles;
  const docgen::Object& sprite;
  // Number of styles being drawn inside one another; group() stops at a limit so that a style that
  // uses itself cannot recurse until the stack is full.
  int depth = 0;

  // ---- Attributes.
  std::string substitute(const pugi::xml_node& node, std::string_view value, const Scope& scope) const {
    // Replaces each "${name}" with the parameter's text in one pass: with c set to "ink", "${c}
    // 0.5" becomes "ink 0.5". Inserted text is not searched again, so a "${" inside a parameter
    // stays as it is.
    std::string out;
    std::size_t i = 0;
    while (i < value.size()) {
      std::size_t open = value.find("${", i);
      if (open == std::string_view::npos) {
        out += value.substr(i);
        break;
      }
      out += value.substr(i, open - i);
      std::size_t close = value.find('}', open);
      if (close == std::string_view::npos) throw ArtError{node, "a '}' is missing in \"" + std::string(value) + "\""};
      const std::string name(value.substr(open + 2, close - open - 2));
      const std::string* found = nullptr;
      if (scope.params) {
        auto it = scope.params->find(name);
        if (it != scope.params->end()) found = &it->second;
      }
      if (!found)
        throw ArtError{node, scope.style ? "the style '" + scope.style->name + "' has no parameter '" + name + "'"
                                         : "'${" + name + "}' is used outside a style"};
      out += *found;
      i = close + 1;
    }
    return out;
  }
  // A missing attribute gives nullopt, an empty one gives an empty string; callers use their
  // default just for the first.
  std::optional<std::string> text(const pugi::xml_node& node, const char* name, const Scope& scope) const {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) return std::nullopt;
    return substitute(node, a.value(), scope);
  }
  // The context holds a reference to the scope, so it must be used up while that scope lives. The
  // random source takes the element's seed and its argument times 997, rounded, so that fractions
  // count too: 1 becomes 997 and 1.5 becomes 1496.
  ExpressionContext context(const Scope& scope, std::uint64_t seed) const {
    return ExpressionContext{[&scope](std::string_view n) { return scope.var(n); },
                             [seed](double k) { return unitOf(seed, std::uint64_t(std::llround(k * 997))); }};
  }
  double evaluate(const pugi::xml_node& node, const std::string& value, const Scope& scope, std::uint64_t seed,
                  const char* what) const {
    try {
      double v = artgen::evaluate(value, context(scope, seed));
      // Thrown inside the try so that it gets the attribute's name and node like a syntax error.
      // Later code relies on finite values when it converts to int or compares ranges.
      if (!std::isfinite(v)) throw std::invalid_argument("it is not a finite number");
      return v;
    } catch (const std::invalid_argument& e) {
      throw ArtError{node, std::string("'") + what + "': " + e.what()};
    }
  }
  double number(const pugi::xml_node& node, const char* name, const Scope& scope, std::uint64_t seed,
                double fallback) const {
    auto v = text(node, name, scope);
    return v ? evaluate(node, *v, scope, seed, name) : fallback;
  }
  bool flag(const pugi::xml_node& node, const char* name, const Scope& scope, bool fallback) const {
    auto v = text(node, name, scope);
    if (!v) return fallback;
    if (*v == "true") return true;
    if (*v == "false") return false;
    throw ArtError{node, std::string("'") + name + "' must be true or false, not \"" + *v + "\""};
  }
  Colour colour(const pugi::xml_node& node, const std::string& value) const {
    try {
      return parseColour(value, styles.palette());
    } catch (const std::invalid_argument& e) {
      throw ArtError{node, e.what()};
    }
  }
  // The fallback goes through the same parser as the attribute, so it may be a palette name or
  // "none".
  Paint paint(const pugi::xml_node& node, const char* name, const Scope& scope, const std::string& fallback) const {
    auto v = text(node, name, scope);
    try {
      return parsePaint(v ? *v : fallback, styles.palette());
    } catch (const std::invalid_argument& e) {
      throw ArtError{node, std::string("'") + name + "': " + e.what()};
    }
  }
  // Numbers separated by spaces: "dx dy blur [colour]".
  std::vector<std::string> words(const std::string& value) const { return splitTopLevel(value, ' '); }

  void checkAttributes(const pugi::xml_node& node, std::initializer_list<const std::set<std::string_view>*> sets) const {
    for (const pugi::xml_attribute& a : node.attributes()) {
      bool known = false;
      for (const auto* s : sets) known = known || s->count(a.name());
      if (!known) throw ArtError{node, std::string("<") + node.name() + "> has no attribute '" + a.name() + "'"};
    }
  }

  // ---- Elements.
  void children(const pugi::xml_node& parent, const Scope& scope) {
    // Counts just the elements that are drawn, so comments and a style's <param> entries do not
    // shift the seeds. Inserting an element does shift those of the siblings after it, unless they
    // have a 'seed' of their own.
    std::uint64_t index = 0;
    for (const pugi::xml_node& c : parent.children()) {
      if (c.type() != pugi::node_element) continue;
      // Parameter declarations were read with the style; they are not drawn.
      if (std::string_view(c.name()) == "param" && std::string_view(parent.name()) == "style") continue;
      element(c, scope, mix(scope.seed, ++index));
    }
  }

  // A 'seed' attribute replaces the seed derived from the position, so two elements with the same
  // number get the same seed wherever they stand. The attribute is itself an expression: in a
  // repeat, seed="5" makes the copies alike, while seed="i" makes them differ.
  std::uint64_t seedOf(const pugi::xml_node& node, const Scope& scope, std::uint64_t seed) const {
    if (!node.attribute("seed")) return seed;
    return mix(hashText("seed"), std::uint64_t(std::llround(number(node, "seed", scope, seed, 0))));
  }

  void element(const pugi::xml_node& node, const Scope& scope, std::uint64_t seed) {
    const std::string name = node.name();
    seed = seedOf(node, scope, seed);
    if (name == "g" || name == "use") {
      group(node, scope, seed, name == "use");
    } else if (name == "repeat") {
      repeat(node, scope, seed);
    } else if (shapeAttributes().count(name)) {
      shape(node, scope, seed);
    } else {
      throw ArtError{node, "<" + name + "> is not an element of the art language"};
    }
  }

  void repeat(const pugi::xml_node& node, const Scope& scope, std::uint64_t seed) {
    static const std::set<std::string_view> allowed = {"count", "var", "seed"};
    checkAttributes(node, {&allowed});
    // The default of -1 makes a missing 'count' fail the check below; 0 is allowed and draws
    // nothing.
    const double count = number(node, "count", scope, seed, -1);
    if (count < 0 || count > 10000 || count != std::floor(count))
      throw ArtError{node, "<repeat> needs a 'count', a whole number from 0 to 10000"};
    const std::string var = text(node, "var", scope).value_or("i");
    for (int i = 0; i < int(count); ++i) {
      // Each round gets a fresh scope with the box and parameters of the surrounding one. The
      // counter runs from 0 to n - 1, so "i / (n - 1) * w" spreads three copies at 0, w / 2 and w.
      Scope inner;
      inner.parent = &scope;
      inner.w = scope.w;
      inner.h = scope.h;
      inner.params = scope.params;
      inner.style = scope.style;
      inner.vars = {{var, double(i)}, {"n", count}};
      // A seed of its own for every round, so random values and textures differ between the
      // copies.
      inner.seed = mix(seed, std::uint64_t(i) + 1);
      children(node, inner);
    }
  }

  // g and use: a box of its own (x, y, width, height), turned, scaled, faded or clipped; use then
  // draws a style in it with its parameters.
  void group(const pugi::xml_node& node, const Scope& scope, std::uint64_t seed, bool isUse) {
    const Style* style = nullptr;
    std::map<std::string, std::string> params;
    if (isUse) {
      const std::string styleName = text(node, "style", scope).value_or("");
      style = styles.style(styleName);
      if (!style) throw ArtError{node, "there is no style '" + styleName + "'"};
      // Declared defaults first, then the attributes of the <use> over them. Any name not declared
      // is an error, which catches misspelt parameters.
      for (const auto& [n, v] : style->params) params[n] = v;
      for (const pugi::xml_attribute& a : node.attributes()) {
        const std::string n = a.name();
        // These names are taken by the box itself, so a style parameter named "width" or "opacity"
        // cannot be set from a <use>.
        if (n == "style" || transformAttributes().count(n)) continue;
        if (!params.count(n)) throw ArtError{node, "the style '" + style->name + "' has no parameter '" + n + "'"};
        // "${...}" is replaced here, with the caller's parameters, but the text is evaluated later
        // inside the style. A passed "w / 2" therefore means half the style's box, not half the
        // caller's.
        params[n] = substitute(node, a.value(), scope);
      }
    } else {
      checkAttributes(node, {&transformAttributes()});
    }
    // The box defaults to the full surrounding box, and the turning point to the middle of the new
    // one. 'scale' serves as the default for both axes, so scaleX="-1" alone mirrors without
    // touching the height.
    const double x = number(node, "x", scope, seed, 0), y = number(node, "y", scope, seed, 0);
    const double w = number(node, "width", scope, seed, scope.w), h = number(node, "height", scope, seed, scope.h);
    const double rotate = number(node, "rotate", scope, seed, 0);
    const double scale = number(node, "scale", scope, seed, 1);
    const double sx = number(node, "scaleX", scope, seed, scale), sy = number(node, "scaleY", scope, seed, scale);
    const double ox = number(node, "originX", scope, seed, w / 2), oy = number(node, "originY", scope, seed, h / 2);
    const double opacity = std::clamp(number(node, "opacity", scope, seed, 1), 0.0, 1.0);
    const std::string blend = text(node, "blend", scope).value_or("normal");
    const cairo_operator_t op = blendOperator(blend, node);
    const bool clip = flag(node, "clip", scope, false);
    // Comes after all attributes are read, so wrong values are reported even for a box too small
    // to draw. It also comes before cairo_save(), so nothing has to be undone.
    if (w <= 0 || h <= 0) return;

    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (rotate != 0 || sx != 1 || sy != 1) {
      // Moves the turning point to the origin, turns and scales there, and moves back, so that
      // point stays in place. With a scale of 2 around (50, 50) the corner (0, 0) lands on (-50,
      // -50) and (50, 50) stays.
      cairo_translate(cr, ox, oy);
      cairo_rotate(cr, rotate * kPi / 180);
      cairo_scale(cr, sx, sy);
      cairo_translate(cr, -ox, -oy);
    }
    if (clip) {
      // Set after the transform, so the clip turns and scales with the box.
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_clip(cr);
    }
    // The contents are drawn on a layer of their own and faded or blended as one picture. Fading
    // each child alone would let overlapping children show through one another. Plain opaque
    // groups skip the extra layer.
    const bool layered = opacity < 1 || op != CAIRO_OPERATOR_OVER;
    if (layered) cairo_push_group(cr);
    Scope inner;
    inner.parent = &scope;
    inner.w = w;
    inner.h = h;
    inner.seed = seed;
    if (isUse) {
      // Counts nested styles, including one set on <art>, which root() adds to the same counter.
      if (++depth > 32) throw ArtError{node, "styles use each other without end (at '" + style->name + "')"};
      inner.params = &params;
      inner.style = style;
      inner.parent = nullptr;  // a style sees only its own box and parameters
      children(style->node, inner);
      --depth;
    } else {
      // A <g> is still part of the style around it, so its children keep the parameters and,
      // through the parent pointer, the loop counters.
      inner.params = scope.params;
      inner.style = scope.style;
      children(node, inner);
    }
    if (layered) {
      // The layer becomes the source and is painted once with the operator and opacity. The pop
      // also brings back the state from before the push, and the restore below resets the operator
      // for the next sibling.
      cairo_pop_group_to_source(cr);
      cairo_set_operator(cr, op);
      cairo_paint_with_alpha(cr, opacity);
    }
    cairo_restore(cr);
  }

  // ---- Shapes.
  struct Box {
    double x, y, w, h;
  };

  // Builds the outline of one shape as the current path, takes a copy of it, roughened if 'wobble'
  // is set, and hands the copy to paintPath(). The copy is needed because filling, clipping and
  // stroking each use up cairo's current path. A shape with an empty box or radius returns early
  // and draws nothing.
  void shape(const pugi::xml_node& node, const Scope& scope, std::uint64_t seed) {
    const std::string name = node.name();
    checkAttributes(node, {&shapeAttributes().at(name), &paintAttributes()});
    auto num = [&](const char* a, double fallback) { return number(node, a, scope, seed, fallback); };
    cairo_new_path(cr);
    // Tells paintPath() whether the outline encloses an area. Lines and open arcs do not, so they
    // get no fill, inner shadow or highlight.
    bool closed = true;
    if (name == "rect" || name == "roundrect") {
      const double x = num("x", 0), y = num("y", 0), w = num("width", scope.w), h = num("height", scope.h);
      if (w <= 0 || h <= 0) return;
      // A roundrect without a radius takes a quarter of its shorter side, at most 12: for 100 by
      // 40 that is 10. The upper limit of half the shorter side, here 20, keeps the corner arcs
      // from overlapping.
      const double r = std::clamp(num("radius", name == "roundrect" ? std::min(12.0, std::min(w, h) / 4) : 0), 0.0,
                                  std::min(w, h) / 2);
      if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
      } else {
        // Starts without a current point; otherwise cairo would draw a line to the start of the
        // first arc. Between the arcs that same joining line is wanted: it makes the straight
        // sides.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
        cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
        cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
        cairo_close_path(cr);
      }
    } else if (name == "ellipse") {
      double cx, cy, rx, ry;
      // Two ways to give an ellipse: one of these attributes selects centre and radii, otherwise
      // it fills the box from x, y, width and height.
      if (node.attribute("cx") || node.attribute("cy") || node.attribute("r") || node.attribute("rx")) {
        cx = num("cx", scope.w / 2);
        cy = num("cy", scope.h / 2);
        const double r = num("r", std::min(scope.w, scope.h) / 2);
        rx = num("rx", r);
        ry = num("ry", r);
      } else {
        const double x = num("x", 0), y = num("y", 0), w = num("width", scope.w), h = num("height", scope.h);
        cx = x + w / 2;
        cy = y + h / 2;
        rx = w / 2;
        ry = h / 2;
      }
      if (rx <= 0 || ry <= 0) return;
      // A unit circle stretched to the two radii. The scale is undone before any stroking, since
      // it would also stretch the line width; the path keeps its shape because cairo has already
      // transformed its points.
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, rx, ry);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
      cairo_close_path(cr);
      cairo_restore(cr);
    } else if (name == "polygon" || name == "line") {
      std::vector<std::pair<double, double>> points;
      if (name == "line" && !node.attribute("points")) {
        points = {{num("x1", 0), num("y1", 0)}, {num("x2", scope.w), num("y2", scope.h)}};
      } else {
        const std::string list = text(node, "points", scope).value_or("");
        // Pairs are cut at spaces and coordinates at commas, both outside parentheses, so each
        // coordinate may be an expression: "0,0 (w / 2),h w,0" gives three points. A space outside
        // parentheses would break a pair apart.
        for (const std::string& pair : splitTopLevel(list, ' ')) {
          std::vector<std::string> xy = splitTopLevel(pair, ',');
          if (xy.size() != 2) throw ArtError{node, "'points' is a list of x,y pairs, not \"" + list + "\""};
          points.emplace_back(evaluate(node, xy[0], scope, seed, "points"), evaluate(node, xy[1], scope, seed, "points"));
        }
      }
      if (points.size() < 2) throw ArtError{node, "<" + name + "> needs at least two points"};
      cairo_move_to(cr, points[0].first, points[0].second);
      for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].first, points[i].second);
      closed = name == "polygon";
      if (closed) cairo_close_path(cr);
    } else if (name == "arc") {
      const double cx = num("cx", scope.w / 2), cy = num("cy", scope.h / 2);
      const double r = num("r", std::min(scope.w, scope.h) / 2);
      const double a0 = num("start", 0) * kPi / 180, a1 = num("end", 360) * kPi / 180;
      const double inner = num("inner", 0);
      if (r <= 0) return;
      // The mere presence of 'fill' makes an arc a pie slice with edges to the centre, even when
      // it is "none". Without it the arc is an open curve, and an 'inner' radius makes a closed
      // ring piece in both cases.
      const bool filled = node.attribute("fill") != nullptr;
      if (inner > 0) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, a0, a1);
        // Runs back along the inner radius from the end angle to the start, so the outline
        // encloses the band between the two radii.
        cairo_arc_negative(cr, cx, cy, inner, a1, a0);
        cairo_close_path(cr);
      } else if (filled) {
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
      } else {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, a0, a1);
        closed = false;
      }
    } else if (name == "label") {
      labelPath(node, scope, seed);
    }

    const double wobble = num("wobble", 0);
    // The wobble mixes its own number into the seed so that it does not share a seed with the
    // texture, which uses another one. Labels keep their exact outlines.
    cairo_path_t* path = wobble > 0 && name != "label" ? wobblePath(wobble, mix(seed, 13)) : cairo_copy_path(cr);
    cairo_new_path(cr);
    // The path is a C object without a destructor, and reading the paint attributes may throw, so
    // it has to be freed on both ways out.
    try {
      paintPath(node, scope, seed, path, closed, name == "label");
    } catch (...) {
      cairo_path_destroy(path);
      throw;
    }
    cairo_path_destroy(path);
  }

  // Adds the outlines of the letters to the current path instead of drawing text, so a label can
  // take gradients, strokes, shadows and textures like any other shape. An empty text or a size of
  // 0 leaves the path empty, and paintPath() then draws nothing.
  void labelPath(const pugi::xml_node& node, const Scope& scope, std::uint64_t seed) {
    auto num = [&](const char* a, double fallback) { return number(node, a, scope, seed, fallback); };
    std::string value = text(node, "text", scope).value_or("");
    const double x = num("x", 0), y = num("y", 0), w = num("width", scope.w), h = num("height", scope.h);
    // Without a 'size' the text takes 60 percent of the box height, at most 48: a box 50 high
    // gives 30, one 200 high gives 48.
    double size = num("size", std::min(h * 0.6, 48.0));
    if (size <= 0 || value.empty()) return;
    const std::string family = text(node, "font", scope).value_or("DejaVu Sans");
    const std::string weight = text(node, "weight", scope).value_or("normal");
    if (weight != "normal" && weight != "bold")
      throw ArtError{node, "'weight' must be normal or bold, not \"" + weight + "\""};
    const bool italic = flag(node, "italic", scope, false);
    const std::string align = text(node, "align", scope).value_or("center");
    const std::string valign = text(node, "valign", scope).value_or("middle");
    if (align != "left" && align != "center" && align != "right")
      throw ArtError{node, "'align' must be left, center or right, not \"" + align + "\""};
    if (valign != "top" && valign != "middle" && valign != "bottom")
      throw ArtError{node, "'valign' must be top, middle or bottom, not \"" + valign + "\""};
    const double lineHeight = num("lineHeight", 1.2);
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
      // Looks for the two characters backslash and n as written in the attribute, not for a real
      // line break, hence the step of 2 below.
      std::size_t at = value.find("\\n", start);
      lines.push_back(value.substr(start, at == std::string::npos ? std::string::npos : at - start));
      if (at == std::string::npos) break;
      start = at + 2;
    }
    cairo_select_font_face(cr, family.c_str(), italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           weight == "bold" ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    // On unless switched off. It only shrinks, and uses one factor for all lines, so they keep the
    // same size.
    if (flag(node, "fit", scope, true)) {
      double widest = 0;
      for (const auto& l : lines) {
        cairo_text_extents_t te;
        cairo_text_extents(cr, l.c_str(), &te);
        widest = std::max(widest, te.width);
      }
      // Height of the block: three lines of size 20 at a line height of 1.2 need 20 * (1.2 * 2 +
      // 1) = 68.
      const double tall = size * (lineHeight * double(lines.size() - 1) + 1);
      double f = 1;
      // Leaves 4 percent of the width free: text 120 wide in a box of 100 gets 96 / 120 = 0.8. The
      // smaller of this factor and the one for the height wins.
      if (widest > w * 0.96) f = std::min(f, w * 0.96 / widest);
      if (tall > h) f = std::min(f, h / tall);
      if (f < 1) {
        size *= f;
        cairo_set_font_size(cr, size);
      }
    }
    cairo_font_extents_t fe;
    // Has to follow the fitting, as the ascent and descent depend on the final size.
    cairo_font_extents(cr, &fe);
    // Places the visible ink, not the pen position: taking off the left bearing makes the first
    // letter touch the edge, and centred text is centred by what is seen.
    auto placeX = [&](const cairo_text_extents_t& te) {
      if (align == "left") return x - te.x_bearing;
      if (align == "right") return x + w - te.width - te.x_bearing;
      return x + (w - te.width) / 2 - te.x_bearing;
    };
    // A single line is placed by the height of its own letters, so a number or a word sits exactly
    // in the middle of a button. Its baseline therefore depends on which letters it contains.
    if (lines.size() == 1) {
      cairo_text_extents_t te;
      cairo_text_extents(cr, lines[0].c_str(), &te);
      double by;
      if (valign == "top")
        by = y - te.y_bearing;
      else if (valign == "bottom")
        by = y + h - (te.height + te.y_bearing);
      else
        by = y + (h - te.height) / 2 - te.y_bearing;
      cairo_move_to(cr, placeX(te), by);
      cairo_text_path(cr, lines[0].c_str());
      return;
    }
    // Several lines use the font's ascent and descent instead, which keeps the baselines evenly
    // spaced whatever letters each line has.
    const double step = size * lineHeight;
    const double total = step * double(lines.size() - 1) + fe.ascent + fe.descent;
    double top = valign == "top" ? y : valign == "bottom" ? y + h - total : y + (h - total) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      cairo_text_extents_t te;
      cairo_text_extents(cr, lines[i].c_str(), &te);
      cairo_move_to(cr, placeX(te), top + fe.ascent + step * double(i));
      cairo_text_path(cr, lines[i].c_str());
    }
  }

  // The current path, flattened and displaced along its normals by a smooth wave that closes on
  // itself, so outlines look drawn by hand.
  cairo_path_t* wobblePath(double amount, std::uint64_t seed) {
    // Flattening turns curves into short straight pieces, so the loop below has just moves, lines
    // and closes to handle.
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    struct Sub {
      std::vector<std::pair<double, double>> p;
      bool closed = false;
    };
    std::vector<Sub> subs;
    // An entry is a header followed by its points, and its length covers both, so this steps from
    // header to header.
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
      const cairo_path_data_t* d = &flat->data[i];
      switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO: subs.push_back({{{d[1].point.x, d[1].point.y}}, false}); break;
        case CAIRO_PATH_LINE_TO:
          if (subs.empty()) subs.push_back({});
          subs.back().p.emplace_back(d[1].point.x, d[1].point.y);
          break;
        case CAIRO_PATH_CLOSE_PATH:
          if (!subs.empty()) subs.back().closed = true;
          break;
        default: break;
      }
    }
    cairo_path_destroy(flat);
    cairo_new_path(cr);
    Random rng(seed);
    for (Sub& sub : subs) {
      // Cairo adds a move after each closed outline, which arrives here as a piece with one point;
      // it is dropped.
      if (sub.p.size() < 2) continue;
      // Repeating the first point lets the closing edge be sampled like the others.
      if (sub.closed) sub.p.push_back(sub.p.front());
      // Resample: keep the corners, add points every 3 units between them.
      std::vector<std::pair<double, double>> q;
      // Distance along the outline of each point in q, which places it on the wave.
      std::vector<double> at;
      double length = 0;
      for (std::size_t i = 0; i + 1 < sub.p.size(); ++i) {
        const double dx = sub.p[i + 1].first - sub.p[i].first, dy = sub.p[i + 1].second - sub.p[i].second;
        const double seg = std::hypot(dx, dy);
        // A side 10 long gets 3 steps of 3.33, and a side shorter than 3 still gets one. Each side
        // adds its start but not its end, which the next side adds, so no corner appears twice.
        const int steps = std::max(1, int(seg / 3));
        for (int k = 0; k < steps; ++k) {
          const double t = double(k) / steps;
          q.emplace_back(sub.p[i].first + dx * t, sub.p[i].second + dy * t);
          at.push_back(length + seg * t);
        }
        length += seg;
      }
      // An open line has no following side to add its last point.
      if (!sub.closed) {
        q.push_back(sub.p.back());
        at.push_back(length);
      }
      if (length <= 0) continue;
      double k[3], phase[3];
      const double wavelengths[3] = {90, 40, 17}, weights[3] = {0.6, 0.3, 0.15};
      for (int j = 0; j < 3; ++j) {
        // Rounds to a whole number of waves so that start and end of a closed outline meet without
        // a jump. A length of 400 gives 4, 10 and 24 waves for the three wavelengths. At least one
        // wave is kept on short outlines.
        k[j] = std::max(1.0, std::round(length / wavelengths[j]));
        phase[j] = rng.range(0, 2 * kPi);
      }
      const std::size_t n = q.size();
      for (std::size_t i = 0; i < n; ++i) {
        // The direction at a point is taken from its two neighbours, which smooths it at corners.
        // Closed outlines wrap round; open ones use the end point itself as its missing neighbour.
        const auto& prev = q[sub.closed ? (i + n - 1) % n : (i == 0 ? 0 : i - 1)];
        const auto& next = q[sub.closed ? (i + 1) % n : std::min(n - 1, i + 1)];
        double tx = next.first - prev.first, ty = next.second - prev.second;
        const double tl = std::hypot(tx, ty);
        // If both neighbours coincide the direction stays zero and the point is not moved.
        if (tl > 0) tx /= tl, ty /= tl;
        double d = 0;
        for (int j = 0; j < 3; ++j) d += weights[j] * std::sin(2 * kPi * k[j] * at[i] / length + phase[j]);
        // (-ty, tx) is the direction turned by a right angle. The three weights add up to 1.05, so
        // a point moves by at most 1.05 times the amount.
        const double px = q[i].first - ty * d * amount, py = q[i].second + tx * d * amount;
        if (i == 0)
          cairo_move_to(cr, px, py);
        else
          cairo_line_to(cr, px, py);
      }
      if (sub.closed) cairo_close_path(cr);
    }
    // The caller owns the copy and must destroy it.
    return cairo_copy_path(cr);
  }

  // The box of the outline alone, without line width, in the units of the current transform. It
  // clears the current path. Gradients, textures and the highlight are laid out in this box.
  Box extents(cairo_path_t* path) {
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    return {x1, y1, x2 - x1, y2 - y1};
  }

  void setPaint(const Paint& p, const Box& box) {
    if (p.type == Paint::Type::Solid) {
      cairo_set_source_rgba(cr, p.colour.r, p.colour.g, p.colour.b, p.colour.a);
      return;
    }
    cairo_pattern_t* pattern;
    if (p.type == Paint::Type::Linear) {
      const double a = p.angle * kPi / 180, c = std::cos(a), s = std::sin(a);
      // Half the length of the box as seen along the gradient's direction, so the end stops just
      // reach its outermost corners. For 100 by 40, 90 degrees gives 20, 0 degrees gives 50 and 45
      // degrees about 49.5.
      const double half = (std::fabs(box.w * c) + std::fabs(box.h * s)) / 2;
      const double mx = box.x + box.w / 2, my = box.y + box.h / 2;
      pattern = cairo_pattern_create_linear(mx - c * half, my - s * half, mx + c * half, my + s * half);
    } else {
      // An ellipse that fits the box, centred where asked: the last stop lies on the box's edge.
      const double cx = box.x + p.cx * box.w, cy = box.y + p.cy * box.h;
      // The pattern is a unit circle, and its matrix must lead from drawing units back to that
      // circle, hence the inversion. The lower limit of 0.5 keeps the matrix invertible for a flat
      // box, such as that of a horizontal line.
      pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
      cairo_matrix_t m;
      cairo_matrix_init_translate(&m, cx, cy);
      cairo_matrix_scale(&m, std::max(box.w / 2, 0.5), std::max(box.h / 2, 0.5));
      cairo_matrix_invert(&m);
      cairo_pattern_set_matrix(pattern, &m);
    }
    for (const auto& stop : p.stops)
      cairo_pattern_add_color_stop_rgba(pattern, std::clamp(stop.offset, 0.0, 1.0), stop.colour.r, stop.colour.g,
                                        stop.colour.b, stop.colour.a);
    cairo_set_source(cr, pattern);
    // The context holds its own reference, so this gives up just the one made above.
    cairo_pattern_destroy(pattern);
  }

  struct ShadowSpec {
    double dx = 0, dy = 0, blur = 0;
    Colour colour;
  };
  // Parses "dx dy blur" with an optional colour for both kinds of shadow. The three numbers may be
  // expressions without spaces outside parentheses; a colour such as "alpha(ink, 0.5)" counts as
  // one word. A negative blur becomes 0.
  ShadowSpec shadowSpec(const pugi::xml_node& node, const char* attr, const std::string& value, const Scope& scope,
                        std::uint64_t seed, const Colour& fallback) {
    std::vector<std::string> w = words(value);
    if (w.size() < 3 || w.size() > 4)
      throw ArtError{node, std::string("'") + attr + "' is \"dx dy blur [colour]\", not \"" + value + "\""};
    ShadowSpec s;
    s.dx = evaluate(node, w[0], scope, seed, attr);
    s.dy = evaluate(node, w[1], scope, seed, attr);
    s.blur = std::max(0.0, evaluate(node, w[2], scope, seed, attr));
    s.colour = w.size() == 4 ? colour(node, w[3]) : fallback;
    return s;
  }

  // The device-space box that the path covers, grown by margin and limited to a sane size.
  bool deviceBox(cairo_path_t* path, bool fill, double lineWidth, double margin, int& bx, int& by, int& bw, int& bh) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    double x1, y1, x2, y2;
    if (fill) {
      cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    } else {
      cairo_set_line_width(cr, lineWidth);
      cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    }
    cairo_new_path(cr);
    // All four corners are transformed, because under a rotation two opposite ones would not give
    // the full extent.
    double xs[4] = {x1, x2, x1, x2}, ys[4] = {y1, y1, y2, y2};
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (int i = 0; i < 4; ++i) {
      cairo_user_to_device(cr, &xs[i], &ys[i]);
      minX = std::min(minX, xs[i]);
      maxX = std::max(maxX, xs[i]);
      minY = std::min(minY, ys[i]);
      maxY = std::max(maxY, ys[i]);
    }
    cairo_restore(cr);
    // Tested before the margin is added, so an empty or flat outline gives no box instead of one
    // made of margin. Written as a negation so that NaN fails too.
    if (!(maxX > minX) || !(maxY > minY)) return false;
    // Bounds the mask a shadow allocates to 16384 pixels a side, however far a group is scaled up.
    const double limit = 8192;
    minX = std::max(minX - margin, -limit);
    minY = std::max(minY - margin, -limit);
    maxX = std::min(maxX + margin, limit);
    maxY = std::min(maxY + margin, limit);
    // Rounds outwards to whole pixels, so partly covered edge pixels are included.
    bx = int(std::floor(minX));
    by = int(std::floor(minY));
    bw = int(std::ceil(maxX)) - bx;
    bh = int(std::ceil(maxY)) - by;
    return bw > 0 && bh > 0;
  }

  // A soft copy of the shape under it, offset in picture pixels.
  void dropShadow(cairo_path_t* path, bool fill, double lineWidth, const ShadowSpec& s) {
    int bx, by, bw, bh;
    // The margin leaves room for the soft edge to fade out before the mask ends: a blur of 6 gives
    // 14 pixels, while the blur call below gets 3.
    if (!deviceBox(path, fill, lineWidth, std::ceil(s.blur * 2) + 2, bx, by, bw, bh)) return;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, bw, bh);
    cairo_t* m = cairo_create(mask);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    // Shifts the box's corner to the mask's origin and then applies the picture's own transform,
    // so the path covers the same pixels as on the picture.
    cairo_translate(m, -bx, -by);
    cairo_transform(m, &matrix);
    cairo_append_path(m, path);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    if (fill) {
      cairo_fill(m);
    } else {
      cairo_set_line_width(m, lineWidth);
      cairo_set_line_cap(m, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(m);
    }
    cairo_destroy(m);
    // Cairo needs a flush before its pixels are changed directly, and a mark_dirty afterwards to
    // notice the change.
    cairo_surface_flush(mask);
    blurAlpha(cairo_image_surface_get_data(mask), bw, bh, cairo_image_surface_get_stride(mask), s.blur / 2);
    cairo_surface_mark_dirty(mask);
    cairo_save(cr);
    // From here on units are picture pixels, so the offset does not turn or scale with the
    // surrounding groups and the light keeps one direction over the whole picture.
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
    cairo_mask_surface(cr, mask, bx + s.dx, by + s.dy);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
  }

  // Shade inside the shape along the edges that face away from the offset: a recess.
  void innerShadow(cairo_path_t* path, const ShadowSpec& s) {
    int bx, by, bw, bh;
    // The offset counts towards the margin, so a solid border remains around the shifted hole.
    if (!deviceBox(path, true, 0, std::ceil(s.blur * 2 + std::fabs(s.dx) + std::fabs(s.dy)) + 2, bx, by, bw, bh))
      return;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, bw, bh);
    cairo_t* m = cairo_create(mask);
    // Starts from a solid mask, cuts out the shape shifted by the offset and blurs the rest. With
    // an offset of 0 4 the hole sits 4 pixels lower, so a band of shade remains along the top
    // edge.
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_paint(m);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    cairo_translate(m, -bx + s.dx, -by + s.dy);
    cairo_transform(m, &matrix);
    cairo_append_path(m, path);
    cairo_set_operator(m, CAIRO_OPERATOR_CLEAR);
    cairo_fill(m);
    cairo_destroy(m);
    cairo_surface_flush(mask);
    blurAlpha(cairo_image_surface_get_data(mask), bw, bh, cairo_image_surface_get_stride(mask), s.blur / 2);
    cairo_surface_mark_dirty(mask);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    // Keeps the shade inside the shape. The clip has to be set while the drawing transform is in
    // force, before the switch to picture pixels below.
    cairo_clip(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
    cairo_mask_surface(cr, mask, bx, by);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
  }

  // A sheen over the upper part, a light rim along the top edges and a dark one along the bottom.
  void highlight(cairo_path_t* path, const Box& box, double amount) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    // The sheen fades out over the top 60 percent of the box; below that the last, fully clear
    // stop continues.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, box.y, 0, box.y + box.h * 0.6);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 0.96, amount * 0.9);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 0.96, 0);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    // 3 percent of the shorter side, from 1 to 3 units: 50 gives 1.5.
    const double rim = std::clamp(std::min(box.w, box.h) * 0.03, 1.0, 3.0);
    cairo_set_line_width(cr, rim * 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_save(cr);
    // Moves the outline down by the rim, so along the top the light stroke falls inside the shape
    // and along the bottom outside, where the clip removes it. The dark stroke below is moved up
    // for the opposite effect.
    cairo_translate(cr, 0, rim);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 1, 1, 0.95, std::min(1.0, amount * 1.2));
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_translate(cr, 0, -rim);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 0.1, 0.05, 0, std::min(1.0, amount * 0.9));
    cairo_stroke(cr);
    cairo_restore(cr);
  }

  void paintPath(const pugi::xml_node& node, const Scope& scope, std::uint64_t seed, cairo_path_t* path, bool closed,
                 bool isLabel) {
    // Nothing to paint, as with a label without text.
    if (path->num_data == 0) return;
    // A label without 'fill' is drawn in the palette's ink if there is one; other shapes stay
    // unfilled.
    const Paint fill = paint(node, "fill", scope, isLabel ? (styles.colour("ink") ? "ink" : "#2b2118") : "none");
    const Paint stroke = paint(node, "stroke", scope, "none");
    const double strokeWidth = number(node, "strokeWidth", scope, seed, isLabel ? 1.5 : 2);
    const double opacity = std::clamp(number(node, "opacity", scope, seed, 1), 0.0, 1.0);
    const cairo_operator_t op = blendOperator(text(node, "blend", scope).value_or("normal"), node);
    const bool filled = fill.visible() && closed;
    const Box box = extents(path);

    // As in group(), the layers of a shape are faded or blended together, so the fill does not
    // show through the stroke.
    const bool layered = opacity < 1 || op != CAIRO_OPERATOR_OVER;
    cairo_save(cr);
    if (layered) cairo_push_group(cr);

    // The order of the steps from here on is the stacking order: shadow, fill, texture, inner
    // shadow, highlight, stroke. A shape without a fill casts the shadow of its stroke; without a
    // visible stroke either, the width of 0 gives an empty box and no shadow.
    if (auto v = text(node, "shadow", scope))
      if (*v != "none")
        dropShadow(path, filled, stroke.visible() ? strokeWidth : 0,
                   shadowSpec(node, "shadow", *v, scope, seed, Colour::rgba(0.08, 0.04, 0.0, 0.45)));
    if (filled) {
      cairo_new_path(cr);
      cairo_append_path(cr, path);
      setPaint(fill, box);
      cairo_fill(cr);
    }
    if (auto kind = text(node, "texture", scope)) {
      if (!isTexture(*kind))
        throw ArtError{node, "'texture' must be wood, planks, stone, bricks, metal, noise, mottle or cloth, not \"" + *kind + "\""};
      TextureSpec t;
      t.kind = *kind;
      t.strength = number(node, "textureStrength", scope, seed, 0.35);
      t.scale = std::max(0.05, number(node, "textureScale", scope, seed, 1));
      t.angle = number(node, "textureAngle", scope, seed, 0);
      // Shapes with the same 'textureSeed' get the same seed for their texture wherever they
      // stand; otherwise it comes from the element's own seed.
      t.seed = node.attribute("textureSeed")
                   ? mix(hashText("texture"), std::uint64_t(std::llround(number(node, "textureSeed", scope, seed, 0))))
                   : mix(seed, 7);
      if (auto d = text(node, "textureDark", scope)) t.dark = colour(node, *d);
      if (auto l = text(node, "textureLight", scope)) t.light = colour(node, *l);
      // The clip keeps the texture inside the outline, and the restore lifts it again before the
      // next layers.
      cairo_save(cr);
      cairo_new_path(cr);
      cairo_append_path(cr, path);
      cairo_clip(cr);
      drawTexture(cr, t, box.x, box.y, box.w, box.h);
      cairo_restore(cr);
    }
    if (auto v = text(node, "innerShadow", scope))
      if (*v != "none" && closed)
        innerShadow(path, shadowSpec(node, "innerShadow", *v, scope, seed, Colour::rgba(0.05, 0.02, 0, 0.6)));
    if (node.attribute("highlight") && closed) {
      const double amount = std::clamp(number(node, "highlight", scope, seed, 0.3), 0.0, 1.0);
      if (amount > 0) highlight(path, box, amount);
    }
    // Comes last, so the line covers the edges of the fill and the texture.
    if (stroke.visible() && strokeWidth > 0) {
      cairo_new_path(cr);
      cairo_append_path(cr, path);
      cairo_set_line_width(cr, strokeWidth);
      const std::string cap = text(node, "cap", scope).value_or("round");
      const std::string join = text(node, "join", scope).value_or("round");
      // Any word other than butt or square gives round; 'join' treats unknown words the same way.
      cairo_set_line_cap(cr, cap == "butt" ? CAIRO_LINE_CAP_BUTT : cap == "square" ? CAIRO_LINE_CAP_SQUARE
                                                                                   : CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, join == "miter" ? CAIRO_LINE_JOIN_MITER : join == "bevel" ? CAIRO_LINE_JOIN_BEVEL
                                                                                        : CAIRO_LINE_JOIN_ROUND);
      if (auto dash = text(node, "dash", scope)) {
        std::vector<double> dashes;
        // Negative lengths become 0. If every length is 0, cairo puts the context into an error
        // state, which draw() reports at the end.
        for (const auto& w : words(*dash)) dashes.push_back(std::max(0.0, evaluate(node, w, scope, seed, "dash")));
        if (!dashes.empty()) cairo_set_dash(cr, dashes.data(), int(dashes.size()), 0);
      }
      // Uses the outline's box, as the fill does, so the same gradient lines up in both.
      setPaint(stroke, box);
      cairo_stroke(cr);
    }

    if (layered) {
      cairo_pop_group_to_source(cr);
      cairo_set_operator(cr, op);
      cairo_paint_with_alpha(cr, opacity);
    }
    cairo_restore(cr);
  }

 public:
  // Entry point for the <art> element. Its own children are drawn after the style and thus on top
  // of it, and they do not see the style's parameters.
  void root(const pugi::xml_node& art, const Scope& scope) {
    static const std::set<std::string_view> allowed = {"style", "seed"};
    if (art.attribute("style")) {
      // <art style="name" param="..."/>: the style over the whole picture, then any children.
      const std::string styleName = art.attribute("style").value();
      const Style* style = styles.style(styleName);
      if (!style) throw ArtError{art, "there is no style '" + styleName + "'"};
      std::map<std::string, std::string> params;
      for (const auto& [n, v] : style->params) params[n] = v;
      for (const pugi::xml_attribute& a : art.attributes()) {
        const std::string n = a.name();
        if (allowed.count(n)) continue;
        if (!params.count(n)) throw ArtError{art, "the style '" + styleName + "' has no parameter '" + n + "'"};
        // Taken as written, with no "${...}" replaced, because there is no surrounding style here.
        params[n] = a.value();
      }
      // Copies the outermost scope, so unlike a style drawn by <use>, this one can read the
      // picture size as W and H.
      Scope inner = scope;
      inner.params = &params;
      inner.style = style;
      // children() counts from 1, so 0 gives the style a number that none of the art's own
      // children uses.
      inner.seed = mix(scope.seed, 0);
      ++depth;
      children(style->node, inner);
      --depth;
    } else {
      for (const pugi::xml_attribute& a : art.attributes())
        if (!allowed.count(a.name())) throw ArtError{art, std::string("<art> has no attribute '") + a.name() + "'"};
    }
    children(art, scope);
  }
};

}  // namespace

// Returns a surface the caller must destroy, or null after reporting the error.
cairo_surface_t* Painter::draw(const docgen::Description& document, const docgen::Object& sprite,
                               const StyleSet& styles) const {
  // At least one pixel each way, so a sprite with a size of 0 still gives a valid surface.
  const int w = std::max(1, int(std::lround(sprite.width))), h = std::max(1, int(std::lround(sprite.height)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  cairo_font_options_t* fonts = cairo_font_options_create();
  // Without hinting the letters keep their proportions at every size instead of snapping to whole
  // pixels; gray antialiasing avoids coloured fringes.
  cairo_font_options_set_hint_style(fonts, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fonts, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(fonts, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, fonts);
  cairo_font_options_destroy(fonts);

  Drawing drawing(cr, styles, sprite);
  bool good = true;
  try {
    Scope scope;
    scope.w = w;
    scope.h = h;
    scope.vars = {{"W", double(w)}, {"H", double(h)}};
    // Seeds from the asset id, so random details depend on the picture and not on the order of
    // drawing. A 'seed' on the art replaces it; it is hashed as plain text, not evaluated.
    scope.seed = hashText(sprite.assetId);
    pugi::xml_node art = sprite.art;
    if (art && art.attribute("seed")) {
      const std::string s = art.attribute("seed").value();
      scope.seed = mix(hashText("art"), hashText(s));
    }
    if (art) {
      drawing.root(art, scope);
    } else {
      const Style* placeholder = styles.style("placeholder");
      if (!placeholder) throw ArtError{pugi::xml_node(), "no art, and there is no style 'placeholder' to draw it"};
      // A picture without art: the placeholder style with the object's name.
      pugi::xml_document stand;
      pugi::xml_node a = stand.append_child("art");
      a.append_attribute("style") = "placeholder";
      // The name is passed just when the style declares a 'label', since root() rejects unknown
      // parameters.
      bool hasLabel = false;
      for (const auto& [n, v] : placeholder->params) hasLabel = hasLabel || n == "label";
      if (hasLabel) a.append_attribute("label") = sprite.name.c_str();
      drawing.root(a, scope);
    }
  } catch (const ArtError& e) {
    // An element of a style is reported in the style's file, not in the description that uses it.
    const docgen::SourceFile* file = e.node ? _locator.fileOf(e.node) : nullptr;
    if (file)
      _diagnostics.error(file->path(), file->lineOf(e.node), e.message);
    else
      _diagnostics.error(document.path(), sprite.line, e.message);
    good = false;
  }
  // A cairo context keeps its first error and ignores later calls, so one check at the end covers
  // the whole drawing.
  if (good && cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    _diagnostics.error(document.path(), sprite.line,
                       std::string("drawing ") + sprite.assetId + " failed: " + cairo_status_to_string(cairo_status(cr)));
    good = false;
  }
  // The surface has its own reference and outlives the context.
  cairo_destroy(cr);
  if (!good) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  // Finishes pending drawing so that the caller can read the pixels directly.
  cairo_surface_flush(surface);
  return surface;
}

}  // namespace artgen
