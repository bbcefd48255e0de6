// The command line the demo programs share: without arguments a demo runs
// on the backend the environment picks; --self-test lets it drive itself
// and save screenshots into --output; --xvfb runs that self-test on a
// private X server of its own (exit code 77, "skipped", without Xvfb).
#pragma once

#include <functional>
#include <string>

namespace demo {

// Saves the screen as a PNG at the path; false when it could not.
using ScreenShooter = std::function<bool(const std::string& path)>;

struct DemoProgram {
    const char* name;      // for messages: "forms demo"
    const char* fileStem;  // for screenshots and the backend: "forms_demo"
    int screenWidth, screenHeight;
    // Runs the demo; `prefix` starts the screenshots' paths (empty: none
    // saved). Returns the program's exit code.
    std::function<int(bool selfTest, const ScreenShooter& shoot, const std::string& prefix)> run;
};

int RunDemoProgram(int argc, char** argv, const DemoProgram& program);

}  // namespace demo
