// The small list: a list of pointers (or other plain values) that keeps up
// to N entries inside the object and moves to the heap only beyond them.
// Components keep their links in it, and most have one or two, so making
// and freeing them does not touch the allocator for those lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

namespace platform {

template <class T, std::size_t N>
class TSmallList {
    static_assert(std::is_trivially_copyable_v<T> && N > 0);

public:
    TSmallList() {}
    TSmallList(const TSmallList& other) {
        if (other.size_ > N) {
            Append(other.begin(), other.size());
            return;
        }
        // Short lists (most) copy entry by entry, without a call; the
        // source may have shrunk back from the heap.
        const T* from = other.Data();
        for (std::uint32_t i = 0; i < other.size_; ++i) inline_[i] = from[i];
        size_ = other.size_;
    }
    TSmallList& operator=(const TSmallList& other) {
        if (this != &other) {
            size_ = 0;
            Append(other.begin(), other.size());
        }
        return *this;
    }
    ~TSmallList() {
        if (OnHeap()) ::operator delete(heap_);
    }

    T* begin() { return Data(); }
    T* end() { return Data() + size_; }
    const T* begin() const { return Data(); }
    const T* end() const { return Data() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t index) { return Data()[index]; }
    const T& operator[](std::size_t index) const { return Data()[index]; }
    T& back() { return Data()[size_ - 1]; }
    const T& back() const { return Data()[size_ - 1]; }

    void push_back(T value) {
        if (size_ == capacity_) Grow();
        Data()[size_++] = value;
    }
    void pop_back() { --size_; }
    // Returns where the entry after the erased one now is.
    T* erase(T* at) {
        // Mostly the last entry or one of few: moved one by one.
        T* const last = end() - 1;
        for (T* p = at; p != last; ++p) *p = p[1];
        --size_;
        return at;
    }
    // Erases every entry equal to `value`.
    void erase_all(T value) {
        T* const first = Data();
        T* const last = first + size_;
        T* out = first;
        while (out != last && !(*out == value)) ++out;
        for (T* in = out; in != last; ++in)
            if (!(*in == value)) *out++ = *in;
        size_ = static_cast<std::uint32_t>(out - first);
    }
    void clear() { size_ = 0; }

private:
    bool OnHeap() const { return capacity_ > N; }
    T* Data() { return OnHeap() ? heap_ : inline_; }
    const T* Data() const { return OnHeap() ? heap_ : inline_; }

    void Append(const T* from, std::size_t count) {
        while (capacity_ < size_ + count) Grow();
        if (count) std::memcpy(static_cast<void*>(Data() + size_), from, count * sizeof(T));
        size_ += static_cast<std::uint32_t>(count);
    }

    // Out of line: the callers' common path then needs no frame.
    [[gnu::noinline]] void Grow() {
        const std::uint32_t capacity = capacity_ * 2;
        T* heap = static_cast<T*>(::operator new(capacity * sizeof(T)));
        if (size_) std::memcpy(static_cast<void*>(heap), Data(), size_ * sizeof(T));
        if (OnHeap()) ::operator delete(heap_);
        heap_ = heap;
        capacity_ = capacity;
    }

    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = N;
    union {
        T inline_[N];
        T* heap_;
    };
};

}  // namespace platform
