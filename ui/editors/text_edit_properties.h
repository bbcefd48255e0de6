// The text editor's properties: how an edit value becomes display and edit
// text (formats, letter case, password echo, thousand separators of the
// numeric kinds), the text length limit, the lookup items of the
// incremental search, the editing style, the view style, and the range check
// of the kinds with minimum and maximum values.
#pragma once

#include <bitset>
#include <memory>
#include <string>

#include "platform/forms/std_edit.h"
#include "platform/rtl/event.h"
#include "ui/data/locale/format_controller.h"
#include "ui/editors/edit_properties.h"

namespace platform {
class TStringList;
class TStrings;
}  // namespace platform

namespace editors {

class TcxCustomTextEditViewData;
class TcxCustomEditStyle;

using platform::TEditCharCase;

enum TcxEditEchoMode : std::uint8_t { eemNormal, eemPassword };
enum TcxEditingStyle : std::uint8_t { edsFreeText, edsListText, edsListOnly, edsNoEditing };
enum TcxTextEditViewStyle : std::uint8_t { vsNormal, vsHideCursor, vsButtonsOnly, vsButtonsAutoWidth };
enum TImeMode : std::uint8_t { imDisable, imClose, imOpen, imDontCare };

using TcxNewLookupDisplayTextEvent = platform::TEvent<void(platform::TObject* sender, const std::string& text)>;

class TcxTextEditPropertiesValues : public platform::Derive<TcxTextEditPropertiesValues, TcxCustomEditPropertiesValues> {
public:
    explicit TcxTextEditPropertiesValues(TcxCustomEditProperties* owner);

    bool DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(bool value);
    bool EditFormat() const { return editFormat_; }
    void SetEditFormat(bool value);
    bool MaxLength() const { return maxLength_; }
    void SetMaxLength(bool value);
    void ResetAssignedValues() override;
    void Assign(platform::TPersistent* source) override;

private:
    bool displayFormat_ = false, editFormat_ = false, maxLength_ = false;
};

class TcxCustomTextEditProperties : public platform::Derive<TcxCustomTextEditProperties, TcxCustomEditProperties>,
                                    public data::IcxFormatControllerListener {
public:
    explicit TcxCustomTextEditProperties(platform::TPersistent* owner);
    ~TcxCustomTextEditProperties() override;

    TcxTextEditPropertiesValues* AssignedValues() const;

    TEditCharCase CharCase() const { return charCase_; }
    virtual void SetCharCase(TEditCharCase value);
    std::string DisplayFormat();
    void SetDisplayFormat(const std::string& value);
    TcxEditEchoMode EchoMode() const { return echoMode_; }
    void SetEchoMode(TcxEditEchoMode value);
    std::string EditFormat();
    void SetEditFormat(const std::string& value);
    bool FindSelectionInFixedList() const { return findSelectionInFixedList_; }
    void SetFindSelectionInFixedList(bool value);
    bool InFormatChange() const { return inFormatChange_; }
    bool HideCursor() const { return hideCursor_; }
    void SetHideCursor(bool value);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool value);
    TImeMode ImeMode() const { return imeMode_; }
    void SetImeMode(TImeMode value);
    const std::string& ImeName() const { return imeName_; }
    void SetImeName(const std::string& value);
    bool ImmediateUpdateText() const { return immediateUpdateText_; }
    void SetImmediateUpdateText(bool value) { immediateUpdateText_ = value; }
    bool IncrementalSearch() const { return incrementalSearch_; }
    void SetIncrementalSearch(bool value);
    platform::TStringList* LookupItems() const { return lookupItems_.get(); }
    void SetLookupItems(platform::TStrings* value);
    bool LookupItemsSorted() const;
    void SetLookupItemsSorted(bool value);
    // In characters (UTF-16 units, as the edit window counts); 0 = no limit.
    int MaxLength();
    void SetMaxLength(int value);
    bool RecentItemsMode() const { return recentItemsMode_; }
    void SetRecentItemsMode(bool value);
    bool OEMConvert() const { return oemConvert_; }
    void SetOEMConvert(bool value);
    char16_t PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char16_t value);
    bool UseDisplayFormatWhenEditing() const { return useDisplayFormatWhenEditing_; }
    void SetUseDisplayFormatWhenEditing(bool value);
    TcxTextEditViewStyle ViewStyle() const;
    void SetViewStyle(TcxTextEditViewStyle value);
    // Characters below 256 always accepted as input.
    std::bitset<256>& AcceptedChars() { return acceptedChars_; }

    // The format controller's call.
    void FormatChanged() override { FormatSettingsChanged(); }

    virtual void FormatSettingsChanged();
    virtual void ValidateRange(const platform::Variant& displayValue, std::string& errorText, TcxCustomEdit* edit,
                               bool& error);
    virtual void GetEmptyEditValue(platform::Variant& value) { value = platform::Variant(std::string()); }
    virtual bool IsLookupItem(const std::string& text);
    virtual void GetDefaultDisplayFormat(std::string& text) { text.clear(); }
    virtual int GetDefaultMaxLength();
    virtual int GetLookupPageSize() { return 8; }
    virtual TcxEditingStyle GetEditingStyle() { return hideCursor_ ? edsNoEditing : edsFreeText; }
    // Whether the kind has lookup data (the text editor always has).
    virtual bool IsLookupSupported() { return true; }
    virtual bool IsThousandSeparatorUsed(bool forEditing) { (void)forEditing; return false; }
    virtual void GetEditFormatInfo(bool& isCurrency, bool& useProviderDefault, std::string& format,
                                   TcxCustomEdit* edit);
    virtual bool IsNumeric() { return false; }
    virtual bool UsesLookupListPopup() { return false; }
    virtual bool IsSingleLineOnly() { return false; }
    virtual bool IsLookupListKey(std::uint16_t key, platform::TShiftState shift) {
        (void)key;
        (void)shift;
        return false;
    }
    virtual bool IsRangeLimitActive(int which);
    bool HasRangeLimits() { return IsRangeLimitActive(0) || IsRangeLimitActive(1); }
    virtual void FormatPropertyChanged() { Changed(); }
    virtual void MaxLengthChanged() { Changed(); }
    // Password echo, else the letter case.
    virtual void PrepareDisplayText(std::string& text);
    // Empty texts pass; list styles need a lookup item; a valid text comes
    // back with the letter case applied.
    virtual bool IsValueValid(platform::Variant& value);
    // The text a value is shown or edited as.
    void ConvertValueToText(const platform::Variant& value, bool editing, std::string& text);
    // A view data of the kind for painting a value without a control.
    virtual std::unique_ptr<TcxCustomTextEditViewData> CreateTextViewData(TcxCustomEditStyle* style, bool isInplace);
    // Every text kind measures and paints its text: the text view pair.
    TcxCustomEditViewData* CreateViewData(TcxCustomEditStyle* style, bool isInplace, bool previewMode = false) override;
    TcxCustomEditViewInfo* CreateViewInfo() override;

    bool CanValidate() override { return true; }
    std::uint8_t GetDisplayFormatOptions() override { return 1; }
    std::string GetDefaultErrorText(int errorKind) override;
    bool CanCompareEditValue() override { return true; }
    bool CompareDisplayValues(const platform::Variant& a, const platform::Variant& b) override;
    void GetDisplayTextOfValue(const platform::Variant& value, std::u16string& text, bool editFocused) override;
    std::uint16_t GetFeatureFlags() override { return TcxCustomEditProperties::GetFeatureFlags() | 0x15E; }
    bool IsEditValueValid(platform::Variant& value, bool editFocused) override;
    bool CanResetEditValue() override { return GetEditingStyle() != edsNoEditing; }
    // Gives in `text` the text form of `value`.
    void EditToDisplayValue(const platform::Variant& value, platform::Variant& text, bool editing) override;
    // EditToDisplayValue's text of a value that passed the check, written
    // into `text`. Every painted cell asks for one: a kind whose text needs
    // no variant on its way overrides this to write it directly, and a kind
    // below it that changes EditToDisplayValue must change this alike.
    virtual void EditToDisplayText(const platform::Variant& value, std::string& text, bool editing);
    void ValidateDisplayValue(platform::Variant& displayValue, std::string& errorText, bool& error,
                              TcxCustomEdit* edit);
    bool HasDisplayValue() override { return true; }
    bool IsDisplayFormatted(bool) override { return true; }
    const platform::TClassInfo& GetContainerClass() override;
    TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
    void WriteAlignment(TcxEditAlignment* value) override;
    void Assign(platform::TPersistent* source) override;

    TcxNewLookupDisplayTextEvent OnNewLookupDisplayText;

protected:
    void Changed() { cxPersistentChanged(this); }
    void AlignmentChanged(platform::TObject* sender) override;
    // Makes `text` the display text `shown`, moved into the string it
    // already holds when it holds one: ConvertValueToText hands one in.
    static void PutShownText(platform::Variant& text, std::string shown);
    // The text editor's own conversion of EditToDisplayValue, into a string.
    void TextOfValue(const platform::Variant& value, std::string& text, bool editing);

private:
    void LookupItemsChanged(platform::TObject*) { Changed(); }
    template <class T>
    void SetPlain(T& field, const T& value);

    TEditCharCase charCase_ = platform::ecNormal;
    std::string displayFormat_;
    TcxEditEchoMode echoMode_ = eemNormal;
    // The display format: the assigned one itself, else the default read
    // into `buffer`, which keeps its allocation from one call to the next.
    const std::string& DisplayFormatIn(std::string& buffer);
    // The data's display format, else the editor's own.
    void ReadDefaultDisplayFormat(std::string& text);

    std::string editFormat_;
    bool findSelectionInFixedList_ = true;
    bool inFormatChange_ = false;
    bool hideCursor_ = false;
    bool hideSelection_ = true;
    TImeMode imeMode_ = imDontCare;
    std::string imeName_;
    bool immediateUpdateText_ = false;
    bool incrementalSearch_ = true;
    std::unique_ptr<platform::TStringList> lookupItems_;
    int maxLength_ = 0;
    bool recentItemsMode_ = false;
    bool oemConvert_ = false;
    char16_t passwordChar_ = 0;
    bool useDisplayFormatWhenEditing_ = false;
    std::bitset<256> acceptedChars_;
};

class TcxTextEditProperties : public platform::Derive<TcxTextEditProperties, TcxCustomTextEditProperties> {
public:
    using Derive::Derive;
};

}  // namespace editors
