/*
 * Reads a game catalogue from XML into a pugi document and answers queries from that tree on
 * demand. Text passes the size, syntax, root and depth checks in that order before parse hands out
 * a Catalogue; after that a missing element gives a default, an empty list or a null node, not an
 * error. Which element an id list is read from depends on the API version and the store. The name
 * and link checks and the version formatting need no document.
 */
#include "quillfen/moreGames/Catalogue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "quillfen/util/Platform.h"

namespace quillfen::moreGames {

namespace {
std::string_view trimmed(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// A decimal number: optional sign, digits with an optional fraction, optional exponent.
double decimal(std::string_view text) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  text = trimmed(text);
  // Empty text counts as 0, but a lone sign or trailing characters give NaN: " -1.5e2 " gives
  // -150, "12abc" gives NaN.
  if (text.empty()) return 0;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars takes no leading plus, so the sign was removed above; it would also accept "inf",
  // "nan" and a second minus, which this test turns away.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) return nan;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return nan;
  return negative ? -value : value;
}

// The text of an element: its own text and CDATA children joined, so that a comment or processing
// instruction (which the parser passes over) cannot split it differently before and after storing.
std::string textOf(pugi::xml_node element) {
  std::string text;
  for (pugi::xml_node child : element.children())
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  return text;
}

bool controlCharacter(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// Whether some element lies deeper than limit below the document (the root element is at depth 1).
// Walks the tree without recursion.
bool deeperThan(const pugi::xml_document& document, int limit) {
  pugi::xml_node node = document.first_child();
  int depth = 1;
  while (node) {
    if (node.type() == pugi::node_element && depth > limit) return true;
    if (node.first_child()) {
      node = node.first_child();
      ++depth;
      continue;
    }
    // At the end of a branch the walk climbs until a node has a next sibling. The document has
    // neither sibling nor parent, so the climb from the last branch ends in a null node and stops
    // the loop.
    while (node && !node.next_sibling()) {
      node = node.parent();
      --depth;
    }
    if (node) node = node.next_sibling();
  }
  return false;
}
}  // namespace

std::shared_ptr<Catalogue> Catalogue::parse(const std::string& text, std::string* error) {
  if (text.size() > MAX_DOCUMENT_BYTES) {
    if (error) *error = std::to_string(text.size()) + " bytes, more than " + std::to_string(MAX_DOCUMENT_BYTES);
    return nullptr;
  }
  auto catalogue = std::make_shared<Catalogue>();
  // load_buffer parses its own copy, so text need not outlive the call.
  pugi::xml_parse_result result = catalogue->_document.load_buffer(text.data(), text.size());
  if (!result) {
    if (error) *error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
    return nullptr;
  }
  if (!catalogue->root()) {
    if (error) *error = "no root element";
    return nullptr;
  }
  if (deeperThan(catalogue->_document, MAX_DEPTH)) {
    if (error) *error = "elements nested deeper than " + std::to_string(MAX_DEPTH);
    return nullptr;
  }
  return catalogue;
}

// Without a root the lookups run on null nodes: version 0, API version 1, no games and empty
// lists.
std::shared_ptr<Catalogue> Catalogue::empty() { return std::make_shared<Catalogue>(); }

double Catalogue::version() const {
  pugi::xml_node v = root().child("Version");
  return v ? decimal(textOf(v)) : 0;
}

int Catalogue::apiVersion() const {
  pugi::xml_node v = root().child("APIVersion");
  if (!v) return 1;
  double n = decimal(textOf(v));
  // A missing element means 1, but unreadable text means 0, which sends listFor to the per-store
  // lists.
  if (std::isnan(n)) return 0;
  n = std::trunc(n);
  // Clamped before the cast, since converting a double outside the range of int is undefined.
  if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(n);
}

// The nodes are handles into _document, so they may be used only while this Catalogue lives.
std::vector<pugi::xml_node> Catalogue::games() const {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node g : root().child("Games").children("Game")) out.push_back(g);
  return out;
}

// The first match in document order wins when an Id occurs twice; no match gives a null node. The
// attribute is compared untrimmed, unlike the ids that idsOf returns.
pugi::xml_node Catalogue::game(const std::string& id) const {
  for (pugi::xml_node g : root().child("Games").children("Game"))
    if (id == g.attribute("Id").value()) return g;
  return {};
}

std::vector<std::string> Catalogue::idsOf(const std::string& listName) const {
  std::vector<std::string> out;
  for (pugi::xml_node g : root().child(listName.c_str()).children("Game")) out.emplace_back(trimmed(textOf(g)));
  return out;
}

// API version 1 has one list for all stores, such as "MoreGames"; any other version has one per
// store, so on Google Play the name becomes "MoreGames_GooglePlay". An unknown store gives no ids.
std::vector<std::string> Catalogue::listFor(const std::string& prefix) const {
  if (apiVersion() == 1) return idsOf(prefix);
  const std::string store = storeName();
  if (store.empty()) return {};
  return idsOf(prefix + "_" + store);
}

std::vector<std::string> Catalogue::moreGamesIds() const { return listFor("MoreGames"); }
std::vector<std::string> Catalogue::featuredIds() const { return listFor("FeaturedGames"); }

std::string Catalogue::toXml() const {
  std::ostringstream out;
  // The raw format adds no indentation or line breaks of its own between elements.
  _document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

bool Catalogue::isPlainName(std::string_view id) {
  if (id.empty() || id == "." || id == "..") return false;
  for (char c : id)
    if (c == '/' || c == '\\' || controlCharacter(c)) return false;
  return true;
}

bool Catalogue::isRelativeLink(std::string_view link) {
  if (link.empty() || link.front() == '/') return false;
  for (char c : link)
    if (c == '\\' || c == ':' || c == ' ' || c == '?' || c == '#' || controlCharacter(c)) return false;
  std::size_t start = 0;
  for (;;) {
    std::size_t slash = link.find('/', start);
    std::string_view segment = link.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // An empty segment comes from a doubled or trailing slash: "icons/a.png" passes, while
    // "icons//a.png", "icons/" and "../a.png" do not.
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::string Catalogue::formatVersion(double version) {
  if (std::isnan(version)) return "NaN";
  // Whole numbers print without a fraction, 3.0 as "3", while 1.25 goes on to the general format
  // below. The bound keeps the cast within the range of long long.
  if (std::trunc(version) == version && std::fabs(version) < 1e15)
    return std::to_string(static_cast<long long>(version));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15g", version);
  return buffer;
}

std::string Catalogue::storeName() {
  using util::Platform;
  if (Platform::isAppStore()) return "AppStore";
  if (Platform::isGooglePlay()) return "GooglePlay";
  if (Platform::isAmazon()) return "Amazon";
  return "";
}

}  // namespace quillfen::moreGames
