#pragma once

class Engine;
class Text;

/// F3 in the window: a small line over the game with the frame rate and the work of a frame, as
/// players of PC games expect. Lives in the persistent scene, above every canvas.
class FrameOverlay {
public:
    /// Shows or hides the line (made on first use).
    void toggle(Engine& engine);
    /// Once a frame: `workSeconds` the frame's work, `realSeconds` the time since the last frame.
    void update(double workSeconds, double realSeconds);

private:
    Text* text = nullptr;  // owned by its object in the persistent scene
    bool shown = false;
    double window = 0, workSum = 0;
    int framesInWindow = 0;
};
