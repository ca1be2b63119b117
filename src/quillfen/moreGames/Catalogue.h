// One cross-promotion catalogue file, parsed: its version, its format (API version), its games and
// its candidate lists. Format 2 has a title text per game and lists per store
// ("MoreGames_GooglePlay", "FeaturedGames_Amazon", ...); format 1 (no APIVersion) has title pictures
// and one "MoreGames" and one "FeaturedGames" list for all stores.
//
// parse() gives nothing for text that is not well-formed XML or has no root element, that is
// longer than MAX_DOCUMENT_BYTES or nests elements deeper than MAX_DEPTH (the format needs four:
// root, Games, Game, Icon), with the reason in *error. toXml() writes the catalogue without
// indentation, so the stored form is never much larger than the text it was parsed from. version() is the number in Version (decimal, fractions allowed): 0 when the
// element is absent or empty, NaN when it is not a number, so that it never compares higher.
// apiVersion() is the whole part of APIVersion, 1 when it is absent, 0 when it is not a number.
// Candidate ids are the trimmed texts of a list's Game elements in document order; a list that
// does not exist, and every list of a platform that is none of the stores, is empty.
//
// isPlainName() tells whether a game id can name a folder: not empty, not "." or "..", no '/',
// '\' or control characters. isRelativeLink() tells whether a picture link can be appended to the
// server folder: a path of plain names (no scheme, no leading '/', no "." or ".." segment, no '\',
// no spaces or control characters).
#pragma once
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace quillfen::moreGames {

class Catalogue {
 public:
  static constexpr std::size_t MAX_DOCUMENT_BYTES = 1024 * 1024;
  static constexpr int MAX_DEPTH = 8;

  static std::shared_ptr<Catalogue> parse(const std::string& text, std::string* error = nullptr);
  // A catalogue without anything in it.
  static std::shared_ptr<Catalogue> empty();

  double version() const;
  int apiVersion() const;
  // The Game elements of Games, in document order.
  std::vector<pugi::xml_node> games() const;
  // The game with that Id; a null node when there is none.
  pugi::xml_node game(const std::string& id) const;
  std::vector<std::string> moreGamesIds() const;
  std::vector<std::string> featuredIds() const;
  // The catalogue as XML text.
  std::string toXml() const;

  static bool isPlainName(std::string_view id);
  static bool isRelativeLink(std::string_view link);
  // A version number as the trace log shows it: "9", "1.5", "NaN".
  static std::string formatVersion(double version);
  // The element name of the current store ("AppStore", "GooglePlay", "Amazon"), "" on others.
  static std::string storeName();

 private:
  pugi::xml_document _document;
  pugi::xml_node root() const { return _document.document_element(); }
  std::vector<std::string> idsOf(const std::string& listName) const;
  std::vector<std::string> listFor(const std::string& prefix) const;
};

}  // namespace quillfen::moreGames
