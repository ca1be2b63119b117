// The stage shown while the game's own screens are not yet wired in: a few pictures and a title.
#pragma once

namespace platform {
class Runtime;
}

void buildDemoStage(platform::Runtime& runtime);
