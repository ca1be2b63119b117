/*
 * Checks the game's synthesised recordings as waveforms: length, level, offset, clean ends, and
 * how far similar sounds differ. One list of names is the reference, and the library must hold
 * exactly those, so adding or removing a recording means changing the list too. The tests read
 * clips through a cached lookup, which hands out the same object each time, and one test compares
 * it with a fresh synthesis. Two helpers turn a clip into numbers, one splitting out a channel and
 * the other measuring loudness over a range. The music has rules of its own, because it is stereo,
 * longer, and must loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/sound/SoundManager.h"
#include "platform/system/Trace.h"
#include "quillfen/sounds/BackgroundMusic.h"
#include "quillfen/sounds/Recordings.h"

using platform::SoundClip;
using quillfen::sounds::BackgroundMusic;
using quillfen::sounds::Recordings;

namespace {

const char* const kMusic = "Music_Background";

// Every recording the sound banks register: the shared ones, the menu's, the music, and each
// level's own.
const std::vector<std::string> kGameSounds = {
    "Common_BagRip", "Common_CabinetUnlockOpen", "Common_CarpetRemove", "Common_ChestOpen", "Common_Click",
    "Common_DiamondPickup", "Common_DoorLocked", "Common_Fire", "Common_Gear", "Common_IndoorSoftWalk",
    "Common_ItemSelect", "Common_JumpDown", "Common_LaddersWalk", "Common_LevelComplete",
    "Common_MetalCoverMove", "Common_MetalWalk", "Common_Paper", "Common_PickUpItem", "Common_PickUpItem2",
    "Common_Place", "Common_Rotate", "Common_Screwing", "Common_SecretCaseOpen", "Common_StoneClick",
    "Common_StoneWalk", "Common_Valve1", "Common_Valve2", "Common_Valve3", "Common_Valve4",
    "Common_ValveInsert", "Common_WaterGrab", "Common_WoodBoxClick", "Common_WoodWalk",
    "Common_WoodenChestOpen", "Common_WoodenDoorOpen", "Common_WoodenDoorOpen2",
    "Menu_ButtonClick", "Menu_VaultOpen",
    "Music_Background",
    "Room1_ActorDialogClick", "Room1_PadlockUnlock",
    "Room2_DoorSlide", "Room2_WindowShutters", "Room2_WoodHit",
    "Room3_FireboxOpen", "Room3_Pressure", "Room3_SwapPipes", "Room3_TakeCoal", "Room3_TrainCrash",
    "Room3_TrainDoorOpen",
    "Room4_WoodBrickRemove",
    "Room5_BreadSlice", "Room5_CabinetHoleOpen", "Room5_CupSwap", "Room5_MouseTrapped", "Room5_PlateSwap",
    "Room5_PutPot", "Room5_Scissors", "Room5_SieveUse", "Room5_WoodenDrawer",
    "Room6_Breath", "Room6_PipeLit", "Room6_WindowLocked", "Room6_WindowOpen",
    "Room7_BathWater", "Room7_MirrorBreak", "Room7_PipeInsert", "Room7_PipesFixed", "Room7_StoneDrawer",
    "Room7_ToxinOnWood",
    "Room8_CarFuel", "Room8_Elephant", "Room8_GlassOpen", "Room8_WheelPlace",
    "Room9_DrawerOpen", "Room9_Slingshot", "Room9_TrapdoorOpen",
    "Room10_Engine", "Room10_GoldEggPlace", "Room10_GoldTabletPlace", "Room10_Handle", "Room10_KeyDone",
    "Room10_LaddersPutPipe", "Room10_Pliers", "Room10_PutBelt", "Room10_TeddyRip", "Room10_WindowOpen",
    "Room11_BoxMove", "Room11_Chains", "Room11_Crane", "Room11_Fishing", "Room11_Lantern", "Room11_Scrub",
    "Room11_WedgeAndChains", "Room11_WoodenBoxForceOpen", "Room11_WoodenBoxOpen", "Room11_WoodenChestOpen",
    "Room12_CoinDrop", "Room12_LowerBoat", "Room12_MetalBash", "Room12_Rope", "Room12_WindowClean",
    "Room12_WoodBrickBreak",
    "Room13_BellDong", "Room13_ClockTick", "Room13_FloorDoorOpen", "Room13_KeyInsert", "Room13_LensIn",
    "Room13_LensOut", "Room13_LensPut", "Room13_RuneInsert",
    "Room14_Magnifier", "Room14_ShipTravelDoorsOpen",
    "Room15_ChessOpen", "Room15_DiamondPut", "Room15_PawnPut", "Room15_PawnSelect", "Room15_PenWriting",
    "RoomSpecial_Beep", "RoomSpecial_BucketStonesRemove", "RoomSpecial_ChestDoorSquash",
    "RoomSpecial_ChestDrop", "RoomSpecial_LassoRock", "RoomSpecial_OldChestOpen", "RoomSpecial_PaintingRemove",
    "RoomSpecial_PickaxeStone", "RoomSpecial_SlideDoorClose", "RoomSpecial_SlideDoorOpen",
    "RoomSpecial_StoneDoorOpen", "RoomSpecial_StoneDrawerOpen", "RoomSpecial_StoneTriangle",
    "RoomSpecial_SubmarineArrival", "RoomSpecial_SwordInsert", "RoomSpecial_TerminalReady",
    "RoomSpecial_WaterSplash",
};

// Samples are interleaved, so channel 1 of a stereo clip is samples 1, 3, 5 and so on. The index
// must be below the clip's channel count. Values are scaled so that 32767 becomes 1.0.
std::vector<double> channel(const SoundClip& clip, int ch = 0) {
  std::vector<double> x;
  for (std::size_t i = std::size_t(ch); i < clip.samples.size(); i += std::size_t(clip.channels))
    x.push_back(clip.samples[i] / 32767.0);
  return x;
}

// Root mean square over the samples from "from" up to but not including "to"; 0.3 and 0.4 give
// about 0.354. An empty range gives 0 instead of dividing by zero. The range is not checked
// against the size, so callers must keep it inside.
double rms(const std::vector<double>& x, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += x[i] * x[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

}  // namespace

TEST(Recordings, EveryGameSoundHasAPlausibleRecording) {
  for (const auto& name : kGameSounds) {
    SCOPED_TRACE(name);
    // The ASSERT lines end the whole test at the first bad name, since the checks below
    // dereference the clip and read its first and last samples.
    ASSERT_TRUE(Recordings::hasRecipe(name));
    const auto clip = Recordings::recording(name);
    ASSERT_NE(clip, nullptr);
    ASSERT_FALSE(clip->samples.empty());
    EXPECT_EQ(clip->sampleRate, 44100);
    const bool music = name == kMusic;
    EXPECT_EQ(clip->channels, music ? 2 : 1);
    if (music) {
      EXPECT_GE(clip->durationSeconds(), 20.0);
      EXPECT_LE(clip->durationSeconds(), 40.0);
    } else {
      EXPECT_GE(clip->durationSeconds(), 0.05);
      EXPECT_LE(clip->durationSeconds(), 2.5);
    }
    // Counts samples at the limit. Up to two may touch it, while a flattened wave top would hold
    // more. A sample of -32768 would also fail the peak check, as it scales to slightly more than
    // 1.0.
    int fullScale = 0;
    double peak = 0;
    for (auto s : clip->samples) {
      peak = std::max(peak, std::abs(s / 32767.0));
      if (std::abs(int(s)) >= 32767) ++fullScale;
    }
    EXPECT_GT(peak, 0.3);
    EXPECT_LE(peak, 1.0);
    EXPECT_LE(fullScale, 2) << "no clipping";
    for (int ch = 0; ch < clip->channels; ++ch) {
      const auto x = channel(*clip, ch);
      double mean = 0;
      for (double s : x) mean += s;
      // A mean of 0.005 is about 164 steps out of 32767. It is taken for each channel by itself,
      // so opposite offsets in a stereo clip can't cancel out.
      EXPECT_LT(std::abs(mean / double(x.size())), 0.005) << "no offset";
      EXPECT_GT(rms(x, 0, x.size()), 0.02) << "not silent";
      // The music is left out here because it doesn't fade at its ends; its join is checked in the
      // loop test.
      if (!music) {
        EXPECT_LT(std::abs(x.front()), 0.01) << "starts without a click";
        EXPECT_LT(std::abs(x.back()), 0.01) << "ends without a click";
        // The sound is heard where it is: not all of it in a few samples, not most of it silence.
        const std::size_t tenth = x.size() / 10;
        int heard = 0;
        for (std::size_t part = 0; part < 10; ++part)
          if (rms(x, part * tenth, (part + 1) * tenth) > 0.003) ++heard;
        EXPECT_GE(heard, 4);
      }
    }
  }
}

TEST(Recordings, TheLibraryHoldsExactlyTheGameSounds) {
  const std::set<std::string> expected(kGameSounds.begin(), kGameSounds.end());
  const auto& names = Recordings::names();
  // Comparing sets finds both missing and extra names but hides repeats, which is why the sizes
  // are compared as well.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(names.size(), expected.size()) << "no name twice";
}

TEST(Recordings, EachRecipeIsSynthesisedOnceAndTheSameEveryTime) {
  for (const std::string name : {"Common_Click", "Common_Fire", "Room3_TrainCrash", "Common_LevelComplete",
                                 "RoomSpecial_SubmarineArrival", "Menu_VaultOpen"}) {
    SCOPED_TRACE(name);
    const auto cached = Recordings::recording(name);
    // Compares the pointers, not the contents: a second request must return the cached clip.
    EXPECT_EQ(Recordings::recording(name), cached) << "the same clip object on every request";
    // Goes past the cache and builds a new clip. For the samples to agree, a recipe must not draw
    // on anything that changes between runs, such as an unseeded random source.
    const auto fresh = Recordings::synthesise(name);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, cached);
    EXPECT_EQ(fresh->samples, cached->samples) << "a new synthesis gives the same bytes";
  }
}

TEST(Recordings, SoundsOfOneFamilyDifferFromEachOther) {
  // Sounds that are played at random from a list, or that stand for similar actions, must not be
  // one recording under several names.
  const std::vector<std::vector<std::string>> families = {
      {"Common_Valve1", "Common_Valve2", "Common_Valve3", "Common_Valve4"},
      {"Common_PickUpItem", "Common_PickUpItem2"},
      {"Common_WoodenDoorOpen", "Common_WoodenDoorOpen2"},
      {"Common_StoneWalk", "Common_MetalWalk", "Common_WoodWalk", "Common_IndoorSoftWalk", "Common_LaddersWalk"},
      {"Room13_LensIn", "Room13_LensOut", "Room13_LensPut"},
      {"RoomSpecial_SlideDoorOpen", "RoomSpecial_SlideDoorClose"},
  };
  // Compares each pair once, so the family of five walks gives ten comparisons.
  for (const auto& family : families) {
    for (std::size_t i = 0; i < family.size(); ++i)
      for (std::size_t j = i + 1; j < family.size(); ++j) {
        SCOPED_TRACE(family[i] + " and " + family[j]);
        const auto a = channel(*Recordings::recording(family[i])), b = channel(*Recordings::recording(family[j]));
        // Normalised correlation over the common length: well short of a copy.
        const std::size_t n = std::min(a.size(), b.size());
        double ab = 0, aa = 0, bb = 0;
        for (std::size_t k = 0; k < n; ++k) ab += a[k] * b[k], aa += a[k] * a[k], bb += b[k] * b[k];
        // Dividing by both energies takes loudness out: a copy at half volume still gives 1 and
        // fails. The absolute value catches an inverted copy too. A silent clip would give 0/0,
        // which is not below 0.9 and so fails as well.
        EXPECT_LT(std::abs(ab) / std::sqrt(aa * bb), 0.9);
      }
  }
}

TEST(Recordings, TheMusicLoopsSeamlessly) {
  const auto clip = Recordings::recording(kMusic);
  ASSERT_NE(clip, nullptr);
  // The clip may differ from the stated loop length by one sample at most.
  EXPECT_NEAR(clip->durationSeconds(), BackgroundMusic::loopSeconds(), 1.0 / 44100);
  for (int ch = 0; ch < 2; ++ch) {
    SCOPED_TRACE(ch);
    const auto x = channel(*clip, ch);
    // The step from the last sample back to the first is an ordinary step of the waveform.
    std::vector<double> steps;
    for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
    // Puts the step at the 99.9% position where full sorting would put it; other positions stay
    // unordered, so the next line must use the same index. In a 30 s clip about 1300 steps are
    // larger. Using this value instead of the largest step keeps a few sharp attacks from hiding a
    // jump at the join.
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 0.999), steps.end());
    EXPECT_LE(std::abs(x.front() - x.back()), steps[std::size_t(steps.size() * 0.999)]);
    // And there is no fade on either side of the join: the last and the first 20 ms are about as
    // loud as the half second next to them.
    const std::size_t edge = 44100 / 50, span = 44100 / 2, n = x.size();
    EXPECT_GT(rms(x, n - edge, n) / rms(x, n - span, n - edge), 0.5);
    EXPECT_GT(rms(x, 0, edge) / rms(x, edge, span), 0.5);
    // The ratios say nothing about absolute level, so this makes sure the loop really starts with
    // sound.
    EXPECT_GT(rms(x, 0, edge), 0.02);
  }
  // Stereo: the two sides are not one signal.
  const auto l = channel(*clip, 0), r = channel(*clip, 1);
  EXPECT_NE(l, r);
}

TEST(Recordings, AnUnknownNameTracesAndGetsAPlainClick) {
  std::vector<std::string> lines;
  // The sink writes to a local vector. It is put back before the first ASSERT below, which could
  // otherwise leave the test early with the sink pointing at a vector that is gone.
  const auto previous = platform::setTraceSink([&](const std::string& l) { lines.push_back(l); });
  EXPECT_FALSE(Recordings::hasRecipe("Common_NoSuchSound"));
  // Synthesis reports an unknown name with null, whereas the cached lookup always gives a playable
  // clip here, so its callers get a click instead of a null.
  EXPECT_EQ(Recordings::synthesise("Common_NoSuchSound"), nullptr);
  const auto a = Recordings::recording("Common_NoSuchSound");
  const auto b = Recordings::recording("");
  platform::setTraceSink(previous);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b) << "one shared stand-in";
  EXPECT_FALSE(a->samples.empty());
  EXPECT_LT(a->durationSeconds(), 0.2);
  // The four calls above leave two lines in all, and the first one carries the unknown name.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Common_NoSuchSound"), std::string::npos);
}

TEST(Recordings, RegisterSoundsHandsTheRecordingsToTheSoundManager) {
  // The manager is passed in directly, so this needs no runtime. It must receive the names in the
  // order of the list.
  platform::SilentSoundManager sound;
  Recordings::registerSounds(sound, {"Common_Click", "Room1_PadlockUnlock", "Common_StoneWalk"});
  EXPECT_EQ(sound.registrations(), (std::vector<std::string>{"Common_Click", "Room1_PadlockUnlock", "Common_StoneWalk"}));
  EXPECT_TRUE(sound.hasSound("Room1_PadlockUnlock"));
  // A result other than 0 is expected for a registered name, which shows that the clip can be
  // played and not just found.
  EXPECT_NE(sound.play("Common_Click", "Sound"), 0u);
}
