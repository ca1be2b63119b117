// docgen as the build runs it: every rule of the description format, broken by a small description,
// stops it with "file:line: reason" and writes nothing; a good description gives its class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolsFixture.h"

using namespace tools_test;

namespace {

class DocgenTest : public ScratchTest {
 protected:
  // A description of the document Bad whose body lines start at line 2.
  fs::path describe(const std::vector<std::string>& body, const std::string& name = "Bad",
                    const std::string& head = "") {
    std::string text = head.empty() ? "<document name=\"" + name + "\" package=\"Tests/Bad\" width=\"100\" height=\"80\">"
                                    : head;
    for (const auto& line : body) text += "\n" + line;
    text += "\n</document>\n";
    const fs::path path = dir / (name + ".xml");
    writeFile(path, text);
    return path;
  }
};

struct BadCase {
  const char* rule;
  std::vector<std::string> body;
  int line;
  const char* reason;  // part of the message after "file:line: "
};

TEST_F(DocgenTest, EachBrokenRuleStopsWithFileLineAndReason) {
  const std::vector<BadCase> cases = {
      {"unique names", {R"(<sprite name="a"/>)", R"(<quad name="a" width="5" height="5"/>)"}, 3,
       "the name `a` is used twice (first on line 2)"},
      {"generated names count too", {R"(<quad name="b_area" width="5" height="5"/>)", R"(<sprite name="b" hitArea="0,0,5,5"/>)"},
       3, "the name `b_area` is used twice"},
      {"hit area needs its owner", {R"(<sprite name="a"/>)", R"(<quad name="door_area" width="5" height="5"/>)"}, 3,
       "hit area `door_area` has no object `door`"},
      {"hit area is a quad", {R"(<sprite name="door"/>)", R"(<sprite name="door_area"/>)"}, 3,
       "hit area `door_area` must be a quad, not a sprite"},
      {"hit area is a child of the document",
       {R"(<dummy name="g" x="5">)", R"(  <quad name="g_area" width="5" height="5"/>)", "</dummy>"}, 3,
       "hit area `g_area` must be a child of the document, not of group `g`"},
      {"hit area rectangle", {R"(<sprite name="a" hitArea="1,2,3"/>)"}, 2,
       "'hitArea' must be \"left,top,width,height\", not \"1,2,3\""},
      {"bounds belong to their group", {R"(<quad name="lid_bounds" width="5" height="5"/>)"}, 2,
       "bounds `lid_bounds` must be a quad inside group `lid`"},
      {"collections have no gaps", {R"(<sprite name="s1"/>)", R"(<sprite name="s2"/>)", R"(<sprite name="s4"/>)"}, 2,
       "collection `sCollection` is not contiguous: `s3` is missing between `s2` and `s4`"},
      {"collections number each object once", {R"(<sprite name="s1"/>)", R"(<sprite name="s01"/>)"}, 3,
       "collection `sCollection` holds two objects numbered 1: `s1` and `s01`"},
      {"declared collections have objects", {R"(<sprite name="a"/>)", R"(<collection stem="wheel"/>)"}, 3,
       "collection `wheelCollection` has no objects `wheel<k>`"},
      {"a named group exists", {R"(<sprite name="g_a" group="g"/>)"}, 2,
       "group `g` of `g_a` does not exist (groups are made before their members)"},
      {"a named group is a dummy", {R"(<sprite name="g"/>)", R"(<sprite name="g_a" group="g"/>)"}, 3,
       "group `g` of `g_a` is a sprite, not a dummy"},
      {"members carry the group's name", {R"(<dummy name="g">)", R"(  <sprite name="a"/>)", "</dummy>"}, 3,
       "member `a` of group `g` must be named `g_...`"},
      {"groups never nest", {R"(<dummy name="g">)", R"(  <dummy name="g_h"/>)", "</dummy>"}, 3,
       "groups never nest: a dummy cannot be a member of group `g`"},
      {"a dummy always takes taps", {R"(<dummy name="d" interactive="false"/>)"}, 2,
       "a dummy always takes taps; it has no 'interactive'"},
      {"a lock dial has one answer",
       {R"(<dummy name="w"><sprite name="w_s1"/><sprite name="w_s2" visible="false"/></dummy>)", "<lock name=\"box\">",
        R"(  <dial stem="w_s"/>)", "</lock>"},
       4, "lock `box`: dial `w_s` has no correct state; exactly one state is the answer"},
      {"only one answer",
       {R"(<dummy name="w"><sprite name="w_s1" correct="true"/><sprite name="w_s2" visible="false" correct="true"/></dummy>)",
        "<lock name=\"box\"><dial stem=\"w_s\"/></lock>"},
       3, "lock `box`: dial `w_s` has 2 correct states (`w_s1`, `w_s2`)"},
      {"a dial starts on one state",
       {R"(<dummy name="w"><sprite name="w_s1" correct="true"/><sprite name="w_s2"/></dummy>)",
        "<lock name=\"box\"><dial stem=\"w_s\"/></lock>"},
       3, "lock `box`: dial `w_s` shows 2 states at the start (`w_s1`, `w_s2`); exactly one state is shown at the start"},
      {"a dial has states", {"<lock name=\"box\"><dial stem=\"nothing_s\"/></lock>"}, 2,
       "lock `box`: dial `nothing_s` has no states `nothing_s<k>`"},
      {"shared pictures are earlier ones", {R"(<sprite name="a" sameAs="b"/>)", R"(<sprite name="b"/>)"}, 2,
       "`a` shares the picture of `b`, which is made later (on line 3); only earlier pictures can be shared"},
      {"shared pictures exist", {R"(<sprite name="a" sameAs="ghost"/>)"}, 2,
       "`a` shares the picture of `ghost`, which does not exist"},
      {"shared pictures are pictures", {R"(<quad name="q" width="4" height="4"/>)", R"(<sprite name="a" sameAs="q"/>)"}, 3,
       "`a` shares the picture of `q`, which is a quad and has no picture"},
      {"shared pictures keep their size",
       {R"(<sprite name="a" width="10" height="10"/>)", R"(<sprite name="b" sameAs="a" width="12" height="10"/>)"}, 3,
       "`b` is 12 x 10 but shares the picture of `a`, which is 10 x 10"},
      {"a shared picture has no art of its own",
       {R"(<sprite name="a"/>)", R"(<sprite name="b" sameAs="a">)", R"(  <art style="gem"/>)", "</sprite>"}, 4,
       "`b` shares the picture of \"a\" and so cannot have art of its own"},
      {"a shared picture is marked blank where it is drawn",
       {R"(<sprite name="a" blank="true"/>)", R"(<sprite name="b" sameAs="a" blank="true"/>)"}, 3,
       "`b` shares the picture of \"a\": 'blank' belongs where the picture is drawn"},
      {"sizes are positive", {R"(<quad name="q" width="0" height="5"/>)"}, 2, "'width' must be positive, not 0"},
      {"picture sizes too", {R"(<sprite name="a" height="-3"/>)"}, 2, "'height' must be positive, not -3"},
      {"attributes are known", {R"(<sprite name="a" visble="false"/>)"}, 2, "<sprite> has no attribute 'visble'"},
      {"elements are known", {R"(<picture name="a"/>)"}, 2, "<document> cannot hold <picture>"},
      {"booleans", {R"(<sprite name="a" visible="no"/>)"}, 2, "'visible' must be true or false, not \"no\""},
      {"opacity in 255ths", {R"(<sprite name="a" alpha="300"/>)"}, 2,
       "'alpha' is an opacity in 255ths, a whole number 0..255, not \"300\""},
      {"blend modes", {R"(<sprite name="a" blend="screen"/>)"}, 2, "'blend' must be normal, add or multiply"},
      {"numbers", {R"(<sprite name="a" x="ten"/>)"}, 2, "'x' is not a number: \"ten\""},
      {"names are identifiers", {R"(<sprite name="2nd"/>)"}, 2, "the name \"2nd\" is not a valid name"},
      {"reserved names", {R"(<sprite name="dispose"/>)"}, 2, "the name `dispose` is reserved in a document class"},
      {"collection fields do not clash", {R"(<sprite name="s1"/>)", R"(<sprite name="sCollection"/>)"}, 2,
       "the collection `sCollection` has the same name as the object `sCollection`"},
      {"well-formed XML", {R"(<sprite name="a">)"}, 3, "not well-formed XML"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.rule);
    const fs::path path = describe(c.body);
    const fs::path out = dir / "out";
    RunResult r = docgen({"--out", out.string(), path.string()});
    EXPECT_EQ(r.status, 1) << r.output;
    const std::string expected = path.string() + ":" + std::to_string(c.line) + ": ";
    EXPECT_NE(r.output.find(expected + c.reason), std::string::npos)
        << "expected \"" << expected << c.reason << "\"\nin: " << r.output;
    EXPECT_FALSE(fs::exists(out / "Bad.h"));
  }
}

TEST_F(DocgenTest, TheDocumentItselfIsChecked) {
  struct Case {
    const char* rule;
    std::string head;
    const char* reason;
  };
  const Case cases[] = {
      {"named like its file", R"(<document name="Other" package="Tests/Bad" width="10" height="10">)",
       "the document `Other` must be described in Other.xml, not in Bad.xml"},
      {"a relative package", R"(<document name="Bad" package="/abs" width="10" height="10">)",
       "<document> needs a 'package', a relative path such as \"Rooms/Room1\", not \"/abs\""},
      {"a size", R"(<document name="Bad" package="Tests/Bad" width="10">)", "<document> needs the attribute 'height'"},
      {"a format", R"(<document name="Bad" package="Tests/Bad" width="10" height="10" format="zip">)",
       "'format' must be movie or qep, not \"zip\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const fs::path path = describe({R"(<sprite name="a"/>)"}, "Bad", c.head);
    RunResult r = docgen({"--check", path.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(path.string() + ":1: " + c.reason), std::string::npos) << r.output;
  }
  writeFile(dir / "Styles.xml", "<styles/>\n");
  RunResult wrongRoot = docgen({"--check", (dir / "Styles.xml").string()});
  EXPECT_NE(wrongRoot.output.find(":1: the root element must be <document>, not <styles>"), std::string::npos);
}

TEST_F(DocgenTest, AllFaultsOfADescriptionAreReportedTogether) {
  const fs::path path = describe({R"(<sprite name="a" x="?"/>)", R"(<quad name="q" width="5"/>)"});
  RunResult r = docgen({"--check", path.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find(":2: 'x' is not a number"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(":3: <quad> needs the attribute 'height'"), std::string::npos) << r.output;
}

TEST_F(DocgenTest, AGoodDescriptionGivesItsClass) {
  const fs::path path = describe(
      {R"(<sprite name="background"/>)", R"(<dummy name="switch" hitArea="1,2,30,40"/>)",
       R"(<text name="caption" text="say &quot;hi&quot;" font="F" width="50" height="20" alpha="128"/>)",
       R"(<sprite name="glow" blend="add" sameAs="background"/>)"},
      "Good");
  RunResult r = docgen({"--out", (dir / "out").string(), path.string()});
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string header = readFile(dir / "out" / "Good.h");
  const std::string source = readFile(dir / "out" / "Good.cpp");
  for (const char* part : {"class Good : public quillfen::exports::Document {",
                           "kBuilderCounts{2, 0, 1, 1, 1}",
                           "std::shared_ptr<quillfen::exports::InteractiveSprite> switch_;",  // a keyword, mangled
                           "std::shared_ptr<quillfen::exports::ExporterTextField> caption;",
                           " private:\n  std::shared_ptr<quillfen::exports::InteractiveSprite> switch_area;"})
    EXPECT_NE(header.find(part), std::string::npos) << part << "\nin:\n" << header;
  for (const char* part :
       {"switch_area = ExporterSupport::addQuad(*this, \"switch_area\", 1, 2, 30, 40, 0, 0, false, true, false);",
        "switch_ = ExporterSupport::addDummy(*this, \"switch\", true, 0, 0);",
        "addText(*this, \"caption\", \"say \\\"hi\\\"\", \"F\", 0, 0, 50, 20, 0, 0, BlendMode::Normal, 128.0 / 255,",
        "addSpriteFromMovie(package, *this, \"glow\", \"Good_background\", BlendMode::Add,",
        "glow->setLaidOutSize(",  // the layout's size, for a picture that turns out to have no pixels
        "ExporterSupport::assignHitAreas(*this);"})
    EXPECT_NE(source.find(part), std::string::npos) << part << "\nin:\n" << source;
  // The hit area is made right before its owner, and the hit areas are assigned after everything.
  EXPECT_LT(source.find("switch_area ="), source.find("switch_ ="));
  EXPECT_LT(source.find("glow ="), source.find("assignHitAreas"));

  // Same description, same bytes.
  ASSERT_EQ(docgen({"--out", (dir / "again").string(), path.string()}).status, 0);
  EXPECT_EQ(readFile(dir / "again" / "Good.cpp"), source);
  EXPECT_EQ(readFile(dir / "again" / "Good.h"), header);
}

// Sound banks: each broken rule, in a small bank whose body lines start at line 2.
class DocgenBankTest : public ScratchTest {
 protected:
  fs::path describeBank(const std::vector<std::string>& body, const std::string& name = "SoundsBad",
                        const std::string& head = "") {
    std::string text = head.empty() ? "<soundbank name=\"" + name + "\">" : head;
    for (const auto& line : body) text += "\n" + line;
    text += "\n</soundbank>\n";
    const fs::path path = dir / (name + ".xml");
    writeFile(path, text);
    return path;
  }
};

const std::string kClick = R"(<recording name="Common_Click" constant="CLICK"/>)";

TEST_F(DocgenBankTest, EachBrokenRuleStopsWithFileLineAndReason) {
  const std::vector<BadCase> cases = {
      {"unique sound names", {kClick, R"(<recording name="Common_Click" constant="CLICK_AGAIN"/>)"}, 3,
       "the recording \"Common_Click\" is declared twice (first on line 2)"},
      {"unique constants", {kClick, R"(<recording name="Common_Knock" constant="CLICK"/>)"}, 3,
       "the constant `CLICK` is used twice (first on line 2)"},
      {"constants are identifiers", {R"(<recording name="Common_Click" constant="2CLICK"/>)"}, 2,
       "the constant \"2CLICK\" of \"Common_Click\" is not a valid C++ identifier"},
      {"constants are no keywords", {R"(<recording name="Common_Click" constant="delete"/>)"}, 2,
       "the constant \"delete\" of \"Common_Click\" is not a valid C++ identifier"},
      {"constants are not reserved identifiers", {R"(<recording name="Common_Click" constant="_CLICK"/>)"}, 2,
       "the constant \"_CLICK\" of \"Common_Click\" is not a valid C++ identifier"},
      {"a constant is needed", {R"(<recording name="Common_Click"/>)"}, 2,
       "the constant \"\" of \"Common_Click\" is not a valid C++ identifier"},
      {"constants do not hide the bank's members", {R"(<recording name="Common_Click" constant="match"/>)"}, 2,
       "the constant `match` is reserved in a sound bank class"},
      {"a sound name", {R"(<recording constant="CLICK"/>)"}, 2, "<recording> needs a 'name'"},
      {"a recipe key", {R"(<recording name="Common_Click" constant="CLICK" recipe="Common Click"/>)"}, 2,
       "'recipe' must be the key of a recipe (letters, digits and _), not \"Common Click\""},
      {"declared recordings only", {kClick, R"(<pattern text="a.b" sounds="CLICK KNOCK">a knock</pattern>)"}, 3,
       "the pattern \"a.b\" plays `KNOCK`, which is not a recording of this bank"},
      {"at least one recording", {kClick, R"(<pattern text="a.b" sounds=" ">silence</pattern>)"}, 3,
       "the pattern \"a.b\" plays no recording; name one or more in 'sounds'"},
      {"a pattern is not empty", {kClick, R"(<pattern text="" sounds="CLICK">a click</pattern>)"}, 3,
       "<pattern> needs a 'text', the message pattern"},
      {"what the player hears", {kClick, R"(<pattern text="a.b" sounds="CLICK"/>)"}, 3,
       "the pattern \"a.b\" needs a note of what the player hears"},
      {"no regular-expression syntax", {kClick, R"(<pattern text="a.b*" sounds="CLICK">a click</pattern>)"}, 3,
       "the pattern \"a.b*\" holds '*'; patterns are made of letters, digits, _, $, a leading !, dots and {a|b} groups"},
      {"groups are closed", {kClick, R"(<pattern text="a.{b|c" sounds="CLICK">a click</pattern>)"}, 3,
       "the pattern \"a.{b|c\" leaves a group open"},
      {"groups do not nest", {kClick, R"(<pattern text="{a|{b|c}}" sounds="CLICK">a click</pattern>)"}, 3,
       "the pattern \"{a|{b|c}}\" opens a group inside a group; groups do not nest"},
      {"alternatives are in groups", {kClick, R"(<pattern text="a|b.c" sounds="CLICK">a click</pattern>)"}, 3,
       "the pattern \"a|b.c\" has a '|' outside a {a|b} group"},
      {"a '!' only starts a part", {kClick, R"(<pattern text="a.b!c" sounds="CLICK">a click</pattern>)"}, 3,
       "the pattern \"a.b!c\" has a '!' inside the part \"b!c\"; a '!' can only start a part"},
      {"one $ per part, also after expansion", {kClick, R"(<pattern text="a.{$x|y}$" sounds="CLICK">a click</pattern>)"}, 3,
       "the pattern \"a.{$x|y}$\" has more than one $ in the part \"$x$\""},
      {"a pattern defined twice never matches the second time",
       {kClick, R"(<pattern text="a.$" sounds="CLICK">a click</pattern>)", R"(<pattern text="a.$" sounds="CLICK">again</pattern>)"}, 4,
       "the pattern \"a.$\" is defined twice (first on line 3); the later one would never match"},
      {"recordings come first",
       {kClick, R"(<pattern text="a.$" sounds="CLICK">a click</pattern>)", R"(<recording name="Common_Knock" constant="KNOCK"/>)"}, 4,
       "recordings come before the patterns (the first pattern is on line 3)"},
      {"attributes are known", {R"(<recording name="Common_Click" constant="CLICK" volume="1"/>)"}, 2,
       "<recording> has no attribute 'volume'"},
      {"elements are known", {R"(<sound name="Common_Click"/>)"}, 2, "<soundbank> cannot hold <sound>"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.rule);
    const fs::path path = describeBank(c.body);
    const fs::path out = dir / "out";
    RunResult r = docgen({"--out", out.string(), path.string()});
    EXPECT_EQ(r.status, 1) << r.output;
    const std::string expected = path.string() + ":" + std::to_string(c.line) + ": ";
    EXPECT_NE(r.output.find(expected + c.reason), std::string::npos)
        << "expected \"" << expected << c.reason << "\"\nin: " << r.output;
    EXPECT_FALSE(fs::exists(out / "SoundsBad.h"));
  }
}

TEST_F(DocgenBankTest, TheBankItselfIsChecked) {
  struct Case {
    const char* rule;
    std::string head;
    const char* reason;
  };
  const Case cases[] = {
      {"named like its file", R"(<soundbank name="SoundsOther">)",
       "the sound bank `SoundsOther` must be described in SoundsOther.xml, not in SoundsBad.xml"},
      {"a class name", R"(<soundbank name="">)", "<soundbank> needs a 'name' that is a class name, not \"\""},
      {"a namespace of C++ names", R"(<soundbank name="SoundsBad" namespace="quillfen::">)",
       "'namespace' must be C++ names joined by ::, such as \"quillfen::menu\", not \"quillfen::\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const fs::path path = describeBank({kClick}, "SoundsBad", c.head);
    RunResult r = docgen({"--check", path.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(path.string() + ":1: " + c.reason), std::string::npos) << r.output;
  }
}

TEST_F(DocgenBankTest, AGoodBankGivesItsClass) {
  const fs::path path = describeBank(
      {"<about>a bank for the tests.</about>", kClick,
       R"(<recording name="Room9_Knock" constant="KNOCK" recipe="Common_WoodBoxClick"/>)",
       R"(<pattern text="Room9Box.lock$.used.$" sounds="CLICK">a click on every tap on a wheel</pattern>)",
       R"(<pattern text="$.{lid|door}.show" sounds="Room9_Knock CLICK">a knock or a click</pattern>)"},
      "SoundsGood", R"(<soundbank name="SoundsGood" namespace="game::banks">)");
  RunResult r = docgen({"--out", (dir / "out").string(), path.string()});
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string header = readFile(dir / "out" / "SoundsGood.h");
  const std::string source = readFile(dir / "out" / "SoundsGood.cpp");
  for (const char* part :
       {"// SoundsGood: a bank for the tests.", "Common_Click, Room9_Knock (the recipe Common_WoodBoxClick).",
        "//   $.{lid|door}.show -> Room9_Knock or Common_Click, one picked at random\n//       a knock or a click\n",
        "namespace game::banks {", "class SoundsGood : public ::quillfen::exports::ExporterSupportSound {",
        "static constexpr std::string_view kQualifiedName = \"game::banks::SoundsGood\";",
        "static inline const std::string KNOCK = \"Room9_Knock\";",
        "{\"Room9_Knock\", \"KNOCK\", \"Common_WoodBoxClick\"},", "kPatternCount = 2;"})
    EXPECT_NE(header.find(part), std::string::npos) << part << "\nin:\n" << header;
  for (const char* part :
       {"registerSound(CLICK);", "registerSound(KNOCK, std::string(\"Common_WoodBoxClick\"));",
        "defineSounds(\"Room9Box.lock$.used.$\", {CLICK});", "defineSounds(\"$.{lid|door}.show\", {KNOCK, CLICK});"})
    EXPECT_NE(source.find(part), std::string::npos) << part << "\nin:\n" << source;
  // Registering comes before defining, each in the order written.
  EXPECT_LT(source.find("registerSound(CLICK)"), source.find("registerSound(KNOCK"));
  EXPECT_LT(source.find("registerSound(KNOCK"), source.find("defineSounds(\"Room9Box"));
  EXPECT_LT(source.find("defineSounds(\"Room9Box"), source.find("defineSounds(\"$.{lid"));

  // A bank and a document in one run each get their own writer; same input, same bytes.
  const fs::path document = dir / "Plain.xml";
  writeFile(document, "<document name=\"Plain\" package=\"Tests/Plain\" width=\"10\" height=\"10\">\n"
                      "<sprite name=\"background\"/>\n</document>\n");
  ASSERT_EQ(docgen({"--out", (dir / "again").string(), document.string(), path.string()}).status, 0);
  EXPECT_EQ(readFile(dir / "again" / "SoundsGood.cpp"), source);
  EXPECT_EQ(readFile(dir / "again" / "SoundsGood.h"), header);
  EXPECT_NE(readFile(dir / "again" / "Plain.h").find("class Plain : public quillfen::exports::Document"),
            std::string::npos);
}

}  // namespace
