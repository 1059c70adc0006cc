#include "platform/render/Screen.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

Vector2 Screen::size() {
    if (Engine::exists())
        if (auto* renderer = Engine::current().system<RenderSystem>()) return renderer->screenSize();
    return {static_cast<float>(defaultWidth), static_cast<float>(defaultHeight)};
}

int Screen::width() { return static_cast<int>(size().x); }
int Screen::height() { return static_cast<int>(size().y); }
