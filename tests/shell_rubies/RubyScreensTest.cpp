// The ruby screens through the whole application: the ruby door drawn from the record (places by
// count, the open door only with all fifteen rubies and the secret level at hand), the gift of the
// missing rubies from the door and from a room that asks for more, and the ruby collage opened from
// the overlay's counter. Each screen is also drawn to PNG in four languages.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ShellApp.h"
#include "TestRoom.h"
#include "documents/CoverScreen.h"
#include "documents/DiamondDoorScreen.h"
#include "documents/DiamondTeaseScreen.h"
#include "documents/GiftDiamondsScreen.h"
#include "documents/LevelSelectScreen.h"
#include "documents/OverlayView.h"
#include "platform/media/BitmapData.h"
#include "quillfen/escapes/Actor.h"
#include "quillfen/escapes/events/DiamondFoundEvent.h"
#include "quillfen/export/ExporterSupport.h"
#include "quillfen/kelvara/GameMain.h"
#include "quillfen/kelvara/GameSkin.h"
#include "quillfen/language/Language.h"
#include "quillfen/save/Save.h"
#include "quillfen/view/GiftDiamonds.h"
#include "quillfen/view/InGameMenu.h"
#include "quillfen/view/SecretRoom.h"

namespace shelltest {
namespace {

using quillfen::save::Save;
using quillfen::view::GiftDiamonds;
using quillfen::view::SecretRoom;
using quillfen::view::ViewManager;
using quillfen::view::level::LevelSelect;

// The level number also fixes the numbering of the special levels: 666 is special level 1 and 667
// is special level 2.
constexpr int SECRET_LEVEL = 666;

// ---- A room with three rubies that can ask the shell for more ----

class RubyScene : public quillfen::exports::Document {
 public:
  // Draws plain filled rectangles, so the scene needs no picture files. The rubies stand at 200,
  // 400 and 600 across, and at 40 wide they never overlap.
  explicit RubyScene(std::shared_ptr<quillfen::util::IPackage> package = nullptr)
      : Document("RubyScene", std::move(package)) {
    using quillfen::exports::ExporterSupport;
    auto filled = [](int w, int h, std::uint32_t argb) -> quillfen::exports::PictureFactory {
      // Size and colour are captured by value because the returned factory outlives this call;
      // references to the parameters would dangle.
      return [w, h, argb] { return std::make_shared<platform::BitmapData>(w, h, false, argb); };
    };
    backdrop = ExporterSupport::addSprite(*this, "backdrop", filled(860, 540, 0xFF2F3B33), nullptr,
                                          platform::BlendMode::Normal, 0, 0, 0, 0, 1, true, false, false);
    // The order of adding matters: RubyRoom pairs rubies[k] with its own id at index k.
    for (int k = 0; k < 3; ++k)
      rubies.push_back(ExporterSupport::addSprite(*this, "ruby" + std::to_string(k), filled(40, 36, 0xFFC8203C),
                                                  nullptr, platform::BlendMode::Normal, 200 + 200 * k, 400, 0, 0, 1,
                                                  true, true, false));
  }
  std::shared_ptr<quillfen::exports::InteractiveSprite> backdrop;
  std::vector<std::shared_ptr<quillfen::exports::InteractiveSprite>> rubies;
};

class RubyRoom : public quillfen::escapes::Room {
 public:
  // Ids count from 0 to 14. Index 1 holds ruby 4, so a record with ruby 4 in it hides the middle
  // ruby of the scene.
  static constexpr int IDS[3] = {0, 4, 9};

  // Each ruby gets two actions: one that takes it out of play if the record already has its id,
  // and one that removes it and reports it as found. The scene has to exist first, since both
  // actions hold its sprites.
  RubyRoom() : Room(nullptr) {
    _scene = createScene<RubyScene>();
    for (int k = 0; k < 3; ++k) {
      actionDiamondWasFoundBefore(IDS[k], actionDisable({_scene->rubies[k]}));
      actionRemove(_scene->rubies[k], actionDiamondFound(IDS[k], _scene->rubies[k]));
    }
    startRoom(_scene);
    attachSkin(std::make_shared<quillfen::kelvara::GameSkin>());
  }
  const std::shared_ptr<RubyScene>& scene() const { return _scene; }
  // Opens the room's own request to the shell to the tests; the shell answers it by laying the
  // gift screen over the room.
  void askForMoreRubies() { actionNotifyMenuNotEnoughDiamonds(); }

 private:
  std::shared_ptr<RubyScene> _scene;
};

// Ignores the level number and hands over a new room before it returns, so a test may start any
// level and still get three rubies with known ids.
LevelSelect::RoomFactory rubyRoomFactory() {
  return [](int, LevelSelect::RoomReady ready) { ready(std::make_shared<RubyRoom>()); };
}

// ---- Helpers ----

void recordRubies(const std::vector<int>& ids) {
  // Only adds to the static record and never clears it, so rubies from an earlier call in the same
  // run stay.
  for (int id : ids) Save::addDiamondDiscovery(id);
}

// Ids start at 0: 4 gives 0, 1, 2 and 3, and 15 gives the full set up to 14.
std::vector<int> firstRubies(int n) {
  std::vector<int> ids;
  for (int id = 0; id < n; ++id) ids.push_back(id);
  return ids;
}

// The ruby door opened the way a player opens it: Play, then Secret Room on the level selection.
DiamondDoorScreen* openDoorScreen(ShellApp& app) {
  // Each step looks up the screen that the last tap should have opened. A missing one ends in
  // null, so the caller's assertion fails and nothing is dereferenced.
  auto* cover = app.top<CoverScreen>();
  if (!cover) return nullptr;
  app.tap(*cover->playButton);
  auto* select = app.top<LevelSelectScreen>();
  if (!select) return nullptr;
  app.tap(*select->secretRoomButton);
  app.advance(300);
  return app.top<DiamondDoorScreen>();
}

// Which of the door's or the collage's fifteen places show, as a string of 0/1 from place 1 on.
template <class Screen>
std::string placesShown(const Screen& s) {
  // Works for either screen because both keep their places in a diamondCollection in place order.
  // Two places shown read as 11 followed by thirteen zeros.
  std::string shown;
  for (const auto& place : s.diamondCollection) shown += place->visible() ? '1' : '0';
  return shown;
}

// The closed door is a group without pictures of its own: it takes taps through its hit area, the
// door's rectangle in the middle of the screen.
void tapClosedDoor(ShellApp& app, DiamondDoorScreen& door) {
  // Half the width and height are added to the left and top edge: 254 + 227.5 = 481.5 across and
  // 15 + 245 = 260 down.
  const platform::Point middle{254 + 455 / 2.0, 15 + 490 / 2.0};
  // A failed assertion leaves only this helper, not the test that called it; the test then goes on
  // without the tap.
  ASSERT_TRUE(app.reaches(*door.door, middle));
  app.runtime().stage().tap(middle);
}

// Valid for 0 to 15 only: a larger n makes 15 - n negative, which turns into a huge string length.
std::string firstPlaces(int n) { return std::string(n, '1') + std::string(15 - n, '0'); }

// Counts from the last clearPlayed on, so tests clear the list right before the tap they ask
// about. The group is checked too, because the sounds switch silences the game through the group
// "Sound".
int timesPlayed(ShellApp& app, const std::string& name) {
  int times = 0;
  for (const auto& p : app.sound().played())
    if (p.name == name) {
      EXPECT_EQ(p.group, "Sound");
      ++times;
    }
  return times;
}

// Reads the saved text and not Save itself, so it shows what a new run would load. A record
// without the list makes the conversion throw.
std::vector<bool> storedRubies(ShellApp& app) {
  return nlohmann::json::parse(app.storedRecord())["save"]["diamonds"]["collected"].get<std::vector<bool>>();
}

// ---- The door ----

TEST(RubyDoor, ShowsAsManyPlacesAsRubiesAndOpensOnlyWithAllFifteenAndTheSecretLevel) {
  struct Case {
    const char* name;
    std::vector<int> rubies;
    bool secretLevel;
    std::string places;
    bool open;
    bool picture;
  };
  // The ids are chosen to tell count from identity: rubies 3 and 7 light places 1 and 2, not 4 and
  // 8. The full set expects no places at all, since the open door replaces the closed one that
  // carries them; without the secret level the closed door stays with all fifteen lit.
  const Case cases[] = {
      {"none", {}, true, firstPlaces(0), false, true},
      {"two-by-count", {3, 7}, true, firstPlaces(2), false, false},
      {"seven", {14, 12, 10, 8, 6, 4, 2}, true, firstPlaces(7), false, true},
      {"fourteen", firstRubies(14), true, firstPlaces(14), false, false},
      {"fifteen", firstRubies(15), true, firstPlaces(0), true, true},
      {"fifteen-no-secret-level", firstRubies(15), false, firstPlaces(15), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShellApp::Options options;
    // Only 666 is denied, so the ordinary levels still exist for the level selection on the way to
    // the door.
    if (!c.secretLevel) options.roomExists = [](int level) { return level != SECRET_LEVEL; };
    ShellApp app(freshFolder(c.name), options);
    app.start();
    // The rubies must be in the record before the door is opened, because the door is drawn from
    // the record when it is built.
    recordRubies(c.rubies);
    DiamondDoorScreen* door = openDoorScreen(app);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(placesShown(*door), c.places);
    EXPECT_EQ(door->openDoor->visible(), c.open);
    // Exactly one of the two doors shows at a time.
    EXPECT_EQ(door->door->visible(), !c.open);
    if (c.picture) app.screenshot(std::string("door-") + c.name);
  }
}

TEST(RubyDoor, TheOpenDoorStartsTheSecretLevel) {
  ShellApp app(freshFolder("storage"));
  app.start();
  recordRubies(firstRubies(15));
  DiamondDoorScreen* door = openDoorScreen(app);
  ASSERT_NE(door, nullptr);
  // Taken before the tap, as a button that bounces would have moved by the time of the check.
  const double y = door->openDoor->y();
  app.tap(*door->openDoor);
  EXPECT_DOUBLE_EQ(door->openDoor->y(), y) << "the door does not bounce";
  // Checked before any time is advanced: the entry is saved by the tap itself and does not wait
  // for the room to appear.
  EXPECT_TRUE(nlohmann::json::parse(app.storedRecord())["save"]["secretRoomOpened"].get<bool>());
  app.advance(600);
  auto* room = dynamic_cast<TestRoom*>(LevelSelect::currentRoom().get());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->level(), SECRET_LEVEL);
  EXPECT_EQ(app.top<DiamondDoorScreen>(), nullptr);
}

TEST(RubyDoor, WithAllRubiesButNoSecretLevelTheClosedDoorOnlyClicks) {
  ShellApp::Options options;
  options.roomExists = [](int level) { return level != SECRET_LEVEL; };
  ShellApp app(freshFolder("storage"), options);
  app.start();
  recordRubies(firstRubies(15));
  DiamondDoorScreen* door = openDoorScreen(app);
  ASSERT_NE(door, nullptr);
  // The counter is not reset for each test, so its value now is the base for the comparison below.
  const int rooms = testRoomsBuilt();
  // Reaching the door took two button taps, whose clicks would otherwise be counted as well.
  app.sound().clearPlayed();
  tapClosedDoor(app, *door);
  // Gives a room that starts late the time to appear, so that the unchanged count below means
  // something.
  app.advance(600);
  EXPECT_EQ(app.top<DiamondDoorScreen>(), door);
  EXPECT_EQ(timesPlayed(app, ViewManager::BUTTON_CLICK_SOUND), 1);
  EXPECT_EQ(testRoomsBuilt(), rooms);
}

TEST(RubyDoor, TheSecretLevelIsAskedOfTheFactoryInUse) {
  {
    // The application lives in its own block and has ended before the factories are swapped by
    // hand further down.
    ShellApp::Options options;
    options.gameRooms = true;
    ShellApp app(freshFolder("game"), options);
    app.start();
    // The game's own factory: the secret levels are its special levels, counted from 666.
    EXPECT_EQ(LevelSelect::roomExists(1), quillfen::kelvara::GameMain::doesRoomExist(1));
    EXPECT_TRUE(LevelSelect::roomExists(1));
    EXPECT_EQ(LevelSelect::roomExists(SECRET_LEVEL), quillfen::kelvara::GameMain::doesRoomSpecialExist(1));
    EXPECT_TRUE(LevelSelect::roomExists(SECRET_LEVEL)) << "the game has its secret level";
    // One past 666 asks for special level 2, which the game lacks, so the answer follows the
    // game's list and is not yes for every high number.
    EXPECT_EQ(LevelSelect::roomExists(SECRET_LEVEL + 1), quillfen::kelvara::GameMain::doesRoomSpecialExist(2));
    EXPECT_FALSE(LevelSelect::roomExists(SECRET_LEVEL + 1));
  }
  // A test factory without a list builds every level; bringing the game's factory back forgets the
  // list that came with the test factory.
  LevelSelect::setRoomFactory(testRoomFactory(), [](int level) { return level < 3; });
  // With the rule level < 3, level 2 passes and 666 does not, which proves that the given list is
  // asked.
  EXPECT_TRUE(LevelSelect::roomExists(2));
  EXPECT_FALSE(LevelSelect::roomExists(SECRET_LEVEL));
  LevelSelect::setRoomFactory(testRoomFactory());
  EXPECT_TRUE(LevelSelect::roomExists(SECRET_LEVEL));
  // An empty factory stands for the game's own. The list passed with it says yes to everything, so
  // a no for 667 shows that it was dropped.
  LevelSelect::setRoomFactory({}, [](int) { return true; });
  EXPECT_FALSE(LevelSelect::roomExists(SECRET_LEVEL + 1));
}

// ---- The gift from the door ----

TEST(RubyGift, TakeFromTheDoorCompletesTheRubiesAndOpensTheDoorWithTheVaultSound) {
  for (bool soundsOn : {true, false}) {
    SCOPED_TRACE(soundsOn);
    ShellApp app(freshFolder(soundsOn ? "on" : "off"));
    app.start();
    recordRubies({2, 5, 11});
    if (!soundsOn) {
      // The setting goes into the record and a new run reads it from there; the assertion after
      // the restart makes sure that the group really is silent. The three rubies have to survive
      // the same restart.
      Save::setSoundsOn(false);
      app.restart();
      ASSERT_EQ(app.sound().groupVolume("Sound"), 0);
    }
    DiamondDoorScreen* door = openDoorScreen(app);
    ASSERT_NE(door, nullptr);
    tapClosedDoor(app, *door);
    auto* gift = app.top<GiftDiamondsScreen>();
    ASSERT_NE(gift, nullptr);
    if (soundsOn) app.screenshot("gift-door");
    // Cleared after the gift has opened, so that only sounds from taking it are counted.
    app.sound().clearPlayed();
    app.tap(*gift->takeButton);

    EXPECT_EQ(app.top<DiamondDoorScreen>(), door) << "the gift closes, the same door shows";
    EXPECT_EQ(Save::diamondsCollected(), 15);
    // Save above is the running state; this is the stored one, so the gift must be written at once
    // and for every ruby, not only as a new total.
    EXPECT_EQ(storedRubies(app), std::vector<bool>(15, true));
    EXPECT_TRUE(door->openDoor->visible());
    EXPECT_FALSE(door->door->visible());
    EXPECT_EQ(placesShown(*door), firstPlaces(0));
    // With sounds off the vault sound must not be started at all: a sound started at volume 0
    // would still be in the list and count as 1.
    EXPECT_EQ(timesPlayed(app, SecretRoom::VAULT_OPEN_SOUND), soundsOn ? 1 : 0);
    if (soundsOn) app.screenshot("door-opened-by-gift");
  }
}

TEST(RubyGift, LaterLeavesTheDoorAsItWasAndTheNextTapOffersTheGiftAgain) {
  ShellApp app(freshFolder("storage"));
  app.start();
  recordRubies(firstRubies(4));
  DiamondDoorScreen* door = openDoorScreen(app);
  ASSERT_NE(door, nullptr);
  // The whole stored text is kept, so any change that Later might write shows up, not only one to
  // the rubies.
  const std::string record = app.storedRecord();
  tapClosedDoor(app, *door);
  ASSERT_NE(app.top<GiftDiamondsScreen>(), nullptr);
  app.tap(*app.top<GiftDiamondsScreen>()->laterButton);
  EXPECT_EQ(app.top<DiamondDoorScreen>(), door);
  EXPECT_EQ(app.storedRecord(), record);
  EXPECT_EQ(placesShown(*door), firstPlaces(4));
  EXPECT_TRUE(door->door->visible());
  EXPECT_FALSE(door->openDoor->visible());

  // The second offer is a new gift; only it answers, and the door opens once.
  tapClosedDoor(app, *door);
  ASSERT_NE(app.top<GiftDiamondsScreen>(), nullptr);
  // From here a first gift still listening would open the door a second time and make the count 2.
  app.sound().clearPlayed();
  app.tap(*app.top<GiftDiamondsScreen>()->takeButton);
  EXPECT_TRUE(door->openDoor->visible());
  EXPECT_EQ(timesPlayed(app, SecretRoom::VAULT_OPEN_SOUND), 1);
}

TEST(RubyGift, ADoorAnswersOnlyTheGiftItOpened) {
  ShellApp app(freshFolder("storage"));
  app.start();
  // Two doors are laid on the root by hand, which play does not need, to have a second listener
  // present when the gift is taken.
  auto beneath = ViewManager::create<SecretRoom>(app.menu());
  app.root().addChild(beneath->view());
  auto above = ViewManager::create<SecretRoom>(app.menu());
  app.root().addChild(above->view());
  tapClosedDoor(app, *above->screen());
  ASSERT_NE(app.top<GiftDiamondsScreen>(), nullptr);
  app.tap(*app.top<GiftDiamondsScreen>()->takeButton);
  EXPECT_TRUE(above->screen()->openDoor->visible());
  EXPECT_FALSE(beneath->screen()->openDoor->visible()) << "drawn only when it is built again";
  // Both doors were built on an empty record. The lower one still shows no places although the
  // record is now full, so nothing has redrawn it.
  EXPECT_EQ(placesShown(*beneath->screen()), firstPlaces(0));
}

// ---- The gift for a room ----

TEST(RubyGift, AGiftForARoomHidesItsMissingRubiesCountsThemAndFliesNothing) {
  ShellApp::Options options;
  options.roomFactory = rubyRoomFactory();
  ShellApp app(freshFolder("storage"), options);
  app.start();
  // One ruby of this room and one from elsewhere: 15 - 2 = 13 are missing, and only 0 and 9 of
  // those lie in the room.
  recordRubies({4, 7});
  LevelSelect::showRoom(app.menu(), 5);
  app.advance(600);
  auto* room = dynamic_cast<RubyRoom*>(LevelSelect::currentRoom().get());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(app.top<RubyRoom>(), room);
  EXPECT_FALSE(room->scene()->rubies[1]->visible()) << "ruby 4 was found before";
  int reported = 0;
  bool anyPlace = false;
  // The listener is added after the room has started, so only reports caused by the gift are
  // counted.
  room->addEventListener(quillfen::escapes::DiamondFoundEvent::FOUND, [&](platform::Event& e) {
    ++reported;
    // A location is where a flying ruby would set out from. One event that has it is enough to
    // keep the flag set to the end.
    anyPlace = anyPlace || dynamic_cast<quillfen::escapes::DiamondFoundEvent&>(e).location().has_value();
  });

  room->askForMoreRubies();
  auto* gift = app.top<GiftDiamondsScreen>();
  ASSERT_NE(gift, nullptr);
  // Second from the top: the gift lies directly over the room, with nothing in between.
  EXPECT_EQ(app.root().getChildAt(app.root().numChildren() - 2), room);
  app.screenshot("gift-room");
  app.tap(*gift->takeButton);

  EXPECT_EQ(app.top<RubyRoom>(), room);
  EXPECT_EQ(reported, 13) << "every ruby the record lacked, reported through the room";
  EXPECT_FALSE(anyPlace);
  // Ruby 4 was hidden before and must stay so; 0 and 9 are hidden by the gift without a tap on
  // them.
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(room->scene()->rubies[k]->visible()) << k;
    EXPECT_TRUE(room->wasDiamondFound(RubyRoom::IDS[k])) << k;
  }
  EXPECT_EQ(storedRubies(app), std::vector<bool>(15, true));
  OverlayView& overlay = *LevelSelect::currentOverlay()->overlay();
  // The number pictures run one ahead of the count: two rubies belong to number3 and fifteen to
  // number16.
  EXPECT_TRUE(overlay.buttonDiamonds_number16->visible());
  EXPECT_FALSE(overlay.buttonDiamonds_number3->visible());
  EXPECT_FALSE(overlay.flyingDiamond->visible());
  // The vault sound belongs to the door, so a gift taken in a room stays without it.
  EXPECT_EQ(timesPlayed(app, SecretRoom::VAULT_OPEN_SOUND), 0);
}

TEST(RubyGift, ARoomGoneBeforeTakeLeavesTheRecordToBeCompleted) {
  ShellApp app(freshFolder("storage"));
  app.start();
  auto room = std::make_shared<RubyRoom>();
  auto gift = ViewManager::create<GiftDiamonds>(app.menu(), room);
  app.root().addChild(gift->view());
  EXPECT_EQ(gift->room(), room);
  // This was the last owner. The null below proves that the gift does not keep its room alive.
  room.reset();
  EXPECT_EQ(gift->room(), nullptr);
  app.tap(*gift->screen()->takeButton);
  // With no room left to report through, the missing rubies go into the record directly, and the
  // screen still closes.
  EXPECT_EQ(Save::diamondsCollected(), 15);
  EXPECT_EQ(app.top<GiftDiamondsScreen>(), nullptr);
}

// ---- The collage ----

TEST(RubyCollage, TheCounterOpensTheCollageWithTheRubiesByCountAndAnyTapClosesIt) {
  for (int rubies : {0, 6, 15}) {
    SCOPED_TRACE(rubies);
    ShellApp app(freshFolder(std::to_string(rubies)));
    app.start();
    std::vector<int> ids;
    // Ids are taken from the top: six rubies are 14 down to 9, yet places 1 to 6 must show,
    // because the collage goes by count.
    for (int k = 0; k < rubies; ++k) ids.push_back(14 - k);
    recordRubies(ids);
    LevelSelect::showRoom(app.menu(), 15);
    app.advance(600);
    // Held as a shared pointer so that the room stays alive and its address stays valid for the
    // comparisons in the loop.
    auto room = LevelSelect::currentRoom();
    ASSERT_NE(room, nullptr);
    OverlayView& overlay = *LevelSelect::currentOverlay()->overlay();

    app.tap(*overlay.buttonDiamonds);
    auto* collage = app.top<DiamondTeaseScreen>();
    ASSERT_NE(collage, nullptr);
    EXPECT_EQ(placesShown(*collage), firstPlaces(rubies));
    EXPECT_EQ(collage->message->text(), "mDiamondMessage");
    if (rubies == 6) app.screenshot("collage");

    // A tap anywhere closes it: over the message, over a ruby picture, in a corner.
    std::vector<platform::DisplayObject*> over{collage->message.get(), collage->diamond13.get(),
                                               collage->diamond15.get()};
    std::vector<platform::Point> points;
    for (auto* o : over) {
      const platform::Rect b = o->getBounds(&app.runtime().stage());
      points.push_back({b.x + b.width / 2, b.y + b.height / 2});
    }
    points.push_back({4, 636});
    for (const platform::Point& p : points) {
      SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
      // The collage is still open for the first point; each tap closes it, so the later points
      // have to open it again.
      if (!app.top<DiamondTeaseScreen>()) app.tap(*overlay.buttonDiamonds);
      collage = app.top<DiamondTeaseScreen>();
      ASSERT_NE(collage, nullptr);
      // The close area must take the tap even where the message or a picture is drawn.
      EXPECT_TRUE(app.reaches(*collage->close, p));
      app.runtime().stage().tap(p);
      EXPECT_EQ(app.top<quillfen::escapes::Room>(), room.get());
    }
  }
}

// ---- The look in other languages ----

// English is drawn by the scenarios above.
TEST(RubyScreens, DrawInOtherLanguagesWithTheirTextsInsideTheirPlates) {
  for (const char* language : {"de-DE", "ru-RU", "ja-JP"}) {
    SCOPED_TRACE(language);
    const std::string tag = std::string(language).substr(0, 2);
    ShellApp::Options options;
    options.languages = {language};
    ShellApp app(freshFolder(tag), options);
    app.start();
    recordRubies(firstRubies(7));

    DiamondDoorScreen* door = openDoorScreen(app);
    ASSERT_NE(door, nullptr);
    // Both rectangles are measured in stage coordinates, so they compare directly whatever their
    // parents are. Only left and right are checked, as a longer translation grows sideways.
    const platform::Rect back = door->backButton_background->getBounds(&app.runtime().stage());
    const platform::Rect backText = door->backButton_caption->getBounds(&app.runtime().stage());
    EXPECT_GE(backText.x, back.x);
    EXPECT_LE(backText.x + backText.width, back.x + back.width);
    app.screenshot("door-7-" + tag);

    tapClosedDoor(app, *door);
    auto* gift = app.top<GiftDiamondsScreen>();
    ASSERT_NE(gift, nullptr);
    // The last child is drawn on top, so finding the actor there proves its place as well as its
    // presence.
    auto* actor = dynamic_cast<quillfen::escapes::Actor*>(gift->getChildAt(gift->numChildren() - 1));
    ASSERT_NE(actor, nullptr) << "the narrator lies over the buttons";
    EXPECT_EQ(actor->line(), quillfen::language::Language::shared().getText(GiftDiamonds::LINE_KEY));
    for (auto* plate : {gift->takeButton.get(), gift->laterButton.get()}) {
      // The order of adding tells the parts apart: child 0 is the plate and child 1 the text on
      // it.
      const platform::Rect p = plate->getChildAt(0)->getBounds(&app.runtime().stage());
      const platform::Rect t = plate->getChildAt(1)->getBounds(&app.runtime().stage());
      EXPECT_GE(t.x, p.x) << plate->name();
      EXPECT_LE(t.x + t.width, p.x + p.width) << plate->name();
    }
    app.advance(300);
    app.screenshot("gift-" + tag);
    // Later, not Take, so the record keeps its seven rubies and the collage below has both lit and
    // empty places.
    app.tap(*gift->laterButton);

    LevelSelect::showRoom(app.menu(), 15);
    app.advance(600);
    app.tap(*LevelSelect::currentOverlay()->overlay()->buttonDiamonds);
    auto* collage = app.top<DiamondTeaseScreen>();
    ASSERT_NE(collage, nullptr);
    const platform::Rect line = collage->message->getBounds(&app.runtime().stage());
    // The limits leave 820 for the line, centred on 480.
    EXPECT_GE(line.x, 70);
    EXPECT_LE(line.x + line.width, 890);
    app.screenshot("collage-" + tag);
  }
}

}  // namespace
}  // namespace shelltest
