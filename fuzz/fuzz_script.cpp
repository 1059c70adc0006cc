// The driver-script parser: lines split into words (quotes, escapes), two-word commands, argument
// counts, and the number readers every command uses.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::ostringstream out;
    ScriptDriver driver(lines, out);
    using Step = ScriptDriver::Step;
    auto numbers = [](const ScriptDriver::Line& l) {
        for (const std::string& a : l.args) {
            ScriptDriver::number(a);
            ScriptDriver::integer(a);
        }
        return Step::next();
    };
    driver.addCommand("frames", 1, 1, numbers);
    driver.addCommand("drag", 4, 5, numbers);
    // The handler may read args[0] only because the minimum count is one.
    driver.addCommand("store set-string", 1, -1, [](const ScriptDriver::Line& l) {
        (void)l.raw.find(l.args[0]);
        return Step::next();
    });
    driver.addCommand("store set-int", 2, 2, numbers);
    driver.addCommand("wait", 0, 0, [](const ScriptDriver::Line&) {
        // The counter is shared by copies of the condition: its first call leaves 1 and waits, the
        // second reaches 0 and ends the wait.
        auto left = std::make_shared<int>(2);
        return Step::wait([left] { return --*left <= 0; });
    });
    driver.addCommand("quit", 0, 0, [](const ScriptDriver::Line&) { return Step{Step::Kind::Quit}; });
    for (int tick = 0; tick < 64 && driver.tick() == ScriptDriver::Status::Running; ++tick) {
    }
    // The trap turns an overlong message into a crash the fuzzer records; the extra 100 leaves
    // room for text around the limited part.
    if (driver.status() == ScriptDriver::Status::Failed && driver.error().size() > ScriptDriver::maxMessage + 100) __builtin_trap();
    return 0;
}
