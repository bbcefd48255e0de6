// Character classes from the pattern's items and the bounded set memory.
#include "ui/editors/regex_step_cache.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "ui/editors/mask_chars.h"
#include "ui/editors/regex_items.h"

namespace editors {

namespace {

// The second limit takes over with many classes: 4096 sets fill the 4194304 transitions at 1024
// classes, and at 2048 classes only 2048 sets fit.
constexpr std::size_t kMaxSets = 4096;
constexpr std::size_t kMaxTransitions = std::size_t(1) << 22;

}  // namespace

// Sets by their states, each state list kept as bytes in the key.
struct TcxRegExprStepCache::Index {
    // Keys are compared byte by byte, so the order of the states counts: the same states in
    // another order get a number of their own.
    std::unordered_map<std::string, int> ids;
};

TcxRegExprStepCache::TcxRegExprStepCache() : index_(new Index) {}
TcxRegExprStepCache::~TcxRegExprStepCache() { delete index_; }

void TcxRegExprStepCache::Prepare(const TcxRegExprItem* items, int count) {
    // Each range adds its first character and the one after its last as bounds. For digits alone
    // the bounds are 0, 48 and 58: class 0 lies below the digits, 1 holds them and 2 the rest. The
    // leading 0 gives every character a bound at or below it, so a lookup never yields -1.
    bounds_.assign(1, 0);
    usesSeparators_ = false;
    dateSeparator_ = LocaleDateSeparator();
    timeSeparator_ = LocaleTimeSeparator();
    auto range = [&](char32_t first, char32_t last) {
        bounds_.push_back(first);
        bounds_.push_back(last + 1);
    };
    // The enumerations' members are among the items.
    for (int i = 0; i < count; ++i) {
        const TcxRegExprItem& item = items[i];
        switch (item.Kind) {
            case TcxRegExprItem::ikSymbol: range(item.First, item.First); break;
            case TcxRegExprItem::ikSubrange: range(item.First, item.Last); break;
            case TcxRegExprItem::ikDateSeparator:
                usesSeparators_ = true;
                range(dateSeparator_, dateSeparator_);
                break;
            case TcxRegExprItem::ikTimeSeparator:
                usesSeparators_ = true;
                range(timeSeparator_, timeSeparator_);
                break;
            case TcxRegExprItem::ikAll: break;
            case TcxRegExprItem::ikDigit: range('0', '9'); break;
            case TcxRegExprItem::ikIdLetter:
                range('0', '9');
                range('A', 'Z');
                range('_', '_');
                range('a', 'z');
                break;
            case TcxRegExprItem::ikSpace:
                range(0, 0);
                range(9, 10);
                range(12, 13);
                range(32, 32);
                break;
            case TcxRegExprItem::ikUserEnumeration: break;
        }
    }
    std::sort(bounds_.begin(), bounds_.end());
    bounds_.erase(std::unique(bounds_.begin(), bounds_.end()), bounds_.end());
    classCount_ = static_cast<int>(bounds_.size());
    for (char32_t c = 0; c < 128; ++c)
        asciiClass_[c] = static_cast<std::uint16_t>(std::upper_bound(bounds_.begin(), bounds_.end(), c) -
                                                    bounds_.begin() - 1);
    // Rows of next_ are classCount_ wide, so rows kept from an earlier split would be read at the
    // wrong places.
    Clear();
}

bool TcxRegExprStepCache::SeparatorsDiffer() const {
    return dateSeparator_ != LocaleDateSeparator() || timeSeparator_ != LocaleTimeSeparator();
}

int TcxRegExprStepCache::ClassOfWide(char32_t c) const {
    return static_cast<int>(std::upper_bound(bounds_.begin(), bounds_.end(), c) - bounds_.begin() - 1);
}

void TcxRegExprStepCache::Clear() {
    states_.clear();
    setStarts_.assign(1, 0);
    next_.clear();
    index_->ids.clear();
    ++generation_;
}

int TcxRegExprStepCache::Intern(const int* states, std::size_t count) {
    std::string key(reinterpret_cast<const char*>(states), count * sizeof(int));
    const auto found = index_->ids.find(key);
    if (found != index_->ids.end()) return found->second;
    const std::size_t sets = setStarts_.size() - 1;
    // Tested before anything is stored: a refusal leaves the memory as it was, and sets already
    // known are still found when it is full.
    if (sets >= kMaxSets || (sets + 1) * std::size_t(classCount_) > kMaxTransitions) return -1;
    const int id = static_cast<int>(sets);
    states_.insert(states_.end(), states, states + count);
    // setStarts_ has one entry more than there are sets, which lets SetSize subtract neighbours.
    // The new row of next_ starts out as kUnknown.
    setStarts_.push_back(states_.size());
    next_.resize(next_.size() + classCount_, kUnknown);
    index_->ids.emplace(std::move(key), id);
    return id;
}

}  // namespace editors
