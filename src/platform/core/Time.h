#pragma once

/// The engine clock, advanced once per frame by the Engine. Scaled values stop when timeScale is 0.
class Time {
public:
    static inline float deltaTime = 0;          ///< scaled seconds of this frame
    static inline float unscaledDeltaTime = 0;  ///< real seconds of this frame
    static inline float timeScale = 1;
    static inline double time = 0;                 ///< scaled seconds since start
    static inline double realtimeSinceStartup = 0; ///< unscaled seconds since start
    static inline float fixedDeltaTime = 0.02f;    ///< physics step
    static inline long long frameCount = 0;

    static void reset() {
        deltaTime = unscaledDeltaTime = 0;
        timeScale = 1;
        time = realtimeSinceStartup = 0;
        frameCount = 0;
    }
};
