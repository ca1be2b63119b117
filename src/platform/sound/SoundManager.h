// The sound manager: recordings registered by name, played in named groups ("Music", "Sound")
// whose master volumes scale every sound of the group, also sounds already playing; a global mute
// silences everything without touching the group volumes.
//
// Registering a name again replaces the recording the name stands for; sounds already playing go on
// with the recording they started with. Playing a name that was never registered writes one trace
// line, plays nothing and returns 0. Volumes outside 0..1 are clamped (NaN counts as 0). Play ids
// are never reused.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Decoded audio: interleaved signed 16-bit samples.
struct SoundClip {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;
  double durationSeconds() const {
    return channels > 0 && sampleRate > 0 ? double(samples.size()) / channels / sampleRate : 0;
  }
};

class SoundManager {
 public:
  using PlayId = std::uint64_t;  // 0: nothing was started
  virtual ~SoundManager() = default;

  virtual void registerSound(const std::string& name, std::shared_ptr<const SoundClip> clip) = 0;
  virtual bool hasSound(const std::string& name) const = 0;

  // A group's master volume, 0..1; a group nobody set has volume 1.
  virtual double groupVolume(const std::string& group) const = 0;
  virtual void setGroupVolume(const std::string& group, double volume) = 0;

  // Plays a registered sound in a group at volume (0..1): once, or as an endless loop.
  virtual PlayId play(const std::string& name, const std::string& group, double volume = 1, bool loop = false) = 0;
  virtual void stop(PlayId id) = 0;
  virtual void stopAll() = 0;
  virtual bool isPlaying(PlayId id) const = 0;

  virtual bool muted() const = 0;
  virtual void setMuted(bool muted) = 0;
};

// Keeps every registration, volume and play call and produces no sound: for tests and machines
// without audio. It does not look inside recordings (a null one is kept like any other). A started
// sound counts as playing until it is stopped.
class SilentSoundManager : public SoundManager {
 public:
  struct Played {
    std::string name, group;
    double volume;
    bool loop;
    PlayId id;
  };

  void registerSound(const std::string& name, std::shared_ptr<const SoundClip> clip) override;
  bool hasSound(const std::string& name) const override;
  double groupVolume(const std::string& group) const override;
  void setGroupVolume(const std::string& group, double volume) override;
  PlayId play(const std::string& name, const std::string& group, double volume = 1, bool loop = false) override;
  void stop(PlayId id) override;
  void stopAll() override;
  bool isPlaying(PlayId id) const override;
  bool muted() const override { return _muted; }
  void setMuted(bool m) override { _muted = m; }

  // Every play call that started a sound, in order, with the volume as the caller gave it.
  const std::vector<Played>& played() const { return _played; }
  // Forgets the call log; sounds that are playing go on playing.
  void clearPlayed() { _played.clear(); }
  // The volume a playing sound is heard at now: volume x group volume, 0 when muted or not playing.
  double effectiveVolume(PlayId id) const;
  const std::vector<std::string>& registrations() const { return _registrationOrder; }

 private:
  std::vector<std::pair<std::string, std::shared_ptr<const SoundClip>>> _sounds;
  std::vector<std::string> _registrationOrder;
  std::vector<std::pair<std::string, double>> _groups;
  struct Playing {
    PlayId id;
    std::string group;
    double volume;
  };
  std::vector<Played> _played;
  std::vector<Playing> _playing;
  const Playing* playing(PlayId id) const;
  PlayId _next = 0;
  bool _muted = false;
};

}  // namespace platform
