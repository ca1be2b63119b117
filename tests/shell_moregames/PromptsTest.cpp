// The rating prompt and the finish screen through the level flow: the prompt over every start of
// level 4 ("5 stars" closes it before the store page opens; Skip leaves the room as it was), and
// the two finish screens after level 15 and the secret level with the ways they lead on.
#include <gtest/gtest.h>

#include "MoreGamesFixture.h"
#include "TestRoom.h"
#include "documents/CoverScreen.h"
#include "documents/FinishScreen.h"
#include "documents/MoreGamesScreen.h"
#include "documents/RateScreen.h"
#include "quillfen/ads/Publisher.h"
#include "quillfen/save/Save.h"
#include "quillfen/view/Finish.h"
#include "quillfen/view/Rate.h"

namespace shelltest {
namespace {

using quillfen::save::Save;
using quillfen::view::Finish;
using quillfen::view::Rate;
using quillfen::view::level::LevelSelect;

// Returns a borrowed pointer to the room the level flow holds, or null when there is no current
// room or it is not a TestRoom, so callers check it first. The advance of 600 runs the start of
// the room before the lookup.
TestRoom* startLevel(ShellApp& app, int level) {
  LevelSelect::showRoom(app.menu(), level);
  app.advance(600);
  return dynamic_cast<TestRoom*>(LevelSelect::currentRoom().get());
}

TEST(Rate, FiveStarsClosesThePromptFirstThenOpensTheStorePageAndTheRoomShowsAgain) {
  struct Case {
    bool linkOpens;
  };
  // A link that opens and a link that is refused both have to close the prompt and show the room,
  // so the two answers share every check up to the last branch.
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.linkOpens);
    ShellApp app(freshFolder(c.linkOpens ? "opens" : "refused"));
    // The opener calls this lambda while the link is being opened, which keeps the names on the
    // root at that very moment. A look at the root after the tap could not tell whether the prompt
    // left before or after the store page.
    auto noting = std::make_shared<RootNotingLinkOpener>([&] { return app.rootNames(); });
    if (c.linkOpens)
      app.runtime().setLinks(noting);
    else
      app.runtime().setLinks(std::make_shared<RefusingLinkOpener>());
    app.start();
    TestRoom* room = startLevel(app, 4);
    ASSERT_NE(room, nullptr);
    auto* prompt = app.top<RateScreen>();
    ASSERT_NE(prompt, nullptr);
    // Child 0 is the bottom of the root, so the room was built and stays beneath the prompt
    // instead of waiting for the answer.
    EXPECT_EQ(app.root().getChildAt(0), room);
    ASSERT_NE(narratorOf(*prompt), nullptr);
    EXPECT_EQ(narratorOf(*prompt)->line(), text(Rate::NARRATOR_KEY));
    EXPECT_FALSE(narratorOf(*prompt)->dialogContinue().visible());
    EXPECT_TRUE(prompt->subtitle->visible());
    if (c.linkOpens) {
      app.advance(300);
      app.screenshot("rate-en");
    }

    app.tap(*prompt->rateButton);
    // Pointers are compared, so a newly built room for level 4 would fail here even though it
    // looks the same.
    EXPECT_EQ(app.top<TestRoom>(), room);
    EXPECT_EQ(app.root().numChildren(), 1);
    if (c.linkOpens) {
      // Comparing the whole list also proves that one tap opens one link, not two.
      EXPECT_EQ(noting->opened, (std::vector<std::string>{quillfen::ads::Publisher::rateGameLink()}));
      // The assertion ends the test on an empty list, before element 0 is read below.
      ASSERT_EQ(noting->rootsAtOpening.size(), 1u);
      EXPECT_EQ(noting->rootsAtOpening[0], (std::vector<std::string>{room->name()}))
          << "the prompt has left the root before the store page opens";
    } else {
      // A refused link leaves nothing but this trace; the player is back in the room just as after
      // a successful one.
      EXPECT_TRUE(app.traced("Error occurred! Utility::openLink"));
    }
  }
}

// Both starts run in the same application, so Skip must not leave behind any state that keeps the
// prompt from the second start. Only the second round goes on to leave the room.
TEST(Rate, SkipLeavesTheRoomAsItWasAndThePromptComesAtTheNextStartOfLevelFour) {
  ShellApp app(freshFolder("storage"));
  auto links = std::make_shared<platform::RecordingLinkOpener>();
  app.runtime().setLinks(links);
  app.start();
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    TestRoom* room = startLevel(app, 4);
    ASSERT_NE(room, nullptr);
    auto* prompt = app.top<RateScreen>();
    // A null here in the second round means that the first Skip was remembered.
    ASSERT_NE(prompt, nullptr);
    // The backdrop takes the taps meant for the room beneath.
    const auto exit = room->scene()->exit->getBounds(&app.runtime().stage());
    EXPECT_FALSE(app.reaches(*room->scene()->exit, {exit.x + exit.width / 2, exit.y + exit.height / 2}));
    // Counted while the prompt is still up and compared after Skip, to show that closing it
    // neither adds a child to the room nor takes one away.
    const std::size_t roomChildren = room->numChildren();

    app.tap(*prompt->skipButton);
    EXPECT_EQ(app.top<TestRoom>(), room);
    EXPECT_EQ(app.root().numChildren(), 1);
    EXPECT_EQ(room->numChildren(), roomChildren);
    EXPECT_TRUE(links->opened.empty());
    // Skip must not count as finishing the level, neither in the first round nor in the second.
    EXPECT_FALSE(Save::isLevelFinished(4));
    if (start == 1) {
      // The room goes on as if nothing had been there: its exit leads to level 5.
      app.tap(*room->scene()->exit);
      app.advance(600);
      ASSERT_NE(LevelSelect::currentRoom(), nullptr);
      EXPECT_EQ(dynamic_cast<TestRoom*>(LevelSelect::currentRoom().get())->level(), 5);
      // Level 5 starts without a prompt, so leaving level 4 does not carry it along.
      EXPECT_EQ(app.top<RateScreen>(), nullptr);
    }
  }
}

// The finish screen on top of the root after the room of level has been left through its exit.
FinishScreen* finishLevel(ShellApp& app, int level) {
  TestRoom* room = startLevel(app, level);
  // A room that failed to start becomes a null result, which the caller's assertion reports
  // instead of a crash on the exit below.
  if (!room) return nullptr;
  app.tap(*room->scene()->exit);
  // No time is advanced after the tap: the finish screen has to be on the root at once.
  return app.top<FinishScreen>();
}

TEST(Finish, LevelFifteenBeforeTheSecretLevelLeadsToTheRubyDoorOverAFreshTitleScreen) {
  ShellApp app(freshFolder("storage"));
  app.start();
  FinishScreen* finish = finishLevel(app, 15);
  ASSERT_NE(finish, nullptr);
  // Kept as a plain display object because only its identity and its name are needed later, once
  // other screens lie over it.
  platform::DisplayObject* room = app.root().getChildAt(0);
  EXPECT_EQ(room, LevelSelect::currentRoom().get());
  // The new storage folder holds no entry into the secret level, which is what makes this button
  // show in place of proceedButton.
  EXPECT_TRUE(finish->secretRoomButton->visible());
  EXPECT_FALSE(finish->proceedButton->visible());
  EXPECT_FALSE(finish->wellDone->visible());
  ASSERT_NE(narratorOf(*finish), nullptr);
  EXPECT_EQ(narratorOf(*finish)->line(), text(Finish::NARRATOR_KEY_RUBIES));
  app.advance(300);
  app.screenshot("finish-rubies-en");

  app.tap(*finish->secretRoomButton);
  const std::string door = "DiamondDoorScreen";
  // Names run from the bottom up: the finish screen is gone, the room stays at 0, and the title
  // screen has been put in at 1 so that Back from the door has somewhere to land.
  EXPECT_EQ(app.rootNames(), (std::vector<std::string>{room->name(), "CoverScreen", door}));
  EXPECT_DOUBLE_EQ(app.root().getChildAt(1)->alpha(), 1) << "only the first title screen of a run fades in";
  auto* back = topChild(app, "backButton");
  ASSERT_NE(back, nullptr);
  app.tap(*back);
  EXPECT_NE(app.top<CoverScreen>(), nullptr);
  EXPECT_EQ(app.root().getChildAt(0), room);
}

TEST(Finish, OnceTheSecretLevelWasEnteredTheTitleShowsAndProceedLeadsToMoreGames) {
  struct Case {
    int level;
    bool enteredBefore;  // the secret level entered earlier (else this run enters it)
  };
  // Starting 666 is itself the entry into the secret level, so that case sets nothing by hand.
  // Level 15 needs the flag, as without it the same exit shows secretRoomButton.
  for (const Case c : {Case{666, false}, Case{15, true}}) {
    SCOPED_TRACE(c.level);
    ShellApp app(freshFolder(std::to_string(c.level)));
    app.start();
    if (c.enteredBefore) {
      Save::setSecretRoomOpened(true);
      Save::update();
    }
    FinishScreen* finish = finishLevel(app, c.level);
    ASSERT_NE(finish, nullptr);
    platform::DisplayObject* room = app.root().getChildAt(0);
    EXPECT_TRUE(finish->wellDone->visible());
    EXPECT_TRUE(finish->proceedButton->visible());
    EXPECT_FALSE(finish->secretRoomButton->visible());
    ASSERT_NE(narratorOf(*finish), nullptr);
    EXPECT_EQ(narratorOf(*finish)->line(), text(Finish::NARRATOR_KEY_FINISHED));
    // Both cases show the same controls and line, so one picture is enough.
    if (c.level == 666) {
      app.advance(300);
      app.screenshot("finish-done-en");
    }

    app.tap(*finish->proceedButton);
    EXPECT_EQ(app.rootNames(), (std::vector<std::string>{room->name(), "CoverScreen", "MoreGamesScreen"}));
    app.tap(*app.top<MoreGamesScreen>()->backButton);
    EXPECT_NE(app.top<CoverScreen>(), nullptr);
  }
}

}  // namespace
}  // namespace shelltest
