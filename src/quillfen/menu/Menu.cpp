/*
 * Brings the run up once the root container reaches the stage, and takes it down when the menu
 * root is destroyed. Start-up is one pass through sound, package and adverts, but two things may
 * finish later: synthesised music is picked up by a poller, and the title screen is reached
 * through a package event or a posted task. Those late callbacks either hold the menu weakly or
 * are removed in the destructor.
 */
#include "quillfen/menu/Menu.h"

#include <chrono>
#include <string>

#include "SoundsMenu.h"
#include "SoundsMusic.h"
#include "platform/Runtime.h"
#include "platform/input/InputEvents.h"
#include "platform/sound/SoundManager.h"
#include "platform/system/Trace.h"
#include "quillfen/ads/Publisher.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/LanguageManager.h"
#include "quillfen/kelvara/GameMain.h"
#include "quillfen/menu/MenuBackground.h"
#include "quillfen/moreGames/GameIconManager.h"
#include "quillfen/save/Levels.h"
#include "quillfen/save/Save.h"
#include "quillfen/sounds/Recordings.h"
#include "quillfen/util/FileUtility.h"
#include "quillfen/util/Platform.h"
#include "quillfen/util/packageFormats/MovieAssetPackage.h"
#include "quillfen/util/packageFormats/QuillEscapePackage.h"
#include "quillfen/view/Cover.h"
#include "quillfen/view/ViewManager.h"
#include "quillfen/view/level/LevelSelect.h"
#include "quillfen/view/options/Options.h"

namespace quillfen::menu {

namespace {

// Whether sound banks take the game's synthesised recordings (no other source was installed).
bool gameRecordingsInUse() {
  // Setting a source hands back the one it replaces, so the installed source is read by putting in
  // an empty one and then restoring it.
  auto previous = exports::ExporterSupportSound::setRecordingSource({});
  const bool game = !previous;
  exports::ExporterSupportSound::setRecordingSource(std::move(previous));
  return game;
}

// The game's configuration step (its level classes, its caption renderers, the level debug controls
// off); the level selection counts the levels that exist.
void initGameConfiguration() {
  kelvara::GameMain::initConfiguration();
  save::Levels::setRoomExists([](int level) { return kelvara::GameMain::doesRoomExist(level); });
}

}  // namespace

Menu::Menu() {
  initGameConfiguration();
  _view = std::make_shared<platform::Container>();
  _view->setName("#menu");
  _addedListener = _view->addEventListener(platform::events::ADDED_TO_STAGE, [this](platform::Event&) {
    // Removed before start-up runs, so a later return to the stage does not start the run twice.
    _view->removeEventListener(_addedListener);
    onAddedToStage();
  });
  _view->addChild(MenuBackground::create());
}

Menu::~Menu() {
  // The poller captures this as a raw pointer, so it must go before the members it reads. If the
  // worker is still synthesising, the destruction of _music waits for it, as a future from
  // std::async does.
  if (_musicPoller)
    if (auto* rt = platform::Runtime::currentOrNull()) rt->removePoller(_musicPoller);
  if (auto stage = _stage.lock()) {
    stage->removeEventListener(_keyListener);
    stage->removeEventListener(_activateListener);
    stage->removeEventListener(_deactivateListener);
  }
  // Still registered if the view never reached the stage; its callback captures this, and another
  // holder may keep the view alive longer.
  _view->removeEventListener(_addedListener);
  _view->removeChildren();
  view::level::LevelSelect::endRun();
  view::ViewManager::releaseAll();
}

void Menu::onAddedToStage() {
  escapes::LanguageManager::initFromDevice();
  // The record has to be loaded before startSound, whose option appliers take the switches from
  // it.
  save::Save::load();
  // On the Amazon build there are no adverts: no banner below, no interstitial on the video screen.
  const bool advertsWanted = !util::Platform::isAmazon();

  moreGames::GameIconManager& catalogue = moreGames::GameIconManager::shared();
  catalogue.init("moregames.xml");
  catalogue.sync(ads::Publisher::iconsLink(), ads::Publisher::ICONS_GAME_ID);

  startSound();
  chooseMenuPackage();
  if (advertsWanted) ads::Publisher::ads->showBanner();

  platform::Stage* stage = _view->stage();
  if (!stage) return;
  _stage = std::static_pointer_cast<platform::Stage>(stage->shared_from_this());
  _keyListener = stage->addEventListener(platform::events::KEY_DOWN, [](platform::Event& e) {
    if (auto* key = dynamic_cast<platform::KeyboardEvent*>(&e)) save::Save::eraseOnKey(key->keyCode());
  });
}

void Menu::startSound() {
  platform::Runtime* rt = platform::Runtime::currentOrNull();
  // The music is the slowest recording to synthesise: it is made beside the rest of start-up.
  const bool synthesise = rt && gameRecordingsInUse();
  if (synthesise)
    _music = std::async(std::launch::async,
                        [] { return sounds::Recordings::synthesise(SoundsMusic::MUSIC_BACKGROUND); });
  else
    SoundsMusic{};
  // A temporary is enough: the constructor registers the sounds, and the bank object is not used
  // afterwards.
  SoundsMenu{};
  view::options::Options::applyAnimation();
  if (!rt) return;
  if (!synthesise) {
    startMusic();
  } else {
    _musicPoller = rt->addPoller([this] {
      // A wait of zero seconds only asks whether the worker is done, so the poll does not block a
      // turn.
      if (_music.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
      // The poller goes first, because get() below may be called only once on this future.
      if (auto* r = platform::Runtime::currentOrNull()) r->removePoller(_musicPoller);
      _musicPoller = 0;
      // The bank takes the clip made beside start-up as its recording.
      auto previous = exports::ExporterSupportSound::setRecordingSource(
          [clip = _music.get()](const std::string& name) {
            // Other names, and the music itself if the worker gave no clip, fall back to the
            // ordinary recordings.
            return clip && name == SoundsMusic::MUSIC_BACKGROUND ? clip : sounds::Recordings::recording(name);
          });
      SoundsMusic{};
      exports::ExporterSupportSound::setRecordingSource(std::move(previous));
      startMusic();
    });
  }
  // The same appliers as the options screen's switches, so that the two always agree.
  view::options::Options::applyMusic();
  view::options::Options::applySounds();
  // In the background everything is silent; the switches stay in the group volumes.
  platform::Stage& stage = rt->stage();
  _activateListener = stage.addEventListener(platform::events::ACTIVATE, [](platform::Event&) {
    if (auto* r = platform::Runtime::currentOrNull()) r->sound().setMuted(false);
  });
  _deactivateListener = stage.addEventListener(platform::events::DEACTIVATE, [](platform::Event&) {
    if (auto* r = platform::Runtime::currentOrNull()) r->sound().setMuted(true);
  });
}

void Menu::startMusic() {
  if (auto* rt = platform::Runtime::currentOrNull())
    rt->sound().play(SoundsMusic::MUSIC_BACKGROUND, core::Configuration::musicGroup, MUSIC_VOLUME, true);
}

void Menu::chooseMenuPackage() {
  std::string path;
  if (util::FileUtility::isSupported() && util::Platform::fileExists(MENU_MOVIE)) {
    _package = std::make_shared<util::MovieAssetPackage>();
    path = MENU_MOVIE;
  } else if (util::FileUtility::isSupported() && util::Platform::fileExists(MENU_IMAGE_PACK)) {
    _package = std::make_shared<util::QuillEscapePackage>();
    path = MENU_IMAGE_PACK;
  }
  // Weak, because this menu owns the package and the package keeps its listeners: a strong pointer
  // would form a cycle. It is filled only once a shared_ptr owns the menu, so this must not be
  // called from the constructor.
  std::weak_ptr<Menu> self = weak_from_this();
  if (!_package) {
    platform::trace("Menu: no menu package in " + util::Platform::virtualApplicationDirectory().string() +
                    "; the screens show without pictures");
    if (auto* rt = platform::Runtime::currentOrNull())
      rt->scheduler().post([self] {
        if (auto menu = self.lock()) menu->showTitleScreen();
      });
    return;
  }
  // Both listeners are attached before load(), so that an event sent during that call is not
  // missed.
  _package->addEventListener(platform::events::COMPLETE, [self](platform::Event&) {
    if (auto menu = self.lock()) menu->showTitleScreen();
  });
  _package->addEventListener(platform::events::IO_ERROR, [self](platform::Event&) {
    platform::trace("Menu: the menu package did not load; the screens show without pictures");
    if (auto menu = self.lock()) menu->showTitleScreen();
  });
  try {
    _package->load(util::Platform::resolvePath(path));
  } catch (const std::exception& e) {
    // After an exception neither event can be counted on, so the title screen is posted instead.
    platform::trace(std::string("Menu: the menu package cannot be read: ") + e.what());
    if (auto* rt = platform::Runtime::currentOrNull())
      rt->scheduler().post([self] {
        if (auto menu = self.lock()) menu->showTitleScreen();
      });
  }
}

void Menu::showTitleScreen() {
  // Several paths can lead here, for example an error event followed by an exception from load();
  // the first lays the cover and later ones do nothing.
  if (_titleShown) return;
  _titleShown = true;
  auto cover = view::ViewManager::create<view::Cover>(*this);
  _view->addChild(cover->view());
}

}  // namespace quillfen::menu
