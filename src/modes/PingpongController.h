#pragma once
#include "platform/core/Behaviour.h"

/// The pingpong round: it plays on the bonus board (GameplayControllerBonus) and its wall, and
/// ends with it; while the round is over the paddle stays still. One live instance; a second one
/// destroys its own object.
class PingpongController : public Behaviour {
public:
    static inline PingpongController* instance = nullptr;

    bool isGameOver = false;  ///< set when the bonus board's round ends

    void awake() override;
    void start() override;
    void onDestroy() override;
};
