#pragma once

/// Screen settings the game asks of the device. The desktop build has no screen dimming to
/// suppress, so this records the request in the debug log; a device layer may act on it.
class ScreenSettings {
public:
    ScreenSettings() = delete;
    /// Asks that the screen never dims while the game runs.
    static void setNeverSleep();
};
