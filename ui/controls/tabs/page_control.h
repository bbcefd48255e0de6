// The page control: a tab control whose tabs are the captions of its child
// pages; exactly the active page is shown. Each page keeps its tab in step
// with its caption, enabled state, image index, highlight and visibility.
#pragma once

#include <functional>
#include <vector>

#include "platform/forms/custom_control.h"
#include "ui/controls/tabs/tab_control.h"

namespace controls {

class TcxPageControl;

class TcxTabSheet : public platform::Derive<TcxTabSheet, platform::TCustomControl> {
public:
    explicit TcxTabSheet(platform::TComponent* owner);
    ~TcxTabSheet() override;
    static void DeclareMessages(platform::TMessageMap<TcxTabSheet>& map);

    TcxPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TcxPageControl* control);
    // A page control or none; any other parent aborts silently.
    void SetParent(platform::TWinControl* parent) override;
    TcxTab* Tab() const { return tab_; }
    // -1 outside a page control.
    int PageIndex() const;
    void SetPageIndex(int index);
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool value);
    bool Highlighted() const { return highlighted_; }
    void SetHighlighted(bool value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);

    platform::TNotifyEvent OnShow;
    platform::TNotifyEvent OnHide;

private:
    friend class TcxPageControl;
    void CMTextChanged(platform::TMessage& m);
    void CMEnabledChanged(platform::TMessage& m);
    void WMEraseBkgnd(platform::TMessage& m);
    void PropertyChanged();

    bool highlighted_ = false;
    int imageIndex_ = -1;
    TcxPageControl* pageControl_ = nullptr;
    TcxTab* tab_ = nullptr;
    bool tabVisible_ = true;
};

using TcxPageChangingEvent = std::function<void(platform::TObject* sender, TcxTabSheet* newPage, bool& allowChange)>;

class TcxPageControl : public platform::Derive<TcxPageControl, TcxCustomTabControl> {
public:
    explicit TcxPageControl(platform::TComponent* owner);
    ~TcxPageControl() override;
    static void DeclareMessages(platform::TMessageMap<TcxPageControl>& map);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TcxTabSheet* Pages(int index) const { return pages_.at(index); }
    TcxTabSheet* ActivePage() const { return activePage_; }
    void SetActivePage(TcxTabSheet* page);
    int ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }
    // Always wraps; nil without pages.
    TcxTabSheet* FindNextPage(TcxTabSheet* current, bool goForward, bool checkTabVisible) const;
    void SelectNextPage(bool goForward, bool checkTabVisible);

    TcxPageChangingEvent OnPageChanging;

protected:
    bool CanChange(int newIndex) override;
    void TabIndexChanged() override;
    void CloseTab(int tabIndex) override;
    bool InvisibleTabMeansNoTab() override { return true; }
    void ImagesChanged() override;
    // A dropped client gets a sheet of its own; one already on a page moves
    // that page last.
    void DockDrop(platform::TDragDockObject* source, int x, int y) override;
    void DoAddDockClient(platform::TControl* client, const platform::TRect& rect) override;
    bool DoUnDock(platform::TWinControl* newTarget, platform::TControl* client) override;
    void DoRemoveDockClient(platform::TControl* client) override;
    // A left press on a tab whose page holds a docked client drags it; a
    // double click floats it.
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void DblClick() override;

private:
    // The docked client on the page of the tab at a point, or none.
    platform::TControl* DockedClientAt(int x, int y) const;
    friend class TcxTabSheet;
    void CMDockNotification(platform::TMessage& m);
    TcxTabSheet* PageOf(platform::TControl* client) const;
    void InsertPage(TcxTabSheet* page);
    void RemovePage(TcxTabSheet* page);
    void MovePage(TcxTabSheet* page, int index);
    void SyncTab(TcxTabSheet* page);
    bool ChangeActivePage(TcxTabSheet* page);

    TcxTabSheet* activePage_ = nullptr;
    bool settingActivePage_ = false;
    bool inserting_ = false;
    std::vector<TcxTabSheet*> pages_;
    TcxTabSheet* newDockSheet_ = nullptr;
    TcxTabSheet* undockingPage_ = nullptr;
};

}  // namespace controls
