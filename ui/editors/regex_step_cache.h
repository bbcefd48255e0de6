// The step memory of the regular-expression automaton: characters split into
// classes that every character class of the pattern treats alike, the sets
// met so far by number, and for each set and class the set a step leads to
// or that the step is refused. It is bounded and starts over when full.
#pragma once

#include <cstdint>
#include <vector>

namespace editors {

struct TcxRegExprItem;

class TcxRegExprStepCache {
public:
    static constexpr int kUnknown = -1;
    static constexpr int kRefused = -2;

    TcxRegExprStepCache();
    ~TcxRegExprStepCache();

    // Splits the characters by the items (the separators by their current
    // values) and forgets every set.
    void Prepare(const TcxRegExprItem* items, int count);
    // Whether a locale separator the split used has changed since.
    bool SeparatorsChanged() const { return usesSeparators_ && SeparatorsDiffer(); }

    int ClassOf(char32_t c) const { return c < 128 ? asciiClass_[c] : ClassOfWide(c); }
    // The number of the set, -1 when the memory is full.
    int Intern(const int* states, std::size_t count);
    void Clear();
    // Counts every Clear, so that numbers taken before one are not used after.
    std::uint32_t Generation() const { return generation_; }

    int Next(int set, int characterClass) const { return next_[std::size_t(set) * classCount_ + characterClass]; }
    void SetNext(int set, int characterClass, int target) {
        next_[std::size_t(set) * classCount_ + characterClass] = target;
    }
    const int* SetStates(int set) const { return states_.data() + setStarts_[set]; }
    std::size_t SetSize(int set) const { return setStarts_[set + 1] - setStarts_[set]; }

private:
    struct Index;

    bool SeparatorsDiffer() const;
    int ClassOfWide(char32_t c) const;

    std::vector<char32_t> bounds_;  // each class begins at a bound
    std::uint16_t asciiClass_[128] = {};
    int classCount_ = 1;
    bool usesSeparators_ = false;
    char32_t dateSeparator_ = 0;
    char32_t timeSeparator_ = 0;

    std::vector<int> states_;
    std::vector<std::size_t> setStarts_{0};
    std::vector<int> next_;
    Index* index_;
    std::uint32_t generation_ = 0;
};

}  // namespace editors
