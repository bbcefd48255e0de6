// The label's properties, line options and editor style.
#include "ui/editors/label_properties.h"

#include "platform/base/codepage.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/color_names.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/label.h"
#include "ui/editors/label_view.h"
#include "ui/foundation/core/registered_classes.h"

namespace editors {

using namespace platform;

// --- line options -----------------------------------------------------------------

void TcxLabelLineOptions::Changed() {
    // The handler is optional, so line options can also be used without an owner listening.
    if (OnChanged) OnChanged(this);
}

// Setting the value already held sends no notification, which spares the label a needless new
// layout. The other setters here follow the same rule.
void TcxLabelLineOptions::SetAlignment(TcxLabelLineAlignment value) {
    if (value == alignment_) return;
    alignment_ = value;
    Changed();
}

void TcxLabelLineOptions::SetInnerColor(TColor value) {
    if (value == innerColor_) return;
    innerColor_ = value;
    Changed();
}

void TcxLabelLineOptions::SetOuterColor(TColor value) {
    if (value == outerColor_) return;
    outerColor_ = value;
    Changed();
}

void TcxLabelLineOptions::SetVisible(bool value) {
    if (value == visible_) return;
    visible_ = value;
    Changed();
}

// Writes the fields directly, since going through the setters could notify up to four times. The
// single notification goes out even if nothing differed. Sources of another class are left to the
// base class.
void TcxLabelLineOptions::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxLabelLineOptions*>(source);
    if (!other) {
        Derive::Assign(source);
        return;
    }
    alignment_ = other->alignment_;
    innerColor_ = other->innerColor_;
    outerColor_ = other->outerColor_;
    visible_ = other->visible_;
    Changed();
}

// --- properties ---------------------------------------------------------------------

TcxCustomLabelProperties::TcxCustomLabelProperties(TPersistent* owner)
    : Derive(owner), lineOptions_(std::make_unique<TcxLabelLineOptions>()), shadowedColor_(clGrayText) {
    // Changes inside the line options thereby count as changes of the properties themselves.
    lineOptions_->OnChanged = TNotifyEvent(this, &TcxCustomLabelProperties::PartChanged);
}

// Unhooks the handler first, so that nothing the options do while being destroyed can call into
// properties that are already going away.
TcxCustomLabelProperties::~TcxCustomLabelProperties() { lineOptions_->OnChanged = nullptr; }

// The angle is kept as given and reduced only when it is used, by LabelRotation. Going from 0 to
// 360 is therefore reported as a change although the text looks the same.
void TcxCustomLabelProperties::SetAngle(int value) {
    if (value == angle_) return;
    angle_ = value;
    cxPersistentChanged(this);
}

void TcxCustomLabelProperties::SetDepth(std::uint16_t value) {
    if (value == depth_) return;
    depth_ = value;
    cxPersistentChanged(this);
}

// Reading has a side effect: afterwards HasGlyph is true, even though the bitmap is empty.
// Painting therefore also checks Empty(). Creating the bitmap reports no change, because the
// handler is attached only afterwards and nothing visible differs yet.
TBitmap* TcxCustomLabelProperties::Glyph() {
    if (!glyph_) {
        glyph_ = std::make_unique<TBitmap>();
        glyph_->OnChange = TNotifyEvent(this, &TcxCustomLabelProperties::PartChanged);
    }
    return glyph_.get();
}

// Clearing a glyph that was never there is not a change and stays silent.
void TcxCustomLabelProperties::SetGlyph(TBitmap* value) {
    if (!value) {
        if (!glyph_) return;
        // The bitmap goes before the change is reported, so whoever reacts already sees HasGlyph
        // as false and picks up no pointer to it.
        glyph_.reset();
        cxPersistentChanged(this);
        return;
    }
    // Copying into the bitmap reports the change through its OnChange.
    Glyph()->Assign(value);
}

// The effect also decides whether GetDepthOffset reserves any room, so changing it can change the
// label's size as well as its look.
void TcxCustomLabelProperties::SetLabelEffect(TcxLabelEffect value) {
    if (value == labelEffect_) return;
    labelEffect_ = value;
    cxPersistentChanged(this);
}

void TcxCustomLabelProperties::SetLabelStyle(TcxLabelStyle value) {
    if (value == labelStyle_) return;
    labelStyle_ = value;
    cxPersistentChanged(this);
}

void TcxCustomLabelProperties::SetOrientation(TcxLabelOrientation value) {
    if (value == orientation_) return;
    orientation_ = value;
    cxPersistentChanged(this);
}

// The width matters only to cxlsOutLine with a TrueType font, the one case in which the text is
// stroked with a pen.
void TcxCustomLabelProperties::SetPenWidth(int value) {
    if (value == penWidth_) return;
    penWidth_ = value;
    cxPersistentChanged(this);
}

void TcxCustomLabelProperties::SetShadowedColor(TColor value) {
    if (value == shadowedColor_) return;
    shadowedColor_ = value;
    cxPersistentChanged(this);
}

// This affects measuring as well as painting, since an accelerator mark that is interpreted takes
// up no width of its own.
void TcxCustomLabelProperties::SetShowAccelChar(bool value) {
    if (value == showAccelChar_) return;
    showAccelChar_ = value;
    cxPersistentChanged(this);
}

void TcxCustomLabelProperties::SetShowEndEllipsis(bool value) {
    if (value == showEndEllipsis_) return;
    showEndEllipsis_ = value;
    cxPersistentChanged(this);
}

void TcxCustomLabelProperties::SetWordWrap(bool value) {
    if (value == wordWrap_) return;
    wordWrap_ = value;
    cxPersistentChanged(this);
}

// The result is never negative: with a depth of 5, cxoLeft and cxoRight both give (5, 0), cxoTop
// and cxoBottom (0, 5), and the diagonals (5, 5). It is the room to reserve; the painter works out
// the direction from the orientation.
TSize TcxCustomLabelProperties::GetDepthOffset() {
    if (labelEffect_ == cxleNormal) return {0, 0};
    switch (orientation_) {
        case cxoLeft:
        case cxoRight: return {depth_, 0};
        case cxoTop:
        case cxoBottom: return {0, depth_};
        default: return {depth_, depth_};
    }
}

const TClassInfo& TcxCustomLabelProperties::GetContainerClass() { return TcxLabel::StaticClass(); }

TcxCustomEdit* TcxCustomLabelProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxLabel(owner, isInplace);
}

TcxCustomEditViewData* TcxCustomLabelProperties::CreateViewData(TcxCustomEditStyle* style, bool isInplace,
                                                                bool previewMode) {
    // The caller receives a new object. The preview flag is set separately because the constructor
    // does not take it.
    auto* viewData = new TcxCustomLabelViewData(this, style, isInplace);
    viewData->PreviewMode = previewMode;
    return viewData;
}

TcxCustomEditViewInfo* TcxCustomLabelProperties::CreateViewInfo() { return new TcxCustomLabelViewInfo(); }

// Goes through the virtual EditToDisplayValue, so a descendant that overrides the conversion
// changes this text too. Strings are UTF-8 inside and become UTF-16 on the way out.
void TcxCustomLabelProperties::GetDisplayTextOfValue(const Variant& value, std::u16string& text, bool editFocused) {
    Variant shown;
    EditToDisplayValue(value, shown, editFocused);
    text = Utf8ToUtf16(VarToStr(shown));
}

// Converts the first argument to a string and stores it in the second, so a number 12 arrives as
// the text "12". Focus makes no difference to a label.
void TcxCustomLabelProperties::EditToDisplayValue(const Variant& displayValue, Variant& editValue, bool) {
    editValue = Variant(VarToStr(displayValue));
}

void TcxCustomLabelProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomLabelProperties*>(source);
    if (!other) {
        Derive::Assign(source);
        return;
    }
    // Each setter below reports its own change, so the copy is bracketed as one update.
    cxPersistentBeginUpdate(this);
    try {
        Derive::Assign(source);
        SetLabelEffect(other->labelEffect_);
        SetLabelStyle(other->labelStyle_);
        SetOrientation(other->orientation_);
        SetDepth(other->depth_);
        SetShadowedColor(other->shadowedColor_);
        SetAngle(other->angle_);
        SetPenWidth(other->penWidth_);
        // Passes the source's pointer as it is, since calling Glyph() would create a bitmap in the
        // source. A source without a glyph thus clears the one here.
        SetGlyph(other->glyph_.get());
        SetShowAccelChar(other->showAccelChar_);
        SetWordWrap(other->wordWrap_);
        lineOptions_->Assign(other->lineOptions_.get());
    } catch (...) {
        // Ends the update on failure too, so that begin and end stay paired, and then lets the
        // exception go on to the caller. Values copied before the failure remain.
        cxPersistentEndUpdate(this);
        throw;
    }
    cxPersistentEndUpdate(this);
}

// --- style ---------------------------------------------------------------------------

foundation::TcxContainerBorderStyle TcxLabelEditStyle::BorderStyleDefault() {
    return IsBaseStyle() ? foundation::cbsNone : Derive::BorderStyleDefault();
}

// The class registered here is the key UnregisterLabelProperties uses to take the entry out again,
// so the two must name the same class.
void RegisterLabelProperties() {
    EditPropertiesRegistry()->RegisterItem(TcxLabelProperties::StaticClass(),
                                           foundation::ResolveResString(scxSEditRepositoryLabelItem));
}

void UnregisterLabelProperties() { EditPropertiesRegistry()->UnregisterItem(TcxLabelProperties::StaticClass()); }

}  // namespace editors
