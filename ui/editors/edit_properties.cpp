// Editor properties: the change protocol, the alignment facade, the
// assigned values, Assign, and the registry of editor kinds.
#include "ui/editors/edit_properties.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "platform/rtl/component.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/inplace_edit_list.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/edit_types.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/edit_utils.h"
#include "ui/editors/edit_view.h"
#include "ui/foundation/core/components.h"
#include "ui/foundation/core/registered_classes.h"

namespace editors {

using namespace platform;

namespace {

// Implements the settings object behind an editor and the protocol that reports its changes.
// Setters store a value and call cxPersistentChanged, which either notifies the owner through
// OnPropertiesChanged or, during an update or under the change lock, only marks a change as
// pending. Bounds, read-only state and horizontal alignment each carry an assigned flag; while it
// is off, the value comes from the default values provider. The set of live objects lets a dying
// provider be removed from its users, and the registry holds the editor kinds.
std::unordered_set<TcxCustomEditProperties*>* liveProperties = nullptr;
foundation::TcxRegisteredClasses* registry = nullptr;

}  // namespace

// --- change protocol -------------------------------------------------------------

void cxPersistentBeginUpdate(TcxCustomEditProperties* p) {
    // Only the outermost update clears the mark, so an inner one keeps changes already pending. A
    // mark left by the change lock is dropped here too.
    if (p->updateCount_ == 0) p->pendingChange_ = false;
    ++p->updateCount_;
}

bool cxIsUpdateLocked(TcxCustomEditProperties* p) { return p->ChangeLock() || p->UpdateCount() > 0; }

void cxPersistentChanged(TcxCustomEditProperties* p) {
    // Counted before the lock test, so held-back changes count as well. The end of an update calls
    // this function again, so one setter can add several: SetMaxValue on an unassigned bound adds
    // 3 (flag, value, end of update) but notifies once. Compare counts for difference only.
    ++p->changeCount_;
    if (cxIsUpdateLocked(p)) {
        p->pendingChange_ = true;
        return;
    }
    auto* owner = dynamic_cast<TComponent*>(p->GetOwner());
    // An owner that is being destroyed is not called back.
    if (owner && (owner->ComponentState() & csDestroying)) {
        p->pendingChange_ = true;
        return;
    }
    p->NotifyPropertiesChanged();
}

void cxPersistentEndUpdate(TcxCustomEditProperties* p, bool firePending) {
    // An end without a begin is ignored. Passing false for firePending ends the update without a
    // notice. The pending mark itself stays set after delivery until the next outermost begin.
    if (p->updateCount_ <= 0) return;
    if (--p->updateCount_ == 0 && firePending && p->pendingChange_) cxPersistentChanged(p);
}

// --- TcxEditAlignment ---------------------------------------------------------------

TcxEditAlignment::TcxEditAlignment(TcxCustomEditProperties* properties) : properties_(properties) {}

TPersistent* TcxEditAlignment::GetOwner() { return properties_; }

void TcxEditAlignment::Changed() {
    if (OnChanged) OnChanged(this);
}

void TcxEditAlignment::SetHorz(TAlignment value) {
    // The same value still counts as a change while unassigned, since setting it fixes an
    // alignment that until then followed the default.
    if (value == horz_ && horzAssigned_) return;
    horz_ = value;
    horzAssigned_ = true;
    Changed();
}

void TcxEditAlignment::ClearHorzAssigned() {
    horzAssigned_ = false;
    Changed();
}

void TcxEditAlignment::SetVert(TcxEditVertAlignment value) {
    if (value == vert_) return;
    vert_ = value;
    Changed();
}

void TcxEditAlignment::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxEditAlignment*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Fields are copied directly so that the handler runs once, with all three already in place.
    horz_ = other->horz_;
    horzAssigned_ = other->horzAssigned_;
    vert_ = other->vert_;
    Changed();
}

// --- TcxCustomEditPropertiesValues --------------------------------------------------

TcxCustomEditPropertiesValues::TcxCustomEditPropertiesValues(TcxCustomEditProperties* owner) : owner_(owner) {}

TPersistent* TcxCustomEditPropertiesValues::GetOwner() { return owner_; }

void TcxCustomEditPropertiesValues::OwnerBeginUpdate() { cxPersistentBeginUpdate(owner_); }
void TcxCustomEditPropertiesValues::OwnerEndUpdate() { cxPersistentEndUpdate(owner_, true); }
void TcxCustomEditPropertiesValues::OwnerChanged() { cxPersistentChanged(owner_); }

void TcxCustomEditPropertiesValues::SetFlag(bool& flag, bool value) {
    if (flag == value) return;
    flag = value;
    OwnerChanged();
}

void TcxCustomEditPropertiesValues::SetMaxValue(bool value) { SetFlag(maxValue_, value); }
void TcxCustomEditPropertiesValues::SetMinValue(bool value) { SetFlag(minValue_, value); }
void TcxCustomEditPropertiesValues::SetReadOnly(bool value) { SetFlag(readOnly_, value); }

void TcxCustomEditPropertiesValues::ResetAssignedValues() {
    OwnerBeginUpdate();
    maxValue_ = minValue_ = readOnly_ = false;
    // Called even if no flag was set; TcxCustomEditProperties::ResetAssignedValues relies on this
    // notice.
    OwnerChanged();
    OwnerEndUpdate();
}

// True only for an assigned bound of exactly 0 in a kind that publishes the property. An assigned
// 100 gives false, and so does an unassigned bound whose resolved value is 0.
bool TcxCustomEditPropertiesValues::IsMaxValueStored() {
    return maxValue_ && owner_->MaxValue() == 0 && owner_->PublishesProperty("MaxValue");
}

bool TcxCustomEditPropertiesValues::IsMinValueStored() {
    return minValue_ && owner_->MinValue() == 0 && owner_->PublishesProperty("MinValue");
}

void TcxCustomEditPropertiesValues::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomEditPropertiesValues*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // One update around the three setters gives the owner at most one notice. Only the flags are
    // copied here, not the values they stand for.
    OwnerBeginUpdate();
    try {
        SetMaxValue(other->maxValue_);
        SetMinValue(other->minValue_);
        SetReadOnly(other->readOnly_);
    } catch (...) {
        OwnerEndUpdate();
        throw;
    }
    OwnerEndUpdate();
}

// --- TcxCustomEditDefaultValuesProvider ------------------------------------------

TcxCustomEditDefaultValuesProvider::~TcxCustomEditDefaultValuesProvider() { DisconnectFromAllProperties(); }

// Keeps properties from holding a pointer to a destroyed provider. Only objects created while the
// live list exists can be found. ClearDefaultValuesProvider must not create or destroy properties
// objects, because that would change the set during the loop.
void TcxCustomEditDefaultValuesProvider::DisconnectFromAllProperties() {
    if (!liveProperties) return;
    for (TcxCustomEditProperties* p : *liveProperties)
        if (p->DefaultValuesProvider() == this) p->ClearDefaultValuesProvider();
}

// --- TcxCustomEditProperties ---------------------------------------------------------

TcxCustomEditProperties::TcxCustomEditProperties(TPersistent* owner) : Derive(owner), owner_(owner) {
    if (liveProperties) liveProperties->insert(this);
    alignment_ = std::make_unique<TcxEditAlignment>(this);
    alignment_->OnChanged = TNotifyEvent(this, &TcxCustomEditProperties::AlignmentChanged);
    assignedValues_ = std::make_unique<TcxCustomEditPropertiesValues>(this);
    buttons_ = std::make_unique<TcxEditButtons>(this);
    buttons_->OnChange = TNotifyEvent(this, &TcxCustomEditProperties::ButtonsChanged);
    // Gets no OnChanged handler, unlike alignment_: code that writes to it must report the change
    // itself.
    storedAlignment_ = std::make_unique<TcxEditAlignment>(this);
    freeNotificator_ = std::make_unique<foundation::TcxFreeNotificator>();
    freeNotificator_->OnFreeNotification = [this](TComponent* component) { HandleFreeNotification(component); };
}

TcxCustomEditProperties::~TcxCustomEditProperties() {
    // Done first, while all the parts still exist. The resets below also set the order: left to
    // the compiler, members would go in reverse order of declaration, with the buttons last
    // instead of first.
    cxDisconnectFromInplaceLists(this);
    provider_ = nullptr;
    buttons_.reset();
    storedAlignment_.reset();
    assignedValues_.reset();
    alignment_.reset();
    freeNotificator_.reset();
    if (liveProperties) liveProperties->erase(this);
}

void TcxCustomEditProperties::SetAutoSelect(bool value) {
    if (value == autoSelect_) return;
    autoSelect_ = value;
    cxPersistentChanged(this);
}

void TcxCustomEditProperties::SetButtons(TcxEditButtons* value) { buttons_->Assign(value); }

void TcxCustomEditProperties::SetButtonsViewStyle(TcxEditButtonsViewStyle value) {
    if (value == buttonsViewStyle_) return;
    buttonsViewStyle_ = value;
    cxPersistentChanged(this);
}

void TcxCustomEditProperties::SetMaxValue(double value) {
    // Setting 0 on an unassigned bound is a real change, as it replaces the provider's default.
    if (assignedValues_->MaxValue() && value == maxValue_) return;
    maxValue_ = value;
    // Joins the notice of the flag and that of the value into one, sent when the scope closes.
    TcxPropertiesUpdateScope scope(this);
    assignedValues_->SetMaxValue(true);
    cxPersistentChanged(this);
}

void TcxCustomEditProperties::SetMinValue(double value) {
    if (assignedValues_->MinValue() && value == minValue_) return;
    minValue_ = value;
    TcxPropertiesUpdateScope scope(this);
    assignedValues_->SetMinValue(true);
    cxPersistentChanged(this);
}

bool TcxCustomEditProperties::ReadOnly() {
    if (assignedValues_->ReadOnly()) return readOnly_;
    return provider_ ? provider_->DefaultReadOnly() : false;
}

void TcxCustomEditProperties::SetReadOnly(bool value) {
    // An assigned False differs from an unassigned one: it overrides a provider whose default is
    // read-only.
    if (assignedValues_->ReadOnly() && value == readOnly_) return;
    readOnly_ = value;
    TcxPropertiesUpdateScope scope(this);
    assignedValues_->SetReadOnly(true);
    cxPersistentChanged(this);
}

void TcxCustomEditProperties::SetTransparent(bool value) {
    if (value == transparent_) return;
    transparent_ = value;
    cxPersistentChanged(this);
}

void TcxCustomEditProperties::SetUseLeftAlignmentOnEditing(bool value) {
    if (value == useLeftAlignmentOnEditing_) return;
    useLeftAlignmentOnEditing_ = value;
    cxPersistentChanged(this);
}

// Every cell laid out asks: the fields are copied without notices, and the
// owner is looked for only when something was assigned.
TcxEditAlignment* TcxCustomEditProperties::Alignment() {
    // Going through the setters or Assign here would run AlignmentChanged, and merely reading the
    // alignment would mark it as assigned.
    alignment_->vert_ = storedAlignment_->vert_;
    alignment_->horz_ = storedAlignment_->horz_;
    alignment_->horzAssigned_ = storedAlignment_->horzAssigned_;
    if (alignment_->horzAssigned_) return alignment_.get();
    bool writing = false;
    if (storedAlignment_->vert_ != taTopJustify) {
        TComponent* component = cxOwnerComponentOf(this);
        // While the owner is being written, the facade shows the stored horizontal value, so a
        // provider's default is not saved as if it were a setting.
        writing = component && (component->ComponentState() & csWriting);
    }
    // Without a provider the base method returns the facade's own value, which is why the stored
    // one is copied in first.
    if (!writing) alignment_->horz_ = GetDefaultHorzAlignment();
    return alignment_.get();
}

void TcxCustomEditProperties::AlignmentChanged(TObject*) {
    storedAlignment_->Assign(alignment_.get());
    // A change of the vertical alignment alone also fixes the horizontal one. If the provider's
    // default is right-aligned and a caller sets only Vert, right is stored as assigned.
    storedAlignment_->horzAssigned_ = true;
    cxPersistentChanged(this);
}

void TcxCustomEditProperties::WriteAlignment(TcxEditAlignment* value) {
    // Unlike a change through the facade, this keeps the source's assigned flag, so an unassigned
    // horizontal alignment stays unassigned.
    storedAlignment_->Assign(value);
    cxPersistentChanged(this);
}

void TcxCustomEditProperties::ButtonsChanged(TObject*) { cxPersistentChanged(this); }

// Set again for every cell a grid lays out, and properties shared by
// several columns change providers from cell to cell: only a new provider
// notifies, and only an editor owning the properties (editors are the
// editor controls) hears of it.
void TcxCustomEditProperties::SetDefaultValuesProvider(IcxEditDefaultValuesProvider* value) {
    if (provider_ == value) return;
    provider_ = value;
    if (owner_ && owner_->InheritsFrom(TcxCustomEdit::StaticClass())) cxPersistentChanged(this);
}

void TcxCustomEditProperties::NotifyPropertiesChanged() {
    if (!OnPropertiesChanged) return;
    // A counter rather than a flag, because a handler may change the properties and cause a nested
    // notice. It is lowered on an exception too, or IsChanging() would stay true.
    ++changingLevel_;
    try {
        OnPropertiesChanged(this);
    } catch (...) {
        --changingLevel_;
        throw;
    }
    --changingLevel_;
}

TAlignment TcxCustomEditProperties::GetDefaultHorzAlignment() {
    return provider_ ? provider_->DefaultHorzAlignment() : alignment_->Horz();
}

double TcxCustomEditProperties::ResolveMaxValue() {
    // An assigned 0 and no bound at all both resolve to 0 without a provider; only the assigned
    // flag tells them apart.
    if (assignedValues_->MaxValue()) return maxValue_;
    return provider_ ? provider_->DefaultMaxValue() : 0;
}

double TcxCustomEditProperties::ResolveMinValue() {
    if (assignedValues_->MinValue()) return minValue_;
    return provider_ ? provider_->DefaultMinValue() : 0;
}

std::string TcxCustomEditProperties::GetDefaultErrorText(int) {
    return foundation::ResolveResString(cxSEditValidateErrorText);
}

bool TcxCustomEditProperties::UsesDataDisplayFormat(bool editFocused) {
    if (editFocused) return false;
    const std::uint8_t options = GetDisplayFormatOptions();
    // Bit 1 has to be set for the provider to be asked, and bit 2 inverts the argument: options 1
    // asks with true, options 3 with false, and 0 or 2 never ask.
    return (options & 1) && provider_ && provider_->IsDisplayFormatDefined(!(options & 2));
}

bool TcxCustomEditProperties::UsesDataDisplayFormatWhenUnfocused() {
    const std::uint8_t options = GetDisplayFormatOptions();
    return (options & 1) && !IsDisplayFormatted(true) && IsDisplayFormatted(false) && provider_ &&
           provider_->IsDisplayFormatDefined(!(options & 2));
}

bool TcxCustomEditProperties::CompareDisplayValues(const Variant& a, const Variant& b) {
    // Both values are converted as for an unfocused editor. The base conversion is a plain copy,
    // so the base compares the values themselves.
    Variant first, second;
    EditToDisplayValue(a, first, false);
    EditToDisplayValue(b, second, false);
    return first == second;
}

void TcxCustomEditProperties::GetDisplayTextOfValue(const Variant&, std::u16string& text, bool) { text.clear(); }

const TClassInfo& TcxCustomEditProperties::GetContainerClass() { return TcxCustomEdit::StaticClass(); }

TcxCustomEdit* TcxCustomEditProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxCustomEdit(owner, isInplace);
}

foundation::TcxContainerStyleClass TcxCustomEditProperties::GetEditStyleClass() {
    return &foundation::NewContainerStyle<TcxEditStyle>;
}

TcxCustomEditViewData* TcxCustomEditProperties::CreateViewData(TcxCustomEditStyle* style, bool isInplace,
                                                              bool previewMode) {
    auto* viewData = new TcxCustomEditViewData(this, style, isInplace);
    // Set after construction, so the view data's constructor does not see it.
    viewData->PreviewMode = previewMode;
    return viewData;
}

TcxCustomEditViewInfo* TcxCustomEditProperties::CreateViewInfo() { return new TcxCustomEditViewInfo(); }

TcxCustomEditProperties* TcxCustomEditProperties::CreateBlankCopy() {
    return static_cast<TcxCustomEditProperties*>(CreateObject(&ClassType(), nullptr));
}

TSize TcxCustomEditProperties::MeasureContentSize(foundation::TcxCanvas* canvas, TcxCustomEditStyle* style,
                                                  bool isInplace, const Variant& value,
                                                  const TcxEditSizeProperties& sizeProperties) {
    std::unique_ptr<TcxCustomEditViewData> viewData(CreateViewData(style, isInplace, false));
    return viewData->GetContentSize(canvas, value, sizeProperties);
}

bool TcxCustomEditProperties::IsAlignmentStored() const {
    return storedAlignment_->IsHorzStored() || storedAlignment_->IsVertStored();
}

bool TcxCustomEditProperties::IsUseLeftAlignmentOnEditingStored() {
    return useLeftAlignmentOnEditing_ != DefaultUseLeftAlignmentOnEditing();
}

std::uint16_t TcxCustomEditProperties::GetFeatureFlags() { return buttons_->Count() > 0 ? 32 : 0; }

void TcxCustomEditProperties::EditToDisplayValue(const Variant& displayValue, Variant& editValue, bool) {
    // The first argument is the input and the second the result, whatever the parameter names
    // suggest.
    editValue = displayValue;
}

void TcxCustomEditProperties::ReplaceAssignedValues(std::unique_ptr<TcxCustomEditPropertiesValues> values) {
    // The qualified call bypasses any override, since the old object may be of the base class and
    // holds just the base flags. The old object is freed by the move below, so pointers obtained
    // earlier from AssignedValues() become invalid.
    values->TcxCustomEditPropertiesValues::Assign(assignedValues_.get());
    assignedValues_ = std::move(values);
}

void TcxCustomEditProperties::ResetAssignedValues() {
    // Written without a notice of its own; the reset below always reports a change and covers it.
    // Only flags are cleared: the stored numbers remain but are no longer used, and the vertical
    // alignment is kept.
    storedAlignment_->horzAssigned_ = false;
    TcxPropertiesUpdateScope scope(this);
    assignedValues_->ResetAssignedValues();
}

bool TcxCustomEditProperties::IsEditable() {
    // An explicitly assigned False wins outright: the provider is not asked whether its data can
    // be modified.
    if (assignedValues_->ReadOnly() && !readOnly_) return true;
    if (ReadOnly()) return false;
    return !provider_ || (provider_->IsDataModifiable() && provider_->CanModifyData());
}

void TcxCustomEditProperties::AssignQuietly(TcxCustomEditProperties* source) {
    // The former lock state is restored, so a caller's own lock survives. Changes made meanwhile
    // still raise ChangeCount() and set the pending mark, but unlocking does not deliver them.
    const bool locked = changeLock_;
    changeLock_ = true;
    try {
        Assign(source);
    } catch (...) {
        changeLock_ = locked;
        throw;
    }
    changeLock_ = locked;
}

void TcxCustomEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomEditProperties*>(source);
    if (!other) {
        Derive::Assign(source);
        return;
    }
    TcxPropertiesUpdateScope scope(this);
    SetAutoSelect(other->autoSelect_);
    buttons_->Assign(other->buttons_.get());
    SetButtonsViewStyle(other->buttonsViewStyle_);
    beepOnError_ = other->beepOnError_;
    clearKey_ = other->clearKey_;
    clickKey_ = other->clickKey_;
    useLeftAlignmentOnEditing_ = other->useLeftAlignmentOnEditing_;
    provider_ = other->provider_;

    // Reports a change unconditionally, so fields copied without a setter, such as
    // useLeftAlignmentOnEditing_, are covered by the update's single notice.
    WriteAlignment(other->Alignment());

    // The flag is cleared first so that a bound unassigned in the source becomes unassigned here.
    // If this object has 100 and the source none, the 100 stays in the field but is ignored; if
    // the source has 50, SetMaxValue stores 50 and sets the flag again.
    assignedValues_->SetMaxValue(false);
    if (other->assignedValues_->MaxValue()) SetMaxValue(other->ResolveMaxValue());
    assignedValues_->SetMinValue(false);
    if (other->assignedValues_->MinValue()) SetMinValue(other->ResolveMinValue());
    assignedValues_->SetReadOnly(false);
    if (other->assignedValues_->ReadOnly()) SetReadOnly(other->ReadOnly());

    immediatePost_ = other->immediatePost_;
    SetTransparent(other->transparent_);
    useMouseWheel_ = other->useMouseWheel_;
    validateOnEnter_ = other->validateOnEnter_;
    // OnPropertiesChanged is not copied: it belongs to this object's owner, and copying it would
    // send later notices to the source's owner.
    OnButtonClick = other->OnButtonClick;
    OnChange = other->OnChange;
    OnEditValueChanged = other->OnEditValueChanged;
    OnValidate = other->OnValidate;
}

// --- shared state ------------------------------------------------------------------

void CreateEditPropertiesList() {
    // A repeated call keeps the existing list. Objects created earlier are not added afterwards.
    if (!liveProperties) liveProperties = new std::unordered_set<TcxCustomEditProperties*>();
}

void FreeEditPropertiesList() {
    // Objects may outlive the list, since their destructor checks for null before erasing.
    delete liveProperties;
    liveProperties = nullptr;
}

foundation::TcxRegisteredClasses* EditPropertiesRegistry() {
    // Built on first use; a call after FreeEditPropertiesRegistry starts a new registry without
    // the earlier registrations.
    if (!registry) {
        registry = new foundation::TcxRegisteredClasses(false);
        registry->SetSortedFlag(true);
    }
    return registry;
}

void FreeEditPropertiesRegistry() {
    delete registry;
    registry = nullptr;
}

}  // namespace editors
