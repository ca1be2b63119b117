// A level's rooms show what their packages hold: every picture object of every scene has pixels.
#pragma once
#include "quillfen/escapes/Room.h"

namespace levels {

// Fails the running test once for each picture object of the room's scenes that has no pixels,
// naming it by its path of scene and group names.
void expectEveryPictureDrawn(quillfen::escapes::Room& room);

}  // namespace levels
