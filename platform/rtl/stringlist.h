// String lists: the abstract list of strings with objects, names and values
// and its text forms, and the string list with sorting (locale comparison,
// case-sensitive or not), duplicates handling, custom sorts and change
// events.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/event.h"
#include "platform/rtl/persistent.h"

namespace platform {

class TStream;

// Line break of Text.
inline constexpr const char* LineBreak = "\r\n";

class TStrings : public Derive<TStrings, TPersistent> {
public:
    virtual int Count() const = 0;
    virtual std::string Get(int index) const = 0;
    virtual TObject* GetObject(int index) const { (void)index; return nullptr; }
    virtual void Put(int index, const std::string& text);
    virtual void PutObject(int index, TObject* object) { (void)index; (void)object; }
    virtual void Insert(int index, const std::string& text) = 0;
    virtual void InsertObject(int index, const std::string& text, TObject* object);
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual int Add(const std::string& text);
    virtual int AddObject(const std::string& text, TObject* object);
    void Append(const std::string& text) { Add(text); }
    void AddStrings(const TStrings& strings);
    virtual int IndexOf(const std::string& text) const;
    int IndexOfName(const std::string& name) const;
    int IndexOfObject(const TObject* object) const;
    virtual void Exchange(int index1, int index2);
    virtual void Move(int currentIndex, int newIndex);
    bool Equals(const TStrings& other) const;

    std::string operator[](int index) const { return Get(index); }
    // "name=value" entries: the part before the separator, and the value of
    // the first entry whose name matches (locale comparison, no case).
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;
    std::string Values(const std::string& name) const;
    // Sets the value; an empty value deletes the entry.
    void SetValue(const std::string& name, const std::string& value);
    char NameValueSeparator() const { return nameValueSeparator_; }
    void SetNameValueSeparator(char c) { nameValueSeparator_ = c; }

    // Lines joined by LineBreak, each one ended by it.
    std::string Text() const;
    // Splits at CR, LF or CR LF.
    virtual void SetText(const std::string& text);
    // Entries separated by the delimiter; entries with blanks, quotes or the
    // delimiter are quoted with QuoteChar (quotes doubled).
    std::string DelimitedText() const;
    void SetDelimitedText(const std::string& text);
    std::string CommaText() const;
    void SetCommaText(const std::string& text);
    char Delimiter() const { return delimiter_; }
    void SetDelimiter(char c) { delimiter_ = c; }
    char QuoteChar() const { return quoteChar_; }
    void SetQuoteChar(char c) { quoteChar_ = c; }

    // The rest of the stream, or the whole file, as Text (bytes as they are:
    // the program's UTF-8). Saving writes Text; a file is replaced only once
    // it is completely written (EFCreateError otherwise).
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName) const;

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }
    void Assign(TPersistent* source) override;
    std::vector<std::string> ToVector() const;

    // Locale comparison ignoring case; the string list may compare with case.
    virtual int CompareStrings(const std::string& a, const std::string& b) const;

protected:
    virtual void SetUpdateState(bool updating) { (void)updating; }
    [[noreturn]] static void IndexError(int index);

private:
    int updateCount_ = 0;
    char nameValueSeparator_ = '=';
    char delimiter_ = ',';
    char quoteChar_ = '"';
};

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList;
using TStringListSortCompare = std::function<int(TStringList& list, int index1, int index2)>;

class TStringList : public Derive<TStringList, TStrings> {
public:
    TStringList() = default;
    ~TStringList() override;

    int Count() const override { return static_cast<int>(items_.size()); }
    std::string Get(int index) const override;
    TObject* GetObject(int index) const override;
    // Raise EStringListError on a sorted list.
    void Put(int index, const std::string& text) override;
    void Insert(int index, const std::string& text) override;
    void InsertObject(int index, const std::string& text, TObject* object) override;
    void PutObject(int index, TObject* object) override;
    void Delete(int index) override;
    void Clear() override;
    // In a sorted list: the sorted position; a duplicate is ignored (its
    // index returned), accepted, or refused with EStringListError.
    int Add(const std::string& text) override;
    int AddObject(const std::string& text, TObject* object) override;
    int IndexOf(const std::string& text) const override;
    void Exchange(int index1, int index2) override;
    void SetText(const std::string& text) override;

    // Binary search of a sorted list: true when found; `index` is the first
    // equal entry or the insertion position.
    virtual bool Find(const std::string& text, int& index) const;
    virtual void Sort();
    // Stable; any comparison function is safe. Indexes given to `compare`
    // are those of the list as it was when the sort began.
    virtual void CustomSort(const TStringListSortCompare& compare);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates d) { duplicates_ = d; }
    bool CaseSensitive() const { return caseSensitive_; }
    // Re-sorts a sorted list.
    void SetCaseSensitive(bool caseSensitive);
    bool OwnsObjects() const { return ownsObjects_; }
    void SetOwnsObjects(bool owns) { ownsObjects_ = owns; }

    int CompareStrings(const std::string& a, const std::string& b) const override;

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    virtual void Changing();
    virtual void Changed();
    void SetUpdateState(bool updating) override;

private:
    struct Item {
        std::string text;
        TObject* object = nullptr;
    };
    void InsertItem(int index, const std::string& text, TObject* object);
    void CheckIndex(int index) const;
    void CheckNotSorted() const;
    std::vector<Item> items_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    bool ownsObjects_ = false;
    TDuplicates duplicates_ = TDuplicates::dupIgnore;
};

}  // namespace platform
