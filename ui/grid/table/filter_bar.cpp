// The filter bar: its text, buttons, geometry, clicks and painting.
#include "ui/grid/table/filter_bar.h"

#include <algorithm>

#include "platform/forms/graphics_objects.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/core/grid_strings.h"
#include "ui/grid/data/record_hit_tests.h"
#include "ui/grid/table/custom_table_styles.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/filter_popups.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/view_filtering.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

namespace {

const foundation::TcxCustomLookAndFeelPainter* PainterOf(TcxCustomGridViewCellViewInfo* cell) {
    return cell->OwnerViewInfo()->LookAndFeelPainter();
}

TcxCustomGridTableView* ViewOf(TcxGridFilterViewInfo* bar) { return bar->GridViewInfo()->TableView(); }

}  // namespace

// --- Buttons -----------------------------------------------------------------------------

TcxCustomGridFilterButtonViewInfo::TcxCustomGridFilterButtonViewInfo(TcxGridFilterViewInfo* bar)
    : Derive(bar->GridViewInfo()), bar_(bar) {}

// The close and activate buttons inherit this test: with an empty filter there is nothing to clear
// or to switch. The customize and drop-down buttons override it, so they can show beside the
// placeholder text.
bool TcxCustomGridFilterButtonViewInfo::GetVisible() { return !bar_->FilterEmpty(); }

TcxGridCellPainterClass TcxCustomGridFilterButtonViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxCustomGridFilterButtonPainter>;
}

int TcxGridFilterCloseButtonViewInfo::CalculateWidth() { return PainterOf(this)->FilterCloseBoxSize().X; }
int TcxGridFilterCloseButtonViewInfo::CalculateHeight() { return PainterOf(this)->FilterCloseBoxSize().Y; }
void TcxGridFilterCloseButtonViewInfo::Run() { Bar()->Filter().RemoveAll(); }
TcxCustomGridHitTestClass TcxGridFilterCloseButtonViewInfo::GetHitTestClass() {
    return &TcxGridFilterCloseButtonHitTest::StaticClass();
}

int TcxGridFilterActivateButtonViewInfo::CalculateWidth() { return PainterOf(this)->FilterActivateBoxSize().X; }
int TcxGridFilterActivateButtonViewInfo::CalculateHeight() { return PainterOf(this)->FilterActivateBoxSize().Y; }
void TcxGridFilterActivateButtonViewInfo::Run() { Bar()->Filter().SetActive(!Bar()->Filter().Active()); }
TcxCustomGridHitTestClass TcxGridFilterActivateButtonViewInfo::GetHitTestClass() {
    return &TcxGridFilterActivateButtonHitTest::StaticClass();
}

bool TcxGridFilterCustomizeButtonViewInfo::GetVisible() { return ViewOf(Bar())->FilterBox()->CustomizeDialog(); }

std::string TcxGridFilterCustomizeButtonViewInfo::GetText() {
    return cxGetGridString(scxGridFilterCustomizeButtonCaption);
}

// The side is ignored: all four have the same frame, which is why the width and height below take
// one side and double it.
int TcxGridFilterCustomizeButtonViewInfo::GetBorderWidth(unsigned border) {
    (void)border;
    return PainterOf(this)->ButtonFrameWidth(foundation::cxbsNormal);
}

void TcxGridFilterCustomizeButtonViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    Bar()->GetViewParams(params);
}

// -1 marks the width as not measured. Dropping it here ties the cached value to the current font
// and caption, so a change of either must pass through CalculateParams before the width is asked
// for again.
void TcxGridFilterCustomizeButtonViewInfo::CalculateParams() {
    width_ = -1;
    Derive::CalculateParams();
}

// Measured once per calculation of the parameters: measuring puts the
// button's font on the canvas, which must not happen while the bar's text
// is painted (the bar asks for the buttons' room then).
int TcxGridFilterCustomizeButtonViewInfo::CalculateWidth() {
    // With a frame of 1, a text of 60 and a content offset of 2, the width is 2 * 1 + 60 + 4 + 2 *
    // 2 = 70, and later calls return 70 until CalculateParams resets it.
    if (width_ < 0)
        width_ = 2 * GetBorderWidth(foundation::bLeft) + TextWidth() + 4 + 2 * PainterOf(this)->ButtonContentOffset();
    return width_;
}

// Unlike the width, this is worked out on each call. Without a canvas the text counts as 0 and
// only the frame, the margin and the offsets remain.
int TcxGridFilterCustomizeButtonViewInfo::CalculateHeight() {
    foundation::TcxCanvas* canvas = GetCanvas();
    const int text = canvas ? (ViewParams.Font ? canvas->FontHeight(ViewParams.Font) : canvas->HeightOfText("Qq")) : 0;
    return 2 * GetBorderWidth(foundation::bTop) + text + 4 + 2 * PainterOf(this)->ButtonContentOffset();
}

void TcxGridFilterCustomizeButtonViewInfo::Run() { ViewOf(Bar())->ShowFilterDialog(nullptr); }

TcxCustomGridHitTestClass TcxGridFilterCustomizeButtonViewInfo::GetHitTestClass() {
    return &TcxGridFilterCustomizeButtonHitTest::StaticClass();
}

// Depends on the recent filters, not on the current one, so the button can show while the filter
// is empty. The bar's CanPress follows this answer as well.
bool TcxGridFilterDropDownButtonViewInfo::GetVisible() {
    TcxCustomGridTableFiltering* filtering = ViewOf(Bar())->Filtering();
    return filtering && filtering->HasVisibleMRUItems();
}

int TcxGridFilterDropDownButtonViewInfo::CalculateWidth() { return PainterOf(this)->FilterCloseBoxSize().X; }
int TcxGridFilterDropDownButtonViewInfo::CalculateHeight() { return PainterOf(this)->FilterCloseBoxSize().Y; }
TcxCustomGridHitTestClass TcxGridFilterDropDownButtonViewInfo::GetHitTestClass() {
    return &TcxGridFilterDropDownButtonHitTest::StaticClass();
}

// The result is null when the view's controller is not a table controller. GetPopupOwnerBounds
// then reckons with a border of 0, and the bar's MouseDown takes it as no popup.
TcxCustomGridPopup* TcxGridFilterDropDownButtonViewInfo::GetPopup() {
    auto* controller = dynamic_cast<TcxCustomGridTableController*>(ViewOf(Bar())->Controller());
    return controller ? controller->FilterMRUItemsPopup() : nullptr;
}

// The popup's frame stands left of the text, so that its entries start
// under the filter's.
void TcxGridFilterDropDownButtonViewInfo::GetPopupOwnerBounds(TRect& r) {
    r = CellBounds;
    TcxCustomGridPopup* popup = GetPopup();
    // With the button at 300, the text at 40 and a popup border of 1, the left edge becomes
    // min(300, 39) = 39. The other three edges remain the button's, so the popup still hangs from
    // it.
    r.Left = std::min(r.Left, Bar()->TextBounds().Left - (popup ? popup->GetBorderWidth(foundation::bLeft) : 0));
}

void TcxGridFilterDropDownButtonViewInfo::StateChanged(int prevState) {
    Derive::StateChanged(prevState);
    // Only the step out of the pressed state counts. The bar ignores mouse moves and leaving while
    // it is pressed, so without this call it would stay pressed and underlined after the popup has
    // closed.
    if (prevState == gcsPressed && CellState() != gcsPressed) Bar()->SetState(gcsNormal);
}

// --- Bar ---------------------------------------------------------------------------------

TcxGridFilterViewInfo::TcxGridFilterViewInfo(TcxCustomGridTableViewInfo* viewInfo) : Derive(viewInfo) {
    // The order matters: CalculateButtons places the buttons in it, so of the right-aligned ones
    // the customize button stands outermost and the drop-down button to its left. The drop-down
    // button must also be pushed last, because dropDown_ is taken from the back of the vector.
    // That pointer owns nothing and lives as long as the vector's entry.
    buttons_.push_back(std::make_unique<TcxGridFilterCloseButtonViewInfo>(this));
    buttons_.push_back(std::make_unique<TcxGridFilterActivateButtonViewInfo>(this));
    buttons_.push_back(std::make_unique<TcxGridFilterCustomizeButtonViewInfo>(this));
    buttons_.push_back(std::make_unique<TcxGridFilterDropDownButtonViewInfo>(this));
    dropDown_ = static_cast<TcxGridFilterDropDownButtonViewInfo*>(buttons_.back().get());
}

TcxGridFilterViewInfo::~TcxGridFilterViewInfo() = default;

data::TcxDataFilterCriteria& TcxGridFilterViewInfo::Filter() const {
    // The criteria belong to the data controller and the bar keeps no copy, so its text,
    // visibility and buttons follow the filter as it stands at the moment of asking.
    return GridViewInfo()->TableView()->DataController()->Filter();
}

bool TcxGridFilterViewInfo::FilterEmpty() const { return Filter().Empty(); }

TcxGridPartAlignment TcxGridFilterViewInfo::GetAlignment() {
    return ViewOf(this)->FilterBox()->Position() == fpTop ? gpaTop : gpaBottom;
}

bool TcxGridFilterViewInfo::GetVisible() {
    switch (ViewOf(this)->FilterBox()->Visible()) {
        case fvAlways:
            return true;
        case fvNonEmpty:
            return !FilterEmpty();
        case fvNever:
            return false;
    }
    return false;
}

std::string TcxGridFilterViewInfo::GetText() {
    // The placeholder serves two cases: an empty filter, and one that has conditions but yields an
    // empty caption.
    const std::string text = FilterEmpty() ? std::string() : Filter().CaptionText();
    return text.empty() ? cxGetGridString(scxGridFilterIsEmpty) : text;
}

// The text's line and the tallest button, each with its margins.
int TcxGridFilterViewInfo::CalculateHeight() {
    // The parameters come first because the font read below is part of them. The same holds for
    // each button in the loop, where the call also makes the customize button measure itself anew.
    CalculateParams();
    foundation::TcxCanvas* canvas = GetCanvas();
    const int text = canvas ? (ViewParams.Font ? canvas->FontHeight(ViewParams.Font) : canvas->HeightOfText("Qq")) : 0;
    int buttons = 0;
    for (auto& button : buttons_)
        if (button->GetVisible()) {
            button->CalculateParams();
            buttons = std::max(buttons, button->CalculateHeight() + 8);
        }
    // A font height of 13 gives 13 + 4 + 6 = 23, and a button 17 high gives 17 + 8 = 25, so the
    // bar is 25 high.
    return std::max(text + 4 + 6, buttons);
}

int TcxGridFilterViewInfo::CalculateWidth() { return GridViewInfo()->ClientBounds().Width(); }

// Must agree with the steps in CalculateButtons. Two left buttons of 16 give 2 * (16 + 4) + 4 =
// 44; there they stand at 4 to 20 and 24 to 40, and the next free place is 44. Without visible
// buttons on the side even the outer margin is dropped.
int TcxGridFilterViewInfo::ButtonsWidth(bool rightAligned) {
    int width = 0;
    for (auto& button : buttons_)
        if (button->GetVisible() && button->IsRightAligned() == rightAligned) width += button->CalculateWidth() + 4;
    return width == 0 ? 0 : width + 4;
}

// The button runs take their room; a narrow bar leaves the text none.
void TcxGridFilterViewInfo::GetTextAreaBounds(TRect& r) {
    Derive::GetTextAreaBounds(r);
    r.Left += ButtonsWidth(false) + 3;
    r.Right -= ButtonsWidth(true) + 3;
    // In an area from 0 to 100 with 44 taken on the left and 80 on the right, the edges come out
    // as 47 and 17. The right one is pulled back to 47, which leaves an empty rectangle instead of
    // an inverted one.
    if (r.Right < r.Left) r.Right = r.Left;
}

// Hot tracking, the repaint on a state change, the popup's left edge and the drop-down button's
// place all ask here, so they agree on where the text is.
TRect TcxGridFilterViewInfo::TextBounds() { return AlignedTextRect(); }

void TcxGridFilterViewInfo::Calculate(int left, int top, int width, int height) {
    Derive::Calculate(left, top, width, height);
    // The buttons are placed from CellBounds, so the bar's own calculation has to come first.
    CalculateButtons();
}

// Left buttons from the left, right ones from the right; the drop-down
// button stays near the end of a short text.
void TcxGridFilterViewInfo::CalculateButtons() {
    int left = CellBounds.Left + 4, right = CellBounds.Right - 4;
    for (auto& button : buttons_) {
        if (!button->GetVisible()) {
            // A hidden button keeps the bounds of an earlier layout. Clearing the flag keeps
            // GetHitTest and the painter from using them.
            button->IsCalculated = false;
            continue;
        }
        button->CalculateParams();
        const int width = button->CalculateWidth(), height = button->CalculateHeight();
        int x = button->IsRightAligned() ? right - width : left;
        // With the right edge at 400 and a width of 16, x starts at 384. A text ending at 150
        // pulls the button to 159, while a long text leaves it at 384. Since this button is placed
        // last, moving it shifts no other.
        if (dynamic_cast<TcxGridFilterDropDownButtonViewInfo*>(button.get())) x = std::min(x, TextBounds().Right + 9);
        const int y = (CellBounds.Top + CellBounds.Bottom - height) / 2;
        button->Calculate(x, y, width, height);
        if (button->IsRightAligned())
            right = button->CellBounds.Left - 4;
        else
            left = button->CellBounds.Right + 4;
    }
}

void TcxGridFilterViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    ViewOf(this)->TableStyles()->ResolveViewParams(TcxCustomGridTableViewStyles::vsFilterBox, nullptr, nullptr, params);
}

platform::TBitmap* TcxGridFilterViewInfo::GetBackgroundBitmap() {
    return ViewOf(this)->BackgroundBitmaps()->GetBitmap(TcxCustomGridTableBackgroundBitmaps::bbFilterBox);
}

TcxCustomGridHitTestClass TcxGridFilterViewInfo::GetHitTestClass() { return &TcxGridFilterHitTest::StaticClass(); }

TcxCustomGridHitTest* TcxGridFilterViewInfo::GetHitTest(const TPoint& p) {
    // The buttons lie inside the bar, so they are asked before the bar claims the point. Both
    // tests are needed: IsCalculated tells that the last layout placed the button, GetVisible that
    // it still applies, for the filter may have become empty since.
    for (auto& button : buttons_)
        if (button->IsCalculated && button->GetVisible())
            if (TcxCustomGridHitTest* hitTest = button->GetHitTest(p)) return hitTest;
    return Derive::GetHitTest(p);
}

TcxGridCellPainterClass TcxGridFilterViewInfo::GetPainterClass() { return &CreateCellPainter<TcxGridFilterPainter>; }

bool TcxGridFilterViewInfo::CanPress() { return dropDown_->GetVisible(); }

bool TcxGridFilterViewInfo::IsTextPoint(TcxCustomGridHitTest* hitTest) {
    // The first test rules out points that belong to a button, the second those on the bar beside
    // the text.
    return hitTest && hitTest->HitCell() == this && PtInCaller(hitTest->HitPoint);
}

// Only the text repaints: the underline is all that changes.
void TcxGridFilterViewInfo::StateChanged(int prevState) {
    Derive::StateChanged(prevState);
    // InvalidateOnStateChange answers false, so this call is what asks for the repaint. Anything
    // else in the bar drawn by state would need a larger rectangle here.
    GridView()->ViewChanged(TextBounds());
    // This hands the press on to the button. The bar stays pressed until the button leaves that
    // state and sets the bar back to normal.
    if (CellState() == gcsPressed) dropDown_->SetState(gcsPressed);
}

// Hot while the mouse is on the text, not on the rest of the bar.
bool TcxGridFilterViewInfo::PtInCaller(const TPoint& p) {
    const TRect text = TextBounds();
    return platform::PtInRect(&text, p);
}

// Pressed, the bar waits for its popup to close.
void TcxGridFilterViewInfo::MouseLeave() {
    if (CellState() != gcsPressed) Derive::MouseLeave();
}

// The press that closed the popup the bar had opened leaves it closed.
bool TcxGridFilterViewInfo::MouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button,
                                      platform::TShiftState shift) {
    (void)shift;
    // Asked before the other tests, because by now the closed popup may have set the bar back to
    // normal; the press would then look like a fresh one and open the popup again.
    auto* popup = dynamic_cast<TcxGridFilterMRUItemsPopup*>(dropDown_->GetPopup());
    if (popup && popup->TakeBarPressClose()) return true;
    if (button != platform::mbLeft || !CanPress() || !IsTextPoint(hitTest)) return false;
    SetState(gcsPressed);
    return true;
}

bool TcxGridFilterViewInfo::MouseMove(TcxCustomGridHitTest* hitTest, platform::TShiftState shift) {
    (void)shift;
    // While the popup is open a move must not turn the pressed state into hot or normal, since the
    // bar would lose its underline too early.
    if (!CanPress() || CellState() == gcsPressed) return false;
    SetState(IsTextPoint(hitTest) ? gcsHot : gcsNormal);
    return true;
}

bool TcxGridFilterViewInfo::MouseUp(TcxCustomGridHitTest* hitTest, platform::TMouseButton button,
                                    platform::TShiftState shift) {
    // The release after the opening press arrives while the button is still pressed. It is left
    // unhandled, so the inherited release code does not run on a bar that has to stay pressed.
    if (dropDown_->CellState() == gcsPressed) return false;
    return Derive::MouseUp(hitTest, button, shift);
}

// --- Painters ----------------------------------------------------------------------------

void TcxGridFilterPainter::DrawContent() {
    auto* bar = static_cast<TcxGridFilterViewInfo*>(PaintedCell());
    const foundation::TcxCustomLookAndFeelPainter* painter = PainterOf(bar);
    platform::TBitmap* bitmap = bar->GetBackgroundBitmap();
    if (!bar->CustomDrawBackground(PaintCanvas()))
        painter->PaintFilterPanel(PaintCanvas(), bar->CellBounds, bitmap != nullptr, bar->ViewParams.Color, bitmap);
    DrawText();
    // The buttons go over the background and the text. The condition is the one GetHitTest uses,
    // so a button that is drawn also answers the mouse.
    for (int i = 0; i < bar->ButtonCount(); ++i)
        if (bar->Buttons(i)->IsCalculated && bar->Buttons(i)->GetVisible()) bar->Buttons(i)->Paint(PaintCanvas());
}

void TcxGridFilterPainter::BeforeDrawText() {
    platform::TFont* font = PaintCanvas()->CurrentFont();
    // The flag records that the underline was added here. A font whose style is underlined already
    // leaves it false, so AfterDrawText does not strip an underline that belongs to the style.
    underlineAdded_ = PaintedCell()->CellState() != gcsNormal && !(font->Style() & platform::fsUnderline);
    if (underlineAdded_) font->SetStyle(font->Style() | platform::fsUnderline);
}

void TcxGridFilterPainter::AfterDrawText() {
    if (!underlineAdded_) return;
    // The canvas font is changed in place, so the underline has to go before the buttons are
    // painted with the same canvas.
    platform::TFont* font = PaintCanvas()->CurrentFont();
    font->SetStyle(font->Style() & ~platform::fsUnderline);
}

void TcxCustomGridFilterButtonPainter::DoPaint() {
    auto* button = static_cast<TcxCustomGridFilterButtonViewInfo*>(PaintedCell());
    const foundation::TcxCustomLookAndFeelPainter* painter = PainterOf(button);
    const foundation::TcxButtonState state = CellButtonState(button->GetPaintState());
    const TRect r = button->CellBounds;
    // The class of the button picks the drawing. The customize button has no test of its own and
    // falls to the last branch, as would a new button class without a branch here.
    if (dynamic_cast<TcxGridFilterCloseButtonViewInfo*>(button)) {
        painter->PaintFilterCloseBox(PaintCanvas(), r, state);
    } else if (dynamic_cast<TcxGridFilterActivateButtonViewInfo*>(button)) {
        painter->PaintFilterActivateBox(PaintCanvas(), r, state, button->Bar()->Filter().Active());
    } else if (dynamic_cast<TcxGridFilterDropDownButtonViewInfo*>(button)) {
        painter->PaintFilterDropDownBox(PaintCanvas(), r, state, false);
    } else {
        if (button->ViewParams.Font) PaintCanvas()->AssignFont(button->ViewParams.Font);
        painter->PaintButton(PaintCanvas(), r, button->DisplayText, state);
    }
}

}  // namespace grid
