// The helpers that take over the customization dialog's toolbar, category
// and command lists (window procedure, drawing, mouse and keys, rebuilding
// on the dialog's registered messages), and the flat drop-down button that
// opens the design-time popups.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/control_types.h"
#include "platform/forms/custom_control.h"
#include "platform/forms/std_listbox.h"

namespace bars {

class TdxBarCustomCustomizationForm;
class TdxBarManager;

class TdxBarCustomizationFormListBoxHelper {
public:
    TdxBarCustomizationFormListBoxHelper(TdxBarCustomCustomizationForm* owner, platform::TCustomListBox* listBox);
    virtual ~TdxBarCustomizationFormListBoxHelper();
    TdxBarCustomizationFormListBoxHelper(const TdxBarCustomizationFormListBoxHelper&) = delete;
    TdxBarCustomizationFormListBoxHelper& operator=(const TdxBarCustomizationFormListBoxHelper&) = delete;

    TdxBarCustomCustomizationForm* Owner() const { return owner_; }
    platform::TCustomListBox* ListBox() const { return listBox_; }
    TdxBarManager* BarManager() const;
    bool IsDesigning() const;

protected:
    virtual void WndProc(platform::TMessage& message);
    void DefaultWndProc(platform::TMessage& message);

private:
    TdxBarCustomCustomizationForm* owner_;
    platform::TCustomListBox* listBox_;
    platform::TWndMethod previous_;
};

class TdxBarCustomizationFormBarListHelper : public TdxBarCustomizationFormListBoxHelper {
public:
    TdxBarCustomizationFormBarListHelper(TdxBarCustomCustomizationForm* owner, platform::TCustomListBox* listBox);
    // Whether the point (client) lies on the check square of a row.
    bool InCheckArea(platform::TPoint point);

protected:
    void WndProc(platform::TMessage& message) override;

private:
    void Click(platform::TObject* sender);
    void DrawItem(platform::TWinControl* control, int index, platform::TRect rect, platform::TOwnerDrawState state);
    void MouseDown(platform::TObject* sender, platform::TMouseButton button, platform::TShiftState shift, int x,
                   int y);
    void KeyDown(platform::TObject* sender, std::uint16_t& key, platform::TShiftState shift);
};

class TdxBarCustomizationFormCategoryListHelper : public TdxBarCustomizationFormListBoxHelper {
public:
    TdxBarCustomizationFormCategoryListHelper(TdxBarCustomCustomizationForm* owner, platform::TCustomListBox* listBox);

protected:
    void WndProc(platform::TMessage& message) override;

private:
    void Click(platform::TObject* sender);
    void DragOver(platform::TObject* sender, platform::TObject* source, int x, int y, platform::TDragState state,
                  bool& accept);
    void EndDrag(platform::TObject* sender, platform::TObject* target, int x, int y);
    void KeyDown(platform::TObject* sender, std::uint16_t& key, platform::TShiftState shift);
    void MouseDown(platform::TObject* sender, platform::TMouseButton button, platform::TShiftState shift, int x,
                   int y);

    std::int32_t draggedIndex_ = -1;
};

class TdxBarCustomizationFormItemsListHelper : public TdxBarCustomizationFormListBoxHelper {
public:
    TdxBarCustomizationFormItemsListHelper(TdxBarCustomCustomizationForm* owner, platform::TCustomListBox* listBox);

protected:
    void WndProc(platform::TMessage& message) override;

private:
    void Click(platform::TObject* sender);
    void DblClick(platform::TObject* sender);
    void KeyDown(platform::TObject* sender, std::uint16_t& key, platform::TShiftState shift);
    void MouseDown(platform::TObject* sender, platform::TMouseButton button, platform::TShiftState shift, int x,
                   int y);
    void MouseUp(platform::TObject* sender, platform::TMouseButton button, platform::TShiftState shift, int x, int y);
};

// Where a dragged command goes: the dragging of items onto bars lives
// with the bars' drag machinery, which installs this hook.
using TdxStartItemDragProc = void (*)(TdxBarManager* manager, platform::TComponent* item);
void SetStartItemDragProc(TdxStartItemDragProc proc);

// The height of a text in the list's font, measured apart from the canvas
// a row is being drawn on.
int TextHeightOf(platform::TCustomListBox* list, const std::string& text);

class TCheckableButton : public platform::Derive<TCheckableButton, platform::TGraphicControl> {
public:
    explicit TCheckableButton(platform::TComponent* owner);

    bool IsDown() const { return isDown_; }
    void SetIsDown(bool value);
    platform::TComponent* AttachedMenu() const { return attachedMenu_; }
    void SetAttachedMenu(platform::TComponent* menu);
    // The left edge 5 pixels right of the control, the right edge kept.
    void PlaceRightOf(platform::TControl* control);
    // The attached menu closed up.
    void MenuCloseUp(platform::TObject* sender);

protected:
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void Paint() override;
    void WndProc(platform::TMessage& message) override;

private:
    bool isDown_ = false;
    platform::TComponent* attachedMenu_ = nullptr;
    bool closeUpClick_ = false;
};

}  // namespace bars
