// The image editor's settings, its context menu's layout and registration.
#include "ui/editors_ext/image_edit_properties.h"

#include "platform/base/codepage.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/picture.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/units.h"
#include "platform/rtl/variant.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/edit_style.h"
#include "ui/editors_ext/image_edit.h"
#include "ui/editors_ext/image_edit_view.h"
#include "ui/foundation/core/registered_classes.h"
#include "ui/foundation/core/resource_strings.h"

namespace editors {

using namespace platform;

// --- TcxPopupMenuLayout --------------------------------------------------------------------

TcxPopupMenuLayout::TcxPopupMenuLayout() = default;
TcxPopupMenuLayout::~TcxPopupMenuLayout() = default;

// Reading the glyph creates it, after which HasCustomMenuItemGlyph answers true. Ask that method
// first when only testing for a glyph.
TBitmap* TcxPopupMenuLayout::CustomMenuItemGlyph() {
    if (!glyph_) glyph_ = std::make_unique<TBitmap>();
    return glyph_.get();
}

void TcxPopupMenuLayout::SetCustomMenuItemGlyph(TBitmap* value) {
    if (!value) {
        glyph_.reset();
        return;
    }
    // Going through the accessor makes sure there is a bitmap to assign into; the layout keeps its
    // own object and `value` stays the caller's.
    CustomMenuItemGlyph()->Assign(value);
}

void TcxPopupMenuLayout::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxPopupMenuLayout*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    menuItems_ = other->menuItems_;
    customCaption_ = other->customCaption_;
    // Reads the field and not the accessor, so a source without a glyph does not get one made by
    // being copied, and this layout's own glyph is freed to match.
    SetCustomMenuItemGlyph(other->glyph_.get());
}

// --- TcxCustomImageProperties --------------------------------------------------------------

TcxCustomImageProperties::TcxCustomImageProperties(TPersistent* owner)
    : Derive(owner), graphicClass_(DefaultGraphicClass()), menuLayout_(std::make_unique<TcxPopupMenuLayout>()) {}

TcxCustomImageProperties::~TcxCustomImageProperties() = default;

// Like the other setters that notify, returns early on an equal value, so cxPersistentChanged runs
// only for a real change.
void TcxCustomImageProperties::SetCaption(const std::string& value) {
    if (value == caption_) return;
    caption_ = value;
    cxPersistentChanged(this);
}

void TcxCustomImageProperties::SetCenter(bool value) {
    if (value == center_) return;
    center_ = value;
    cxPersistentChanged(this);
}

void TcxCustomImageProperties::SetGraphicClass(TcxGraphicClass value) {
    if (value == graphicClass_) return;
    graphicClass_ = value;
    cxPersistentChanged(this);
}

std::string TcxCustomImageProperties::GraphicClassName() const {
    return graphicClass_ ? graphicClass_.ClassName() : std::string();
}

// An unknown name comes back as the current class, so SetGraphicClass sees no change and notifies
// nobody. For example, "tbitmap" sets TBitmap because case is ignored, while an empty name clears
// the class.
void TcxCustomImageProperties::SetGraphicClassName(const std::string& value) {
    SetGraphicClass(cxGraphicClassForName(value, graphicClass_));
}

void TcxCustomImageProperties::SetGraphicTransparency(TcxImageTransparency value) {
    if (value == transparency_) return;
    transparency_ = value;
    cxPersistentChanged(this);
}

void TcxCustomImageProperties::SetProportional(bool value) {
    if (value == proportional_) return;
    proportional_ = value;
    cxPersistentChanged(this);
}

void TcxCustomImageProperties::SetShowFocusRect(bool value) {
    if (value == showFocusRect_) return;
    showFocusRect_ = value;
    cxPersistentChanged(this);
}

void TcxCustomImageProperties::SetStretch(bool value) {
    if (value == stretch_) return;
    stretch_ = value;
    cxPersistentChanged(this);
}

// While the constructor runs, its call reaches this version even if a derived class overrides the
// method, because virtual calls do not go below the class being constructed.
// IsGraphicClassNameStored does use the override later.
TcxGraphicClass TcxCustomImageProperties::DefaultGraphicClass() const { return cxFirstGraphicClass(); }

TcxGraphicClass TcxCustomImageProperties::GetGraphicClass(TObject* item, int recordIndex, bool pasting) {
    TcxGraphicClass result = cxGraphicClassOrDefault(graphicClass_, pasting);
    // The handler gets the result by reference and is called even when it is null, so it can
    // supply a class, replace one or clear it.
    if (OnGetGraphicClass) OnGetGraphicClass(item, recordIndex, pasting, result);
    return result;
}

void TcxCustomImageProperties::FireAssignPicture(TObject* sender, TPicture* picture) {
    if (OnAssignPicture) OnAssignPicture(sender, picture);
}

void TcxCustomImageProperties::GetDisplayTextOfValue(const Variant& value, std::u16string& text, bool) {
    // The text does not depend on the picture bytes: every value that is not null shows the
    // caption, converted from UTF-8.
    text = VarIsNull(value) ? std::u16string() : Utf8ToUtf16(caption_);
}

const TClassInfo& TcxCustomImageProperties::GetContainerClass() { return TcxImage::StaticClass(); }

TcxCustomEdit* TcxCustomImageProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxImage(owner, isInplace);
}

TcxCustomEditViewData* TcxCustomImageProperties::CreateViewData(TcxCustomEditStyle* style, bool isInplace,
                                                                bool previewMode) {
    auto* data = new TcxImageViewData(this, style, isInplace);
    data->PreviewMode = previewMode;
    return data;
}

TcxCustomEditViewInfo* TcxCustomImageProperties::CreateViewInfo() { return new TcxImageViewInfo(); }

// A source of another kind is left wholly to the base class. For an image source the base settings
// are copied first, then the fields declared here; a new setting has to be added to this list to
// be carried over.
void TcxCustomImageProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomImageProperties*>(source);
    if (!other) {
        TcxCustomEditProperties::Assign(source);
        return;
    }
    // Lives to the end of the method, so the base copy, each setter's notification and the event
    // copies all fall inside one update scope.
    TcxPropertiesUpdateScope update(this);
    TcxCustomEditProperties::Assign(source);
    SetCaption(other->caption_);
    SetCenter(other->center_);
    // Assigned directly, as SetCustomFilter does, so a changed filter alone raises no notification
    // from here.
    customFilter_ = other->customFilter_;
    SetGraphicClass(other->graphicClass_);
    SetGraphicTransparency(other->transparency_);
    // Copies into the existing layout object instead of replacing it, so a pointer obtained from
    // PopupMenuLayout stays valid.
    menuLayout_->Assign(other->menuLayout_.get());
    SetShowFocusRect(other->showFocusRect_);
    SetProportional(other->proportional_);
    SetStretch(other->stretch_);
    OnAssignPicture = other->OnAssignPicture;
    OnCustomClick = other->OnCustomClick;
    OnGetGraphicClass = other->OnGetGraphicClass;
}

// --- registration --------------------------------------------------------------------------

void RegisterImageEditor() {
    EditPropertiesRegistry()->RegisterItem(TcxImageProperties::StaticClass(),
                                           foundation::ResolveResString(scxSEditRepositoryImageItem));
}

void UnregisterImageEditor() {
    // The registry pointer may be null at shut-down; the clean-up below must run in either case.
    if (foundation::TcxRegisteredClasses* registry = EditPropertiesRegistry())
        registry->UnregisterItem(TcxImageProperties::StaticClass());
    FreeImageMenuImages();
    // The cell pictures and the class list sit in function statics, so without these two calls
    // they would be held until the program's static objects are destroyed.
    cxClearCellPictures();
    FreeGraphicClassList();
}

void AddImageEditorUnit() { platform::AddUnit("cxImage", &RegisterImageEditor, &UnregisterImageEditor); }

void TcxCustomImageProperties::DefineProperties(TFiler* filer) {
    Derive::DefineProperties(filer);
    // The flag is written only when there is no class, so its presence carries the meaning.
    // Without it, a cleared class would come back as the default one set by the constructor.
    filer->DefineProperty(
        "IsGraphicClassNameEmpty",
        [this](TReader& reader) {
            // The value is ignored but has to be read, so that the reader moves past it to the
            // next property.
            reader.ReadBoolean();
            SetGraphicClass({});
        },
        [](TWriter& writer) { writer.WriteBoolean(true); }, IsGraphicClassNameEmpty());
}

}  // namespace editors
