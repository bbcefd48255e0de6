// The memo kind's settings, its view data and view info, its filter edit
// helper and the kind's registration.
#include "ui/editors_ext/memo_properties.h"

#include <algorithm>

#include "platform/base/codepage.h"
#include "platform/rtl/units.h"
#include "platform/user/system.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/filter_operators.h"
#include "ui/editors/text_edit_filter_helper.h"
#include "ui/editors_ext/memo.h"
#include "ui/editors_ext/memo_text.h"
#include "ui/foundation/core/registered_classes.h"
#include "ui/foundation/graphics/canvas.h"

namespace editors {

using namespace platform;

namespace {

// Window sizes of the window system are 16-bit.
constexpr std::int64_t kLargestWindowSize = 32767;

// Keeps the memo's settings and works out from them what a cell shows and how much room it needs.
// A setter stores a value that differs and then calls Changed, and Assign runs the setters inside
// one update scope. The properties make the matching control, view data and view info; the view
// data reads the settings back through them when it measures and chooses drawing flags. Row
// heights go through one clamped calculation shared with the control. Registration ties the kind
// to a filter helper that offers four operators whatever the value type.
class TcxFilterMemoHelper : public Derive<TcxFilterMemoHelper, TcxFilterTextEditHelper> {
public:
    static TcxCustomFilterEditHelperClass Class() {
        // One instance, made at first use, stands for the class; registering and unregistering
        // must pass the same address.
        static const TcxFilterMemoHelper instance;
        return &instance;
    }
    TcxFilterControlOperators GetOfferedOperators(TcxCustomEditProperties*, const data::TcxValueType*,
                                                  bool) const override {
        return FilterOperatorBit(fcoLike) | FilterOperatorBit(fcoNotLike) | FilterOperatorBit(fcoBlanks) |
               FilterOperatorBit(fcoNonBlanks);
    }
};

}  // namespace

int cxMemoLinesHeight(std::int64_t lines, int rowHeight, int insets) {
    // Multiplied in 64 bits and clamped afterwards: 3 rows of 13 with insets of 4 give 43, while
    // 3000 such rows come to 39004 and are cut to 32767. Negative counts and row heights count as
    // 0. With two zeros the call just clamps its third argument.
    const std::int64_t height = std::max<std::int64_t>(lines, 0) * std::max(rowHeight, 0) + insets;
    return static_cast<int>(std::clamp<std::int64_t>(height, 0, kLargestWindowSize));
}

// --- properties ---------------------------------------------------------------------------

TcxCustomMemoProperties::TcxCustomMemoProperties(TPersistent* owner) : Derive(owner) {
    TcxPropertiesUpdateScope update(this);
    Alignment()->SetVert(taTopJustify);
    SetAutoSelect(false);
}

void TcxCustomMemoProperties::SetScrollBars(TScrollStyle value) {
    // The early return matters because a change can reach the memo's PropertiesChanged, where new
    // bars or wrapping make the inner window again.
    if (value == scrollBars_) return;
    scrollBars_ = value;
    Changed();
}

void TcxCustomMemoProperties::SetVisibleLineCount(int value) {
    // Clamped before the comparison, so setting -5 on a count of 0 is no change.
    value = std::max(value, 0);
    if (value == visibleLineCount_) return;
    visibleLineCount_ = value;
    Changed();
}

void TcxCustomMemoProperties::SetWantReturns(bool value) {
    if (value == wantReturns_) return;
    wantReturns_ = value;
    Changed();
}

void TcxCustomMemoProperties::SetWantTabs(bool value) {
    if (value == wantTabs_) return;
    wantTabs_ = value;
    Changed();
}

void TcxCustomMemoProperties::SetWordWrap(bool value) {
    if (value == wordWrap_) return;
    wordWrap_ = value;
    Changed();
}

bool TcxCustomMemoProperties::IsDisplayFormatted(bool) {
    IcxEditDefaultValuesProvider* provider = DefaultValuesProvider();
    // Only a provider that reports long text data turns formatting off; without a provider the
    // answer is true.
    return !(provider && provider->IsLongTextData());
}

void TcxCustomMemoProperties::GetDisplayTextOfValue(const Variant& value, std::u16string& text, bool editFocused) {
    TcxCustomTextEditProperties::GetDisplayTextOfValue(value, text, editFocused);
    // The focused editor needs all lines; elsewhere "one", a line break and "two" are shown as
    // "one".
    if (editFocused) return;
    text = Utf8ToUtf16(cxMemoFirstLine(Utf16ToUtf8(text)));
}

const TClassInfo& TcxCustomMemoProperties::GetContainerClass() { return TcxMemo::StaticClass(); }

TcxCustomEdit* TcxCustomMemoProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxMemo(owner, isInplace);
}

TcxCustomEditViewData* TcxCustomMemoProperties::CreateViewData(TcxCustomEditStyle* style, bool isInplace,
                                                               bool previewMode) {
    auto* viewData = new TcxCustomMemoViewData(this, style, isInplace);
    viewData->PreviewMode = previewMode;
    return viewData;
}

TcxCustomEditViewInfo* TcxCustomMemoProperties::CreateViewInfo() { return new TcxCustomMemoViewInfo(); }

std::unique_ptr<TcxCustomTextEditViewData> TcxCustomMemoProperties::CreateTextViewData(TcxCustomEditStyle* style,
                                                                                       bool isInplace) {
    return std::make_unique<TcxCustomMemoViewData>(this, style, isInplace);
}

void TcxCustomMemoProperties::Assign(TPersistent* source) {
    // A source of another kind gives null: the inherited settings are still offered to the base
    // class, and the memo's own five stay as they are.
    auto* other = dynamic_cast<TcxCustomMemoProperties*>(source);
    // Opened before the inherited Assign, so that its changes and those of the setters below fall
    // within the same update.
    TcxPropertiesUpdateScope update(this);
    TcxCustomTextEditProperties::Assign(source);
    if (!other) return;
    SetScrollBars(other->scrollBars_);
    SetVisibleLineCount(other->visibleLineCount_);
    SetWantReturns(other->wantReturns_);
    SetWantTabs(other->wantTabs_);
    SetWordWrap(other->wordWrap_);
}

// --- view ------------------------------------------------------------------------------------

void TcxCustomMemoViewInfo::DrawText(foundation::TcxCanvas* canvas) {
    const std::size_t nul = Text.find('\0');
    // Text itself is shortened, not a copy: "ab", a NUL and "cd" leave "ab" in the view info after
    // drawing. A text that starts with a NUL draws nothing.
    if (nul != std::string::npos) Text.resize(nul);
    if (Text.empty()) return;
    TcxCustomTextEditViewInfo::DrawText(canvas);
}

TcxCustomMemoViewData::TcxCustomMemoViewData(TcxCustomMemoProperties* properties, TcxCustomEditStyle* style,
                                             bool isInplace)
    : Derive(properties, style, isInplace) {}

TcxCustomMemoProperties* TcxCustomMemoViewData::MemoProperties() const {
    // The constructor takes only TcxCustomMemoProperties, which is what this cast relies on.
    return static_cast<TcxCustomMemoProperties*>(Properties);
}

unsigned TcxCustomMemoViewData::GetDrawTextFlags() {
    TcxCustomMemoProperties* props = MemoProperties();
    unsigned flags = cxtfEditControl;
    // The same condition under which the inner window wraps, so a drawn text breaks into lines
    // when the editor's would.
    if (props->WordWrap() && !props->HasHorizontalScrollBar()) flags |= unsigned{cxtfWordBreak} | foundation::tlfBreakLongWords;
    switch (props->Alignment()->Horz()) {
        case taRightJustify: flags |= cxtfRight; break;
        case taCenter: flags |= cxtfCenterH; break;
        default: break;
    }
    return flags | foundation::tlfNoLeftOverhang | foundation::tlfExpandTabs;
}

// The order is left, top, right, bottom. Top and bottom add up to 2 in place and 4 otherwise, the
// insets the control uses in MeasureContent; change them together.
TRect TcxCustomMemoViewData::GetTextAreaInsets() { return IsInplace ? TRect{1, 1, 1, 1} : TRect{1, 1, 1, 3}; }

int TcxCustomMemoViewData::GetMaxLineCount() {
    const int lines = MemoProperties()->VisibleLineCount();
    // A count of 0 leaves the limit to the inherited view data.
    return lines > 0 ? lines : TcxCustomTextEditViewData::GetMaxLineCount();
}

std::string TcxCustomMemoViewData::GetValueDisplayText(const Variant& value) {
    if (Focused) return TcxCustomTextEditViewData::GetValueDisplayText(value);
    // A long text is cut before it is converted: a cell never copies more
    // than its first line.
    if (const std::string* text = value.StringData())
        return TcxCustomTextEditViewData::GetValueDisplayText(Variant(cxMemoFirstLine(*text)));
    // A value that is not held as a string has to be converted before there is a line to cut.
    return cxMemoFirstLine(TcxCustomTextEditViewData::GetValueDisplayText(value));
}

TSize TcxCustomMemoViewData::GetContentSize(foundation::TcxCanvas* canvas, const Variant& value,
                                            const TcxEditSizeProperties& sizeProperties) {
    TcxCustomMemoProperties* props = MemoProperties();
    const int lines = props->VisibleLineCount();
    // No more rows than pixels of the largest window: the rows' height is
    // counted in 32 bits there.
    const int rows = static_cast<int>(std::min<std::int64_t>(lines > 0 ? lines : sizeProperties.MaxLineCount,
                                                             kLargestWindowSize));
    // A fixed line count replaces the caller's MaxLineCount; the inherited measuring knows nothing
    // of the insets or the bar, which are added afterwards.
    TSize size = TcxCustomTextEditViewData::GetContentSize(canvas, value, sizeProperties.Width, rows);
    const TRect insets = GetTextAreaInsets();
    size.cx += insets.Left + insets.Right;
    size.cy += insets.Top + insets.Bottom;
    if (props->HasHorizontalScrollBar()) size.cy += GetSystemMetrics(SM_CYHSCROLL);
    if (lines > 0) {
        // The height of a row depends on the canvas's font, so the style's font is selected before
        // measuring.
        if (Style) canvas->AssignFont(Style->GetFont());
        const int zg = canvas->Canvas()->TextHeight("Zg");
        // A fixed count is a least height: with 3 lines of 13 pixels and insets of 4, a value of
        // one line still gets 43.
        size.cy = std::max(size.cy, cxMemoLinesHeight(lines, zg, insets.Top + insets.Bottom));
    }
    // Clamped last, because the insets and the bar were added after the rows had been limited.
    size.cy = cxMemoLinesHeight(0, 0, size.cy);
    return size;
}

// --- registration ----------------------------------------------------------------------------

void RegisterMemoProperties() {
    EditPropertiesRegistry()->RegisterItem(TcxMemoProperties::StaticClass(),
                                           foundation::ResolveResString(scxSEditRepositoryMemoItem));
    FilterEditHelperRegistry()->AddPair(TcxMemoProperties::StaticClass(), TcxFilterMemoHelper::Class());
}

void UnregisterMemoProperties() {
    // Undone in the reverse order: the filter helper goes before the item it was paired with.
    UnregisterFilterEditHelper(TcxMemoProperties::StaticClass(), TcxFilterMemoHelper::Class());
    EditPropertiesRegistry()->UnregisterItem(TcxMemoProperties::StaticClass());
}

void AddMemoUnit() { platform::AddUnit("cxMemo", &RegisterMemoProperties, &UnregisterMemoProperties); }

}  // namespace editors
