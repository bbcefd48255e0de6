// Scoped brackets used across the data controller's files: an update that
// is ended also when the work inside fails, and a flag set for a scope.
#pragma once

namespace data {

template <typename Controller>
class TcxScopedUpdate {
public:
    explicit TcxScopedUpdate(Controller& controller) : controller_(controller) { controller_.BeginUpdate(); }
    ~TcxScopedUpdate() noexcept(false) { controller_.EndUpdate(); }
    TcxScopedUpdate(const TcxScopedUpdate&) = delete;
    TcxScopedUpdate& operator=(const TcxScopedUpdate&) = delete;

private:
    Controller& controller_;
};

class TcxScopedFlag {
public:
    explicit TcxScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~TcxScopedFlag() { flag_ = false; }
    TcxScopedFlag(const TcxScopedFlag&) = delete;
    TcxScopedFlag& operator=(const TcxScopedFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace data
