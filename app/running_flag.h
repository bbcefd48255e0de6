// Marks a window for the length of its register command: the command waits
// inside the window, which must not close under it.
#pragma once

namespace app {

class TRunning {
public:
    explicit TRunning(bool& flag) : flag_(flag) { flag_ = true; }
    ~TRunning() { flag_ = false; }
    TRunning(const TRunning&) = delete;
    TRunning& operator=(const TRunning&) = delete;

private:
    bool& flag_;
};

}  // namespace app
