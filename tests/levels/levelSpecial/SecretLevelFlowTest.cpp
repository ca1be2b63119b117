// The secret level in the whole application, with the game's own rooms: fifteen rubies in the
// record open the ruby door, whose open door starts the secret level as the real room; the level
// is played by its walkthrough through the stage's hit test, the finish screen after the secret
// level follows (its second form, with the congratulation), Proceed leads over a fresh title
// screen, and the record keeps the rubies and the entered secret room across a restart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SecretWalkthrough.h"
#include "ShellApp.h"
#include "documents/CoverScreen.h"
#include "documents/DiamondDoorScreen.h"
#include "documents/FinishScreen.h"
#include "documents/LevelSelectScreen.h"
#include "documents/MoreGamesScreen.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/kelvara/RoomSpecial1.h"
#include "quillfen/save/Save.h"

namespace {

using levels::WalkthroughPlayer;
using quillfen::save::Save;
using quillfen::view::level::LevelSelect;
using shelltest::ShellApp;

platform::DisplayObject* findByName(platform::DisplayObject& at, const std::string& name) {
  if (at.name() == name) return &at;
  if (auto* c = dynamic_cast<platform::Container*>(&at))
    for (const auto& child : c->children())
      if (auto* found = findByName(*child, name)) return found;
  return nullptr;
}

// Plays walkthrough steps on the room the shell shows, tapping as a player does: at a point of
// the object's tap area (its hit area when it has one) that the stage's hit test gives to it.
class ShellPlayer {
 public:
  explicit ShellPlayer(ShellApp& app) : _app(app) {}

  quillfen::escapes::Room* room() const { return LevelSelect::currentRoom().get(); }

  platform::DisplayObject* object(const std::string& document, const std::string& name) const {
    for (const auto& scene : room()->scenes())
      if (scene->name() == document) return findByName(*scene, name);
    return nullptr;
  }

  bool tap(platform::DisplayObject& target, const std::string& what) {
    platform::DisplayObject& area = target.hitArea() ? *target.hitArea() : target;
    const platform::Rect r = area.getBounds(&_app.runtime().stage());
    for (int j = 0; j < 9; ++j)
      for (int i = 0; i < 9; ++i) {
        const platform::Point p{r.x + r.width * (0.5 + ((i * 4) % 9 - 4) / 9.5), r.y + r.height * (0.5 + ((j * 4) % 9 - 4) / 9.5)};
        if (!_app.reaches(target, p)) continue;
        _app.runtime().stage().tap(p);
        _app.advance(50);
        return true;
      }
    ADD_FAILURE() << "no point of " << what << " takes a tap";
    return false;
  }

  bool act(const WalkthroughPlayer::Action& a) {
    switch (a.kind) {
      case WalkthroughPlayer::Action::Tap: {
        platform::DisplayObject* o = object(a.document, a.name);
        if (!o) {
          ADD_FAILURE() << "no object " << a.document << "." << a.name;
          return false;
        }
        return tap(*o, a.document + "." + a.name);
      }
      case WalkthroughPlayer::Action::Item:
        for (const auto& held : room()->inventory().items())
          if (held->name() == a.name) return tap(*held, "the item " + a.name);
        ADD_FAILURE() << "the item " << a.name << " is not in the item column";
        return false;
      case WalkthroughPlayer::Action::Back:
        return tap(room()->sceneStack().backButton(), "the back button");
      default:
        _app.advance(a.seconds * 1000);
        return true;
    }
  }

  bool play(const std::vector<secret::Step>& steps) {
    for (const auto& step : steps)
      for (int t = 0; t < step.times; ++t)
        if (!act(step.action)) return false;
    return true;
  }

 private:
  ShellApp& _app;
};

TEST(SecretLevelFlow, FifteenRubiesOpenTheDoorToTheSecretLevelWhichEndsOnTheFinishScreen) {
  ShellApp::Options options;
  options.gameRooms = true;
  ShellApp app(shelltest::freshFolder("storage"), options);
  app.start();
  quillfen::core::Configuration::animationEnabled = false;
  for (int id = 0; id < 15; ++id) Save::addDiamondDiscovery(id);

  // Play, Secret Room, and the open door.
  auto* cover = app.top<CoverScreen>();
  ASSERT_NE(cover, nullptr);
  app.tap(*cover->playButton);
  auto* select = app.top<LevelSelectScreen>();
  ASSERT_NE(select, nullptr);
  app.tap(*select->secretRoomButton);
  app.advance(300);
  auto* door = app.top<DiamondDoorScreen>();
  ASSERT_NE(door, nullptr);
  ASSERT_TRUE(door->openDoor->visible());
  app.tap(*door->openDoor);
  // The level's pictures load on worker threads.
  ASSERT_TRUE(app.waitFor([] { return LevelSelect::currentRoom() != nullptr; }));
  app.advance(600);

  // The real secret level, on the root under nothing but its overlay.
  auto* room = dynamic_cast<quillfen::kelvara::RoomSpecial1*>(LevelSelect::currentRoom().get());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->levelNumber().level(), 666);
  EXPECT_EQ(app.top<DiamondDoorScreen>(), nullptr);
  ASSERT_NE(room->sceneStack().topScene(), nullptr);
  EXPECT_EQ(room->sceneStack().topScene()->name(), "RoomSpecial1Cave");
  EXPECT_TRUE(nlohmann::json::parse(app.storedRecord())["save"]["secretRoomOpened"].get<bool>());
  app.screenshot("secret-level-start");

  ShellPlayer player(app);
  const secret::Finder find = [&player](const std::string& d, const std::string& n) { return player.object(d, n); };
  ASSERT_TRUE(player.play(secret::walkthrough(find)));
  app.advance(600);

  // The finish screen after the secret level: the congratulation and Proceed.
  auto* finish = app.top<FinishScreen>();
  ASSERT_NE(finish, nullptr);
  EXPECT_TRUE(finish->wellDone->visible());
  EXPECT_TRUE(finish->proceedButton->visible());
  EXPECT_FALSE(finish->secretRoomButton->visible());
  app.screenshot("secret-level-finish");
  // No level changes state; the rubies and the entered secret room are in the record.
  const auto save = nlohmann::json::parse(app.storedRecord())["save"];
  EXPECT_TRUE(save["secretRoomOpened"].get<bool>());
  EXPECT_EQ(Save::diamondsCollected(), 15);
  EXPECT_FALSE(Save::isLevelFinished(666));

  // Proceed: the more games screen over a fresh title screen, and Back lands on that title screen.
  app.tap(*finish->proceedButton);
  app.advance(600);
  auto* more = app.top<MoreGamesScreen>();
  ASSERT_NE(more, nullptr);
  app.tap(*more->backButton);
  app.advance(600);
  ASSERT_NE(app.top<CoverScreen>(), nullptr);

  // A new run over the same record: the fifteen rubies, the door open, the secret room entered.
  app.restart();
  EXPECT_EQ(Save::diamondsCollected(), 15);
  EXPECT_TRUE(Save::getSecretRoomOpened());
  cover = app.top<CoverScreen>();
  ASSERT_NE(cover, nullptr);
  app.tap(*cover->playButton);
  select = app.top<LevelSelectScreen>();
  ASSERT_NE(select, nullptr);
  app.tap(*select->secretRoomButton);
  app.advance(300);
  door = app.top<DiamondDoorScreen>();
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(door->openDoor->visible());
  EXPECT_FALSE(door->door->visible());
}

}  // namespace
