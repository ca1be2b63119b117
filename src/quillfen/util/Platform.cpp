/*
 * Keeps the store name and asset paths given to init in one process-wide state, and builds asset
 * paths from them. A path lookup first passes acceptable, then joins the asset folder, which
 * depends on the development check. Both the folder and that check are worked out once and kept,
 * and init does not clear them, so init has to run before the first lookup for its paths to count.
 */
#include "quillfen/util/Platform.h"

#include <optional>
#include <system_error>

#include "platform/system/Paths.h"
#include "platform/system/Trace.h"
#include "quillfen/util/Assert.h"

namespace quillfen::util {
namespace fs = std::filesystem;

namespace {
struct State {
  std::string name;
  std::string relativeTestAssetPath = "../../Assets/";
  std::string assetDirectory = "Data";
  bool initialised = false;
  // Empty means not worked out yet, which differs from a kept answer of false.
  std::optional<bool> development;
  std::optional<fs::path> assets;
  bool toldUseBeforeInit = false;
};
State& state() {
  static State s;
  return s;
}

void noteUseBeforeInit() {
  auto& s = state();
  if (!s.initialised && !s.toldUseBeforeInit) {
    s.toldUseBeforeInit = true;
    platform::trace("Platform used before init; the default asset paths apply");
  }
}

// Asset paths are the program's own constants: anything that could point elsewhere is refused.
bool acceptable(const std::string& path) {
  bool ok = !path.empty() && path.find('\0') == std::string::npos && path.front() != '/' && path.front() != '\\';
  for (std::size_t start = 0; ok;) {
    std::size_t end = path.find_first_of("/\\", start);
    // Whole names are compared, with both slashes as separators: "a/../b" is refused at its second
    // name, while "a..b" passes.
    if (path.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0) ok = false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // The text is cut at the first NUL, so the trace line holds no NUL byte.
  if (!ok) platform::trace("Asset path refused: \"" + path.substr(0, path.find('\0')) + "\"");
  return ok;
}
}  // namespace

void Platform::init(const std::string& platform, const std::string& relativeTestAssetPath,
                    const std::string& assetDirectory) {
  // Checked before anything is stored, so a refused name leaves the earlier state as it was.
  Assert(platform == GOOGLE_PLAY || platform == AMAZON || platform == APP_STORE || platform == TEST,
         "Platform is not correct.");
  auto& s = state();
  s.name = platform;
  s.relativeTestAssetPath = relativeTestAssetPath;
  s.assetDirectory = assetDirectory;
  s.initialised = true;
}

const std::string& Platform::name() { return state().name; }
bool Platform::isGooglePlay() { return state().name == GOOGLE_PLAY; }
bool Platform::isAmazon() { return state().name == AMAZON; }
bool Platform::isAppStore() { return state().name == APP_STORE; }
bool Platform::isAndroid() { return isGooglePlay() || isAmazon(); }

bool Platform::isDevelopmentEnvironment() {
  auto& s = state();
  if (!s.development) {
    noteUseBeforeInit();
    std::error_code ec;
    // A lookup error also counts as no folder, and so as a development environment.
    s.development = !fs::is_directory(platform::applicationDirectory() / s.assetDirectory, ec);
  }
  return *s.development;
}

fs::path Platform::virtualApplicationDirectory() {
  auto& s = state();
  if (!s.assets) {
    const fs::path app = platform::applicationDirectory();
    // Joined as text: /g/bin with the default paths gives /g/bin/../../Assets/Data. The / operator
    // would drop the application directory if relativeTestAssetPath began with a slash.
    if (isDevelopmentEnvironment())
      s.assets = fs::path(app.native() + "/" + s.relativeTestAssetPath + s.assetDirectory);
    else
      s.assets = app / s.assetDirectory;
  }
  return *s.assets;
}

std::string Platform::resolvePath(const std::string& path) {
  if (!acceptable(path)) return "";
  return (virtualApplicationDirectory() / path).string();
}

bool Platform::fileExists(const std::string& path) {
  if (!acceptable(path)) return false;
  std::error_code ec;
  return fs::exists(virtualApplicationDirectory() / path, ec);
}

void Platform::resetForTests() { state() = State{}; }

}  // namespace quillfen::util
