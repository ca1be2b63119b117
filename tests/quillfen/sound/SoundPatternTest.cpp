// The message patterns of sound banks: one table of patterns against messages, covering wildcards,
// negated parts, groups inside and across parts, empty alternatives and part counts.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "quillfen/export/ExporterSupportSound.h"

using quillfen::exports::ExporterSupportSound;

namespace {

// A bank of one definition, as a generated bank would write it.
class OnePatternBank : public ExporterSupportSound {
 public:
  explicit OnePatternBank(const std::string& pattern) { defineSounds(pattern, {"S"}); }
};

struct PatternCase {
  std::string pattern;
  std::size_t entries;  // expansions the definition makes
  std::string message;
  bool matches;
};

std::ostream& operator<<(std::ostream& os, const PatternCase& c) {
  return os << "'" << c.pattern << "' vs '" << c.message << "'";
}

class PatternTable : public testing::TestWithParam<PatternCase> {};

TEST_P(PatternTable, MatchesAsThePatternLanguageSays) {
  const PatternCase& c = GetParam();
  OnePatternBank bank(c.pattern);
  EXPECT_EQ(bank.entryCount(), c.entries);
  const auto* sounds = bank.match(c.message);
  EXPECT_EQ(sounds != nullptr, c.matches);
  if (sounds) {
    EXPECT_EQ(*sounds, std::vector<std::string>{"S"});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatternTable,
    testing::Values(
        // A wildcard inside a part, the empty run included; the part count must agree.
        PatternCase{"Room1Bag.lock$.used.$", 1, "Room1Bag.lock2.used.emptyHanded", true},
        PatternCase{"Room1Bag.lock$.used.$", 1, "Room1Bag.lock.used.key", true},
        PatternCase{"Room1Bag.lock$.used.$", 1, "Room1Bag.lockLeft.used.key", true},
        PatternCase{"Room1Bag.lock$.used.$", 1, "Room1Bag.lock2.show", false},
        PatternCase{"Room1Bag.lock$.used.$", 1, "Room1Bag.box.used.key", false},
        PatternCase{"Room1Bag.lock$.used.$", 1, "Room1Bag.lock2.used.key.more", false},
        PatternCase{"Room1Bag.lock$.used.$", 1, "room1Bag.lock2.used.key", false},
        // "$" alone accepts any part, the empty one too, but only one part.
        PatternCase{"SceneStack.$.$", 1, "SceneStack.push.Room1Main", true},
        PatternCase{"SceneStack.$.$", 1, "SceneStack.pop.Room1Bag", true},
        PatternCase{"SceneStack.$.$", 1, "SceneStack.push.", true},
        PatternCase{"SceneStack.$.$", 1, "SceneStack.push", false},
        PatternCase{"SceneStack.$.$", 1, "SceneStack.push.Room1Main.x", false},
        PatternCase{"$", 1, "", true},
        PatternCase{"$", 1, "a.b", false},
        // Text on both sides of the wildcard may not overlap.
        PatternCase{"ab$ba", 1, "abba", true},
        PatternCase{"ab$ba", 1, "abXYba", true},
        PatternCase{"ab$ba", 1, "aba", false},
        // A negated part accepts everything but its own text, "emptyHanded" included.
        PatternCase{"Room2Door.closedDoor.used.!key", 1, "Room2Door.closedDoor.used.emptyHanded", true},
        PatternCase{"Room2Door.closedDoor.used.!key", 1, "Room2Door.closedDoor.used.torch", true},
        PatternCase{"Room2Door.closedDoor.used.!key", 1, "Room2Door.closedDoor.used.keys", true},
        PatternCase{"Room2Door.closedDoor.used.!key", 1, "Room2Door.closedDoor.used.key", false},
        PatternCase{"Room2Door.closedDoor.used.!key", 1, "Room2Door.closedDoor.used", false},
        PatternCase{"Room2Door.!lock$.used.$", 1, "Room2Door.box.used.key", true},
        PatternCase{"Room2Door.!lock$.used.$", 1, "Room2Door.lock3.used.key", false},
        PatternCase{"!$", 1, "anything", false},
        // Groups: alternatives within a part, exact object names only.
        PatternCase{"$.{diamond|ruby}.hide", 2, "Room3Coal.diamond.hide", true},
        PatternCase{"$.{diamond|ruby}.hide", 2, "Room4Door.ruby.hide", true},
        PatternCase{"$.{diamond|ruby}.hide", 2, "Room3Coal.diamonds.hide", false},
        PatternCase{"$.{diamond|ruby}.hide", 2, "Room3Coal.diamond.show", false},
        PatternCase{"SceneStack.{push|pop}.Room8Globe", 2, "SceneStack.pop.Room8Globe", true},
        PatternCase{"SceneStack.{push|pop}.Room8Globe", 2, "SceneStack.set.Room8Globe", false},
        // Groups across parts: an alternative may hold dots and so change the part count.
        PatternCase{"{Inventory.add|SceneStack}.$", 2, "Inventory.add.key", true},
        PatternCase{"{Inventory.add|SceneStack}.$", 2, "SceneStack.Room1Main", true},
        PatternCase{"{Inventory.add|SceneStack}.$", 2, "Inventory.key", false},
        PatternCase{"{Inventory.add|SceneStack}.$", 2, "SceneStack.push.Room1Main", false},
        // An empty alternative makes its own entry, which matches only an empty part.
        PatternCase{"SceneStack.$.{Room10Desk||Room10Main}", 3, "SceneStack.push.", true},
        PatternCase{"SceneStack.$.{Room10Desk||Room10Main}", 3, "SceneStack.pop.Room10Main", true},
        PatternCase{"SceneStack.$.{Room10Desk||Room10Main}", 3, "SceneStack.pop.Room10Hall", false},
        // Two groups multiply out.
        PatternCase{"{a|b}.{c|d|e}", 6, "b.e", true},
        PatternCase{"{a|b}.{c|d|e}", 6, "c.a", false},
        // Plain text: the whole message, nothing else.
        PatternCase{"room.exit.roomFinished", 1, "room.exit.roomFinished", true},
        PatternCase{"room.exit.roomFinished", 1, "room.exit.diamondEntrance", false},
        PatternCase{"room.exit.roomFinished", 1, "room.exit.roomFinished.", false}));

}  // namespace
