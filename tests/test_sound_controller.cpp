/*
 * Drives the sound controller inside a running engine and checks what the audio system and the
 * device recorded, so nothing has to be heard. A test builds a SoundRig, changes settings through
 * the save or the controller's toggles, asks for sounds by index or through the HUD, and then
 * reads the play records, the state of the sources or the list of vibrations. For music, sound and
 * vibration a stored 0 means on and 1 means off. The controller and the HUD are reached through
 * static instances, so the sound object or the HUD's scene has to be built before its instance is
 * used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/SaveGame.h"
#include "foundation/StaticVar.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "presentation/SoundController.h"
#include "presentation/UIController.h"
#include "scenes/SoundObject.h"

namespace {
// Plays music the way the play scene's board does: from its start, through the HUD.
class MusicOnStart : public Behaviour {
public:
    // Uses the HUD instance without a check, so a UIController must exist before this start runs.
    void start() override { UIController::instance->onMusic(1); }
};

struct SoundRig {
    // Declared first because members are initialised in declaration order and the ones below are
    // taken from the engine.
    Engine engine;
    AudioSystem& audio = AudioSystem::of(engine);
    Device& device = Device::of(engine);
    // The save lives for the whole run, as it does on the game's persistent object.
    SaveGame* save = GameObject::create("Save", engine.scenes().persistentScene())->addComponent<SaveGame>();
    SoundController* sound = nullptr;

    SoundRig() {
        // Has to come first: building the object is what provides the static instance read on the
        // next line.
        buildSoundObject(*engine.scenes().activeScene());
        sound = SoundController::instance;
    }
    // Null before the first play. The pointer leads into the audio system's own list, so read it
    // before playing anything else.
    const AudioPlayRecord* last() const { return audio.played().empty() ? nullptr : &audio.played().back(); }
    // Gives the first source of a group. The group must exist: getIndex returns -1 for an unknown
    // name, and the cast would turn that into a huge index.
    AudioSource* source(const std::string& group) const {
        return sound->audioSource[static_cast<std::size_t>(sound->getIndex(group))].second.front().get();
    }
    // Writes the save directly, without the feedback or refresh that the controller's toggles
    // bring. setKey takes the value before the key.
    void set(const char* key, int value) { save->setKey(value, key); }
};

// A settings popup as the menu's HUD holds it: content rows 0 music, 1 sound, 2 vibration, each with
// child 0 "on" and child 1 "off"; content child 5 is an extra hidden every time.
GameObject* buildSettingPanel(GameObject* parent) {
    GameObject* panel = GameObject::create("SettingPanel", parent);
    GameObject* content = GameObject::create("Content", panel);
    for (const char* row : {"Music", "Sound", "Vibration", "Row3", "Row4", "Extra"}) {
        GameObject* r = GameObject::create(row, content);
        // Both markers start hidden, so a popup that was never refreshed shows neither state and
        // can be told from one showing "off".
        GameObject::create("On", r)->setActive(false);
        GameObject::create("Off", r)->setActive(false);
    }
    return panel;
}

bool rowOn(GameObject* panel, int row) { return panel->child(0)->child(row)->child(0)->activeSelf(); }
bool rowOff(GameObject* panel, int row) { return panel->child(0)->child(row)->child(1)->activeSelf(); }
}  // namespace

TEST(SoundController, GroupsComeFromTheSoundObjectAndTheFirstControllerStays) {
    SoundRig rig;
    ASSERT_NE(rig.sound, nullptr);
    ASSERT_EQ(rig.sound->audioSource.size(), 34u);
    // Effects are counted from 0, so the 32 of them end at 31, and InGame at 33 is the last of the
    // 34 groups.
    EXPECT_EQ(rig.sound->getIndex("Button"), 0);
    EXPECT_EQ(rig.sound->getIndex("CrystalCollectable"), 31);
    EXPECT_EQ(rig.sound->getIndex("InGame"), 33);
    EXPECT_EQ(rig.sound->getIndex("Nothing"), -1);
    EXPECT_EQ(rig.sound->gameObject()->scene(), &rig.engine.scenes().persistentScene()) << "lives across loads";

    // A second sound object must not take over. The frame gives the duplicate time to go, after
    // which the name has to lead to the first controller; the returned pointer is not used again,
    // as its object may be destroyed by then.
    GameObject* second = buildSoundObject(*rig.engine.scenes().activeScene());
    rig.engine.runFrames(1);
    EXPECT_EQ(SoundController::instance, rig.sound);
    EXPECT_EQ(rig.engine.scenes().find("SoundController"), rig.sound->gameObject());
    (void)second;
}

TEST(SoundController, EverySoundPlaysItsOwnClipOnceByIndex) {
    SoundRig rig;
    for (int i = 0; i < static_cast<int>(StaticVar::keySound.size()); ++i) {
        ASSERT_TRUE(rig.sound->turnOnSound(i)) << "sound " << i;
        const AudioPlayRecord* r = rig.last();
        ASSERT_NE(r, nullptr);
        // Key, source and clip share one name, so an index that leads to the wrong group shows up
        // here.
        EXPECT_EQ(r->clip, StaticVar::keySound[static_cast<std::size_t>(i)]);
        EXPECT_EQ(r->source, StaticVar::keySound[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(r->oneShot);
    }
    EXPECT_EQ(rig.audio.played().size(), 32u);
    // Covers just below the list, the first index past it and one far outside. A refused call
    // returns false and leaves no record, so the count stays at 32.
    for (int bad : {-1, 32, 1000}) EXPECT_FALSE(rig.sound->turnOnSound(bad));
    EXPECT_EQ(rig.audio.played().size(), 32u);

    // A group whose source has no clip, or a clip of another name, plays nothing.
    rig.source("Coin")->clip = nullptr;
    // Index 7 is Coin, and index 6 below is Claim.
    EXPECT_FALSE(rig.sound->turnOnSound(7));
    rig.source("Claim")->clip = rig.source("Button")->clip;
    EXPECT_FALSE(rig.sound->turnOnSound(6));
    EXPECT_EQ(rig.audio.played().size(), 32u);
}

TEST(SoundController, TwoQuickOneShotsOverlap) {
    SoundRig rig;
    ASSERT_TRUE(rig.sound->turnOnSound(3));
    rig.engine.runFrames(1);
    ASSERT_TRUE(rig.sound->turnOnSound(3));
    EXPECT_EQ(rig.audio.playCount("BoomLarge"), 2);
    // playCount counts starts, playingCount counts voices still sounding; only the second would
    // reveal a cut.
    EXPECT_EQ(rig.audio.playingCount(), 2) << "the second one did not cut the first";
}

TEST(SoundController, SoundOffPlaysNothingAndStopsWhatStillPlays) {
    SoundRig rig;
    ASSERT_TRUE(rig.sound->turnOnMusic(1));
    ASSERT_TRUE(rig.sound->turnOnSound(24));
    // Index 24 is Win. It has to be playing now, or the later check that it stopped would prove
    // nothing.
    ASSERT_TRUE(rig.source("Win")->isPlaying());
    const std::size_t before = rig.audio.played().size();

    rig.set("Sound", 1);
    // One refused call does two things: it starts nothing new and it stops Win, a different sound
    // from the one asked for.
    EXPECT_FALSE(rig.sound->turnOnSound(0));
    EXPECT_EQ(rig.audio.played().size(), before);
    EXPECT_FALSE(rig.source("Win")->isPlaying()) << "the gate silences sounds still playing";
    EXPECT_TRUE(rig.source("InGame")->isPlaying()) << "music follows its own setting";

    rig.set("Sound", 0);
    EXPECT_TRUE(rig.sound->turnOnSound(0));
}

TEST(SoundController, MusicStartsStopsAndTogglesWithItsSetting) {
    SoundRig rig;
    ASSERT_TRUE(rig.sound->turnOnMusic(1));
    const AudioPlayRecord* r = rig.last();
    EXPECT_EQ(r->clip, "InGame");
    EXPECT_FALSE(r->oneShot);
    EXPECT_TRUE(r->loop);
    // The result tells whether something was really stopped, which is why the same call fails the
    // second time.
    EXPECT_TRUE(rig.sound->turnOffMusic(1));
    EXPECT_FALSE(rig.sound->turnOffMusic(1)) << "nothing left to stop";
    EXPECT_FALSE(rig.sound->turnOffSound(0));

    // Outside the menu the toggle switches on the play scene's track.
    ASSERT_TRUE(rig.sound->turnOnMusic(1));
    // Flips the stored value and acts on it: 0 to 1 stops the track, 1 to 0 starts the one that
    // fits the active scene.
    rig.sound->setMusic();
    EXPECT_EQ(SoundController::setting("Music"), 1);
    EXPECT_FALSE(rig.source("InGame")->isPlaying());
    EXPECT_FALSE(rig.sound->turnOnMusic(0)) << "music is off";
    EXPECT_FALSE(rig.source("Menu")->isPlaying());
    rig.sound->setMusic();
    EXPECT_EQ(SoundController::setting("Music"), 0);
    EXPECT_TRUE(rig.source("InGame")->isPlaying());
    EXPECT_FALSE(rig.source("Menu")->isPlaying());

    // In the menu the same toggle starts "Menu".
    rig.engine.scenes().registerScene("Menu", [](Scene&) {});
    rig.engine.scenes().loadImmediately("Menu");
    // The controller and its InGame source survive the load, so this first toggle stops the old
    // track and the next one starts Menu.
    rig.sound->setMusic();
    EXPECT_FALSE(rig.source("InGame")->isPlaying());
    rig.sound->setMusic();
    EXPECT_TRUE(rig.source("Menu")->isPlaying());
    EXPECT_FALSE(rig.source("InGame")->isPlaying());
}

TEST(SoundController, VibrationFollowsItsSetting) {
    SoundRig rig;
    rig.sound->Vibrate(35);
    EXPECT_EQ(rig.device.vibrations(), std::vector<int>{35});

    // The feedback goes by the new value: switching off stays still, switching on vibrates for 40
    // ms.
    rig.sound->setVibration();  // on -> off: no vibration
    EXPECT_EQ(SoundController::setting("Vibration"), 1);
    rig.sound->Vibrate(35);
    // Sound itself still flips from 0 to 1 here; only the vibration is held back. The second
    // setSound below brings it back to 0.
    rig.sound->setSound();  // its 40 ms feedback is gated too
    EXPECT_EQ(rig.device.vibrations(), std::vector<int>{35});

    rig.sound->setVibration();  // off -> on: vibrates once
    EXPECT_EQ(SoundController::setting("Vibration"), 0);
    EXPECT_EQ(rig.device.vibrations(), (std::vector<int>{35, 40}));
    rig.sound->setSound();
    EXPECT_EQ(rig.device.vibrations(), (std::vector<int>{35, 40, 40}));
    EXPECT_EQ(SoundController::setting("Sound"), 0) << "toggled twice";
}

TEST(SoundController, SettingsPopupShowsTheStoredValuesOnlyInTheMenu) {
    SoundRig rig;
    rig.engine.scenes().registerScene("Menu", [](Scene& scene) {
        GameObject* hud = GameObject::create("HUD", scene);
        hud->addComponent<UIController>()->settingPanel = buildSettingPanel(hud);
    });
    // The same HUD and popup as in the menu, so only the scene's name can explain the different
    // result.
    rig.engine.scenes().registerScene("Gameplay", [](Scene& scene) {
        GameObject* hud = GameObject::create("HUD", scene);
        hud->addComponent<UIController>()->settingPanel = buildSettingPanel(hud);
    });

    rig.engine.scenes().loadImmediately("Gameplay");
    GameObject* panel = UIController::instance->settingPanel;
    // Made visible so that its staying visible proves the refresh left the popup alone.
    panel->child(0)->child(5)->setActive(true);
    rig.sound->loadSettingPanel();
    for (int row = 0; row < 3; ++row) EXPECT_FALSE(rowOn(panel, row) || rowOff(panel, row)) << "row " << row;
    EXPECT_TRUE(panel->child(0)->child(5)->activeSelf());

    rig.engine.scenes().loadImmediately("Menu");
    rig.engine.runFrames(1);
    // The load replaced the HUD, so the earlier panel pointer must not be used any more.
    panel = UIController::instance->settingPanel;
    // Saving alone redraws nothing; the refresh inside setSound then updates all three rows, this
    // one included.
    rig.set("Music", 1);
    rig.sound->setSound();  // sound on -> off, then the refresh
    EXPECT_TRUE(rowOff(panel, 0) && !rowOn(panel, 0)) << "music off";
    EXPECT_TRUE(rowOff(panel, 1) && !rowOn(panel, 1)) << "sound off";
    EXPECT_TRUE(rowOn(panel, 2) && !rowOff(panel, 2)) << "vibration on";
    EXPECT_FALSE(panel->child(0)->child(5)->activeSelf());

    // A popup without its rows is tolerated.
    for (GameObject* row : panel->child(0)->childList()) GameObject::destroy(row);
    rig.engine.runFrames(1);
    // Run first with an empty content object, then with no panel at all; there is nothing to
    // expect beyond getting through both calls.
    rig.sound->setVibration();
    UIController::instance->settingPanel = nullptr;
    rig.sound->setVibration();
}

TEST(SoundController, EachNewSceneHudReachesTheControllerBeforeItsStarts) {
    SoundRig rig;
    rig.engine.scenes().registerScene("Gameplay", [](Scene& scene) {
        GameObject* hud = GameObject::create("HUD", scene);
        hud->addComponent<UIController>();
        GameObject::create("Board", scene)->addComponent<MusicOnStart>();
    });
    // The second load brings a new HUD while the controller stays, so the hookup has to happen
    // again. Records add up across loads, and exactly one more play each time means the music was
    // neither missed nor started twice.
    for (int load = 0; load < 2; ++load) {
        rig.engine.scenes().loadScene("Gameplay");
        // loadScene, unlike loadImmediately, takes effect as frames run, so the new scene's starts
        // need these.
        rig.engine.runFrames(2);
        EXPECT_EQ(rig.audio.playCount("InGame"), load + 1) << "load " << load;
    }
    UIController::instance->onSound(2);
    EXPECT_EQ(rig.last()->clip, "BallDown");
    UIController::instance->onVibrate(50);
    EXPECT_EQ(rig.device.vibrations().back(), 50);
}
