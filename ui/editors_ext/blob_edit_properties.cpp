// The blob editor's settings, kind resolution, display texts and
// registration.
#include "ui/editors_ext/blob_edit_properties.h"

#include "platform/base/codepage.h"
#include "platform/forms/bitmap.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/units.h"
#include "platform/rtl/variant.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors_ext/blob_edit.h"
#include "ui/editors_ext/blob_edit_view.h"
#include "ui/editors_ext/memo_text.h"
#include "ui/foundation/core/registered_classes.h"
#include "ui/foundation/core/resource_strings.h"

namespace editors {

using namespace platform;

// Turns a blob value and its settings into a one-line display text, and supplies the container,
// popup window and view objects that go with those settings. The blob kind steers this: while it
// is bekAuto, ResolveBlobEditKind takes it from the default values provider, and the display
// methods call that first because cxBlobDisplayText reads the kind as it stands. The three setters
// written here compare before they store and then report the change, while Assign copies
// everything inside one update scope. Registration ties the properties class to a repository
// caption, and unregistering also frees the shared icons.
TcxBlobEditKind cxBlobKindOfIndex(std::uint8_t index) {
    // The top bit is dropped before the choice, so 0x83 becomes 3 and gives a memo just as 3 does.
    switch (index & 0x7F) {
        case 2: return bekPict;
        case 3: return bekMemo;
        case 4: return bekOle;
        default: return bekBlob;
    }
}

// Does not resolve the kind itself: with bekAuto still set, neither the memo nor the picture test
// matches and the text comes out empty under every paint style.
std::u16string cxBlobDisplayText(const Variant& value, TcxCustomBlobEditProperties* properties, bool forEditing) {
    const TcxBlobEditKind kind = properties->BlobEditKind();
    // This must come before the style switch: an edited memo needs its whole string, while bpsText
    // would pass it through cxMemoFirstLine and bpsIcon would return nothing. A null memo is no
    // string and goes on to the switch.
    if (forEditing && kind == bekMemo && value.IsStr()) return value.ToWideString();
    const bool null = VarIsNull(value) || value.IsEmpty();
    switch (properties->BlobPaintStyle()) {
        case bpsDefault:
            if (kind == bekMemo)
                return Utf8ToUtf16(foundation::ResolveResString(null ? cxSBlobMemoEmpty : cxSBlobMemo));
            if (kind == bekPict)
                return Utf8ToUtf16(foundation::ResolveResString(null ? cxSBlobPictureEmpty : cxSBlobPicture));
            return {};
        case bpsText:
            // A memo value that is not a string, null included, has no first line to take and ends
            // as an empty text.
            if (kind == bekMemo && value.IsStr()) return Utf8ToUtf16(cxMemoFirstLine(value.ToString(), 0));
            return {};
        // bpsIcon lands here, since the icon stands for the value and no text may be drawn beside
        // it.
        default:
            return {};
    }
}

// A virtual call during construction reaches this class's own DefaultPictureGraphicClass, so a
// derived class with another default has to set the picture class in its own constructor.
TcxCustomBlobEditProperties::TcxCustomBlobEditProperties(TPersistent* owner)
    : Derive(owner), pictureGraphicClass_(DefaultPictureGraphicClass()) {
    SetImmediatePopup(true);
    SetPopupMinWidth(160);
    SetPopupMinHeight(140);
}

void TcxCustomBlobEditProperties::SetBlobEditKind(TcxBlobEditKind value) {
    if (value == blobEditKind_) return;
    blobEditKind_ = value;
    // The button list may be empty, and then only the kind changes. The button is set before the
    // notification below, so whoever is told of the change finds kind and button in step.
    if (Buttons()->Count() > 0)
        Buttons()->ButtonAt(0)->SetKind(value == bekMemo || value == bekPict ? bkDown : bkEllipsis);
    cxPersistentChanged(this);
}

void TcxCustomBlobEditProperties::SetBlobPaintStyle(TcxBlobPaintStyle value) {
    if (value == blobPaintStyle_) return;
    blobPaintStyle_ = value;
    cxPersistentChanged(this);
}

void TcxCustomBlobEditProperties::SetPictureGraphicClass(TcxGraphicClass value) {
    if (value == pictureGraphicClass_) return;
    pictureGraphicClass_ = value;
    cxPersistentChanged(this);
}

std::string TcxCustomBlobEditProperties::PictureGraphicClassName() const {
    return pictureGraphicClass_ ? pictureGraphicClass_.ClassName() : std::string();
}

void TcxCustomBlobEditProperties::SetPictureGraphicClassName(const std::string& value) {
    // The current class goes in as the fallback, so for a name that is not found the setter sees
    // an equal value and announces nothing.
    SetPictureGraphicClass(cxGraphicClassForName(value, pictureGraphicClass_));
}

void TcxCustomBlobEditProperties::ResolveBlobEditKind() {
    // A kind once set or resolved ends the call here, so the display methods can call this for
    // each value at little cost. With a provider not yet bound to data the kind stays bekAuto, and
    // the next call tries again.
    if (blobEditKind_ != bekAuto) return;
    IcxEditDefaultValuesProvider* provider = DefaultValuesProvider();
    if (provider && !provider->IsBoundToData()) return;
    // The earlier lock state is remembered and put back, so a call made while changes are already
    // locked does not unlock them for its caller.
    const bool lock = ChangeLock();
    SetChangeLock(true);
    SetBlobEditKind(provider ? cxBlobKindOfIndex(provider->DefaultBlobKindIndex()) : bekBlob);
    SetChangeLock(lock);
}

TcxGraphicClass TcxCustomBlobEditProperties::DefaultPictureGraphicClass() const { return cxFirstGraphicClass(); }

TcxGraphicClass TcxCustomBlobEditProperties::GetGraphicClass(TObject* item, int recordIndex, bool pasting) {
    TcxGraphicClass result = cxGraphicClassOrDefault(pictureGraphicClass_, pasting);
    // The handler runs last, so it sees the class chosen from the settings and has the final word
    // on the result.
    if (OnGetGraphicClass) OnGetGraphicClass(item, recordIndex, pasting, result);
    return result;
}

// The kind is not resolved here, so bekAuto counts as not validating even when the data would turn
// out to be a memo.
bool TcxCustomBlobEditProperties::CanValidate() { return blobEditKind_ == bekMemo; }

std::uint8_t TcxCustomBlobEditProperties::GetEditModeFlags() {
    // Bit 0 is added to the inherited flags for pictures; the other kinds pass them on unchanged.
    return TcxCustomPopupEditProperties::GetEditModeFlags() | (blobEditKind_ == bekPict ? 1 : 0);
}

// 36 is 32 + 4, so a button adds the bit 32 to the 4 that is set in both cases. The inherited
// flags are not merged in.
std::uint16_t TcxCustomBlobEditProperties::GetFeatureFlags() { return Buttons()->Count() > 0 ? 36 : 4; }

void TcxCustomBlobEditProperties::GetDisplayTextOfValue(const Variant& value, std::u16string& text, bool editFocused) {
    text.clear();
    // A blank value leaves the text empty for every kind and returns before the kind is resolved,
    // unlike the default paint style, which has its own text for an empty memo or picture.
    if (VarIsNull(value) || value.IsEmpty()) return;
    ResolveBlobEditKind();
    switch (blobEditKind_) {
        // Focus is passed on as the editing flag, so a focused memo gives its full string. The
        // picture, OLE and raw kinds below ignore both focus and paint style.
        case bekMemo: text = cxBlobDisplayText(value, this, editFocused); break;
        case bekPict: text = Utf8ToUtf16(foundation::ResolveResString(cxSBlobPicture)); break;
        case bekOle: text = u"OLE"; break;
        case bekBlob: text = u"BLOB"; break;
        case bekAuto: break;
    }
}

void TcxCustomBlobEditProperties::EditToDisplayValue(const Variant& value, Variant& displayValue, bool) {
    ResolveBlobEditKind();
    // False is passed whatever the focus, which keeps a long memo string out of the one-line
    // display. The text is built in UTF-16 and stored as UTF-8.
    displayValue = Variant(Utf16ToUtf8(cxBlobDisplayText(value, this, false)));
}

bool TcxCustomBlobEditProperties::CompareDisplayValues(const Variant& a, const Variant& b) {
    ResolveBlobEditKind();
    // Equality is claimed only where the text itself is on show: two equal strings under bpsIcon
    // still give false. The whole strings are compared, so memos that differ only in their second
    // line are different too.
    return blobPaintStyle_ == bpsText && blobEditKind_ == bekMemo && a.IsStr() && b.IsStr() &&
           a.ToString() == b.ToString();
}

bool TcxCustomBlobEditProperties::IsDisplayFormatted(bool) {
    ResolveBlobEditKind();
    IcxEditDefaultValuesProvider* provider = DefaultValuesProvider();
    // Without a provider a memo counts as formatted; a provider that reports long text data turns
    // this off.
    return blobEditKind_ == bekMemo && (!provider || !provider->IsLongTextData());
}

const TClassInfo& TcxCustomBlobEditProperties::GetContainerClass() { return TcxBlobEdit::StaticClass(); }

TcxCustomEdit* TcxCustomBlobEditProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxBlobEdit(owner, isInplace);
}

TcxCustomEditPopupWindow* TcxCustomBlobEditProperties::CreatePopupWindow(TcxCustomDropDownEdit* edit) {
    return new TcxBlobEditPopupWindow(edit);
}

TcxCustomEditViewData* TcxCustomBlobEditProperties::CreateViewData(TcxCustomEditStyle* style, bool isInplace,
                                                                   bool previewMode) {
    auto* data = new TcxBlobEditViewData(this, style, isInplace);
    data->PreviewMode = previewMode;
    return data;
}

// The view data looks for exactly this type by dynamic_cast when it places and chooses the icon,
// so another view info type returned here would show no icons.
TcxCustomEditViewInfo* TcxCustomBlobEditProperties::CreateViewInfo() { return new TcxBlobEditViewInfo(); }

void TcxCustomBlobEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomBlobEditProperties*>(source);
    // A source of another class, or null, is left entirely to the inherited Assign.
    if (!other) {
        TcxCustomPopupEditProperties::Assign(source);
        return;
    }
    TcxPropertiesUpdateScope update(this);
    TcxCustomPopupEditProperties::Assign(source);
    alwaysSaveData_ = other->alwaysSaveData_;
    popupFontSize_ = other->popupFontSize_;
    // The inherited copy has already run, so a changed kind sets the first button of the list as
    // that copy left it. Kind, paint style and picture class go through their setters; the other
    // fields are plain copies.
    SetBlobEditKind(other->blobEditKind_);
    SetBlobPaintStyle(other->blobPaintStyle_);
    memoAutoReplace_ = other->memoAutoReplace_;
    memoCharCase_ = other->memoCharCase_;
    memoMaxLength_ = other->memoMaxLength_;
    memoOEMConvert_ = other->memoOEMConvert_;
    memoScrollBars_ = other->memoScrollBars_;
    memoWantReturns_ = other->memoWantReturns_;
    memoWantTabs_ = other->memoWantTabs_;
    memoWordWrap_ = other->memoWordWrap_;
    pictureAutoSize_ = other->pictureAutoSize_;
    pictureFilter_ = other->pictureFilter_;
    SetPictureGraphicClass(other->pictureGraphicClass_);
    pictureTransparency_ = other->pictureTransparency_;
    showExPopupItems_ = other->showExPopupItems_;
    showPicturePopup_ = other->showPicturePopup_;
    OnAssignPicture = other->OnAssignPicture;
    OnGetGraphicClass = other->OnGetGraphicClass;
}

// --- registration --------------------------------------------------------------------------

void RegisterBlobEditor() {
    EditPropertiesRegistry()->RegisterItem(TcxBlobEditProperties::StaticClass(),
                                           foundation::ResolveResString(scxSEditRepositoryBlobItem));
}

void UnregisterBlobEditor() {
    // The registry pointer can be null, and the icons are freed in either case; a later BlobIcons
    // call would build them again.
    if (foundation::TcxRegisteredClasses* registry = EditPropertiesRegistry())
        registry->UnregisterItem(TcxBlobEditProperties::StaticClass());
    FreeBlobIcons();
}

// Only the addresses of the two functions are handed over; nothing is registered by this call
// itself.
void AddBlobEditUnit() { platform::AddUnit("cxBlobEdit", &RegisterBlobEditor, &UnregisterBlobEditor); }

void TcxCustomBlobEditProperties::DefineProperties(TFiler* filer) {
    Derive::DefineProperties(filer);
    filer->DefineProperty(
        "IsPictureGraphicClassNameEmpty",
        [this](TReader& reader) {
            // The value is read only to move the reader past it and is then dropped: the presence
            // of the property is what says that there is no class.
            reader.ReadBoolean();
            SetPictureGraphicClass({});
        },
        [](TWriter& writer) { writer.WriteBoolean(true); }, IsPictureGraphicClassNameEmpty());
}

}  // namespace editors
