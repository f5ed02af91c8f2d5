#pragma once

namespace synth {

// A two-pole state-variable filter (trapezoidal form) that stays stable while its cutoff
// moves every sample, which the sweeps and filter envelopes rely on.
class Filter {
  public:
    struct Output {
        float low;
        float band;
        float high;
    };

    // `resonance` is the Q: 0.707 is flat, higher rings at the cutoff.
    Output Process(float input, double cutoff, double resonance);

  private:
    double lowState_ = 0.0;
    double bandState_ = 0.0;
};

}  // namespace synth
