#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"

class Engine;
class ScriptDriver;
class Autoplay;

/// Sets the game up as the command line asks (store, engine systems, art, scenes) and runs it in a
/// window or headless until it ends. Returns the process exit code.
class GameRuntime {
public:
    explicit GameRuntime(CommandLine commandLine);
    ~GameRuntime();
    int run();

private:
    bool openStore(std::string& error);
    bool addSystems(std::string& error);
    void enterFirstScene();
    int runHeadless();
    int runWindow();
    /// One frame of game logic with the script/bot driven first; false when the run should end.
    bool frame(float realDelta);
    bool limitsReached() const;
    int finish();
    /// Says why the game cannot go on: standard error, and a message box when run in a window.
    void refuse(const std::string& message) const;

    CommandLine cl;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScriptDriver> driver;
    std::unique_ptr<Autoplay> autoplay;
    std::optional<int> pendingLevel;
    int exitCode = 0;
};
