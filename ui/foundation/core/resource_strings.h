// The resource strings repository: each library part registers its
// localisable texts under a product key at start-up and removes them at
// shut-down; library code reads its messages through ResolveResString.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace foundation {

// A localisable text of the program's own string table.
struct TResString {
    const char* Text;
};

// The program's own text of a resource string, in the user's language: the
// platform's language catalogue has the translations of the English texts.
std::string ResStringText(const TResString& resString);
// The text of a resource string.
std::string ResolveResString(const TResString& resString);

class TdxProductResourceStrings;
using TdxAddResourceStringsProcedure = void (*)(TdxProductResourceStrings* product);

class TdxProductResourceStrings {
public:
    // Calls `initialize` with the new product at once.
    TdxProductResourceStrings(const std::string& name, TdxAddResourceStringsProcedure initialize);
    virtual ~TdxProductResourceStrings() = default;

    const std::string& Name() const { return name_; }
    // A second registration of an identifier (in any case) is ignored.
    void AddResString(const std::string& identifier, const TResString* resString);
    int NameCount() const { return static_cast<int>(names_.size()); }
    const std::string& Names(int index) const { return names_.at(index).identifier; }
    const TResString* ResStrings(int index) const { return names_.at(index).resString; }

private:
    struct Entry {
        std::string identifier;
        const TResString* resString;
    };
    std::string name_;
    TdxAddResourceStringsProcedure initialize_;
    std::vector<Entry> names_;  // sorted by identifier, ignoring case
};

// Hands one identifier and its text to the product being registered (the
// registration routines of the editors call it once per text).
inline void InvokeOwnerHandler(TdxProductResourceStrings* product, const std::string& identifier,
                               const TResString* resString) {
    product->AddResString(identifier, resString);
}

// What a localiser registers to hear of changed texts; nothing in the
// program announces anything to it.
class IdxLocalizerListener {
public:
    virtual ~IdxLocalizerListener() = default;
    virtual void TranslationChanged() = 0;
};

class TdxResourceStringsRepository {
public:
    TdxResourceStringsRepository() = default;
    virtual ~TdxResourceStringsRepository() = default;

    void AddProduct(const std::string& name, TdxAddResourceStringsProcedure initialize);
    // Frees the product; nothing happens when it is absent.
    void RemoveProduct(const std::string& name);
    // Index of the first product of exactly that key, or -1.
    int FindProduct(const std::string& name) const;
    int ProductCount() const { return static_cast<int>(products_.size()); }
    TdxProductResourceStrings* Products(int index) const { return products_.at(index).get(); }

    void AddListener(IdxLocalizerListener* listener);
    void RemoveListener(IdxLocalizerListener* listener);
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

private:
    std::vector<IdxLocalizerListener*> listeners_;
    std::vector<std::unique_ptr<TdxProductResourceStrings>> products_;
};

// The one repository of the process, created on first use.
TdxResourceStringsRepository* ResourceStringsRepository();
// Frees the repository with any products still registered (shut-down).
void FreeResourceStringsRepository();

}  // namespace foundation
