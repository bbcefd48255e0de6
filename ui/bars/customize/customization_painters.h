// The painters of the customization dialog's lists: every command row drawn
// as it would look on a bar of the manager's style (a button entry with its
// glyph strip and caption, an edit or combo entry with its caption box and
// edit box) and the check box of every toolbar row. A painter keeps no
// state: the dialog uses one shared object per painter class, chosen by the
// exact class of the manager's bar painter.
#pragma once

#include <string>

#include "platform/base/geometry.h"
#include "platform/forms/color_names.h"
#include "platform/gdi/gdi_types.h"

namespace platform {
class TCanvas;
}

namespace bars {

class TdxBarItem;
class TdxBarManager;

// None of the operations is pure, so a derived painter overrides just the steps that look
// different in its style and inherits the rest. Whatever a step needs to know about the row comes
// in as an argument (item, selected, hasButton), because one const object serves many rows and has
// nowhere to remember the current one.
class TdxBarCustomizationFormPainter {
public:
    virtual ~TdxBarCustomizationFormPainter() = default;

    // ---- Virtual operations, in slot order -------------------------------
    virtual void DrawEditCaption(platform::TCanvas* canvas, platform::TRect& rect, bool selected,
                                 TdxBarItem* item) const;
    // The rectangle is a mutable reference, as in DrawEditCaption and DrawCaptionBox, so a change
    // an override makes to it is visible to the caller's next step. DrawEditContent and
    // DrawEditInterior receive a copy, and changes there stay local. An override has to keep to
    // the same form or it no longer matches the slot.
    virtual void DrawEditFrame(platform::TCanvas* canvas, platform::TRect& rect, bool selected,
                               TdxBarItem* item) const;
    // hasButton tells an entry with a drop button from a plain edit; DrawEditEntry carries the
    // same flag.
    virtual void DrawEditContent(platform::TCanvas* canvas, platform::TRect rect, bool hasButton, bool selected,
                                 TdxBarItem* item) const;
    virtual void DrawCaptionBox(platform::TCanvas* canvas, platform::TRect& rect, bool selected, TdxBarItem* item,
                                const std::string& text) const;
    virtual void DrawEditInterior(platform::TCanvas* canvas, platform::TRect rect, bool selected,
                                  TdxBarItem* item) const;
    // The results come back through the three mutable references, while entry is read-only. The
    // order here is arrow, text, strip, but DrawEntryBackground expects arrow, strip, entry. As
    // the parameters share one type, a mixed-up order compiles without complaint.
    virtual void CalcEntryRects(TdxBarItem* item, const platform::TRect& entry, platform::TRect& arrow,
                                platform::TRect& text, platform::TRect& strip) const;
    virtual void DrawDropArrowPart(platform::TCanvas* canvas, platform::TRect rect, bool selected,
                                   TdxBarItem* item) const;
    // Takes the arrow and strip rectangles plus the whole entry, but not the text rectangle that
    // CalcEntryRects also returns.
    virtual void DrawEntryBackground(platform::TCanvas* canvas, TdxBarItem* item, bool selected,
                                     const platform::TRect& arrow, const platform::TRect& strip,
                                     const platform::TRect& entry) const;
    // The glyph step can be replaced per style, while the protected DrawGlyphCentred is not
    // virtual. A change to that helper therefore reaches whichever painters call it, and a change
    // for one style belongs in an override of this method.
    virtual void DrawEntryGlyph(platform::TCanvas* canvas, const platform::TRect& strip, bool selected,
                                TdxBarItem* item) const;
    // Works from a point and a flag, without the item, so the caller has to settle the position
    // and the highlighting first.
    virtual void DrawArrowMark(platform::TCanvas* canvas, int x, int y, bool highlighted) const;
    virtual void DrawButtonEntry(platform::TCanvas* canvas, const platform::TRect& rect, bool selected,
                                 const std::string& caption, TdxBarItem* item) const;
    // Concerns toolbar rows, so it gets no item and no selection flag. None of the four painters
    // below overrides it.
    virtual void DrawBarCheckBox(platform::TCanvas* canvas, const platform::TRect& rect, bool checked,
                                 bool enabled) const;
    virtual void DrawComboButton(platform::TCanvas* canvas, TdxBarItem* item, bool selected,
                                 platform::TRect rect) const;
    virtual void DrawEditEntry(platform::TCanvas* canvas, const platform::TRect& rect, bool hasButton,
                               bool selected, TdxBarItem* item) const;
    virtual void DrawFocus(platform::TCanvas* canvas, const platform::TRect& rect, TdxBarItem* item) const;
    // The colour queries differ in what they may depend on: BackgroundColor and StripColor see the
    // item, TextColor just the selection flag, and ListBackgroundColor neither.
    virtual platform::TColor BackgroundColor(bool selected, TdxBarItem* item) const;
    virtual platform::TColor TextColor(bool selected) const;
    virtual platform::TColor ListBackgroundColor() const;
    virtual platform::TColor StripColor(bool selected, TdxBarItem* item) const;
    // The four painters below all keep this height.
    virtual int EntryHeight() const { return 22; }
    // Virtual because the width depends on the style: 12 here, 13 in the XP painter. Layout code
    // has to ask the painter instead of assuming 12.
    virtual int DropButtonWidth() const { return 12; }

    // ---- Helpers -------------------------------------------------------------
    static platform::TSize GlyphSize(TdxBarItem* item);
    // Static like GlyphSize and HasArrow, so the answer cannot vary with the painter's style.
    static bool HasGlyphToDraw(TdxBarItem* item);
    static bool HasArrow(TdxBarItem* item);
    // The row of the command list: the item draws itself as its kind asks
    // (a plain item a button entry, an edit an edit entry, a combo an edit
    // entry with a button).
    void DrawItemEntry(platform::TCanvas* canvas, const platform::TRect& rect, bool selected,
                       TdxBarItem* item) const;

protected:
    void DrawEntryCaption(platform::TCanvas* canvas, const platform::TRect& textRect, bool selected,
                          const std::string& caption, TdxBarItem* item) const;
    void DrawGlyphCentred(platform::TCanvas* canvas, const platform::TRect& strip, bool selected,
                          TdxBarItem* item) const;
};

// Differs from the base in the focus mark alone; a change to a base default shows up here
// directly.
class TdxBarCustomizationFormStandardPainter : public TdxBarCustomizationFormPainter {
public:
    void DrawFocus(platform::TCanvas* canvas, const platform::TRect& rect, TdxBarItem* item) const override;
};

// Replaces the frames, caption box, buttons, glyph, focus mark and three of the colours. The entry
// geometry, the entry background and the outline of an edit entry still come from the base.
class TdxBarCustomizationFormFlatPainter : public TdxBarCustomizationFormPainter {
public:
    void DrawEditFrame(platform::TCanvas* canvas, platform::TRect& rect, bool selected,
                       TdxBarItem* item) const override;
    void DrawCaptionBox(platform::TCanvas* canvas, platform::TRect& rect, bool selected, TdxBarItem* item,
                        const std::string& text) const override;
    void DrawDropArrowPart(platform::TCanvas* canvas, platform::TRect rect, bool selected,
                           TdxBarItem* item) const override;
    void DrawEntryGlyph(platform::TCanvas* canvas, const platform::TRect& strip, bool selected,
                        TdxBarItem* item) const override;
    void DrawButtonEntry(platform::TCanvas* canvas, const platform::TRect& rect, bool selected,
                         const std::string& caption, TdxBarItem* item) const override;
    void DrawComboButton(platform::TCanvas* canvas, TdxBarItem* item, bool selected,
                         platform::TRect rect) const override;
    void DrawFocus(platform::TCanvas* canvas, const platform::TRect& rect, TdxBarItem* item) const override;
    platform::TColor BackgroundColor(bool selected, TdxBarItem* item) const override;
    platform::TColor TextColor(bool selected) const override;
    // The Office11 painter does not override this method or DrawFocus, so a change to either
    // affects both styles.
    platform::TColor StripColor(bool selected, TdxBarItem* item) const override;

protected:
    // The flat selection frame around a rectangle.
    static void FrameSelection(platform::TCanvas* canvas, const platform::TRect& rect, TdxBarItem* item);
    // Protected and static, like FrameSelection, so the Office11 painter can use it too; the item
    // is passed in because there is no stored state to take it from.
    static platform::TColor FlatSelectionColor(TdxBarItem* item);
};

// Descends from the flat painter, so anything not listed here falls back to the flat look first
// and to the base after that.
class TdxBarCustomizationFormOffice11Painter : public TdxBarCustomizationFormFlatPainter {
public:
    void DrawEditFrame(platform::TCanvas* canvas, platform::TRect& rect, bool selected,
                       TdxBarItem* item) const override;
    void DrawCaptionBox(platform::TCanvas* canvas, platform::TRect& rect, bool selected, TdxBarItem* item,
                        const std::string& text) const override;
    void DrawDropArrowPart(platform::TCanvas* canvas, platform::TRect rect, bool selected,
                           TdxBarItem* item) const override;
    // Of the four painters, this is the one that replaces the entry background.
    void DrawEntryBackground(platform::TCanvas* canvas, TdxBarItem* item, bool selected,
                             const platform::TRect& arrow, const platform::TRect& strip,
                             const platform::TRect& entry) const override;
    void DrawEntryGlyph(platform::TCanvas* canvas, const platform::TRect& strip, bool selected,
                        TdxBarItem* item) const override;
    void DrawButtonEntry(platform::TCanvas* canvas, const platform::TRect& rect, bool selected,
                         const std::string& caption, TdxBarItem* item) const override;
    void DrawComboButton(platform::TCanvas* canvas, TdxBarItem* item, bool selected,
                         platform::TRect rect) const override;
    platform::TColor BackgroundColor(bool selected, TdxBarItem* item) const override;
    platform::TColor TextColor(bool selected) const override;
    // The other three painters keep the base list background.
    platform::TColor ListBackgroundColor() const override;

private:
    static void FillStripGradient(platform::TCanvas* canvas, const platform::TRect& rect);
};

// Descends from the base and not from the flat painter, so flat changes do not reach it. Its
// colours, caption box and button entry are the base ones.
class TdxBarCustomizationFormXPPainter : public TdxBarCustomizationFormPainter {
public:
    void DrawEditFrame(platform::TCanvas* canvas, platform::TRect& rect, bool selected,
                       TdxBarItem* item) const override;
    // Of the four painters, this is the one that replaces the edit interior.
    void DrawEditInterior(platform::TCanvas* canvas, platform::TRect rect, bool selected,
                          TdxBarItem* item) const override;
    void DrawDropArrowPart(platform::TCanvas* canvas, platform::TRect rect, bool selected,
                           TdxBarItem* item) const override;
    void DrawEntryGlyph(platform::TCanvas* canvas, const platform::TRect& strip, bool selected,
                        TdxBarItem* item) const override;
    void DrawComboButton(platform::TCanvas* canvas, TdxBarItem* item, bool selected,
                         platform::TRect rect) const override;
    void DrawFocus(platform::TCanvas* canvas, const platform::TRect& rect, TdxBarItem* item) const override;
    int DropButtonWidth() const override { return 13; }
};

// A painter class: the shared object of one painter.
using TdxBarCustomizationFormPainterClass = const TdxBarCustomizationFormPainter*;

// The four accessors return pointers to shared const objects, so a caller must not delete them and
// can call const methods only.
TdxBarCustomizationFormPainterClass StandardCustomizationPainter();
TdxBarCustomizationFormPainterClass FlatCustomizationPainter();
TdxBarCustomizationFormPainterClass Office11CustomizationPainter();
TdxBarCustomizationFormPainterClass XPCustomizationPainter();

// The painter for a bar painter class name: compared for the exact class,
// not for descent; any other class gets the standard painter.
TdxBarCustomizationFormPainterClass CustomizationPainterForBarPainter(const std::string& barPainterClassName);
// The painter for the manager's default bar painter.
TdxBarCustomizationFormPainterClass CustomizationPainterOf(const TdxBarManager* manager);

}  // namespace bars
