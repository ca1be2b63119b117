// The window loop on the offscreen video driver: SDL events reach the runtime as taps, keys and
// focus changes; screenshots; key codes; the device services.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/display/Container.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayChanges.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tweener.h"
#include "platform/input/InputEvents.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlApplication.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlLanguages.h"
#include "platform/system/Trace.h"

using namespace platform;

namespace {

// Takes over the trace output until it is destroyed, then hands it back. It must not be copied or
// moved, since the installed sink points at this object.
struct TraceLog {
  std::vector<std::string> lines;
  TraceSink previous;
  TraceLog() { previous = setTraceSink([this](const std::string& l) { lines.push_back(l); }); }
  ~TraceLog() { setTraceSink(previous); }
};

// Common ground for tests without a screen or sound card. The last argument 0 keeps a driver that
// the environment already names. SetUp runs before the test body, so the variables stand by the
// time a test builds its SdlApplication.
struct Headless : ::testing::Test {
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  // Declared before the runtime, which is built from it; members are initialised in this order.
  // Tests move time forward through this clock by hand.
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  Runtime rt{clock};
};

// Fills just the fields of a button event and leaves the rest zero. SDL_PushEvent copies the event
// into the queue, so the local may go out of scope; nothing happens until a later app.run() takes
// it out.
void pushMouse(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void pushKey(Uint32 type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  SDL_PushEvent(&e);
}

void pushWindow(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  SDL_PushEvent(&e);
}

}  // namespace

TEST(SdlKeys, SdlKeysMapToTheGameKeyCodes) {
  // Both Return and the keypad's Enter give 13. Keys without a code, such as F13, keypad 5 and the
  // unknown key, give 0.
  struct Case {
    SDL_Keycode sdl;
    int code;
  } cases[] = {
      {SDLK_DELETE, 46},   {SDLK_END, 35},     {SDLK_ESCAPE, 27},  {SDLK_RETURN, 13},   {SDLK_KP_ENTER, 13},
      {SDLK_SPACE, 32},    {SDLK_BACKSPACE, 8}, {SDLK_LEFT, 37},   {SDLK_UP, 38},       {SDLK_RIGHT, 39},
      {SDLK_DOWN, 40},     {SDLK_HOME, 36},    {SDLK_PAGEUP, 33},  {SDLK_PAGEDOWN, 34}, {SDLK_INSERT, 45},
      {SDLK_0, 48},        {SDLK_9, 57},       {SDLK_a, 65},       {SDLK_z, 90},        {SDLK_F1, 112},
      {SDLK_F12, 123},     {SDLK_TAB, 9},      {SDLK_LSHIFT, 16},  {SDLK_RCTRL, 17},    {SDLK_F13, 0},
      {SDLK_KP_5, 0},      {SDLK_UNKNOWN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(keyCodeFromSdl(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
}

TEST_F(Headless, EventsBecomeTapsKeysAndFocusChangesAndQuitEndsTheLoop) {
  SdlApplication::Options options;
  options.paced = false;
  SdlApplication app(rt, "test", options);
  ASSERT_TRUE(app.ok());
  EXPECT_TRUE(app.softwareRenderer()) << "a headless driver draws in software";
  EXPECT_EQ(rt.stage().viewportWidth(), 960);

  auto button = std::make_shared<Container>();
  button->setName("button");
  button->graphics().beginFill(0xFF0000);
  button->graphics().drawRect(100, 100, 200, 200);
  button->setButtonMode(true);
  rt.stage().addChild(button);
  std::string log;
  // The type is captured by value because it is the loop's variable, the log by reference so that
  // the listeners write into one string in the order in which they fire.
  for (const char* type : {events::MOUSE_DOWN, events::MOUSE_UP, events::CLICK, events::RIGHT_MOUSE_DOWN,
                           events::RIGHT_MOUSE_UP, events::MOUSE_OVER})
    button->addEventListener(type, [&log, type](Event&) { log += std::string(type) + " "; });
  rt.stage().addEventListener(events::KEY_DOWN, [&](Event& e) {
    log += "key" + std::to_string(static_cast<KeyboardEvent&>(e).keyCode()) + " ";
  });
  rt.stage().addEventListener(events::KEY_UP, [&](Event& e) {
    log += "up" + std::to_string(static_cast<KeyboardEvent&>(e).keyCode()) + " ";
  });
  rt.stage().addEventListener(events::DEACTIVATE, [&](Event&) { log += "deactivate "; });
  rt.stage().addEventListener(events::ACTIVATE, [&](Event&) { log += "activate "; });

  // Drops whatever was queued before this point, such as window events from opening, which would
  // otherwise mix into the log.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // Press and release are at different points, but both inside the button's 100 to 300 square, so
  // they make a click. The middle button and F13 are pushed as well and must leave no entry in the
  // expected log.
  pushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 150, 150);
  pushMouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 160, 160);
  pushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 150, 150);
  pushMouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 150, 150);
  pushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 150, 150);
  pushKey(SDL_KEYDOWN, SDLK_DELETE);
  pushKey(SDL_KEYUP, SDLK_DELETE);
  pushKey(SDL_KEYDOWN, SDLK_F13);
  // The limit counts the frames of one run() and not of the application's whole life: the later
  // calls in this test run again without setting it anew.
  app.setFrameLimit(1);
  app.run();
  EXPECT_EQ(log, "mouseOver mouseDown mouseUp click rightMouseDown rightMouseUp key46 up46 ");
  EXPECT_TRUE(rt.stage().handCursorWanted());
  EXPECT_EQ(app.framesRun(), 1u);

  log.clear();
  pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  app.run();
  EXPECT_FALSE(rt.active());
  pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  // Focus comes back and the application goes to the background within the same run. Both changes
  // must be reported, in order, and the last one decides that the runtime ends up inactive.
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&bg);
  app.run();
  EXPECT_EQ(log, "deactivate activate deactivate ");
  EXPECT_FALSE(rt.active());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // With room for 1000 frames, it is the quit event and not the limit that ends this run.
  app.setFrameLimit(1000);
  std::uint64_t before = app.framesRun();
  app.run();
  EXPECT_EQ(app.framesRun(), before) << "the quit ends the loop before another frame";
}

// A still stage draws nothing; each kind of change draws exactly one frame; a tween draws once per
// step it moves and nothing after its end.
TEST_F(Headless, AFrameIsDrawnAfterEachChangeAndNoneWhileNothingChanges) {
  SdlApplication::Options options;
  options.paced = false;
  SdlApplication app(rt, "test", options);
  ASSERT_TRUE(app.ok());
  // Runs the loop for the given number of frames and returns how many of them were really drawn.
  // Asking for more frames than should be drawn catches a change that keeps on drawing as well as
  // one that is missed.
  auto drawnIn = [&](int frames) {
    const std::uint64_t before = app.framesDrawn();
    app.setFrameLimit(frames);
    app.run();
    return app.framesDrawn() - before;
  };
  auto box = std::make_shared<Shape>();
  box->graphics().beginFill(0x00FF00);
  box->graphics().drawRect(0, 0, 50, 50);
  auto picture = std::make_shared<Bitmap>(std::make_shared<BitmapData>(8, 8, false, 0xFF0000FF));
  auto text = std::make_shared<TextField>();
  auto scene = std::make_shared<Container>();
  rt.stage().addChild(box);
  rt.stage().addChild(picture);
  rt.stage().addChild(text);
  EXPECT_EQ(drawnIn(3), 1u) << "the first frame draws the new stage";
  EXPECT_EQ(drawnIn(20), 0u) << "nothing changed";

  // The entries run in order and lean on one another: the scene must be pushed before it can be
  // reordered or popped. The values that the first three leave behind, x 40, alpha 0.5 and hidden,
  // are set again after the loop to show that repeating them draws nothing.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"move", [&] { box->setX(40); }},
      {"fade", [&] { box->setAlpha(0.5); }},
      {"hide", [&] { box->setVisible(false); }},
      {"text", [&] { text->setText("Level 8"); }},
      {"picture swap", [&] { picture->setBitmapData(std::make_shared<BitmapData>(8, 8, false, 0xFFFF0000)); }},
      {"pixels written", [&] { picture->bitmapData()->setPixel32(1, 1, 0xFFFFFFFF); }},
      {"scene pushed", [&] { rt.stage().addChild(scene); }},
      {"reordered", [&] { rt.stage().setChildIndex(scene.get(), 0); }},
      {"scene popped", [&] { rt.stage().removeChild(scene.get()); }},
      {"redrawn shape", [&] { box->graphics().clear(); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    EXPECT_EQ(drawnIn(3), 1u) << what;
  }
  // Setting what already stands changes nothing.
  box->setX(40);
  box->setAlpha(0.5);
  box->setVisible(false);
  EXPECT_EQ(drawnIn(5), 0u);

  // Five steps of 20 ms make up the tween's 0.1 s. The fifth reaches the end and still draws,
  // since it moves the picture to its final place; after it the tweener holds nothing.
  rt.tweener().to(picture, 0.1, TweenProps{.x = 100});
  for (int step = 1; step <= 5; ++step) {
    clock->set(step * 20.0);
    EXPECT_EQ(drawnIn(1), 1u) << "tween step " << step;
  }
  EXPECT_EQ(rt.tweener().count(), 0u);
  clock->set(400);
  EXPECT_EQ(drawnIn(10), 0u) << "after the tween's end";

  // A hidden window draws nothing until it is shown again.
  pushWindow(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_EQ(drawnIn(2), 0u);
  // The move is made while the window is minimised and must not cause a draw there. After the
  // window is restored a single frame is drawn, and then it is still again.
  box->setX(0);
  EXPECT_EQ(drawnIn(3), 0u);
  pushWindow(SDL_WINDOWEVENT_RESTORED);
  EXPECT_EQ(drawnIn(3), 1u);
  EXPECT_EQ(drawnIn(3), 0u);
}

TEST_F(Headless, ScreenshotRunsOneFrameAndWritesTheStage) {
  TraceLog log;
  rt.stage().setColor(0x336699);
  int frames = 0;
  rt.stage().addEventListener(events::ENTER_FRAME, [&](Event&) { ++frames; });
  auto marker = std::make_shared<Shape>();
  marker->graphics().beginFill(0xFFFFFF);
  marker->graphics().drawRect(0, 0, 10, 10);
  rt.stage().addChild(marker);
  std::string path = std::string(TEST_BINARY_DIR) + "/screenshot-test.png";
  // 480 x 320 halves the 960 x 640 stage, so the 10 x 10 marker covers 5 x 5 pixels: (2, 2) is
  // inside it and (6, 6) shows the stage colour.
  ASSERT_TRUE(renderScreenshot(rt, path, 480, 320));
  EXPECT_EQ(frames, 1);
  // The file is read back as raw bytes and decoded, so the checks cover what was written to disk
  // and not a picture still in memory.
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto shot = decodeImageWithSdl(bytes);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 480);
  EXPECT_EQ(shot->height(), 320);
  EXPECT_EQ(shot->getPixel32(2, 2), 0xFFFFFFFFu) << "the stage is drawn at half size";
  EXPECT_EQ(shot->getPixel32(6, 6), 0xFF336699u);
  std::remove(path.c_str());
  EXPECT_TRUE(log.lines.empty());
  // The directory does not exist, so the call returns false and adds the one trace line; the log
  // was empty up to here.
  EXPECT_FALSE(renderScreenshot(rt, std::string(TEST_BINARY_DIR) + "/missing/dir/shot.png"));
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(Headless, PreferredLanguagesAreLowerCaseCodesAndClipboardKeepsText) {
  std::string saved = std::getenv("LANG") ? std::getenv("LANG") : "";
  // LANGUAGE and LC_ALL can outrank LANG, so they are cleared to let LANG alone decide. From
  // zh_CN.UTF-8 the encoding is dropped, the underscore becomes a hyphen and the letters become
  // lower case.
  unsetenv("LANGUAGE");
  unsetenv("LC_ALL");
  setenv("LANG", "zh_CN.UTF-8", 1);
  auto langs = sdlPreferredLanguages();
  ASSERT_FALSE(langs.empty());
  EXPECT_EQ(langs[0], "zh-cn");
  // LANG outlives this test within the process, so it is put back. An empty saved value stands for
  // a variable that was not set.
  if (saved.empty()) unsetenv("LANG");
  else setenv("LANG", saved.c_str(), 1);

  SdlClipboard clip;
  clip.setText("level 7: 4-2-9");
  EXPECT_EQ(clip.text(), "level 7: 4-2-9");
}
