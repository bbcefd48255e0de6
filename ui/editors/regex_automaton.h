// The automaton of the regular-expression engine: states linked from the
// parse tree and run over sets of current states. Each set holds a state at
// most once and a step visits every state and link at most once, so a step
// costs O(states + links) whatever the pattern; the sets of earlier steps
// are kept in one stack for stepping back. Steps already taken are
// remembered per set and class of characters, so that typing the same kind
// of character in the same place again only copies the known set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "ui/editors/regex_inline_stack.h"
#include "ui/editors/regex_items.h"
#include "ui/editors/regex_parser.h"
#include "ui/editors/regex_step_cache.h"

namespace editors {

class TcxRegExprAutomat {
public:
    TcxRegExprAutomat();
    ~TcxRegExprAutomat();

    // Links the states of the tree; false when it needs more than
    // cxRegExprMaxStates states.
    // The simple items are moved out of the tree.
    bool Build(TcxRegExprTree& tree);
    int StateCount() const { return stateCount_; }

    // Back to the start state alone, history cleared.
    void Restart();
    // Consumes `c`; false (nothing changed) when no state takes it. A
    // case-insensitive symbol match gives the symbol's own character.
    bool Advance(char32_t& c, bool ignoreCase);
    // Pops the current set; false when only the start set is left.
    bool StepBack();
    bool InFinalState() const { return SetIsFinal(setStarts_.size() - 1); }
    bool AtStart() const;
    // Consumed characters (sets below the current one).
    int HistoryCount() const { return static_cast<int>(setStarts_.size()) - 1; }

    // The forced-character test on the current set: every member stands for
    // the same one character (a literal or a locale separator).
    bool CurrentIsForced(char32_t& c) const;
    // Whether the states that can consume next all stand for one character.
    bool NextIsForced(char32_t& c);
    // Makes the states that can consume next current, as if the forced
    // character had been fed.
    void AdvanceForced();
    // The forced-character test on the successors of the set below the
    // current one, which also must hold no final state.
    bool PreviousLeadsToForced(char32_t& c);

private:
    struct Fragment {
        int entry;
        int exit;
    };

    int NewState(int item);
    void Link(int from, int to);
    Fragment BuildItem(int item);
    Fragment BuildSequence(int alt);
    Fragment BuildRepeat(int item);
    int LinkedItem(int item);
    Fragment Quantify(Fragment fragment, TcxRegExprQuantifier quantifier);
    void AllocateBlock();
    void MarkFinal(int accept);
    void FreezeLinks();

    std::size_t SetBegin(std::size_t set) const { return setStarts_[set]; }
    std::size_t SetEnd(std::size_t set) const {
        return set + 1 < setStarts_.size() ? setStarts_[set + 1] : states_.size();
    }
    bool SetIsFinal(std::size_t set) const;
    bool SetIsForced(const int* states, std::size_t begin, std::size_t end, char32_t& c) const;
    // The consuming states reachable from the set's members through their
    // links (and through the empty states in between), each once.
    void CollectNext(std::size_t set, std::vector<int>& out);
    std::uint32_t NextMark();
    bool AdvanceUncached(char32_t& c, bool ignoreCase);
    bool CanCache(bool ignoreCase) { return !ignoreCase || !HasCasedSymbols(); }
    bool HasCasedSymbols();
    // The cache's number of the current set, interning it when needed.
    int CurrentCacheId();

    static constexpr int kBlock = -1;
    static constexpr int kStart = -2;

    TcxRegExprTree* tree_ = nullptr;  // while linking
    bool overflow_ = false;
    // While linking, shared by the thread: the items the states test (the
    // enumerations' members after them), per state an index into them,
    // kBlock or kStart, and the links.
    std::vector<TcxRegExprItem>& linkedItems_;
    std::vector<int>& itemOf_;
    std::vector<std::pair<int, int>>& edges_;
    std::vector<std::pair<int, int>>& loops_;  // the links back of "+", made after the others
    // Once linked: the states, their links and the items in one block.
    struct Node {
        int item;       // as in itemOf_
        int linkBegin;  // its links in links_
        int linkEnd;
        std::uint32_t mark;
        bool final;
    };
    std::unique_ptr<std::byte[]> block_;
    Node* nodes_ = nullptr;
    int* links_ = nullptr;
    TcxRegExprItem* items_ = nullptr;
    int stateCount_ = 0;
    int itemCount_ = 0;
    int start_ = 0;

    TcxInlineStack<int, 64> states_;             // every set, bottom (the start set) to the current one
    TcxInlineStack<std::size_t, 32> setStarts_;  // where each set begins in states_
    TcxInlineStack<int, 32> cacheIds_;           // per set: its number in the cache, or -1
    std::unique_ptr<TcxRegExprStepCache> cache_;
    bool casedSymbols_ = false;  // symbols whose case ignoring case would change
    bool casedSymbolsKnown_ = false;
    bool cachePrepared_ = false;
    int startCacheId_ = -1;
    std::uint32_t startCacheGeneration_ = 0;
    std::uint32_t mark_ = 0;
    std::vector<int> stack_;
    std::vector<int> scratch_;
};

}  // namespace editors
