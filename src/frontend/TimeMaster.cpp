/*
 * Measures the seconds between a saved date and now. SaveDate writes the current UTC time through
 * SavedDate, and CheckDate decodes it to local time and subtracts it from the local clock. A
 * missing or unreadable date counts from year 1, which gives a huge span rather than an error.
 * Awake sets the key, so it must run before either.
 */
#include "frontend/TimeMaster.h"

#include <cstdio>

#include "frontend/SavedDate.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/services/Services.h"

namespace game {

using services::PlayerPrefs;

void TimeMaster::Awake() {
    instance = this;
    saveLocation = "LastSavedDate1";
}

void TimeMaster::SaveDate() {
    PlayerPrefs::SetString(saveLocation, SavedDate::Encode(services::Services::clock().UtcNow()));
}

float TimeMaster::CheckDate() {
    const services::DeviceClock& clock = services::Services::clock();
    currentDate = clock.LocalNow();
    // With nothing saved the text is "1": one tick after the start of year 1, of no kind.
    std::int64_t saved = 1;
    if (PlayerPrefs::HasKey(saveLocation)) {
        // A text that really is "a" gives "a" for the second default too, so it goes on to Decode
        // and is refused there.
        const std::string text = PlayerPrefs::GetString(saveLocation, "a");
        std::string problem, note;
        // Only a key that holds a number answers each default it is given.
        if (text == "a" && PlayerPrefs::GetString(saveLocation, "b") == "b") {
            std::fprintf(stderr,
                         "saved date under \"%s\" holds a number, not a text; measuring from "
                         "year 1\n",
                         saveLocation.c_str());
        } else if (auto local = SavedDate::Decode(text, clock, problem, note)) {
            saved = *local;
            if (!note.empty()) std::fprintf(stderr, "saved date %s\n", note.c_str());
        } else {
            std::fprintf(stderr,
                         "saved date under \"%s\" is unreadable: %s; measuring from year 1\n",
                         saveLocation.c_str(), problem.c_str());
        }
    }
    // Subtracts whole ticks and narrows to float last. The result is negative if the clock now
    // stands before the saved date.
    return static_cast<float>(static_cast<double>(currentDate - saved) /
                              services::ticks::kPerSecond);
}

}  // namespace game
