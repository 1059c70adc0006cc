#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Weak.h"

class AudioSource;
class UIController;

/// Plays the game's sounds and its two music tracks by their index in StaticVar::keySound and
/// StaticVar::keyMusic, follows the player's settings "Sound", "Music" and "Vibration" in the save
/// store (0 on, anything else off), vibrates the device and keeps the menu's settings popup in step.
///
/// One for the whole run: the first instance is kept across scene loads and a later one destroys
/// its own object. Scene code reaches it through the HUD (UIController::onSound, onMusic,
/// onVibrate): it fills each new HUD's output slots before that scene's first start.
///
/// Expected structure: the controller's child 0 holds one child per sound or track, named after
/// it; every AudioSource on such a child belongs to that group, and a source plays the clip of the
/// same name. The sources are owned by their objects; a source destroyed later is skipped.
class SoundController : public Behaviour {
public:
    static inline SoundController* instance = nullptr;

    using Group = std::pair<std::string, std::vector<Weak<AudioSource>>>;
    /// The groups in child order, built on creation.
    std::vector<Group> audioSource;

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Plays sound `name` once, overlapping what its source already plays. False when sound is
    /// off, the index is outside the table or no source has a matching clip.
    bool turnOnSound(int name);
    /// (Re)starts music `name` on its first matching source; false when music is off or no source
    /// matches. Whether it loops is the source's own setting.
    bool turnOnMusic(int name);
    /// Stops the first playing source of music `name`; true when one was stopped.
    bool turnOffMusic(int name);
    /// Stops every playing source of sound `name`; always false.
    bool turnOffSound(int name);
    /// The setting gate: i = 0 sound, other values music. When the setting is off every sound
    /// (or every track) still playing is stopped and the result is false.
    bool checkTurnOnSoundMusic(int i);
    /// Position of the group of that name in audioSource; -1 when none.
    int getIndex(const std::string& name) const;
    /// Vibrates for `milliseconds` when the vibration setting is on (a game controller's rumble;
    /// nothing without one).
    void Vibrate(long milliseconds);

    /// The three toggles of the settings popup; each writes 0 or 1 and refreshes the popup.
    void setSound();
    void setMusic();
    void setVibration();
    /// Shows each settings row's "on" or "off" picture. Only in the menu scene and only when the
    /// HUD and its settingPanel exist; missing rows or pictures are skipped.
    void loadSettingPanel();

    /// Gives `ui` its sound, music and vibration outputs (when another owner has not).
    void linkHud(UIController* ui);
    /// The stored value of a setting key ("Sound", "Music", "Vibration"); 0 when absent.
    static int setting(const std::string& key);

private:
    void buildGroups();
    /// The first source of the group named `key` that holds that clip, or null.
    AudioSource* sourceFor(std::string_view key) const;
    static void storeSetting(const std::string& key, int value);
    static bool inMenuScene();
};
