#include "TestRoom.h"

#include "platform/media/BitmapData.h"
#include "quillfen/export/ExporterSupport.h"
#include "quillfen/kelvara/GameSkin.h"

namespace shelltest {

using quillfen::exports::ExporterSupport;

namespace {

quillfen::exports::PictureFactory filled(int w, int h, std::uint32_t argb) {
  return [w, h, argb] { return std::make_shared<platform::BitmapData>(w, h, false, argb); };
}

int& built() {
  static int count = 0;
  return count;
}

}  // namespace

TestScene::TestScene(std::shared_ptr<quillfen::util::IPackage> package) : Document("TestScene", std::move(package)) {
  backdrop = ExporterSupport::addSprite(*this, "backdrop", filled(860, 540, 0xFF2F3B33), nullptr,
                                        platform::BlendMode::Normal, 0, 0, 0, 0, 1, true, false, false);
  exit = ExporterSupport::addSprite(*this, "exit", filled(140, 260, 0xFF6B4226), nullptr, platform::BlendMode::Normal,
                                    640, 180, 0, 0, 1, true, true, false);
  ruby = ExporterSupport::addSprite(*this, "ruby", filled(40, 36, 0xFFC8203C), nullptr, platform::BlendMode::Normal,
                                    300, 400, 0, 0, 1, true, true, false);
}

TestRoom::TestRoom(int level, int rubyId) : Room(nullptr), _level(level), _rubyId(rubyId) {
  _scene = createScene<TestScene>();
  actionExit(_scene->exit);
  if (rubyId >= 0) {
    actionDiamondWasFoundBefore(rubyId, actionDisable({_scene->ruby}));
    actionRemove(_scene->ruby, actionDiamondFound(rubyId, _scene->ruby));
  } else {
    _scene->ruby->setEnabled(false);
  }
  startRoom(_scene);
  if (quillfen::escapes::LevelNumber::isShownLevel(level)) levelNumber().setLevel(level);
  attachSkin(std::make_shared<quillfen::kelvara::GameSkin>());
}

quillfen::view::level::LevelSelect::RoomFactory testRoomFactory() {
  return [](int level, quillfen::view::level::LevelSelect::RoomReady ready) {
    ++built();
    ready(std::make_shared<TestRoom>(level, TestRoom::rubyOfLevel(level)));
  };
}

int testRoomsBuilt() { return built(); }

}  // namespace shelltest
