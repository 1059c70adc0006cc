#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/io/Json.h"

/// The carrier of the chosen level across scene loads. Its object lives for the whole run; a
/// second carrier destroys its own object.
class DontDestroyOnload : public Behaviour {
public:
    /// The live carrier, or null.
    static inline DontDestroyOnload* instance = nullptr;

    int level = 0;       ///< chosen campaign level, 0-based; read from "LevelCampaign" on start
    int typeLucky = -1;  ///< special ball won from a lucky gift, waiting to be handed out; -1 = none
    /// An IDGun value played as if owned and chosen (the --gun flag); -1 = the save's choice. Never
    /// written to the save.
    int gunOverride = -1;

    /// The stored gun state ("GunSave") as play sees it: with a gun override, that gun owned and
    /// selected. Reads the save without a carrier.
    static JsonNode gunSaveInPlay();

    /// Appends a line break and `s` to the text of an object named "LogText" in a loaded scene,
    /// when there is one; otherwise nothing.
    void setLog(const std::string& s);

    void awake() override;
    void start() override;
    void onDestroy() override;
};
