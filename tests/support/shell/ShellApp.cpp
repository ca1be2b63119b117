#include "ShellApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "TestRoom.h"
#include "platform/input/InputEvents.h"
#include "platform/media/TextEngine.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlTextEngine.h"
#include "platform/system/Paths.h"
#include "platform/system/Trace.h"
#include "quillfen/ads/Publisher.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/LanguageManager.h"
#include "quillfen/export/ExporterSupport.h"
#include "quillfen/export/ExporterSupportSound.h"
#include "quillfen/menu/Main.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/moreGames/GameIconManager.h"
#include "quillfen/save/Save.h"
#include "quillfen/util/Platform.h"
#include "quillfen/util/Random.h"
#include "quillfen/util/packageFormats/MovieAssetPackage.h"
#include "quillfen/view/Cover.h"
#include "quillfen/view/ViewManager.h"

namespace shelltest {

namespace fs = std::filesystem;

fs::path freshFolder(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "shell";
  for (char& c : test)
    if (c == '/') c = '_';
  fs::path dir = fs::path(TEST_BINARY_DIR) / "shell-storage" / (test + "-" + name);
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  return dir;
}

fs::path buildFolder() { return fs::path(DOCUMENTS_DATA_DIR).parent_path(); }

namespace {

// The decoder and the text engine of the whole test process.
void installMedia() {
  static const bool done = [] {
    platform::installSdlImageDecoder();
    return true;
  }();
  (void)done;
  static std::shared_ptr<platform::SdlTextEngine> engine = platform::SdlTextEngine::create();
  platform::setTextEngine(engine);
}

std::shared_ptr<const platform::SoundClip> tinyClip() {
  static auto clip = [] {
    auto c = std::make_shared<platform::SoundClip>();
    c->samples.assign(64, 0);
    return std::shared_ptr<const platform::SoundClip>(c);
  }();
  return clip;
}

// Every process-wide state of the game back to its start, as in a new process.
void resetProcess() {
  quillfen::save::Save::resetForTests();
  quillfen::util::Platform::resetForTests();
  quillfen::core::Configuration::resetForTests();
  quillfen::escapes::LanguageManager::resetForTests();
  quillfen::moreGames::GameIconManager::resetForTests();
  quillfen::ads::Publisher::resetForTests();
  quillfen::util::MovieAssetPackage::forgetSharedMoviesForTests();
  quillfen::util::Random::resetForTests();
  quillfen::view::Cover::resetForTests();
}

}  // namespace

ShellApp::ShellApp(fs::path storage) : ShellApp(std::move(storage), Options{}) {}

ShellApp::ShellApp(fs::path storage, Options options) : _storage(std::move(storage)), _options(std::move(options)) {
  installMedia();
  if (!_options.gameRecordings)
    quillfen::exports::ExporterSupportSound::setRecordingSource([](const std::string&) { return tinyClip(); });
  auto lines = _traces;
  platform::setTraceSink([lines](const std::string& line) { lines->push_back(line); });
  begin();
}

ShellApp::~ShellApp() {
  end();
  quillfen::view::level::LevelSelect::setRoomFactory({});
  quillfen::exports::ExporterSupportSound::setRecordingSource({});
  platform::setTraceSink({});
  platform::setTextEngine(nullptr);
  platform::resetPathsForTests();
  resetProcess();
}

void ShellApp::begin() {
  resetProcess();
  platform::resetPathsForTests();
  platform::setApplicationDirectory(_options.applicationDirectory.empty() ? buildFolder() : _options.applicationDirectory);
  platform::setStorageDirectory(_storage);
  if (_options.gameRooms)
    quillfen::view::level::LevelSelect::setRoomFactory({});
  else
    quillfen::view::level::LevelSelect::setRoomFactory(_options.roomFactory ? _options.roomFactory : testRoomFactory(),
                                                        _options.roomExists);
  _clock = std::make_shared<platform::ManualClock>();
  _runtime = std::make_unique<platform::Runtime>(_clock);
  _sound = std::make_shared<platform::SilentSoundManager>();
  _runtime->setSound(_sound);
  _runtime->setPreferredLanguages(_options.languages);
  _main = std::make_shared<quillfen::menu::Main>(_options.adNetworks);
}

void ShellApp::end() {
  if (!_runtime) return;
  _runtime->stage().removeChildren();
  _main.reset();
  _runtime.reset();
  _sound.reset();
}

void ShellApp::start() {
  _runtime->stage().addChild(_main);
  const bool shown = waitFor([this] { return _main->menu() && _main->menu()->titleScreenShown(); });
  ASSERT_TRUE(shown) << "the title screen never came";
}

void ShellApp::restart() {
  end();
  _traces->clear();
  begin();
  start();
}

quillfen::menu::Menu& ShellApp::menu() { return *_main->menu(); }
platform::Container& ShellApp::root() { return *_main->menu()->view(); }

std::vector<std::string> ShellApp::rootNames() {
  std::vector<std::string> names;
  for (const auto& child : root().children()) names.push_back(child->name());
  return names;
}

void ShellApp::advance(double ms) { _runtime->advance(ms); }

bool ShellApp::waitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    _runtime->advance(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool ShellApp::reaches(platform::DisplayObject& object, platform::Point p) {
  platform::DisplayObject* hit = _runtime->stage().hitTestStage(p);
  for (platform::DisplayObject* o = hit; o; o = o->parent())
    if (o == &object) return true;
  return false;
}

void ShellApp::tap(platform::DisplayObject& object) {
  const platform::Rect b = object.getBounds(&_runtime->stage());
  // The middle first, then a grid over the object.
  std::vector<platform::Point> points{{b.x + b.width / 2, b.y + b.height / 2}};
  for (int i = 1; i < 8; ++i)
    for (int j = 1; j < 8; ++j) points.push_back({b.x + b.width * i / 8, b.y + b.height * j / 8});
  for (const platform::Point& p : points) {
    if (!reaches(object, p)) continue;
    _runtime->stage().tap(p);
    return;
  }
  ADD_FAILURE() << "no point of " << object.name() << " takes a tap";
}

void ShellApp::keyDown(int keyCode) { _runtime->stage().keyDown(keyCode); }

void ShellApp::screenshot(const std::string& name) {
  platform::OffscreenRenderer renderer(960, 640);
  ASSERT_TRUE(renderer.ok());
  renderer.render(_runtime->stage());
  const fs::path dir = fs::path(TEST_BINARY_DIR) / "screens";
  std::error_code ec;
  fs::create_directories(dir, ec);
  EXPECT_TRUE(renderer.savePng((dir / (name + ".png")).string()));
}

bool ShellApp::traced(const std::string& part) const {
  for (const auto& line : *_traces)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

std::string ShellApp::storedRecord() const {
  std::ifstream in(_storage / "BrindleMoor.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace shelltest

// fontconfig keeps what it parsed from its configuration files until the process ends; that is
// no leak of the game.
// Weak, since a test may link both shared test libraries, each of which carries it.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
