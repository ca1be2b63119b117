// Reading image pack files: the layout, and refusing files that are not packs or are cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <istream>
#include <streambuf>

#include "PackageFixture.h"
#include "quillfen/util/packageFormats/EndOfFileError.h"
#include "quillfen/util/packageFormats/ImagePackReader.h"
#include "quillfen/util/packageFormats/ImagePackWriter.h"
#include "quillfen/util/packageFormats/PackageError.h"

using namespace packages_test;
using quillfen::util::EndOfFileError;
using quillfen::util::ImagePackReader;
using quillfen::util::ImagePackWriter;
using quillfen::util::PackageError;
using Picture = ImagePackReader::Picture;

namespace {
// Writes the most significant byte first: be32(8) gives the bytes 0, 0, 0, 8. Building the string
// from a list of characters keeps the zero bytes, which a C string would end at.
std::string be32(std::uint32_t v) {
  return {char(v >> 24), char((v >> 16) & 255), char((v >> 8) & 255), char(v & 255)};
}
// The fixed start of a pack, 8 bytes: four of magic and four of picture count.
std::string header(std::uint32_t n) { return "QEP0" + be32(n); }

// One picture with both parts, one without a mask and one without colour. A missing part is an
// empty string and takes a size of 0 in the table.
const std::vector<Picture> kThree = {{"colour-0", "mask-0"}, {"colour-1", ""}, {"", "mask-2"}};
}  // namespace

TEST(ImagePackReader, ReadsTheLayoutTheWriterWrites) {
  const std::string bytes = ImagePackWriter::encode(kThree);
  // Magic, count, the size pairs in order, then colour and mask bytes picture after picture.
  const std::string expected = header(3) + be32(8) + be32(6) + be32(8) + be32(0) + be32(0) + be32(6) +
                               "colour-0mask-0colour-1mask-2";
  EXPECT_EQ(bytes, expected);

  auto pictures = ImagePackReader::parse(bytes);
  ASSERT_EQ(pictures.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(pictures[i].image, kThree[i].image);
    EXPECT_EQ(pictures[i].mask, kThree[i].mask);
  }
  // A count of 0 makes a complete pack of just 8 bytes, not one cut short.
  EXPECT_TRUE(ImagePackReader::parse(header(0)).empty());
  // Bytes after the last picture are ignored, so a file may be longer than its table accounts for,
  // but not shorter.
  EXPECT_EQ(ImagePackReader::parse(bytes + "trailing bytes").size(), 3u);
}

// CantRead is for four leading bytes that are not the magic; EndOfFile is for input that ends too
// early, even inside the magic.
enum class Refusal { CantRead, EndOfFile };

struct RefusalCase {
  const char* name;
  std::string bytes;
  Refusal expected;
};
// GoogleTest finds this overload by the argument's type and prints the name in its messages
// instead of the raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// A stream over fixed bytes that notes the largest read asked of it: a reader that trusts the
// header asks for (and first allocates) more than the file holds.
class WatchedBytes : public std::streambuf {
 public:
  // The read area must point into the member, since the parameter has been moved from. The
  // pointers hold as long as _bytes is not changed.
  explicit WatchedBytes(std::string bytes) : _bytes(std::move(bytes)) {
    setg(_bytes.data(), _bytes.data(), _bytes.data() + _bytes.size());
  }
  std::streamsize largestRead = 0;

 protected:
  // Block reads from the istream arrive here. The requested length is noted before the base class
  // cuts it to what is left, so an excessive request shows even though it delivers less.
  std::streamsize xsgetn(char* s, std::streamsize n) override {
    largestRead = std::max(largestRead, n);
    return std::streambuf::xsgetn(s, n);
  }

 private:
  std::string _bytes;
};

class ImagePackRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ImagePackRefusals, AreTheirOwnErrorWithoutHugeAllocations) {
  const auto& c = GetParam();
  WatchedBytes bytes(c.bytes);
  std::istream in(&bytes);
  // The handler that catches the error tells its kind, which must match the row. An error of
  // another type passes both handlers and fails the test.
  try {
    ImagePackReader::read(in, c.bytes.size());
    FAIL() << "accepted";
  } catch (const EndOfFileError& e) {
    EXPECT_EQ(c.expected, Refusal::EndOfFile) << e.what();
    EXPECT_STREQ(e.what(), EndOfFileError::MESSAGE.c_str());
  } catch (const PackageError& e) {
    EXPECT_EQ(c.expected, Refusal::CantRead) << e.what();
    EXPECT_EQ(e.what(), PackageError::CANT_READ);
  }
  // Reached after either refusal. For HugeCount the limit is 72 bytes, while its table alone would
  // need 8 bytes for each of 2^32 - 1 pictures.
  EXPECT_LE(bytes.largestRead, std::streamsize(c.bytes.size())) << "asked for more than the file holds";
}

// The row names become part of the test names, so they must be unique and hold no spaces.
// SizesPastTheEnd is short by a single byte: its sizes add up to 5 + 3 = 8, but 7 bytes follow the
// table.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImagePackRefusals,
    ::testing::Values(
        RefusalCase{"Empty", "", Refusal::EndOfFile},
        RefusalCase{"ShorterThanTheMagic", "QEP", Refusal::EndOfFile},
        RefusalCase{"OtherMagic", "QEP1" + be32(0), Refusal::CantRead},
        RefusalCase{"LowerCaseMagic", "qep0" + be32(0), Refusal::CantRead},
        RefusalCase{"ZipArchive", std::string("PK\x03\x04", 4) + std::string(40, '\0'), Refusal::CantRead},
        RefusalCase{"MagicOnly", "QEP0", Refusal::EndOfFile},
        RefusalCase{"CountWithoutTable", header(1), Refusal::EndOfFile},
        // 2^32 - 1 pictures would need a 32 GiB size table: refused from the file size alone.
        RefusalCase{"HugeCount", header(0xFFFFFFFFu) + std::string(64, '\0'), Refusal::EndOfFile},
        // Two sizes of 2^32 - 1 wrap a 32-bit sum to a few bytes; summed in 64 bits they are refused.
        RefusalCase{"SizesThatWrap32Bits", header(1) + be32(0xFFFFFFFFu) + be32(0xFFFFFFFFu) + "abcdef",
                    Refusal::EndOfFile},
        RefusalCase{"SizesPastTheEnd", header(2) + be32(5) + be32(0) + be32(3) + be32(0) + "1234567",
                    Refusal::EndOfFile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImagePackReader, EveryCutOfAPackIsAnEndOfFile) {
  const std::string bytes = ImagePackWriter::encode(kThree);
  // The whole pack is 60 bytes: 8 of header, 24 of table and 28 of picture data. Lengths 4 to 59
  // therefore cut it in each of these parts, and even the last one loses a byte of mask-2.
  for (std::size_t len = 4; len < bytes.size(); ++len)
    EXPECT_THROW(ImagePackReader::parse(bytes.substr(0, len)), EndOfFileError) << "cut at " << len;
}

TEST(ImagePackReader, ReadsFilesAndNamesOneThatCannotBeOpened) {
  const auto dir = std::filesystem::path(TEST_BINARY_DIR) / "scratch-reader";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(ImagePackWriter::writeFile((dir / "three.qep").string(), kThree));
  EXPECT_EQ(ImagePackReader::readFile((dir / "three.qep").string()).size(), 3u);

  const std::string missing = (dir / "missing.qep").string();
  try {
    ImagePackReader::readFile(missing);
    FAIL() << "read a missing file";
  } catch (const EndOfFileError&) {
    FAIL() << "a missing file is not an end of file";
  } catch (const PackageError& e) {
    // The message has to contain the path, so that whoever reads it knows which file could not be
    // opened.
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
  }
  // On Linux a folder can often be opened for reading and fails only when read, so it may take a
  // different path from the missing file, yet it must end in the same kind of error.
  EXPECT_THROW(ImagePackReader::readFile(dir.string()), PackageError);  // a folder
  std::filesystem::remove_all(dir);
}
