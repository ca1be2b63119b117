// The deterministic ZIP writer, read back through the movie archive reader.
#include <gtest/gtest.h>

#include <zip.h>

#include <cstdlib>
#include <ctime>

#include "PackageFixture.h"
#include "quillfen/util/packageFormats/MovieArchive.h"
#include "zipwriter/ZipWriter.h"

using namespace packages_test;
using quillfen::util::MovieArchive;
using zipwriter::ZipWriter;

namespace {
// Checks the ZIP writer by writing archives into the fixture's folder and reading them back in two
// ways. MovieArchive yields the names and bytes of picture entries, while methods() asks libzip
// directly for every entry's compression, text included. TimeZone changes process-wide state, so
// it is held in a block that ends before the next zone is set. The tests cover byte-for-byte
// repeatability, refused names and failed writes, and folders and empty archives.
class ZipWriterTest : public PackageFixture {
 protected:
  // Sets the process's time zone for one scope.
  struct TimeZone {
    std::string previous;
    bool had;
    // The old value is copied into a string before setenv, because the pointer from getenv may not
    // survive a change of the environment. tzset then makes the C library take up the new zone.
    explicit TimeZone(const char* tz) {
      const char* p = std::getenv("TZ");
      had = p != nullptr;
      if (had) previous = p;
      setenv("TZ", tz, 1);
      tzset();
    }
    ~TimeZone() {
      // An unset TZ and an empty one mean different things, so a variable that was absent is
      // removed again and not set to "".
      if (had)
        setenv("TZ", previous.c_str(), 1);
      else
        unsetenv("TZ");
      tzset();
    }
  };

  // Compression method of each entry, by name.
  std::map<std::string, int> methods(const fs::path& archive) {
    std::map<std::string, int> out;
    int code = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &code);
    EXPECT_TRUE(za) << code;
    if (!za) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
      zip_stat_t st;
      zip_stat_index(za, zip_uint64_t(i), 0, &st);
      // The name belongs to the open archive; using it as a std::string key copies it before
      // zip_discard frees the archive.
      out[st.name] = st.comp_method;
    }
    zip_discard(za);
    return out;
  }
};
}  // namespace

TEST_F(ZipWriterTest, SameEntriesGiveTheSameBytesWhateverTheOrderTimeOrTimeZone) {
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"b/Second.png", std::string(3000, 'p')}, {"A.jpg", "jpeg bytes"}, {"a.txt", std::string(500, 't')}};
  {
    TimeZone tz("UTC");
    ZipWriter zip;
    for (const auto& [name, bytes] : entries) ASSERT_TRUE(zip.add(name, bytes));
    ASSERT_TRUE(zip.write(dir / "one.zip")) << zip.error();
  }
  {
    TimeZone tz("America/New_York");
    ZipWriter zip;
    // The second archive gets the entries in reverse, a.txt first and b/Second.png last, under
    // another zone. A trace of insertion order or local time in the output would make the byte
    // comparison below fail.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) ASSERT_TRUE(zip.add(it->first, it->second));
    ASSERT_TRUE(zip.write(dir / "two.zip")) << zip.error();
  }
  EXPECT_EQ(readFile(dir / "one.zip"), readFile(dir / "two.zip"));

  // Sorted by name; pictures stored as they are, the rest deflated; the bytes come back whole.
  EXPECT_EQ(methods(dir / "one.zip"), (std::map<std::string, int>{{"A.jpg", ZIP_CM_STORE},
                                                                   {"a.txt", ZIP_CM_DEFLATE},
                                                                   {"b/Second.png", ZIP_CM_STORE}}));
  auto archive = MovieArchive::open((dir / "one.zip").string());
  ASSERT_TRUE(archive);
  ASSERT_EQ(archive->entries().size(), 2u) << "only picture entries are read";
  EXPECT_EQ(archive->entries()[0].name, "A.jpg");
  EXPECT_EQ(archive->entries()[0].bytes, "jpeg bytes");
  EXPECT_EQ(archive->entries()[1].name, "b/Second.png");
  EXPECT_EQ(archive->entries()[1].bytes, std::string(3000, 'p'));
}

TEST_F(ZipWriterTest, RefusesNamesThatCouldLeaveAFolderAndDuplicates) {
  ZipWriter zip;
  ASSERT_TRUE(zip.add("Room/Ok.png", "x"));
  // The name with a NUL inside needs its explicit length of 3: built from the bare literal it
  // would end at the NUL and become the acceptable name "a". The last name repeats the entry added
  // above.
  for (const std::string& name : {std::string(""), std::string("/abs.png"), std::string("a/../b.png"),
                                  std::string(".."), std::string("a//b.png"), std::string("dir/"),
                                  std::string("a\\b.png"), std::string("./a.png"), std::string("a\0b", 3),
                                  std::string("Room/Ok.png")}) {
    EXPECT_FALSE(zip.add(name, "y")) << "accepted \"" << name << "\"";
    EXPECT_FALSE(zip.error().empty());
  }
  // Ten refused names leave the first entry as the sole one, so a failed add does not change the
  // writer's contents.
  EXPECT_EQ(zip.size(), 1u);
  EXPECT_FALSE(zip.addFile("Missing.png", dir / "no-such-file"));
  EXPECT_FALSE(zip.write(dir / "no-such-folder" / "out.zip"));
}

TEST_F(ZipWriterTest, FoldersBecomeEntriesNamedByTheirPathsAndEmptyArchivesOpen) {
  writeFile(dir / "art" / "Top.png", "top");
  writeFile(dir / "art" / "inner" / "Deep.jpg", "deep");
  ZipWriter zip;
  ASSERT_TRUE(zip.addFolder(dir / "art")) << zip.error();
  ASSERT_TRUE(zip.write(dir / "Menu")) << zip.error();
  auto archive = MovieArchive::open((dir / "Menu").string());
  ASSERT_TRUE(archive);
  ASSERT_EQ(archive->entries().size(), 2u);
  EXPECT_EQ(archive->entries()[0].name, "Top.png");
  // The entry name is the path below the added folder, so "art" itself does not appear in it.
  EXPECT_EQ(archive->entries()[1].name, "inner/Deep.jpg");
  EXPECT_EQ(archive->entries()[1].bytes, "deep");

  // A writer with no entries must still produce a file that the reader accepts as an archive, with
  // an empty entry list and not a failure.
  ASSERT_TRUE(ZipWriter().write(dir / "Empty"));
  std::string error;
  auto empty = MovieArchive::open((dir / "Empty").string(), &error);
  ASSERT_TRUE(empty) << error;
  EXPECT_TRUE(empty->entries().empty());
}
