// Runs an undo step when a scope ends, also when it ends by an exception
// (the grid's lock brackets). An undo step may raise while no other
// exception is on its way.
#pragma once

namespace grid {

template <class F>
struct Finally {
    F undo;
    ~Finally() noexcept(false) { undo(); }
};
template <class F>
Finally(F) -> Finally<F>;

}  // namespace grid
