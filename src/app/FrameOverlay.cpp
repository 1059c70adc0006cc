#include "app/FrameOverlay.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Text.h"
#include "presentation/HudWidgets.h"

void FrameOverlay::toggle(Engine& engine) {
    if (!text) {
        GameObject* canvas = HudWidgets::rootCanvas("FrameOverlay", engine.scenes().persistentScene(), 0, 10000);
        text = HudWidgets::label("Stats", canvas, "", {-330, 920}, 34, {400, 56});
        text->raycastTarget = false;
        text->shadow.enabled = true;
        canvas->setActive(false);
    }
    shown = !shown;
    text->gameObject()->parent()->setActive(shown);
}

void FrameOverlay::update(double workSeconds, double realSeconds) {
    if (!shown || !text) return;
    window += realSeconds;
    workSum += workSeconds;
    ++framesInWindow;
    // Twice a second: a figure that changes every frame cannot be read.
    if (window < 0.5) return;
    char line[64];
    std::snprintf(line, sizeof line, "%.0f fps  %.2f ms", framesInWindow / window, 1000.0 * workSum / framesInWindow);
    text->text = line;
    window = workSum = 0;
    framesInWindow = 0;
}
