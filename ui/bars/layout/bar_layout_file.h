// Bar layout sections in a settings file: writing the records in the stored
// key order, and reading them back with every value checked, so that a
// damaged layout is refused whole with an error that names its section and
// key.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/bars/layout/bar_layout_records.h"
#include "ui/foundation/core/exception.h"

namespace platform {
class TCustomIniFile;
}

namespace bars {

class EdxBarLayoutError : public foundation::EdxException {
public:
    using foundation::EdxException::EdxException;
};

// Where a layout lies: the section prefix and the separator of the store.
struct TdxBarLayoutPlace {
    std::string Prefix;
    bool Registry = false;

    std::string Separator() const { return Registry ? "\\" : "."; }
    std::string ManagerSection() const { return Registry ? Prefix : Prefix + "Main"; }
    std::string ItemsSection() const { return Prefix + "Items"; }
    std::string BarSection(int index) const { return Prefix + "Bar" + std::to_string(index); }
    std::string SubItemSection(const std::string& itemName) const { return Prefix + "SubItem_" + itemName; }
    std::string LinkSection(const std::string& owner, int index) const {
        return owner + Separator() + "ItemLink" + std::to_string(index);
    }
};

// Typed reads that refuse what a write never produces.
class TdxBarLayoutReader {
public:
    TdxBarLayoutReader(platform::TCustomIniFile& file, bool registry) : file_(file), registry_(registry) {}

    bool Has(const std::string& section, const std::string& key);
    bool HasSection(const std::string& section);
    // The stored text; none when the key is missing.
    std::optional<std::string> Value(const std::string& section, const std::string& key);
    std::string String(const std::string& section, const std::string& key, const std::string& defaultValue);
    // A number in [low, high].
    int Integer(const std::string& section, const std::string& key, int defaultValue, int low, int high);
    bool Boolean(const std::string& section, const std::string& key, bool defaultValue);
    // Hexadecimal bytes; none when the key is missing.
    std::optional<std::vector<std::uint8_t>> Binary(const std::string& section, const std::string& key);
    [[noreturn]] void Fail(const std::string& section, const std::string& key, const std::string& reason);
    bool Registry() const { return registry_; }
    platform::TCustomIniFile& File() { return file_; }

private:
    platform::TCustomIniFile& file_;
    bool registry_;
};

// What the links of one owner keep.
struct TdxBarLinkKeys {
    bool OnBar = false;
    bool Usage = false;
    bool MostRecentlyUsed = false;
};

// The link sections of an owner section ("ItemLinkCount" and each link).
// Links of items the manager has not (`itemExists` false) are dropped.
std::vector<TdxBarLayoutLink> ReadLinkSections(TdxBarLayoutReader& reader, const TdxBarLayoutPlace& place,
                                               const std::string& owner, const TdxBarLinkKeys& keys,
                                               const std::function<bool(const std::string&)>& itemExists);
void WriteLinkSections(platform::TCustomIniFile& file, const TdxBarLayoutPlace& place, const std::string& owner,
                       const std::vector<TdxBarLayoutLink>& links, const TdxBarLinkKeys& keys);

// The bar keys; missing ones keep the values `bar` comes with.
void ReadBarKeys(TdxBarLayoutReader& reader, const std::string& section, TdxBarLayoutBar& bar);
void WriteBarKeys(platform::TCustomIniFile& file, const std::string& section, const TdxBarLayoutBar& bar);

}  // namespace bars
