#include "platform/Engine.h"

int main() {
    Engine engine;
    engine.runFrames(1);
    return 0;
}
