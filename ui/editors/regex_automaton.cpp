// Linking the parse tree into states and running the state sets.
#include "ui/editors/regex_automaton.h"

#include <algorithm>

namespace editors {

int TcxRegExprAutomat::NewState(int item) {
    if (static_cast<int>(itemOf_.size()) >= cxRegExprMaxStates) {
        overflow_ = true;
        return 0;
    }
    itemOf_.push_back(item);
    building_.emplace_back();
    return static_cast<int>(itemOf_.size()) - 1;
}

void TcxRegExprAutomat::Link(int from, int to) {
    if (!overflow_) building_[from].push_back(to);
}

TcxRegExprAutomat::Fragment TcxRegExprAutomat::Quantify(Fragment f, TcxRegExprQuantifier quantifier) {
    if (quantifier == TcxRegExprQuantifier::Simple || overflow_) return f;
    const int entry = NewState(kBlock);
    const int exit = NewState(kBlock);
    Link(entry, f.entry);
    Link(f.exit, exit);
    if (QuantifierAllowsNone(quantifier)) Link(entry, exit);
    if (QuantifierAllowsMany(quantifier)) Link(f.exit, f.entry);
    return {entry, exit};
}

TcxRegExprAutomat::Fragment TcxRegExprAutomat::BuildSequence(const TcxRegExprParserAlt& alt) {
    if (alt.empty()) {
        const int state = NewState(kBlock);
        return {state, state};
    }
    Fragment whole = BuildItem(*alt.front());
    for (std::size_t i = 1; i < alt.size() && !overflow_; ++i) {
        const Fragment next = BuildItem(*alt[i]);
        Link(whole.exit, next.entry);
        whole.exit = next.exit;
    }
    return whole;
}

// Min copies, then either one more under "*" or a chain of Max - Min copies
// each of which may end the repetition before it.
TcxRegExprAutomat::Fragment TcxRegExprAutomat::BuildRepeat(const TcxRegExprParserItem& item) {
    const int entry = NewState(kBlock);
    int at = entry;
    for (int i = 0; i < item.Min && !overflow_; ++i) {
        const Fragment copy = BuildItem(*item.Repeated);
        Link(at, copy.entry);
        at = copy.exit;
    }
    if (item.Max < 0) {
        const Fragment copy = Quantify(BuildItem(*item.Repeated), TcxRegExprQuantifier::Star);
        Link(at, copy.entry);
        at = copy.exit;
    } else if (item.Max > item.Min) {
        const int exit = NewState(kBlock);
        for (int i = item.Min; i < item.Max && !overflow_; ++i) {
            Link(at, exit);
            const Fragment copy = BuildItem(*item.Repeated);
            Link(at, copy.entry);
            at = copy.exit;
        }
        Link(at, exit);
        at = exit;
    }
    return {entry, at};
}

TcxRegExprAutomat::Fragment TcxRegExprAutomat::BuildItem(const TcxRegExprParserItem& item) {
    if (overflow_) return {0, 0};
    Fragment f{0, 0};
    switch (item.Kind) {
        case TcxRegExprParserItem::pkSimple: {
            items_.push_back(item.Item);
            const int state = NewState(static_cast<int>(items_.size()) - 1);
            f = {state, state};
            break;
        }
        case TcxRegExprParserItem::pkBlock: {
            f.entry = NewState(kBlock);
            f.exit = NewState(kBlock);
            for (const auto& alt : item.Alts) {
                if (overflow_) break;
                const Fragment inner = BuildSequence(alt);
                Link(f.entry, inner.entry);
                Link(inner.exit, f.exit);
            }
            break;
        }
        case TcxRegExprParserItem::pkRepeat: f = BuildRepeat(item); break;
    }
    return Quantify(f, item.Quantifier);
}

// A state is final when the end of the pattern lies behind it through empty
// states only; found backwards from the end over the empty states.
void TcxRegExprAutomat::MarkFinal(int accept) {
    const int count = StateCount();
    std::vector<std::vector<int>> into(count);
    for (int from = 0; from < count; ++from)
        if (itemOf_[from] == kBlock)
            for (int to : building_[from]) into[to].push_back(from);
    std::vector<char> reaches(count, 0);
    std::vector<int> work{accept};
    reaches[accept] = 1;
    while (!work.empty()) {
        const int state = work.back();
        work.pop_back();
        for (int from : into[state])
            if (!reaches[from]) {
                reaches[from] = 1;
                work.push_back(from);
            }
    }
    final_.assign(count, 0);
    for (int state = 0; state < count; ++state) {
        if (itemOf_[state] == kBlock) continue;
        for (int to : building_[state])
            if (itemOf_[to] == kBlock && reaches[to]) final_[state] = 1;
    }
}

bool TcxRegExprAutomat::Build(const TcxRegExprParserAlts& alts) {
    overflow_ = false;
    items_.clear();
    itemOf_.clear();
    building_.clear();
    start_ = NewState(kStart);
    const int accept = NewState(kBlock);
    for (const auto& alt : alts) {
        if (overflow_) break;
        const Fragment f = BuildSequence(alt);
        Link(start_, f.entry);
        Link(f.exit, accept);
    }
    if (overflow_) {
        items_.clear();
        itemOf_.clear();
        building_.clear();
        return false;
    }
    MarkFinal(accept);
    linkStarts_.assign(1, 0);
    links_.clear();
    for (const auto& out : building_) {
        links_.insert(links_.end(), out.begin(), out.end());
        linkStarts_.push_back(static_cast<int>(links_.size()));
    }
    building_.clear();
    building_.shrink_to_fit();
    marks_.assign(itemOf_.size(), 0);
    mark_ = 0;
    Restart();
    return true;
}

void TcxRegExprAutomat::Restart() {
    states_.assign(1, start_);
    setStarts_.assign(1, 0);
}

std::uint32_t TcxRegExprAutomat::NextMark() {
    if (++mark_ == 0) {
        std::fill(marks_.begin(), marks_.end(), 0);
        mark_ = 1;
    }
    return mark_;
}

void TcxRegExprAutomat::CollectNext(std::size_t set, std::vector<int>& out) {
    out.clear();
    const std::uint32_t mark = NextMark();
    for (std::size_t i = SetBegin(set), end = SetEnd(set); i < end; ++i) {
        const int from = states_[i];
        for (int l = linkStarts_[from + 1] - 1; l >= linkStarts_[from]; --l) stack_.push_back(links_[l]);
        while (!stack_.empty()) {
            const int state = stack_.back();
            stack_.pop_back();
            if (marks_[state] == mark) continue;
            marks_[state] = mark;
            if (itemOf_[state] >= 0) {
                out.push_back(state);
                continue;
            }
            for (int l = linkStarts_[state + 1] - 1; l >= linkStarts_[state]; --l) stack_.push_back(links_[l]);
        }
    }
}

bool TcxRegExprAutomat::Advance(char32_t& c, bool ignoreCase) {
    const std::size_t current = setStarts_.size() - 1;
    CollectNext(current, scratch_);
    const TcxRegExprFedChar fed(c);
    char32_t replacement = c;
    bool replaced = false;
    const std::size_t newStart = states_.size();
    for (int state : scratch_) {
        char32_t own = c;
        if (!items_[itemOf_[state]].Matches(fed, ignoreCase, &own)) continue;
        states_.push_back(state);
        if (own != c && !replaced) {
            replacement = own;
            replaced = true;
        }
    }
    if (states_.size() == newStart) return false;
    setStarts_.push_back(newStart);
    c = replacement;
    return true;
}

bool TcxRegExprAutomat::StepBack() {
    if (setStarts_.size() <= 1) return false;
    states_.resize(setStarts_.back());
    setStarts_.pop_back();
    return true;
}

bool TcxRegExprAutomat::AtStart() const {
    const std::size_t current = setStarts_.size() - 1;
    return SetBegin(current) < SetEnd(current) && states_[SetBegin(current)] == start_;
}

bool TcxRegExprAutomat::SetIsFinal(std::size_t set) const {
    for (std::size_t i = SetBegin(set), end = SetEnd(set); i < end; ++i)
        if (final_[states_[i]]) return true;
    return false;
}

bool TcxRegExprAutomat::SetIsForced(const std::vector<int>& states, std::size_t begin, std::size_t end,
                                    char32_t& c) const {
    if (begin >= end) return false;
    char32_t forced = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const int item = itemOf_[states[i]];
        char32_t own = 0;
        if (item < 0 || !items_[item].ForcedChar(own)) return false;
        if (i > begin && own != forced) return false;
        forced = own;
    }
    c = forced;
    return true;
}

bool TcxRegExprAutomat::CurrentIsForced(char32_t& c) const {
    const std::size_t current = setStarts_.size() - 1;
    return SetIsForced(states_, SetBegin(current), SetEnd(current), c);
}

bool TcxRegExprAutomat::NextIsForced(char32_t& c) {
    CollectNext(setStarts_.size() - 1, scratch_);
    return SetIsForced(scratch_, 0, scratch_.size(), c);
}

void TcxRegExprAutomat::AdvanceForced() {
    CollectNext(setStarts_.size() - 1, scratch_);
    setStarts_.push_back(states_.size());
    states_.insert(states_.end(), scratch_.begin(), scratch_.end());
}

bool TcxRegExprAutomat::PreviousLeadsToForced(char32_t& c) {
    if (setStarts_.size() < 2) return false;
    const std::size_t previous = setStarts_.size() - 2;
    if (SetIsFinal(previous)) return false;
    CollectNext(previous, scratch_);
    return SetIsForced(scratch_, 0, scratch_.size(), c);
}

}  // namespace editors
