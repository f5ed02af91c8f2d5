#pragma once

namespace backend {

// One stick axis as a three-way switch (-1, 0, +1). It turns on past a dead zone and off only
// well inside it, so a stick resting near the threshold does not chatter.
class StickAxis {
  public:
    static constexpr int kOnAt = 16000;  // of 32767
    static constexpr int kOffAt = 9000;

    // Feeds a raw reading; answers the direction after it.
    int Update(int raw);
    int direction() const { return direction_; }

  private:
    int direction_ = 0;
};

}  // namespace backend
