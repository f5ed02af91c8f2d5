#pragma once

#include <cstddef>
#include <functional>

#include "Sound.h"

namespace synth {

// Adds `sound` times `gain` into `loop` from `start` on; whatever runs past the end rings on
// at the beginning, exactly as it will when the loop repeats.
void MixWrapped(Samples& loop, std::size_t start, const Samples& sound, float gain);

// Adds a feedback echo as it sounds once the loop has been playing for a while: the repeats
// of the last bars are heard in the first ones, so the seam cannot be heard.
void EchoLoop(Samples& loop, std::size_t delay, float feedback, float mix);

// Runs a stateful per-sample process (a filter, say) over a loop twice and keeps the second
// pass, so its state at the start is the state it had at the end.
void ProcessLoop(Samples& loop, const std::function<float(std::size_t, float)>& process);

}  // namespace synth
