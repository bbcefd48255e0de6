// Events: callables that remember which method of which object they name,
// so that two handlers compare equal when they call the same method of the
// same object (the platform's method pointers).
#pragma once

#include <atomic>
#include <cstring>
#include <functional>
#include <utility>

namespace platform {

class TObject;

// A fresh identity for each event made from a free callable.
inline unsigned long long NextEventIdentity() {
    static std::atomic<unsigned long long> next{1};
    return next++;
}

template <class Signature>
class TEvent;

template <class R, class... Args>
class TEvent<R(Args...)> {
public:
    TEvent() = default;
    TEvent(std::nullptr_t) {}

    // Names method `method` of `object`.
    template <class C, class M>
        requires std::is_member_function_pointer_v<M>
    TEvent(C* object, M method)
        : call_([object, method](Args... args) -> R {
              return (object->*method)(std::forward<Args>(args)...);
          }),
          object_(object) {
        static_assert(sizeof(M) <= sizeof(method_), "unexpected method pointer size");
        std::memcpy(method_, &method, sizeof(M));
    }

    // A free callable; its copies compare equal to each other only.
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, TEvent> && std::is_invocable_r_v<R, F&, Args...>)
    TEvent(F function) : call_(std::move(function)), object_(nullptr) {
        const unsigned long long id = NextEventIdentity();
        std::memcpy(method_, &id, sizeof id);
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    R operator()(Args... args) const { return call_(std::forward<Args>(args)...); }
    // The object whose method this event calls (null for free callables).
    const void* Object() const { return object_; }

    friend bool operator==(const TEvent& a, const TEvent& b) {
        if (!a.call_ || !b.call_) return !a.call_ && !b.call_;
        return a.object_ == b.object_ && std::memcmp(a.method_, b.method_, sizeof a.method_) == 0;
    }

private:
    std::function<R(Args...)> call_;
    const void* object_ = nullptr;
    unsigned char method_[16] = {};
};

using TNotifyEvent = TEvent<void(TObject* sender)>;

}  // namespace platform
