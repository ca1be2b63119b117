// The SDL backend of the runtime: the window loop, the renderer, offscreen drawing and screenshots,
// the picture codec, the clipboard and the preferred languages.
#pragma once

#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlApplication.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlLanguages.h"
#include "platform/sdl/SdlRenderBackend.h"
