// Scoped brackets used across the data controller's files: an update that
// is ended also when the work inside fails, a flag set for a scope, a link,
// update and flag for work whose handlers may destroy the controller, and
// row engine work whose notices wait until the engine has returned.
#pragma once

#include <exception>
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
    const auto& Link() const { return *link_; }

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

// A flag of the linked controller set for a scope and given back its
// previous value (so that scopes may nest) only while the controller
// still exists.
template <typename Controller>
class TcxLinkedFlag {
public:
    TcxLinkedFlag(const TcxScopedLink<Controller>& link, bool& flag) : link_(link), flag_(flag), was_(flag) {
        flag_ = true;
    }
    ~TcxLinkedFlag() {
        if (link_.Alive()) flag_ = was_;
    }
    TcxLinkedFlag(const TcxLinkedFlag&) = delete;
    TcxLinkedFlag& operator=(const TcxLinkedFlag&) = delete;

private:
    const TcxScopedLink<Controller>& link_;
    bool& flag_;
    bool was_;
};

// Work in the row engine done while the controller holds its notices: the
// engine reports its changes from inside its own calls, and a notice
// handler destroying the controller there would leave the engine running
// on freed memory. The notices go out when the work is done (not while an
// exception unwinds); the controller must not be touched after the scope.
template <typename Controller>
class TcxEngineWork {
public:
    explicit TcxEngineWork(Controller& controller)
        : controller_(controller), exceptions_(std::uncaught_exceptions()) {
        controller_.HoldNotices();
    }
    ~TcxEngineWork() noexcept(false) { controller_.ReleaseNotices(std::uncaught_exceptions() == exceptions_); }
    TcxEngineWork(const TcxEngineWork&) = delete;
    TcxEngineWork& operator=(const TcxEngineWork&) = delete;

private:
    Controller& controller_;
    int exceptions_;
};

}  // namespace data
