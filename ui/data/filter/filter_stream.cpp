// The binary form of filter criteria (versions 1 to 3): writing, and reading
// into a fresh tree that replaces the criteria's only when the whole stream
// was read, with every count, length, code and nesting level checked first.
#include <string>

#include "platform/base/codepage.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/data/values/data_strings.h"
#include "ui/data/values/variant_stream.h"
#include "ui/data/values/variants.h"
#include "ui/foundation/core/dx_stream.h"

namespace data {

using platform::Variant;

namespace {

// Groups nested deeper than this are refused when read.
constexpr int MaxGroupNesting = 64;
// The fewest bytes a child record takes: a kind byte and an empty group
// body (operator and count).
constexpr std::int64_t MinChildBytes = 6;

std::int32_t MarkerFromVersion(int version) { return version == 2 ? -1 : version == 3 ? -2 : 0; }

int VersionFromMarker(std::int32_t marker) { return marker == -2 ? 3 : marker == -1 ? 2 : 1; }

// Comparisons and patterns take one value; an array there would only fail
// later, when the condition is shown or evaluated.
bool TakesOneValue(TcxFilterOperatorCode code) {
    return code >= foLess && code <= foNotLike;
}

// Lists hold plain values: a list inside a list has no text and no meaning.
bool HoldsList(const Variant& value) {
    if (!value.IsArray()) return false;
    for (int i = value.ArrayLowBound(), high = value.ArrayHighBound(); i <= high; ++i)
        if (value.Element(i).IsArray()) return true;
    return false;
}

[[noreturn]] void RaiseInvalidFormat() {
    throw platform::EReadError(foundation::ResolveResString(cxSDataInvalidStreamFormat));
}

}  // namespace

// What reading one stream needs besides the stream: the version being read
// and the nesting of the group being read.
class TcxFilterReadContext {
public:
    TcxFilterReadContext(TcxFilterCriteria& criteria, platform::TStream& stream)
        : criteria_(criteria), stream_(stream) {}

    platform::TStream& Stream() { return stream_; }
    int Version() const { return criteria_.ReadVersion(); }

    // A child count must be 0 or more and leave room for that many records.
    void CheckChildCount(std::int32_t count) {
        if (count < 0) RaiseInvalidFormat();
        if (count > cxBytesLeft(stream_) / MinChildBytes) RaiseReadError();
    }

    // One child record appended to `group`; a child that ends empty is
    // freed again.
    void ReadChild(TcxFilterCriteriaItemList& group) {
        if (cxReadByte(stream_) != 0) {
            if (depth_ >= MaxGroupNesting) RaiseInvalidFormat();
            TcxFilterCriteriaItemList* child = group.AddGroup(TcxFilterGroupOperator::And);
            ++depth_;
            child->ReadBinary(*this);
            --depth_;
            if (child->Empty()) delete child;
        } else {
            TcxFilterCriteriaItem* child = group.AddCondition(nullptr, foEqual, std::string(), Variant());
            child->ReadBinary(*this);
            if (child->Empty()) delete child;
        }
    }

    std::string ReadString(bool unicode) {
        return unicode ? platform::Utf16ToUtf8(cxReadWideString(stream_)) : cxReadAnsiString(stream_);
    }

    // By name when one is stored; by identifier otherwise, or when the name
    // is not known, but then only a link without a name of its own.
    platform::TObject* ResolveLink(const std::string& name, int identifier) {
        if (name.empty()) return criteria_.LinkOfIdentifier(identifier);
        if (platform::TObject* link = criteria_.LinkOfName(name)) return link;
        platform::TObject* link = criteria_.LinkOfIdentifier(identifier);
        return link && criteria_.LinkName(link).empty() ? link : nullptr;
    }

private:
    TcxFilterCriteria& criteria_;
    platform::TStream& stream_;
    int depth_ = 0;
};

void TcxFilterCriteriaItemList::ReadBinary(TcxFilterReadContext& context) {
    const std::uint8_t groupOperator = cxReadByte(context.Stream());
    if (groupOperator > static_cast<std::uint8_t>(TcxFilterGroupOperator::NotOr)) RaiseInvalidFormat();
    SetGroupOperator(static_cast<TcxFilterGroupOperator>(groupOperator));
    const std::int32_t count = cxReadInteger(context.Stream());
    context.CheckChildCount(count);
    for (std::int32_t i = 0; i < count; ++i) context.ReadChild(*this);
}

void TcxFilterCriteriaItemList::WriteBinary(platform::TStream& stream) {
    cxWriteByte(stream, static_cast<std::uint8_t>(groupOperator_));
    cxWriteInteger(stream, ItemTotal());
    for (TcxCustomFilterCriteriaItem* item : items_) {
        cxWriteByte(stream, item->IsGroup() ? 1 : 0);
        item->WriteBinary(stream);
    }
}

void TcxFilterCriteriaItem::ReadBinary(TcxFilterReadContext& context) {
    platform::TStream& stream = context.Stream();
    const bool unicode = foundation::ReadStreamFormatMarker(stream);
    const std::uint8_t code = cxReadByte(stream);
    if (code > cxLastFilterOperatorCode) RaiseInvalidFormat();
    SetOperatorCode(code);
    SetValueCaption(context.ReadString(unicode));
    const std::int32_t identifier = cxReadInteger(stream);
    const std::string name = context.Version() >= 3 ? context.ReadString(unicode) : std::string();
    const Variant value = cxReadVariant(stream);
    if ((value.IsArray() && TakesOneValue(code)) || HoldsList(value)) RaiseInvalidFormat();
    if (cxVarCompare(value, ConditionValue()) != 0) SetConditionValue(value);
    SetLink(context.ResolveLink(name, identifier));
    FillBlankCaption();
}

void TcxFilterCriteriaItem::WriteBinary(platform::TStream& stream) {
    TcxFilterCriteria* criteria = OwnerCriteria();
    foundation::WriteAnsiFormatMarker(stream);
    cxWriteByte(stream, operatorCode_);
    cxWriteAnsiString(stream, valueCaption_);
    cxWriteInteger(stream, criteria->LinkIdentifier(Link()));
    if (criteria->WrittenVersion() >= 3) cxWriteAnsiString(stream, criteria->LinkName(Link()));
    cxWriteVariant(stream, value_);
}

void TcxFilterCriteria::ReadBinary(platform::TStream& stream) {
    LockChanges();
    const bool pendingBefore = changePending_;
    const std::uint8_t versionBefore = readVersion_;
    // The tree is read beside the current one, which stays until the read
    // has succeeded.
    auto fresh = std::make_unique<TcxFilterCriteriaItemList>(nullptr);
    fresh->criteria_ = this;
    try {
        const std::int32_t marker = cxReadInteger(stream);
        readVersion_ = static_cast<std::uint8_t>(VersionFromMarker(marker));
        TcxFilterReadContext context(*this, stream);
        if (readVersion_ == 1) {
            if (marker > 0) {
                context.CheckChildCount(marker);
                for (std::int32_t i = 0; i < marker; ++i) context.ReadChild(*fresh);
            }
        } else {
            fresh->ReadBinary(context);
        }
    } catch (...) {
        fresh.reset();
        readVersion_ = versionBefore;
        changePending_ = pendingBefore;
        DropLock();
        throw;
    }
    if (!root_->Empty() || root_->GroupOperator() != TcxFilterGroupOperator::And) changePending_ = true;
    root_.swap(fresh);
    fresh->criteria_ = nullptr;
    fresh.reset();
    UnlockChanges();
}

void TcxFilterCriteria::WriteBinary(platform::TStream& stream, int version) {
    const int written = version != 0 && version < streamVersion_ ? version : streamVersion_;
    writtenVersion_ = static_cast<std::uint8_t>(written);
    cxWriteInteger(stream, MarkerFromVersion(written));
    root_->WriteBinary(stream);
}

}  // namespace data
