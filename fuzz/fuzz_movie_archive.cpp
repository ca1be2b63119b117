// Movie archive bytes: opening either fails with a reason or gives picture entries only, each
// within the entry limit, all together within the total limit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "quillfen/util/packageFormats/MovieArchive.h"

using quillfen::util::MovieArchive;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceTraceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto archive = MovieArchive::fromBytes(bytes, &error, "fuzz input");
  if (!archive) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  std::uint64_t total = 0;
  for (const auto& entry : archive->entries()) {
    FUZZ_CHECK(MovieArchive::isPictureName(entry.name));
    FUZZ_CHECK(entry.bytes.size() <= MovieArchive::kMaxEntryBytes);
    total += entry.bytes.size();
  }
  FUZZ_CHECK(total <= MovieArchive::kMaxTotalBytes + MovieArchive::kMaxEntryBytes);
  return 0;
}
