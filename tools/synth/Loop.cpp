#include "Loop.h"

#include <algorithm>

namespace synth {

void MixWrapped(Samples& loop, std::size_t start, const Samples& sound, float gain) {
    if (loop.empty()) return;
    std::size_t at = start % loop.size();
    for (float s : sound) {
        loop[at] += s * gain;
        if (++at == loop.size()) at = 0;
    }
}

void EchoLoop(Samples& loop, std::size_t delay, float feedback, float mix) {
    if (loop.empty() || delay == 0) return;
    const Samples dry = loop;
    // Each repeat is the dry loop shifted once more; stop when it would be inaudible. Feedback
    // is kept below 1 so the repeats always die away.
    const float decay = std::clamp(feedback, 0.0f, 0.95f);
    float level = mix;
    for (std::size_t shift = delay; level > 1e-4f; shift += delay, level *= decay) {
        MixWrapped(loop, shift, dry, level);
    }
}

void ProcessLoop(Samples& loop, const std::function<float(std::size_t, float)>& process) {
    for (std::size_t i = 0; i < loop.size(); ++i) process(i, loop[i]);
    for (std::size_t i = 0; i < loop.size(); ++i) loop[i] = process(i, loop[i]);
}

}  // namespace synth
