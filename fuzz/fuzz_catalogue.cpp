// Cross-promotion catalogues as a server could send them: parsing either refuses the text or gives
// a catalogue whose stored form is flat (never far larger than the text), parses again to the same
// catalogue and is stable when written again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "quillfen/moreGames/Catalogue.h"
#include "quillfen/util/Platform.h"

using quillfen::moreGames::Catalogue;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceTraceLog();
  quillfen::util::Platform::init(quillfen::util::Platform::GOOGLE_PLAY);
  return 0;
}

namespace {
bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Whether a link that was let through could leave the server folder: rooted, with a scheme, or
// with a "." or ".." segment.
bool leavesTheFolder(const std::string& link) {
  if (link.empty() || link.front() == '/' || link.find(':') != std::string::npos) return true;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = link.find('/', start);
    const std::string segment = link.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (segment == "." || segment == "..") return true;
    if (slash == std::string::npos) return false;
    start = slash + 1;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto catalogue = Catalogue::parse(text);
  if (!catalogue) return 0;
  FUZZ_CHECK(text.size() <= Catalogue::MAX_DOCUMENT_BYTES);
  const std::string stored = catalogue->toXml();
  // Escaping can lengthen a character to six ("&quot;"); indentation adds nothing.
  FUZZ_CHECK(stored.size() <= 6 * text.size() + 64);
  if (stored.size() > Catalogue::MAX_DOCUMENT_BYTES) return 0;

  auto again = Catalogue::parse(stored);
  FUZZ_CHECK(again);
  FUZZ_CHECK(again->toXml() == stored);
  FUZZ_CHECK(sameNumber(again->version(), catalogue->version()));
  FUZZ_CHECK(again->apiVersion() == catalogue->apiVersion());
  FUZZ_CHECK(again->games().size() == catalogue->games().size());
  FUZZ_CHECK(again->moreGamesIds() == catalogue->moreGamesIds());
  FUZZ_CHECK(again->featuredIds() == catalogue->featuredIds());
  for (pugi::xml_node game : catalogue->games()) {
    const std::string id = game.attribute("Id").value();
    if (Catalogue::isPlainName(id))
      FUZZ_CHECK(id != "." && id != ".." && id.find_first_of("/\\") == std::string::npos);
    for (const char* element : {"Icon", "Title"}) {
      const std::string link = game.child(element).attribute("link").value();
      if (Catalogue::isRelativeLink(link)) FUZZ_CHECK(!leavesTheFolder(link));
    }
  }
  return 0;
}
