// Linking the parse tree into states and running the state sets.
#include "ui/editors/regex_automaton.h"

#include <algorithm>
#include <memory>
#include <new>

#include "ui/editors/mask_chars.h"

namespace editors {

// Masks are compiled often (each editor, each check of a whole text): the
// working lists of linking live on between compilations.
namespace {
// Compiles the parse tree of a mask into a graph of states and then follows a text through it,
// keeping the set of states that are possible after each character. Build collects states, links
// and items in per-thread working lists, copies them into one block, marks the final states and
// sorts the links by state; stepping needs a successful Build first. The sets lie one behind
// another in states_, with setStarts_ and cacheIds_ holding one entry per set, so a step appends
// to all three and StepBack removes from all three. A step is looked up in the cache when the
// pattern allows it and is otherwise worked out by following links and testing items.
struct LinkScratch {
    std::vector<TcxRegExprItem> items;
    std::vector<std::pair<int, int>> edges, loops;
    std::vector<int> itemOf, starts, into, work;
    std::vector<char> reaches;
};
// One set of lists per thread, made on the first call. Clearing a vector keeps its capacity, so
// later compilations on the thread seldom allocate. Their contents have meaning just within one
// Build.
LinkScratch& Scratch() {
    thread_local LinkScratch scratch;
    return scratch;
}
}  // namespace

TcxRegExprAutomat::TcxRegExprAutomat()
    : linkedItems_(Scratch().items), itemOf_(Scratch().itemOf), edges_(Scratch().edges), loops_(Scratch().loops) {}
TcxRegExprAutomat::~TcxRegExprAutomat() = default;

// A state's number is its index in itemOf_. At the limit 0 is returned, the number of the start
// state, so callers can carry on with a valid index; Link then drops their links and Build reports
// the failure.
inline int TcxRegExprAutomat::NewState(int item) {
    if (static_cast<int>(itemOf_.size()) >= cxRegExprMaxStates) {
        overflow_ = true;
        return 0;
    }
    itemOf_.push_back(item);
    return static_cast<int>(itemOf_.size()) - 1;
}

inline void TcxRegExprAutomat::Link(int from, int to) {
    if (!overflow_) edges_.push_back({from, to});
}

// "+" needs no states of its own: the fragment's exit also leads back to
// its entry. That link is made last among the exit's links, where the
// states of "*" and "?" would put it, so that the states reached from the
// exit come in the same order either way.
TcxRegExprAutomat::Fragment TcxRegExprAutomat::Quantify(Fragment f, TcxRegExprQuantifier quantifier) {
    if (quantifier == TcxRegExprQuantifier::Simple || overflow_) return f;
    if (quantifier == TcxRegExprQuantifier::Plus) {
        // Kept apart from edges_ until Build appends them behind the other links. In "a+b" the
        // state of a thus leads first to b and then back to a.
        loops_.push_back({f.exit, f.entry});
        return f;
    }
    // Two empty states enclose the fragment. As the whole pattern, "a*" has start 0, accept 1, a
    // as 2, entry 3 and exit 4, with the links 3-2, 2-4, 3-4 (no copy) and 2-2 (another copy).
    const int entry = NewState(kBlock);
    const int exit = NewState(kBlock);
    Link(entry, f.entry);
    Link(f.exit, exit);
    if (QuantifierAllowsNone(quantifier)) Link(entry, exit);
    if (QuantifierAllowsMany(quantifier)) Link(f.exit, f.entry);
    return {entry, exit};
}

TcxRegExprAutomat::Fragment TcxRegExprAutomat::BuildSequence(int alt) {
    int item = tree_->Alts[alt].First;
    // An empty alternative still needs an entry and an exit to link to; one empty state serves as
    // both.
    if (item < 0) {
        const int state = NewState(kBlock);
        return {state, state};
    }
    Fragment whole = BuildItem(item);
    for (item = tree_->Items[item].Next; item >= 0 && !overflow_; item = tree_->Items[item].Next) {
        const Fragment next = BuildItem(item);
        Link(whole.exit, next.entry);
        whole.exit = next.exit;
    }
    return whole;
}

// Min copies, then either one more under "*" or a chain of Max - Min copies
// each of which may end the repetition before it.
TcxRegExprAutomat::Fragment TcxRegExprAutomat::BuildRepeat(int index) {
    // Each copy gets states of its own. In a pattern of just a{2,4} the entry is 2, the first
    // copies are 3 and 4, the exit is 5 and the optional copies are 6 and 7; the links are 2-3,
    // 3-4, 4-5, 4-6, 6-5, 6-7 and 7-5. A negative Max means no upper bound, and with Max equal to
    // Min the last required copy is the exit. For {0,0} the entry alone remains.
    const TcxRegExprParserItem& item = tree_->Items[index];
    const int entry = NewState(kBlock);
    int at = entry;
    for (int i = 0; i < item.Min && !overflow_; ++i) {
        const Fragment copy = BuildItem(item.Repeated);
        Link(at, copy.entry);
        at = copy.exit;
    }
    if (item.Max < 0) {
        const Fragment copy = Quantify(BuildItem(item.Repeated), TcxRegExprQuantifier::Star);
        Link(at, copy.entry);
        at = copy.exit;
    } else if (item.Max > item.Min) {
        const int exit = NewState(kBlock);
        for (int i = item.Min; i < item.Max && !overflow_; ++i) {
            Link(at, exit);
            const Fragment copy = BuildItem(item.Repeated);
            Link(at, copy.entry);
            at = copy.exit;
        }
        Link(at, exit);
        at = exit;
    }
    return {entry, at};
}

// Copies of an item (under a bound) share the one class they all test. An
// enumeration's members follow it.
int TcxRegExprAutomat::LinkedItem(int index) {
    TcxRegExprParserItem& item = tree_->Items[index];
    // The index is noted in the tree itself, so Build needs a tree whose Linked values are still
    // negative: an index left from before would refer to a list that has since been cleared.
    if (item.Linked < 0) {
        item.Linked = static_cast<int>(linkedItems_.size());
        linkedItems_.push_back(item.Item);
        const int members = item.Item.MemberCount;
        if (members > 0) {
            const TcxRegExprItem* first = tree_->Members.data() + item.Item.MemberFirst;
            // Taken before the members are added, so it is the index of the first one. An
            // enumeration of three members linked at 0 has MemberFirst 1 and members at 1 to 3,
            // and the next item goes to 4.
            linkedItems_[item.Linked].MemberFirst = static_cast<int>(linkedItems_.size());
            linkedItems_.insert(linkedItems_.end(), first, first + members);
        }
    }
    return item.Linked;
}

TcxRegExprAutomat::Fragment TcxRegExprAutomat::BuildItem(int index) {
    // Ends the recursion after an overflow. The fragment has no meaning then, as Build discards
    // the result.
    if (overflow_) return {0, 0};
    Fragment f{0, 0};
    const TcxRegExprParserItem& item = tree_->Items[index];
    switch (item.Kind) {
        case TcxRegExprParserItem::pkSimple: {
            const int state = NewState(LinkedItem(index));
            f = {state, state};
            break;
        }
        case TcxRegExprParserItem::pkBlock: {
            // The alternatives lie side by side between one shared entry and exit, linked in the
            // order of the pattern.
            f.entry = NewState(kBlock);
            f.exit = NewState(kBlock);
            for (int alt = item.FirstAlt; alt >= 0 && !overflow_; alt = tree_->Alts[alt].Next) {
                const Fragment inner = BuildSequence(alt);
                Link(f.entry, inner.entry);
                Link(inner.exit, f.exit);
            }
            break;
        }
        case TcxRegExprParserItem::pkRepeat: f = BuildRepeat(index); break;
    }
    return Quantify(f, item.Quantifier);
}

// A state is final when the end of the pattern lies behind it through empty
// states only; found backwards from the end over the empty states.

void TcxRegExprAutomat::MarkFinal(int accept) {
    // Runs on edges_, so it must come before FreezeLinks empties them. For "a*" (start 0, accept
    // 1, a 2, entry 3, exit 4) the walk back from 1 finds 4 and then 3; the links 0-3 and 2-4 lead
    // there, so the start and a are final. Empty states get no flag because CollectNext leaves
    // them out of the sets.
    const int count = static_cast<int>(itemOf_.size());
    LinkScratch& s = Scratch();
    // The links out of empty states by their targets: counted, summed into
    // ends, then filled backwards, which leaves each target's begin.
    std::vector<int>& starts = s.starts;
    // The extra entry makes starts[state + 1] valid for the last state too. With two links into
    // target 0 and one into target 1 the counts 2, 1, 0 sum to 2, 3, 3, and the filling leaves the
    // begins 0, 2, 3.
    starts.assign(count + 1, 0);
    for (const auto& [from, to] : edges_)
        if (itemOf_[from] == kBlock) ++starts[to];
    for (int i = 1; i <= count; ++i) starts[i] += starts[i - 1];
    std::vector<int>& into = s.into;
    into.resize(starts[count]);
    for (const auto& [from, to] : edges_)
        if (itemOf_[from] == kBlock) into[--starts[to]] = from;
    std::vector<char>& reaches = s.reaches;
    reaches.assign(count, 0);
    std::vector<int>& work = s.work;
    work.assign(1, accept);
    reaches[accept] = 1;
    while (!work.empty()) {
        const int state = work.back();
        work.pop_back();
        for (int i = starts[state]; i < starts[state + 1]; ++i)
            if (!reaches[into[i]]) {
                // Marked when pushed, so a state enters the work list once and loops of empty
                // states come to an end.
                reaches[into[i]] = 1;
                work.push_back(into[i]);
            }
    }
    for (const auto& [from, to] : edges_)
        if (itemOf_[from] != kBlock && itemOf_[to] == kBlock && reaches[to]) nodes_[from].final = true;
}

// The links of each state in the order they were made.
void TcxRegExprAutomat::FreezeLinks() {
    // linkEnd has three roles in turn: the number of links, the next place to fill, and at last
    // the end of the range. With 2, 0 and 1 links the begins are 0, 2, 2 and the ends 2, 2, 3.
    // Keeping the order matters because CollectNext passes it on to the sets.
    const int count = StateCount();
    for (const auto& edge : edges_) ++nodes_[edge.first].linkEnd;
    for (int i = 0, begin = 0; i < count; ++i) {
        nodes_[i].linkBegin = begin;
        begin += nodes_[i].linkEnd;
        nodes_[i].linkEnd = nodes_[i].linkBegin;
    }
    for (const auto& [from, to] : edges_) links_[nodes_[from].linkEnd++] = to;
    edges_.clear();
}

// One allocation holds what a compiled pattern keeps: states, links and items
// (all of four-byte alignment, so each array follows the one before).
void TcxRegExprAutomat::AllocateBlock() {
    static_assert(alignof(Node) <= alignof(std::max_align_t) && alignof(TcxRegExprItem) <= alignof(Node) &&
                  alignof(int) <= alignof(Node) && sizeof(Node) % alignof(Node) == 0);
    stateCount_ = static_cast<int>(itemOf_.size());
    itemCount_ = static_cast<int>(linkedItems_.size());
    const std::size_t nodeBytes = sizeof(Node) * itemOf_.size();
    const std::size_t linkBytes = sizeof(int) * edges_.size();
    // Rounds up to the alignment of the items: at an alignment of 4, 44 bytes give (44 + 3) / 4 *
    // 4 = 44, with no gap.
    const std::size_t itemOffset =
        (nodeBytes + linkBytes + alignof(TcxRegExprItem) - 1) / alignof(TcxRegExprItem) * alignof(TcxRegExprItem);
    block_.reset(new std::byte[itemOffset + sizeof(TcxRegExprItem) * linkedItems_.size()]);
    nodes_ = reinterpret_cast<Node*>(block_.get());
    // The memory is raw, so the nodes are constructed in place. Their zeros are needed:
    // FreezeLinks counts up from them, and NextMark takes 0 as not yet visited.
    for (int i = 0; i < stateCount_; ++i) new (nodes_ + i) Node{itemOf_[i], 0, 0, 0, false};
    links_ = reinterpret_cast<int*>(block_.get() + nodeBytes);
    items_ = reinterpret_cast<TcxRegExprItem*>(block_.get() + itemOffset);
    std::uninitialized_copy(linkedItems_.begin(), linkedItems_.end(), items_);
}

bool TcxRegExprAutomat::Build(TcxRegExprTree& tree) {
    tree_ = &tree;
    overflow_ = false;
    linkedItems_.clear();
    itemOf_.clear();
    edges_.clear();
    loops_.clear();
    // Made first, so the start is state 0 and the accepting state 1. NewState's answer on overflow
    // relies on state 0 being there.
    start_ = NewState(kStart);
    const int accept = NewState(kBlock);
    for (int alt = tree.FirstAlt; alt >= 0 && !overflow_; alt = tree.Alts[alt].Next) {
        const Fragment f = BuildSequence(alt);
        Link(start_, f.entry);
        Link(f.exit, accept);
    }
    tree_ = nullptr;
    // Must precede AllocateBlock, which sizes the links array by edges_.
    edges_.insert(edges_.end(), loops_.begin(), loops_.end());
    loops_.clear();
    if (overflow_) {
        linkedItems_.clear();
        itemOf_.clear();
        edges_.clear();
        return false;
    }
    AllocateBlock();
    // The block has to exist for the final flags to be set, and FreezeLinks has to come last of
    // the three because it clears edges_.
    MarkFinal(accept);
    FreezeLinks();
    linkedItems_.clear();
    itemOf_.clear();
    mark_ = 0;
    casedSymbolsKnown_ = false;
    cachePrepared_ = false;
    Restart();
    return true;
}

// Leaves one set holding the start state alone. Its cache id is reused as long as the cache has
// not been cleared since; otherwise -1 has it looked up again when needed.
void TcxRegExprAutomat::Restart() {
    states_.assign_one(start_);
    setStarts_.assign_one(0);
    cacheIds_.assign_one(cache_ && startCacheGeneration_ == cache_->Generation() ? startCacheId_ : -1);
}

std::uint32_t TcxRegExprAutomat::NextMark() {
    // A new number makes the marks of earlier walks stale without touching the nodes. When the
    // 32-bit counter wraps to 0 old marks could match again, so they are cleared and counting
    // resumes at 1.
    if (++mark_ == 0) {
        for (int i = 0; i < stateCount_; ++i) nodes_[i].mark = 0;
        mark_ = 1;
    }
    return mark_;
}

// Collects the states with an item that can be reached from the set through empty states, each
// once. Links are pushed last to first, so the first is popped first: with links to 5 and 7,
// whatever lies behind 5 comes before 7. Callers pass scratch_, so a result lasts until the next
// call.
void TcxRegExprAutomat::CollectNext(std::size_t set, std::vector<int>& out) {
    out.clear();
    const std::uint32_t mark = NextMark();
    for (std::size_t i = SetBegin(set), end = SetEnd(set); i < end; ++i) {
        const int from = states_[i];
        for (int l = nodes_[from].linkEnd - 1; l >= nodes_[from].linkBegin; --l) stack_.push_back(links_[l]);
        while (!stack_.empty()) {
            const int state = stack_.back();
            stack_.pop_back();
            Node& node = nodes_[state];
            if (node.mark == mark) continue;
            node.mark = mark;
            if (node.item >= 0) {
                out.push_back(state);
                continue;
            }
            for (int l = node.linkEnd - 1; l >= node.linkBegin; --l) stack_.push_back(links_[l]);
        }
    }
}

// Ignoring case, a symbol that has case matches characters the classes do
// not tell apart from others; such patterns are stepped without the cache.
bool TcxRegExprAutomat::HasCasedSymbols() {
    // Worked out once after a Build. Members of enumerations are tested as well, since they stand
    // in the same array as the items.
    if (!casedSymbolsKnown_) {
        casedSymbols_ = false;
        for (int i = 0; i < itemCount_ && !casedSymbols_; ++i) {
            const TcxRegExprItem& item = items_[i];
            if (item.Kind == TcxRegExprItem::ikSymbol)
                casedSymbols_ = LocaleUpperChar(item.First) != item.First || LocaleLowerChar(item.First) != item.First;
        }
        casedSymbolsKnown_ = true;
    }
    return casedSymbols_;
}

int TcxRegExprAutomat::CurrentCacheId() {
    if (cacheIds_.back() >= 0) return cacheIds_.back();
    const std::size_t current = setStarts_.size() - 1;
    const int* states = states_.data() + SetBegin(current);
    const std::size_t count = SetEnd(current) - SetBegin(current);
    int id = cache_->Intern(states, count);
    // A negative id means the cache has no room. Clearing it makes the ids of the whole history
    // invalid, so they are reset to -1 before the set is entered again.
    if (id < 0) {
        cache_->Clear();
        std::fill(cacheIds_.begin(), cacheIds_.end(), -1);
        id = cache_->Intern(states, count);
    }
    cacheIds_.back() = id;
    // Remembered along with the generation, so that Restart can tell whether the id is still good.
    if (current == 0 && states_[0] == start_ && count == 1) {
        startCacheId_ = id;
        startCacheGeneration_ = cache_->Generation();
    }
    return id;
}

// On success one set is appended to the history; on refusal the history stays as it was. Answers
// from the cache leave `c` alone, so a step that may replace the character has to go through
// AdvanceUncached.
bool TcxRegExprAutomat::Advance(char32_t& c, bool ignoreCase) {
    if (!CanCache(ignoreCase)) return AdvanceUncached(c, ignoreCase);
    // The order of the test matters: a prepared cache exists, so SeparatorsChanged is not called
    // on a null pointer. Ids handed out before Prepare no longer apply and are reset.
    if (!cachePrepared_ || cache_->SeparatorsChanged()) {
        if (!cache_) cache_ = std::make_unique<TcxRegExprStepCache>();
        cachePrepared_ = true;
        cache_->Prepare(items_, itemCount_);
        std::fill(cacheIds_.begin(), cacheIds_.end(), -1);
    }
    const int from = cacheIds_.back() >= 0 ? cacheIds_.back() : CurrentCacheId();
    const int characterClass = cache_->ClassOf(c);
    // Three answers are possible: refused, the id of the next set, or not yet worked out, which
    // falls through to the uncached step.
    const int known = cache_->Next(from, characterClass);
    if (known == TcxRegExprStepCache::kRefused) return false;
    if (known >= 0) {
        setStarts_.push_back(states_.size());
        const int* states = cache_->SetStates(known);
        const std::size_t count = cache_->SetSize(known);
        if (count == 1)
            states_.push_back(*states);
        else
            states_.append(states, count);
        cacheIds_.push_back(known);
        return true;
    }
    const std::uint32_t generation = cache_->Generation();
    if (!AdvanceUncached(c, ignoreCase)) {
        cache_->SetNext(from, characterClass, TcxRegExprStepCache::kRefused);
        return false;
    }
    const int to = CurrentCacheId();
    // CurrentCacheId may have cleared the cache to make room, and `from` would then be an id of
    // the old contents; the step is left unrecorded in that case.
    if (cache_->Generation() == generation) cache_->SetNext(from, characterClass, to);
    return true;
}

bool TcxRegExprAutomat::AdvanceUncached(char32_t& c, bool ignoreCase) {
    const std::size_t current = setStarts_.size() - 1;
    CollectNext(current, scratch_);
    const TcxRegExprFedChar fed(c);
    char32_t replacement = c;
    bool replaced = false;
    const std::size_t newStart = states_.size();
    for (int state : scratch_) {
        char32_t own = c;
        if (!items_[nodes_[state].item].Matches(fed, ignoreCase, &own, items_)) continue;
        states_.push_back(state);
        // The first matching state that offers a different character decides. If one state leaves
        // 'a' as it is and a later one gives 'A', `c` becomes 'A'.
        if (own != c && !replaced) {
            replacement = own;
            replaced = true;
        }
    }
    // Nothing matched, so nothing has been added and `c` is still untouched.
    if (states_.size() == newStart) return false;
    setStarts_.push_back(newStart);
    cacheIds_.push_back(-1);
    c = replacement;
    return true;
}

// The first set stays, so there is always a current one. With set starts 0, 1, 3 and five states,
// the states are cut to three and the starts to 0, 1.
bool TcxRegExprAutomat::StepBack() {
    if (setStarts_.size() <= 1) return false;
    states_.truncate(setStarts_.back());
    setStarts_.pop_back();
    cacheIds_.pop_back();
    return true;
}

// No link leads to the start state, so it is found just in the set that Restart makes.
bool TcxRegExprAutomat::AtStart() const {
    const std::size_t current = setStarts_.size() - 1;
    return SetBegin(current) < SetEnd(current) && states_[SetBegin(current)] == start_;
}

bool TcxRegExprAutomat::SetIsFinal(std::size_t set) const {
    for (std::size_t i = SetBegin(set), end = SetEnd(set); i < end; ++i)
        if (nodes_[states_[i]].final) return true;
    return false;
}

// True when every state of the set demands the same character: '-' and '-' give '-', while '-' and
// '/' fail. An empty set or the start state, which has no item, fails too, and `c` is written on
// success alone.
bool TcxRegExprAutomat::SetIsForced(const int* states, std::size_t begin, std::size_t end,
                                    char32_t& c) const {
    if (begin >= end) return false;
    char32_t forced = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const int item = nodes_[states[i]].item;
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
    return SetIsForced(states_.data(), SetBegin(current), SetEnd(current), c);
}

// Looks ahead without moving; the history is unchanged.
bool TcxRegExprAutomat::NextIsForced(char32_t& c) {
    CollectNext(setStarts_.size() - 1, scratch_);
    return SetIsForced(scratch_.data(), 0, scratch_.size(), c);
}

// Takes over the next states without testing a character, so it is meant to follow a NextIsForced
// that returned true; otherwise states that disagree on the character would enter the set
// together.
void TcxRegExprAutomat::AdvanceForced() {
    CollectNext(setStarts_.size() - 1, scratch_);
    setStarts_.push_back(states_.size());
    states_.append(scratch_.data(), scratch_.size());
    cacheIds_.push_back(-1);
}

// Tells whether the last step had no alternative, judged from the set before it. If that set was
// final the text could have ended there, so the character does not count as forced.
bool TcxRegExprAutomat::PreviousLeadsToForced(char32_t& c) {
    if (setStarts_.size() < 2) return false;
    const std::size_t previous = setStarts_.size() - 2;
    if (SetIsFinal(previous)) return false;
    CollectNext(previous, scratch_);
    return SetIsForced(scratch_.data(), 0, scratch_.size(), c);
}

}  // namespace editors
