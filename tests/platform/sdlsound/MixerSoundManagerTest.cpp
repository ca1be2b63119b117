/*
 * Plays recordings of constant sample values through the sound manager on SDL's dummy audio driver
 * and checks what comes out of the mixer. A hook that runs after mixing copies the output into a
 * buffer on the audio thread, while the test thread starts, stops and regroups sounds and then
 * looks into that buffer. Because the two run side by side, tests wait for further mixed buffers
 * before they judge a change. The fixture opens the mixer for each test and closes it again, since
 * just one can be open at a time.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/MixerSoundManager.h"
#include "platform/system/Trace.h"

using namespace platform;

namespace {

// A recording of constant sample values, one per channel, so that what the mixer outputs can be
// traced back to the recording (and the volume) that produced it.
std::shared_ptr<SoundClip> constantClip(double seconds, int rate, std::vector<std::int16_t> values) {
  auto c = std::make_shared<SoundClip>();
  c->sampleRate = rate;
  c->channels = int(values.size());
  // The duration becomes a number of frames, a frame being one sample per channel: 0.03 s at 44100
  // Hz gives 1323. The samples are interleaved, so the whole list of values is appended once per
  // frame.
  const auto frames = std::size_t(std::lround(seconds * rate));
  c->samples.reserve(frames * values.size());
  for (std::size_t f = 0; f < frames; ++f) c->samples.insert(c->samples.end(), values.begin(), values.end());
  return c;
}

// Waits, polling, until pred holds; false when the generous deadline passes first.
bool waitUntil(const std::function<bool()>& pred) {
  // The steady clock keeps the deadline unaffected by changes to the system time. The condition is
  // tested before the deadline, so one that already holds returns true without sleeping.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// What the mixer hands the device, frame by frame (stereo, signed 16-bit), read after mixing.
struct Output {
  // Guards the samples and the count, which the audio thread writes while the test thread reads
  // them.
  std::mutex mutex;
  std::vector<std::int16_t> samples;
  std::uint64_t mixes = 0;

  // Called by SDL_mixer on the audio thread, hence static, with the object passed as the user
  // pointer. The length is in bytes, so half of it is the number of 16-bit samples.
  static void SDLCALL postMix(void* self, Uint8* stream, int len) {
    auto& out = *static_cast<Output*>(self);
    std::lock_guard lock(out.mutex);
    const auto* s = reinterpret_cast<const std::int16_t*>(stream);
    out.samples.insert(out.samples.end(), s, s + len / 2);
    ++out.mixes;
  }
  std::uint64_t mixCount() {
    std::lock_guard lock(mutex);
    return mixes;
  }
  // Empties the samples but leaves the mix count running, so that a wait based on that count is
  // not upset.
  void clear() {
    std::lock_guard lock(mutex);
    samples.clear();
  }
  // Waits until the mixer has produced n more buffers.
  bool waitMixes(std::uint64_t n) {
    // The target is relative to the count at the time of the call. mixCount() takes the lock anew
    // for each poll and releases it in between, which lets the audio thread go on mixing.
    const auto target = mixCount() + n;
    return waitUntil([&] { return mixCount() >= target; });
  }
  // Frames whose left and right samples are within a quarter of (left, right).
  std::size_t framesNear(int left, int right) {
    // Samples come in pairs, left then right, so the loop steps by two. For 12000 the accepted
    // range is 9000 to 15000, for 4000 it is 3000 to 5000, so the two recordings used together in
    // one test cannot be confused. An expected 0 has no tolerance at all.
    std::lock_guard lock(mutex);
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2)
      if (std::abs(samples[i] - left) <= std::abs(left) / 4 && std::abs(samples[i + 1] - right) <= std::abs(right) / 4)
        ++n;
    return n;
  }
  std::vector<std::int16_t> lastSamples(std::size_t n) {
    std::lock_guard lock(mutex);
    // The number counts samples, not frames: 2048 are 1024 stereo frames. When fewer have been
    // recorded, the result is shorter, which is why some callers compare against its actual size.
    n = std::min(n, samples.size());
    return {samples.end() - std::ptrdiff_t(n), samples.end()};
  }
};

// Opens the mixer on the dummy driver, hooks the output and collects trace lines for one test.
// Many tests end by checking that the trace is empty.
struct Mixer : ::testing::Test {
  std::shared_ptr<MixerSoundManager> sound;
  Output output;
  std::vector<std::string> traces;
  TraceSink previous;

  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    previous = setTraceSink([this](const std::string& l) { traces.push_back(l); });
    sound = MixerSoundManager::open();
    // Without a mixer the test is skipped, with the last trace line as the reason. The sink is put
    // back right here because TearDown returns early when there is no manager.
    if (!sound) {
      std::string why = traces.empty() ? "" : traces.back();
      setTraceSink(previous);
      GTEST_SKIP() << "the mixer does not open even on SDL's dummy audio driver: " << why;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The recorder assumes signed 16-bit stereo, and the frame counts in the tests assume 44100
    // Hz, so a device with another format stops the test here.
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(rate, 44100);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);
    Mix_SetPostMix(&Output::postMix, &output);
    ASSERT_TRUE(output.waitMixes(1)) << "the dummy device never mixes";
  }
  void TearDown() override {
    if (!sound) return;
    // The hook goes first, so that the mixer no longer writes into the fixture's buffer. Then the
    // mixer closes, and the trace sink is handed back last because it points into this fixture
    // too.
    Mix_SetPostMix(nullptr, nullptr);
    sound.reset();
    setTraceSink(previous);
  }
  // Waits until a one-shot has run out and the buffer it ended in has reached the output.
  void waitForEnd(SoundManager::PlayId id) {
    // An ASSERT in a helper leaves just the helper; the calling test carries on and reports the
    // failure.
    ASSERT_TRUE(waitUntil([&] { return !sound->isPlaying(id); })) << "a one-shot never finished";
    ASSERT_TRUE(output.waitMixes(2));
  }
};

}  // namespace

// Does without the fixture, since it has to open and close the mixer itself and a mixer opened in
// SetUp would be in its way.
TEST(MixerOpen, NoDeviceGivesNullAndOneTraceLineAndOnlyOneMixerOpensAtATime) {
  std::vector<std::string> traces;
  auto previous = setTraceSink([&](const std::string& l) { traces.push_back(l); });
  setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
  EXPECT_EQ(MixerSoundManager::open(), nullptr);
  EXPECT_EQ(traces.size(), 1u);

  setenv("SDL_AUDIODRIVER", "dummy", 1);
  traces.clear();
  auto first = MixerSoundManager::open();
  // Without even a dummy device there is no first mixer, and this part is passed over.
  if (first) {
    EXPECT_TRUE(traces.empty());
    EXPECT_EQ(MixerSoundManager::open(), nullptr);
    EXPECT_EQ(traces, std::vector<std::string>{"Sound: the mixer is already open"});
    // The first one must be closed before the next open can succeed. The mixer opened in the check
    // is not kept, so it closes again at the end of that statement.
    first.reset();
    EXPECT_NE(MixerSoundManager::open(), nullptr) << "closing the mixer lets it open again";
  }
  // The sink writes into a local vector, so it is put back before the vector goes out of scope.
  setTraceSink(previous);
}

TEST_F(Mixer, RecordingsOfAnyRateAndLayoutAreHeardForTheirDurationAndFreeTheirChannel) {
  // One case per layout and rate: a mono recording is heard equally on both sides, a stereo one
  // keeps its sides apart. Different signs left and right would reveal swapped channels.
  struct Case {
    int rate;
    std::vector<std::int16_t> values;  // one constant per channel
    int left, right;                   // as heard on the stereo device
  } cases[] = {
      {11025, {6000}, 6000, 6000},
      {22050, {3000, -5000}, 3000, -5000},
      {44100, {-7000, 2000}, -7000, 2000},
      {48000, {4000}, 4000, 4000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.values.size() << " channel(s) at " << c.rate << " Hz");
    sound->registerSound("Common_Click", constantClip(0.1, c.rate, c.values));
    // Cleared before playing, so that the frames counted at the end belong to this case alone.
    output.clear();
    const auto id = sound->play("Common_Click", "Sound");
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(sound->isPlaying(id));
    EXPECT_EQ(sound->busyChannelsForTests(), 1);
    waitForEnd(id);
    EXPECT_EQ(sound->busyChannelsForTests(), 0);
    // A finished play has no channel any more, which is reported as -1 and so differs from a
    // channel at volume 0.
    EXPECT_EQ(sound->channelVolumeForTests(id), -1);
    // 0.1 s on the device is 4410 frames; resampling may smear a few at the edges.
    EXPECT_NEAR(double(output.framesNear(c.left, c.right)), 4410, 60);
  }
  EXPECT_TRUE(traces.empty());
}

TEST_F(Mixer, LoopPlaysWithoutGapsUntilStopped) {
  sound->registerSound("Music_Theme", constantClip(0.03, 44100, {5000, 5000}));
  output.clear();
  const auto id = sound->play("Music_Theme", "Music", 1, true);
  // The recording is 1323 frames long, so more than 13230 heard frames mean that it has started
  // over about ten times.
  ASSERT_TRUE(waitUntil([&] { return output.framesNear(5000, 5000) > 10 * 1323; }));
  EXPECT_TRUE(sound->isPlaying(id));
  const auto tail = output.lastSamples(2048);
  EXPECT_EQ(tail, std::vector<std::int16_t>(tail.size(), 5000)) << "the loop runs on without a gap";

  sound->stop(id);
  EXPECT_FALSE(sound->isPlaying(id));
  EXPECT_EQ(sound->busyChannelsForTests(), 0);
  // The channel is free at once, but the recorded output still ends with the loop. Two further
  // buffers make the last 2048 samples come from after the stop.
  ASSERT_TRUE(output.waitMixes(2));
  const auto after = output.lastSamples(2048);
  EXPECT_EQ(after, std::vector<std::int16_t>(after.size(), 0));
  sound->stop(id);  // stopping again, or stopping nothing, is harmless
  sound->stop(0);
  EXPECT_GT(sound->play("Music_Theme", "Music"), id) << "ids are not reused";
}

TEST_F(Mixer, GroupVolumeAndMuteReachChannelsAlreadyPlaying) {
  struct Case {
    double base, group;
    bool muted;
    int expected;
  } cases[] = {
      {1, 1, false, 128},   {0.5, 1, false, 64},  {0.5, 0.5, false, 32}, {0.25, 0.5, false, 16},
      {1, 0, false, 0},     {1, 1, true, 0},      {0.5, 0.5, true, 0},   {2, 1, false, 128},
      {NAN, 1, false, 0},   {1, -3, false, 0},    {1, 7, false, 128},
  };
  sound->registerSound("Music_Theme", constantClip(0.05, 44100, {1000, 1000}));
  sound->registerSound("Common_Click", constantClip(0.05, 44100, {1000, 1000}));
  // Looping in another group for the whole test, at 0.5 x 128 = 64. It must follow the mute but
  // not the volume of the Music group.
  const auto effect = sound->play("Common_Click", "Sound", 0.5, true);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "base " << c.base << " group " << c.group << " muted " << c.muted);
    // Undoes what the previous case left behind. The group volume and the mute under test are set
    // after play(), so they must reach a channel that is already running.
    sound->setMuted(false);
    sound->setGroupVolume("Music", 1);
    const auto music = sound->play("Music_Theme", "Music", c.base, true);
    sound->setGroupVolume("Music", c.group);
    sound->setMuted(c.muted);
    EXPECT_EQ(sound->channelVolumeForTests(music), c.expected);
    EXPECT_EQ(sound->channelVolumeForTests(effect), c.muted ? 0 : 64) << "another group is not touched";
    sound->setMuted(false);
    EXPECT_EQ(sound->channelVolumeForTests(effect), 64);
    EXPECT_EQ(sound->muted(), false);
    sound->stop(music);
  }

  // Mute leaves the group volumes as the switches set them; unmuting brings each back.
  sound->setGroupVolume("Music", 0.5);
  // Set to 0 before the mute, so after unmuting the effect stays at 0: the mute ends, but the
  // group's own volume still holds.
  sound->setGroupVolume("Sound", 0);
  sound->setMuted(true);
  EXPECT_EQ(sound->groupVolume("Music"), 0.5);
  EXPECT_EQ(sound->groupVolume("Sound"), 0);
  EXPECT_EQ(sound->groupVolume("Unset"), 1);
  sound->setMuted(false);
  EXPECT_EQ(sound->channelVolumeForTests(effect), 0);
  EXPECT_EQ(sound->groupVolume("Music"), 0.5);
  EXPECT_TRUE(traces.empty());
}

TEST_F(Mixer, MusicSwitchedOnIsHeardAtOnceWithoutRestarting) {
  sound->registerSound("Music_Theme", constantClip(0.05, 44100, {8000, 8000}));
  sound->setGroupVolume("Music", 0);
  const auto music = sound->play("Music_Theme", "Music", 1, true);
  ASSERT_TRUE(output.waitMixes(3));
  EXPECT_EQ(output.lastSamples(2048), std::vector<std::int16_t>(2048, 0));

  sound->setGroupVolume("Music", 0.5);
  ASSERT_TRUE(output.waitMixes(3));
  EXPECT_EQ(output.lastSamples(2048), std::vector<std::int16_t>(2048, 4000));
  EXPECT_TRUE(sound->isPlaying(music));
  EXPECT_EQ(sound->busyChannelsForTests(), 1) << "the same play, not a new one";
}

TEST_F(Mixer, RegisteringANameAgainWhileItPlaysKeepsTheOldRecordingUntilItsChannelIsDone) {
  auto first = constantClip(0.05, 44100, {4000, 4000});
  sound->registerSound("Common_Click", first);
  const auto old = sound->play("Common_Click", "Sound", 1, true);
  first.reset();  // the manager holds its own converted copy

  // Another rate, layout and value under the same name. The old loop must go on at 4000, untouched
  // by the new registration.
  sound->registerSound("Common_Click", constantClip(0.05, 22050, {12000}));
  EXPECT_EQ(sound->liveRecordingsForTests(), 2u) << "the playing channel keeps the old recording";
  ASSERT_TRUE(output.waitMixes(3));
  EXPECT_EQ(output.lastSamples(2048), std::vector<std::int16_t>(2048, 4000));

  sound->stop(old);
  EXPECT_EQ(sound->liveRecordingsForTests(), 1u) << "released once its channel stopped";
  const auto fresh = sound->play("Common_Click", "Sound", 1, true);
  EXPECT_NE(fresh, old);
  ASSERT_TRUE(output.waitMixes(3));
  // The first wait lets the new sound get into the output, the clear drops what was recorded up to
  // then, and the second wait collects fresh buffers in which the old value must not occur.
  output.clear();
  ASSERT_TRUE(output.waitMixes(3));
  EXPECT_GE(output.framesNear(12000, 12000), 2048u) << "the name now plays the new recording";
  EXPECT_EQ(output.framesNear(4000, 4000), 0u);
  EXPECT_TRUE(traces.empty());
}

TEST_F(Mixer, OneClipUnderSeveralNamesIsConvertedOnce) {
  auto shared = constantClip(0.05, 22050, {1000});
  // Four registrations of the same clip, one of them repeating a name, lead to a single
  // conversion. Sharing goes by the clip object and not by its content, as the equal but separate
  // clip further down shows by raising the count to 2.
  for (const char* name : {"Common_Click", "Room1_Click", "Room2_Click", "Common_Click"})
    sound->registerSound(name, shared);
  EXPECT_EQ(sound->conversionsForTests(), 1u);
  EXPECT_EQ(sound->liveRecordingsForTests(), 1u);

  sound->registerSound("Room3_Click", constantClip(0.05, 22050, {1000}));  // equal, but another clip
  EXPECT_EQ(sound->conversionsForTests(), 2u);
  for (const char* name : {"Common_Click", "Room1_Click", "Room2_Click", "Room3_Click"})
    EXPECT_TRUE(sound->hasSound(name)) << name;
}

TEST_F(Mixer, UnknownNamesAndUnusableRecordingsAreTracedOnceAndChangeNothing) {
  sound->registerSound("Common_Click", constantClip(0.05, 44100, {1000, 1000}));
  EXPECT_EQ(sound->play("Room9_Nothing", "Sound"), 0u);
  EXPECT_EQ(traces, std::vector<std::string>{"Sound not registered: Room9_Nothing"});

  // Builds clips whose header and sample count can contradict each other, which constantClip
  // cannot do.
  auto withChannels = [](int rate, int channels, std::size_t samples) {
    auto c = std::make_shared<SoundClip>();
    c->sampleRate = rate;
    c->channels = channels;
    c->samples.assign(samples, 500);
    return std::shared_ptr<const SoundClip>(c);
  };
  // Missing clip, no channels, rates of zero and below, no samples, a single sample that does not
  // fill a stereo frame, and nine channels. The last has 100 whole frames, so it is refused for
  // its channel count.
  const std::shared_ptr<const SoundClip> unusable[] = {
      nullptr, withChannels(44100, 0, 100), withChannels(0, 1, 100), withChannels(-44100, 2, 100),
      withChannels(44100, 1, 0), withChannels(44100, 2, 1), withChannels(44100, 9, 900),
  };
  for (const auto& clip : unusable) {
    traces.clear();
    sound->registerSound("Room9_Bad", clip);
    // The same clip is offered to a name that already has a recording. The refusal costs one trace
    // line per call, so two in this round, and the name keeps what it had.
    sound->registerSound("Common_Click", clip);
    EXPECT_EQ(traces.size(), 2u);
    EXPECT_FALSE(sound->hasSound("Room9_Bad"));
  }
  traces.clear();
  const auto id = sound->play("Common_Click", "Sound");
  EXPECT_TRUE(sound->isPlaying(id)) << "a refused registration keeps the recording the name had";
  EXPECT_TRUE(traces.empty());
}

TEST_F(Mixer, ChannelsGrowUpToTheCapThenTheOldestOneShotGivesWayButLoopsNever) {
  sound->registerSound("Loop", constantClip(0.02, 44100, {10, 10}));
  // Three seconds is meant to outlast the steps below, so that a one-shot that stops has been
  // pushed out and has not simply ended.
  sound->registerSound("Long", constantClip(3, 44100, {10, 10}));
  const int initial = sound->allocatedChannelsForTests();
  std::vector<SoundManager::PlayId> loops;
  // One fewer than the cap, so that the one-shot started next takes the last channel.
  for (int i = 0; i < MixerSoundManager::kMaxChannels - 1; ++i) loops.push_back(sound->play("Loop", "Music", 1, true));
  const auto oldShot = sound->play("Long", "Sound");
  EXPECT_GT(sound->allocatedChannelsForTests(), initial);
  EXPECT_EQ(sound->allocatedChannelsForTests(), MixerSoundManager::kMaxChannels);
  EXPECT_EQ(sound->busyChannelsForTests(), MixerSoundManager::kMaxChannels);

  const auto newShot = sound->play("Long", "Sound");
  EXPECT_FALSE(sound->isPlaying(oldShot));
  EXPECT_TRUE(sound->isPlaying(newShot));
  // A loop may also push out a one-shot. From here on the channels are full of loops, so the next
  // play finds nothing to replace, returns 0 and leaves one trace line.
  const auto lastLoop = sound->play("Loop", "Music", 1, true);
  EXPECT_FALSE(sound->isPlaying(newShot));
  EXPECT_TRUE(sound->isPlaying(lastLoop));
  for (auto id : loops) EXPECT_TRUE(sound->isPlaying(id));
  EXPECT_TRUE(traces.empty());

  EXPECT_EQ(sound->play("Long", "Sound"), 0u) << "every channel holds a loop";
  EXPECT_EQ(traces, std::vector<std::string>{"Sound Long: no free channel"});
  EXPECT_EQ(sound->allocatedChannelsForTests(), MixerSoundManager::kMaxChannels);

  // Frees the channels held by loops too, after which a play gets a channel again.
  sound->stopAll();
  EXPECT_EQ(sound->busyChannelsForTests(), 0);
  for (auto id : loops) EXPECT_FALSE(sound->isPlaying(id));
  EXPECT_NE(sound->play("Long", "Sound"), 0u);
}
