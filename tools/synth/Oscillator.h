#pragma once

namespace synth {

enum class Wave { Sine, Triangle, Saw, Square };

// A phase-accumulating oscillator whose frequency may change every sample (for sweeps and
// vibrato). Saw and square are smoothed at their jumps so high notes do not alias into hiss.
class Oscillator {
  public:
    explicit Oscillator(Wave wave, double startPhase = 0.0);

    // Advances one sample at `frequency` Hz and returns the value in about [-1, 1].
    float Next(double frequency);

  private:
    Wave wave_;
    double phase_;
};

// Frequency `cents` hundredths of a semitone away from `frequency`.
double Detune(double frequency, double cents);

}  // namespace synth
