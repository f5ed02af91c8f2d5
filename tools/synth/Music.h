#pragma once

#include "Sound.h"

namespace synth {

// Seamless loops: each one's last sample leads straight into its first.
Samples MenuMusic();
Samples LevelMusic1();
Samples LevelMusic2();
Samples LevelMusic3();
Samples TunnelAmbience();
// The vehicle's engine under the wind of its speed, at the pitch of a slow run; the game
// raises its pitch and level with the speed.
Samples EngineAndWind();

}  // namespace synth
