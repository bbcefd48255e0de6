// Scoped brackets used across the data controller's files: an update that
// is ended also when the work inside fails, a flag set for a scope, and a
// link and update for work whose handlers may destroy the controller.
#pragma once

#include <memory>
#include <utility>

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

// A weak link to a controller for a scope: handlers run inside may destroy
// the controller, after which nothing may touch it.
template <typename Controller>
class TcxScopedLink {
public:
    explicit TcxScopedLink(Controller& controller) : controller_(controller), link_(controller.AddListenerLink()) {}
    ~TcxScopedLink() {
        if (Alive()) controller_.RemoveListenerLink(link_);
    }
    TcxScopedLink(const TcxScopedLink&) = delete;
    TcxScopedLink& operator=(const TcxScopedLink&) = delete;
    bool Alive() const { return link_->Ref != nullptr; }
    Controller& Get() const { return controller_; }

private:
    Controller& controller_;
    decltype(std::declval<Controller&>().AddListenerLink()) link_;
};

// An update ended only while the linked controller still exists.
template <typename Controller>
class TcxLinkedUpdate {
public:
    explicit TcxLinkedUpdate(const TcxScopedLink<Controller>& link) : link_(link) { link_.Get().BeginUpdate(); }
    ~TcxLinkedUpdate() noexcept(false) {
        if (link_.Alive()) link_.Get().EndUpdate();
    }
    TcxLinkedUpdate(const TcxLinkedUpdate&) = delete;
    TcxLinkedUpdate& operator=(const TcxLinkedUpdate&) = delete;

private:
    const TcxScopedLink<Controller>& link_;
};

}  // namespace data
