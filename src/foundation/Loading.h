#pragma once
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

class GameObject;
class Image;
struct AsyncOperation;

/// The loading scene's controller: on start it shows `loadingPanel` and loads "Menu" behind a
/// progress bar. Registers only when none is registered and never destroys itself.
class Loading : public Behaviour {
public:
    static constexpr float waitBeforeLoad = 2;  ///< seconds the panel shows before loading starts

    /// The live controller, or null.
    static inline Loading* instance = nullptr;
    /// The panel; its child 1's child 0 carries the progress Image (not owned; may be null).
    GameObject* loadingPanel = nullptr;

    /// Waits waitBeforeLoad seconds, starts loading `nameScene` and shows its progress on `image`.
    Routine loadScene(std::string nameScene, Image* image);
    /// Every frame until `operation` is done: image fill = progress / 0.9. The last fill stays once
    /// the load is done. `image` may be null or go away meanwhile.
    Routine showProgress(std::shared_ptr<AsyncOperation> operation, Image* image);
    /// The progress Image under `loadingPanel`; null (logged) when the panel lacks it.
    Image* progressImage() const;

    void awake() override;
    void start() override;
    void onDestroy() override;
};
