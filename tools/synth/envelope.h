#pragma once
// Attack-decay-sustain-release loudness shapes.

namespace tapland::synth {

// Times in seconds; sustain is a level in [0, 1]. The release ends exactly at the sound's end.
struct Envelope {
    double attack = 0.005;
    double decay = 0;
    double sustain = 1;
    double release = 0.01;
};

// Loudness in [0, 1] at time t of a sound lasting `length` seconds. A sound shorter than its
// envelope starts releasing from wherever the attack or decay has got to, so it never clicks.
double envelope_level(const Envelope& envelope, double t, double length);

}  // namespace tapland::synth
