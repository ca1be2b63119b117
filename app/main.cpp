// The executable: sets up the runtime's desktop services and runs the game in a window, or renders
// one frame offscreen with --screenshot. The game starts on its title screen; the developer option
// --level N goes straight on into level N once the title screen is there.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Runtime.h"
#include "platform/links/SystemLinkOpener.h"
#include "platform/media/TextEngine.h"
#include "platform/net/curl/CurlHttpClient.h"
#include "platform/sdl/MixerSoundManager.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlApplication.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlLanguages.h"
#include "platform/sdl/SdlTextEngine.h"
#include "platform/system/Memory.h"
#include "platform/system/Paths.h"
#include "platform/system/Trace.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/menu/Main.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/save/Levels.h"
#include "quillfen/view/level/LevelSelect.h"

namespace {

// The one number --level accepts apart from the run 1 to Levels::maximumLevel().
constexpr int SECRET_LEVEL = quillfen::view::level::LevelSelect::SPECIAL_ROOM;

// The parsed command line. Defaults stand for options not given: an empty screenshot selects the
// window, and level 0 means no level, which is unambiguous because parse rejects --level 0. A
// non-empty error makes main stop with status 2.
struct Options {
  std::string screenshot;
  int frames = 0;
  std::string storage;
  int level = 0;
  bool timeToTitle = false;
  bool help = false;
  std::string error;
};

// True only if strtol consumed the whole text: "12" passes, "12x" leaves end at the x and fails.
// Empty text needs its own test, since end then also points at the terminating zero. out is
// written even on failure.
bool readNumber(const std::string& text, long& out) {
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && !*end;
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the argument after the option and moves i past it, so the loop does not read it as an
    // option itself. It is taken as it stands, even if it begins with dashes. With nothing left it
    // returns an empty string, which readNumber rejects, so --frames and --level then set their
    // own message over this one.
    auto value = [&](const char* what) -> std::string {
      if (i + 1 >= argc) {
        o.error = a + " needs " + what;
        return "";
      }
      return argv[++i];
    };
    if (a == "--screenshot") {
      o.screenshot = value("a file name");
    } else if (a == "--frames") {
      long n = 0;
      if (!readNumber(value("a number"), n) || n < 0) o.error = "--frames needs a number";
      o.frames = int(n);
    } else if (a == "--storage") {
      o.storage = value("a folder");
    } else if (a == "--level") {
      long n = 0;
      if (!readNumber(value("a level number"), n) ||
          !((n >= 1 && n <= quillfen::save::Levels::maximumLevel()) || n == SECRET_LEVEL))
        o.error = "--level needs a level number from 1 to " + std::to_string(quillfen::save::Levels::maximumLevel()) +
                  ", or " + std::to_string(SECRET_LEVEL);
      o.level = int(n);
    } else if (a == "--time-to-title") {
      o.timeToTitle = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else {
      o.error = "unknown option " + a;
    }
    // Stops at the first bad option, so its message is the one main prints.
    if (!o.error.empty()) break;
  }
  return o;
}

// The level range in this text is written out by hand, while parse takes its limit from
// Levels::maximumLevel(); a change there has to be repeated here.
void usage(std::FILE* to) {
  std::fprintf(to,
               "usage: brindlemoor [options]\n"
               "  --screenshot FILE   render one frame offscreen to a PNG file and exit\n"
               "  --frames N          quit after N frames\n"
               "  --storage DIR       keep the progress record in DIR\n"
               "  --level N           start straight into level N (1 to 15, or 666; developers)\n"
               "  --time-to-title     print the milliseconds from start to the first frame of the title\n"
               "                      screen, then quit (benchmarks)\n"
               "  --help              this text\n");
}

// Starts level n once the title screen is on show.
void startLevelWhenReady(platform::Runtime& runtime, const std::shared_ptr<quillfen::menu::Main>& game, int level) {
  // The id exists only once addPoller has returned, yet the callback needs it to remove itself, so
  // both share this heap cell. The weak pointer keeps the poller from holding the game alive; once
  // the game is gone, the poller just takes itself off.
  auto poller = std::make_shared<platform::Runtime::PollerId>(0);
  std::weak_ptr<quillfen::menu::Main> weakGame = game;
  *poller = runtime.addPoller([&runtime, weakGame, poller, level] {
    auto g = weakGame.lock();
    if (!g) return runtime.removePoller(*poller);
    if (!g->menu() || !g->menu()->titleScreenShown()) return;
    runtime.removePoller(*poller);
    quillfen::view::level::LevelSelect::showRoom(*g->menu(), level);
  });
}

// Prints the time since the process started once the title screen has been drawn, and quits.
void quitAfterTitle(platform::Runtime& runtime, platform::SdlApplication& app,
                    const std::shared_ptr<quillfen::menu::Main>& game, std::chrono::steady_clock::time_point start) {
  auto poller = std::make_shared<platform::Runtime::PollerId>(0);
  // Carries the answer of one poll over to the next: the poll that finds the title screen only
  // sets it, and the following one prints and quits.
  auto seen = std::make_shared<bool>(false);
  std::weak_ptr<quillfen::menu::Main> weakGame = game;
  *poller = runtime.addPoller([&runtime, &app, weakGame, start, poller, seen] {
    // The frame after the one that laid the title screen: that one has been drawn by now.
    if (*seen) {
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      std::printf("title %.1f ms\n", ms);
      std::fflush(stdout);
      runtime.removePoller(*poller);
      app.requestQuit();
      return;
    }
    auto g = weakGame.lock();
    *seen = g && g->menu() && g->menu()->titleScreenShown();
  });
}

// Runs frames on a stepped clock until done() holds (or a generous wall-clock deadline passes:
// asset packages decode on worker threads), then lets fades run out.
template <class Done>
void settle(platform::Runtime& runtime, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The game's time moves by a sixtieth of a second per pass, while the deadline counts real time.
  // The one-millisecond delay leaves the decoding threads room to work. Running into the deadline
  // is not reported: the caller carries on with whatever is on the stage.
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    runtime.advance(1000.0 / 60);
    SDL_Delay(1);
  }
  runtime.advance(1500);
}

int screenshot(const Options& opt) {
  // With a manual clock the game's time moves only by the steps settle makes.
  auto clock = std::make_shared<platform::ManualClock>();
  platform::Runtime runtime(clock);
  runtime.setCatchErrors(true);
  runtime.setHttp(std::make_shared<platform::CurlHttpClient>());
  auto game = std::make_shared<quillfen::menu::Main>();
  runtime.stage().addChild(game);
  if (opt.level) startLevelWhenReady(runtime, game, opt.level);
  settle(runtime, [&] {
    // The title screen is enough without a level; with one, a current room is needed as well,
    // which the poller added above asks for during settle's frames.
    if (!game->menu() || !game->menu()->titleScreenShown()) return false;
    return !opt.level || quillfen::view::level::LevelSelect::currentRoom() != nullptr;
  });
  bool ok = platform::renderScreenshot(runtime, opt.screenshot);
  runtime.stage().removeChildren();
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Taken before anything else, so that --time-to-title also counts option parsing, service setup
  // and opening the window.
  const auto start = std::chrono::steady_clock::now();
  Options opt = parse(argc, argv);
  // Tested before help, so --help followed by an unknown option still ends with status 2 and the
  // usage text on stderr.
  if (!opt.error.empty()) {
    std::fprintf(stderr, "brindlemoor: %s\n", opt.error.c_str());
    usage(stderr);
    return 2;
  }
  if (opt.help) {
    usage(stdout);
    return 0;
  }
  if (!opt.storage.empty()) platform::setStorageDirectory(opt.storage);
  platform::keepLargeBlocksOutOfTheHeaps();

  platform::installSdlImageDecoder();
  // Without a text engine the program goes on and none is installed. Each return below this point
  // passes nullptr to setTextEngine first.
  if (auto text = platform::SdlTextEngine::create()) platform::setTextEngine(text);

  // This mode returns before a window, links, clipboard or sound are set up, and it does not look
  // at --frames or --time-to-title.
  if (!opt.screenshot.empty()) {
    int status = screenshot(opt);
    platform::setTextEngine(nullptr);
    return status;
  }

  // Declared before app, which is built on it, so that it is destroyed after app.
  platform::Runtime runtime;
  runtime.setCatchErrors(true);
  runtime.setHttp(std::make_shared<platform::CurlHttpClient>());
  runtime.setLinks(std::make_shared<platform::SystemLinkOpener>());
  platform::SdlApplication::Options appOptions;
  appOptions.frameLimit = opt.frames;
  platform::SdlApplication app(runtime, "Brindlemoor", appOptions);
  if (!app.ok()) {
    platform::trace("Cannot open the game window");
    platform::setTextEngine(nullptr);
    return 1;
  }
  runtime.setClipboard(std::make_shared<platform::SdlClipboard>());
  runtime.setPreferredLanguages(platform::sdlPreferredLanguages());
  // Sound is optional: if open() gives nothing, the game runs without a sound manager.
  if (auto sound = platform::MixerSoundManager::open()) runtime.setSound(sound);

  auto game = std::make_shared<quillfen::menu::Main>();
  runtime.stage().addChild(game);
  if (opt.level) startLevelWhenReady(runtime, game, opt.level);
  if (opt.timeToTitle) quitAfterTitle(runtime, app, game, start);
  app.run();
  // The stage and this function each hold the game, so both let go here, while the runtime, the
  // window and the text engine still exist for anything its teardown uses.
  runtime.stage().removeChildren();
  game.reset();
  platform::setTextEngine(nullptr);
  return 0;
}
