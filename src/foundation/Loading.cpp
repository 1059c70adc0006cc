/*
 * Runs the loading screen as a chain of routines: start shows the panel and launches loadScene,
 * which waits, begins the scene load and hands the operation to showProgress. Both routines hold
 * the image through a Weak, since it can be destroyed while they are suspended.
 */
#include "foundation/Loading.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/core/Log.h"

Routine Loading::loadScene(std::string nameScene, Image* image) {
    Weak<Component> bar(image);
    co_await seconds(waitBeforeLoad);
    auto operation = Engine::current().scenes().loadSceneAsync(nameScene);
    co_await showProgress(operation, static_cast<Image*>(bar.get()));
}

Routine Loading::showProgress(std::shared_ptr<AsyncOperation> operation, Image* image) {
    Weak<Component> bar(image);
    while (!operation->isDone) {
        // A progress of 0.45 fills half the bar and 0.9 fills it; the clamp keeps later values at
        // 1.
        if (auto* fill = static_cast<Image*>(bar.get())) fill->fillAmount = std::clamp(operation->progress / 0.9f, 0.f, 1.f);
        co_await nextFrame();
    }
}

Image* Loading::progressImage() const {
    GameObject* bar = loadingPanel && loadingPanel->child(1) ? loadingPanel->child(1)->child(0) : nullptr;
    Image* image = bar ? bar->getComponent<Image>() : nullptr;
    if (!image) Log::warning("Loading panel has no progress image at child 1 / child 0");
    return image;
}

void Loading::awake() {
    if (!instance) instance = this;
}

void Loading::start() {
    if (loadingPanel) loadingPanel->setActive(true);
    startRoutine(loadScene("Menu", progressImage()));
}

void Loading::onDestroy() {
    // The check keeps a second, unregistered controller from clearing the first one's registration
    // when it is destroyed.
    if (instance == this) instance = nullptr;
}
