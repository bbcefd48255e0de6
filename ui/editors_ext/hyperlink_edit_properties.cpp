// The hyperlink edit's settings, the prefix rule and the hyperlink style.
#include "ui/editors_ext/hyperlink_edit_properties.h"

#include "platform/rtl/textcase.h"
#include "platform/rtl/units.h"
#include "platform/user/open_link.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors_ext/hyperlink_edit.h"
#include "ui/editors_ext/hyperlink_edit_filter.h"
#include "ui/editors_ext/hyperlink_edit_view.h"
#include "ui/foundation/core/registered_classes.h"
#include "ui/foundation/core/resource_strings.h"

namespace ui {

using namespace platform;
using editors::cxPersistentChanged;

// Holds the settings that the hyperlink control, its style and its cell painting read, and turns
// text into links. The control calls AddPrefix when it validates a value and LinkOf when it starts
// a link, so both follow one prefix rule. The setters defined here ignore an equal value and
// otherwise notify through cxPersistentChanged, and Assign goes through them inside one update
// scope. The unit registered at the end adds the properties class first and its filter helper
// second, and takes them away in the reverse order.
TcxCustomHyperLinkEditProperties::TcxCustomHyperLinkEditProperties(TPersistent* owner)
    : Derive(owner), prefix_(foundation::ResolveResString(editors::scxSHyperLinkPrefix)) {
    SetAutoSelect(false);
}

void TcxCustomHyperLinkEditProperties::SetSingleClick(bool value) {
    if (value == singleClick_) return;
    singleClick_ = value;
    cxPersistentChanged(this);
}

void TcxCustomHyperLinkEditProperties::SetLinkColor(TColor value) {
    if (value == linkColor_) return;
    linkColor_ = value;
    cxPersistentChanged(this);
}

void TcxCustomHyperLinkEditProperties::SetPrefix(const std::string& value) {
    if (value == prefix_) return;
    prefix_ = value;
    cxPersistentChanged(this);
}

// The comparison is exact, so a prefix that differs from the default only in letter case counts as
// changed.
bool TcxCustomHyperLinkEditProperties::IsPrefixStored() const {
    return prefix_ != foundation::ResolveResString(editors::scxSHyperLinkPrefix);
}

void TcxCustomHyperLinkEditProperties::SetUsePrefix(TcxHyperLinkEditUsePrefix value) {
    if (value == usePrefix_) return;
    usePrefix_ = value;
    cxPersistentChanged(this);
}

std::string TcxCustomHyperLinkEditProperties::AddPrefix(const std::string& text) {
    const std::string trimmed = Trim(text);
    // With the prefix "ab:", the text " x " becomes "ab:x", while "AB:x" comes back as it is.
    // Blank text stays empty instead of turning into a bare prefix.
    if (prefix_.empty() || trimmed.empty() || HasOpenableScheme(trimmed)) return trimmed;
    // Text shorter than the prefix cannot begin with it. SameText ignores case, so validating
    // "ab:x" a second time does not double the prefix.
    if (trimmed.size() >= prefix_.size() && SameText(std::string_view(trimmed).substr(0, prefix_.size()), prefix_))
        return trimmed;
    // The text has no blanks at its ends by now, so this trim only drops blanks at the front of
    // the prefix.
    return Trim(prefix_ + trimmed);
}

// With upOnlyOnExecute this is where the prefix comes in: validation leaves the value without it,
// and only the started link carries it.
std::string TcxCustomHyperLinkEditProperties::LinkOf(const std::string& displayText) {
    const std::string trimmed = Trim(displayText);
    return usePrefix_ == upNever ? trimmed : AddPrefix(trimmed);
}

std::uint16_t TcxCustomHyperLinkEditProperties::GetFeatureFlags() {
    return Derive::GetFeatureFlags() | (singleClick_ ? 1 : 0);
}

const TClassInfo& TcxCustomHyperLinkEditProperties::GetContainerClass() { return TcxHyperLinkEdit::StaticClass(); }

editors::TcxCustomEdit* TcxCustomHyperLinkEditProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxHyperLinkEdit(owner, isInplace);
}

foundation::TcxContainerStyleClass TcxCustomHyperLinkEditProperties::GetEditStyleClass() {
    return &foundation::NewContainerStyle<TcxHyperLinkStyle>;
}

void TcxCustomHyperLinkEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomHyperLinkEditProperties*>(source);
    // A source of another kind has no link settings to give, so only the inherited part is
    // assigned and the link settings here stay.
    if (!other) {
        Derive::Assign(source);
        return;
    }
    // Opened before the inherited copy, so that the scope spans the inherited settings and the
    // link settings alike.
    editors::TcxPropertiesUpdateScope scope(this);
    Derive::Assign(source);
    SetLinkColor(other->linkColor_);
    SetPrefix(other->prefix_);
    SetSingleClick(other->singleClick_);
    SetStartKey(other->startKey_);
    SetUsePrefix(other->usePrefix_);
    // The handler is a plain field, so copying it notifies nobody, just as SetStartKey does not.
    OnStartClick = other->OnStartClick;
}

// The colour is looked up at each call and not kept, so a new link colour counts from the next
// query on. A container that is no hyperlink edit, or none at all, gives the default.
TColor TcxHyperLinkStyle::TextColorDefault() {
    if (auto* edit = dynamic_cast<TcxCustomHyperLinkEdit*>(Container()))
        if (TcxCustomHyperLinkEditProperties* p = edit->LinkProperties()) return p->LinkColor();
    return cxDefaultLinkColor;
}

TFontStyles TcxHyperLinkStyle::TextStyleDefault() {
    return Derive::TextStyleDefault() | fsUnderline;
}

editors::TcxCustomEditViewData* TcxCustomHyperLinkEditProperties::CreateViewData(editors::TcxCustomEditStyle* style,
                                                                                bool isInplace, bool previewMode) {
    // The release gives up ownership here, so the view data belongs to whoever receives the raw
    // pointer.
    editors::TcxCustomEditViewData* viewData = CreateTextViewData(style, isInplace).release();
    viewData->PreviewMode = previewMode;
    return viewData;
}

editors::TcxCustomEditViewInfo* TcxCustomHyperLinkEditProperties::CreateViewInfo() {
    return new TcxHyperLinkEditViewInfo();
}

void AddHyperLinkEditUnit() {
    AddUnit(
        "cxHyperLinkEdit",
        [] {
            editors::EditPropertiesRegistry()->RegisterItem(
                TcxHyperLinkEditProperties::StaticClass(),
                foundation::ResolveResString(editors::scxSEditRepositoryHyperLinkItem));
            editors::FilterEditHelperRegistry()->AddPair(TcxHyperLinkEditProperties::StaticClass(),
                                                         TcxFilterHyperLinkEditHelper::Class());
        },
        [] {
            editors::UnregisterFilterEditHelper(TcxHyperLinkEditProperties::StaticClass(),
                                                TcxFilterHyperLinkEditHelper::Class());
            // With no registry left there is no entry to remove.
            if (foundation::TcxRegisteredClasses* registry = editors::EditPropertiesRegistry())
                registry->UnregisterItem(TcxHyperLinkEditProperties::StaticClass());
        });
}

}  // namespace ui
