// A stack of plain values whose first N elements live inside the object, so
// that the short histories of typed masks need no allocation; it moves to
// the heap only when it grows past them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

namespace editors {

template <typename T, std::size_t N>
class TcxInlineStack {
    static_assert(std::is_trivially_copyable_v<T> && N > 0);

public:
    TcxInlineStack() = default;
    TcxInlineStack(const TcxInlineStack&) = delete;
    TcxInlineStack& operator=(const TcxInlineStack&) = delete;

    std::size_t size() const { return size_; }
    const T* data() const { return data_; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }

    void assign_one(T value) {
        data_[0] = value;
        size_ = 1;
    }
    void push_back(T value) {
        if (size_ == capacity_) Grow(size_ + 1);
        data_[size_++] = value;
    }
    void append(const T* first, std::size_t count) {
        if (count > capacity_ - size_) Grow(size_ + count);
        std::memcpy(data_ + size_, first, count * sizeof(T));
        size_ += count;
    }
    void pop_back() { --size_; }
    // Drops the elements from `size` on.
    void truncate(std::size_t size) { size_ = std::min(size, size_); }

private:
    void Grow(std::size_t needed) {
        const std::size_t capacity = std::max(needed, capacity_ * 2);
        std::unique_ptr<T[]> heap(new T[capacity]);
        std::memcpy(heap.get(), data_, size_ * sizeof(T));
        heap_ = std::move(heap);
        data_ = heap_.get();
        capacity_ = capacity;
    }

    T inline_[N];
    std::unique_ptr<T[]> heap_;
    T* data_ = inline_;
    std::size_t size_ = 0;
    std::size_t capacity_ = N;
};

}  // namespace editors
