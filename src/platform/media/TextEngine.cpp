/*
 * Holds the current text engine and a fallback that estimates sizes from character counts. The
 * fallback splits text into paragraphs, wraps each at spaces if asked, then derives the overall
 * size from the finished lines; its render returns a blank picture. Wrapping counts code points,
 * not bytes, through splitCodePoints.
 */
#include "platform/media/TextEngine.h"

namespace platform {
namespace {

// Lays text out with a fixed advance per code point, so layout works without fonts.
class EstimatingTextEngine : public TextEngine {
 public:
  TextLayout layout(const TextRequest& r) override {
    TextLayout out;
    double advance = r.format.size * 0.55;
    out.lineHeight = r.format.size * 1.15 + r.format.leading;
    out.ascent = r.format.size * 0.9;
    std::vector<std::string> paragraphs;
    std::string cur;
    for (std::size_t i = 0; i < r.text.size(); ++i) {
      char ch = r.text[i];
      if (ch == '\n' || ch == '\r') {
        if (ch == '\r' && i + 1 < r.text.size() && r.text[i + 1] == '\n') ++i;
        paragraphs.push_back(cur);
        cur.clear();
      } else {
        cur += ch;
      }
    }
    // Added even when empty, so empty text still gives one line and a final break adds a blank
    // one.
    paragraphs.push_back(cur);
    for (auto& p : paragraphs) {
      auto cps = splitCodePoints(p);
      if (!r.wordWrap || r.wrapWidth <= 0) {
        out.lines.push_back({p, advance * double(cps.size())});
        continue;
      }
      std::string line;
      std::size_t count = 0;
      std::string word;
      std::size_t wordCount = 0;
      auto flushWord = [&] {
        // The joining space counts towards the width. At size 20 the advance is 11, so "ab cde"
        // needs 6 * 11 = 66; with a wrapWidth of 50, "ab" is closed at width 22 and "cde" starts
        // the next line. A word too wide by itself is never split.
        std::size_t withSpace = count ? count + 1 + wordCount : wordCount;
        if (count && advance * double(withSpace) > r.wrapWidth) {
          out.lines.push_back({line, advance * double(count)});
          line = word;
          count = wordCount;
        } else {
          line += (count ? " " : "") + word;
          count = withSpace;
        }
        word.clear();
        wordCount = 0;
      };
      for (auto& cp : cps) {
        if (cp == " ") flushWord();
        else { word += cp; ++wordCount; }
      }
      // No space follows the last word, so it has to be flushed here.
      flushWord();
      out.lines.push_back({line, advance * double(count)});
    }
    for (auto& l : out.lines) out.textWidth = std::max(out.textWidth, l.width);
    out.textHeight = out.lineHeight * double(out.lines.size());
    return out;
  }
  std::shared_ptr<BitmapData> render(const TextRequest&, const TextLayout&, int w, int h, double) override {
    return std::make_shared<BitmapData>(w, h, true, 0);
  }
};

std::shared_ptr<TextEngine>& current() {
  static std::shared_ptr<TextEngine> engine = std::make_shared<EstimatingTextEngine>();
  return engine;
}
}  // namespace

// The reference does not keep the engine alive; fetch it again after setTextEngine.
TextEngine& textEngine() { return *current(); }

void setTextEngine(std::shared_ptr<TextEngine> engine) {
  current() = engine ? std::move(engine) : std::make_shared<EstimatingTextEngine>();
}

std::vector<std::string> splitCodePoints(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xE2 >> 4 is 14, so three bytes. Any other byte counts as
    // one, which keeps the loop advancing on malformed input.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text is shortened to the bytes left.
    if (i + n > s.size()) n = s.size() - i;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace platform
