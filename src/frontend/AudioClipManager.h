#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/audio/AudioClip.h"

namespace game {

// The slots of the scenes' sound tables that the game plays. A number means the same sound in
// both scenes where both have it; the menu has only the first three.
struct SoundSlot {
    static constexpr int kMusic = 0;
    static constexpr int kArrowClick = 1;  // the level selection strip's arrows
    static constexpr int kClick = 2;       // every button
    static constexpr int kFail = 3;
    static constexpr int kCoin = 4;
    static constexpr int kTick = 5;  // the count-down and a save point passed
    static constexpr int kLevelComplete = 6;
    static constexpr int kLevelStart = 7;
    static constexpr int kFinishGate = 8;
    static constexpr int kCrash = 9;
};

// The scene's sound table: slot 0 is the music, every other slot a one-shot effect.
class AudioClipManager : public engine::Component {
  public:
    enum class MenuSounds {
        BG = 0,
        Button = 1,
        Loading = 2,
        LoadingIn = 3,
        LoadingOut = 4,
        MenuIntro = 5,
        CharacterSound = 6,
        VSSound = 7
    };
    enum class InGameSounds {
        BG = 0,
        Button = 1,
        Shoot = 2,
        CarIdle = 3,
        Accelerate = 4,
        LevelComplete = 5,
        LevelFail = 6
    };

    static inline engine::Ref<AudioClipManager> _instance;
    static AudioClipManager* Instance();

    std::vector<engine::ClipRef> Sounds;

    void Awake() override;

    // Plays a slot of the current scene's table; a scene without a table plays nothing.
    static void Play(int soundIndex);
    static void Play(MenuSounds s) { Play(static_cast<int>(s)); }
    static void Play(InGameSounds s) { Play(static_cast<int>(s)); }
    engine::Routine PlaywithDelay(int soundIndex);
    engine::Routine BGvolumeChanger(float waitTime);
    bool canPlay(int index) const;

  private:
    void PlaySlot(int soundIndex);
};

}  // namespace game
