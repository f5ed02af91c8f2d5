#include <cmath>
#include <numbers>

#include "Filter.h"
#include "Levels.h"
#include "Loop.h"
#include "Music.h"
#include "Noise.h"

namespace synth {

// The tunnel's own air: muffled wind over a faint deep drone. The vehicle's engine is a sound
// of its own that follows the speed, so none is heard here, and the pause page stays calm.
// Every periodic part repeats a whole number of times in the loop, and the wind is filtered
// around the loop, so nothing jumps at the seam.
Samples TunnelAmbience() {
    constexpr double kSeconds = 4.0;
    constexpr double kDrone = 41.0;      // 164 cycles in the loop
    constexpr double kDroneBeat = 41.5;  // beats against the drone twice per loop
    constexpr double kSwell = 1.0 / kSeconds;
    constexpr double kTwoPi = 2.0 * std::numbers::pi;

    Samples hum(SampleCount(kSeconds));
    for (std::size_t i = 0; i < hum.size(); ++i) {
        const double t = SecondsAt(i);
        const double drone =
            std::sin(kTwoPi * kDrone * t) + 0.5 * std::sin(kTwoPi * kDroneBeat * t);
        hum[i] =
            static_cast<float>(0.12 * drone * (0.85 + 0.15 * std::sin(kTwoPi * 2 * kSwell * t)));
    }

    Samples wind(hum.size());
    Noise air(71);
    for (float& s : wind) s = air.Next();
    Filter gust;
    Filter muffle;  // the tunnel walls swallow the hiss
    ProcessLoop(wind, [&gust, &muffle](std::size_t i, float in) {
        const double t = SecondsAt(i);
        const double centre = 650.0 + 250.0 * std::sin(kTwoPi * kSwell * t) +
                              120.0 * std::sin(kTwoPi * 3 * kSwell * t + 1.0);
        const double level = 0.75 + 0.25 * std::sin(kTwoPi * kSwell * t + 2.0);
        const float gusting = gust.Process(in, centre, 1.4).band;
        return static_cast<float>(muffle.Process(gusting, 1000.0, 0.707).low * level);
    });

    Samples out(hum.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = hum[i] + 0.9f * wind[i];
    return out;
}

// Every periodic part repeats a whole number of times in the loop and the wind is filtered
// around it, as in the ambience, so the seam cannot be heard at any playback speed.
Samples EngineAndWind() {
    constexpr double kSeconds = 2.0;
    constexpr double kEngine = 72.0;  // 144 cycles in the loop
    constexpr double kFiring = 4.0;   // the engine's uneven beat, eight per loop
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    constexpr double kHarmonics[] = {1.0, 0.7, 0.45, 0.3, 0.2, 0.12, 0.07};

    Samples engine(SampleCount(kSeconds));
    for (std::size_t i = 0; i < engine.size(); ++i) {
        const double t = SecondsAt(i);
        double sum = 0.0;
        for (std::size_t h = 0; h < std::size(kHarmonics); ++h) {
            sum += kHarmonics[h] * std::sin(kTwoPi * kEngine * (h + 1) * t + 0.7 * h);
        }
        const double throb = 0.8 + 0.2 * std::sin(kTwoPi * kFiring * t);
        engine[i] = static_cast<float>(0.3 * sum * throb);
    }
    Filter body;
    ProcessLoop(engine,
                [&body](std::size_t, float in) { return body.Process(in, 700.0, 0.8).low; });

    Samples wind(engine.size());
    Noise air(83);
    for (float& s : wind) s = air.Next();
    Filter rush;
    Filter hiss;
    ProcessLoop(wind, [&rush, &hiss](std::size_t i, float in) {
        const double t = SecondsAt(i);
        const double centre = 900.0 + 200.0 * std::sin(kTwoPi * t / kSeconds);
        const float band = rush.Process(in, centre, 0.9).band;
        const float top = hiss.Process(in, 3500.0, 0.707).high;
        return 0.8f * band + 0.15f * top;
    });

    Samples out(engine.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = engine[i] + 0.8f * wind[i];
    RemoveOffset(out);
    return out;
}

}  // namespace synth
