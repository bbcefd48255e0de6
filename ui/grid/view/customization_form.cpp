// The customization form and its item lists.
#include "ui/grid/view/customization_form.h"

#include "platform/forms/application.h"
#include "platform/user/keys.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"
#include "ui/controls/tabs/page_control.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/controls/timers.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/core/grid_strings.h"
#include "ui/grid/core/grid_view.h"
#include "ui/grid/view/drag_objects.h"
#include "ui/grid/view/grid_controller.h"
#include "ui/grid/view/grid_site.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

// The order counts: the font is taken from the grid first because CalculateConsts measures it, and
// the indent it yields has to exist before content bounds are asked for.
TcxCustomGridCustomizationForm::TcxCustomGridCustomizationForm(TcxCustomGridController* controller)
    : Derive(nullptr), controller_(controller) {
    SetCaption(cxGetGridString(scxGridCustomizationFormCaption));
    SetBorderStyle(platform::bsSizeToolWin);
    if (foundation::TcxControl* grid = controller->OwnerView()->Control()) Font()->Assign(grid->Font());
    CalculateConsts();
    CreateControls();
}

// Once BeforeDestruction has run, controller_ is null here, so the controller hears of the
// destruction only once.
TcxCustomGridCustomizationForm::~TcxCustomGridCustomizationForm() {
    visibilityTimer_.reset();
    if (controller_) controller_->CustomizationFormDestroying(this);
}

void TcxCustomGridCustomizationForm::BeforeDestruction() {
    visibilityTimer_.reset();
    // The link is cleared before the call, so code the controller runs in answer finds GridView()
    // null and a timer tick with nothing to do.
    if (TcxCustomGridController* controller = std::exchange(controller_, nullptr))
        controller->CustomizationFormDestroying(this);
    Derive::BeforeDestruction();
}

TcxCustomGridView* TcxCustomGridCustomizationForm::GridView() const {
    return controller_ ? controller_->OwnerView() : nullptr;
}

void TcxCustomGridCustomizationForm::CalculateConsts() {
    Canvas()->Font()->Assign(Font());
    // Integer division: a text height of 18 gives an indent of 3, and a height below 6 gives none.
    // The canvas measures with its own font, hence the assignment first.
    indent_ = Canvas()->TextHeight("Qq") / 6;
}

void TcxCustomGridCustomizationForm::GetContentBounds(TRect& r) {
    r = foundation::InflateRectBy(ClientRect(), -indent_, -indent_);
}

// Needs controller_ set, since the view is reached through it without a check; the constructor
// stores it before calling here.
void TcxCustomGridCustomizationForm::CreateControls() {
    pageControl_ = new controls::TcxPageControl(this);
    pageControl_->SetAnchors(platform::akLeft | platform::akTop | platform::akRight | platform::akBottom);
    TRect r;
    GetPageControlBounds(r);
    pageControl_->SetBoundsRect(r);
    pageControl_->SetFocusable(false);
    pageControl_->SetHotTrack(true);
    if (foundation::TcxControl* grid = controller_->OwnerView()->Control())
        pageControl_->LookAndFeel()->ChangeMaster(grid->LookAndFeel());
    pageControl_->SetParent(this);
    InitPageControl();
}

controls::TcxTabSheet* TcxCustomGridCustomizationForm::CreatePage(const std::string& caption, bool visible) {
    auto* page = new controls::TcxTabSheet(this);
    page->SetCaption(caption);
    page->SetTabVisible(visible);
    page->SetPageControl(pageControl_);
    return page;
}

// A null page or one whose tab is hidden leaves the active page as it was.
void TcxCustomGridCustomizationForm::ActivatePage(controls::TcxTabSheet* page) {
    if (page && page->TabVisible()) pageControl_->SetActivePage(page);
}

void TcxCustomGridCustomizationForm::PlaceOnPage(controls::TcxTabSheet* page, platform::TControl* control) {
    control->SetParent(page);
    control->SetAlign(platform::alClient);
}

void TcxCustomGridCustomizationForm::CreateParams(platform::TCreateParams& params) {
    TForm::CreateParams(params);
    // For a popup window WndParent names an owner, not a container: the form floats above the
    // site's window and is not clipped to it. While the site has no window, the value the base
    // class chose stays.
    params.Style |= platform::WS_POPUP;
    if (controller_ && controller_->Site() && controller_->Site()->HandleAllocated())
        params.WndParent = controller_->Site()->Handle();
}

void TcxCustomGridCustomizationForm::DoShow() {
    // Made once and kept if the form is shown again, because the tick must go on running while the
    // form is hidden: it is what brings the form back.
    if (!visibilityTimer_) {
        visibilityTimer_ = std::make_unique<foundation::TcxTimer>();
        visibilityTimer_->SetInterval(100);
        visibilityTimer_->SetOnTimer(
            platform::TNotifyEvent(this, &TcxCustomGridCustomizationForm::VisibilityTimerTick));
    }
    TForm::DoShow();
}

void TcxCustomGridCustomizationForm::DoClose(platform::TCloseAction& action) {
    visibilityTimer_.reset();
    TForm::DoClose(action);
    // Set after the base class has run, so it replaces whatever action was chosen there: a closed
    // form is freed, not hidden.
    action = platform::caFree;
}

// Hides the form with the application and closes it with the view's site;
// a form hidden that way comes back without taking the focus.
void TcxCustomGridCustomizationForm::VisibilityTimerTick(platform::TObject* sender) {
    (void)sender;
    if (!controller_) return;
    // Minimizing only hides the form. The return keeps the site test below from showing it again
    // or ending the customization meanwhile.
    if (platform::Application && platform::IsIconic(platform::Application->Handle())) {
        if (Visible()) Hide();
        return;
    }
    TcxGridSite* site = controller_->Site();
    // IsWindowVisible is also false when a parent of the site is hidden, so hiding a panel that
    // holds the grid ends the customization too.
    if (site && site->HandleAllocated() && platform::IsWindowVisible(site->Handle())) {
        if (!Visible()) {
            // The window call shows the form without activating it; SetVisible then brings the
            // form's own flag into line, which the next tick tests.
            platform::ShowWindow(Handle(), platform::SW_SHOWNOACTIVATE);
            SetVisible(true);
        }
    } else {
        controller_->SetCustomization(false);
    }
}

// --- Item lists --------------------------------------------------------------------------

TcxCustomGridItemsListBox::TcxCustomGridItemsListBox(platform::TComponent* owner, TcxCustomGridView* view)
    : Derive(owner), view_(view) {
    if (foundation::TcxControl* grid = view->Control()) GetStyle()->GetLookAndFeel()->ChangeMaster(grid->LookAndFeel());
    SetParentFont(true);
    SetSorted(true);
    // Rows are owner-drawn at one fixed height: DrawItem paints them, and RefreshItems sets the
    // height from the font.
    SetListStyle(platform::lbOwnerDrawFixed);
    InnerBox()->OnMouseDown = platform::TMouseEvent(this, &TcxCustomGridItemsListBox::InnerMouseDown);
    InnerBox()->OnMouseMove = platform::TMouseMoveEvent(this, &TcxCustomGridItemsListBox::InnerMouseMove);
    InnerBox()->OnMouseUp = platform::TMouseEvent(this, &TcxCustomGridItemsListBox::InnerMouseUp);
}

int TcxCustomGridItemsListBox::CalculateItemHeight() {
    foundation::TcxCanvas* canvas = InnerBox()->cxCanvas();
    // Without a canvas there is nothing to measure with, so the present height stays. Otherwise a
    // font height of 13 gives rows of 17.
    if (!canvas) return ItemHeight();
    return canvas->FontHeight(Font()) + 4;
}

// Refills the list and puts scroll position and selection back by index, not by item, so after a
// change the same index may hold another item.
void TcxCustomGridItemsListBox::RefreshItems() {
    SetItemHeight(CalculateItemHeight());
    const int top = TopIndex();
    const int index = ItemIndex();
    Items()->BeginUpdate();
    try {
        FillItems();
    } catch (...) {
        // The update is ended on failure too, so BeginUpdate stays balanced when FillItems throws.
        Items()->EndUpdate();
        throw;
    }
    Items()->EndUpdate();
    SetTopIndex(top);
    // With item 7 selected and 5 items left, item 4 is selected; an empty list gives -1, no
    // selection.
    SetItemIndex(std::min(index, Count() - 1));
}

void TcxCustomGridItemsListBox::PaintItem(foundation::TcxCanvas* canvas, const TRect& r, int index, bool focused) {
    (void)focused;
    canvas->FillWithColor(r, canvas->BrushColor());
    TRect text = foundation::InflateRectBy(r, -2, 0);
    canvas->DrawTextInRect(Items()->Get(index), text,
                           foundation::cxAlignLeft | foundation::cxAlignVCenter | foundation::cxSingleLine);
}

bool TcxCustomGridItemsListBox::DrawItem(foundation::TcxCanvas* canvas, int index, const TRect& r,
                                         platform::TOwnerDrawState state) {
    const bool focused = (state & platform::odFocused) != 0;
    PaintItem(canvas, r, index, focused);
    // Drawn after PaintItem, whose background fill would cover the frame.
    if (focused) canvas->DrawFocusFrame(r);
    return true;
}

void TcxCustomGridItemsListBox::KeyDown(std::uint16_t& key, platform::TShiftState shift) {
    if (key == platform::VK_ESCAPE) {
        TcxGridSite* site = view_->Site();
        if (site && !site->IsDragAndDropIdle()) {
            site->FinishDragAndDrop(false);
            // The key is used up by cancelling the drag, so it gets no further handling as an
            // ordinary Escape.
            key = 0;
            return;
        }
    }
    TcxListBox::KeyDown(key, shift);
}

void TcxCustomGridItemsListBox::InnerMouseDown(platform::TObject* sender, platform::TMouseButton button,
                                               platform::TShiftState shift, int x, int y) {
    (void)sender, (void)shift;
    if (button != platform::mbLeft) return;
    // The event comes in the inner box's coordinates while ItemAtPoint is asked of the outer
    // control, so the point goes through the screen. pressPoint_ stays in inner coordinates, to be
    // compared with later moves.
    const TPoint p = ScreenToClient(InnerBox()->ClientToScreen({x, y}));
    pressedIndex_ = ItemAtPoint(p, true);
    pressPoint_ = {x, y};
}

void TcxCustomGridItemsListBox::InnerMouseMove(platform::TObject* sender, platform::TShiftState shift, int x, int y) {
    (void)sender, (void)shift;
    if (pressedIndex_ == -1) return;
    const TPoint p = ScreenToClient(InnerBox()->ClientToScreen({x, y}));
    // The press becomes a drag when the pointer leaves the threshold or reaches another item:
    // pressed on the last pixel row of an item, a move of one pixel down is enough.
    if (foundation::IsWithinDragThreshold(pressPoint_, x, y) && ItemAtPoint(p, true) == pressedIndex_) return;
    // Clearing the index first lets one press start at most one drag; later moves return at the
    // top. The pressed item is selected, not the one now under the pointer.
    const int index = std::exchange(pressedIndex_, -1);
    SetItemIndex(index);
    TcxGridSite* site = view_->Site();
    if (!site || !site->HandleAllocated()) return;
    // The drag is given the point where the button went down, not where the threshold was passed.
    const TPoint sitePoint = site->ScreenToClient(InnerBox()->ClientToScreen(pressPoint_));
    platform::TObject* params = GetDragAndDropParams();
    auto* source = dynamic_cast<IcxGridDragSource*>(params);
    if (!source) return;
    // The class is set before the site is asked for its drag object, and the object gets its start
    // point and parameters before the drag begins.
    site->SetDragAndDropObjectClass(source->DragAndDropObjectClass());
    if (auto* object = dynamic_cast<TcxCustomGridDragAndDropObject*>(site->DragAndDropObject()))
        object->InitFromCustomizationForm(sitePoint, params);
    site->BeginDragAndDrop();
}

void TcxCustomGridItemsListBox::InnerMouseUp(platform::TObject* sender, platform::TMouseButton button,
                                             platform::TShiftState shift, int x, int y) {
    (void)sender, (void)button, (void)shift, (void)x, (void)y;
    // Releasing any button forgets the press, so a later move over the list starts no drag.
    pressedIndex_ = -1;
}

}  // namespace grid
