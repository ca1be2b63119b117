// Description: one document description (documents/README.md gives the format), read and checked.
//
// load() parses the file into the document's objects in creation order (the order of the builder
// calls: generated hit-area quads come right before their owner, a group's bounds quad where its
// <bounds> element stands), its collections (declared, or derived from the names `<stem><k>`), its
// locks, its included style files and the <art> of every picture, which is kept as XML for the art
// generator. Every rule of the format is checked while reading; each broken rule is reported as
// "file:line: reason" and load() then gives nullptr. Nothing here throws.
//
// What a single description cannot know is left to the art generator, which sees every description
// of a package: pictures shared across documents (sameAs="Document:object").
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "Diagnostics.h"
#include "SourceFile.h"

namespace docgen {

enum class Kind { Sprite, Quad, Dummy, Text };
const char* kindName(Kind kind);

struct Object {
  Kind kind = Kind::Sprite;
  std::string name;
  int line = 0;
  std::string group;  // the group the object is a member of; empty for a child of the document
  bool visible = true;
  bool interactive = false;
  bool correct = false;
  bool blank = false;  // the picture is meant to draw nothing (a stand-in whose pixels come at run time)
  double x = 0, y = 0, width = 0, height = 0, pivotX = 0, pivotY = 0;
  std::string blend = "normal";
  int alpha = 255;  // opacity as n/255
  // Pictures: the asset id the builder asks for, and whether the picture is this object's own
  // (drawn from its art) or shared with an earlier one.
  std::string assetId;
  bool ownPicture = false;
  std::string sameAsDocument;  // a picture of another document of the package: its name ...
  std::string sameAsObject;    // ... and the object's name (empty when the picture is not shared that way)
  bool sizeGiven = false;
  int pictureIndex = -1;       // image-pack documents: the picture's index in the pack
  pugi::xml_node art;          // the <art> element of a picture (may be empty)
  // Text objects.
  std::string text, font;
  // Roles.
  bool isHitArea = false;      // `<x>_area`
  bool isBounds = false;       // `<group>_bounds`
  bool isGroup = false;        // a dummy with members
};

struct Collection {
  std::string stem;
  std::string field;           // `<stem>Collection`
  int line = 0;                // where declared (0 for derived)
  std::vector<std::size_t> members;  // indices into objects, ascending k
};

struct Lock {
  std::string name;
  int line = 0;
  struct Dial {
    std::string stem;
    int line = 0;
  };
  std::vector<Dial> dials;
};

struct Include {
  std::string path;            // resolved against the description's folder
  int line = 0;
};

class Description {
 public:
  static std::unique_ptr<Description> load(const std::string& path, Diagnostics& diagnostics);
  // The same from text (tests; path names it in messages and resolves includes).
  static std::unique_ptr<Description> parse(const std::string& path, std::string text, Diagnostics& diagnostics);

  const SourceFile& source() const { return *_source; }
  const std::string& path() const { return _source->path(); }
  const std::string& name() const { return _name; }
  const std::string& package() const { return _package; }
  bool imagePack() const { return _imagePack; }
  double width() const { return _width; }
  double height() const { return _height; }
  const std::vector<Object>& objects() const { return _objects; }
  const std::vector<Collection>& collections() const { return _collections; }
  const std::vector<Lock>& locks() const { return _locks; }
  const std::vector<Include>& includes() const { return _includes; }
  // The <styles> elements written in the description itself.
  const std::vector<pugi::xml_node>& styles() const { return _styles; }
  const Object* find(const std::string& name) const;

  struct Counts {
    int spritesFromMovie = 0, spritesFromQep = 0, quads = 0, dummies = 0, texts = 0;
  };
  Counts counts() const;

 private:
  friend class DescriptionReader;
  std::unique_ptr<SourceFile> _source;
  std::string _name, _package;
  bool _imagePack = false;
  double _width = 0, _height = 0;
  std::vector<Object> _objects;
  std::map<std::string, std::size_t> _byName;
  std::vector<Collection> _collections;
  std::vector<Lock> _locks;
  std::vector<Include> _includes;
  std::vector<pugi::xml_node> _styles;
};

// Whether name is a C++ keyword (such object names get a trailing "_" as field names).
// A C++ identifier: a letter or underscore, then letters, digits and underscores.
bool isIdentifier(std::string_view s);
bool isCppKeyword(const std::string& name);
// The C++ field name of an object or collection named name.
std::string fieldName(const std::string& name);

}  // namespace docgen
