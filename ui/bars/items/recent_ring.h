// The recent order of a link list as a ring of link pointers: it grows and
// shrinks at either end in constant time, is indexed like an array, and a
// link taken from or put into its middle moves only the shorter side.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace bars {

class TdxBarItemLink;

class TdxBarRecentRing {
public:
    class Iterator {
    public:
        Iterator(const TdxBarRecentRing* ring, std::size_t at) : ring_(ring), at_(at) {}
        TdxBarItemLink* operator*() const { return (*ring_)[at_]; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

    private:
        const TdxBarRecentRing* ring_;
        std::size_t at_;
    };

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    TdxBarItemLink* operator[](std::size_t at) const { return slots_[Slot(at)]; }
    TdxBarItemLink* front() const { return (*this)[0]; }
    TdxBarItemLink* back() const { return (*this)[size_ - 1]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size_}; }

    void push_back(TdxBarItemLink* link) {
        if (size_ == slots_.size()) Reserve(size_ + 1);
        slots_[Slot(size_)] = link;
        ++size_;
    }
    void push_front(TdxBarItemLink* link) {
        if (size_ == slots_.size()) Reserve(size_ + 1);
        head_ = (head_ + slots_.size() - 1) & Mask();
        slots_[head_] = link;
        ++size_;
    }
    void pop_front() {
        head_ = Slot(1);
        --size_;
    }
    void pop_back() { --size_; }
    void erase(std::size_t at) {
        if (at < size_ / 2) {
            for (std::size_t i = at; i > 0; --i) slots_[Slot(i)] = slots_[Slot(i - 1)];
            pop_front();
        } else {
            for (std::size_t i = at; i + 1 < size_; ++i) slots_[Slot(i)] = slots_[Slot(i + 1)];
            pop_back();
        }
    }
    void insert(std::size_t at, TdxBarItemLink* link) {
        if (at < size_ / 2) {
            push_front(front());
            for (std::size_t i = 1; i < at; ++i) slots_[Slot(i)] = slots_[Slot(i + 1)];
        } else {
            push_back(size_ > 0 ? back() : link);
            for (std::size_t i = size_ - 1; i > at; --i) slots_[Slot(i)] = slots_[Slot(i - 1)];
        }
        slots_[Slot(at)] = link;
    }
    // Drops the links `gone` picks in one pass, the rest keeping their
    // order; links dropped from the front move none.
    template <class Gone>
    void remove_if(Gone gone) {
        // The slots, start and mask are read once: the test of each link
        // would otherwise have them read again.
        TdxBarItemLink** const ring = slots_.data();
        const std::size_t head = head_;
        const std::size_t mask = Mask();
        std::size_t first = size_;
        for (std::size_t i = size_; i-- > 0;) {
            TdxBarItemLink* link = ring[(head + i) & mask];
            if (!gone(link)) ring[(head + --first) & mask] = link;
        }
        head_ = Slot(first);
        size_ -= first;
    }
    // Drops the first `count` links.
    void drop_front(std::size_t count) {
        head_ = Slot(count);
        size_ -= count;
    }
    // Keeps the first `count` links.
    void truncate(std::size_t count) {
        if (count < size_) size_ = count;
    }
    void assign(const std::vector<TdxBarItemLink*>& links) {
        size_ = 0;
        head_ = 0;
        Reserve(links.size());
        for (TdxBarItemLink* link : links) slots_[size_++] = link;
    }

private:
    std::size_t Mask() const { return slots_.size() - 1; }
    std::size_t Slot(std::size_t at) const { return (head_ + at) & Mask(); }
    // The slots stay a power of two in number, so that a place is found by
    // masking; on growth the links are laid out from the first slot.
    void Reserve(std::size_t count) {
        if (count <= slots_.size()) return;
        std::size_t capacity = slots_.empty() ? 8 : slots_.size();
        while (capacity < count) capacity *= 2;
        std::vector<TdxBarItemLink*> grown(capacity);
        for (std::size_t i = 0; i < size_; ++i) grown[i] = (*this)[i];
        slots_ = std::move(grown);
        head_ = 0;
    }

    std::vector<TdxBarItemLink*> slots_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace bars
