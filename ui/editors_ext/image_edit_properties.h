// The image editor's settings: the caption shown without a picture, the
// graphic class a value is read as, scaling (stretch, proportional, centre),
// transparency, the context menu's layout and the picture events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rtl/event.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors_ext/image_edit_picture.h"

namespace platform {
class TBitmap;
class TPicture;
}  // namespace platform

namespace editors {

enum TcxImageTransparency { gtDefault, gtOpaque, gtTransparent };

enum TcxPopupMenuItem { pmiCut, pmiCopy, pmiPaste, pmiDelete, pmiLoad, pmiSave, pmiCustom };
using TcxPopupMenuItems = std::uint8_t;
constexpr TcxPopupMenuItems PopupMenuItemBit(TcxPopupMenuItem item) { return static_cast<TcxPopupMenuItems>(1u << item); }

using TcxImageAssignPictureEvent = platform::TEvent<void(platform::TObject* sender, platform::TPicture* picture)>;
using TcxImageGraphicClassEvent = platform::TEvent<void(platform::TObject* item, int recordIndex, bool pasting,
                                                        TcxGraphicClass& graphicClass)>;
using TcxImageEditGraphicClassEvent =
    platform::TEvent<void(platform::TObject* sender, bool pasting, TcxGraphicClass& graphicClass)>;

class TcxPopupMenuLayout : public platform::Derive<TcxPopupMenuLayout, platform::TPersistent> {
public:
    TcxPopupMenuLayout();
    ~TcxPopupMenuLayout() override;

    // All but the custom item by default.
    TcxPopupMenuItems MenuItems() const { return menuItems_; }
    void SetMenuItems(TcxPopupMenuItems value) { menuItems_ = value; }
    bool Has(TcxPopupMenuItem item) const { return (menuItems_ & PopupMenuItemBit(item)) != 0; }
    const std::string& CustomMenuItemCaption() const { return customCaption_; }
    void SetCustomMenuItemCaption(const std::string& value) { customCaption_ = value; }
    // Made on first read; null frees it.
    platform::TBitmap* CustomMenuItemGlyph();
    bool HasCustomMenuItemGlyph() const { return glyph_ != nullptr; }
    void SetCustomMenuItemGlyph(platform::TBitmap* value);
    void Assign(platform::TPersistent* source) override;

private:
    TcxPopupMenuItems menuItems_ = 63;
    std::string customCaption_;
    std::unique_ptr<platform::TBitmap> glyph_;
};

class TcxCustomImageProperties : public platform::Derive<TcxCustomImageProperties, TcxCustomEditProperties> {
public:
    explicit TcxCustomImageProperties(platform::TPersistent* owner);
    ~TcxCustomImageProperties() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    bool Center() const { return center_; }
    void SetCenter(bool value);
    const std::string& CustomFilter() const { return customFilter_; }
    void SetCustomFilter(const std::string& value) { customFilter_ = value; }
    TcxGraphicClass GraphicClass() const { return graphicClass_; }
    void SetGraphicClass(TcxGraphicClass value);
    // Empty for none; an unknown name keeps the class.
    std::string GraphicClassName() const;
    void SetGraphicClassName(const std::string& value);
    bool IsGraphicClassNameStored() const { return !(graphicClass_ == DefaultGraphicClass()); }
    // No class at all is kept by a stored flag, since an empty name is not
    // stored; reading the flag clears the class.
    bool IsGraphicClassNameEmpty() const { return !graphicClass_; }
    TcxImageTransparency GraphicTransparency() const { return transparency_; }
    void SetGraphicTransparency(TcxImageTransparency value);
    TcxPopupMenuLayout* PopupMenuLayout() const { return menuLayout_.get(); }
    void SetPopupMenuLayout(TcxPopupMenuLayout* value) { menuLayout_->Assign(value); }
    bool Proportional() const { return proportional_; }
    void SetProportional(bool value);
    bool ShowFocusRect() const { return showFocusRect_; }
    void SetShowFocusRect(bool value);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);
    int DefaultHeight() const { return 15; }

    // The first class of the list.
    virtual TcxGraphicClass DefaultGraphicClass() const;
    // The class when set; else TBitmap when pasting, else none; then
    // OnGetGraphicClass may change it.
    virtual TcxGraphicClass GetGraphicClass(platform::TObject* item, int recordIndex, bool pasting);
    // Fires OnAssignPicture with the picture.
    void FireAssignPicture(platform::TObject* sender, platform::TPicture* picture);

    void GetDisplayTextOfValue(const platform::Variant& value, std::u16string& text, bool editFocused) override;
    std::uint8_t GetEditModeFlags() override { return TcxCustomEditProperties::GetEditModeFlags() | 1; }
    std::uint16_t GetFeatureFlags() override { return TcxCustomEditProperties::GetFeatureFlags() | 6; }
    bool CanResetEditValue() override { return true; }
    bool IsDisplayFormatted(bool) override { return false; }
    const platform::TClassInfo& GetContainerClass() override;
    TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
    TcxCustomEditViewData* CreateViewData(TcxCustomEditStyle* style, bool isInplace, bool previewMode = false) override;
    TcxCustomEditViewInfo* CreateViewInfo() override;
    void Assign(platform::TPersistent* source) override;
    void DefineProperties(platform::TFiler* filer) override;

    TcxImageAssignPictureEvent OnAssignPicture;
    platform::TNotifyEvent OnCustomClick;
    TcxImageGraphicClassEvent OnGetGraphicClass;

private:
    std::string caption_;
    bool center_ = true;
    std::string customFilter_;
    TcxGraphicClass graphicClass_;
    TcxImageTransparency transparency_ = gtDefault;
    std::unique_ptr<TcxPopupMenuLayout> menuLayout_;
    bool proportional_ = true;
    bool showFocusRect_ = true;
    bool stretch_ = false;
};

class TcxImageProperties : public platform::Derive<TcxImageProperties, TcxCustomImageProperties> {
public:
    using Derive::Derive;
};

// Registers the kind with the editor-kind registry ("Image|Represents an
// image editor") and the menu pictures; the reverse forgets the graphic
// class list too.
void RegisterImageEditor();
void UnregisterImageEditor();
// Adds the kind's start-up and shut-down to the program's units ("cxImage").
void AddImageEditorUnit();

}  // namespace editors
