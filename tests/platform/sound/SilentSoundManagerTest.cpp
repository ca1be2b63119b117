/*
 * Checks the bookkeeping of a sound manager that plays nothing audible: which plays are active,
 * how loud each would be, and what was registered and asked for. Sounds are registered by name,
 * play() returns an id, and that id is then used to query or stop the play. Volume is worked out
 * from the play's own base, its group and the mute switch at the time of asking, so later changes
 * reach sounds already playing. Trace output is captured to check what gets reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/SoundManager.h"
#include "platform/system/Trace.h"

using namespace platform;

namespace {

// The tests never look at the samples; the length only tells one registration from another.
std::shared_ptr<const SoundClip> clip(int samples) {
  auto c = std::make_shared<SoundClip>();
  c->samples.assign(std::size_t(samples), 100);
  return c;
}

// Each test gets a new manager with the same two sounds. Their order here is part of the expected
// registrations() list below, and the earlier trace sink is put back at the end.
struct Silent : ::testing::Test {
  SilentSoundManager sound;
  std::vector<std::string> traces;
  TraceSink previous;
  void SetUp() override {
    previous = setTraceSink([this](const std::string& l) { traces.push_back(l); });
    sound.registerSound("Music_Theme", clip(10));
    sound.registerSound("Common_Click", clip(10));
  }
  void TearDown() override { setTraceSink(previous); }
};

}  // namespace

TEST_F(Silent, EffectiveVolumeIsBaseTimesGroupAndZeroWhileMuted) {
  struct Case {
    double base, group;
    bool muted;
    // Results stay within 0 to 1, and NaN counts as 0: base 2 gives 1, group -0.5 gives 0.
    // Out-of-range values are always paired with 1, so the table does not settle whether the
    // factors or the product are limited.
    double expected;
  } cases[] = {
      {1, 1, false, 1},    {0.5, 1, false, 0.5}, {0.5, 0.5, false, 0.25}, {1, 0, false, 0},
      {1, 1, true, 0},     {0.8, 0.5, true, 0},  {2, 1, false, 1},        {-1, 1, false, 0},
      {NAN, 1, false, 0},  {1, 3, false, 1},     {1, -0.5, false, 0},     {1, NAN, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "base " << c.base << " group " << c.group << " muted " << c.muted);
    // Mute and group volume persist between rows, so every row sets both.
    sound.setMuted(c.muted);
    sound.setGroupVolume("Music", c.group);
    const auto id = sound.play("Music_Theme", "Music", c.base, true);
    ASSERT_NE(id, 0u);
    EXPECT_DOUBLE_EQ(sound.effectiveVolume(id), c.expected);
    sound.stop(id);
  }
}

TEST_F(Silent, GroupVolumeAndMuteChangeSoundsAlreadyPlayingAndMuteLeavesGroupsAlone) {
  EXPECT_DOUBLE_EQ(sound.groupVolume("Music"), 1) << "a group nobody set plays at full volume";
  sound.setGroupVolume("Music", 0);
  // A group at 0 does not refuse the play: it gets an id and runs at volume 0, which lets the
  // music be heard later without a restart.
  const auto music = sound.play("Music_Theme", "Music", 0.5, true);
  const auto click = sound.play("Common_Click", "Sound");
  EXPECT_DOUBLE_EQ(sound.effectiveVolume(music), 0);
  EXPECT_DOUBLE_EQ(sound.effectiveVolume(click), 1);

  sound.setGroupVolume("Music", 1);  // music switched on: heard at once, same play
  EXPECT_TRUE(sound.isPlaying(music));
  EXPECT_DOUBLE_EQ(sound.effectiveVolume(music), 0.5);

  sound.setGroupVolume("Sound", 0.25);
  sound.setMuted(true);
  EXPECT_DOUBLE_EQ(sound.effectiveVolume(music), 0);
  EXPECT_DOUBLE_EQ(sound.effectiveVolume(click), 0);
  // Mute is kept apart from the group volumes, so unmuting brings back 0.5 * 1 and 1 * 0.25 with
  // nothing to restore.
  EXPECT_DOUBLE_EQ(sound.groupVolume("Music"), 1);
  EXPECT_DOUBLE_EQ(sound.groupVolume("Sound"), 0.25);
  sound.setMuted(false);
  EXPECT_DOUBLE_EQ(sound.effectiveVolume(music), 0.5);
  EXPECT_DOUBLE_EQ(sound.effectiveVolume(click), 0.25);

  sound.clearPlayed();  // forgetting the call log does not silence what plays
  EXPECT_DOUBLE_EQ(sound.effectiveVolume(music), 0.5);
}

TEST_F(Silent, UnknownNameIsTracedOnceAndStartsNothing) {
  // Id 0 means nothing started; real ids are never 0, and a refused play is not logged either.
  EXPECT_EQ(sound.play("Room9_Nothing", "Sound"), 0u);
  EXPECT_EQ(traces, std::vector<std::string>{"Sound not registered: Room9_Nothing"});
  EXPECT_TRUE(sound.played().empty());
  EXPECT_FALSE(sound.isPlaying(0));
}

TEST_F(Silent, RegisteringAgainKeepsOneNameAndPlaysGoOnUntilStopped) {
  const auto first = sound.play("Common_Click", "Sound");
  sound.registerSound("Common_Click", clip(20));
  EXPECT_TRUE(sound.hasSound("Common_Click"));
  EXPECT_TRUE(sound.isPlaying(first));
  // The list records every call in order, repeats included, although the name exists once.
  EXPECT_EQ(sound.registrations(), (std::vector<std::string>{"Music_Theme", "Common_Click", "Common_Click"}));

  const auto second = sound.play("Common_Click", "Sound", 0.5);
  const auto music = sound.play("Music_Theme", "Music", 1, true);
  EXPECT_TRUE(first < second && second < music) << "ids grow and are never reused";
  // Fatal, because the entries are indexed next; they stand in call order.
  ASSERT_EQ(sound.played().size(), 3u);
  EXPECT_EQ(sound.played()[1].volume, 0.5);
  EXPECT_TRUE(sound.played()[2].loop);

  sound.stop(second);
  EXPECT_FALSE(sound.isPlaying(second));
  EXPECT_TRUE(sound.isPlaying(first));
  sound.stopAll();
  EXPECT_FALSE(sound.isPlaying(first));
  EXPECT_FALSE(sound.isPlaying(music));
  EXPECT_DOUBLE_EQ(sound.effectiveVolume(music), 0);
  // Stopping everything does not restart the numbering, so an old id cannot come to mean a newer
  // play.
  EXPECT_GT(sound.play("Common_Click", "Sound"), music);
  EXPECT_TRUE(traces.empty());
}
