/*
 * Turns the text of a colour or a fill into numbers. parsePaint() handles the gradient calls
 * itself and hands everything else to parseColour(), which calls itself for the colours nested in
 * lighten(), darken(), alpha() and mix(). Both cut argument lists with splitTopLevel(), so commas
 * and spaces inside parentheses do not separate. Unreadable text ends in fail(), which throws; no
 * state is kept between calls.
 */
#include "Paint.h"

#include <charconv>
#include <stdexcept>

namespace artgen {
namespace {

std::string trim(std::string_view s) {
  std::size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return {};
  std::size_t b = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(a, b - a + 1));
}

[[noreturn]] void fail(std::string_view text, const std::string& why) {
  throw std::invalid_argument("cannot read the colour \"" + std::string(text) + "\": " + why);
}

// The whole trimmed text must be a number: "0.5" gives 0.5, while "5px", "ink" and the empty text
// give nullopt. parsePaint() relies on this to tell an angle or an offset from a colour.
std::optional<double> number(std::string_view s) {
  std::string t = trim(s);
  double v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "name(args)" -> name and args; false when text is not a call.
bool splitCall(const std::string& text, std::string& name, std::string& args) {
  std::size_t open = text.find('(');
  if (open == std::string::npos || text.back() != ')') return false;
  name = trim(text.substr(0, open));
  // Drops the two brackets: in "mix(a,b)" open is 3 and the size 8, so 3 characters are taken,
  // "a,b".
  args = text.substr(open + 1, text.size() - open - 2);
  return true;
}

}  // namespace

std::vector<std::string> splitTopLevel(std::string_view text, char separator) {
  std::vector<std::string> parts;
  int depth = 0;
  std::size_t start = 0;
  // Runs one step past the end, where the separator stands in for a character, so the last part is
  // flushed too.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : separator;
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (depth == 0 && (c == separator || i == text.size())) {
      std::string part = trim(text.substr(start, i - start));
      // Empty parts between commas are kept, so "a,,b" gives three and a missing argument is
      // noticed; between spaces they are dropped, so a run of spaces counts as one.
      if (!part.empty() || separator == ',') parts.push_back(part);
      start = i + 1;
    }
  }
  return parts;
}

Colour parseColour(std::string_view input, const PaletteLookup& palette) {
  const std::string text = trim(input);
  if (text.empty()) fail(input, "it is empty");
  if (text == "none" || text == "transparent") return Colour{0, 0, 0, 0};
  if (text[0] == '#') {
    std::string hex = text.substr(1);
    for (char c : hex)
      if (hexDigit(c) < 0) fail(input, "'" + std::string(1, c) + "' is not a hex digit");
    auto byte = [&](std::size_t i) { return (hexDigit(hex[i]) * 16 + hexDigit(hex[i + 1])) / 255.0; };
    // One digit stands for two equal ones: f is 15 * 17 = 255, which gives 1, and 8 is 136, as in
    // 88.
    auto nibble = [&](std::size_t i) { return hexDigit(hex[i]) * 17 / 255.0; };
    if (hex.size() == 3) return {nibble(0), nibble(1), nibble(2), 1};
    if (hex.size() == 6) return {byte(0), byte(2), byte(4), 1};
    if (hex.size() == 8) return {byte(0), byte(2), byte(4), byte(6)};
    fail(input, "write #rgb, #rrggbb or #rrggbbaa");
  }
  std::string name, args;
  if (splitCall(text, name, args)) {
    std::vector<std::string> a = splitTopLevel(args);
    auto amount = [&](std::size_t i) {
      auto v = number(a[i]);
      if (!v) fail(input, "\"" + a[i] + "\" is not a number");
      return *v;
    };
    if ((name == "lighten" || name == "darken" || name == "alpha") && a.size() == 2) {
      Colour c = parseColour(a[0], palette);
      double f = amount(1);
      return name == "lighten" ? c.lighten(f) : name == "darken" ? c.darken(f) : c.withAlpha(f);
    }
    if (name == "mix" && a.size() == 3) return Colour::mix(parseColour(a[0], palette), parseColour(a[1], palette), amount(2));
    fail(input, "the colour functions are lighten(c, f), darken(c, f), alpha(c, a) and mix(c1, c2, f)");
  }
  if (palette)
    if (auto c = palette(text)) return *c;
  fail(input, "no palette colour has that name");
}

Paint parsePaint(std::string_view input, const PaletteLookup& palette) {
  const std::string text = trim(input);
  Paint p;
  std::string name, args;
  if (!splitCall(text, name, args) || (name != "linear" && name != "radial")) {
    p.colour = parseColour(text, palette);
    p.type = (text == "none" || text == "transparent") ? Paint::Type::None : Paint::Type::Solid;
    return p;
  }
  std::vector<std::string> parts = splitTopLevel(args);
  std::size_t first = 0;
  if (name == "linear") {
    p.type = Paint::Type::Linear;
    if (!parts.empty())
      if (auto angle = number(parts[0])) {
        p.angle = *angle;
        first = 1;
      }
  } else {
    p.type = Paint::Type::Radial;
    if (!parts.empty()) {
      // Two numbers are the centre; "ink 0.5" also has two words but is a stop, so first stays 0.
      std::vector<std::string> xy = splitTopLevel(parts[0], ' ');
      if (xy.size() == 2 && number(xy[0]) && number(xy[1])) {
        p.cx = *number(xy[0]);
        p.cy = *number(xy[1]);
        first = 1;
      }
    }
  }
  for (std::size_t i = first; i < parts.size(); ++i) {
    std::vector<std::string> words = splitTopLevel(parts[i], ' ');
    Paint::Stop stop{-1, {}};
    // A last word that is a number is the offset; a single word is left to the colour parser.
    if (words.size() >= 2)
      if (auto offset = number(words.back())) {
        stop.offset = *offset;
        words.pop_back();
      }
    std::string colour;
    for (const auto& w : words) colour += (colour.empty() ? "" : " ") + w;
    stop.colour = parseColour(colour, palette);
    p.stops.push_back(stop);
  }
  if (p.stops.size() < 2) fail(input, "a gradient needs at least two colours");
  // Stops without an offset, marked by -1, are spread by index: the second of three gets 1 / 2 =
  // 0.5.
  for (std::size_t i = 0; i < p.stops.size(); ++i)
    if (p.stops[i].offset < 0) p.stops[i].offset = double(i) / double(p.stops.size() - 1);
  p.colour = p.stops[p.stops.size() / 2].colour;
  return p;
}

}  // namespace artgen
