// Routing one gameplay message through a level's sound banks: a level bank of 80 definitions (about
// 120 entries once expanded) and the common bank, the message matching late in the level bank, in
// the common bank, or nowhere. A tap raises a handful of messages, so the goal is well under
// 5 microseconds a message.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/display/Container.h"
#include "platform/sound/SoundManager.h"
#include "quillfen/escapes/SoundRouter.h"
#include "quillfen/export/ExporterSupportSound.h"

using quillfen::escapes::SoundRouter;
using quillfen::exports::ExporterSupportSound;

namespace {

class LevelBank : public ExporterSupportSound {
 public:
  LevelBank() {
    defineSounds("SceneStack.$.$", {"Common_StoneWalk"});
    for (int i = 0; i < 80; ++i) {
      std::string doc = "Room9Place" + std::to_string(i % 8);
      switch (i % 4) {
        case 0: defineSounds(doc + ".lock$.used.$", {"Room9_Click"}); break;
        case 1: defineSounds(doc + ".object" + std::to_string(i) + ".{show|hide}", {"Room9_Slide"}); break;
        case 2: defineSounds(doc + ".door" + std::to_string(i) + ".used.!key", {"Common_DoorLocked"}); break;
        default: defineSounds("Inventory.add.item" + std::to_string(i), {"Room9_A", "Room9_B"}); break;
      }
    }
  }
};

class CommonBank : public ExporterSupportSound {
 public:
  CommonBank() {
    defineSounds("room.exit.roomFinished", {"Common_LevelComplete"});
    defineSounds("$.{diamond|ruby}.hide", {"Common_DiamondPickup"});
    defineSounds("Inventory.add.$", {"Common_PickUpItem", "Common_PickUpItem2"});
    defineSounds("Inventory.deselect.$", {"Common_ItemSelect"});
    defineSounds("Inventory.select.$", {"Common_ItemSelect"});
  }
};

void routeMessage(benchmark::State& state, const std::string& message) {
  platform::Runtime rt;
  rt.setSound(std::make_shared<platform::SilentSoundManager>());
  auto room = std::make_shared<platform::Container>();
  rt.stage().addChild(room);
  SoundRouter router(room.get());
  router.setSoundHandlers({std::make_shared<LevelBank>(), std::make_shared<CommonBank>()});
  std::size_t picked = 0;
  for (auto _ : state) {
    picked += router.matchSound(message) != nullptr;
    benchmark::DoNotOptimize(picked);
  }
}

void BM_MatchLateInLevelBank(benchmark::State& state) { routeMessage(state, "Room9Place6.door78.used.emptyHanded"); }
void BM_MatchInCommonBank(benchmark::State& state) { routeMessage(state, "Inventory.select.torch"); }
void BM_MatchNowhere(benchmark::State& state) { routeMessage(state, "Room9Place3.box.used.emptyHanded"); }

BENCHMARK(BM_MatchLateInLevelBank);
BENCHMARK(BM_MatchInCommonBank);
BENCHMARK(BM_MatchNowhere);

}  // namespace

BENCHMARK_MAIN();
