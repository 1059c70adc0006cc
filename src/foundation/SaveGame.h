#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/SaveGameListeners.h"
#include "foundation/StaticVar.h"
#include "platform/core/Behaviour.h"

class KeyValueStore;

/// The player's progress over the engine's persistent store (StoreSystem::current()). Writes new
/// players' defaults, wipes a save whose tutorial was left half-way, and owns the two currencies.
/// One lives for the whole run on the persistent object; a second one destroys its own object.
/// Every write is durable when the call returns.
class SaveGame : public Behaviour {
public:
    /// The live store, or null.
    static inline SaveGame* instance = nullptr;
    /// The save keys (StaticVar::keySaveGame).
    const std::array<std::string_view, 15>& key = StaticVar::keySaveGame;
    /// Callbacks into the HUD, shop and missions after a currency change (see SaveGameListeners).
    SaveGameListeners listeners;

    /// The stored integer, 0 when absent or not an integer. The second argument is ignored
    /// (it is not a fallback).
    int getKey(const std::string& name, int ignored) const;
    /// The stored string; nullopt when absent or not a string.
    std::optional<std::string> getKey(const std::string& name) const;
    /// Stores the value; false (logged by the store) when it could not be written.
    bool setKey(int i, const std::string& name);
    bool setKey(const std::string& str, const std::string& name);
    bool checkKey(const std::string& name) const;
    void deleteKey(const std::string& name);
    void save();
    /// Runs the writes of one game event (calls on this object) as one unit of the store: one
    /// sync, and all or nothing after a crash. False when the unit could not be stored (logged).
    bool batch(const std::function<void()>& writes);
    /// Erases every key of the store, not only the save keys, then writes the defaults.
    void reset();

    /// Gold (0 when absent) covers |i|.
    bool checkGold(int i) const;
    bool checkGear(int i) const;
    /// Adds i (may be negative) to gold. Refused (false, nothing changed, nobody told) when it would
    /// go below 0. A total above the 32-bit range is held at the maximum. On success the HUD and the
    /// shop are refreshed and money spent is reported to the missions as event 5.
    bool changeGold(int i);
    /// As changeGold on gear; no mission report.
    bool changeGear(int i);

    /// Writes the default of every save key that is absent; present keys are left alone.
    void defaultKey();
    /// Bounds the stored values where they enter the game: a save key whose value cannot be read
    /// (another kind, a damaged row) gets its default, and an integer outside its range is brought
    /// into it, each with a log line. Values the store could not read just now are left alone.
    void repairValues();
    /// Wipes the whole store (and writes the defaults again) when the tutorial was begun but one of
    /// its steps 0..12 is not done. True when steps 0..12 are all done.
    bool checkTutorial();

    void awake() override;
    void onDestroy() override;

private:
    static KeyValueStore& store();
    void writeDefaults();
    bool change(const char* name, int i, const ListenerSlot<>& display, bool reportSpending);
};
