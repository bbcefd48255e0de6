// The controller base: mouse routing, the library drag start, hints and the
// customization form.
#include "ui/grid/view/grid_controller.h"

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/hint_window.h"
#include "platform/user/window.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/controls/hint_window.h"
#include "ui/foundation/controls/timers.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_view.h"
#include "ui/grid/view/cell_view_info.h"
#include "ui/grid/view/customization_form.h"
#include "ui/grid/view/design_selector.h"
#include "ui/grid/view/drag_objects.h"
#include "ui/grid/view/grid_site.h"
#include "ui/grid/view/view_info.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

namespace {

// Hint windows wrap only multi-line texts: single lines get a width no text
// reaches.
constexpr int kUnwrappedHintWidth = 107374182;
// What the hint window adds around its text beyond its border.
constexpr int kHintTextOffsetX = 2;
constexpr int kHintTextOffsetY = 2;

}  // namespace

// Nothing is created here: the hint window, its timer, the design controller and the customization
// form are each made when first needed.
TcxCustomGridController::TcxCustomGridController(TcxCustomGridView* view) : Derive(view) {}

// HideHint goes first because the timer and the mouse tracking call back into this object. The
// form pointer is cleared before the form is freed, so a CustomizationFormDestroying call from it
// matches nothing and the view is not notified.
TcxCustomGridController::~TcxCustomGridController() {
    HideHint();
    FreeHintWindow();
    if (customizationForm_) platform::TObject::Free(std::exchange(customizationForm_, nullptr));
}

// A running drag ends as not accepted. Customization is switched off even without a site, which
// only opening the form needs.
void TcxCustomGridController::StopInteractions() {
    HideHint();
    if (TcxGridSite* site = Site()) {
        if (!site->IsDragAndDropIdle()) site->FinishDragAndDrop(false);
        if (site->MouseCaptureObject()) site->SetMouseCaptureObject(nullptr);
    }
    SetCustomization(false);
}

// --- Hint --------------------------------------------------------------------------------

bool TcxCustomGridController::IsHintPoint(const TPoint& p) {
    // A cell of this kind decides for itself. Otherwise the stored area counts, and an empty one
    // stands for the whole client area, the same rule ShowHint uses for the tracked rectangle.
    if (auto* cell = dynamic_cast<TcxCustomGridViewCellViewInfo*>(hintCell_)) return cell->IsHintPoint(p);
    TRect area = hintArea_;
    if (foundation::RectHasNoArea(area) && Site()) area = Site()->ClientRect();
    return platform::PtInRect(&area, p);
}

bool TcxCustomGridController::CanShowHint() {
    TcxGridSite* site = Site();
    if (!site) return false;
    platform::TCustomForm* form = platform::GetParentForm(site);
    if (form) {
        // An MDI child form passes without being active itself, but the application must be active
        // in either case.
        const bool active = platform::Application && platform::Application->Active() &&
                            (form->Active() || form->FormStyle() == platform::fsMDIForm);
        if (!active) return false;
    }
    if (!site->HandleAllocated() || !platform::IsWindowVisible(site->Handle())) return false;
    // The site itself has to be the window under the cursor, so a window covering it, or a child
    // control on it, rules the hint out.
    return foundation::WindowAtPoint(foundation::CursorScreenPos()) == site->Handle();
}

void TcxCustomGridController::FreeHintWindow() { delete std::exchange(hintWindow_, nullptr); }

void TcxCustomGridController::ShowHint(const TRect& hintArea, const TRect& textBounds, TcxCustomGridCellViewInfo* cell,
                                       platform::TFont* font, bool isMultiLine, const std::string& text) {
    if (!CanShowHint()) return;
    TcxGridSite* site = Site();
    const platform::THintWindowClass cls = platform::HintWindowClass();
    // The window is reused while the hint class stays the same; after a change of class it is
    // replaced. A hint already showing this text at these bounds is left as it is.
    if (hintWindow_ && &hintWindow_->ClassType() == cls.Info()) {
        if (hintWindow_->IsHintShowing() && hintWindow_->Caption() == text && textBounds == hintTextBounds_) return;
        foundation::StopMouseTracking(this);
    } else {
        FreeHintWindow();
        hintWindow_ = cls.Create(nullptr);
        hintWindow_->SetColor(platform::Application ? platform::Application->HintColor() : platform::clInfoBk);
    }
    hintTextBounds_ = textBounds;
    if (font) hintWindow_->Font()->Assign(font);
    TRect r = hintWindow_->CalcHintRect(isMultiLine ? textBounds.Width() : kUnwrappedHintWidth, text, nullptr);
    // Suppose CalcHintRect gives (0, 0, 106, 20) and the text starts at screen point (400, 300).
    // Trimming gives (0, 0, 100, 18), the move (400, 300, 500, 318) and the offsets (398, 298,
    // 500, 318). If the monitor fit changes nothing, the last cut leaves (398, 298, 500, 314).
    r.Right -= 6;
    r.Bottom -= 2;
    const TPoint origin = site->ClientToScreen(textBounds.TopLeft());
    platform::OffsetRect(&r, origin.X, origin.Y);
    r.Left -= kHintTextOffsetX;
    r.Top -= kHintTextOffsetY;
    r = foundation::FitRectToMonitor(r, r.TopLeft());
    r.Bottom -= 4;
    platform::THintInfo info;
    std::string shown = text;
    // A refusal leaves before the area, the cell, the tracking and the timer are touched.
    if (!foundation::PrepareHintWindow(info, hintWindow_, site, nullptr, r, shown)) return;
    // The controller does not own the cell but IsHintPoint calls it, so CellRemoved has to be told
    // before the cell is destroyed.
    hintArea_ = hintArea;
    hintCell_ = cell;
    if (cell) cell->KeptByOthers();
    foundation::ShowHintAtPoint(hintWindow_, r, shown);
    TRect tracked = hintArea_;
    if (foundation::RectHasNoArea(tracked)) tracked = site->ClientRect();
    foundation::StartMouseTracking(site, tracked, this);
    // HideHint destroys the timer, so it runs only from a shown hint to its hiding.
    if (!hintCheckTimer_) {
        hintCheckTimer_ = std::make_unique<foundation::TcxTimer>();
        hintCheckTimer_->SetInterval(100);
        hintCheckTimer_->SetOnTimer(platform::TNotifyEvent(this, &TcxCustomGridController::HintCheckTimerTick));
    }
}

// Catches what happens without a mouse move, such as the form losing activation or another window
// opening under the cursor.
void TcxCustomGridController::HintCheckTimerTick(platform::TObject* sender) {
    (void)sender;
    if (!CanShowHint()) HideHint();
}

// Can be called with no hint up. Only the window's handle is released; the object stays for the
// next ShowHint.
void TcxCustomGridController::HideHint() {
    hintCheckTimer_.reset();
    foundation::StopMouseTracking(this);
    hintCell_ = nullptr;
    hintArea_ = {};
    if (hintWindow_ && hintWindow_->HandleAllocated()) hintWindow_->ReleaseHandle();
}

void TcxCustomGridController::CellRemoved(TcxCustomGridCellViewInfo* cell) {
    // The null test matters because a hint shown without a cell also has a null hintCell_, which a
    // null argument would match.
    if (cell && cell == hintCell_) HideHint();
}

// --- Painting and focus ------------------------------------------------------------------

namespace {

// Gives null before the drag is in process and for drag objects not built on the grid's base, so
// those get no paint calls.
TcxCustomGridDragAndDropObject* RunningDragObject(TcxGridSite* site) {
    if (!site || site->DragAndDropState() != foundation::ddsInProcess) return nullptr;
    return dynamic_cast<TcxCustomGridDragAndDropObject*>(site->DragAndDropObject());
}

}  // namespace

void TcxCustomGridController::AfterPaint() {
    if (TcxCustomGridDragAndDropObject* object = RunningDragObject(Site())) object->AfterPaint();
}

void TcxCustomGridController::BeforePaint() {
    if (TcxCustomGridDragAndDropObject* object = RunningDragObject(Site())) object->BeforePaint();
}

void TcxCustomGridController::RunCoordinateCheck() {
    checkingCoordinates_ = true;
    // The destructor resets the flag even if CheckCoordinates throws. FocusChanged guards
    // focusing_ in the same way.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{checkingCoordinates_};
    CheckCoordinates();
}

void TcxCustomGridController::FocusChanged(bool focused) {
    focusing_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{focusing_};
    FocusGained(focused);
}

void TcxCustomGridController::FocusGained(bool focusing) {
    TcxCustomGridView* view = OwnerView();
    TcxGridSite* site = Site();
    if (!site) return;
    site->SetTabStop(view->GetTabStop());
    // Visibility is brought up to date before CanFocus is asked, since a hidden site cannot take
    // the focus. The site then takes it only if the grid already counts as focused, so a change of
    // view does not pull the focus from another control.
    ViewInfo()->UpdateVisibility(true);
    TcxCustomGrid* grid = Control();
    if (grid && grid->CountsAsFocused() && site->CanFocus()) site->SetFocus();
    if (focusing && view->IsDetail())
        if (TcxCustomGridView* master = view->MasterGridView()) master->Controller()->DetailFocused(view);
}

void TcxCustomGridController::FocusLost() {
    // Ending the input can run code that destroys the view, and this controller with it. The link
    // shows whether the view survived, so no member is touched after EndInput until it has been
    // asked.
    std::unique_ptr<TcxGridListenerLink> link(OwnerView()->AddListenerLink());
    EndInput();
    if (!link->LinkedView()) return;
    TcxGridSite* site = Site();
    if (!site) return;
    site->SetTabStop(false);
    if (!OwnerView()->IsVisible()) site->SetParent(nullptr);
}

void TcxCustomGridController::ControlFocusChanged() {
    if (TcxCustomGridViewInfo* viewInfo = ViewInfo()) viewInfo->ControlFocusChanged();
}

// --- Hit tests and design time -----------------------------------------------------------

bool TcxCustomGridController::AcceptsHitTest(TcxCustomGridHitTest* hitTest) {
    // Hit tests that belong to no view are accepted; one that names a view must name this one, so
    // a hit in a detail view is turned down by its master.
    if (!hitTest) return false;
    auto* viewHitTest = dynamic_cast<TcxCustomGridViewHitTest*>(hitTest);
    return !viewHitTest || viewHitTest->HitView() == OwnerView();
}

bool TcxCustomGridController::IsDesignHitTest(TcxCustomGridHitTest* hitTest) {
    return hitTest && (hitTest->DragAndDropObjectClass() || hitTest->HitTestCode() == htDesignSelector);
}

platform::TCursor TcxCustomGridController::GetCursor(int x, int y) {
    TcxCustomGridHitTest* hitTest = ViewInfo()->GetHitTest(x, y);
    return AcceptsHitTest(hitTest) ? hitTest->Cursor() : platform::crDefault;
}

// Created on the first call at design time; otherwise the result can be null and callers must
// allow for it.
TcxGridViewDesignController* TcxCustomGridController::DesignController() {
    TcxCustomGrid* grid = Control();
    if (!designController_ && grid && grid->IsDesigning())
        designController_ = std::make_unique<TcxGridViewDesignController>(this);
    return designController_.get();
}

platform::TObject* TcxCustomGridController::GetPatternObject(platform::TObject* object) {
    if (auto* view = dynamic_cast<TcxCustomGridView*>(object)) return view->PatternView() ? view->PatternView() : view;
    return object;
}

// --- Customization -----------------------------------------------------------------------

void TcxCustomGridController::SetCustomization(bool value) {
    // Opening is silently refused for a pattern view or a site without a handle, and the flag
    // stays false. The flag is set before CustomizationChanged, which reads it to choose between
    // opening and closing.
    if (value == inCustomization_) return;
    if (value) {
        TcxGridSite* site = Site();
        if (OwnerView()->IsPattern() || !site || !site->HandleAllocated()) return;
    }
    inCustomization_ = value;
    CustomizationChanged();
}

void TcxCustomGridController::CustomizationChanged() {
    if (inCustomization_) {
        customizationForm_ = GetCustomizationFormClass()(this);
        customizationForm_->AfterConstruction();
        customizationForm_->SetBoundsRect(GetCustomizationFormBounds());
        customizationForm_->Show();
    } else if (TcxCustomGridCustomizationForm* form = std::exchange(customizationForm_, nullptr)) {
        // The bounds are read before the form is freed, so the next opening returns to the same
        // place. The pointer is already null, which makes CustomizationFormDestroying ignore this
        // closing.
        customizationFormBounds_ = form->BoundsRect();
        platform::TObject::Free(form);
    }
    OwnerView()->DoCustomization();
}

// Serves a form that goes by itself. With the pointer and the flag both cleared,
// CustomizationChanged neither opens nor frees a form and just notifies the view.
void TcxCustomGridController::CustomizationFormDestroying(TcxCustomGridCustomizationForm* form) {
    if (form != customizationForm_) return;
    customizationFormBounds_ = form->BoundsRect();
    customizationForm_ = nullptr;
    if (!inCustomization_) return;
    inCustomization_ = false;
    CustomizationChanged();
}

TcxCustomGridCustomizationFormClass TcxCustomGridController::GetCustomizationFormClass() {
    return [](TcxCustomGridController* controller) { return new TcxCustomGridCustomizationForm(controller); };
}

TRect TcxCustomGridController::GetCustomizationFormBounds() {
    // Remembered bounds are returned uncorrected. Otherwise the form sits in the site's lower
    // right corner: with that corner at screen point (900, 700) and the default 180 by 300, it
    // gets (720, 400, 900, 700) before the correction.
    if (!foundation::RectHasNoArea(customizationFormBounds_)) return customizationFormBounds_;
    TcxGridSite* site = Site();
    const TRect client = site->ClientRect();
    const TPoint corner = site->ClientToScreen({client.Right, client.Bottom});
    TRect r{corner.X - GetCustomizationFormDefaultWidth(), corner.Y - GetCustomizationFormDefaultHeight(), corner.X,
            corner.Y};
    CorrectCustomizationFormBounds(r);
    return r;
}

void TcxCustomGridController::RefreshCustomizationForm() {
    if (customizationForm_) customizationForm_->RefreshData();
}

void TcxCustomGridController::LevelChanging(bool keepCustomization) {
    // Only the flag drops: the form stays up and the view is not notified, not even when the form
    // goes later, because CustomizationFormDestroying stops at the cleared flag.
    if (!keepCustomization) inCustomization_ = false;
}

// --- Mouse -------------------------------------------------------------------------------

void TcxCustomGridController::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    // Both values are stored before the cell is called, so its handler can already read them, and
    // they hold until the next press. A press goes to the cell under the mouse, whatever holds the
    // capture.
    doubleClicked_ = (shift & platform::ssDouble) != 0;
    mouseDownPoint_ = {x, y};
    TcxCustomGridHitTest* hitTest = ViewInfo()->GetHitTest(x, y);
    if (hitTest && hitTest->HitCell()) hitTest->HitCell()->MouseDown(hitTest, button, shift);
}

namespace {

TcxCustomGridCellViewInfo* CapturingCell(TcxGridSite* site) {
    return site ? dynamic_cast<TcxCustomGridCellViewInfo*>(site->MouseCaptureObject()) : nullptr;
}

}  // namespace

// A capturing cell gets the move wherever the mouse is, along with the hit test of the actual
// point. That may be null or belong to another cell, so the cell must not take it for its own.
// MouseUp follows the same routing.
void TcxCustomGridController::MouseMove(platform::TShiftState shift, int x, int y) {
    TcxCustomGridHitTest* hitTest = ViewInfo()->GetHitTest(x, y);
    if (TcxCustomGridCellViewInfo* cell = CapturingCell(Site()))
        cell->MouseMove(hitTest, shift);
    else if (hitTest && hitTest->HitCell())
        hitTest->HitCell()->MouseMove(hitTest, shift);
}

void TcxCustomGridController::MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    TcxCustomGridHitTest* hitTest = ViewInfo()->GetHitTest(x, y);
    if (TcxCustomGridCellViewInfo* cell = CapturingCell(Site()))
        cell->MouseUp(hitTest, button, shift);
    else if (hitTest && hitTest->HitCell())
        hitTest->HitCell()->MouseUp(hitTest, button, shift);
}

bool TcxCustomGridController::StartDragAndDrop(const TPoint& p) {
    TcxCustomGridHitTest* hitTest = ViewInfo()->GetHitTest(p);
    if (!AcceptsHitTest(hitTest)) return false;
    foundation::TcxDragAndDropObjectClass cls = hitTest->DragAndDropObjectClass();
    if (!cls) return false;
    HideHint();
    TcxGridSite* site = Site();
    // The class has to be set before the site's drag object is fetched for Init. Objects not built
    // on the grid's base start without Init.
    site->SetDragAndDropObjectClass(cls);
    if (auto* object = dynamic_cast<TcxCustomGridDragAndDropObject*>(site->DragAndDropObject())) object->Init(p, hitTest);
    return true;
}

// --- Keys and messages -------------------------------------------------------------------

bool TcxCustomGridController::HandlesMessageForMaster(unsigned param) {
    TcxCustomGridView* master = OwnerView()->MasterGridView();
    return master && master->Controller() && master->Controller()->HandlesDetailMessage(OwnerView(), param);
}

void TcxCustomGridController::MessageHook(platform::TMessage& message) {
    // Clearing the message number drops the key: if the master takes Alt+D for this detail, the
    // message goes on as number 0 and no longer as CN_SYSCHAR.
    if (message.Msg == CN_SYSCHAR && HandlesMessageForMaster(static_cast<unsigned>(message.WParam))) message.Msg = 0;
}

}  // namespace grid
