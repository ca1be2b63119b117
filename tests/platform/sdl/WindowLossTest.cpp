// The end of the window loop when the window goes: a close request ends it like a quit; on a real
// X server (Xvfb, when installed) a window destroyed under the game ends the loop as a close does
// instead of killing the process, and a display that goes away ends the process with status 0.
#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/display/Shape.h"
#include "platform/events/Event.h"
#include "platform/sdl/SdlApplication.h"
#include "platform/system/Trace.h"

using namespace platform;

namespace {

struct TraceLog {
  std::vector<std::string> lines;
  TraceSink previous;
  TraceLog() { previous = setTraceSink([this](const std::string& l) { lines.push_back(l); }); }
  ~TraceLog() { setTraceSink(previous); }
  bool has(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

// A private X server for one test: Xvfb on a display it picks itself.
class Xvfb {
 public:
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    _pid = fork();
    if (_pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server goes with the test, however the test ends
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (_pid > 0 && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) _display = ":" + number;
  }
  ~Xvfb() { stop(); }
  bool running() const { return !_display.empty(); }
  const std::string& display() const { return _display; }
  void stop() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
    _pid = -1;
  }

 private:
  pid_t _pid = -1;
  std::string _display;
};

// The video driver and display of the test, put back afterwards.
class OnDisplay {
 public:
  explicit OnDisplay(const std::string& display) {
    save("SDL_VIDEODRIVER");
    save("DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", display.c_str(), 1);
  }
  ~OnDisplay() {
    for (const auto& [name, value] : _saved)
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::unique_ptr<std::string>>> _saved;
  void save(const char* name) {
    const char* v = std::getenv(name);
    _saved.emplace_back(name, v ? std::make_unique<std::string>(v) : nullptr);
  }
};

// Something that changes every frame, so that every frame draws into the window.
void keepDrawing(Runtime& rt) {
  auto box = std::make_shared<Shape>();
  box->graphics().beginFill(0x336699);
  box->graphics().drawRect(0, 0, 50, 50);
  rt.stage().addChild(box);
  auto* raw = box.get();
  rt.stage().addEventListener(events::ENTER_FRAME, [raw](Event&) { raw->setX(raw->x() < 500 ? raw->x() + 1 : 0); });
}

TEST(WindowLoss, ACloseRequestEndsTheLoopAsAQuitDoes) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  struct Case {
    const char* name;
    SDL_Event event;
  };
  std::vector<Case> cases(3);
  cases[0].name = "quit";
  cases[0].event.type = SDL_QUIT;
  cases[1].name = "window close";
  cases[1].event.type = SDL_WINDOWEVENT;
  cases[1].event.window.event = SDL_WINDOWEVENT_CLOSE;
  cases[2].name = "application terminating";
  cases[2].event.type = SDL_APP_TERMINATING;
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt{std::make_shared<ManualClock>()};
    SdlApplication::Options options;
    options.paced = false;
    options.frameLimit = 1000;
    SdlApplication app(rt, "test", options);
    ASSERT_TRUE(app.ok());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_PushEvent(&c.event);
    app.run();
    EXPECT_EQ(app.framesRun(), 0u) << "the loop ends before another frame";
  }
}

TEST(WindowLoss, AWindowDestroyedUnderTheGameEndsTheLoopLikeAClose) {
  Xvfb server;
  if (!server.running()) GTEST_SKIP() << "no Xvfb";
  OnDisplay on(server.display());
  TraceLog log;
  Runtime rt{std::make_shared<ManualClock>()};
  keepDrawing(rt);
  SdlApplication::Options options;
  options.paced = false;
  options.forceSoftware = true;
  SdlApplication app(rt, "test", options);
  ASSERT_TRUE(app.ok()) << "a window on the X server";
  app.setFrameLimit(5);
  app.run();
  ASSERT_EQ(app.framesRun(), 5u);

  // Another client destroys every top-level window: the game's.
  Display* other = XOpenDisplay(server.display().c_str());
  ASSERT_NE(other, nullptr);
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  XQueryTree(other, DefaultRootWindow(other), &root, &parent, &children, &count);
  ASSERT_GT(count, 0u);
  for (unsigned i = 0; i < count; ++i) XDestroyWindow(other, children[i]);
  XFree(children);
  XSync(other, False);
  XCloseDisplay(other);

  app.setFrameLimit(100000);
  app.run();
  EXPECT_LT(app.framesRun(), 1000u) << "the loop ended on the window's loss";
  EXPECT_TRUE(log.has("The game window is gone"));
  // Ended as a close: run() comes back; running it again ends at once.
  const auto frames = app.framesRun();
  app.run();
  EXPECT_EQ(app.framesRun(), frames);
}

TEST(WindowLoss, ADisplayThatGoesAwayEndsTheProcessWithStatusZero) {
  if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Xvfb server;
        if (!server.running()) std::_Exit(3);
        OnDisplay on(server.display());
        Runtime rt{std::make_shared<ManualClock>()};
        keepDrawing(rt);
        SdlApplication::Options options;
        options.paced = false;
        options.forceSoftware = true;
        SdlApplication app(rt, "test", options);
        if (!app.ok()) std::_Exit(4);
        app.setFrameLimit(5);
        app.run();
        server.stop();
        app.setFrameLimit(100000);
        app.run();
        std::_Exit(5);  // the loop must not go on without a display
      },
      ::testing::ExitedWithCode(0), "The connection to the display is gone");
}

}  // namespace
