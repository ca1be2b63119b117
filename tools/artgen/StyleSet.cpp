/*
 * Gathers style and colour definitions from XML into two maps, then answers lookups by name,
 * falling back on the parent sets. A fault is reported and the loop goes on, so one pass can
 * report several. Colour values are kept as raw text and parsed at each lookup, so a colour may
 * name one that is added later.
 */
#include "StyleSet.h"

#include <stdexcept>

namespace artgen {

void StyleSet::add(const pugi::xml_node& styles, const docgen::SourceFile& file, docgen::Diagnostics& diagnostics) {
  for (const pugi::xml_node& c : styles.children()) {
    if (c.type() != pugi::node_element) continue;
    const std::string element = c.name();
    if (element == "style") {
      Style s;
      s.name = c.attribute("name").value();
      // The node is a handle into the caller's document and the file is held by address, so both
      // must outlive this set.
      s.node = c;
      s.file = &file;
      for (const pugi::xml_attribute& a : c.attributes())
        if (std::string_view(a.name()) != "name")
          diagnostics.error(file.path(), file.lineOf(c), std::string("<style> has no attribute '") + a.name() + "'");
      if (s.name.empty()) {
        diagnostics.error(file.path(), file.lineOf(c), "<style> needs a 'name'");
        continue;
      }
      for (const pugi::xml_node& p : c.children("param")) {
        if (!p.attribute("name")) {
          diagnostics.error(file.path(), file.lineOf(p), "<param> needs a 'name'");
          continue;
        }
        s.params.emplace_back(p.attribute("name").value(), p.attribute("default").value());
      }
      // A second style of the same name is not stored. The iterator then points at the first one,
      // which is how the message can give its line and file.
      auto [it, inserted] = _styles.emplace(s.name, s);
      if (!inserted)
        diagnostics.error(file.path(), file.lineOf(c),
                          "the style '" + s.name + "' is defined twice (first on line " +
                              std::to_string(it->second.file->lineOf(it->second.node)) + " of " +
                              it->second.file->path() + ")");
    } else if (element == "palette") {
      for (const pugi::xml_node& k : c.children()) {
        if (k.type() != pugi::node_element) continue;
        if (std::string_view(k.name()) != "colour" || !k.attribute("name") || !k.attribute("value")) {
          diagnostics.error(file.path(), file.lineOf(k), "a <palette> holds <colour name=\"...\" value=\"...\"/>");
          continue;
        }
        auto [it, inserted] =
            _colours.emplace(k.attribute("name").value(), PaletteEntry{k.attribute("value").value(), file.path(), file.lineOf(k)});
        if (!inserted)
          diagnostics.error(file.path(), file.lineOf(k),
                            std::string("the colour '") + k.attribute("name").value() + "' is defined twice");
      }
    } else {
      diagnostics.error(file.path(), file.lineOf(c), "<styles> holds <style> and <palette>, not <" + element + ">");
    }
  }
}

const Style* StyleSet::style(const std::string& name) const {
  auto it = _styles.find(name);
  if (it != _styles.end()) return &it->second;
  // The search goes depth first: a parent's own parents are tried before the next parent. Parent
  // links must not form a loop.
  for (const StyleSet* p : _parents)
    if (const Style* s = p->style(name)) return s;
  return nullptr;
}

const StyleSet::PaletteEntry* StyleSet::entry(std::string_view name) const {
  auto it = _colours.find(name);
  if (it != _colours.end()) return &it->second;
  for (const StyleSet* p : _parents)
    if (const PaletteEntry* e = p->entry(name)) return e;
  return nullptr;
}

std::optional<Colour> StyleSet::colourAt(std::string_view name, int depth) const {
  const PaletteEntry* e = entry(name);
  if (!e) return std::nullopt;
  // Depth counts the references followed so far, so a chain of 17 names still resolves and an 18th
  // throws. This is what ends a colour that leads back to itself.
  if (depth > 16) throw std::invalid_argument("the palette colour '" + std::string(name) + "' is defined by itself");
  // Nested names are looked up from this set, not from the parent holding the entry, so redefining
  // a base colour here also changes inherited colours built on it.
  return parseColour(e->value, [this, depth](std::string_view n) { return colourAt(n, depth + 1); });
}

std::optional<Colour> StyleSet::colour(std::string_view name) const { return colourAt(name, 0); }

}  // namespace artgen
