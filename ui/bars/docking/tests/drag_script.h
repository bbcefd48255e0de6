// A drag the tests play inside the bars' move loop: the pointer goes to
// each point in turn and stays there until the bar shows the state the step
// waits for; then the button is released. A ticking timer drives it, since
// the move loop keeps the message loop to itself while it runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/user/types.h"
#include "ui/bars/core/bar_types.h"

namespace bars::testing {

// The bar's window floats, shown, as a window of its own.
bool BarFloats(TdxBar* bar);
// The bar's window is docked at the manager's automatic site of the side,
// shown, as a child of that site's window.
bool BarDockedAt(TdxBar* bar, TdxBarDockingStyle side);
// The pointer lies on the bar's window.
bool BarUnderPointer(TdxBar* bar);

class DragScript {
public:
    struct Step {
        std::string name;
        platform::TPoint to;
        std::function<bool()> reached;
        // Run once the step is reached (a picture of the screen).
        std::function<void()> then;
    };

    // How the pointer is moved and the button released on this screen.
    DragScript(std::function<void(platform::TPoint)> moveTo, std::function<void()> release);
    ~DragScript();
    DragScript(const DragScript&) = delete;
    DragScript& operator=(const DragScript&) = delete;

    void Add(Step step) { steps_.push_back(std::move(step)); }
    // Starts ticking; `ticks` bounds each step's wait.
    void Start(int tickMs, int ticks);
    bool Finished() const { return released_; }
    // The steps reached, by name, in order.
    const std::vector<std::string>& Reached() const { return reached_; }

private:
    static void Tick(platform::HWND, platform::UINT, std::uintptr_t, platform::DWORD);
    void Advance();
    void Release();

    std::function<void(platform::TPoint)> moveTo_;
    std::function<void()> release_;
    std::vector<Step> steps_;
    std::vector<std::string> reached_;
    std::size_t next_ = 0;
    bool moved_ = false;
    int waited_ = 0;
    int ticks_ = 0;
    std::uintptr_t timer_ = 0;
    bool released_ = false;
};

}  // namespace bars::testing
