#pragma once
#include <string>

#include "platform/core/Behaviour.h"

/// The carrier of the chosen level across scene loads. Its object lives for the whole run; a
/// second carrier destroys its own object.
class DontDestroyOnload : public Behaviour {
public:
    /// The live carrier, or null.
    static inline DontDestroyOnload* instance = nullptr;

    int level = 0;       ///< chosen campaign level, 0-based; read from "LevelCampaign" on start
    int typeLucky = -1;  ///< special ball won from a lucky gift, waiting to be handed out; -1 = none

    /// Appends a line break and `s` to the text of an object named "LogText" in a loaded scene,
    /// when there is one; otherwise nothing.
    void setLog(const std::string& s);

    void awake() override;
    void start() override;
    void onDestroy() override;
};
