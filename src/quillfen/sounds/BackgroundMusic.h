// BackgroundMusic: the recipe of the calm music piece that loops under the menu and the rooms:
// eight bars in A minor at 72 beats a minute (about 26.7 seconds), a soft string pad, a bass, a
// plucked bell arpeggio and a slow lead, in stereo with a large room. The recipe is a seamless loop:
// notes that ring past the last bar continue at the first.
#pragma once
#include "platform/sound/Synth.h"

namespace quillfen::sounds {

class BackgroundMusic {
 public:
  static constexpr double kBeatsPerMinute = 72;
  static constexpr int kBars = 8;
  static double loopSeconds() { return kBars * 4 * 60.0 / kBeatsPerMinute; }
  static platform::Synth::Recipe recipe();
};

}  // namespace quillfen::sounds
