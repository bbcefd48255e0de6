// The status bar: a row of panels along the bottom of a form, or one simple
// panel, drawn by the class library, with a size grip in the corner of a
// sizeable form; with AutoHint it shows the application's hint.
#pragma once

#include <string>

#include "platform/forms/custom_control.h"
#include "platform/rtl/collection.h"

namespace platform {

class TStatusBar;

enum TStatusPanelStyle { psText, psOwnerDraw };
enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };

class TStatusPanel : public Derive<TStatusPanel, TCollectionItem> {
public:
    explicit TStatusPanel(TCollection* collection);

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    int Width() const { return width_; }
    void SetWidth(int width);
    TStatusPanelStyle Style() const { return style_; }
    void SetStyle(TStatusPanelStyle style);
    TStatusPanelBevel Bevel() const { return bevel_; }
    void SetBevel(TStatusPanelBevel bevel);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    void Assign(TPersistent* source) override;

private:
    std::string text_;
    int width_ = 50;
    TStatusPanelStyle style_ = psText;
    TStatusPanelBevel bevel_ = pbLowered;
    TAlignment alignment_ = taLeftJustify;
};

class TStatusPanels : public Derive<TStatusPanels, TCollection> {
public:
    explicit TStatusPanels(TStatusBar* bar);
    TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
    TStatusPanel* Items(int index) const { return static_cast<TStatusPanel*>(TCollection::Items(index)); }
    TPersistent* GetOwner() override;

protected:
    void Update(TCollectionItem* item) override;

private:
    TStatusBar* bar_;
};

using TDrawPanelEvent = TEvent<void(TStatusBar* bar, TStatusPanel* panel, const TRect& rect)>;

class TStatusBar : public Derive<TStatusBar, TCustomControl> {
public:
    explicit TStatusBar(TComponent* owner);
    ~TStatusBar() override;

    TStatusPanels* Panels() const { return panels_.get(); }
    // One panel over the whole bar showing SimpleText instead of the panels.
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool value);
    const std::string& SimpleText() const { return simpleText_; }
    void SetSimpleText(const std::string& text);
    // Drawn only while the bar's form can be resized by its border.
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool value);
    bool SizeGripShown();
    bool AutoHint() const { return autoHint_; }
    void SetAutoHint(bool value) { autoHint_ = value; }
    // The rectangle of panel `index` (of the simple panel for -1), frame included.
    TRect PanelRect(int index);
    // Takes the application's hint when AutoHint is on: OnHint when set,
    // otherwise the simple text (simple bar or no panels) or the first
    // panel's text. False when AutoHint is off.
    bool ShowApplicationHint(const std::string& hint);

    TNotifyEvent OnHint;
    // Draws the panels of style psOwnerDraw, inside their frames.
    TDrawPanelEvent OnDrawPanel;

protected:
    void Paint() override;
    virtual void DrawPanel(TStatusPanel* panel, const TRect& rect);

private:
    void DrawPart(const TRect& part, TStatusPanelBevel bevel, const std::string& text,
                  TAlignment alignment, TStatusPanel* ownerDrawn);

    std::unique_ptr<TStatusPanels> panels_;
    bool simplePanel_ = false;
    std::string simpleText_;
    bool sizeGrip_ = true;
    bool autoHint_ = false;
};

// Hands the application's hint to the first visible status bar with AutoHint
// on the active form, then on the main form; false when none took it.
bool ShowHintInStatusBars(const std::string& hint);

}  // namespace platform
