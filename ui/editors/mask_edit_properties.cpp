// The mask editor's properties and the display of masked values.
#include "ui/editors/mask_edit_properties.h"

#include "platform/base/codepage.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/editors/mask_edit.h"
#include "ui/editors/mask_edit_regex_mode.h"

namespace editors {

using platform::Variant;

// Holds the mask settings and turns values into display text through a cached mode that has no
// editor. DisplayMode builds that mode on demand from the effective mask, IsMasked and
// EditToDisplayValue use it, and NotifyPropertiesChanged drops it. Whether the mask restricts
// anything decides between the mask's behaviour and that of the plain text properties for length
// limit, lookup, validation and display. A new mask is tried on a throwaway mode of the current
// kind, so the kind has to be set before the mask.
TcxCustomMaskEditProperties::TcxCustomMaskEditProperties(platform::TPersistent* owner) : Derive(owner) {
    SetValidateOnEnter(true);
}

TcxCustomMaskEditProperties::~TcxCustomMaskEditProperties() = default;

std::unique_ptr<TcxMaskEditCustomMode> TcxCustomMaskEditProperties::CreateMode(TcxEditMaskKind kind,
                                                                              IcxMaskEditModeHost* host) {
    switch (kind) {
        case emkRegExpr: return std::make_unique<TcxMaskEditRegExprMode>(host);
        case emkRegExprEx: return std::make_unique<TcxMaskEditRegExprExMode>(host);
        default: return std::make_unique<TcxMaskEditStandardMode>(host);
    }
}

std::string TcxCustomMaskEditProperties::EditMask() {
    // Only the standard kind falls back to the default; a regular-expression kind with a blank
    // mask stays without one.
    if (maskKind_ == emkStandard && IsEmptyMaskText(editMask_))
        return DefaultValuesProvider() ? DefaultValuesProvider()->DefaultEditMask() : std::string();
    return editMask_;
}

void TcxCustomMaskEditProperties::SetEditMask(const std::string& value) {
    if (value == EditMask()) {
        // The value may equal the default while no mask of its own is stored. Storing it leaves
        // the effective mask as it was, so neither the check nor a change notice is needed.
        editMask_ = value;
        return;
    }
    // This mode exists just for the check. If it raises, editMask_ still holds the old mask and no
    // change is announced.
    CreateMode(maskKind_, nullptr)->SetMask(value);
    editMask_ = value;
    Changed();
}

void TcxCustomMaskEditProperties::SetMaskKind(TcxEditMaskKind value) {
    if (value == maskKind_) return;
    maskKind_ = value;
    Changed();
}

void TcxCustomMaskEditProperties::SetAlwaysShowBlanksAndLiterals(bool value) {
    if (value == alwaysShowBlanksAndLiterals_) return;
    alwaysShowBlanksAndLiterals_ = value;
    Changed();
}

void TcxCustomMaskEditProperties::SetCaseInsensitive(bool value) {
    // A forced upper or lower case implies case-insensitive matching, so false is overridden while
    // such a case is set.
    caseInsensitive_ = CharCase() != platform::ecNormal ? true : value;
    Changed();
}

void TcxCustomMaskEditProperties::SetCharCase(TEditCharCase value) {
    // Set ahead of the base call, so that anything reacting to the new case already finds the
    // matching sensitivity.
    if (value == platform::ecUpperCase || value == platform::ecLowerCase) caseInsensitive_ = true;
    TcxCustomTextEditProperties::SetCharCase(value);
}

bool TcxCustomMaskEditProperties::IsMasked() {
    const std::string mask = EditMask();
    if (IsEmptyMaskText(mask)) return false;
    if (maskKind_ != emkStandard) return true;
    try {
        // A default mask does not pass through SetEditMask, so this may be the first time it is
        // parsed. A mask that fails here counts as no mask, and the properties behave as plain
        // text ones.
        return DisplayMode()->IsMasking();
    } catch (const platform::Exception&) {
        return false;
    }
}

void TcxCustomMaskEditProperties::MaxLengthChanged() {
    if (!IsMasked()) {
        TcxCustomTextEditProperties::MaxLengthChanged();
        return;
    }
    // A masked editor takes its length from the mask, so the limit is put back to 0. Setting it
    // can lead back into this method, and the flag ends that second call at once.
    if (resettingMaxLength_) return;
    resettingMaxLength_ = true;
    cxPersistentBeginUpdate(this);
    SetMaxLength(0);
    cxPersistentEndUpdate(this);
    resettingMaxLength_ = false;
}

bool TcxCustomMaskEditProperties::IsLookupSupported() { return !IsMasked(); }

std::uint8_t TcxCustomMaskEditProperties::GetDisplayFormatOptions() { return IsMasked() ? 0 : 1; }

bool TcxCustomMaskEditProperties::IsEditValueValid(Variant& value, bool editFocused) {
    // Under a mask the value passes here without the text properties' test.
    return IsMasked() || TcxCustomTextEditProperties::IsEditValueValid(value, editFocused);
}

void TcxCustomMaskEditProperties::NotifyPropertiesChanged() {
    // DisplayMode compares just kind and mask, so a changed case sensitivity would go unnoticed in
    // a cached mode. Dropping it before the base call makes a repaint set off by the notice build
    // a new one.
    displayMode_.reset();
    TcxCustomTextEditProperties::NotifyPropertiesChanged();
}

TcxMaskEditCustomMode* TcxCustomMaskEditProperties::DisplayMode() {
    const std::string mask = EditMask();
    if (!displayMode_ || displayMode_->MaskKind() != maskKind_ || displayMode_->Mask() != mask) {
        // The old mode goes first and the new one is stored only after SetMask has succeeded, so a
        // mask that raises leaves no mode behind and the next call tries again.
        displayMode_.reset();
        auto mode = CreateMode(maskKind_, nullptr);
        // Set before the mask, because the regular-expression modes compile in SetMask with the
        // sensitivity they have then.
        mode->SetCaseInsensitive(caseInsensitive_);
        mode->SetMask(mask);
        displayMode_ = std::move(mode);
    }
    // The character case is not part of the cache test and is therefore refreshed on every call.
    displayMode_->SetCharCase(CharCase());
    return displayMode_.get();
}

void TcxCustomMaskEditProperties::EditToDisplayValue(const Variant& value, Variant& text, bool editing) {
    IcxEditDefaultValuesProvider* provider = DefaultValuesProvider();
    // A display format of the data binding wins over the mask, but not during editing, where the
    // mask has to stay visible.
    if (!IsMasked() || (!editing && provider && provider->IsDisplayFormatDefined(true))) {
        TcxCustomTextEditProperties::EditToDisplayValue(value, text, editing);
        return;
    }
    const std::string plain = value.IsNull() || value.IsEmpty() ? std::string() : value.ToString();
    try {
        TcxMaskEditCustomMode* mode = DisplayMode();
        const std::u32string valueText = platform::Utf8ToUtf32(plain);
        std::u32string shown;
        // A standard mask outside editing shows the extracted value unless blanks and literals are
        // asked for; the other cases show the formatted text.
        if (editing || maskKind_ != emkStandard || alwaysShowBlanksAndLiterals_)
            shown = mode->FormatText(valueText, false);
        else
            shown = mode->DisplayTextToValue(valueText, false);
        text = Variant(platform::Utf32ToUtf8(shown));
    } catch (const platform::Exception&) {
        text = Variant(plain);
    }
}

const platform::TClassInfo& TcxCustomMaskEditProperties::GetContainerClass() { return TcxMaskEdit::StaticClass(); }

TcxCustomEdit* TcxCustomMaskEditProperties::CreateContainer(platform::TComponent* owner, bool isInplace) {
    return new TcxMaskEdit(owner, isInplace);
}

void TcxCustomMaskEditProperties::Assign(platform::TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomMaskEditProperties*>(source);
    if (!other) {
        TcxCustomTextEditProperties::Assign(source);
        return;
    }
    cxPersistentBeginUpdate(this);
    try {
        TcxCustomTextEditProperties::Assign(source);
        // The kind comes before the mask, because SetEditMask checks the text by the current kind;
        // a regular expression would otherwise be parsed as a standard mask.
        SetMaskKind(other->maskKind_);
        // The effective mask is copied, so a default the source takes from its data binding
        // becomes the target's own stored mask.
        SetEditMask(other->EditMask());
        SetCaseInsensitive(other->caseInsensitive_);
        SetIgnoreMaskBlank(other->ignoreMaskBlank_);
        SetAlwaysShowBlanksAndLiterals(other->alwaysShowBlanksAndLiterals_);
    } catch (...) {
        // The update is closed on this path too, or the target would stay in its update state
        // after a failed assignment.
        cxPersistentEndUpdate(this);
        throw;
    }
    cxPersistentEndUpdate(this);
}

}  // namespace editors
