// The style slots of a bar item and the change kinds they report.
#include "ui/bars/core/item_styles_data.h"

#include "platform/forms/graphics_objects.h"

namespace bars {

using foundation::TcxStyle;
using foundation::TcxStyleValue;
using foundation::TcxStyleValues;
using platform::TColor;

namespace {

// Keeps the style slots of a bar item and turns changes in those styles into a change kind, font
// or colours, for OnChange. Each slot holds its style and a copy of the values last seen. Setting,
// modifying or removing a style leads to UpdateSlot, which compares the copy with the style and
// calls Notify on a real difference. Between BeginChange and EndChange the kinds gather in
// pending_, so a style held by several slots causes one call. The object listens once to a style,
// however many slots hold it.
constexpr std::size_t kFaceNameChars = 31;

// The first 31 characters of a face name, never cutting a character.
std::string CutFaceName(const std::string& name) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. The cut falls
        // at the first byte of the 32nd character, so 31 two-byte characters keep all their 62
        // bytes.
        if ((byte & 0xC0) != 0x80 && chars++ == kFaceNameChars) return name.substr(0, i);
    }
    return name;
}

bool Has(TcxStyleValues values, TcxStyleValue value) { return (values & foundation::StyleValueBit(value)) != 0; }

// Either side has the colour and not both, or both have different RGB values.
bool ColorDiffers(bool oldHas, TColor oldColor, bool newHas, TColor newColor) {
    if (oldHas != newHas) return true;
    // Compared as RGB, so a system colour and a plain colour of the same shade count as equal.
    return oldHas && platform::ColorToRGB(oldColor) != platform::ColorToRGB(newColor);
}

}  // namespace

TdxBarItemStylesData::TdxBarItemStylesData(int slotCount) : slots_(static_cast<std::size_t>(slotCount > 0 ? slotCount : 0)) {}

TdxBarItemStylesData::~TdxBarItemStylesData() {
    // Makes UpdateSlot return at once: the loop still detaches from the styles, but OnChange is
    // not called from a dying object.
    destroying_ = true;
    for (int i = 0; i < SlotCount(); ++i) SetStyle(i, nullptr);
}

TcxStyle* TdxBarItemStylesData::GetStyle(int index) const {
    if (index < 0 || index >= SlotCount()) return nullptr;
    return slots_[static_cast<std::size_t>(index)].style;
}

// Looks at the base pointers, which also serve when a style is partly destroyed. The count decides
// when to attach and detach.
int TdxBarItemStylesData::SlotsHolding(const foundation::TcxCustomStyle* base) const {
    int count = 0;
    for (const Slot& slot : slots_)
        if (slot.base == base) ++count;
    return count;
}

void TdxBarItemStylesData::SetStyle(int index, TcxStyle* style) {
    if (index < 0 || index >= SlotCount()) return;
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    if (slot.style == style) return;
    foundation::TcxCustomStyle* old = slot.base;
    slot.style = style;
    slot.base = style;
    // The slot already holds its new style here, so 0 means the last use of the old one is gone
    // and 1 means the first use of the new one. A style in slots 0 and 2 stays attached when slot
    // 0 is cleared.
    if (old && SlotsHolding(old) == 0) old->DetachListener(this);
    if (style && SlotsHolding(style) == 1) style->AttachListener(this);
    UpdateSlot(index);
}

void TdxBarItemStylesData::UpdateSlot(int index) {
    if (destroying_) return;
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    const TcxStyle* style = slot.style;
    // An empty slot counts as having nothing assigned, so losing a style reports just the values
    // that style had set.
    const TcxStyleValues newValues = style ? style->AssignedValues() : 0;
    const TColor newColor = style ? style->Color() : 0;
    const TColor newTextColor = style ? style->TextColor() : 0;
    FontData newFont;
    if (style && Has(newValues, foundation::svFont)) {
        const platform::TFont& font = *style->Font();
        newFont = {font.Height(), static_cast<int>(font.Pitch()), font.Style(), font.Charset(), CutFaceName(font.Name())};
    }

    const TcxStyleValues oldValues = slot.assignedValues;
    const bool colorChanged = ColorDiffers(Has(oldValues, foundation::svColor), slot.color,
                                           Has(newValues, foundation::svColor), newColor);
    const bool oldFont = Has(oldValues, foundation::svFont), newHasFont = Has(newValues, foundation::svFont);
    const bool fontChanged = oldFont != newHasFont || (oldFont && !(slot.font == newFont));
    const bool textColorChanged = ColorDiffers(Has(oldValues, foundation::svTextColor), slot.textColor,
                                               Has(newValues, foundation::svTextColor), newTextColor);

    // The copy is renewed before Notify, so a handler that comes back here compares with the new
    // state. Values no longer assigned stay in the copy but are ignored, as their bits are off.
    slot.assignedValues = newValues;
    if (Has(newValues, foundation::svColor)) slot.color = newColor;
    if (newHasFont) slot.font = newFont;
    if (Has(newValues, foundation::svTextColor)) slot.textColor = newTextColor;

    // One report per update: when font and colours both change, only the font kind is sent.
    if (fontChanged)
        Notify(sckFont);
    else if (colorChanged || textColorChanged)
        Notify(sckColors);
}

void TdxBarItemStylesData::Notify(TdxBarStyleChangeKind kind) {
    if (lockCount_ > 0) {
        // A pending font change is not replaced by a later colour change, while a pending colour
        // change gives way to a font change.
        if (pending_ == sckNone || pending_ == sckColors) pending_ = kind;
        return;
    }
    if (OnChange) OnChange(kind);
}

void TdxBarItemStylesData::StyleChanged(TcxStyle* style) {
    BeginChange();
    try {
        for (int i = 0; i < SlotCount(); ++i)
            if (slots_[static_cast<std::size_t>(i)].base == style) UpdateSlot(i);
    } catch (...) {
        // Keeps the lock count balanced when an update throws; otherwise later changes would stay
        // pending for good.
        EndChange();
        throw;
    }
    EndChange();
}

void TdxBarItemStylesData::StyleRemoved(TcxStyle* style) { ClearSlotsOf(style); }

void TdxBarItemStylesData::ClearSlotsOf(foundation::TcxCustomStyle* base) {
    BeginChange();
    try {
        for (int i = 0; i < SlotCount(); ++i) {
            Slot& slot = slots_[static_cast<std::size_t>(i)];
            if (slot.base != base) continue;
            slot.style = nullptr;
            slot.base = nullptr;
            // The slot is emptied before the count, so the listener is detached at the last slot
            // that held this base.
            if (SlotsHolding(base) == 0) base->DetachListener(this);
            UpdateSlot(i);
        }
    } catch (...) {
        EndChange();
        throw;
    }
    EndChange();
}

void TdxBarItemStylesData::BeginChange() {
    // Only the outermost change starts afresh; a nested one keeps what has gathered so far.
    if (lockCount_ == 0) pending_ = sckNone;
    ++lockCount_;
}

void TdxBarItemStylesData::EndChange() {
    if (--lockCount_ == 0 && pending_ != sckNone) {
        const TdxBarStyleChangeKind kind = pending_;
        // Cleared, with the lock already released, before the call, so the handler may begin a
        // change of its own.
        pending_ = sckNone;
        if (OnChange) OnChange(kind);
    }
}

void TdxBarItemStylesData::StyleModified(foundation::TcxCustomStyle* sender) {
    for (const Slot& slot : slots_)
        if (slot.base == sender) return StyleChanged(slot.style);
}

// A style being freed is no longer a TcxStyle: its slots are found by its base.
void TdxBarItemStylesData::StyleRemoving(foundation::TcxCustomStyle* sender) { ClearSlotsOf(sender); }

}  // namespace bars
