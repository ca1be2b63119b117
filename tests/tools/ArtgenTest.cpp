// artgen as the build runs it: what the art language draws (read back from the package it
// writes), the same bytes on every run whatever the number of threads, image packs that the
// engine's reader and writer agree with, pictures shared across the documents of a package, and
// faults in the art reported at their line.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ToolsFixture.h"
#include "platform/media/BitmapData.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/system/Trace.h"
#include "quillfen/util/packageFormats/ImagePackReader.h"
#include "quillfen/util/packageFormats/ImagePackWriter.h"
#include "quillfen/util/packageFormats/MovieArchive.h"

using namespace tools_test;

namespace {

class ArtgenTest : public ScratchTest {
 protected:
  platform::TraceSink previousSink;
  void SetUp() override {
    ScratchTest::SetUp();
    previousSink = platform::setTraceSink([](const std::string&) {});
    platform::installSdlImageDecoder();
  }
  void TearDown() override {
    platform::setTraceSink(previousSink);
    ScratchTest::TearDown();
  }

  // A description of one document in the package Tests/Art.
  fs::path describe(const std::string& name, const std::string& body, const std::string& package = "Tests/Art") {
    const fs::path path = dir / (name + ".xml");
    writeFile(path, "<document name=\"" + name + "\" package=\"" + package + "\" width=\"20\" height=\"20\">\n" + body +
                        "\n</document>\n");
    return path;
  }

  // The pictures of a movie package, decoded, by entry name.
  std::map<std::string, std::shared_ptr<platform::BitmapData>> pictures(const fs::path& movie) {
    std::map<std::string, std::shared_ptr<platform::BitmapData>> out;
    auto archive = quillfen::util::MovieArchive::open(movie.string());
    EXPECT_TRUE(archive.has_value()) << movie;
    if (!archive) return out;
    for (const auto& e : archive->entries()) out[e.name] = platform::decodeImageWithSdl(e.bytes);
    return out;
  }
};

TEST_F(ArtgenTest, TheArtLanguageDrawsWhatItSays) {
  struct Probe {
    int x, y;
    std::uint32_t argb;
    int tolerance;  // per channel
  };
  struct Case {
    const char* what;
    std::string art;
    std::vector<Probe> probes;
  };
  const std::vector<Case> cases = {
      {"a box from formulas", R"(<rect width="w/2" fill="#ff0000"/>)", {{2, 5, 0xFFFF0000, 0}, {15, 5, 0, 0}}},
      {"a vertical gradient", R"x(<rect fill="linear(#000000, #ffffff)"/>)x", {{10, 0, 0xFF030303, 8}, {10, 19, 0xFFFCFCFC, 8}}},
      {"a repeat with its counter", R"(<repeat count="2"><rect x="i*10" width="5" fill="#0000ff"/></repeat>)",
       {{2, 2, 0xFF0000FF, 0}, {7, 2, 0, 0}, {12, 2, 0xFF0000FF, 0}, {17, 2, 0, 0}}},
      {"opacity", R"(<rect fill="#ffffff" opacity="0.5"/>)", {{10, 10, 0x80FFFFFF, 2}}},
      {"a hard drop shadow beside the shape", R"(<rect width="10" height="10" fill="#ff0000" shadow="5 5 0 #000000"/>)",
       {{2, 2, 0xFFFF0000, 0}, {12, 12, 0xFF000000, 0}, {17, 2, 0, 0}}},
      {"a group's own box", R"(<g x="10" y="10" width="10" height="10"><rect width="w/2" height="h" fill="#00ff00"/></g>)",
       {{12, 15, 0xFF00FF00, 0}, {17, 15, 0, 0}, {2, 2, 0, 0}}},
      {"a style with a parameter", R"(<use style="halves" colour="#00ff00"/>)", {{2, 10, 0xFF00FF00, 0}, {17, 10, 0, 0}}},
      {"the palette", R"(<rect fill="sample"/>)", {{10, 10, 0xFF123456, 0}}},
      {"an ellipse leaves its corners", R"(<ellipse fill="#ffffff"/>)", {{10, 10, 0xFFFFFFFF, 0}, {0, 0, 0, 0}}},
  };
  std::string body = "<styles><palette><colour name=\"sample\" value=\"#123456\"/></palette>"
                     "<style name=\"halves\"><param name=\"colour\" default=\"#000\"/>"
                     "<rect width=\"w/2\" fill=\"${colour}\"/></style></styles>\n";
  for (std::size_t i = 0; i < cases.size(); ++i)
    body += "<sprite name=\"p" + std::to_string(i) + "\"><art>" + cases[i].art + "</art></sprite>\n";
  const fs::path path = describe("Probes", body);
  RunResult r = artgen(dir / "data", "Tests/Art", {path.string()});
  ASSERT_EQ(r.status, 0) << r.output;
  auto drawn = pictures(dir / "data" / "Tests" / "Art");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    auto picture = drawn["Probes_p" + std::to_string(i) + ".png"];
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 20);
    for (const Probe& p : cases[i].probes) {
      const std::uint32_t got = picture->getPixel32(p.x, p.y);
      for (int shift : {24, 16, 8, 0})
        EXPECT_NEAR(int((got >> shift) & 255), int((p.argb >> shift) & 255), p.tolerance)
            << "at (" << p.x << ", " << p.y << ") got " << std::hex << got << " wanted " << p.argb;
    }
  }
}

TEST_F(ArtgenTest, ThePackageIsTheSameEveryRunWhateverTheThreads) {
  const std::string sample = std::string(SAMPLES_DIR) + "/SampleScene.xml";
  ASSERT_EQ(artgen(dir / "one", "Samples/SampleScene", {sample}, {"--threads", "1"}).status, 0);
  ASSERT_EQ(artgen(dir / "many", "Samples/SampleScene", {sample}, {"--threads", "8"}).status, 0);
  const std::string one = readFile(dir / "one" / "Samples" / "SampleScene");
  ASSERT_FALSE(one.empty());
  EXPECT_EQ(one, readFile(dir / "many" / "Samples" / "SampleScene"));
  // The build made the same package from the same description.
  EXPECT_EQ(one, readFile(std::string(SAMPLE_DOCUMENTS_DATA_DIR) + "/Samples/SampleScene"));
  // Shared pictures are stored once: 9 own pictures for 17 sprites.
  EXPECT_EQ(pictures(dir / "one" / "Samples" / "SampleScene").size(), 9u);
}

TEST_F(ArtgenTest, AnImagePackHoldsTheOwnPicturesInIndexOrder) {
  const fs::path path = describe("Pack", R"(<sprite name="a" width="4" height="3"><art><rect fill="#f00"/></art></sprite>
<sprite name="b" sameAs="a"/>
<sprite name="c" width="2" height="5"><art><rect fill="#00f"/></art></sprite>)",
                                 "Tests/Pack");
  {
    std::string text = readFile(path);
    text.replace(text.find("height=\"20\">"), 12, "height=\"20\" format=\"qep\">");
    writeFile(path, text);
  }
  RunResult r = artgen(dir / "data", "Tests/Pack", {path.string()});
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string bytes = readFile(dir / "data" / "Tests" / "Pack.qep");
  auto parts = quillfen::util::ImagePackReader::parse(bytes);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(quillfen::util::ImagePackWriter::encode(parts), bytes);
  auto first = platform::decodeImageWithSdl(parts[0].image), second = platform::decodeImageWithSdl(parts[1].image);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->width(), 4);
  EXPECT_EQ(second->height(), 5);
  EXPECT_TRUE(parts[0].mask.empty());
}

TEST_F(ArtgenTest, PicturesAreSharedAcrossTheDocumentsOfAPackage) {
  const fs::path owner = describe("Owner", R"(<sprite name="pic" width="6" height="6"><art><rect fill="#f00"/></art></sprite>)");
  const fs::path user = describe("User", R"(<sprite name="copy" sameAs="Owner:pic"/>)");
  RunResult good = artgen(dir / "data", "Tests/Art", {owner.string(), user.string()});
  ASSERT_EQ(good.status, 0) << good.output;
  auto drawn = pictures(dir / "data" / "Tests" / "Art");
  EXPECT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(drawn.count("Owner_pic.png"));

  struct Case {
    const char* what;
    std::string body;
    std::string package;
    const char* reason;
  };
  const Case cases[] = {
      {"a picture the other document lacks", R"(<sprite name="copy" sameAs="Owner:ghost"/>)", "Tests/Art",
       "`copy` shares the picture of \"Owner:ghost\", which is not a picture of Owner"},
      {"a document outside the package", R"(<sprite name="copy" sameAs="Elsewhere:pic"/>)", "Tests/Art",
       "but Elsewhere is not a document of the package \"Tests/Art\""},
      {"a different size", R"(<sprite name="copy" sameAs="Owner:pic" width="7" height="6"/>)", "Tests/Art",
       "`copy` is 7 x 6 but shares the picture of \"Owner:pic\", which is 6 x 6"},
      {"a description of another package", R"(<sprite name="copy"/>)", "Tests/Other",
       "the document belongs to the package \"Tests/Other\", not \"Tests/Art\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path bad = describe("User", c.body, c.package);
    RunResult r = artgen(dir / "bad", "Tests/Art", {owner.string(), bad.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(bad.string() + ":"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "bad" / "Tests" / "Art"));
  }
}

TEST_F(ArtgenTest, FaultsInTheArtAreReportedAtTheirLine) {
  writeFile(dir / "Shared.xml", "<styles>\n  <style name=\"broken\">\n    <rect fill=\"nocolour\"/>\n  </style>\n</styles>\n");
  struct Case {
    const char* what;
    std::string art;
    std::string file;  // empty: the description
    int line;
    const char* reason;
  };
  const Case cases[] = {
      {"an unknown style", R"(<use style="nothing"/>)", "", 4, "there is no style 'nothing'"},
      {"an unknown element", R"(<circle r="3"/>)", "", 4, "<circle> is not an element of the art language"},
      {"an unknown attribute", R"(<rect colour="#fff"/>)", "", 4, "<rect> has no attribute 'colour'"},
      {"an unknown colour", R"(<rect fill="sky"/>)", "", 4, "'fill': cannot read the colour \"sky\": no palette colour has that name"},
      {"a formula it cannot read", R"(<rect width="w/*2"/>)", "", 4, "'width': cannot read the number \"w/*2\""},
      {"an unknown name in a formula", R"(<rect width="depth"/>)", "", 4,
       "'width': cannot read the number \"depth\": unknown name 'depth'"},
      {"an unknown parameter", R"(<use style="placeholder" lable="x"/>)", "", 4,
       "the style 'placeholder' has no parameter 'lable'"},
      {"an unknown texture", R"(<rect fill="#fff" texture="marble"/>)", "", 4, "'texture' must be wood, planks"},
      {"a fault inside an included style", R"(<use style="broken"/>)", "Shared.xml", 3,
       "'fill': cannot read the colour \"nocolour\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = describe("Faulty", "<include file=\"Shared.xml\"/>\n<sprite name=\"a\">\n<art>" + c.art +
                                                 "</art>\n</sprite>");
    RunResult r = artgen(dir / "data", "Tests/Art", {path.string()});
    EXPECT_EQ(r.status, 1);
    const std::string where = (c.file.empty() ? path : dir / c.file).lexically_normal().string();
    const std::string expected = where + ":" + std::to_string(c.line) + ": " + c.reason;
    EXPECT_NE(r.output.find(expected), std::string::npos) << "expected \"" << expected << "\"\nin: " << r.output;
  }
}

TEST_F(ArtgenTest, TheDepfileNamesEveryFileRead) {
  writeFile(dir / "Look.xml", "<styles><style name=\"spot\"><ellipse fill=\"#fff\"/></style></styles>\n");
  const fs::path path = describe("Spots", "<include file=\"Look.xml\"/>\n<sprite name=\"a\"><art style=\"spot\"/></sprite>");
  RunResult r = artgen(dir / "data", "Tests/Art", {path.string()}, {"--depfile", (dir / "art.d").string()});
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string dep = readFile(dir / "art.d");
  EXPECT_EQ(dep.find((dir / "data" / "Tests" / "Art").string() + ":"), 0u) << dep;
  for (const fs::path& p : {path, dir / "Look.xml", fs::path(ART_LIBRARY_DIR) / "common.xml"})
    EXPECT_NE(dep.find(p.lexically_normal().string()), std::string::npos) << p << "\nin: " << dep;
}

}  // namespace
