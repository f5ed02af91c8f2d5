#pragma once

#include "Sound.h"

namespace synth {

// Seamless loops: each one's last sample leads straight into its first.
Samples MenuMusic();
Samples LevelMusic1();
Samples LevelMusic2();
Samples LevelMusic3();
Samples TunnelAmbience();

}  // namespace synth
