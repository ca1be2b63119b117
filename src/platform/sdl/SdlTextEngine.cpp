/*
 * Measures, wraps and draws text into pictures, with fontconfig choosing the font files and
 * SDL_ttf measuring and rasterising them. create starts both libraries and finds a default face
 * before an engine exists. layout decodes the text, splits it into paragraphs and wraps them with
 * widths measured at a whole pixel size; render takes the lines of that layout, measures them
 * again at the scaled size and composites each run of one face. Both go through the face and font
 * caches in Impl, which fill on demand, so measuring alone can register faces and open or close
 * fonts.
 */
#include "platform/sdl/SdlTextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/system/Trace.h"

namespace platform {
namespace {

// Margin in unscaled units. Only render adds it; the widths and heights that layout reports leave
// it out.
constexpr double kGutter = 2;
constexpr int kMaxPixelSize = 512;
// When this many fonts are open, the next new one makes font() close them all.
constexpr std::size_t kMaxOpenFonts = 64;

// ---------------------------------------------------------------------------------------------
// UTF-8

// Decodes UTF-8; malformed bytes become U+FFFD, so what reaches the fonts is always valid.
std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the number of continuation bytes, 0 to 3; -1 marks a byte that cannot
    // start a character, such as a stray continuation byte.
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0) { out.push_back(0xFFFD); ++i; continue; }
    char32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
    // The last continuation byte sits at i + n, so a sequence cut off by the end of the text fails
    // here before anything past the end is read.
    bool ok = i + std::size_t(n) < s.size();
    for (int k = 1; ok && k <= n; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + std::size_t(k)]);
      if ((d & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (d & 0x3F);
    }
    // Smallest code point allowed for each sequence length, which rejects overlong forms. C0 80
    // decodes to 0, below 0x80, so it is refused.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // Only one byte is skipped after a failure, so decoding picks up again at the next possible
    // lead byte. C0 80 therefore yields two U+FFFD, one for each byte.
    if (!ok || cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += std::size_t(n) + 1;
  }
  return out;
}

// Does not check its input: surrogates and values above 0x10FFFF would be encoded as they are.
// Text that came through decodeUtf8 holds neither.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

std::string encodeUtf8(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t cp : s) appendUtf8(out, cp);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Character classes for line breaking

bool isSpace(char32_t c) { return c == U' ' || c == 0x3000; }

// Scripts written without spaces: a line may break before and after each character.
bool breaksAnywhere(char32_t c) {
  // U+3000 is left out of the ranges on purpose of order: isSpace claims it, so it is trimmed at
  // line ends like an ordinary space.
  return (c >= 0x2E80 && c <= 0x2FFF) ||   // radicals
         (c >= 0x3001 && c <= 0x30FF) ||   // CJK punctuation, hiragana, katakana
         (c >= 0x3100 && c <= 0x31FF) ||   // bopomofo, katakana extensions
         (c >= 0x3400 && c <= 0x4DBF) ||   // CJK extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||   // CJK unified ideographs
         (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||   // compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width and half-width forms
         (c >= 0x20000 && c <= 0x3FFFF);   // supplementary ideographs
}

// Characters that never begin a line: they stay with the character before them.
bool closesLine(char32_t c) {
  switch (c) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B:
    case 0x300D: case 0x300F: case 0xFF09: case 0x3011: case 0x3015: case 0x3009: case 0x300B: case 0x30FC:
    case 0x3005: case 0x30FB: case 0x3063: case 0x30C3: case 0x3083: case 0x3085: case 0x3087: case 0x30E3:
    case 0x30E5: case 0x30E7: case U'.': case U',': case U'!': case U'?': case U':': case U';': case U')':
      return true;
    default:
      return false;
  }
}

// Tab, CR and LF also match, so paragraphsOf must handle those three before it asks this.
bool invisibleControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// ---------------------------------------------------------------------------------------------

struct Face {
  std::string file;
  // Which face inside the file to open, since a font collection holds several.
  int index = 0;
  FcCharSet* charset = nullptr;  // owned
  int style = TTF_STYLE_NORMAL;  // what SDL_ttf must synthesise
  bool has(char32_t c) const { return charset && FcCharSetHasChar(charset, FcChar32(c)); }
};

// A stretch [begin, end) of code points, not bytes, drawn with one entry of Impl::faces.
struct Run {
  int face;
  std::size_t begin, end;
};

// Whole pixels at the size asked for; height is ascent plus descent, without leading.
struct Metrics {
  int height = 0, ascent = 0;
};

}  // namespace

// Holds the faces and every cache. A face id is an index into faces, so entries are never removed
// or reordered; the maps and cached fonts refer to them by that number.
struct SdlTextEngine::Impl {
  std::vector<Face> faces;
  std::map<std::tuple<std::string, int, int>, int> faceIds;  // (file, index, style) -> face
  // (family, bold, italic) -> face. A family with no usable font is stored with the default face,
  // so the search and its trace line happen once.
  std::map<std::tuple<std::string, bool, bool>, int> families;
  std::map<std::tuple<char32_t, bool, bool>, int> fallbacks;   // -1: no face has it
  std::vector<std::tuple<int, bool, bool>> fallbackFaces;      // faces found as stand-ins, by style
  std::map<std::pair<int, int>, TTF_Font*> fonts;              // (face, pixel size)
  int defaultFace = -1;
  bool tracedMissing = false;

  // The order matters: fonts must be closed while SDL_ttf is still running, so TTF_Quit comes
  // last.
  ~Impl() {
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    for (Face& f : faces) {
      if (f.charset) FcCharSetDestroy(f.charset);
    }
    TTF_Quit();
  }

  // The face of a fontconfig match, registered once.
  int faceOfMatch(FcPattern* match, bool bold, bool italic) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || !file) return -1;
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // These values stand when the match does not state its own weight or slant.
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    int style = TTF_STYLE_NORMAL;
    // Style bits are set only for what the match lacks. Asking for bold and getting a regular
    // weight adds synthetic bold; getting a real bold face adds nothing, so it is not thickened
    // twice.
    if (bold && weight < FC_WEIGHT_DEMIBOLD) style |= TTF_STYLE_BOLD;
    if (italic && slant == FC_SLANT_ROMAN) style |= TTF_STYLE_ITALIC;
    auto key = std::make_tuple(std::string(reinterpret_cast<const char*>(file)), index, style);
    if (auto it = faceIds.find(key); it != faceIds.end()) return it->second;
    Face f;
    f.file = std::get<0>(key);
    f.index = index;
    f.style = style;
    FcCharSet* cs = nullptr;
    // The set read from the pattern belongs to the pattern, which match() destroys soon after. The
    // copy gives the face its own reference, released in ~Impl.
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) == FcResultMatch && cs) f.charset = FcCharSetCopy(cs);
    int id = int(faces.size());
    faces.push_back(std::move(f));
    faceIds[key] = id;
    // Opening the font at a small size proves that the file works. The face must already be in
    // faces, because font() looks it up by id.
    if (!font(id, 12)) {
      // Unusable file: forget it (the id stays allocated but unused).
      faceIds.erase(key);
      return -1;
    }
    return id;
  }

  // Builds a query that the caller owns; match() takes it over and destroys it. With a null or
  // empty family, fontconfig is free to choose by the remaining properties.
  FcPattern* pattern(const std::string* family, bool bold, bool italic) {
    FcPattern* p = FcPatternCreate();
    if (family && !family->empty())
      FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family->c_str()));
    FcPatternAddInteger(p, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(p, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(p, FC_SCALABLE, FcTrue);
    return p;
  }

  // Consumes p on every path. Returns a face id, or -1 when nothing matched, the file is unusable,
  // or the match lacks mustHave (0 means no character is required).
  int match(FcPattern* p, bool bold, bool italic, char32_t mustHave = 0) {
    // fontconfig expects both substitutions, in this order, before FcFontMatch; they apply the
    // configured aliases and fill in the properties left open.
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result = FcResultNoMatch;
    FcPattern* m = FcFontMatch(nullptr, p, &result);
    int id = -1;
    if (m) {
      FcCharSet* cs = nullptr;
      // FcFontMatch returns the nearest font even if it lacks the character asked for, so the
      // coverage has to be checked on the result.
      bool covers = mustHave == 0 ||
                    (FcPatternGetCharSet(m, FC_CHARSET, 0, &cs) == FcResultMatch && cs &&
                     FcCharSetHasChar(cs, FcChar32(mustHave)));
      if (covers) id = faceOfMatch(m, bold, italic);
      FcPatternDestroy(m);
    }
    FcPatternDestroy(p);
    return id;
  }

  int familyFace(const std::string& family, bool bold, bool italic) {
    auto key = std::make_tuple(family, bold, italic);
    if (auto it = families.find(key); it != families.end()) return it->second;
    int id = match(pattern(&family, bold, italic), bold, italic);
    if (id < 0) {
      trace("text: no usable font for \"" + family + "\"; using the default face");
      id = defaultFace;
    }
    families[key] = id;
    return id;
  }

  // A face that has c, for text whose own face lacks it.
  int fallbackFace(char32_t c, bool bold, bool italic) {
    auto key = std::make_tuple(c, bold, italic);
    if (auto it = fallbacks.find(key); it != fallbacks.end()) return it->second;
    int id = -1;
    for (auto& [face, b, i] : fallbackFaces) {
      if (b == bold && i == italic && faces[std::size_t(face)].has(c)) { id = face; break; }
    }
    if (id < 0) {
      FcPattern* p = pattern(nullptr, bold, italic);
      FcCharSet* cs = FcCharSetCreate();
      FcCharSetAddChar(cs, FcChar32(c));
      FcPatternAddCharSet(p, FC_CHARSET, cs);
      // The pattern holds its own reference to the set, so the local one can go now.
      FcCharSetDestroy(cs);
      id = match(p, bold, italic, c);
      if (id >= 0) fallbackFaces.emplace_back(id, bold, italic);
    }
    // A failure is stored as -1 too, so a character that no font has is searched for once per
    // style.
    fallbacks[key] = id;
    return id;
  }

  // Opens or reuses a font; the cache owns it. The pointer holds only until the next call, which
  // may empty the cache, so callers fetch it again for each run instead of keeping it. Returns
  // null for a bad id or a file that does not open; failures are not cached.
  TTF_Font* font(int face, int px) {
    if (face < 0 || face >= int(faces.size())) return nullptr;
    px = std::clamp(px, 1, kMaxPixelSize);
    auto key = std::make_pair(face, px);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    // Everything is closed at once instead of tracking which font was used last; the fonts still
    // needed reopen on demand.
    if (fonts.size() >= kMaxOpenFonts) {
      for (auto& [k, f] : fonts) TTF_CloseFont(f);
      fonts.clear();
    }
    const Face& f = faces[std::size_t(face)];
    TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), px, f.index);
    if (!font) {
      trace("text: cannot open font " + f.file + ": " + TTF_GetError());
      return nullptr;
    }
    TTF_SetFontStyle(font, f.style);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
    TTF_SetFontKerning(font, 1);
    fonts[key] = font;
    return font;
  }

  // Splits text into runs of one face each: the format's face where it has the character, a
  // stand-in elsewhere. Spaces and marks stay with the run they are in.
  std::vector<Run> runs(std::u32string_view text, int primary, bool bold, bool italic) {
    std::vector<Run> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      char32_t c = text[i];
      int face = primary;
      bool neutral = isSpace(c) || (c >= 0x300 && c <= 0x36F) || c == 0x200B || c == 0xFE0F;
      // A space or mark at the very start has no run to join, so it is looked up like any other
      // character.
      if (neutral && !out.empty()) {
        face = out.back().face;
      } else if (!faces[std::size_t(primary)].has(c)) {
        int alt = fallbackFace(c, bold, italic);
        if (alt >= 0) face = alt;
        else if (!tracedMissing) {
          tracedMissing = true;
          trace("text: no font has the character U+" + std::to_string(std::uint32_t(c)));
        }
      }
      if (!out.empty() && out.back().face == face) out.back().end = i + 1;
      else out.push_back({face, i, i + 1});
    }
    return out;
  }

  // Width in pixels at size px. Each run is measured as a whole string, so kerning counts inside a
  // run but not between runs. A run whose font does not open adds nothing, as in render.
  int width(std::u32string_view text, int primary, const TextFormat& f, int px) {
    int total = 0;
    for (const Run& r : runs(text, primary, f.bold, f.italic)) {
      TTF_Font* font = this->font(r.face, px);
      if (!font) continue;
      int w = 0, h = 0;
      std::string utf8 = encodeUtf8(text.substr(r.begin, r.end - r.begin));
      if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) == 0) total += w;
    }
    return total;
  }

  // Line metrics: the tallest face that draws any of the text (the format's face at least).
  Metrics metrics(const std::vector<std::u32string>& lines, int primary, const TextFormat& f, int px) {
    // Starting with the primary face gives empty text a line height as well.
    std::vector<int> used{primary};
    for (const auto& line : lines) {
      for (const Run& r : runs(line, primary, f.bold, f.italic)) {
        if (std::find(used.begin(), used.end(), r.face) == used.end()) used.push_back(r.face);
      }
    }
    Metrics m;
    int descent = 0;
    for (int face : used) {
      TTF_Font* font = this->font(face, px);
      if (!font) continue;
      m.ascent = std::max(m.ascent, TTF_FontAscent(font));
      // SDL_ttf reports the descent as a negative number. Ascent and descent are maximised
      // separately: faces with 12/-3 and 10/-5 give ascent 12, descent 5 and height 17.
      descent = std::max(descent, -TTF_FontDescent(font));
    }
    m.height = m.ascent + descent;
    return m;
  }
};

namespace {

// The paragraphs of a text: split at "\n", "\r" and "\r\n"; tabs become spaces and other control
// characters are dropped.
std::vector<std::u32string> paragraphsOf(const std::u32string& text) {
  // There is always at least one paragraph: empty text gives one empty entry, and "a\n" gives "a"
  // and an empty one.
  std::vector<std::u32string> out(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == U'\r' || c == U'\n') {
      // Skips the second half of "\r\n" so that the pair makes one break, not two.
      if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
      out.emplace_back();
    } else if (c == U'\t') {
      out.back().push_back(U' ');
    } else if (!invisibleControl(c)) {
      out.back().push_back(c);
    }
  }
  return out;
}

// Returns a view into the same characters, valid only as long as the text behind s.
std::u32string_view trimEnd(std::u32string_view s) {
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Where the next break opportunity after position a lies: a word with its trailing spaces, or
// one CJK character (with the punctuation that must follow it) and its trailing spaces.
std::size_t tokenEnd(const std::u32string& p, std::size_t a) {
  // Needs a < p.size(), since p[a] is read at once. The result is always greater than a, which is
  // what ends the loops that step through a paragraph with it.
  std::size_t i = a;
  // Spaces at the start of a token form a token of their own; this happens at the start of a
  // paragraph, because other tokens take their trailing spaces along.
  if (isSpace(p[i])) {
    while (i < p.size() && isSpace(p[i])) ++i;
    return i;
  }
  if (breaksAnywhere(p[i])) {
    ++i;
  } else {
    while (i < p.size() && !isSpace(p[i]) && !breaksAnywhere(p[i])) ++i;
  }
  while (i < p.size() && closesLine(p[i])) ++i;
  while (i < p.size() && isSpace(p[i])) ++i;
  return i;
}

// The characters of a line that show (spaces left out).
std::size_t shownCharacters(std::u32string_view s) {
  return std::size_t(std::count_if(s.begin(), s.end(), [](char32_t c) { return !isSpace(c); }));
}

// A paragraph in a script written without spaces must not end on a line that holds one or two
// characters alone: the line before gives up its last characters (at its own break opportunities)
// until the last line holds three, as long as the last line still fits and the line before stays
// at least as long as it.
template <typename Fits>
void avoidShortLastLine(const std::u32string& p, std::vector<std::pair<std::size_t, std::size_t>>& spans, Fits fits) {
  constexpr std::size_t kShortest = 3;
  if (spans.size() < 2) return;
  auto& prev = spans[spans.size() - 2];
  auto& last = spans.back();
  auto shown = [&](std::size_t from, std::size_t to) {
    return shownCharacters(std::u32string_view(p).substr(from, to - from));
  };
  // Nothing to do when the last line is empty, starts with a character of a spaced script, or
  // already shows three characters.
  if (last.first >= last.second || !breaksAnywhere(p[last.first]) || shown(last.first, last.second) >= kShortest)
    return;
  std::vector<std::size_t> starts;  // the break opportunities inside the line before
  // Starting at the end of the first token keeps that token out of the list, so the line before
  // can never be emptied.
  for (std::size_t a = tokenEnd(p, prev.first); a < prev.second; a = tokenEnd(p, a)) starts.push_back(a);
  for (auto k = starts.rbegin(); k != starts.rend(); ++k) {
    if (!breaksAnywhere(p[*k])) break;  // only characters of such a script move down
    // With five characters above one, the split moves to 4/2 and then 3/3 and stops. With three
    // above one it reaches 2/2; the next step would leave 1/3, with the upper line shorter, so it
    // ends there.
    if (!fits(*k, last.second) || shown(prev.first, *k) < shown(*k, last.second)) break;
    // Both ends move together, so the two lines stay adjacent and no character is lost or doubled.
    prev.second = last.first = *k;
    if (shown(last.first, last.second) >= kShortest) break;
  }
}

// Greedy word wrap of one paragraph into lines no wider than maxWidth (where possible).
template <typename Measure>
void wrapParagraph(const std::u32string& p, double maxWidth, Measure width, std::vector<std::u32string>& lines) {
  std::vector<std::pair<std::size_t, std::size_t>> spans;  // the lines, [from, to) of p
  std::size_t s = 0, e = 0;  // the current line, [s, e)
  // Trailing spaces are not measured, so they may hang past the edge without forcing a break.
  auto fits = [&](std::size_t from, std::size_t to) {
    return width(trimEnd(std::u32string_view(p).substr(from, to - from))) <= maxWidth;
  };
  auto emit = [&](std::size_t from, std::size_t to) { spans.emplace_back(from, to); };
  std::size_t a = 0;
  while (a < p.size()) {
    std::size_t b = tokenEnd(p, a);
    // The next token would overflow a line that already has content: close that line and let the
    // token start a new one.
    if (e > s && !fits(s, b)) {
      emit(s, e);
      s = e = a;
    }
    if (e == s && !fits(a, b)) {
      // A word wider than the line: break it between characters.
      std::size_t wordEnd = a + trimEnd(std::u32string_view(p).substr(a, b - a)).size();
      std::size_t k = a;
      while (true) {
        // Each piece takes at least one character even if that alone is too wide; otherwise a very
        // narrow maxWidth would loop forever.
        std::size_t j = k + 1;
        while (j < wordEnd && fits(k, j + 1)) ++j;
        if (j >= wordEnd) break;
        emit(k, j);
        k = j;
      }
      // The rest of the word opens the current line, and later tokens may join it. With room for
      // three characters, "abcdefgh" emits "abc" and "def" and carries on with "gh".
      s = k;
    }
    e = b;
    a = b;
  }
  // Also runs for an empty paragraph, which thereby gives one empty line.
  spans.emplace_back(s, e);
  avoidShortLastLine(p, spans, fits);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    std::u32string_view line = std::u32string_view(p).substr(spans[i].first, spans[i].second - spans[i].first);
    // Lines ended by wrapping lose their trailing spaces; the last line of the paragraph keeps
    // them, and they count in its measured width.
    lines.emplace_back(i + 1 < spans.size() ? trimEnd(line) : line);
  }
}

// Straight-alpha "over" of one pixel.
std::uint32_t blendOver(std::uint32_t top, std::uint32_t bottom) {
  unsigned ta = alphaOf(top);
  // These shortcuts also guarantee that a is above zero below, so mix never divides by zero.
  if (ta == 255 || alphaOf(bottom) == 0) return top;
  if (ta == 0) return bottom;
  double at = ta / 255.0, ab = alphaOf(bottom) / 255.0;
  double a = at + ab * (1 - at);
  // Colours are weighted by alpha and then divided by the resulting alpha, since pixels are stored
  // unmultiplied. White at alpha 128 over opaque black gives alpha 255 and channels of 128.
  auto mix = [&](int ct, int cb) { return int(std::lround((ct * at + cb * ab * (1 - at)) / a)); };
  return argb(int(std::lround(a * 255)), mix(redOf(top), redOf(bottom)), mix(greenOf(top), greenOf(bottom)),
              mix(blueOf(top), blueOf(bottom)));
}

// Draws an SDL_ttf surface over the picture at (x, y).
void composite(BitmapData& target, SDL_Surface* surface, int x, int y) {
  SDL_Surface* s = surface;
  // The loop reads each pixel as one 32-bit ARGB value, so any other format is converted first.
  // The converted copy is freed at the end; the surface passed in stays the caller's.
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!s) return;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  std::uint32_t* dst = target.mutableData();
  const int tw = target.width(), th = target.height();
  for (int row = 0; row < s->h; ++row) {
    int ty = y + row;
    // Rows and columns outside the picture are skipped, so text may start at negative positions or
    // run past the edges.
    if (ty < 0 || ty >= th) continue;
    // Rows are stepped by pitch in bytes, which may be larger than the width times four.
    const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                             std::ptrdiff_t(row) * s->pitch);
    for (int col = 0; col < s->w; ++col) {
      int tx = x + col;
      if (tx < 0 || tx >= tw) continue;
      std::uint32_t p = src[col];
      if (alphaOf(p) == 0) continue;
      std::uint32_t& d = dst[std::size_t(ty) * tw + tx];
      d = blendOver(p, d);
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  if (s != surface) SDL_FreeSurface(s);
}

// Nearest whole size within 1 to kMaxPixelSize: 12.4 gives 12, 600 gives 512, and NaN or infinity
// gives 12.
int pixelSize(double size) {
  if (!std::isfinite(size)) return 12;
  return std::clamp(int(std::lround(size)), 1, kMaxPixelSize);
}

}  // namespace

SdlTextEngine::SdlTextEngine(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
SdlTextEngine::~SdlTextEngine() = default;

std::shared_ptr<SdlTextEngine> SdlTextEngine::create() {
  if (TTF_Init() != 0) {
    trace(std::string("text: SDL_ttf cannot start: ") + TTF_GetError());
    return nullptr;
  }
  if (!FcInit()) {
    trace("text: fontconfig cannot start");
    TTF_Quit();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();  // from here on, Impl's destructor quits SDL_ttf
  // fontconfig answers with its nearest font for any name, so a later name matters mainly when the
  // file found for an earlier one cannot be opened.
  for (const char* family : {"sans-serif", "DejaVu Sans", "Liberation Sans", "serif"}) {
    std::string name = family;
    impl->defaultFace = impl->match(impl->pattern(&name, false, false), false, false);
    if (impl->defaultFace >= 0) break;
  }
  // Returning here destroys impl, which closes what was opened and quits SDL_ttf.
  if (impl->defaultFace < 0) {
    trace("text: no usable font found by fontconfig");
    return nullptr;
  }
  return std::shared_ptr<SdlTextEngine>(new SdlTextEngine(std::move(impl)));
}

std::string SdlTextEngine::faceFile(const std::string& family, char32_t codePoint, bool bold, bool italic) {
  int primary = _impl->familyFace(family, bold, italic);
  if (primary < 0) return {};
  std::u32string one(1, codePoint);
  auto runs = _impl->runs(one, primary, bold, italic);
  // One character always makes exactly one run. If no font has the character, this is the file of
  // the primary face.
  return _impl->faces[std::size_t(runs.front().face)].file;
}

TextLayout SdlTextEngine::layout(const TextRequest& r) {
  TextLayout out;
  const TextFormat& f = r.format;
  const double size = std::isfinite(f.size) ? std::max(1.0, f.size) : 12.0;
  const int px = pixelSize(size);
  // Turns pixel measurements back into the requested size. For size 12.4 measured at 12 pixels, a
  // width of 60 becomes 62.
  const double toDesign = size / px;  // sizes that are not whole pixels are measured at the nearest
  int primary = _impl->familyFace(f.font, f.bold, f.italic);
  if (primary < 0) return out;
  auto measure = [&](std::u32string_view s) { return _impl->width(s, primary, f, px) * toDesign; };

  std::vector<std::u32string> lines;
  for (const std::u32string& p : paragraphsOf(decodeUtf8(r.text))) {
    // A wrap width of zero or less means no wrapping, even with wordWrap set.
    if (r.wordWrap && r.wrapWidth > 0) wrapParagraph(p, r.wrapWidth, measure, lines);
    else lines.push_back(p);
  }
  Metrics m = _impl->metrics(lines, primary, f, px);
  out.ascent = m.ascent * toDesign;
  out.lineHeight = m.height * toDesign + (std::isfinite(f.leading) ? f.leading : 0);
  for (const auto& line : lines) {
    TextLine l{encodeUtf8(line), measure(line)};
    out.textWidth = std::max(out.textWidth, l.width);
    out.lines.push_back(std::move(l));
  }
  // Leading is counted after the last line too: three lines of height 14 with leading 2 give 48.
  out.textHeight = out.lineHeight * double(out.lines.size());
  return out;
}

// width and height are the picture's pixels; scale is pixels per layout unit. Line breaks come
// from layout and are not reconsidered here. Never returns null: when nothing can be drawn, the
// picture comes back without text.
std::shared_ptr<BitmapData> SdlTextEngine::render(const TextRequest& r, const TextLayout& layout, int width,
                                                  int height, double scale) {
  auto picture = std::make_shared<BitmapData>(std::max(0, width), std::max(0, height), true, 0);
  if (width <= 0 || height <= 0 || layout.lines.empty()) return picture;
  if (!std::isfinite(scale) || scale <= 0) scale = 1;
  const TextFormat& f = r.format;
  const double size = std::isfinite(f.size) ? std::max(1.0, f.size) : 12.0;
  // Glyphs are rasterised at the scaled size instead of being stretched. Rounding makes their
  // widths differ slightly from layout's scaled ones, so metrics and line widths are taken afresh
  // below.
  const int px = pixelSize(size * scale);
  int primary = _impl->familyFace(f.font, f.bold, f.italic);
  if (primary < 0) return picture;

  std::vector<std::u32string> lines;
  for (const TextLine& l : layout.lines) lines.push_back(decodeUtf8(l.text));
  Metrics m = _impl->metrics(lines, primary, f, px);
  // m.height is already in scaled pixels; only the leading still needs the scale.
  const double lineHeight = m.height + (std::isfinite(f.leading) ? f.leading : 0) * scale;
  const double gutter = kGutter * scale;
  const double available = width - 2 * gutter;
  // The low 24 bits are red, green and blue, so 0xFF8000 becomes 255, 128, 0. Any higher bits are
  // ignored and the text is drawn opaque.
  const SDL_Color color{Uint8(f.color >> 16), Uint8(f.color >> 8), Uint8(f.color), 255};

  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Each top is computed from the line number, so rounding errors do not add up. A gutter of 2
    // and a line height of 15.5 give 2, 18 and 33.
    int top = int(std::lround(gutter + double(i) * lineHeight));
    if (top >= height) break;
    const std::u32string& line = lines[i];
    if (line.empty()) continue;
    auto runs = _impl->runs(line, primary, f.bold, f.italic);
    std::vector<std::string> texts;
    std::vector<int> widths;
    int lineWidth = 0;
    for (const Run& run : runs) {
      texts.push_back(encodeUtf8(std::u32string_view(line).substr(run.begin, run.end - run.begin)));
      int w = 0, h = 0;
      TTF_Font* font = _impl->font(run.face, px);
      if (!font || TTF_SizeUTF8(font, texts.back().c_str(), &w, &h) != 0) w = 0;
      // One entry per run even on failure, so that widths, texts and runs share an index.
      widths.push_back(w);
      lineWidth += w;
    }
    double x = gutter;
    // For a 200-pixel picture, a gutter of 2 and a 96-pixel line, centring starts at 52 and right
    // alignment at 102. A line wider than the space starts left of the gutter and may be cut off
    // by composite.
    if (f.align == TextAlign::Center) x = gutter + (available - lineWidth) / 2;
    else if (f.align == TextAlign::Right) x = width - gutter - lineWidth;
    int penX = int(std::lround(x));
    for (std::size_t k = 0; k < runs.size(); ++k) {
      TTF_Font* font = _impl->font(runs[k].face, px);
      if (font && !texts[k].empty()) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, texts[k].c_str(), color)) {
          // Moves runs with a smaller ascent down so that all share a baseline: with a line ascent
          // of 12, a face with ascent 9 is drawn 3 pixels lower.
          composite(*picture, s, penX, top + (m.ascent - TTF_FontAscent(font)));
          SDL_FreeSurface(s);
        }
      }
      penX += widths[k];
    }
  }
  picture->touch();
  return picture;
}

}  // namespace platform
