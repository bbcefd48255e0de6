// The filter control's criteria: links translated through the control's
// interface; condition captions and field names from it.
#include "ui/controls/filter/filter_control_criteria.h"

#include "platform/rtl/textcase.h"
#include "ui/controls/filter/filter_control.h"

namespace controls {

// Maps filter links, which are plain object pointers, to the control's item numbers, and uses
// those numbers to fetch identifiers, names, captions and field names. The lookups are linear
// scans over the interface from the owning control, and the interface is fetched anew on each
// call, so nothing is cached here. The criteria translate links in both directions, while their
// conditions reach the same interface through the owner. A missing control or interface makes a
// lookup yield -1, null or an empty string.
int FilterLinkIndex(IcxFilterControl* filter, platform::TObject* link) {
    if (!filter) return -1;
    for (int i = 0, count = filter->GetCount(); i < count; ++i)
        if (filter->GetItemLink(i) == link) return i;
    return -1;
}

TcxFilterControlCriteria::TcxFilterControlCriteria(TcxCustomFilterControl* control) : control_(control) {
    SetStreamVersion(3);
}

IcxFilterControl* TcxFilterControlCriteria::Link() const { return control_ ? control_->GetLinkInterface() : nullptr; }

int TcxFilterControlCriteria::LinkIdentifier(platform::TObject* link) {
    IcxFilterControl* filter = Link();
    const int index = FilterLinkIndex(filter, link);
    // A non-negative index also proves that the interface is not null, since the search returns -1
    // without one.
    return index < 0 ? -1 : filter->GetItemLinkID(index);
}

std::string TcxFilterControlCriteria::LinkName(platform::TObject* link) {
    IcxFilterControl* filter = Link();
    const int index = FilterLinkIndex(filter, link);
    return index < 0 ? std::string() : filter->GetItemLinkName(index);
}

platform::TObject* TcxFilterControlCriteria::LinkOfIdentifier(int identifier) {
    IcxFilterControl* filter = Link();
    if (!filter) return nullptr;
    // The first item with the identifier wins, so duplicates later in the list are never reached.
    for (int i = 0, count = filter->GetCount(); i < count; ++i)
        if (filter->GetItemLinkID(i) == identifier) return filter->GetItemLink(i);
    return nullptr;
}

platform::TObject* TcxFilterControlCriteria::LinkOfName(const std::string& name) {
    IcxFilterControl* filter = Link();
    if (!filter) return nullptr;
    for (int i = 0, count = filter->GetCount(); i < count; ++i)
        if (platform::AnsiSameText(filter->GetItemLinkName(i), name)) return filter->GetItemLink(i);
    return nullptr;
}

void TcxFilterControlCriteria::ReadBinary(platform::TStream& stream) {
    // Cleared before the inherited read, because conditions set the flag from their own ReadBinary
    // and it must describe the latest read alone.
    metUnknownLink_ = false;
    TcxFilterCriteria::ReadBinary(stream);
}

platform::ClassRef<data::TcxFilterCriteriaItem> TcxFilterControlCriteria::ConditionClass() {
    return platform::ClassOf<TcxFilterControlCriteriaItem>();
}

void TcxFilterControlCriteriaItem::RecordValue(int recordIndex, platform::Variant& value) {
    (void)recordIndex;
    value = platform::Variant::Null();
}

int TcxFilterControlCriteriaItem::ItemIndex() {
    auto* criteria = dynamic_cast<TcxFilterControlCriteria*>(OwnerCriteria());
    IcxFilterControl* filter = criteria ? criteria->Link() : nullptr;
    const int index = FilterLinkIndex(filter, Link());
    // The index test comes first, so a null interface is never dereferenced.
    return index >= 0 && index < filter->GetCount() ? index : -1;
}

void TcxFilterControlCriteriaItem::ReadBinary(data::TcxFilterReadContext& context) {
    TcxFilterCriteriaItem::ReadBinary(context);
    // The link can be judged only after the inherited read has run.
    if (!Link())
        if (auto* criteria = dynamic_cast<TcxFilterControlCriteria*>(OwnerCriteria())) criteria->metUnknownLink_ = true;
}

std::string TcxFilterControlCriteriaItem::FieldCaption() {
    // A valid index implies that the owner has the expected class and an interface, which is what
    // permits the unchecked cast below.
    const int index = ItemIndex();
    return index < 0 ? std::string()
                     : static_cast<TcxFilterControlCriteria*>(OwnerCriteria())->Link()->GetCaption(index);
}

std::string TcxFilterControlCriteriaItem::FieldName() {
    const int index = ItemIndex();
    return index < 0 ? std::string()
                     : static_cast<TcxFilterControlCriteria*>(OwnerCriteria())->Link()->GetFieldName(index);
}

}  // namespace controls
