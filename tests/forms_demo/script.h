// A self-test as a list of steps run from a timer, so it goes on inside
// whatever message loop runs at the moment (a modal form's, a popup menu's).
// A step either does something (injects input, records a check) or waits for
// a condition, failing after a time-out on the backend's clock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/user/backend.h"

namespace demo {

// A press and release of the button at a point of the screen.
void ClickAt(platform::POINT p, platform::MouseButton button = platform::MouseButton::Left);
// Paints whatever is waiting to be painted, so a screenshot shows it.
void PaintEverything();

class Script {
public:
    // `name` starts each step's line on standard output: "forms demo".
    explicit Script(std::string name) : name_(std::move(name)) {}

    // Runs `action` when its turn comes. Input it queues is delivered before
    // the next step runs.
    void Do(const std::string& what, std::function<void()> action);
    // Records a failure named `what` when the condition is false.
    void Check(const std::string& what, std::function<bool()> condition);
    // Holds the next steps until the condition holds; after `timeoutMs` of
    // the backend's clock it records a failure and goes on.
    void WaitFor(const std::string& what, std::function<bool()> condition, unsigned timeoutMs = 3000);
    // Lets the backend's clock run for a while.
    void Pause(unsigned ms);

    // Starts the timer; `finished` runs once after the last step.
    void Start(std::function<void()> finished);
    bool Finished() const { return next_ >= steps_.size(); }
    const std::vector<std::string>& Failures() const { return failures_; }
    void Fail(const std::string& what) { failures_.push_back(what); }
    // After the program's loop: a failure when the steps did not all run,
    // then each failure and the verdict on standard output and error; the
    // program's exit code.
    int Report();
    // A step's screenshot: paints what waits, saves the screen as
    // prefix + name + ".png" through `shoot` and says so, or records a
    // failure. Nothing is saved with an empty prefix.
    std::function<void(const char* name)> Screenshots(std::function<bool(const std::string& path)> shoot,
                                                      std::string prefix);

    // The timer's tick: runs the steps that are due.
    void Tick();

private:
    struct Step {
        std::string what;
        std::function<bool()> ready;  // null: no wait
        std::function<void()> action;
        unsigned timeoutMs = 0;
    };

    std::string name_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool waiting_ = false;
    std::uint32_t waitStart_ = 0;
    std::uintptr_t timer_ = 0;
    bool running_ = false;
    std::function<void()> finished_;
    std::vector<std::string> failures_;
};

}  // namespace demo
