#pragma once

#include <string>

namespace game {

// Key texts of the saved state that several parts of the game share.
struct GameEnum {
    static inline const std::string totalCoins = "totalCoins";
    static inline const std::string vehiclePurchased = "vehiclePurchased";
    static inline const std::string levelUnlocked = "levelUnlocked";

    // The one writer of the saved coin balance, for every source of coins: adds `coins` and
    // stops at the limits of a 32-bit balance, where one edited outside the game may sit.
    // Answers the new balance.
    static int CreditCoins(int coins);

    // Zero-based number of the level the level scene plays, straight through to the store.
    static int LevelNumber();
    static void SetLevelNumber(int value);
};

struct GameEnumsData {
    static inline const std::string isFbLike = "isFbLike";
    static inline const std::string isShare = "isShare";
    static inline const std::string isSubscribe = "isSubscribe";

    static int isRadeDone();  // "ratedone"
    static void SetIsRadeDone(int value);
    static int isShareDone();  // "sharedone"
    static void SetIsShareDone(int value);

    // Process-wide advert counters: never saved, fresh at every launch.
    static inline int showAdFromIndex = 1;
    static inline int adsOrder = 0;
    static inline int rewardedAdsOrder = 0;
    static inline int internalAdsOrder = 0;
};

// The two first-run routines. Each gives an absent key its first value and leaves stored
// values alone, so they run at every launch.
struct FirstRun {
    // When the ad manager starts: the free-gift flags.
    static void SetGiftFlags();
    // When the menu's page switcher is created: coins, owned vehicles, open levels.
    static void SetProgress();
};

}  // namespace game
