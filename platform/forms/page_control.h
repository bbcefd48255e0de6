// The page control: tabs drawn by the class library over a raised pane, one
// tab per page (TTabSheet) whose tab is visible; the active page fills the
// pane and is the only page shown.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/custom_control.h"

namespace platform {

class TPageControl;

class TTabSheet : public Derive<TTabSheet, TCustomControl> {
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;
    static void DeclareMessages(TMessageMap<TTabSheet>& map);

    TPageControl* PageControl() const { return pageControl_; }
    // The same as making the page control the parent.
    void SetPageControl(TPageControl* control);
    void SetParent(TWinControl* parent) override;
    // The place among the page control's pages.
    int PageIndex() const;
    void SetPageIndex(int index);
    // The place among the visible tabs; -1 while the tab is hidden.
    int TabIndex() const;
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool value);

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

private:
    friend class TPageControl;
    void CMTextChanged(TMessage& m);
    void CMShowingChanged(TMessage& m);

    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
};

using TTabChangingEvent = TEvent<void(TObject* sender, bool& allowChange)>;

class TPageControl : public Derive<TPageControl, TCustomControl> {
public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return activePage_; }
    // A page of another control is ignored; null shows no page.
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }
    // An index outside the pages shows no page.
    void SetActivePageIndex(int index);
    // The page after (or before) `current` whose tab is visible, wrapping round.
    TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible);
    // Moves to the next page as a click on its tab does (OnChanging may refuse).
    void SelectNextPage(bool goForward);
    // Tab `index` counts the visible tabs; empty for a bad index.
    TRect TabRect(int index);
    int IndexOfTabAt(int x, int y);
    int TabHeight();

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;

protected:
    void Paint() override;
    void AdjustClientRect(TRect& rect) override;
    void AlignControls(TControl* control, TRect& rect) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(std::uint16_t& key, TShiftState shift) override;
    virtual bool CanChange();
    virtual void Change();

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void MovePage(TTabSheet* page, int index);
    void TabsChanged();
    std::vector<TTabSheet*> VisibleTabs() const;
    // Changes the page the way the user does: asks OnChanging, then tells OnChange.
    void ChangeActivePage(TTabSheet* page);

    std::vector<TTabSheet*> pages_;
    TTabSheet* activePage_ = nullptr;
};

}  // namespace platform
