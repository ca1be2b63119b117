/*
 * Maps sound names to small functions that each assemble a recipe from RecipeKit parts. A request
 * goes through SoundRecipes::recipe(), which finds the function, runs it for a fresh Recipe, and
 * then adds the seed and, for sounds that do not loop, a length cap. The table and the name list
 * are the only lasting state, each built at its first use. Within an entry the offsets are seconds
 * from the start of the sound, so the times of neighbouring parts depend on each other, and the
 * last number given to effect() is the level.
 */
#include "quillfen/sounds/SoundRecipes.h"

#include <array>
#include <map>

#include "quillfen/sounds/BackgroundMusic.h"
#include "quillfen/sounds/RecipeKit.h"

namespace quillfen::sounds {

using platform::Synth;

namespace {

using Maker = Synth::Recipe (*)();

// The recipes are written inside a RecipeKit subclass so that the kit's words read unqualified.
struct Book : RecipeKit {
  // Only declared here; the definition follows the struct, and its lambdas still have class scope
  // there, so they can call valve() or woodenDoor() directly.
  static const std::map<std::string, Maker>& table();

  // Works on its own copy and sets only the reverb fields, so it can be nested with cut() in
  // either order. The damping is the same for all rooms made here.
  static Recipe inRoom(Recipe r, double mix, double size = 0.5) {
    r.reverb.mix = mix;
    r.reverb.size = size;
    r.reverb.damping = 0.5;
    return r;
  }
  // Gives a recipe an explicit length and fade-out. Recipes that do not pass through here keep the
  // Recipe defaults for both.
  static Recipe cut(Recipe r, double seconds, double fadeOut = 0.2) {
    r.length = seconds;
    r.fadeOut = fadeOut;
    return r;
  }

  // A hand wheel of a valve: a rusty squeal over a grinding thread. The four turns differ in pitch,
  // length and the way the squeal bends, so repeated turns do not sound like one recording.
  static Recipe valve(int k) {
    // The three arrays are read with the same index, so a column describes one valve. The index is
    // not checked: k must be 0 to 3, as the four table entries pass it.
    static constexpr std::array<double, 4> kPitch{260, 300, 345, 228};
    static constexpr std::array<double, 4> kLength{0.5, 0.42, 0.55, 0.47};
    static constexpr std::array<double, 4> kBend{1.15, 0.88, 1.22, 0.84};
    // For k = 2 the pitch is 345 Hz and the length 0.55 s: the squeal bends up to about 421 Hz,
    // the clank sits at 552 Hz, and the closing click comes at 0.58 s, when squeal and grind end.
    // For k = 1 the squeal falls instead, from 300 to 264 Hz.
    const double f = kPitch[std::size_t(k)], len = kLength[std::size_t(k)];
    return effect({clank(f * 1.6, 0.08).gain(0.45),
                   squeal(len, f, f * kBend[std::size_t(k)]).at(0.03).gain(0.7),
                   grind(len, 1700 + 120 * k, 2100 + 90 * k, 0.5).at(0.03).gain(0.35),
                   click(1200 + 150 * k).at(0.03 + len).gain(0.4)},
                  0.72);
  }

  // Wooden doors: a key turning in the lock, then the door swinging on its hinges.
  static Recipe woodenDoor(double creakFrom, double creakTo, double creakLength, double body) {
    // The lock takes the first 0.09 s and the hinges start at 0.22 s. The swish is shorter than
    // the creak so that the creak finishes last: with a creak of 1.1 s the swish ends at 1.18 s
    // and the creak at 1.32 s.
    return inRoom(effect({click(2100).gain(0.7), click(1600).gain(0.6).at(0.09), knock(300, 0.03).gain(0.4).at(0.09),
                          creak(creakLength, creakFrom, creakTo, body).at(0.22),
                          swish(creakLength * 0.8, 300, 700).gain(0.12).at(0.3)},
                         0.8),
                  0.12);
  }

  // The last note is doubled at 2637.0 * 1.004, about 2647.5 Hz, and the two beat roughly ten
  // times a second, which makes the held note shimmer.
  static Recipe pickupSparkle() {
    // E6 G#6 B6 E7, quick and bright, over a glitter of tiny crackles.
    Recipe r = effect({chimeNote(1318.5, 0.2), chimeNote(1661.2, 0.2).at(0.06), chimeNote(1975.5, 0.22).at(0.12),
                       chimeNote(2637.0, 0.3).at(0.18), chimeNote(2637.0 * 1.004, 0.3).at(0.18).gain(0.4),
                       crackles(0.6, 45, 7000).at(0.18).gain(0.35)},
                      0.8);
    // The crackles end at 0.78 s, so a length of 1.3 s leaves half a second for the room to ring
    // before the sound is over.
    return cut(inRoom(r, 0.3, 0.6), 1.3, 0.3);
  }

  // The chord is grouped so that its notes, the low tone and the ticks can be moved as one block
  // behind the rising notes.
  static Recipe levelComplete() {
    // C5 E5 G5 rising to a held C major chord with a low C underneath: about two seconds.
    Part chord = Part::group({chimeNote(1046.5, 0.5), chimeNote(659.26, 0.45).gain(0.55),
                              chimeNote(783.99, 0.45).gain(0.5),
                              Part::tone(Wave::Triangle, 130.81, 1.5).adsr(0.02, 0.6, 0, 0.2).lowpass(900).gain(0.6),
                              tick(6000).times(6, 0.09).vary(0.03, 0.2, 0.5).gain(0.25)});
    // The three notes are 0.13 s apart, and the chord enters at 0.42 s, a little later than an
    // even step to 0.39 s would be.
    Recipe r = effect({chimeNote(523.25, 0.3), chimeNote(659.26, 0.3).at(0.13), chimeNote(783.99, 0.3).at(0.26),
                       chord.at(0.42)},
                      0.85);
    // The low tone ends at 0.42 + 1.5 = 1.92 s, just inside the 2.0 s length; a longer chord needs
    // a longer cut as well.
    return cut(inRoom(r, 0.25, 0.6), 2.0, 0.35);
  }
};

// Entries must be lambdas without captures, because Maker is a plain function pointer. Keys must
// be unique: a map built from a list keeps one entry for a repeated key and reports nothing. The
// map's sorted order is also what names() returns.
const std::map<std::string, Maker>& Book::table() {
  static const std::map<std::string, Maker> recipes = {
      // ---- Shared by the levels ----------------------------------------------------------
      {"Common_Click", [] { return effect({click(2600, 0.003), click(1900, 0.003).gain(0.45).at(0.022), knock(700, 0.012).gain(0.3)}, 0.65); }},
      {"Common_ChestOpen", [] {
         // The creak runs from 0.08 to 0.63 s, and the lid lands at 0.68 s with knock and thud
         // together; a longer creak needs both of them moved.
         return effect({click(1800).gain(0.8), knock(420, 0.03).gain(0.5).at(0.01), creak(0.55, 70, 110, 520).at(0.08).gain(0.6),
                        knock(160, 0.06).at(0.68).gain(0.7), thud(80, 0.05).at(0.68).gain(0.4)}, 0.78);
       }},
      {"Common_WoodenChestOpen", [] {
         // Longer and lower than the plain chest: the creak ends at 0.9 s and the lid lands at
         // 0.95 s.
         return effect({click(1500), knock(330, 0.03).at(0.015).gain(0.4), creak(0.8, 55, 85, 440).at(0.1).gain(0.65),
                        knock(140, 0.07).at(0.95), thud(70, 0.06).at(0.95).gain(0.5)}, 0.8);
       }},
      {"Common_WoodenDoorOpen", [] { return woodenDoor(80, 55, 1.1, 480); }},
      {"Common_WoodenDoorOpen2", [] { return woodenDoor(112, 76, 0.95, 560); }},
      {"Common_DoorLocked", [] {
         // The three rattles fall near 0, 0.085 and 0.17 s, so the second knock coincides with the
         // last rattle and the door seems to be shaken twice.
         return effect({rattle(3, 0.085, 1500), knock(130, 0.05).gain(0.5), knock(125, 0.05).gain(0.4).at(0.17)}, 0.75);
       }},
      {"Common_StoneWalk", [] { return inRoom(effect({steps(Surface::Stone, 3, 0.3)}, 0.65), 0.12, 0.4); }},
      {"Common_IndoorSoftWalk", [] { return effect({steps(Surface::Soft, 3, 0.32)}, 0.6); }},
      {"Common_MetalWalk", [] { return inRoom(effect({steps(Surface::Metal, 3, 0.28)}, 0.6), 0.1, 0.4); }},
      {"Common_WoodWalk", [] { return effect({steps(Surface::Wood, 3, 0.3)}, 0.62); }},
      {"Common_LaddersWalk", [] { return effect({steps(Surface::Rung, 4, 0.33)}, 0.65); }},
      {"Common_JumpDown", [] {
         // The swish lasts 0.25 s and the landing layers start at that moment or just after it.
         // The single soft step at 0.5 s follows as the figure regains its footing.
         return effect({swish(0.25, 500, 1500).gain(0.3), thud(55, 0.12).at(0.25), knock(150, 0.04).at(0.25).gain(0.4),
                        Part::noise(Wave::PinkNoise, 0.25).env(0.004, 0.05).lowpass(900).at(0.26).gain(0.5),
                        crackles(0.1, 1500, 2500).at(0.25).gain(0.2), steps(Surface::Soft, 1).at(0.5).gain(0.4)}, 0.85);
       }},
      {"Common_Screwing", [] {
         // One turn is a group of scrape and closing tick, about 0.19 s long, repeated every 0.24
         // s. The short gap between turns keeps them countable, and grouping keeps a turn's layers
         // together when they are varied.
         return effect({Part::group({squeal(0.16, 900, 1050).gain(0.3), grind(0.16, 3200, 3600, 0.6).gain(0.6),
                                     tick(3000).at(0.17).gain(0.5)})
                            .times(4, 0.24)
                            .vary(0.02, 0.05, 0.2)}, 0.7);
       }},
      {"Common_Valve1", [] { return valve(0); }},
      {"Common_Valve2", [] { return valve(1); }},
      {"Common_Valve3", [] { return valve(2); }},
      {"Common_Valve4", [] { return valve(3); }},
      {"Common_ValveInsert", [] {
         // Squeal and grind both end at 0.2 s, where the clank and thud mark the valve seating.
         // Equal band limits keep the grind at a constant colour.
         return effect({squeal(0.2, 600, 700).gain(0.3), grind(0.2, 2500, 2500, 0.5).gain(0.4), clank(380, 0.15).at(0.2),
                        thud(90, 0.04).at(0.2).gain(0.5)}, 0.75);
       }},
      {"Common_BagRip", [] {
         // The second, higher tear starts at 0.4 s while the first still runs to 0.55 s, so the
         // rip has no gap and ends at 0.65 s.
         return effect({tear(0.55, 1400), tear(0.25, 2000).at(0.4).gain(0.6),
                        click(900, 0.002).times(3, 0.12).vary(0.05, 0.2, 0.4).at(0.05).gain(0.3)}, 0.8);
       }},
      {"Common_Fire", [] {
         // The flare comes first and the burning layers enter between 0.1 and 0.2 s. Two crackle
         // layers, sparse at 2500 Hz and denser at 5000 Hz, differ in density so that they do not
         // merge into one texture.
         return effect({swish(0.6, 250, 1400).gain(0.7), rumble(1.4, 400).gain(0.6).at(0.1), crackles(1.3, 18, 2500).at(0.15).gain(0.8),
                        crackles(1.2, 60, 5000).at(0.2).gain(0.3), hiss(1.2, 3000).gain(0.08).at(0.1)}, 0.8);
       }},
      {"Common_MetalCoverMove", [] {
         // The resonance at 2300 Hz is where the grind's band ends, so the scrape grows more
         // ringing as it moves. The clank closes it at 0.55 s.
         return effect({grind(0.55, 1600, 2300, 0.5).peak(2300, 6, 10), squeal(0.4, 700, 760).gain(0.15),
                        clank(600, 0.12).at(0.55).gain(0.7)}, 0.75);
       }},
      {"Common_CabinetUnlockOpen", [] {
         // The two clicks are the lock; the creak then runs from 0.2 to 0.65 s and the knock
         // follows at 0.66 s without an audible gap.
         return effect({click(2400), click(1700).at(0.08), knock(380, 0.02).at(0.08).gain(0.3),
                        creak(0.45, 120, 150, 700).at(0.2).gain(0.5), knock(260, 0.03).at(0.66).gain(0.4)}, 0.72);
       }},
      {"Common_SecretCaseOpen", [] {
         // The quivering 180 Hz tone acts as a released spring under the slide, which ends at 0.43
         // s, shortly before the knock at 0.45 s.
         return effect({click(2000), Part::tone(Wave::Sine, 180, 0.5).vibrato(18, 0.06).env(0.002, 0.12).at(0.03).gain(0.5),
                        grind(0.35, 900, 1400, 0.3).at(0.08).gain(0.6), knock(300, 0.04).at(0.45)}, 0.72);
       }},
      {"Common_StoneClick", [] {
         // The second tap is only 0.03 s behind the first, close enough for the two to be heard as
         // one click with some grain.
         return effect({stoneTap(1600), knock(240, 0.02).gain(0.4), stoneTap(2300).at(0.03).gain(0.3)}, 0.65);
       }},
      {"Common_Rotate", [] {
         // The click and knock start at 0.19 s, just before the 0.2 s grind ends, so the part
         // seems to snap into place while still moving.
         return effect({grind(0.2, 700, 900, 0.4).gain(0.7), click(1400).at(0.19).gain(0.6), knock(300, 0.02).at(0.19).gain(0.3)}, 0.65);
       }},
      {"Common_WaterGrab", [] {
         // The low-pass falls from 2500 to 600 while the noise dies away, which darkens the water.
         // Twelve bubbles over 0.7 s are about 0.058 s apart, centred near 648 Hz.
         return effect({knock(180, 0.03).gain(0.3), swish(0.3, 600, 1800).gain(0.4),
                        Part::noise(Wave::PinkNoise, 0.9).rough(0.7, 20).env(0.02, 0.25).lowpass(2500, 600).gain(0.8),
                        bubbles(12, 0.7, 350, 1200).at(0.05).gain(0.4)}, 0.75);
       }},
      {"Common_Paper", [] { return effect({rustle(0.45, 4000), rustle(0.2, 3000).at(0.3).gain(0.6)}, 0.6); }},
      {"Common_Place", [] { return effect({thud(110, 0.04), knock(330, 0.03).gain(0.6), tick(2000).gain(0.2)}, 0.65); }},
      {"Common_CarpetRemove", [] {
         // The pull lasts 0.6 s; the thud at 0.62 s and the faint hiss from 0.6 s are the carpet
         // landing and its dust.
         return effect({swish(0.6, 500, 1500),
                        Part::noise(Wave::PinkNoise, 0.6).rough(0.6, 30).adsr(0.05, 0, 1, 0.15).bandpass(900, 0.8).gain(0.4),
                        thud(80, 0.05).at(0.62).gain(0.5), hiss(0.4, 5000).at(0.6).gain(0.1)}, 0.7);
       }},
      {"Common_WoodBoxClick", [] {
         // Two short knocks 0.025 s apart, the second lower and at half the gain, give a hollow
         // double contact.
         return effect({knock(950, 0.012), knock(620, 0.015).at(0.025).gain(0.5), tick(3000).gain(0.25)}, 0.6);
       }},
      {"Common_Gear", [] {
         // Five small contacts within 0.14 s, none of the later ones louder than the clank, give
         // the impression of teeth engaging one after another.
         return effect({click(2200, 0.003), clank(900, 0.05).gain(0.4), knock(320, 0.02).at(0.04).gain(0.4),
                        tick(3200).at(0.09).gain(0.35), tick(3000).at(0.14).gain(0.25)}, 0.65);
       }},

      // ---- The common bank: exits, rubies and items -------------------------------------
      {"Common_LevelComplete", [] { return levelComplete(); }},
      {"Common_DiamondPickup", [] { return pickupSparkle(); }},
      {"Common_PickUpItem", [] { return effect({swish(0.14, 700, 2600).gain(0.6), blip(620, 940, 0.12).at(0.05).gain(0.7)}, 0.7); }},
      {"Common_PickUpItem2", [] {
         // Both blips hold a steady pitch, and the step from 784 to 1047 Hz is a musical fourth.
         // The first ends at 0.09 s, just after the second begins, so they join.
         return effect({rustle(0.12, 2500).gain(0.4), blip(784, 784, 0.07).at(0.02), blip(1047, 1047, 0.12).at(0.08)}, 0.7);
       }},
      {"Common_ItemSelect", [] { return effect({blip(1200, 1250, 0.05), tick(2800).gain(0.4)}, 0.55); }},

      // ---- Menu and music ----------------------------------------------------------------
      {"Menu_ButtonClick", [] { return effect({click(3000, 0.002), knock(520, 0.015).gain(0.5), blip(880, 900, 0.04).gain(0.25)}, 0.7); }},
      {"Menu_VaultOpen", [] {
         // The sound has three stages: locks at about 0, 0.18 and 0.36 s, the heavy door from 0.5
         // s, and the chimes from 1.75 s. The thud and the first chime share their start, so move
         // them together.
         Recipe r = effect({clank(500, 0.08).times(3, 0.18).vary(0.02, 0.05, 0.2), rumble(1.6, 180).at(0.5),
                            creak(1.3, 45, 35, 300).at(0.6).gain(0.8), grind(1.2, 500, 350, 0.5).at(0.6).gain(0.5),
                            thud(55, 0.1).at(1.75).gain(0.6), chimeNote(1318.5, 0.4).at(1.75).gain(0.5),
                            chimeNote(1975.5, 0.4).at(1.85).gain(0.45), chimeNote(2637.0, 0.5).at(1.95).gain(0.45)},
                           0.9);
         // The last chime starts at 1.95 s, so the 2.5 s length leaves it 0.55 s; shortening the
         // cut takes from this note first.
         return cut(inRoom(r, 0.3, 0.7), 2.5, 0.3);
       }},
      {"Music_Background", [] { return BackgroundMusic::recipe(); }},

      // ---- Level 1 -------------------------------------------------------------------------
      {"Room1_ActorDialogClick", [] { return effect({blip(520, 780, 0.06), tick(2500).gain(0.3)}, 0.55); }},
      {"Room1_PadlockUnlock", [] {
         // The key makes one click and clank at 0 s and a second, lower pair at 0.12 s. The loose
         // shackle rattles twice from 0.25 s.
         return effect({click(2600), clank(1400, 0.06).gain(0.5), click(1800).at(0.12), clank(900, 0.1).at(0.12).gain(0.6),
                        rattle(2, 0.06, 1300).at(0.25).gain(0.4)}, 0.75);
       }},

      // ---- Level 2 -------------------------------------------------------------------------
      {"Room2_DoorSlide", [] {
         // Rumble and grind share the length of 1.1 s, and the knock and thud stop the door at
         // exactly that time.
         return effect({rumble(1.1, 250), grind(1.1, 600, 800, 0.4).gain(0.6), knock(120, 0.08).at(1.1), thud(70, 0.06).at(1.1).gain(0.6)}, 0.8);
       }},
      {"Room2_WoodHit", [] { return effect({knock(180, 0.07), thud(80, 0.06).gain(0.6), crack(1500).gain(0.6)}, 0.85); }},
      {"Room2_WindowShutters", [] {
         // The gaps between the knocks shrink from 0.15 to 0.1 and 0.07 s, then to 0.05 s in the
         // final row, like shutters bouncing to rest. The chained steps(0.6) is a method of Part,
         // not the kit's footstep builder of the same name.
         return effect({grind(0.35, 900, 600, 0.5).gain(0.4), knock(260, 0.05).at(0.3), knock(230, 0.05).at(0.45).gain(0.8),
                        knock(300, 0.04).at(0.55).gain(0.6), knock(210, 0.06).at(0.62).gain(0.7),
                        knock(280, 0.03).times(3, 0.05).steps(0.6).at(0.7).gain(0.5)}, 0.8);
       }},

      // ---- Level 3 -------------------------------------------------------------------------
      {"Room3_SwapPipes", [] {
         // The scrape fills the space between the two clanks, from 0.04 to 0.19 s. The second
         // clank at 0.2 s is lower and softer, so the sound resolves downward.
         return effect({clank(620, 0.14), grind(0.15, 2000, 2000, 0.5).at(0.04).gain(0.3), clank(540, 0.16).at(0.2).gain(0.8)}, 0.75);
       }},
      {"Room3_TrainCrash", [] {
         // A short heavy boom under a burst of crushing noise, metal struck and bent, then debris
         // and glass settling.
         Recipe r = effect({thud(45, 0.22),
                            Part::noise(Wave::WhiteNoise, 1.6).env(0.001, 0.35).lowpass(7000, 900).gain(0.9),
                            rumble(1.8, 400).gain(0.6),
                            clank(180, 0.45).gain(0.6), clank(260, 0.35).at(0.05).gain(0.5), clank(410, 0.3).at(0.12).gain(0.4),
                            Part::noise(Wave::WhiteNoise, 0.5).env(0.002, 0.15).bandpass(1500, 1.2).at(0.45).gain(0.5),
                            squeal(0.45, 300, 180).at(0.35).gain(0.25),
                            crackles(1.2, 500, 4000).gain(0.5),
                            clank(700, 0.07).times(10, 0.11).vary(0.08, 0.35, 0.5).steps(0.85).at(0.25).gain(0.5),
                            clink(3500, 0.05).times(12, 0.08).vary(0.06, 0.4, 0.6).steps(0.86).at(0.15).gain(0.3)},
                           0.95);
         // The longest layer, the rumble, ends at 1.8 s; the repeated clanks and clinks have
         // started by about 1.24 s. That leaves roughly 0.6 s for the room to decay before the
         // cut.
         return cut(inRoom(r, 0.25, 0.7), 2.4, 0.4);
       }},
      {"Room3_Pressure", [] {
         // The tone reaches 1700 Hz at 1.4 s, the moment its release begins, and the clank at 1.5
         // s lands in that release, so the pressure seems to give way.
         return effect({hiss(1.6, 4000).adsr(0.8, 0, 1, 0.3).gain(0.5),
                        Part::tone(Wave::Sine, 900, 1.6).sweep(1700, 1.4).vibrato(6, 0.01).adsr(0.5, 0, 1, 0.2).gain(0.4),
                        rumble(1.6, 150).gain(0.3), clank(300, 0.2).at(1.5).gain(0.4)}, 0.8);
       }},
      {"Room3_TrainDoorOpen", [] {
         // The clank at 0.45 s overlaps the end of the squeal and hands over to the slide, which
         // starts at 0.5 s. The grind ends at 1.2 s, where the lower clank stops the door.
         return effect({squeal(0.5, 520, 380).gain(0.6), clank(350, 0.2).at(0.45), grind(0.7, 1200, 800, 0.5).at(0.5).gain(0.5),
                        rumble(0.75, 200).at(0.5).gain(0.5), clank(220, 0.2).at(1.2).gain(0.7)}, 0.85);
       }},
      {"Room3_FireboxOpen", [] {
         // The hatch squeals from 0.08 to 0.53 s and hits its stop at 0.55 s. That last clank has
         // the longest decay, so it rings on after the movement.
         return effect({click(1400), clank(480, 0.08).gain(0.5), squeal(0.45, 300, 260).at(0.08).gain(0.5), clank(260, 0.25).at(0.55)}, 0.8);
       }},
      {"Room3_TakeCoal", [] {
         // The shovel scrapes for 0.35 s, and four falling lumps start near 0.3, 0.37, 0.44 and
         // 0.51 s, so they begin before the scrape is over.
         return effect({clank(800, 0.06).at(0.05).gain(0.3), grind(0.35, 2500, 1800, 0.7), crackles(0.4, 500, 2500).gain(0.6),
                        stoneTap(1400).times(4, 0.07).vary(0.03, 0.3, 0.5).at(0.3).gain(0.5)}, 0.75);
       }},

      // ---- Level 4 -------------------------------------------------------------------------
      {"Room4_WoodBrickRemove", [] {
         // The creak rises for 0.45 s as tension builds and the crack answers exactly where it
         // ends. The two knocks at 0.7 and 0.82 s are the piece dropping.
         return effect({creak(0.45, 60, 90, 500).gain(0.7), crack(1800).at(0.45), knock(170, 0.06).at(0.7),
                        knock(150, 0.05).at(0.82).gain(0.6)}, 0.85);
       }},

      // ---- Level 5 -------------------------------------------------------------------------
      {"Room5_SieveUse", [] {
         // All three rows repeat five times at 0.16 s and must keep the same count and spacing.
         // Only the rustle is varied, so clink and tick hold the beat of the shaking.
         return effect({rustle(0.1, 5000).times(5, 0.16).vary(0.02, 0, 0.3), clink(3200, 0.03).times(5, 0.16).gain(0.15),
                        tick(1500).times(5, 0.16).gain(0.3)}, 0.6);
       }},
      {"Room5_CabinetHoleOpen", [] {
         // The panel slides from 0.06 to 0.36 s, and the knock at 0.38 s marks the stop.
         return effect({click(1900), grind(0.3, 800, 1100, 0.3).at(0.06).gain(0.6), knock(420, 0.03).at(0.38)}, 0.7);
       }},
      {"Room5_MouseTrapped", [] {
         // The snap and the quivering 190 Hz tone start at once. Two squeaks follow, the first
         // rising from 3300 to 3900 Hz until 0.27 s, the second falling from 3500 to 3100 Hz from
         // 0.33 s.
         return effect({Part::noise(Wave::WhiteNoise, 0.03).env(0.0002, 0.004).highpass(2000), knock(700, 0.03),
                        Part::tone(Wave::Sine, 190, 0.6).vibrato(25, 0.04).env(0.001, 0.15).gain(0.4),
                        Part::tone(Wave::Sine, 3300, 0.12).sweep(3900).vibrato(28, 0.03).adsr(0.01, 0, 1, 0.03).at(0.15).gain(0.35),
                        Part::tone(Wave::Sine, 3500, 0.1).sweep(3100).vibrato(28, 0.03).adsr(0.01, 0, 1, 0.03).at(0.33).gain(0.3)}, 0.8);
       }},
      {"Room5_BreadSlice", [] {
         // A stroke lasts 0.25 s and repeats every 0.3 s, so the three strokes stay separate and
         // end near 0.85 s. Grind and crackles are grouped so that a varied stroke shifts both.
         return effect({Part::group({grind(0.25, 2600, 3000, 0.6), crackles(0.25, 600, 3500).gain(0.5)})
                            .times(3, 0.3)
                            .vary(0.02, 0.08, 0.2)}, 0.65);
       }},
      {"Room5_Scissors", [] {
         // Each snip starts with the blades sliding, and the click and clink at 0.05 s close them.
         // The second snip follows 0.2 s later, without variation.
         return effect({Part::group({Part::noise(Wave::WhiteNoise, 0.12).env(0.003, 0.03).bandpass(5000, 1.5),
                                     click(3200, 0.002).at(0.05), clink(4200, 0.04).at(0.05).gain(0.3)})
                            .times(2, 0.2)}, 0.7);
       }},
      {"Room5_PlateSwap", [] {
         // The first plate is lifted with a clink, scrapes until 0.2 s, and the second plate lands
         // at 0.25 s a little lower and softer.
         return effect({clink(2100, 0.14), grind(0.15, 3000, 3000, 0.3).at(0.05).gain(0.2), clink(1900, 0.16).at(0.25).gain(0.8)}, 0.7);
       }},
      {"Room5_CupSwap", [] { return effect({clink(3100, 0.09), clink(2850, 0.1).at(0.18).gain(0.7)}, 0.65); }},
      {"Room5_WoodenDrawer", [] {
         // Grind and rumble run for 0.5 s, and the knock falls exactly at their end; a change of
         // length has to be made in all three places.
         return effect({grind(0.5, 700, 900, 0.4), rumble(0.5, 300).gain(0.4), knock(240, 0.05).at(0.5)}, 0.75);
       }},
      {"Room5_PutPot", [] {
         // The pot lands with a long low ring, and three light clanks from 0.08 s, 0.05 s apart,
         // add a lid settling on it.
         return effect({clank(420, 0.3), thud(100, 0.04).gain(0.5), clank(980, 0.06).times(3, 0.05).steps(0.6).at(0.08).gain(0.3)}, 0.8);
       }},

      // ---- Level 6 -------------------------------------------------------------------------
      {"Room6_PipeLit", [] {
         // The flame's swish starts at 0.12 s, before the 0.15 s strike is over, so the strike
         // appears to cause it. Sparse crackles last longest, until 0.75 s.
         return effect({grind(0.15, 3000, 5000, 0.7), swish(0.45, 300, 1200).at(0.12).gain(0.7), crackles(0.6, 30, 3000).at(0.15).gain(0.5),
                        hiss(0.5, 2500).at(0.12).gain(0.15)}, 0.75);
       }},
      {"Room6_Breath", [] {
         // The long fades leave only 0.25 s of steady noise in the 1.2 s breath, which gives it a
         // swell instead of a burst. The band falls from 900 to 700 as the air runs out.
         return effect({Part::noise(Wave::PinkNoise, 1.2).adsr(0.35, 0, 1, 0.6).bandpass(900, 0.7, 700).highpass(200),
                        hiss(1.1, 2500).adsr(0.35, 0, 1, 0.6).gain(0.2)}, 0.65);
       }},
      {"Room6_WindowOpen", [] {
         // The latch click comes first, the frame creaks from 0.08 to 0.58 s, and the knock at 0.6
         // s ends the swing. The faint clink near the start is the pane.
         return effect({click(1700), creak(0.5, 130, 170, 800).at(0.08).gain(0.6), clink(3800, 0.06).at(0.1).gain(0.2),
                        knock(330, 0.04).at(0.6)}, 0.75);
       }},
      {"Room6_WindowLocked", [] {
         // Frame, glass and latch are one group, shaken three times at 0, 0.08 and 0.16 s. The
         // variation stays small beside this spacing, so the shakes remain distinct.
         return effect({Part::group({knock(320, 0.03), clink(3600, 0.03).gain(0.3), click(1500).gain(0.4)})
                            .times(3, 0.08)
                            .vary(0.015, 0.08, 0.3)}, 0.7);
       }},

      // ---- Level 7 -------------------------------------------------------------------------
      {"Room7_StoneDrawer", [] {
         // Stone scrapes over a low rumble for 0.9 s, and both the tap and the thud land at the
         // end, giving the stop an edge as well as weight.
         return effect({grind(0.9, 450, 600, 0.6), rumble(0.9, 200).gain(0.6), stoneTap(1200).at(0.9), thud(80, 0.05).at(0.9).gain(0.5)}, 0.8);
       }},
      {"Room7_MirrorBreak", [] {
         // Two rows of shards overlap: 22 clinks whose last starts near 0.84 s, and 12 higher,
         // softer ones from 0.35 s whose last starts near 1.01 s. The later row keeps the glass
         // falling after the main burst has thinned out.
         Recipe r = effect({Part::noise(Wave::WhiteNoise, 0.4).env(0.0005, 0.08).highpass(1000), thud(90, 0.05).gain(0.5),
                            clink(5000, 0.05).times(22, 0.04).vary(0.05, 0.45, 0.7).steps(0.94),
                            clink(6500, 0.04).times(12, 0.06).vary(0.08, 0.4, 0.6).steps(0.9).at(0.35).gain(0.6),
                            crackles(0.5, 800, 6000).gain(0.4)},
                           0.85);
         // A light room only; without a cut the recipe keeps the default length settings, and only
         // the general cap for effects is added later.
         return inRoom(r, 0.15);
       }},
      {"Room7_PipeInsert", [] {
         // The squeal stops at 0.2 s while the grind goes on to 0.3 s, where clank and thud seat
         // the pipe.
         return effect({grind(0.3, 1800, 2400, 0.4).gain(0.5), squeal(0.2, 800, 900).gain(0.2), clank(520, 0.15).at(0.3),
                        thud(100, 0.03).at(0.3).gain(0.4)}, 0.75);
       }},
      {"Room7_BathWater", [] {
         // The water layers and the rumble all last 2.4 s, and the two noises share their fades,
         // so the stream starts and stops as one. The 45 bubbles cover 2.2 s, about 0.049 s apart.
         return effect({Part::noise(Wave::PinkNoise, 2.4).rough(0.6, 35).adsr(0.3, 0, 1, 0.5).bandpass(1100, 0.6),
                        Part::noise(Wave::WhiteNoise, 2.4).rough(0.8, 50).adsr(0.3, 0, 1, 0.5).highpass(3000).gain(0.2),
                        bubbles(45, 2.2, 250, 900).gain(0.35), rumble(2.4, 180).gain(0.4)}, 0.75);
       }},
      {"Room7_ToxinOnWood", [] {
         // Hiss and crackles both last 1.5 s, and the bubbles stop at about 1.3 s. No impact
         // closes the sound, since the liquid simply works itself out.
         return effect({swish(0.3, 1500, 3000).gain(0.3), hiss(1.5, 5000).rough(0.4, 12).gain(0.6), crackles(1.5, 900, 4500).gain(0.6),
                        bubbles(18, 1.3, 800, 2000).gain(0.2)}, 0.7);
       }},
      {"Room7_PipesFixed", [] {
         // Water enters at 0.15 s behind the first clank. The hiss ends at 1.3 s, exactly where
         // the second clank falls, while bubbles and noise trail on slightly beyond it.
         return effect({clank(360, 0.2), bubbles(20, 1.2, 150, 500).at(0.15).gain(0.7),
                        Part::noise(Wave::BrownNoise, 1.3).rough(0.7, 10).adsr(0.1, 0, 1, 0.3).lowpass(500).at(0.15).gain(0.5),
                        hiss(0.8, 3000).at(0.5).gain(0.15), clank(280, 0.25).at(1.3).gain(0.5)}, 0.8);
       }},

      // ---- Level 8 -------------------------------------------------------------------------
      {"Room8_Elephant", [] {
         // The falling saw is shaped like a voice: resonances at 900 and 2200 Hz lie inside a
         // range limited by the 200 Hz high-pass and the 3500 Hz low-pass. The quiet thud adds
         // weight at the start.
         return effect({Part::tone(Wave::Saw, 470, 1.3)
                            .sweep(380)
                            .vibrato(0.45, 0.12)
                            .wander(0.03, 6)
                            .rough(0.25, 35)
                            .adsr(0.06, 0, 1, 0.35)
                            .highpass(200)
                            .peak(900, 3, 12)
                            .peak(2200, 4, 8)
                            .lowpass(3500),
                        thud(60, 0.3).gain(0.3)}, 0.85);
       }},
      {"Room8_WheelPlace", [] {
         // The wheel lands first; the click and clank at 0.22 s and the last click at 0.34 s
         // fasten it.
         return effect({thud(100, 0.06), knock(200, 0.04).gain(0.5), click(2000).at(0.22).gain(0.6), clank(900, 0.06).at(0.22).gain(0.3),
                        click(1900).at(0.34).gain(0.5)}, 0.75);
       }},
      {"Room8_CarFuel", [] {
         // Each gulp is a rising tone with a puff of noise, repeated eight times 0.14 s apart from
         // 0.1 s, so the last begins near 1.08 s. The flowing noise runs until 1.3 s and covers
         // them all.
         return effect({clank(600, 0.1).gain(0.4),
                        Part::group({Part::tone(Wave::Sine, 180, 0.12).sweep(420, 0.08).env(0.003, 0.03),
                                     Part::noise(Wave::PinkNoise, 0.1).env(0.003, 0.04).lowpass(900).gain(0.4)})
                            .times(8, 0.14)
                            .vary(0.03, 0.15, 0.3)
                            .at(0.1),
                        Part::noise(Wave::PinkNoise, 1.2).rough(0.5, 20).adsr(0.1, 0, 1, 0.2).lowpass(1500).at(0.1).gain(0.3)}, 0.75);
       }},
      {"Room8_GlassOpen", [] {
         // The slide runs from 0.05 to 0.55 s, with a resonance at 4500 Hz above its own band to
         // suggest glass. The clink follows where it ends, and the chime softens the finish.
         return effect({click(2200), grind(0.5, 3000, 3500, 0.3).peak(4500, 6, 10).at(0.05).gain(0.5), clink(2600, 0.25).at(0.55),
                        chimeNote(1568, 0.3).at(0.6).gain(0.4)}, 0.75);
       }},

      // ---- Level 9 -------------------------------------------------------------------------
      {"Room9_DrawerOpen", [] {
         // The drawer slides from 0.05 to 0.55 s, where the knock stops it. The three light knocks
         // from 0.2 s are the contents shifting, so they must stay within the slide.
         return effect({click(1600), grind(0.5, 750, 1000, 0.4).at(0.05), rumble(0.5, 280).at(0.05).gain(0.4),
                        knock(900, 0.02).times(3, 0.06).vary(0.02, 0.2, 0.4).at(0.2).gain(0.3), knock(230, 0.05).at(0.55)}, 0.75);
       }},
      {"Room9_TrapdoorOpen", [] {
         // The creak and the grind overlap between 0.4 and 0.5 s. The grind ends at 0.7 s, and the
         // flap drops open at 0.75 s.
         return effect({creak(0.5, 70, 100, 450).gain(0.7), grind(0.3, 600, 500, 0.5).at(0.4).gain(0.4), knock(150, 0.07).at(0.75),
                        thud(70, 0.07).at(0.75).gain(0.7)}, 0.85);
       }},
      {"Room9_Slingshot", [] {
         // The band stretches for 0.35 s and snaps at 0.36 s; the shot flies from 0.38 to 0.68 s
         // and hits at 0.75 s. The bounces at 0.95 and 1.05 s come closer together and weaker.
         return effect({Part::tone(Wave::Saw, 110, 0.35).sweep(260).rough(0.3, 30).adsr(0.05, 0, 1, 0.03).lowpass(900).gain(0.4),
                        Part::tone(Wave::Sine, 140, 0.6).vibrato(30, 0.04).env(0.001, 0.12).at(0.36).gain(0.6),
                        swish(0.3, 2000, 700).at(0.38).gain(0.5), knock(300, 0.05).at(0.75), knock(200, 0.04).at(0.95).gain(0.5),
                        knock(260, 0.03).at(1.05).gain(0.3)}, 0.8);
       }},

      // ---- Level 10 ------------------------------------------------------------------------
      {"Room10_Engine", [] {
         // The saw climbs from 35 to 55 during the first 0.6 s, like an engine gaining speed.
         // Seven strokes start every 0.25 s from 0.3 s, the last near 1.8 s, and the hiss enters
         // at 1.6 s as the saw begins its release.
         return effect({Part::tone(Wave::Saw, 35, 2.0).sweep(55, 0.6).adsr(0.3, 0, 1, 0.4).tremolo(8, 0.4).lowpass(400).gain(0.7),
                        Part::group({thud(70, 0.04), clank(380, 0.06).gain(0.3)}).times(7, 0.25).vary(0.01, 0.05, 0.2).at(0.3),
                        hiss(0.4, 3000).at(1.6).gain(0.2), rumble(2.0, 150).gain(0.4)}, 0.85);
       }},
      {"Room10_Pliers", [] {
         // Everything falls within about a tenth of a second; the squeal is delayed by 0.01 s so
         // that the click keeps its sharp edge.
         return effect({click(2800), squeal(0.08, 1400, 1500).at(0.01).gain(0.3), clank(1800, 0.04).gain(0.3)}, 0.65);
       }},
      {"Room10_WindowOpen", [] {
         // A knock loosens the frame, the latch clicks at 0.12 s, and the creak from 0.18 to 0.78
         // s leads to the stop at 0.8 s.
         return effect({knock(400, 0.03), click(1500).at(0.12), creak(0.6, 120, 160, 750).at(0.18).gain(0.6), knock(300, 0.04).at(0.8)}, 0.75);
       }},
      {"Room10_PutBelt", [] {
         // The rising tone is the belt being stretched and ends at 0.25 s. Slap, thud and quiver
         // all start at 0.26 s and have to move together to be heard as one snap.
         return effect({Part::tone(Wave::Saw, 200, 0.25).sweep(320).rough(0.4, 30).adsr(0.04, 0, 1, 0.02).bandpass(700, 1).gain(0.4),
                        Part::noise(Wave::WhiteNoise, 0.1).env(0.0003, 0.02).bandpass(1200, 1).at(0.26), thud(120, 0.03).at(0.26),
                        Part::tone(Wave::Sine, 90, 0.3).vibrato(20, 0.05).env(0.001, 0.08).at(0.26).gain(0.4)}, 0.75);
       }},
      {"Room10_TeddyRip", [] {
         // The seam gives way in two tears, with a pause of 0.05 s between them. The clicks of
         // single threads fall in the first tear, the last near 0.21 s.
         return effect({tear(0.35, 1000).gain(0.8), tear(0.25, 1200).at(0.4),
                        click(1500, 0.002).times(4, 0.07).vary(0.03, 0.2, 0.5).gain(0.3)}, 0.7);
       }},
      {"Room10_GoldEggPlace", [] {
         // The egg touches down with a ringing clink; the click and knock at 0.18 s are the holder
         // catching it.
         return effect({clink(1800, 0.2), clank(1100, 0.1).gain(0.3), click(2000).at(0.18).gain(0.6), knock(300, 0.03).at(0.18).gain(0.4)}, 0.75);
       }},
      {"Room10_KeyDone", [] {
         // The mechanical part is over by about 0.2 s, then two quiet chimes at 0.3 and 0.4 s rise
         // by a musical fifth, from 1318.5 to 1975.5 Hz, to signal success.
         return inRoom(effect({click(1800), clank(700, 0.08).at(0.05).gain(0.5), knock(300, 0.03).at(0.2),
                               chimeNote(1318.5, 0.25).at(0.3).gain(0.5), chimeNote(1975.5, 0.3).at(0.4).gain(0.4)}, 0.75),
                       0.15);
       }},
      {"Room10_Handle", [] {
         // The ratchet clicks near 0, 0.07 and 0.14 s, and the clank and thud at 0.24 s end the
         // turn.
         return effect({click(1500).times(3, 0.07).vary(0.01, 0.05, 0.2), clank(300, 0.12).at(0.24), thud(90, 0.04).at(0.24).gain(0.6)}, 0.75);
       }},
      {"Room10_LaddersPutPipe", [] {
         // The scrape runs from 0.05 to 0.25 s and leads straight into the second clank, which is
         // lower and rings longer than the first because the pipe is now seated.
         return effect({clank(700, 0.18), grind(0.2, 2000, 2200, 0.4).at(0.05).gain(0.3), clank(560, 0.22).at(0.25).gain(0.9)}, 0.75);
       }},
      {"Room10_GoldTabletPlace", [] {
         // The clank at 0.18 s overlaps the end of the slide. Three bolts then close near 0.45,
         // 0.54 and 0.63 s, each a click with its own knock.
         return effect({grind(0.2, 2200, 2600, 0.4).gain(0.4), clank(850, 0.2).at(0.18),
                        Part::group({click(1600), knock(500, 0.02).gain(0.4)}).times(3, 0.09).at(0.45).gain(0.6)}, 0.75);
       }},

      // ---- Level 11 ------------------------------------------------------------------------
      {"Room11_Chains", [] {
         // Two rows of clanks move at different rates: 20 small links every 0.05 s and five heavy
         // ones every 0.2 s. The 1.1 s grind lies under both and joins them into one movement.
         return effect({clank(2200, 0.05).times(20, 0.05).vary(0.04, 0.35, 0.6).gain(0.5), grind(1.1, 2500, 2000, 0.7).gain(0.3),
                        clank(900, 0.1).times(5, 0.2).vary(0.06, 0.2, 0.5).gain(0.4)}, 0.75);
       }},
      {"Room11_Scrub", [] {
         // A stroke lasts 0.24 s and repeats every 0.28 s, which leaves a short pause where the
         // brush changes direction. Four strokes end near 1.08 s.
         return effect({Part::group({Part::noise(Wave::WhiteNoise, 0.24).rough(0.5, 40).adsr(0.05, 0, 1, 0.08).bandpass(3000, 0.8, 4000),
                                     crackles(0.24, 1200, 5000).gain(0.4)})
                            .times(4, 0.28)
                            .vary(0.02, 0.1, 0.2)}, 0.6);
       }},
      {"Room11_Crane", [] {
         // Fourteen clicks 0.075 s apart, only slightly varied, sound like a regular winch; the
         // last starts near 0.98 s. The motor tone climbs under them, and the clank at 1.15 s
         // falls within its release.
         return effect({click(1700, 0.003).times(14, 0.075).vary(0.005, 0.03, 0.2).gain(0.6),
                        Part::tone(Wave::Saw, 90, 1.3).sweep(140).adsr(0.2, 0, 1, 0.3).tremolo(12, 0.2).lowpass(700).gain(0.4),
                        squeal(0.7, 300, 330).at(0.4).gain(0.15), clank(250, 0.3).at(1.15).gain(0.6)}, 0.8);
       }},
      {"Room11_Lantern", [] {
         // The glass is lifted, a click at 0.08 s strikes the light, and the flame swells from
         // 0.15 s. The crackles start inside that swell and outlast it until 0.75 s.
         return effect({clink(2900, 0.12), click(1800).at(0.08).gain(0.5), swish(0.45, 300, 1100).at(0.15).gain(0.6),
                        crackles(0.5, 25, 3000).at(0.25).gain(0.4)}, 0.7);
       }},
      {"Room11_WoodenBoxOpen", [] {
         // The lid creaks for 0.45 s and falls back at 0.5 s, with a softer and lower bounce at
         // 0.62 s.
         return effect({creak(0.45, 90, 120, 520).gain(0.6), knock(200, 0.06).at(0.5), knock(170, 0.05).at(0.62).gain(0.5)}, 0.8);
       }},
      {"Room11_BoxMove", [] {
         // Grind, rumble and the final knock all depend on the same 0.5 s; the low bands keep the
         // box heavy.
         return effect({grind(0.5, 500, 450, 0.6).gain(0.8), rumble(0.5, 200).gain(0.5), knock(150, 0.06).at(0.5).gain(0.7)}, 0.8);
       }},
      {"Room11_WoodenChestOpen", [] {
         // The creak ends at 0.82 s and the lid rests at 0.85 s. Pitch and timing lie between
         // those of the two shared chest sounds.
         return effect({click(1700), knock(380, 0.02).at(0.02).gain(0.4), creak(0.7, 65, 95, 480).at(0.12).gain(0.6),
                        knock(150, 0.07).at(0.85)}, 0.8);
       }},
      {"Room11_WoodenBoxForceOpen", [] {
         // Force builds in stages: the bar strikes, the creak strains from 0.08 to 0.68 s, and the
         // squeal from 0.5 s leads into the crack at 0.7 s. It overlaps the crack until 0.75 s, so
         // there is no silence before the lid gives.
         return effect({clank(900, 0.06), creak(0.6, 45, 75, 420).at(0.08).gain(0.7), squeal(0.25, 1200, 900).at(0.5).gain(0.25),
                        crack(1600).at(0.7), knock(160, 0.07).at(0.85), knock(220, 0.05).at(1.0).gain(0.5)}, 0.9);
       }},
      {"Room11_Fishing", [] {
         // The rod swings back and then forward, the second swish ending at 0.5 s, just where the
         // splash begins. A splash of 0.7 s contains 17 bubbles.
         return effect({swish(0.35, 600, 2500), swish(0.25, 2000, 700).at(0.25).gain(0.6), splash(0.7).at(0.5)}, 0.8);
       }},
      {"Room11_WedgeAndChains", [] {
         // Two hammer blows, each a clank with a knock, fall at 0 and 0.35 s. The chain then runs
         // from 0.65 s with 14 links, the last near 1.3 s, and the low clank at 1.4 s pulls it
         // tight.
         return effect({clank(700, 0.2), knock(200, 0.04).gain(0.5), clank(760, 0.2).at(0.35), knock(210, 0.04).at(0.35).gain(0.5),
                        clank(2000, 0.05).times(14, 0.05).vary(0.04, 0.35, 0.6).steps(0.96).at(0.65).gain(0.5),
                        grind(0.7, 2200, 1800, 0.7).at(0.65).gain(0.25), clank(300, 0.2).at(1.4).gain(0.6)}, 0.85);
       }},

      // ---- Level 12 ------------------------------------------------------------------------
      {"Room12_WindowClean", [] {
         // A wipe is a squeak rising from 1400 to 1900 Hz over soft noise. It lasts 0.22 s and
         // repeats every 0.3 s, so the cloth seems to lift between wipes.
         return effect({Part::group({Part::tone(Wave::Sine, 1400, 0.22).sweep(1900).wander(0.04, 12).rough(0.4, 25).adsr(0.03, 0, 1, 0.05).gain(0.5),
                                     Part::noise(Wave::WhiteNoise, 0.22).rough(0.6, 30).adsr(0.03, 0, 1, 0.05).bandpass(3000, 1).gain(0.25)})
                            .times(3, 0.3)
                            .vary(0.02, 0.1, 0.2)}, 0.6);
       }},
      {"Room12_Rope", [] {
         // The rope is drawn twice, first with a rising band and then with a falling one after a
         // pause of 0.05 s. The knock at 0.6 s comes exactly as the second pull ends.
         return effect({grind(0.3, 700, 900, 0.7).gain(0.7), creak(0.3, 150, 200, 900).gain(0.3), grind(0.25, 800, 600, 0.7).at(0.35).gain(0.6),
                        knock(250, 0.03).at(0.6).gain(0.4)}, 0.7);
       }},
      {"Room12_CoinDrop", [] {
         // The coin's bounces come 0.13, 0.09, 0.06 and 0.04 s apart while the gain drops from 1
         // to 0.25. Small pitch changes around 3600 Hz keep them from sounding like copies, and
         // the clank at 0.45 s is the container.
         return effect({clink(3600, 0.08), clink(3550, 0.06).at(0.13).gain(0.7), clink(3620, 0.05).at(0.22).gain(0.5),
                        clink(3580, 0.04).at(0.28).gain(0.35), clink(3600, 0.03).at(0.32).gain(0.25), clank(1200, 0.15).at(0.45).gain(0.4)}, 0.7);
       }},
      {"Room12_MetalBash", [] {
         // The two clanks at 230 and 243 Hz are 13 Hz apart and beat against each other, which
         // gives the struck metal its rough ring.
         return inRoom(effect({clank(230, 0.42), thud(80, 0.06).gain(0.7),
                               Part::noise(Wave::WhiteNoise, 0.2).env(0.0003, 0.03).bandpass(2500, 1).gain(0.6),
                               clank(243, 0.35).at(0.02).gain(0.4)}, 0.9),
                       0.15);
       }},
      {"Room12_LowerBoat", [] {
         // The winch clicks ten times, the last near 0.9 s, over creak and grind lasting 1.2 s.
         // The hull touches at 1.2 s, and the splash follows 0.05 s later.
         return effect({click(1500, 0.003).times(10, 0.1).vary(0.01, 0.05, 0.3).gain(0.5), creak(1.2, 180, 140, 900).gain(0.35),
                        grind(1.2, 600, 500, 0.6).gain(0.3), thud(60, 0.1).at(1.2).gain(0.6), splash(0.5).at(1.25).gain(0.5)}, 0.8);
       }},
      {"Room12_WoodBrickBreak", [] {
         // After the crack, the pieces land at 0.2, 0.32 and 0.4 s with shrinking gaps and falling
         // gain, so the debris settles.
         return effect({crack(1800), knock(190, 0.05), knock(260, 0.04).at(0.2).gain(0.6), knock(220, 0.04).at(0.32).gain(0.5),
                        knock(300, 0.03).at(0.4).gain(0.4)}, 0.85);
       }},

      // ---- Level 13 ------------------------------------------------------------------------
      {"Room13_ClockTick", [] {
         // Tick and tock are the same pair of parts 0.16 s apart, the second lower and quieter,
         // which sets the two beats apart.
         return effect({click(3600, 0.0015), clank(2400, 0.02).gain(0.3), click(2900, 0.0015).at(0.16).gain(0.8),
                        clank(2000, 0.02).at(0.16).gain(0.25)}, 0.6);
       }},
      {"Room13_LensPut", [] { return effect({clink(3300, 0.1), knock(600, 0.02).gain(0.4), click(2200).at(0.06).gain(0.4)}, 0.65); }},
      {"Room13_LensIn", [] {
         // The lens slides first and clicks home at 0.1 s, shortly before the slide ends.
         // Room13_LensOut turns this order around.
         return effect({grind(0.12, 3000, 3500, 0.3).gain(0.3), clink(3900, 0.08).at(0.1), click(2400).at(0.1).gain(0.5)}, 0.65);
       }},
      {"Room13_LensOut", [] {
         // The catch releases first, and the slide follows from 0.05 s with its band falling,
         // where it rises in Room13_LensIn.
         return effect({click(2100), clink(3500, 0.06).at(0.02).gain(0.6), grind(0.14, 3500, 3000, 0.3).at(0.05).gain(0.3)}, 0.65);
       }},
      {"Room13_RuneInsert", [] {
         // The stone slides for 0.3 s and seats with tap and thud together. The chime 0.05 s later
         // is kept very quiet, as a hint of magic behind the stone.
         return effect({grind(0.3, 600, 800, 0.5), stoneTap(1400).at(0.3), thud(90, 0.04).at(0.3).gain(0.6),
                        chimeNote(880, 0.3).at(0.35).gain(0.15)}, 0.75);
       }},
      {"Room13_BellDong", [] {
         // The second bell at 392 Hz lies on the partial an octave above the first, so it
         // strengthens the strike without adding a new pitch. The long 0.5 s fade softens the end,
         // because the low bell may still be ringing at 2.4 s.
         return cut(inRoom(effect({bell(196, 0.9), bell(392, 0.5).gain(0.2), thud(60, 0.05).gain(0.2)}, 0.9), 0.25, 0.7), 2.4, 0.5);
       }},
      {"Room13_KeyInsert", [] {
         // The key slides in until 0.15 s and clicks, then passes three pins from 0.3 s at steps
         // of 0.1 s.
         return effect({grind(0.15, 2500, 3000, 0.4).gain(0.4), click(2200).at(0.15),
                        Part::group({click(1800), knock(600, 0.015).gain(0.3)}).times(3, 0.1).at(0.3).gain(0.6)}, 0.7);
       }},
      {"Room13_FloorDoorOpen", [] {
         // Two lock clicks are followed by a creak from 0.2 to 0.8 s. The heavy flap lands at 0.85
         // s, with thud and knock on the same start.
         return effect({click(1800), click(1400).at(0.1), creak(0.6, 75, 105, 480).at(0.2).gain(0.6), knock(140, 0.07).at(0.85),
                        thud(70, 0.06).at(0.85).gain(0.6)}, 0.85);
       }},

      // ---- Level 14 ------------------------------------------------------------------------
      {"Room14_Magnifier", [] {
         // Built like Room13_LensIn but lower in pitch, with a longer ring and a stronger click,
         // as for a larger glass.
         return effect({grind(0.12, 2800, 3200, 0.3).gain(0.3), clink(3000, 0.12).at(0.1), click(1900).at(0.1).gain(0.6)}, 0.65);
       }},
      {"Room14_ShipTravelDoorsOpen", [] {
         // After the bolt, the squeal, creak and rumble start together at 0.2 s and end one after
         // another at 1.2, 1.4 and 1.5 s. The closing clank comes with the end of the creak, while
         // the rumble still covers it.
         return inRoom(effect({clank(400, 0.1), click(1500).at(0.05), squeal(1.0, 180, 140).at(0.2).gain(0.35),
                               creak(1.2, 40, 32, 350).at(0.2).gain(0.6), rumble(1.3, 220).at(0.2).gain(0.5),
                               clank(200, 0.2).at(1.4).gain(0.6)}, 0.85),
                       0.2);
       }},

      // ---- Level 15 ------------------------------------------------------------------------
      {"Room15_ChessOpen", [] {
         // Two clicks free the board, it slides from 0.18 to 0.58 s, and the knock at 0.6 s stops
         // it. The chime comes just after the knock so that it does not blur it.
         return effect({click(1600).times(2, 0.08), grind(0.4, 800, 1100, 0.3).at(0.18).gain(0.6), knock(350, 0.03).at(0.6),
                        chimeNote(1046.5, 0.25).at(0.62).gain(0.3)}, 0.75);
       }},
      {"Room15_PenWriting", [] {
         // A pen stroke lasts 0.18 s and repeats every 0.22 s. The variation is stronger than in
         // the scrubbing sound, since handwriting is less even; five strokes end near 1.06 s.
         return effect({Part::group({Part::noise(Wave::WhiteNoise, 0.18).rough(0.6, 30).adsr(0.02, 0, 1, 0.03).bandpass(3500, 1.2, 4500),
                                     crackles(0.18, 600, 5000).gain(0.3)})
                            .times(5, 0.22)
                            .vary(0.04, 0.2, 0.3)}, 0.55);
       }},
      {"Room15_DiamondPut", [] {
         // Two clinks 0.01 s apart at unrelated pitches merge into one hard, bright contact. The
         // small knock is the socket, and the soft chime adds a sparkle at 0.03 s.
         return effect({clink(4200, 0.15), clink(5300, 0.1).at(0.01).gain(0.5), knock(800, 0.015).gain(0.3),
                        chimeNote(2637, 0.2).at(0.03).gain(0.25)}, 0.65);
       }},
      {"Room15_PawnPut", [] { return effect({knock(520, 0.025), thud(140, 0.02).gain(0.5), knock(480, 0.015).at(0.03).gain(0.3)}, 0.65); }},
      {"Room15_PawnSelect", [] { return effect({knock(900, 0.015), tick(2800).gain(0.3)}, 0.55); }},

      // ---- The secret level ----------------------------------------------------------------
      {"RoomSpecial_PickaxeStone", [] {
         // Metal, noise and stone strike at once. Six chips then fall 0.06 s apart from 0.1 s, the
         // last near 0.4 s, while the crackles run until 0.45 s and fill in the dust.
         return inRoom(effect({clank(1500, 0.08), Part::noise(Wave::WhiteNoise, 0.15).env(0.0003, 0.02).bandpass(2500, 1), stoneTap(1200),
                               stoneTap(900).times(6, 0.06).vary(0.04, 0.3, 0.5).steps(0.85).at(0.1).gain(0.6),
                               crackles(0.4, 600, 2000).at(0.05).gain(0.4)}, 0.85),
                       0.15);
       }},
      {"RoomSpecial_StoneDoorOpen", [] {
         // The rumble starts at 0.1 s and ends at 2.1 s, enclosing the grind, which runs from 0.2
         // to 2.0 s. The door stops at 1.95 s, before both have faded, and the cut at 2.4 s leaves
         // a short room tail.
         return cut(inRoom(effect({thud(60, 0.1), clank(300, 0.1).gain(0.3), grind(1.8, 350, 450, 0.6).at(0.2),
                                   rumble(2.0, 180).at(0.1).gain(0.8), crackles(1.8, 120, 1500).at(0.2).gain(0.3),
                                   thud(50, 0.15).at(1.95).gain(0.8)}, 0.9),
                            0.2, 0.6),
                    2.4, 0.25);
       }},
      {"RoomSpecial_ChestDrop", [] {
         // The contents jingle five times from 0.03 s, the last near 0.23 s, about when the chest
         // makes its second, weaker contact at 0.22 s.
         return effect({thud(65, 0.1), knock(130, 0.08).gain(0.8), clank(1400, 0.04).times(5, 0.05).vary(0.03, 0.3, 0.5).at(0.03).gain(0.3),
                        knock(160, 0.05).at(0.22).gain(0.4)}, 0.9);
       }},
      {"RoomSpecial_ChestDoorSquash", [] {
         // Wood breaks at once and the metal bends until 0.35 s. The clank and thud at 0.3 s
         // overlap that bend, so the crush has no gap before its end.
         return effect({knock(150, 0.06), crack(1500), squeal(0.3, 400, 250).at(0.05).gain(0.3), clank(280, 0.25).at(0.3).gain(0.6),
                        thud(60, 0.1).at(0.3)}, 0.9);
       }},
      {"RoomSpecial_OldChestOpen", [] {
         // A second creak at another pitch runs from 0.6 to 0.9 s inside the long one, which ends
         // at 1.1 s, so the old hinge sounds uneven. The lid stops at 1.15 s.
         return effect({click(1300), creak(1.0, 45, 70, 400).at(0.1).gain(0.7), creak(0.3, 90, 80, 600).at(0.6).gain(0.3),
                        knock(140, 0.08).at(1.15)}, 0.8);
       }},
      {"RoomSpecial_SlideDoorOpen", [] {
         // The door is unlatched first and slides from 0.1 to 1.2 s with a rising band; the clank
         // at 1.2 s is the stop.
         return effect({clank(350, 0.08), grind(1.1, 600, 900, 0.5).at(0.1), rumble(1.2, 220).at(0.1).gain(0.6), clank(280, 0.2).at(1.2).gain(0.5)}, 0.85);
       }},
      {"RoomSpecial_SlideDoorClose", [] {
         // The counterpart of the opening: the band falls from 900 to 600, no latch comes first,
         // and a thud joins the clank at 1.0 s because the door meets its frame.
         return effect({grind(1.0, 900, 600, 0.5), rumble(1.0, 220).gain(0.6), thud(55, 0.12).at(1.0), clank(250, 0.25).at(1.0).gain(0.6)}, 0.9);
       }},
      {"RoomSpecial_TerminalReady", [] {
         // Three beeps rise by a musical fourth each time, from 880 over 1174.7 to 1568 Hz, and
         // the last is held longer. The quiet 60 Hz hum lasts 0.7 s and so continues after them.
         return effect({beep(880, 0.09), beep(1174.7, 0.09).at(0.13), beep(1568, 0.2).at(0.26),
                        Part::tone(Wave::Saw, 60, 0.7).adsr(0.1, 0, 1, 0.2).lowpass(300).gain(0.15)}, 0.7);
       }},
      {"RoomSpecial_WaterSplash", [] {
         // Six short rising drops start from 0.3 s at steps of 0.1 s, the last near 0.8 s, so they
         // fall within the 0.9 s splash and its 22 bubbles.
         return effect({splash(0.9), Part::tone(Wave::Sine, 1500, 0.05).sweep(2500).env(0.001, 0.02).times(6, 0.1).vary(0.05, 0.3, 0.5).at(0.3).gain(0.2)}, 0.85);
       }},
      {"RoomSpecial_StoneTriangle", [] {
         // The stone touches, slides from 0.02 to 0.2 s and drops in at 0.18 s with thud and tap,
         // slightly before the slide is over.
         return effect({stoneTap(1500), grind(0.18, 700, 800, 0.5).at(0.02).gain(0.5), thud(110, 0.03).at(0.18).gain(0.6),
                        stoneTap(1100).at(0.18).gain(0.5)}, 0.7);
       }},
      {"RoomSpecial_Beep", [] { return effect({beep(1046.5, 0.12), beep(1318.5, 0.12).at(0.16)}, 0.65); }},
      {"RoomSpecial_BucketStonesRemove", [] {
         // Sixteen small stones 0.06 s apart, the last near 0.9 s, mix with six heavier thuds at a
         // slower pace. The 1.0 s grind with its falling band holds them together as the bucket
         // empties.
         return effect({clank(500, 0.1).gain(0.4), stoneTap(1300).times(16, 0.06).vary(0.05, 0.4, 0.6).steps(0.96),
                        thud(90, 0.03).times(6, 0.15).vary(0.05, 0.2, 0.5).gain(0.5), grind(1.0, 1500, 1000, 0.8).gain(0.3)}, 0.8);
       }},
      {"RoomSpecial_PaintingRemove", [] {
         // The frame scrapes along the wall for 0.45 s with a faint creak, then is set down at 0.5
         // s and tips onto its other edge at 0.6 s.
         return effect({grind(0.45, 1000, 1300, 0.5).gain(0.7), creak(0.3, 140, 170, 700).gain(0.2), knock(170, 0.06).at(0.5),
                        knock(240, 0.04).at(0.6).gain(0.5)}, 0.75);
       }},
      {"RoomSpecial_SubmarineArrival", [] {
         // The sonar pings come one second apart, the second fainter. The low-pass opens from 400
         // to 1500 as the hull nears, the splash at 1.8 s marks the surfacing, and the cut at 2.5
         // s comes shortly after the last layers end.
         return cut(inRoom(effect({Part::noise(Wave::PinkNoise, 2.3).rough(0.4, 8).adsr(0.8, 0, 1, 0.6).lowpass(400, 1500),
                                   rumble(2.3, 150).gain(0.7), Part::tone(Wave::Sine, 1200, 1.5).env(0.005, 0.25).at(0.2).gain(0.35),
                                   Part::tone(Wave::Sine, 1200, 1.2).env(0.005, 0.25).at(1.2).gain(0.25),
                                   creak(1.2, 30, 26, 250).at(0.6).gain(0.4), splash(0.6).at(1.8).gain(0.5)}, 0.85),
                            0.2),
                    2.5, 0.3);
       }},
      {"RoomSpecial_SwordInsert", [] {
         // The noise band climbs from 2500 to 6000 and passes the resonance at 4200 Hz on its way,
         // which gives the blade its ring. At 0.5 s the slide ends and the sword strikes the
         // bottom.
         return inRoom(effect({Part::noise(Wave::WhiteNoise, 0.5).adsr(0.02, 0, 1, 0.05).bandpass(2500, 2, 6000).peak(4200, 8, 10).gain(0.6),
                               clank(2100, 0.3).gain(0.4), squeal(0.45, 1800, 2400).gain(0.15), clank(600, 0.15).at(0.5),
                               thud(100, 0.04).at(0.5).gain(0.6)}, 0.85),
                       0.15);
       }},
      {"RoomSpecial_LassoRock", [] {
         // Two whirls of 0.3 s follow each other directly, and the falling throw ends at 0.85 s,
         // where the loop hits the rock. The three pebbles from 0.92 s are the only part with
         // variation.
         return effect({swish(0.3, 500, 1600), swish(0.3, 600, 1800).at(0.3).gain(0.9), swish(0.25, 1500, 500).at(0.6).gain(0.6),
                        stoneTap(1200).at(0.85), thud(80, 0.06).at(0.85), stoneTap(900).times(3, 0.07).vary(0.03, 0.3, 0.5).at(0.92).gain(0.4)}, 0.85);
       }},
      {"RoomSpecial_StoneDrawerOpen", [] {
         // Lower and slightly shorter than Room7_StoneDrawer, but with the same plan: slide and
         // rumble end at 0.8 s, where tap and thud fall.
         return effect({grind(0.8, 400, 550, 0.6), rumble(0.8, 180).gain(0.6), stoneTap(1000).at(0.8), thud(75, 0.05).at(0.8).gain(0.6)}, 0.8);
       }},
  };
  return recipes;
}

}  // namespace

// Looks up the maker by exact name, runs it, and completes the result with what depends on the
// name or holds for all effects. A name not in the table gives nullopt, which
// Recordings::synthesise() turns into a null clip.
std::optional<Synth::Recipe> SoundRecipes::recipe(const std::string& soundName) {
  const auto& table = Book::table();
  const auto it = table.find(soundName);
  if (it == table.end()) return std::nullopt;
  // The maker builds a new Recipe at each call, so the changes below do not reach the table or a
  // later caller.
  Synth::Recipe r = it->second();
  // The seed is derived from the name, so the random details of a sound do not depend on the order
  // in which sounds are requested.
  r.seed = Synth::seedFor(soundName);
  // Loops are exempt because the background music lasts about 26.7 s, 32 beats at 72 a minute, and
  // its length must stay whole for the end to meet the start.
  if (!r.loop) r.maxLength = kMaxEffectSeconds;
  return r;
}

// Only checks the key and does not run the maker, so it is cheap even for the music.
bool SoundRecipes::has(const std::string& soundName) { return Book::table().count(soundName) > 0; }

const std::vector<std::string>& SoundRecipes::names() {
  // Filled once, at the first call, from the table's keys; callers get a reference to this one
  // list, which stays valid while the program runs.
  static const std::vector<std::string> list = [] {
    std::vector<std::string> names;
    // Walking the map visits the keys in sorted order, so the list needs no sorting of its own.
    for (const auto& [name, maker] : Book::table()) names.push_back(name);
    return names;
  }();
  return list;
}

}  // namespace quillfen::sounds
