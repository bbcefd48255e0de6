// A Boolean set for a block and put back after it, shared by the editor
// files.
#pragma once

namespace editors {

class TcxFlagScope {
public:
    TcxFlagScope(bool& flag, bool value) : flag_(flag), old_(flag) { flag_ = value; }
    ~TcxFlagScope() { flag_ = old_; }
    TcxFlagScope(const TcxFlagScope&) = delete;
    TcxFlagScope& operator=(const TcxFlagScope&) = delete;

private:
    bool& flag_;
    bool old_;
};

}  // namespace editors
