// ExporterSupportSound: the base of every sound bank. A bank is a class whose constructor does all
// its work: it registers its recordings with the sound manager under their sound names
// (registerSound), then lists its message patterns, each with the names of the sounds it may play
// (defineSounds). Banks never change after construction.
//
// defineSounds(pattern, sounds) expands the pattern's {a|b|...} groups (anywhere, also across
// parts; an empty alternative gives an empty text) and appends one compiled SoundPattern per
// expansion, in expansion order, all sharing the one sound list. match(message) gives the sound
// list of the first entry, in definition order, that matches, or nullptr; later entries are not
// tried (an empty list still ends the search).
//
// registerSound(name) takes the recording from the recording source (by default the game's
// synthesised recordings) and registers it with the current runtime's sound manager; registering a
// name again replaces the recording it stands for. A name without a recording, or no runtime, is
// one trace line and no registration.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quillfen/export/SoundPattern.h"

namespace platform {
struct SoundClip;
}

namespace quillfen::exports {

class ExporterSupportSound {
 public:
  using Sounds = std::vector<std::string>;
  using RecordingSource = std::function<std::shared_ptr<const platform::SoundClip>(const std::string&)>;

  ExporterSupportSound();
  virtual ~ExporterSupportSound();
  ExporterSupportSound(const ExporterSupportSound&) = delete;
  ExporterSupportSound& operator=(const ExporterSupportSound&) = delete;

  // The sounds of the first matching entry; nullptr when no entry matches. The list lives as long
  // as the bank.
  const Sounds* match(std::string_view message) const;
  // The same for a message already cut into parts (SoundPattern::split), so that a router asking
  // several banks cuts the message once.
  const Sounds* match(const SoundPattern::Parts& messageParts) const;

  // One entry per expansion of every definition, in order.
  std::size_t entryCount() const { return _entries.size(); }
  // The names this bank registered, in registration order.
  const std::vector<std::string>& registeredSounds() const { return _registered; }

  // Replaces where registerSound takes recordings from and returns the previous source; an empty
  // source brings back the game's recordings.
  static RecordingSource setRecordingSource(RecordingSource source);

 protected:
  void registerSound(const std::string& name);
  // Registers a given recording under name (a bank that carries its own).
  void registerSound(const std::string& name, std::shared_ptr<const platform::SoundClip> clip);
  // Registers under name the recording the recording source gives for recipe (a bank whose sound
  // is made from a recipe of another name).
  void registerSound(const std::string& name, const std::string& recipe);
  void defineSounds(std::string_view pattern, Sounds sounds);

 private:
  struct Entry {
    SoundPattern pattern;
    std::shared_ptr<const Sounds> sounds;
  };
  std::vector<Entry> _entries;
  std::vector<std::string> _registered;
};

}  // namespace quillfen::exports
