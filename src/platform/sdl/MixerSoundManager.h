// MixerSoundManager: the sound manager on SDL2_mixer (44100 Hz, signed 16-bit, stereo).
//
// open() starts SDL audio and the mixer; with no usable audio device it writes one trace line and
// returns nullptr, and the caller keeps a SilentSoundManager. Only one mixer can be open per process
// (a second open() is refused the same way). Destroy it before SDL_Quit(): the destructor halts
// every channel, releases the recordings and closes the device.
//
// Recordings: each registered clip (any rate, mono or stereo, 16-bit) is converted once to the device
// format and kept in memory we own; the same clip registered under several names, or again later,
// is not converted again. A null or unusable clip is refused with one trace line and the name keeps
// what it stood for before. Registering a name again points it at the new recording; a sound that is
// already playing keeps its own recording alive until its channel is done with it.
//
// Playing: every play gets a mixer channel of its own (more are allocated on demand, up to
// kMaxChannels; when all are busy the oldest one-shot is cut off; when all are loops the play is
// refused with a trace line and returns 0). A channel's mixer volume is
// base volume x group volume x (muted ? 0 : 1) x MIX_MAX_VOLUME, applied again to every playing
// channel whenever a group volume or the mute changes. Play ids are never reused; a one-shot that
// has run out no longer counts as playing.
//
// Threads: all calls come from the main thread. The mixer reports finished channels on its audio
// thread; that report only sets a flag, and the channel and its recording are released on the main
// thread at the next call (collectFinished()).
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sound/SoundManager.h"

namespace platform {

class MixerSoundManager : public SoundManager {
 public:
  static constexpr int kMaxChannels = 32;

  static std::shared_ptr<MixerSoundManager> open();
  ~MixerSoundManager() override;
  MixerSoundManager(const MixerSoundManager&) = delete;
  MixerSoundManager& operator=(const MixerSoundManager&) = delete;

  void registerSound(const std::string& name, std::shared_ptr<const SoundClip> clip) override;
  bool hasSound(const std::string& name) const override;
  double groupVolume(const std::string& group) const override;
  void setGroupVolume(const std::string& group, double volume) override;
  PlayId play(const std::string& name, const std::string& group, double volume = 1, bool loop = false) override;
  void stop(PlayId id) override;
  void stopAll() override;
  bool isPlaying(PlayId id) const override;
  bool muted() const override { return _muted; }
  void setMuted(bool muted) override;

  // Releases the channels (and recordings nobody else holds) of sounds that have finished. Every
  // other call does this first; a frame-loop poller may call it to free memory sooner.
  void collectFinished();

  // Inspection for tests.
  int channelVolumeForTests(PlayId id) const;  // the mixer's volume of the sound's channel; -1 if not playing
  int busyChannelsForTests();                  // channels holding a sound
  int allocatedChannelsForTests() const;       // channels the mixer has
  std::size_t conversionsForTests() const { return _conversions; }  // clips converted so far
  std::size_t liveRecordingsForTests();        // converted recordings still held by a name or a channel

 private:
  struct Recording;
  struct Voice {
    PlayId id;
    std::string group;
    double volume;
    bool loop;
    std::shared_ptr<Recording> recording;
  };

  MixerSoundManager(int frequency, unsigned format, int channels);
  std::shared_ptr<Recording> recordingFor(const std::shared_ptr<const SoundClip>& clip, const std::string& name);
  std::shared_ptr<Recording> convert(const SoundClip& clip, const std::string& name) const;
  int freeChannel();
  int mixerVolume(const Voice& v) const;
  void applyVolumes();
  int channelOf(PlayId id) const;

  int _frequency;
  unsigned _format;
  int _channels;
  std::unordered_map<std::string, std::shared_ptr<Recording>> _names;
  // Conversions by source clip (compared by owner, so a freed clip's address never aliases a new one).
  std::map<std::weak_ptr<const SoundClip>, std::weak_ptr<Recording>, std::owner_less<>> _converted;
  std::unordered_map<std::string, double> _groups;
  std::vector<std::optional<Voice>> _voices;  // by mixer channel
  PlayId _nextId = 0;
  std::size_t _conversions = 0;
  bool _muted = false;
};

}  // namespace platform
