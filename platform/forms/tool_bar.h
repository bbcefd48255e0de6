// The tool bar: a strip along the top of its parent that lines its tool
// buttons up left to right in the order they were added, with separators
// between groups; buttons drawn by the class library, flat ones showing
// their edge only under the mouse, with pictures from the bar's image list
// (above the caption when captions show); buttons bound to actions take
// the action's picture and show its checked state as down.
#pragma once

#include <memory>
#include <vector>

#include "platform/forms/control_action_link.h"
#include "platform/forms/custom_control.h"

namespace platform {

class TChangeLink;
class TCustomImageList;
class TToolBar;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolButton : public Derive<TToolButton, TGraphicControl> {
public:
    explicit TToolButton(TComponent* owner);
    ~TToolButton() override;
    static void DeclareMessages(TMessageMap<TToolButton>& map);

    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    // A check button stays down after a click until the next one.
    bool Down() const { return down_; }
    void SetDown(bool value);
    TToolBar* ToolBar() const;
    // The place among the tool bar's buttons; -1 outside one.
    int Index() const;

protected:
    ClassRef<TControlActionLink> GetActionLinkClass() const override;
    void ActionChange(TObject* sender, bool checkDefaults) override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void CMMouseEnter(TMessage& m);
    void CMMouseLeave(TMessage& m);
    void CMTextChanged(TMessage& m);
    bool IsSeparator() const { return style_ == tbsSeparator || style_ == tbsDivider; }

    TToolButtonStyle style_ = tbsButton;
    int imageIndex_ = -1;
    bool down_ = false;
    bool pressed_ = false;
    bool dragging_ = false;
    bool mouseInControl_ = false;
};

// A tool button follows its action's picture and checked state too.
class TToolButtonActionLink : public Derive<TToolButtonActionLink, TControlActionLink> {
public:
    using Derive::Derive;

    // Raises EInvalidCast for a client that is not a tool button.
    void AssignClient(TObject* client) override;
    bool IsCheckedLinked() override;
    bool IsImageIndexLinked() override;
    void SetChecked(bool value) override;
    void SetImageIndex(int value) override;

private:
    TToolButton* button_ = nullptr;
};

class TToolBar : public Derive<TToolBar, TCustomControl> {
public:
    explicit TToolBar(TComponent* owner);
    ~TToolBar() override;
    static void DeclareMessages(TMessageMap<TToolBar>& map);

    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    TToolButton* Buttons(int index) const;
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    bool ShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool value);
    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int value);
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(int value);
    // Pixels before the first button.
    int Indent() const { return indent_; }
    void SetIndent(int value);
    // The buttons' pictures, by their ImageIndex; null for none.
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void AlignControls(TControl* control, TRect& rect) override;
    void Paint() override;

private:
    friend class TToolButton;
    void CMControlChange(TMessage& m);
    void RemoveButton(TToolButton* button);
    void ButtonsChanged();

    void ImagesChanged(TObject*);

    std::vector<TToolButton*> buttons_;
    TCustomImageList* images_ = nullptr;
    std::unique_ptr<TChangeLink> imageChangeLink_;
    bool flat_ = false;
    bool showCaptions_ = false;
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
    int indent_ = 0;
};

}  // namespace platform
