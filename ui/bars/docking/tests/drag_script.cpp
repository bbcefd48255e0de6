// The drag the tests play inside the move loop.
#include "ui/bars/docking/tests/drag_script.h"

#include "platform/user/message_loop.h"

namespace bars::testing {

namespace {

// The timer's procedure has no room for an object: one script plays at a time.
DragScript* playing = nullptr;

}  // namespace

DragScript::DragScript(std::function<void(platform::TPoint)> moveTo, std::function<void()> release)
    : moveTo_(std::move(moveTo)), release_(std::move(release)) {}

DragScript::~DragScript() {
    if (timer_) platform::KillTimer(nullptr, timer_);
    if (playing == this) playing = nullptr;
}

void DragScript::Start(int tickMs, int ticks) {
    ticks_ = ticks;
    playing = this;
    timer_ = platform::SetTimer(nullptr, 0, static_cast<platform::UINT>(tickMs), &DragScript::Tick);
}

void DragScript::Tick(platform::HWND, platform::UINT, std::uintptr_t, platform::DWORD) {
    if (playing) playing->Advance();
}

void DragScript::Advance() {
    if (released_) return;
    if (next_ >= steps_.size()) return Release();
    Step& step = steps_[next_];
    if (!moved_) {
        moveTo_(step.to);
        moved_ = true;
        waited_ = 0;
        return;
    }
    if (!step.reached()) {
        // A step that never comes ends the drag: the test then sees which.
        if (++waited_ > ticks_) Release();
        return;
    }
    reached_.push_back(step.name);
    if (step.then) step.then();
    ++next_;
    moved_ = false;
}

void DragScript::Release() {
    released_ = true;
    platform::KillTimer(nullptr, timer_);
    timer_ = 0;
    release_();
}

}  // namespace bars::testing
