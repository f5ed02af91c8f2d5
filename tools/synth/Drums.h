#pragma once

#include "Sound.h"

namespace synth {

// One hit of each drum at full velocity; each is the same every time, like a sampled kit.
Samples Kick();
Samples Snare();
Samples ClosedHat();
Samples OpenHat();
Samples Cymbal();  // a long wash that marks the start of a section

}  // namespace synth
