/*
 * Plays registered clips on SDL_mixer channels. registerSound() converts a clip to the device
 * format and binds it to a name; play() finds a channel, starts the recording there and stores a
 * Voice at that channel's index. The Voice shares ownership of the recording, so the samples
 * outlive a change of name while the mixer reads them. When a channel ends, the mixer sets a bit
 * in g_finished, and collectFinished() later empties the matching voice. Bits of an earlier sound
 * must be collected before its channel gets a new voice, or the new voice would be dropped.
 */
#include "platform/sdl/MixerSoundManager.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/system/Trace.h"

namespace platform {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;

// Channels the mixer reported finished and the main thread has not collected yet, one bit per
// channel. Written on the audio thread (or inside Mix_HaltChannel), read and cleared on the main one.
std::atomic<std::uint64_t> g_finished{0};
std::atomic<bool> g_open{false};
static_assert(MixerSoundManager::kMaxChannels <= 64, "one bit per channel in g_finished");

void SDLCALL channelFinished(int channel) {
  // Channel 3 sets the value 8. The atomic OR keeps the bits of other channels that ended since
  // the last collection.
  if (channel >= 0 && channel < 64) g_finished.fetch_or(std::uint64_t(1) << channel);
}

double unitInterval(double v) { return v > 0 ? (v < 1 ? v : 1) : 0; }  // NaN gives 0

std::string sdlError() { return SDL_GetError(); }

}  // namespace

// A clip converted to the device format, and the chunk the mixer plays from it.
struct MixerSoundManager::Recording {
  std::vector<Uint8> pcm;
  Mix_Chunk chunk{};
  Recording() = default;
  // The chunk points into pcm, so a copy's chunk would still point at the samples of the original.
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;
};

std::shared_ptr<MixerSoundManager> MixerSoundManager::open() {
  if (g_open.exchange(true)) {
    trace("Sound: the mixer is already open");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    trace("Sound: no audio device (" + sdlError() + ")");
    // Each failure undoes the steps before it and gives the flag back, so a later open() can try
    // again.
    g_open = false;
    return nullptr;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
    trace("Sound: the mixer could not open the audio device (" + std::string(Mix_GetError()) + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may run with other settings than those asked for, so clips are converted to what
  // the mixer reports.
  Mix_QuerySpec(&frequency, &format, &channels);
  g_finished = 0;
  Mix_ChannelFinished(channelFinished);
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<MixerSoundManager>(new MixerSoundManager(frequency, format, channels));
}

MixerSoundManager::MixerSoundManager(int frequency, unsigned format, int channels)
    : _frequency(frequency), _format(format), _channels(channels) {
  // An argument of -1 only asks for the current number of channels. Each gets one voice slot, up
  // to kMaxChannels.
  _voices.resize(std::size_t(std::max(0, std::min(Mix_AllocateChannels(-1), kMaxChannels))));
}

MixerSoundManager::~MixerSoundManager() {
  // After the halt the audio thread touches no chunk of ours, so the recordings may go.
  Mix_HaltChannel(-1);
  Mix_ChannelFinished(nullptr);
  _voices.clear();
  _names.clear();
  _converted.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // The halt above set bits for the channels it stopped; they must not reach the next manager.
  // g_open is released last, when the device is closed.
  g_finished = 0;
  g_open = false;
}

void MixerSoundManager::collectFinished() {
  std::uint64_t done = g_finished.exchange(0);
  // For the value 5, binary 101, voices 0 and 2 are emptied, and the loop ends once no bits are
  // left.
  for (std::size_t ch = 0; done && ch < _voices.size(); ++ch, done >>= 1)
    if (done & 1) _voices[ch].reset();
}

// ---------------------------------------------------------------------------------------------
// Recordings

void MixerSoundManager::registerSound(const std::string& name, std::shared_ptr<const SoundClip> clip) {
  collectFinished();
  if (!clip) {
    trace("Sound " + name + ": no recording given");
    return;
  }
  if (auto recording = recordingFor(clip, name)) _names[name] = std::move(recording);
}

bool MixerSoundManager::hasSound(const std::string& name) const { return _names.count(name) != 0; }

std::shared_ptr<MixerSoundManager::Recording> MixerSoundManager::recordingFor(
    const std::shared_ptr<const SoundClip>& clip, const std::string& name) {
  // The map owns neither clips nor recordings. Once no name or voice holds a recording, its entry
  // is dropped here, and registering the clip again converts it again.
  std::erase_if(_converted, [](const auto& entry) { return entry.second.expired(); });
  if (auto it = _converted.find(clip); it != _converted.end())
    if (auto recording = it->second.lock()) return recording;
  auto recording = convert(*clip, name);
  if (recording) {
    ++_conversions;
    _converted[clip] = recording;
  }
  return recording;
}

std::shared_ptr<MixerSoundManager::Recording> MixerSoundManager::convert(const SoundClip& clip,
                                                                        const std::string& name) const {
  if (clip.channels < 1 || clip.channels > 8 || clip.sampleRate < 1000 || clip.sampleRate > 384000) {
    trace("Sound " + name + ": unusable recording (" + std::to_string(clip.channels) + " channels at " +
          std::to_string(clip.sampleRate) + " Hz)");
    return nullptr;
  }
  // Rounds down to whole frames: 7 samples in stereo give 3 frames, and the last sample is
  // ignored.
  const std::size_t frames = clip.samples.size() / std::size_t(clip.channels);
  if (frames == 0) {
    trace("Sound " + name + ": empty recording");
    return nullptr;
  }
  // One conversion over the whole clip: the resampler sees every sample, so nothing is held back
  // at the end (a streaming conversion drops its last resampler block).
  SDL_AudioCVT cvt;
  // The result is negative on an error, 0 when the clip already has the device format and positive
  // when a conversion is needed.
  const int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip.channels), clip.sampleRate,
                                      SDL_AudioFormat(_format), Uint8(_channels), _frequency);
  if (built < 0) {
    trace("Sound " + name + ": cannot convert the recording (" + sdlError() + ")");
    return nullptr;
  }
  const std::size_t inBytes = frames * std::size_t(clip.channels) * sizeof(std::int16_t);
  // SDL converts in place, so the buffer must hold the largest intermediate size. With len_mult 4,
  // an input of 88200 bytes needs 352800. SDL counts these bytes in an int, hence the limit below.
  const std::size_t workBytes = inBytes * std::size_t(std::max(1, cvt.len_mult));
  if (workBytes > std::size_t(std::numeric_limits<int>::max())) {
    trace("Sound " + name + ": recording too long");
    return nullptr;
  }
  auto recording = std::make_shared<Recording>();
  auto& out = recording->pcm;
  out.resize(workBytes);
  std::memcpy(out.data(), clip.samples.data(), inBytes);
  if (built > 0) {
    cvt.buf = out.data();
    cvt.len = int(inBytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      trace("Sound " + name + ": cannot convert the recording (" + sdlError() + ")");
      return nullptr;
    }
    // len_cvt is the size actually produced, which can be smaller than the work buffer.
    out.resize(std::size_t(std::max(0, cvt.len_cvt)));
  } else {
    out.resize(inBytes);
  }
  const std::size_t frameBytes = std::size_t(SDL_AUDIO_BITSIZE(_format) / 8) * std::size_t(_channels);
  // Keeps whole frames only: with 16-bit stereo a frame is 4 bytes, so 10 bytes become 8. A frame
  // size of 0 empties the buffer, which is refused next.
  out.resize(frameBytes ? out.size() - out.size() % frameBytes : 0);
  if (out.empty() || out.size() > std::numeric_limits<Uint32>::max()) {
    trace("Sound " + name + ": cannot convert the recording");
    return nullptr;
  }
  // This may move the samples, so it has to come before abuf takes their address. After that pcm
  // must not change size.
  out.shrink_to_fit();
  // Zero marks the samples as not allocated by the mixer; pcm owns them.
  recording->chunk.allocated = 0;
  recording->chunk.abuf = out.data();
  recording->chunk.alen = Uint32(out.size());
  recording->chunk.volume = MIX_MAX_VOLUME;
  return recording;
}

// ---------------------------------------------------------------------------------------------
// Volumes

double MixerSoundManager::groupVolume(const std::string& group) const {
  auto it = _groups.find(group);
  // A group whose volume was never set plays at full volume.
  return it == _groups.end() ? 1 : it->second;
}

void MixerSoundManager::setGroupVolume(const std::string& group, double volume) {
  _groups[group] = unitInterval(volume);
  applyVolumes();
}

void MixerSoundManager::setMuted(bool muted) {
  _muted = muted;
  applyVolumes();
}

int MixerSoundManager::mixerVolume(const Voice& v) const {
  if (_muted) return 0;
  // A sound at 0.5 in a group at 0.5 gets 0.25 x 128 = 32.
  return std::clamp(int(std::lround(v.volume * groupVolume(v.group) * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

// Recomputes from the base volume kept in each voice, so unmuting or raising a group restores the
// earlier loudness exactly.
void MixerSoundManager::applyVolumes() {
  collectFinished();
  for (std::size_t ch = 0; ch < _voices.size(); ++ch)
    if (_voices[ch]) Mix_Volume(int(ch), mixerVolume(*_voices[ch]));
}

// ---------------------------------------------------------------------------------------------
// Playing

int MixerSoundManager::freeChannel() {
  for (std::size_t ch = 0; ch < _voices.size(); ++ch)
    if (!_voices[ch]) return int(ch);
  if (int(_voices.size()) < kMaxChannels) {
    // Doubles the channels, with a minimum of 8: 8 become 16, then 32. The mixer may grant fewer,
    // so the slots follow its answer.
    const int want = std::min(kMaxChannels, std::max(8, int(_voices.size()) * 2));
    const int have = std::min(kMaxChannels, Mix_AllocateChannels(want));
    if (have > int(_voices.size())) {
      const int first = int(_voices.size());
      _voices.resize(std::size_t(have));
      return first;
    }
  }
  // Every channel is busy: cut off the oldest one-shot; loops are never cut off.
  int oldest = -1;
  // The first loop found no empty slot, so each one can be dereferenced. Ids only grow, so the
  // smallest belongs to the oldest sound.
  for (std::size_t ch = 0; ch < _voices.size(); ++ch)
    if (!_voices[ch]->loop && (oldest < 0 || _voices[ch]->id < _voices[std::size_t(oldest)]->id)) oldest = int(ch);
  if (oldest >= 0) {
    Mix_HaltChannel(oldest);
    // The halt has just set this channel's bit. Left in place, it would make the next collection
    // drop the voice about to start here.
    collectFinished();
    _voices[std::size_t(oldest)].reset();
  }
  return oldest;
}

SoundManager::PlayId MixerSoundManager::play(const std::string& name, const std::string& group, double volume,
                                             bool loop) {
  collectFinished();
  auto it = _names.find(name);
  if (it == _names.end()) {
    trace("Sound not registered: " + name);
    return 0;
  }
  const int ch = freeChannel();
  if (ch < 0) {
    trace("Sound " + name + ": no free channel");
    return 0;
  }
  // The id is used up even if the start fails below; counting from 1 keeps 0 free to mean that
  // nothing plays.
  Voice voice{++_nextId, group, unitInterval(volume), loop, it->second};
  // Set before the start, so the sound does not begin at the volume the channel had last.
  Mix_Volume(ch, mixerVolume(voice));
  // The last argument counts repeats: -1 loops without end and 0 plays once.
  if (Mix_PlayChannel(ch, &voice.recording->chunk, loop ? -1 : 0) < 0) {
    trace("Sound " + name + ": could not start (" + std::string(Mix_GetError()) + ")");
    return 0;
  }
  // The mixer keeps the chunk's address. Moving the voice moves only the pointer to the recording,
  // so that address stays valid.
  _voices[std::size_t(ch)] = std::move(voice);
  return _nextId;
}

int MixerSoundManager::channelOf(PlayId id) const {
  if (id == 0) return -1;
  for (std::size_t ch = 0; ch < _voices.size(); ++ch)
    if (_voices[ch] && _voices[ch]->id == id) return int(ch);
  return -1;
}

void MixerSoundManager::stop(PlayId id) {
  collectFinished();
  // A sound that has already ended lost its voice in the collection above, so its id finds no
  // channel and nothing is halted.
  if (const int ch = channelOf(id); ch >= 0) {
    Mix_HaltChannel(ch);
    collectFinished();
    _voices[std::size_t(ch)].reset();
  }
}

void MixerSoundManager::stopAll() {
  Mix_HaltChannel(-1);
  collectFinished();
  for (auto& v : _voices) v.reset();
}

bool MixerSoundManager::isPlaying(PlayId id) const {
  const int ch = channelOf(id);
  // Being const, this cannot collect. It checks the pending bit instead, so a sound that has just
  // ended already counts as stopped.
  return ch >= 0 && !(g_finished.load() & (std::uint64_t(1) << ch));
}

// ---------------------------------------------------------------------------------------------
// Inspection

int MixerSoundManager::channelVolumeForTests(PlayId id) const {
  if (!isPlaying(id)) return -1;
  // A volume of -1 only reads the current one.
  return Mix_Volume(channelOf(id), -1);
}

int MixerSoundManager::busyChannelsForTests() {
  collectFinished();
  return int(std::count_if(_voices.begin(), _voices.end(), [](const auto& v) { return v.has_value(); }));
}

int MixerSoundManager::allocatedChannelsForTests() const { return Mix_AllocateChannels(-1); }

std::size_t MixerSoundManager::liveRecordingsForTests() {
  // Voices of finished sounds would otherwise still keep their recordings alive and be counted.
  collectFinished();
  return std::size_t(
      std::count_if(_converted.begin(), _converted.end(), [](const auto& e) { return !e.second.expired(); }));
}

}  // namespace platform
