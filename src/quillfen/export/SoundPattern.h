// SoundPattern: one message pattern of a sound bank, compiled once, already free of {a|b} groups
// (the bank expands those first).
//
// The pattern is cut at "." into parts, and a message matches when it has exactly as many parts and
// every part passes its part's test:
//   - a part without "$" accepts exactly its own text;
//   - the first "$" of a part stands for any run of characters, the empty one included, so "lock$"
//     accepts "lock", "lock2" and "lockLeft", and "$" alone accepts every part, the empty one too
//     (a second "$" is an ordinary character);
//   - a leading "!" turns the test round: "!key" accepts every part but "key".
// Matching allocates nothing: it compares the message parts against the prefix and suffix of each
// part. Any text is a valid pattern; no character but ".", "$" and a leading "!" is special.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillfen::exports {

class SoundPattern {
 public:
  // The parts of a message, cut at "." (an empty message is one empty part). The views point
  // into message.
  using Parts = std::vector<std::string_view>;
  static void split(std::string_view message, Parts& out);
  static Parts split(std::string_view message) {
    Parts p;
    split(message, p);
    return p;
  }

  explicit SoundPattern(std::string_view pattern);

  bool matches(const Parts& messageParts) const;
  bool matches(std::string_view message) const { return matches(split(message)); }

  std::size_t partCount() const { return _parts.size(); }
  const std::string& text() const { return _text; }

 private:
  struct Part {
    std::string prefix;   // the whole part when it has no wildcard
    std::string suffix;
    bool wildcard = false;
    bool negated = false;
    bool accepts(std::string_view s) const;
  };
  std::string _text;
  std::vector<Part> _parts;
};

}  // namespace quillfen::exports
