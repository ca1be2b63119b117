// The table format and the key expansion, case by case.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/system/Trace.h"
#include "quillfen/language/Language.h"

using quillfen::language::Language;

namespace {

// One rule of the format per case: the raw text and the whole table it must give. The rule is
// written out in what, which PrintTo shows on failure, since the generated test names are plain
// numbers.
struct ParseCase {
  const char* what;
  std::string data;
  Language::Table expected;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.what; }

// The sink is replaced for the parameter cases as well, so lines the parser reports about skipped
// input are collected here.
class ParseTest : public testing::TestWithParam<ParseCase> {
 protected:
  void SetUp() override {
    previous = platform::setTraceSink([this](const std::string& l) { traces.push_back(l); });
  }
  void TearDown() override { platform::setTraceSink(previous); }
  platform::TraceSink previous;
  std::vector<std::string> traces;
};

TEST_P(ParseTest, GivesTheTable) {
  // Compares whole tables, so a key that should have been skipped fails the case just as a missing
  // one does.
  EXPECT_EQ(Language::parseSimpleYAML(GetParam().data), GetParam().expected) << GetParam().what;
}

// A value is trimmed first; if it then starts with a plain quote, that quote and the last
// character go, whatever that is. So "open end without a closing quote becomes open en, and a lone
// quote becomes nothing. The last character is a whole UTF-8 one, which may be three or four
// bytes. In the typographic cases the literal is split before curly because c is a hex digit and
// would otherwise be read as part of the escape \x9C.
INSTANTIATE_TEST_SUITE_P(
    Rules, ParseTest,
    testing::Values(
        ParseCase{"unquoted value stays as written", "fontSize: 20", {{"fontSize", "20"}}},
        ParseCase{"quoted value loses its quotes", "mBack: \"Back\"", {{"mBack", "Back"}}},
        ParseCase{"comments, also after leading white space",
                  "# a: b\n   # c: d\n\t#e: f\nk: v", {{"k", "v"}}},
        ParseCase{"a # later in the line is text", "k: a # b", {{"k", "a # b"}}},
        ParseCase{"the first colon splits, later colons stay", "k: a: b\nt: \"12:30: go\"",
                  {{"k", "a: b"}, {"t", "12:30: go"}}},
        ParseCase{"spaces and tabs around key and value go", " \t key \t:\t  some text \t ",
                  {{"key", "some text"}}},
        ParseCase{"all of 9..13 count as white space", "\v\f k\f: v \r\v", {{"k", "v"}}},
        ParseCase{"CR LF line ends, the CR is trimmed before the quotes go",
                  "a: \"one\"\r\nb: two\r\n", {{"a", "one"}, {"b", "two"}}},
        ParseCase{"blank lines and lines of spaces are skipped", "\n   \n\t\na: x\n\n", {{"a", "x"}}},
        ParseCase{"an empty key is skipped", ": lost\n  : lost too\nk: kept", {{"k", "kept"}}},
        ParseCase{"a line without a colon is skipped", "no colon here\nk: v", {{"k", "v"}}},
        ParseCase{"an empty value", "k:\nq: \"\"", {{"k", ""}, {"q", ""}}},
        ParseCase{"a lone quote leaves nothing", "k: \"", {{"k", ""}}},
        ParseCase{"the last character goes whatever it is", "k: \"open end", {{"k", "open en"}}},
        ParseCase{"a typographic closing quote goes as one character",
                  "k: \"curly\xE2\x80\x9D", {{"k", "curly"}}},
        ParseCase{"a four-byte last character goes whole", "k: \"smile\xF0\x9F\x98\x80",
                  {{"k", "smile"}}},
        ParseCase{"a value opening with a typographic quote stays",
                  "k: \xE2\x80\x9C" "curly\xE2\x80\x9D", {{"k", "\xE2\x80\x9C" "curly\xE2\x80\x9D"}}},
        ParseCase{"no escapes: inner quotes, backslashes and braces stay",
                  R"(k: "say "hi" \n {x|y} \"")", {{"k", R"(say "hi" \n {x|y} \")"}}},
        ParseCase{"UTF-8 text passes through", "k: \"Zurück – Čestitamo 密室\"",
                  {{"k", "Zurück – Čestitamo 密室"}}},
        ParseCase{"the last of duplicate keys wins", "k: first\nother: x\nk: \"second\"",
                  {{"k", "second"}, {"other", "x"}}},
        ParseCase{"keys are not expanded by the parser", "a{b|c}: x", {{"a{b|c}", "x"}}},
        ParseCase{"empty data", "", {}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return "case" + std::to_string(info.index); });

// Takes the fixture for its trace sink. As a TEST_F it has no parameter, so GetParam must not be
// called here.
TEST_F(ParseTest, LineWithoutColonLeavesOneTraceLine) {
  Language::parseSimpleYAML("k: v\njust words\n");
  // One line for two lines of input: the well-formed k: v leaves no trace. The ASSERT guards the
  // index below.
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_NE(traces[0].find("just words"), std::string::npos);
}

struct CombinationCase {
  std::string line;
  std::vector<std::string> expected;
};
// The quotes make an empty line or spaces at its ends visible in the failure text.
void PrintTo(const CombinationCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class CombinationTest : public testing::TestWithParam<CombinationCase> {};

TEST_P(CombinationTest, ExpandsInOrder) {
  // Vectors are compared, so the order and the number of results count, repeated ones included.
  EXPECT_EQ(Language::getLineCombinations(GetParam().line), GetParam().expected) << GetParam().line;
}

// The number of results is the product of the group sizes: {a|b}{c|d|e} gives 2 * 3 = 6, with a
// and b alternating while the second group moves on slowly. A brace of either kind ends the piece
// before it, so {a{b|c}d} reads as a, then b or c, then d. An empty choice is kept, which is why
// {} gives one empty line and not none. A bar outside braces is plain text.
INSTANTIATE_TEST_SUITE_P(
    Expansion, CombinationTest,
    testing::Values(
        CombinationCase{"a{b|c}d", {"abd", "acd"}},
        // The earlier group varies fastest.
        CombinationCase{"{x|y}{1|2}", {"x1", "y1", "x2", "y2"}},
        CombinationCase{"{a|b}{c|d|e}", {"ac", "bc", "ad", "bd", "ae", "be"}},
        CombinationCase{"room.{used|shown}.{key|lock}",
                        {"room.used.key", "room.shown.key", "room.used.lock", "room.shown.lock"}},
        CombinationCase{"plain line", {"plain line"}},
        CombinationCase{"", {""}},
        CombinationCase{"{a|}", {"a", ""}},
        CombinationCase{"x{|a}y", {"xy", "xay"}},
        CombinationCase{"{}", {""}},
        CombinationCase{"a|b", {"a|b"}},
        // No nesting: an inner brace ends or starts a group where it stands.
        CombinationCase{"{a{b|c}d}", {"abd", "acd"}},
        CombinationCase{"{a|b{c|d}", {"ac", "bc", "ad", "bd"}},
        CombinationCase{"a}b", {"ab"}},
        CombinationCase{"a{b", {"ab"}},
        CombinationCase{"end{", {"end"}}),
    [](const testing::TestParamInfo<CombinationCase>& info) { return "case" + std::to_string(info.index); });

// The first argument is the pattern, the second a finished line. The line must equal one expansion
// as a whole: ab is not enough for abc, and the unexpanded pattern does not match itself.
TEST(LinesMatch, MatchesAnyCombinationExactly) {
  EXPECT_TRUE(Language::linesMatch("a{b|c}d", "acd"));
  EXPECT_TRUE(Language::linesMatch("plain", "plain"));
  // The empty choice makes the ending optional, so x alone is one of the two expansions.
  EXPECT_TRUE(Language::linesMatch("x{|y}", "x"));
  EXPECT_FALSE(Language::linesMatch("a{b|c}d", "ad"));
  EXPECT_FALSE(Language::linesMatch("a{b|c}d", "a{b|c}d"));
  EXPECT_FALSE(Language::linesMatch("abc", "ab"));
}

}  // namespace
