// The executable: sets up the runtime's desktop services and runs the game in a window, or renders
// one frame offscreen with --screenshot.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "DemoStage.h"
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
#include "platform/system/Paths.h"
#include "platform/system/Trace.h"

namespace {

struct Options {
  std::string screenshot;
  int frames = 0;
  std::string storage;
  bool help = false;
  std::string error;
};

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* what) -> std::string {
      if (i + 1 >= argc) {
        o.error = a + " needs " + what;
        return "";
      }
      return argv[++i];
    };
    if (a == "--screenshot") o.screenshot = value("a file name");
    else if (a == "--frames") {
      std::string v = value("a number");
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end || n < 0) o.error = "--frames needs a number";
      o.frames = int(n);
    } else if (a == "--storage") o.storage = value("a folder");
    else if (a == "--help" || a == "-h") o.help = true;
    else o.error = "unknown option " + a;
    if (!o.error.empty()) break;
  }
  return o;
}

void usage(std::FILE* to) {
  std::fprintf(to,
               "usage: brindlemoor [options]\n"
               "  --screenshot FILE   render one frame offscreen to a PNG file and exit\n"
               "  --frames N          quit after N frames\n"
               "  --storage DIR       keep the progress record in DIR\n"
               "  --help              this text\n");
}

}  // namespace

int main(int argc, char** argv) {
  Options opt = parse(argc, argv);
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

  platform::Runtime runtime;
  runtime.setCatchErrors(true);
  platform::installSdlImageDecoder();
  if (auto text = platform::SdlTextEngine::create()) platform::setTextEngine(text);
  runtime.setHttp(std::make_shared<platform::CurlHttpClient>());
  runtime.setLinks(std::make_shared<platform::SystemLinkOpener>());

  if (!opt.screenshot.empty()) {
    buildDemoStage(runtime);
    bool ok = platform::renderScreenshot(runtime, opt.screenshot);
    platform::setTextEngine(nullptr);
    return ok ? 0 : 1;
  }

  platform::SdlApplication::Options appOptions;
  appOptions.frameLimit = opt.frames;
  platform::SdlApplication app(runtime, "Brindlemoor", appOptions);
  if (!app.ok()) {
    platform::trace("Cannot open the game window");
    return 1;
  }
  runtime.setClipboard(std::make_shared<platform::SdlClipboard>());
  runtime.setPreferredLanguages(platform::sdlPreferredLanguages());
  if (auto sound = platform::MixerSoundManager::open()) runtime.setSound(sound);
  buildDemoStage(runtime);
  app.run();
  runtime.stage().removeChildren();
  platform::setTextEngine(nullptr);
  return 0;
}
