// The blob editor's settings: what the value is edited as (memo, picture,
// OLE object, raw bytes, or chosen from the bound data), how it is shown in
// one line (an icon or a text), and the settings handed to the popup memo
// and popup image; the display texts of a value.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/std_edit.h"
#include "platform/forms/std_memo.h"
#include "ui/editors/popup_edit.h"
#include "ui/editors_ext/image_edit_properties.h"

namespace editors {

enum TcxBlobEditKind { bekAuto, bekMemo, bekPict, bekOle, bekBlob };
enum TcxBlobPaintStyle { bpsDefault, bpsIcon, bpsText };

// The data's blob kind index (low 7 bits) as a kind: 0 and 1 raw bytes,
// 2 picture, 3 memo, 4 OLE; any other index is raw bytes.
TcxBlobEditKind cxBlobKindOfIndex(std::uint8_t index);

class TcxCustomBlobEditProperties;

// The text a value shows as (see the properties' paint style); for editing,
// a memo's string value itself.
std::u16string cxBlobDisplayText(const platform::Variant& value, TcxCustomBlobEditProperties* properties,
                                 bool forEditing);

class TcxCustomBlobEditProperties
    : public platform::Derive<TcxCustomBlobEditProperties, TcxCustomPopupEditProperties> {
public:
    explicit TcxCustomBlobEditProperties(platform::TPersistent* owner);

    bool AlwaysSaveData() const { return alwaysSaveData_; }
    void SetAlwaysSaveData(bool value) { alwaysSaveData_ = value; }
    bool PopupFontSize() const { return popupFontSize_; }
    void SetPopupFontSize(bool value) { popupFontSize_ = value; }
    TcxBlobEditKind BlobEditKind() const { return blobEditKind_; }
    // The first button shows an arrow for the memo and picture kinds, an
    // ellipsis for the others.
    void SetBlobEditKind(TcxBlobEditKind value);
    TcxBlobPaintStyle BlobPaintStyle() const { return blobPaintStyle_; }
    void SetBlobPaintStyle(TcxBlobPaintStyle value);
    bool MemoAutoReplace() const { return memoAutoReplace_; }
    void SetMemoAutoReplace(bool value) { memoAutoReplace_ = value; }
    platform::TEditCharCase MemoCharCase() const { return memoCharCase_; }
    void SetMemoCharCase(platform::TEditCharCase value) { memoCharCase_ = value; }
    int MemoMaxLength() const { return memoMaxLength_; }
    void SetMemoMaxLength(int value) { memoMaxLength_ = value; }
    bool MemoOEMConvert() const { return memoOEMConvert_; }
    void SetMemoOEMConvert(bool value) { memoOEMConvert_ = value; }
    platform::TScrollStyle MemoScrollBars() const { return memoScrollBars_; }
    void SetMemoScrollBars(platform::TScrollStyle value) { memoScrollBars_ = value; }
    bool MemoWantReturns() const { return memoWantReturns_; }
    void SetMemoWantReturns(bool value) { memoWantReturns_ = value; }
    bool MemoWantTabs() const { return memoWantTabs_; }
    void SetMemoWantTabs(bool value) { memoWantTabs_ = value; }
    bool MemoWordWrap() const { return memoWordWrap_; }
    void SetMemoWordWrap(bool value) { memoWordWrap_ = value; }
    bool PictureAutoSize() const { return pictureAutoSize_; }
    void SetPictureAutoSize(bool value) { pictureAutoSize_ = value; }
    const std::string& PictureFilter() const { return pictureFilter_; }
    void SetPictureFilter(const std::string& value) { pictureFilter_ = value; }
    TcxGraphicClass PictureGraphicClass() const { return pictureGraphicClass_; }
    void SetPictureGraphicClass(TcxGraphicClass value);
    // Empty for none; an unknown name keeps the class.
    std::string PictureGraphicClassName() const;
    void SetPictureGraphicClassName(const std::string& value);
    bool IsPictureGraphicClassNameStored() const { return !(pictureGraphicClass_ == DefaultPictureGraphicClass()); }
    // No class at all is kept by a stored flag, since an empty name is not
    // stored; reading the flag clears the class.
    bool IsPictureGraphicClassNameEmpty() const { return !pictureGraphicClass_; }
    TcxImageTransparency PictureTransparency() const { return pictureTransparency_; }
    void SetPictureTransparency(TcxImageTransparency value) { pictureTransparency_ = value; }
    bool ShowExPopupItems() const { return showExPopupItems_; }
    void SetShowExPopupItems(bool value) { showExPopupItems_ = value; }
    bool ShowPicturePopup() const { return showPicturePopup_; }
    void SetShowPicturePopup(bool value) { showPicturePopup_ = value; }

    // While the kind is bekAuto and a provider bound to data (or none) is
    // set, the kind becomes the data's (raw bytes without a provider),
    // without a change notification.
    void ResolveBlobEditKind();
    virtual TcxGraphicClass DefaultPictureGraphicClass() const;
    virtual TcxGraphicClass GetGraphicClass(platform::TObject* item, int recordIndex, bool pasting);

    bool CanValidate() override;
    std::uint8_t GetDisplayFormatOptions() override { return 0; }
    bool HasDisplayValue() override { return false; }
    bool IsEditValueValid(platform::Variant&, bool) override { return true; }
    bool DropDownOnTextClick() override { return true; }
    std::uint8_t GetEditModeFlags() override;
    std::uint16_t GetFeatureFlags() override;
    void GetDisplayTextOfValue(const platform::Variant& value, std::u16string& text, bool editFocused) override;
    // The editor never shows its value in an inner edit: focused or not, it
    // shows the one-line text of the paint style.
    void EditToDisplayValue(const platform::Variant& value, platform::Variant& displayValue,
                            bool editFocused) override;
    bool CompareDisplayValues(const platform::Variant& a, const platform::Variant& b) override;
    bool IsDisplayFormatted(bool editFocused) override;
    const platform::TClassInfo& GetContainerClass() override;
    TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
    TcxCustomEditPopupWindow* CreatePopupWindow(TcxCustomDropDownEdit* edit) override;
    TcxCustomEditViewData* CreateViewData(TcxCustomEditStyle* style, bool isInplace, bool previewMode = false) override;
    TcxCustomEditViewInfo* CreateViewInfo() override;
    void Assign(platform::TPersistent* source) override;
    void DefineProperties(platform::TFiler* filer) override;

    TcxImageAssignPictureEvent OnAssignPicture;
    TcxImageGraphicClassEvent OnGetGraphicClass;

private:
    bool alwaysSaveData_ = true;
    bool popupFontSize_ = true;
    TcxBlobEditKind blobEditKind_ = bekAuto;
    TcxBlobPaintStyle blobPaintStyle_ = bpsIcon;
    bool memoAutoReplace_ = false;
    bool memoWantReturns_ = true;
    bool memoWantTabs_ = true;
    bool memoOEMConvert_ = false;
    bool memoWordWrap_ = true;
    int memoMaxLength_ = 0;
    platform::TEditCharCase memoCharCase_ = platform::ecNormal;
    platform::TScrollStyle memoScrollBars_ = platform::ssNone;
    bool pictureAutoSize_ = true;
    std::string pictureFilter_;
    TcxGraphicClass pictureGraphicClass_;
    TcxImageTransparency pictureTransparency_ = gtDefault;
    bool showExPopupItems_ = true;
    bool showPicturePopup_ = true;
};

class TcxBlobEditProperties : public platform::Derive<TcxBlobEditProperties, TcxCustomBlobEditProperties> {
public:
    using Derive::Derive;
};

// Registers the kind ("BlobEdit|Represents the BLOB editor") and adds its
// start-up to the program's units ("cxBlobEdit").
void RegisterBlobEditor();
void UnregisterBlobEditor();
void AddBlobEditUnit();

}  // namespace editors
