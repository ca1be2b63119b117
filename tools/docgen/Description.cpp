#include "Description.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>
#include <string_view>

namespace docgen {

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Sprite: return "sprite";
    case Kind::Quad: return "quad";
    case Kind::Dummy: return "dummy";
    case Kind::Text: return "text";
  }
  return "?";
}

bool isIdentifier(std::string_view s) {
  if (s.empty()) return false;
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!alpha(s[0])) return false;
  return std::all_of(s.begin(), s.end(), [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

bool isCppKeyword(const std::string& name) {
  static const std::set<std::string> keywords = {
      "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
      "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
      "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
      "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
      "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
      "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
      "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
      "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
      "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq"};
  return keywords.count(name) > 0;
}

std::string fieldName(const std::string& name) { return isCppKeyword(name) ? name + "_" : name; }

const Object* Description::find(const std::string& name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : &_objects[it->second];
}

Description::Counts Description::counts() const {
  Counts c;
  for (const Object& o : _objects) {
    switch (o.kind) {
      case Kind::Sprite: (_imagePack ? c.spritesFromQep : c.spritesFromMovie)++; break;
      case Kind::Quad: c.quads++; break;
      case Kind::Dummy: c.dummies++; break;
      case Kind::Text: c.texts++; break;
    }
  }
  return c;
}

namespace {

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() > suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Splits a name `<stem><k>` into stem and k; false when it does not end in digits.
bool splitNumbered(const std::string& name, std::string& stem, long long& k) {
  std::size_t end = name.size();
  std::size_t start = end;
  while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
  if (start == end || start == 0) return false;
  if (end - start > 15) return false;
  stem = name.substr(0, start);
  k = std::stoll(name.substr(start));
  return true;
}

std::string tick(const std::string& name) { return "`" + name + "`"; }

}  // namespace

class DescriptionReader {
 public:
  DescriptionReader(Description& d, Diagnostics& diagnostics) : d(d), diag(diagnostics) {}

  bool read();

 private:
  Description& d;
  Diagnostics& diag;
  bool failed = false;

  int line(const pugi::xml_node& n) const { return d._source->lineOf(n); }
  void error(int lineNumber, const std::string& reason) {
    diag.error(d.path(), lineNumber, reason);
    failed = true;
  }
  void error(const pugi::xml_node& n, const std::string& reason) { error(line(n), reason); }

  bool checkAttributes(const pugi::xml_node& n, std::initializer_list<std::string_view> allowed);
  bool readNumber(const pugi::xml_node& n, const char* attr, double& out, bool required = false);
  bool readBool(const pugi::xml_node& n, const char* attr, bool& out);
  bool readRect(const pugi::xml_node& n, const char* attr, double out[4]);
  bool readPositive(const pugi::xml_node& n, const char* attr, double& out, bool required);
  void readObject(const pugi::xml_node& n, const std::string& group);
  void readGroupMembers(const pugi::xml_node& n, const std::string& group);
  void readBounds(const pugi::xml_node& n, const std::string& group);
  void addObject(Object o, const pugi::xml_node& n);
  void readCollection(const pugi::xml_node& n);
  void readLock(const pugi::xml_node& n);
  void finish();
  void resolvePictures();
  void checkRoles();
  void buildCollections();
  void checkLocks();
  void checkFieldNames();

  struct Declared {
    std::string stem;
    int line;
  };
  std::vector<Declared> declared;
  bool deriveCollections = true;
};

bool DescriptionReader::checkAttributes(const pugi::xml_node& n, std::initializer_list<std::string_view> allowed) {
  bool good = true;
  for (const pugi::xml_attribute& a : n.attributes()) {
    if (std::find(allowed.begin(), allowed.end(), std::string_view(a.name())) == allowed.end()) {
      error(n, std::string("<") + n.name() + "> has no attribute '" + a.name() + "'");
      good = false;
    }
  }
  return good;
}

bool DescriptionReader::readNumber(const pugi::xml_node& n, const char* attr, double& out, bool required) {
  pugi::xml_attribute a = n.attribute(attr);
  if (!a) {
    if (required) error(n, std::string("<") + n.name() + "> needs the attribute '" + attr + "'");
    return !required;
  }
  std::string_view v = a.value();
  double value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (v.empty() || ec != std::errc() || end != v.data() + v.size()) {
    error(n, std::string("'") + attr + "' is not a number: \"" + a.value() + "\"");
    return false;
  }
  out = value;
  return true;
}

bool DescriptionReader::readPositive(const pugi::xml_node& n, const char* attr, double& out, bool required) {
  if (!readNumber(n, attr, out, required)) return false;
  if (n.attribute(attr) && !(out > 0)) {
    error(n, std::string("'") + attr + "' must be positive, not " + n.attribute(attr).value());
    return false;
  }
  return true;
}

bool DescriptionReader::readBool(const pugi::xml_node& n, const char* attr, bool& out) {
  pugi::xml_attribute a = n.attribute(attr);
  if (!a) return true;
  std::string_view v = a.value();
  if (v == "true") {
    out = true;
  } else if (v == "false") {
    out = false;
  } else {
    error(n, std::string("'") + attr + "' must be true or false, not \"" + a.value() + "\"");
    return false;
  }
  return true;
}

bool DescriptionReader::readRect(const pugi::xml_node& n, const char* attr, double out[4]) {
  std::string v = n.attribute(attr).value();
  std::vector<double> parts;
  std::size_t start = 0;
  while (start <= v.size()) {
    std::size_t comma = v.find(',', start);
    std::string part = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    part.erase(0, part.find_first_not_of(" \t"));
    part.erase(part.find_last_not_of(" \t") + 1);
    double value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) {
      parts.clear();
      break;
    }
    parts.push_back(value);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 4) {
    error(n, std::string("'") + attr + "' must be \"left,top,width,height\", not \"" + v + "\"");
    return false;
  }
  if (!(parts[2] > 0) || !(parts[3] > 0)) {
    error(n, std::string("'") + attr + "' must have a positive width and height, not \"" + v + "\"");
    return false;
  }
  std::copy(parts.begin(), parts.end(), out);
  return true;
}

void DescriptionReader::addObject(Object o, const pugi::xml_node& n) {
  if (!isIdentifier(o.name)) {
    error(n, "the name \"" + o.name + "\" is not a valid name (letters, digits and _, not starting with a digit)");
    return;
  }
  auto [it, inserted] = d._byName.emplace(o.name, d._objects.size());
  if (!inserted) {
    error(n, "the name " + tick(o.name) + " is used twice (first on line " +
                 std::to_string(d._objects[it->second].line) + ")");
    return;
  }
  d._objects.push_back(std::move(o));
}

void DescriptionReader::readObject(const pugi::xml_node& n, const std::string& groupOfParent) {
  const std::string element = n.name();
  Object o;
  o.line = line(n);
  if (element == "sprite") {
    o.kind = Kind::Sprite;
    checkAttributes(n, {"name", "x", "y", "width", "height", "pivotX", "pivotY", "blend", "alpha", "visible",
                        "interactive", "correct", "sameAs", "hitArea", "group", "blank"});
  } else if (element == "quad") {
    o.kind = Kind::Quad;
    checkAttributes(n, {"name", "x", "y", "width", "height", "pivotX", "pivotY", "visible", "interactive",
                        "correct", "group"});
  } else if (element == "dummy") {
    o.kind = Kind::Dummy;
    checkAttributes(n, {"name", "x", "y", "visible", "hitArea"});
    if (n.attribute("interactive")) error(n, "a dummy always takes taps; it has no 'interactive'");
  } else {
    o.kind = Kind::Text;
    checkAttributes(n, {"name", "text", "font", "x", "y", "width", "height", "pivotX", "pivotY", "blend", "alpha",
                        "visible", "interactive", "correct", "hitArea", "group"});
  }
  o.name = n.attribute("name").value();
  if (!n.attribute("name")) {
    error(n, "<" + element + "> needs the attribute 'name'");
    return;
  }
  readNumber(n, "x", o.x);
  readNumber(n, "y", o.y);
  readNumber(n, "pivotX", o.pivotX);
  readNumber(n, "pivotY", o.pivotY);
  readBool(n, "visible", o.visible);
  if (o.kind == Kind::Dummy) o.interactive = true;
  readBool(n, "interactive", o.interactive);
  readBool(n, "correct", o.correct);
  readBool(n, "blank", o.blank);
  if (n.attribute("blend")) {
    o.blend = n.attribute("blend").value();
    if (o.blend != "normal" && o.blend != "add" && o.blend != "multiply")
      error(n, "'blend' must be normal, add or multiply, not \"" + o.blend + "\"");
  }
  if (pugi::xml_attribute a = n.attribute("alpha")) {
    std::string_view v = a.value();
    int value = -1;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || value < 0 || value > 255)
      error(n, "'alpha' is an opacity in 255ths, a whole number 0..255, not \"" + std::string(v) + "\"");
    else
      o.alpha = value;
  }

  // Size: quads and texts need one; a picture without one covers the document.
  if (o.kind == Kind::Quad || o.kind == Kind::Text) {
    readPositive(n, "width", o.width, true);
    readPositive(n, "height", o.height, true);
  } else if (o.kind == Kind::Sprite) {
    o.sizeGiven = n.attribute("width") || n.attribute("height");
    o.width = d._width;
    o.height = d._height;
    readPositive(n, "width", o.width, false);
    readPositive(n, "height", o.height, false);
  }
  if (o.kind == Kind::Text) {
    o.text = n.attribute("text").value();
    o.font = n.attribute("font").value();
  }

  // Membership: nested in a group, or a group named by reference.
  o.group = groupOfParent;
  if (pugi::xml_attribute g = n.attribute("group")) {
    if (!groupOfParent.empty()) {
      error(n, tick(o.name) + " is inside group " + tick(groupOfParent) + " and cannot name another group");
    } else {
      o.group = g.value();
      const Object* group = d.find(o.group);
      if (!group)
        error(n, "group " + tick(o.group) + " of " + tick(o.name) + " does not exist (groups are made before their members)");
      else if (group->kind != Kind::Dummy)
        error(n, "group " + tick(o.group) + " of " + tick(o.name) + " is a " + kindName(group->kind) +
                     ", not a dummy");
      else if (!group->group.empty())
        error(n, "group " + tick(o.group) + " is itself a member of " + tick(group->group) +
                     "; groups never nest");
    }
  }
  if (!o.group.empty() && o.name.rfind(o.group + "_", 0) != 0)
    error(n, "member " + tick(o.name) + " of group " + tick(o.group) + " must be named " + tick(o.group + "_...") );

  // Children: a picture's art, a group's members.
  pugi::xml_node art;
  for (const pugi::xml_node& c : n.children()) {
    if (c.type() == pugi::node_comment) continue;
    if (c.type() != pugi::node_element) {
      if (c.type() == pugi::node_pcdata && std::string_view(c.value()).find_first_not_of(" \t\r\n") == std::string_view::npos)
        continue;
      error(c, "unexpected text inside <" + element + ">");
      continue;
    }
    const std::string child = c.name();
    if (o.kind == Kind::Sprite && child == "art") {
      if (art) error(c, tick(o.name) + " has more than one <art>");
      art = c;
    } else if (o.kind == Kind::Dummy && (child == "sprite" || child == "quad" || child == "text" || child == "bounds" ||
                                         child == "dummy")) {
      o.isGroup = true;
    } else {
      error(c, "<" + element + "> cannot hold <" + child + ">");
    }
  }
  o.art = art;

  // The hit area quad comes right before its owner, as a child of the document.
  if (n.attribute("hitArea")) {
    double r[4];
    if (readRect(n, "hitArea", r)) {
      Object area;
      area.kind = Kind::Quad;
      area.name = o.name + "_area";
      area.line = o.line;
      area.x = r[0];
      area.y = r[1];
      area.width = r[2];
      area.height = r[3];
      area.visible = false;
      area.interactive = true;
      area.isHitArea = true;
      addObject(std::move(area), n);
    }
  }

  if (o.kind == Kind::Sprite && n.attribute("sameAs")) {
    std::string ref = n.attribute("sameAs").value();
    std::size_t colon = ref.find(':');
    if (colon != std::string::npos) {
      o.sameAsDocument = ref.substr(0, colon);
      o.sameAsObject = ref.substr(colon + 1);
      if (!isIdentifier(o.sameAsDocument) || !isIdentifier(o.sameAsObject))
        error(n, "'sameAs' must name an object (\"lock3_l1\") or \"Document:object\", not \"" + ref + "\"");
      if (o.sameAsDocument == d._name) o.sameAsDocument.clear();
    } else {
      o.sameAsObject = ref;
    }
    if (art) error(art, tick(o.name) + " shares the picture of \"" + ref + "\" and so cannot have art of its own");
    if (o.blank) error(n, tick(o.name) + " shares the picture of \"" + ref + "\": 'blank' belongs where the picture is drawn");
  }

  const bool isGroup = o.isGroup;
  const std::string name = o.name;
  const std::size_t index = d._objects.size();
  addObject(std::move(o), n);
  if (isGroup && index < d._objects.size() && d._objects[index].name == name) readGroupMembers(n, name);
}

void DescriptionReader::readGroupMembers(const pugi::xml_node& n, const std::string& group) {
  bool bounds = false;
  for (const pugi::xml_node& c : n.children()) {
    if (c.type() != pugi::node_element) continue;
    const std::string child = c.name();
    if (child == "dummy") {
      error(c, "groups never nest: a dummy cannot be a member of group " + tick(group));
    } else if (child == "bounds") {
      if (bounds) error(c, "group " + tick(group) + " has more than one <bounds>");
      bounds = true;
      readBounds(c, group);
    } else {
      readObject(c, group);
    }
  }
}

void DescriptionReader::readBounds(const pugi::xml_node& n, const std::string& group) {
  checkAttributes(n, {"width", "height", "visible", "interactive", "correct"});
  Object b;
  b.kind = Kind::Quad;
  b.name = group + "_bounds";
  b.line = line(n);
  b.group = group;
  b.isBounds = true;
  readPositive(n, "width", b.width, true);
  readPositive(n, "height", b.height, true);
  readBool(n, "visible", b.visible);
  readBool(n, "interactive", b.interactive);
  readBool(n, "correct", b.correct);
  addObject(std::move(b), n);
}

void DescriptionReader::readCollection(const pugi::xml_node& n) {
  checkAttributes(n, {"stem"});
  std::string stem = n.attribute("stem").value();
  if (!isIdentifier(stem)) {
    error(n, "<collection> needs a 'stem' that starts object names, not \"" + stem + "\"");
    return;
  }
  declared.push_back({stem, line(n)});
}

void DescriptionReader::readLock(const pugi::xml_node& n) {
  checkAttributes(n, {"name"});
  Lock lock;
  lock.name = n.attribute("name").value();
  lock.line = line(n);
  if (lock.name.empty()) lock.name = "lock on line " + std::to_string(lock.line);
  for (const pugi::xml_node& c : n.children()) {
    if (c.type() != pugi::node_element) continue;
    if (std::string_view(c.name()) != "dial") {
      error(c, std::string("<lock> holds only <dial> elements, not <") + c.name() + ">");
      continue;
    }
    checkAttributes(c, {"stem"});
    Lock::Dial dial{c.attribute("stem").value(), line(c)};
    if (!isIdentifier(dial.stem))
      error(c, "<dial> needs a 'stem' that starts its state names (\"lock1_l\"), not \"" + dial.stem + "\"");
    else
      lock.dials.push_back(dial);
  }
  if (lock.dials.empty()) error(n, "lock " + tick(lock.name) + " lists no <dial>");
  d._locks.push_back(std::move(lock));
}

bool DescriptionReader::read() {
  pugi::xml_node root = d._source->root();
  if (std::string_view(root.name()) != "document") {
    error(root, std::string("the root element must be <document>, not <") + root.name() + ">");
    return false;
  }
  checkAttributes(root, {"name", "package", "width", "height", "format", "collections"});
  d._name = root.attribute("name").value();
  d._package = root.attribute("package").value();
  if (!isIdentifier(d._name)) error(root, "<document> needs a 'name' that is a class name, not \"" + d._name + "\"");
  const std::string stem = std::filesystem::path(d.path()).stem().string();
  if (!d._name.empty() && d._name != stem)
    error(root, "the document " + tick(d._name) + " must be described in " + d._name + ".xml, not in " +
                    std::filesystem::path(d.path()).filename().string());
  if (d._package.empty() || d._package.front() == '/' || d._package.back() == '/' ||
      d._package.find("..") != std::string::npos || d._package.find('\\') != std::string::npos)
    error(root, "<document> needs a 'package', a relative path such as \"Rooms/Room1\", not \"" + d._package + "\"");
  readPositive(root, "width", d._width, true);
  readPositive(root, "height", d._height, true);
  std::string format = root.attribute("format") ? root.attribute("format").value() : "movie";
  if (format == "qep")
    d._imagePack = true;
  else if (format != "movie")
    error(root, "'format' must be movie or qep, not \"" + format + "\"");
  std::string collections = root.attribute("collections") ? root.attribute("collections").value() : "derived";
  if (collections == "declared")
    deriveCollections = false;
  else if (collections != "derived")
    error(root, "'collections' must be derived or declared, not \"" + collections + "\"");

  for (const pugi::xml_node& c : root.children()) {
    if (c.type() == pugi::node_comment) continue;
    if (c.type() != pugi::node_element) {
      if (c.type() == pugi::node_pcdata && std::string_view(c.value()).find_first_not_of(" \t\r\n") == std::string_view::npos)
        continue;
      error(c, "unexpected text inside <document>");
      continue;
    }
    const std::string element = c.name();
    if (element == "sprite" || element == "quad" || element == "dummy" || element == "text") {
      readObject(c, "");
    } else if (element == "collection") {
      readCollection(c);
    } else if (element == "lock") {
      readLock(c);
    } else if (element == "styles") {
      d._styles.push_back(c);
    } else if (element == "include") {
      checkAttributes(c, {"file"});
      std::string file = c.attribute("file").value();
      if (file.empty()) {
        error(c, "<include> needs a 'file'");
      } else {
        std::filesystem::path p = std::filesystem::path(d.path()).parent_path() / file;
        d._includes.push_back({p.lexically_normal().string(), line(c)});
      }
    } else if (element == "bounds") {
      error(c, "<bounds> belongs inside a group (a <dummy> with members)");
    } else {
      error(c, "<document> cannot hold <" + element + ">");
    }
  }
  if (failed) return false;
  finish();
  return !failed;
}

void DescriptionReader::finish() {
  resolvePictures();
  checkRoles();
  buildCollections();
  checkLocks();
  checkFieldNames();
}

void DescriptionReader::resolvePictures() {
  int nextIndex = 0;
  for (std::size_t i = 0; i < d._objects.size(); ++i) {
    Object& o = d._objects[i];
    if (o.kind != Kind::Sprite) continue;
    if (!o.sameAsDocument.empty()) {
      if (d._imagePack) error(o.line, "an image-pack document cannot share pictures with other documents");
      o.assetId = o.sameAsDocument + "_" + o.sameAsObject;
      continue;
    }
    if (o.sameAsObject.empty()) {
      o.ownPicture = true;
      o.assetId = d._name + "_" + o.name;
      o.pictureIndex = nextIndex++;
      continue;
    }
    const std::string target = o.sameAsObject;
    const Object* ref = d.find(target);
    auto at = d._byName.find(target);
    if (!ref) {
      error(o.line, tick(o.name) + " shares the picture of " + tick(target) + ", which does not exist");
      continue;
    }
    if (at->second >= i) {
      error(o.line, tick(o.name) + " shares the picture of " + tick(target) +
                        ", which is made later (on line " + std::to_string(ref->line) + "); only earlier pictures can be shared");
      continue;
    }
    if (ref->kind != Kind::Sprite) {
      error(o.line, tick(o.name) + " shares the picture of " + tick(target) + ", which is a " +
                        kindName(ref->kind) + " and has no picture");
      continue;
    }
    if (ref->assetId.empty()) continue;  // its own fault was reported
    if (o.sizeGiven && (o.width != ref->width || o.height != ref->height)) {
      error(o.line, tick(o.name) + " is " + std::to_string(int(o.width)) + " x " + std::to_string(int(o.height)) +
                        " but shares the picture of " + tick(ref->name) + ", which is " +
                        std::to_string(int(ref->width)) + " x " + std::to_string(int(ref->height)));
    }
    o.width = ref->width;
    o.height = ref->height;
    o.assetId = ref->assetId;
    o.pictureIndex = ref->pictureIndex;
    o.sameAsDocument = ref->sameAsDocument;
    o.sameAsObject = ref->sameAsDocument.empty() ? (ref->ownPicture ? ref->name : ref->sameAsObject) : ref->sameAsObject;
  }
}

void DescriptionReader::checkRoles() {
  for (const Object& o : d._objects) {
    if (endsWith(o.name, "_area")) {
      const std::string owner = o.name.substr(0, o.name.size() - 5);
      if (!d.find(owner)) error(o.line, "hit area " + tick(o.name) + " has no object " + tick(owner));
      if (o.kind != Kind::Quad) error(o.line, "hit area " + tick(o.name) + " must be a quad, not a " + kindName(o.kind));
      if (!o.group.empty())
        error(o.line, "hit area " + tick(o.name) + " must be a child of the document, not of group " + tick(o.group));
    }
    if (endsWith(o.name, "_bounds")) {
      const std::string group = o.name.substr(0, o.name.size() - 7);
      if (o.kind != Kind::Quad || o.group != group)
        error(o.line, "bounds " + tick(o.name) + " must be a quad inside group " + tick(group) +
                          " (write <bounds> in the group)");
    }
  }
}

void DescriptionReader::buildCollections() {
  std::map<std::string, int> stems;  // stem -> line where declared (0: derived)
  if (deriveCollections) {
    for (const Object& o : d._objects) {
      std::string stem;
      long long k;
      if (splitNumbered(o.name, stem, k)) stems.emplace(stem, 0);
    }
  }
  for (const Declared& dc : declared) {
    auto [it, inserted] = stems.emplace(dc.stem, dc.line);
    if (!inserted && it->second != 0)
      error(dc.line, "collection " + tick(dc.stem + "Collection") + " is declared twice (first on line " +
                         std::to_string(it->second) + ")");
    it->second = dc.line;
  }
  for (const auto& [stem, declLine] : stems) {
    Collection c;
    c.stem = stem;
    c.field = stem + "Collection";
    c.line = declLine;
    std::vector<std::pair<long long, std::size_t>> found;
    for (std::size_t i = 0; i < d._objects.size(); ++i) {
      std::string s;
      long long k;
      if (splitNumbered(d._objects[i].name, s, k) && s == stem) found.emplace_back(k, i);
    }
    std::stable_sort(found.begin(), found.end());
    const int where = declLine ? declLine : (found.empty() ? 0 : d._objects[found.front().second].line);
    if (found.empty()) {
      error(where, "collection " + tick(c.field) + " has no objects " + tick(stem + "<k>"));
      continue;
    }
    bool good = true;
    for (std::size_t j = 1; j < found.size() && good; ++j) {
      const long long prev = found[j - 1].first, k = found[j].first;
      if (k == prev) {
        error(d._objects[found[j].second].line, "collection " + tick(c.field) + " holds two objects numbered " +
                                                     std::to_string(k) + ": " +
                                                     tick(d._objects[found[j - 1].second].name) + " and " +
                                                     tick(d._objects[found[j].second].name));
        good = false;
      } else if (k != prev + 1) {
        error(where, "collection " + tick(c.field) + " is not contiguous: " + tick(stem + std::to_string(prev + 1)) +
                         " is missing between " + tick(d._objects[found[j - 1].second].name) + " and " +
                         tick(d._objects[found[j].second].name));
        good = false;
      }
    }
    for (auto& [k, i] : found) c.members.push_back(i);
    d._collections.push_back(std::move(c));
  }
}

void DescriptionReader::checkLocks() {
  for (const Lock& lock : d._locks) {
    for (const Lock::Dial& dial : lock.dials) {
      std::vector<const Object*> states;
      for (const Object& o : d._objects) {
        std::string s;
        long long k;
        if (splitNumbered(o.name, s, k) && s == dial.stem) states.push_back(&o);
      }
      const std::string what = "lock " + tick(lock.name) + ": dial " + tick(dial.stem);
      if (states.empty()) {
        error(dial.line, what + " has no states " + tick(dial.stem + "<k>"));
        continue;
      }
      if (states.size() < 2) error(dial.line, what + " has only one state");
      std::vector<std::string> correct, shown;
      std::set<std::string> groups;
      for (const Object* s : states) {
        if (s->correct) correct.push_back(tick(s->name));
        if (s->visible) shown.push_back(tick(s->name));
        groups.insert(s->group);
      }
      auto list = [](const std::vector<std::string>& v) {
        std::string out;
        for (const auto& s : v) out += (out.empty() ? "" : ", ") + s;
        return out;
      };
      if (correct.size() != 1)
        error(dial.line, what + (correct.empty() ? " has no correct state"
                                                 : " has " + std::to_string(correct.size()) + " correct states (" +
                                                       list(correct) + ")") +
                             "; exactly one state is the answer");
      if (shown.size() != 1)
        error(dial.line, what + (shown.empty() ? " shows no state at the start"
                                               : " shows " + std::to_string(shown.size()) + " states at the start (" +
                                                     list(shown) + ")") +
                             "; exactly one state is shown at the start");
      if (groups.size() != 1 || groups.begin()->empty())
        error(dial.line, what + " must keep all its states inside one group");
    }
  }
}

void DescriptionReader::checkFieldNames() {
  static const std::set<std::string> reserved = {"kName",   "kPackage",      "kWidth", "kHeight",
                                                 "kBuilderCounts", "dispose", "name", "packageBacking"};
  std::map<std::string, std::string> fields;  // field -> what
  for (const Object& o : d._objects) {
    if (reserved.count(o.name) || o.name == d._name)
      error(o.line, "the name " + tick(o.name) + " is reserved in a document class; choose another");
    fields.emplace(fieldName(o.name), o.name);
  }
  for (const Collection& c : d._collections) {
    auto it = fields.find(c.field);
    if (it != fields.end())
      error(c.line ? c.line : d._objects[c.members.front()].line,
            "the collection " + tick(c.field) + " has the same name as the object " + tick(it->second));
    if (c.field == d._name) error(c.line, "the collection " + tick(c.field) + " has the name of the document");
  }
}

std::unique_ptr<Description> Description::load(const std::string& path, Diagnostics& diagnostics) {
  auto source = SourceFile::load(path, diagnostics);
  if (!source) return nullptr;
  auto d = std::unique_ptr<Description>(new Description());
  d->_source = std::move(source);
  DescriptionReader reader(*d, diagnostics);
  if (!reader.read()) return nullptr;
  return d;
}

std::unique_ptr<Description> Description::parse(const std::string& path, std::string text, Diagnostics& diagnostics) {
  auto source = SourceFile::parse(path, std::move(text), diagnostics);
  if (!source) return nullptr;
  auto d = std::unique_ptr<Description>(new Description());
  d->_source = std::move(source);
  DescriptionReader reader(*d, diagnostics);
  if (!reader.read()) return nullptr;
  return d;
}

}  // namespace docgen
