#include "scenes/SoundObject.h"

#include <string>

#include "art/GameSounds.h"
#include "foundation/StaticVar.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "presentation/SoundController.h"

GameObject* buildSoundObject(Scene& scene) {
    // Awake must see the finished groups, also when this runs outside a scene build.
    Engine::BuildScope scope;
    GameObject* root = GameObject::create("SoundController", scene);
    GameObject* holder = GameObject::create("Sounds", root);
    for (int i = 0; i < static_cast<int>(StaticVar::keySound.size()); ++i) {
        GameObject* g = GameObject::create(std::string(StaticVar::keySound[static_cast<std::size_t>(i)]), holder);
        g->addComponent<AudioSource>()->clip = GameSounds::sound(i);
    }
    for (int i = 0; i < static_cast<int>(StaticVar::keyMusic.size()); ++i) {
        GameObject* g = GameObject::create(std::string(StaticVar::keyMusic[static_cast<std::size_t>(i)]), holder);
        auto* source = g->addComponent<AudioSource>();
        source->clip = GameSounds::music(i);
        source->loop = true;
        source->volume = 0.6f;
    }
    root->addComponent<SoundController>();
    // Heard runs render the clips on workers while the first scene loads; silent runs never do.
    if (AudioSystem::of(Engine::current()).output() == AudioSystem::Output::DEVICE) GameSounds::prepare();
    return root;
}
