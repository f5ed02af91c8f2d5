#pragma once

#include "Sound.h"

namespace synth {

// One-shot effects, each well under a second and a half, starting and ending in silence.
Samples ButtonClick();
Samples ArrowClick();
Samples CoinPickup();
Samples CountdownTick();
Samples Fail();
Samples LevelComplete();
Samples LevelStart();
Samples GateOpening();
Samples Crash();

}  // namespace synth
