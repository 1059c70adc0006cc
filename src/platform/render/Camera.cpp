/*
 * Finds the main camera and converts between world units and screen pixels. Both directions use
 * the one matrix from viewMatrix, applied forwards for worldToScreen and inverted for
 * screenToWorld, so they stay consistent. The overloads without a screen size use the current
 * Screen::size().
 */
#include "platform/render/Camera.h"

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

namespace {
// The main camera of the running engine, kept until the tree changes: callers ask for it many
// times a frame (every billboard, every pointer event), and finding it walks the whole tree.
class MainCameraCache : public EngineSystem {
public:
    static MainCameraCache& of(Engine& engine) {
        return engine.systemOrAdd<MainCameraCache>();
    }
    Weak<Camera> camera;
    // Zero means nothing has been looked up yet, so main() does not accept it as a match.
    std::uint64_t version = 0;
};
}  // namespace

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    Engine& engine = Engine::current();
    MainCameraCache& cache = MainCameraCache::of(engine);
    // A null result is cached too, so a tree without a camera is not walked again until its
    // version changes.
    if (cache.version == engine.structureVersion() && cache.version != 0) return cache.camera.get();
    Camera* found = nullptr;
    // Visits a parent before its children and takes the first enabled camera. Testing activeSelf
    // is enough, because the walk starts at the roots and does not enter an inactive object.
    std::function<void(GameObject&)> visit = [&](GameObject& g) {
        if (found || !g.activeSelf() || g.isDestroyQueued()) return;
        for (Camera* c : g.getComponents<Camera>())
            if (c->enabled()) {
                found = c;
                return;
            }
        for (GameObject* ch : g.childList()) visit(*ch);
    };
    for (Scene* s : engine.scenes().loadedScenes())
        for (GameObject* r : s->roots()) visit(*r);
    cache.camera = Weak<Camera>(found);
    cache.version = engine.structureVersion();
    return found;
}

Affine2D Camera::viewMatrix(Vector2 position, float degrees, float orthographicSize, Vector2 screen) {
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    // The view is twice orthographicSize high. On a 1920 by 1080 screen with size 5 this gives 108
    // pixels per unit, so a point one unit right of and above an unrotated camera lands at (1068,
    // 432).
    float ppu = screen.y / (2 * size);
    // Screen pixels grow rightwards and downwards from the top-left corner.
    Affine2D toPixels{ppu, 0, 0, -ppu, screen.x / 2, screen.y / 2};
    Affine2D cameraWorld = Affine2D::trs(position, degrees, {1, 1});
    return toPixels * cameraWorld.inverse();
}

Affine2D Camera::worldToScreenMatrix(Vector2 screen) const {
    const Transform& t = transform();
    return viewMatrix(t.position(), t.rotationZ(), orthographicSize, screen);
}

float Camera::pixelsPerUnit(Vector2 screen) const {
    // Uses the same lower limit on the size as viewMatrix, which avoids a division by zero and
    // keeps the two scales equal.
    return screen.y / (2 * (orthographicSize > 1e-6f ? orthographicSize : 1e-6f));
}

Vector2 Camera::screenToWorld(Vector2 screen) const { return screenToWorld(screen, Screen::size()); }
Vector2 Camera::worldToScreen(Vector2 world) const { return worldToScreen(world, Screen::size()); }

Vector2 Camera::screenToWorld(Vector2 screen, Vector2 screenPixels) const {
    return worldToScreenMatrix(screenPixels).inverse().apply(screen);
}

Vector2 Camera::worldToScreen(Vector2 world, Vector2 screenPixels) const {
    return worldToScreenMatrix(screenPixels).apply(world);
}
