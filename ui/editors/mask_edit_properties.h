// The mask editor's properties: the mask kind and text (checked when set,
// so an invalid mask is never stored), how masked values are shown when not
// edited, and the mode of each kind.
#pragma once

#include <memory>
#include <string>

#include "ui/editors/mask_edit_mode.h"
#include "ui/editors/text_edit_properties.h"

namespace editors {

class TcxCustomMaskEditProperties : public platform::Derive<TcxCustomMaskEditProperties, TcxCustomTextEditProperties> {
public:
    explicit TcxCustomMaskEditProperties(platform::TPersistent* owner);
    ~TcxCustomMaskEditProperties() override;

    bool AlwaysShowBlanksAndLiterals() const { return alwaysShowBlanksAndLiterals_; }
    void SetAlwaysShowBlanksAndLiterals(bool value);
    bool CaseInsensitive() const { return caseInsensitive_; }
    void SetCaseInsensitive(bool value);
    // The effective mask: a standard kind without a mask of its own takes
    // the default of the data binding.
    std::string EditMask();
    // Raises EcxMaskEditError for a mask the kind cannot use; nothing is
    // stored then.
    void SetEditMask(const std::string& value);
    const std::string& StoredEditMask() const { return editMask_; }
    bool IgnoreMaskBlank() const { return ignoreMaskBlank_; }
    void SetIgnoreMaskBlank(bool value) { ignoreMaskBlank_ = value; }
    TcxEditMaskKind MaskKind() const { return maskKind_; }
    void SetMaskKind(TcxEditMaskKind value);
    // The text of an empty masked editor, kept by the editor.
    const std::string& BlankText() const { return blankText_; }
    void SetBlankText(const std::string& value) { blankText_ = value; }

    // A mask is set and restricts something (a standard mask of literals
    // only, or of spaces, does not).
    bool IsMasked();
    // The mode of a kind (the time and date kinds bring their own).
    virtual std::unique_ptr<TcxMaskEditCustomMode> CreateMode(TcxEditMaskKind kind, IcxMaskEditModeHost* host);

    void SetCharCase(TEditCharCase value) override;
    void MaxLengthChanged() override;
    bool IsLookupSupported() override;
    std::uint8_t GetDisplayFormatOptions() override;
    bool IsEditValueValid(platform::Variant& value, bool editFocused) override;
    void NotifyPropertiesChanged() override;
    // Masked values show through a mode of the properties' own; a failure
    // there shows the plain text instead of raising out of painting.
    void EditToDisplayValue(const platform::Variant& value, platform::Variant& text, bool editing) override;
    const platform::TClassInfo& GetContainerClass() override;
    TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
    void Assign(platform::TPersistent* source) override;

private:
    // A mode without an editor for the current kind and mask.
    TcxMaskEditCustomMode* DisplayMode();

    bool alwaysShowBlanksAndLiterals_ = false;
    bool caseInsensitive_ = true;
    std::string editMask_;
    std::string blankText_;
    bool ignoreMaskBlank_ = false;
    TcxEditMaskKind maskKind_ = emkStandard;
    bool resettingMaxLength_ = false;
    std::unique_ptr<TcxMaskEditCustomMode> displayMode_;
};

class TcxMaskEditProperties : public platform::Derive<TcxMaskEditProperties, TcxCustomMaskEditProperties> {
public:
    using Derive::Derive;
};

}  // namespace editors
