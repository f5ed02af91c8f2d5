#pragma once

namespace synth {

// Attack, decay, sustain, release shape for a note held `held` seconds. The release always
// reaches exactly zero so notes end without a click.
struct Envelope {
    double attack;   // seconds from silence to full level
    double decay;    // time constant, seconds, of the fall from full level to `sustain`
    double sustain;  // level while held, 0..1
    double release;  // seconds from the level at note-off to silence

    double At(double time, double held) const;
    double Length(double held) const { return held + release; }
};

}  // namespace synth
