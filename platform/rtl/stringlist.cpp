// String lists.
#include "platform/rtl/stringlist.h"

#include <algorithm>
#include <numeric>

#include "platform/rtl/atomicfile.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/textcase.h"
#include "platform/rtl/updatebracket.h"

namespace platform {

namespace {

// Keeps ordered lists of texts, with an optional object pointer beside each, in two layers.
// TStrings builds searching, name/value entries, text forms, streaming and assignment out of a few
// virtual calls such as Get, Insert and Delete, so a descendant supplies little more than storage.
// TStringList holds the pairs in a vector and adds sorting, duplicate rules, object ownership and
// change events. Parsing and loading go through Clear and the virtual Add, so a sorted list places
// the incoming lines itself. Nested BeginUpdate and EndUpdate pairs share one counter, and change
// events stay silent while it is above zero.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

void TStrings::IndexError(int index) {
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TStrings::Put(int index, const std::string& text) {
    // Read before Delete, because the entry and its object pointer are gone afterwards; the new
    // text then takes the same place with the same object.
    TObject* object = GetObject(index);
    Delete(index);
    InsertObject(index, text, object);
}

void TStrings::InsertObject(int index, const std::string& text, TObject* object) {
    Insert(index, text);
    PutObject(index, object);
}

int TStrings::Add(const std::string& text) {
    const int index = Count();
    Insert(index, text);
    return index;
}

int TStrings::AddObject(const std::string& text, TObject* object) {
    // Add decides the place, which in a list that orders itself need not be the end, so the object
    // goes to the index it returned.
    const int index = Add(text);
    PutObject(index, object);
    return index;
}

void TStrings::AddStrings(const TStrings& strings) {
    WithinUpdate(*this, [&] {
        for (int i = 0; i < strings.Count(); ++i) AddObject(strings.Get(i), strings.GetObject(i));
    });
}

int TStrings::IndexOf(const std::string& text) const {
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(Get(i), text) == 0) return i;
    return -1;
}

int TStrings::IndexOfName(const std::string& name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string s = Get(i);
        // The first separator ends the name: with '=', "a=b=c" has the name "a". Entries without
        // one are passed over.
        auto p = s.find(nameValueSeparator_);
        if (p != std::string::npos && CompareStrings(s.substr(0, p), name) == 0) return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
    for (int i = 0; i < Count(); ++i)
        if (GetObject(i) == object) return i;
    return -1;
}

void TStrings::Exchange(int index1, int index2) {
    BeginUpdate();
    // The first pair is saved before Put overwrites it; text and object are carried over
    // separately for both positions.
    const std::string s1 = Get(index1);
    TObject* o1 = GetObject(index1);
    Put(index1, Get(index2));
    PutObject(index1, GetObject(index2));
    Put(index2, s1);
    PutObject(index2, o1);
    EndUpdate();
}

// `newIndex` counts in the list after the entry is taken out: with A B C D, Move(0, 2) leaves B C
// D and then inserts at 2, giving B C A D.
void TStrings::Move(int currentIndex, int newIndex) {
    if (currentIndex == newIndex) return;
    BeginUpdate();
    const std::string s = Get(currentIndex);
    TObject* o = GetObject(currentIndex);
    // Detached first: a list that owns its objects would free it on Delete.
    PutObject(currentIndex, nullptr);
    Delete(currentIndex);
    InsertObject(newIndex, s, o);
    EndUpdate();
}

// Compares the texts byte for byte and in order, whatever case rule CompareStrings follows;
// objects play no part.
bool TStrings::Equals(const TStrings& other) const {
    if (Count() != other.Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != other.Get(i)) return false;
    return true;
}

std::string TStrings::Names(int index) const {
    const std::string s = Get(index);
    auto p = s.find(nameValueSeparator_);
    return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStrings::ValueFromIndex(int index) const {
    const std::string s = Get(index);
    auto p = s.find(nameValueSeparator_);
    return p == std::string::npos ? std::string() : s.substr(p + 1);
}

// A missing name and an entry with an empty value both give empty text; IndexOfName tells them
// apart.
std::string TStrings::Values(const std::string& name) const {
    const int index = IndexOfName(name);
    return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStrings::SetValue(const std::string& name, const std::string& value) {
    const int index = IndexOfName(name);
    if (!value.empty()) {
        // An existing entry is replaced whole, so its name takes the spelling given here, while
        // Put keeps its place and object.
        const std::string entry = name + nameValueSeparator_ + value;
        if (index < 0)
            Add(entry);
        else
            Put(index, entry);
    } else if (index >= 0) {
        Delete(index);
    }
}

std::string TStrings::Text() const {
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        text += Get(i);
        text += LineBreak;
    }
    return text;
}

void TStrings::SetText(const std::string& text) {
    WithinUpdate(*this, [&] {
        Clear();
        std::size_t start = 0;
        // A break at the very end adds no further entry, which mirrors Text: "a\r\n\r\nb\r\n"
        // gives "a", "" and "b".
        while (start < text.size()) {
            std::size_t end = text.find_first_of("\r\n", start);
            if (end == std::string::npos) end = text.size();
            Add(text.substr(start, end - start));
            // The order of the two tests matters: CR LF is swallowed as one break, while LF CR
            // counts as two, so "a\n\rb" gets an empty entry in the middle.
            if (end < text.size() && text[end] == '\r') ++end;
            if (end < text.size() && text[end] == '\n') ++end;
            start = end;
        }
    });
}

std::string TStrings::DelimitedText() const {
    // Written bare, a single empty entry would be empty text, which reads back as an empty list; a
    // pair of quotes keeps the two apart.
    if (Count() == 1 && Get(0).empty()) return std::string(2, quoteChar_);
    std::string result;
    for (int i = 0; i < Count(); ++i) {
        const std::string s = Get(i);
        const bool quote = std::any_of(s.begin(), s.end(), [&](char c) {
            return IsBlankOrControl(c) || c == quoteChar_ || c == delimiter_;
        });
        if (i > 0) result += delimiter_;
        if (!quote) {
            result += s;
            continue;
        }
        result += quoteChar_;
        for (char c : s) {
            // An inner quote is doubled so that the reader does not take it for the closing one:
            // a"b becomes "a""b".
            if (c == quoteChar_) result += quoteChar_;
            result += c;
        }
        result += quoteChar_;
    }
    return result;
}

// Blanks and control characters outside quotes separate entries just as the delimiter does, so "a
// b,c" gives three entries.
void TStrings::SetDelimitedText(const std::string& text) {
    WithinUpdate(*this, [&] {
        Clear();
        std::size_t p = 0;
        auto skipBlanks = [&] {
            while (p < text.size() && IsBlankOrControl(text[p])) ++p;
        };
        skipBlanks();
        while (p < text.size()) {
            std::string s;
            if (text[p] == quoteChar_) {
                ++p;
                // Inside quotes blanks and delimiters are plain text and a doubled quote stands
                // for one. Without a closing quote the entry runs to the end of the text.
                while (p < text.size()) {
                    if (text[p] == quoteChar_) {
                        if (p + 1 < text.size() && text[p + 1] == quoteChar_) {
                            s += quoteChar_;
                            p += 2;
                            continue;
                        }
                        ++p;
                        break;
                    }
                    s += text[p++];
                }
            } else {
                // When the delimiter stands right here the entry is empty, which is how "a,,b"
                // gets its middle one.
                const std::size_t start = p;
                while (p < text.size() && !IsBlankOrControl(text[p]) && text[p] != delimiter_) ++p;
                s = text.substr(start, p - start);
            }
            Add(s);
            skipBlanks();
            if (p < text.size() && text[p] == delimiter_) {
                // The loop stops at the end of the text, so the empty entry after a final
                // delimiter is added here: "a," gives "a" and "".
                if (p + 1 == text.size()) Add("");
                ++p;
                skipBlanks();
            }
        }
    });
}

std::string TStrings::CommaText() const {
    TStrings* self = const_cast<TStrings*>(this);
    const char d = delimiter_, q = quoteChar_;
    // DelimitedText reads its two characters from the fields, so they are switched for the call
    // and put back after it, even though the method is const.
    self->delimiter_ = ',';
    self->quoteChar_ = '"';
    std::string text = DelimitedText();
    self->delimiter_ = d;
    self->quoteChar_ = q;
    return text;
}

void TStrings::SetCommaText(const std::string& text) {
    const char d = delimiter_, q = quoteChar_;
    delimiter_ = ',';
    quoteChar_ = '"';
    // Add may throw halfway, for instance on a duplicate in a sorted list with dupError; the
    // list's own delimiter and quote are restored on that path too.
    try {
        SetDelimitedText(text);
    } catch (...) {
        delimiter_ = d;
        quoteChar_ = q;
        throw;
    }
    delimiter_ = d;
    quoteChar_ = q;
}

void TStrings::LoadFromStream(TStream& stream) {
    const std::int64_t size = stream.Size() - stream.Position();
    // A position past the end makes the difference negative; it is raised to zero before the cast,
    // which would otherwise turn it into a huge length.
    std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)), '\0');
    stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    SetText(bytes);
}

void TStrings::SaveToStream(TStream& stream) const {
    const std::string text = Text();
    stream.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

void TStrings::LoadFromFile(const std::string& fileName) {
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TStrings::SaveToFile(const std::string& fileName) const {
    // An empty result means success; anything else is the reason, which is passed on in the
    // exception together with the file name.
    const std::string error = ReplaceFileContent(fileName, Text());
    if (!error.empty()) throw EFCreateError("Cannot create file \"" + fileName + "\". " + error);
}

void TStrings::BeginUpdate() {
    if (updateCount_++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
    // Only the outermost EndUpdate reports, and the counter is already zero by then, so Changed
    // gets through to the handler. A surplus call is ignored.
    if (updateCount_ > 0 && --updateCount_ == 0) SetUpdateState(false);
}

void TStrings::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TStrings*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    WithinUpdate(*this, [&] {
        Clear();
        // The three text-form characters come along with the entries. Sorting, case and duplicate
        // settings remain those of the target and govern how AddStrings places the entries.
        nameValueSeparator_ = other->nameValueSeparator_;
        delimiter_ = other->delimiter_;
        quoteChar_ = other->quoteChar_;
        AddStrings(*other);
    });
}

std::vector<std::string> TStrings::ToVector() const {
    std::vector<std::string> v;
    for (int i = 0; i < Count(); ++i) v.push_back(Get(i));
    return v;
}

int TStrings::CompareStrings(const std::string& a, const std::string& b) const {
    return AnsiCompareText(a, b);
}

// ---------------------------------------------------------------------------

TStringList::~TStringList() {
    // The handlers are dropped before the owned objects are freed, so nothing that happens during
    // those frees reaches them.
    OnChange = nullptr;
    OnChanging = nullptr;
    if (ownsObjects_)
        for (Item& item : items_) TObject::Free(item.object);
}

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
}

// In a sorted list the text determines the position, so calls that put a text at a chosen index
// are refused.
void TStringList::CheckNotSorted() const {
    if (sorted_) throw EStringListError("Operation not allowed on sorted list");
}

std::string TStringList::Get(int index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)].text;
}

TObject* TStringList::GetObject(int index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)].object;
}

void TStringList::Put(int index, const std::string& text) {
    // Both checks come before Changing, so a refused call raises no event. Only the text is
    // replaced; the object stays.
    CheckNotSorted();
    CheckIndex(index);
    Changing();
    items_[static_cast<std::size_t>(index)].text = text;
    Changed();
}

// The former object is not freed, even in a list that owns its objects; Move relies on this when
// it detaches one with a null pointer.
void TStringList::PutObject(int index, TObject* object) {
    CheckIndex(index);
    Changing();
    items_[static_cast<std::size_t>(index)].object = object;
    Changed();
}

// Works only because InsertObject is overridden as well: the inherited one calls Insert, and the
// two would call each other without end.
void TStringList::Insert(int index, const std::string& text) { InsertObject(index, text, nullptr); }

void TStringList::InsertObject(int index, const std::string& text, TObject* object) {
    CheckNotSorted();
    // An index equal to Count is allowed and appends.
    if (index < 0 || index > Count()) IndexError(index);
    InsertItem(index, text, object);
}

// Checks neither the index nor the order: InsertObject verifies both beforehand, and AddObject
// passes the end or the position from Find.
void TStringList::InsertItem(int index, const std::string& text, TObject* object) {
    Changing();
    items_.insert(items_.begin() + index, Item{text, object});
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    Changing();
    TObject* object = items_[static_cast<std::size_t>(index)].object;
    // The entry leaves the list before its object is freed, so a destructor that looks at the list
    // no longer finds it.
    items_.erase(items_.begin() + index);
    if (ownsObjects_) TObject::Free(object);
    Changed();
}

void TStringList::Clear() {
    if (items_.empty()) return;
    Changing();
    std::vector<Item> old;
    // The entries are moved out first, so the list is already empty while the owned objects are
    // being freed.
    old.swap(items_);
    if (ownsObjects_)
        for (Item& item : old) TObject::Free(item.object);
    Changed();
}

int TStringList::Add(const std::string& text) { return AddObject(text, nullptr); }

int TStringList::AddObject(const std::string& text, TObject* object) {
    // An unsorted list skips Find and keeps this index, so it appends and applies no duplicate
    // rule. In a sorted one Find replaces it with the equal entry or the insertion position.
    int index = Count();
    if (sorted_ && Find(text, index)) {
        switch (duplicates_) {
        // The existing entry keeps its own object; the one passed in is not stored.
        case TDuplicates::dupIgnore: return index;
        case TDuplicates::dupError: throw EStringListError("String list does not allow duplicates");
        case TDuplicates::dupAccept: break;
        }
    }
    InsertItem(index, text, object);
    return index;
}

int TStringList::IndexOf(const std::string& text) const {
    if (!sorted_) return TStrings::IndexOf(text);
    int index;
    return Find(text, index) ? index : -1;
}

void TStringList::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    Changing();
    std::swap(items_[static_cast<std::size_t>(index1)], items_[static_cast<std::size_t>(index2)]);
    Changed();
}

void TStringList::SetText(const std::string& text) { TStrings::SetText(text); }

// Entries before `lo` compare lower and entries after `hi` compare equal or higher, so `lo` ends
// at the insertion position: looking for b in a, c gives 1.
bool TStringList::Find(const std::string& text, int& index) const {
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const int c = CompareStrings(items_[static_cast<std::size_t>(mid)].text, text);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // Without dupAccept any match will do, and `lo` passing `hi` ends the loop. With
                // it the search goes on to the left: b in a, b, b, c is hit at 1, then `lo`
                // returns to 1 after a.
                if (duplicates_ != TDuplicates::dupAccept) lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

void TStringList::Sort() {
    CustomSort([](TStringList& list, int a, int b) {
        return list.CompareStrings(list.items_[static_cast<std::size_t>(a)].text,
                                   list.items_[static_cast<std::size_t>(b)].text);
    });
}

void TStringList::CustomSort(const TStringListSortCompare& compare) {
    if (Count() < 2) return;
    Changing();
    std::vector<int> order(items_.size()), buffer(items_.size());
    std::iota(order.begin(), order.end(), 0);
    // Bottom-up merge sort over positions: bounded reads whatever `compare`
    // answers.
    const std::size_t n = order.size();
    // Runs of 1, 2, 4 and so on are merged in pairs. For the texts c, a, b the positions go from 0
    // 1 2 to 1 0 2 and then to 1 2 0.
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            // The right run gives its entry only when it compares strictly lower; on a tie the
            // left one goes first, which keeps the sort stable.
            std::size_t a = lo, b = mid, out = lo;
            while (a < mid && b < hi) buffer[out++] = compare(*this, order[b], order[a]) < 0 ? order[b++] : order[a++];
            while (a < mid) buffer[out++] = order[a++];
            while (b < hi) buffer[out++] = order[b++];
        }
        order.swap(buffer);
    }
    std::vector<Item> sorted;
    sorted.reserve(n);
    // The entries move only after the last comparison, since `compare` looks them up by their old
    // positions. If it throws, the list keeps its order.
    for (int i : order) sorted.push_back(std::move(items_[static_cast<std::size_t>(i)]));
    items_.swap(sorted);
    Changed();
}

void TStringList::SetSorted(bool sorted) {
    if (sorted_ == sorted) return;
    // The flag follows the sort, so a comparison that throws leaves the list marked unsorted.
    // Equal entries already present are kept, whatever the duplicate rule.
    if (sorted) Sort();
    sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
    if (caseSensitive_ == caseSensitive) return;
    // Stored before sorting, because CompareStrings reads it; the old order would mislead the
    // binary search in Find.
    caseSensitive_ = caseSensitive;
    if (sorted_) Sort();
}

// Searches by text and by name, Find and Sort all compare through here, so they follow the same
// case rule.
int TStringList::CompareStrings(const std::string& a, const std::string& b) const {
    return caseSensitive_ ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

void TStringList::Changing() {
    if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::Changed() {
    if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::SetUpdateState(bool updating) {
    if (updating)
        Changing();
    else
        Changed();
}

}  // namespace platform
