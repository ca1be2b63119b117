// RecipeKit: the sound-design vocabulary the game's recipes are written in. Each function returns
// one recipe part (a small tree of voices) for a recognisable sound event: clicks and ticks, wood,
// metal, glass and stone impacts, creaks, squeals, scrapes, swishes, hisses, crackles, bubbles,
// rustles and tears, footsteps on a surface, rattles, bells and chime notes. Parts start at 0 and
// are placed and scaled by the caller (Part::at, Part::gain). Pure functions: the same arguments
// always give the same part; nothing here fails (the synthesiser clamps whatever it is given).
#pragma once
#include <vector>

#include "platform/sound/Synth.h"

namespace quillfen::sounds {

class RecipeKit {
 public:
  using Part = platform::Synth::Part;
  using Recipe = platform::Synth::Recipe;
  using Wave = platform::Synth::Wave;

  enum class Surface { Stone, Metal, Soft, Wood, Rung };

  // A recipe of the given parts, normalised to `level`.
  static Recipe effect(std::vector<Part> parts, double level = 0.8);

  // Transients.
  static Part click(double freq, double decay = 0.004);  // a sharp mechanical click
  static Part tick(double freq);                         // a lighter, shorter click
  // Impacts, as decaying resonant modes over a short noise burst.
  static Part knock(double freq, double decay = 0.05);   // wood
  static Part clank(double freq, double decay = 0.25);   // metal
  static Part clink(double freq, double decay = 0.12);   // glass or ceramic
  static Part thud(double freq = 70, double decay = 0.08);
  static Part stoneTap(double freq = 1800);
  static Part crack(double freq = 1700);                 // wood splitting
  static Part splash(double length);                     // something falling into water
  // Textures.
  static Part creak(double length, double pitch, double pitchEnd, double body);  // stick-slip through a wooden body
  static Part squeal(double length, double pitch, double pitchEnd);              // metal rubbing on metal
  static Part grind(double length, double band, double bandEnd, double roughness);
  static Part rumble(double length, double cutoff = 200);
  static Part swish(double length, double from, double to);
  static Part hiss(double length, double band);
  static Part crackles(double length, double density, double band);
  static Part bubbles(int count, double length, double low, double high);
  static Part rustle(double length, double band);
  static Part tear(double length, double band);
  // Compounds.
  static Part steps(Surface surface, int count, double spacing = 0.3);
  static Part rattle(int count, double spacing, double freq);
  static Part bell(double freq, double decay);
  static Part chimeNote(double freq, double decay);
  static Part blip(double freq, double freqEnd, double length);
  static Part beep(double freq, double length);          // an electronic tone
};

}  // namespace quillfen::sounds
