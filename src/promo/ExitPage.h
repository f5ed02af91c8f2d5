#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

// The exit page the back key opens: it freezes the game while shown and asks whether to
// quit, with the exit advert and links to the store beside the question. Closing it gives the
// game back the time scale it had, so a paused level stays paused and slow motion stays slow.
class ExitPage : public engine::Component {
  public:
    static inline engine::Ref<ExitPage> _instance;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Yes();
    void No();
    void RateUs();
    void MoreGamesLink();
    void ExitGameLink();

  private:
    float timeScaleBefore_ = 1;
};

}  // namespace game
