// Dragging links while customizing: a link moved or copied to another place
// on a bar or menu, dragged off to remove it, or dragged a few pixels
// sideways to start or end a group; a command dragged onto a bar. The drag
// runs its own message loop with the mouse captured: Ctrl copies, Esc
// cancels, the cursor tells what a drop would do and an inverted mark shows
// where the link would land.
#pragma once

#include <memory>
#include <string>

#include "platform/base/geometry.h"
#include "platform/user/types.h"
#include "ui/bars/design/drop_mark.h"

namespace platform {
class TListBox;
}

namespace bars {

class TCustomdxBarControl;
class TdxBarItem;
class TdxBarItemControl;
class TdxBarItemLink;
class TdxBarManager;

enum TdxBarDragPhase { dpNone, dpNoDrop, dpRegroup, dpCategory, dpCopy, dpMove };

class TdxBarDragInfo {
public:
    explicit TdxBarDragInfo(TdxBarManager* manager);
    ~TdxBarDragInfo();
    TdxBarDragInfo(const TdxBarDragInfo&) = delete;
    TdxBarDragInfo& operator=(const TdxBarDragInfo&) = delete;

    // Takes the capture for the drag of the link, or of a command of the
    // item when there is no link.
    void BeginDrag(TdxBarItem* item, TdxBarItemLink* link);
    // Until the button is released, Esc is pressed, the capture goes or the
    // application quits.
    void RunDragLoop();
    // Gives back the capture, the cursor and the bar under the mark.
    void EndDrag();

    TdxBarDragPhase Phase() const { return phase_; }
    bool MarkVisible() const { return markShown_; }
    TCustomdxBarControl* Target() const;

private:
    struct WindowRef {
        TCustomdxBarControl* window = nullptr;
        std::weak_ptr<void> alive;
        TCustomdxBarControl* Get() const { return alive.expired() ? nullptr : window; }
        void Set(TCustomdxBarControl* value);
    };

    platform::TListBox* CategoryList() const;
    bool TrackCategoryList(platform::POINT cursor);
    void HandleMousePosition(platform::POINT cursor);
    void FindTarget(platform::POINT screen);
    TdxBarItemLink* LinkUnder() const;
    bool DropPossible() const;
    bool DropLeavesLinkInPlace() const;
    void SetPhase(TdxBarDragPhase phase);
    void UpdateCursorAndMark();
    void ShowMark();
    void HideMark();
    void Drop(platform::POINT cursor);
    void Regroup(platform::POINT cursor);
    void Insert(bool move);
    void Refuse(const std::string& text);

    TdxBarManager* manager_;
    TdxBarItem* item_ = nullptr;
    TdxBarItemLink* link_ = nullptr;
    WindowRef source_;
    platform::POINT start_{};
    platform::HCURSOR oldCursor_ = nullptr;
    platform::HWND captureWindow_ = nullptr;
    TdxBarDragPhase phase_ = dpNone;
    int lockCount_ = 0;
    bool updatePending_ = false;
    // Where the mouse is: the bar window that would take the drop, the link
    // under the mouse and how the window sees the point.
    WindowRef target_;
    TdxBarItemLink* linkUnder_ = nullptr;
    bool beforeGroup_ = false;
    bool firstPart_ = false;
    bool vertical_ = false;
    bool vetoed_ = false;
    // The mark as it stands on the screen.
    bool markShown_ = false;
    WindowRef markWindow_;
    TdxBarDropMark mark_{};
};

// Begins, runs and always ends a drag of the manager's link or command.
void DragBarItem(TdxBarManager* manager, TdxBarItem* item, TdxBarItemLink* link);
// A press on a link's control while customizing: the link is dragged once
// the mouse leaves the system's drag rectangle around the press; a release
// before that leaves everything as it was. False when no drag ran.
bool DragLinkOnPress(TCustomdxBarControl* window, TdxBarItemControl* control);

}  // namespace bars
