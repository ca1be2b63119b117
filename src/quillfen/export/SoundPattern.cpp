/*
 * Cuts patterns and messages with the same split, then compares them part by part. The constructor
 * reduces each pattern part to a prefix, a suffix and two flags, which is all that matching reads.
 */
#include "quillfen/export/SoundPattern.h"

namespace quillfen::exports {

void SoundPattern::split(std::string_view message, Parts& out) {
  out.clear();
  std::size_t start = 0;
  for (;;) {
    std::size_t dot = message.find('.', start);
    if (dot == std::string_view::npos) {
      out.push_back(message.substr(start));
      return;
    }
    out.push_back(message.substr(start, dot - start));
    // May equal the message size: "a." then yields "a" and a last empty part, just as "a..b" has
    // an empty middle one.
    start = dot + 1;
  }
}

SoundPattern::SoundPattern(std::string_view pattern) : _text(pattern) {
  Parts parts;
  split(pattern, parts);
  _parts.reserve(parts.size());
  for (std::string_view p : parts) {
    Part part;
    if (!p.empty() && p.front() == '!') {
      part.negated = true;
      p.remove_prefix(1);
    }
    std::size_t star = p.find('$');
    if (star == std::string_view::npos) {
      part.prefix = std::string(p);
    } else {
      part.wildcard = true;
      part.prefix = std::string(p.substr(0, star));
      part.suffix = std::string(p.substr(star + 1));
    }
    _parts.push_back(std::move(part));
  }
}

bool SoundPattern::Part::accepts(std::string_view s) const {
  bool accepted;
  if (!wildcard) {
    accepted = s == prefix;
  } else {
    // The length test keeps prefix and suffix from overlapping ("ab$ba" refuses "aba", 3 < 4) and
    // the subtraction below from wrapping.
    accepted = s.size() >= prefix.size() + suffix.size() && s.substr(0, prefix.size()) == prefix &&
               s.substr(s.size() - suffix.size()) == suffix;
  }
  return accepted != negated;
}

bool SoundPattern::matches(const Parts& messageParts) const {
  if (messageParts.size() != _parts.size()) return false;
  for (std::size_t i = 0; i < _parts.size(); ++i)
    if (!_parts[i].accepts(messageParts[i])) return false;
  return true;
}

}  // namespace quillfen::exports
