// The base painter's table of operations: their slot order, the answers of
// its metrics, colours and look questions, the operations that draw nothing
// and leave the sheet untouched, and the GDI objects that stay balanced.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/user/system.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/painters/tests/painter_stubs.h"

namespace bars::testing {
namespace {

using namespace platform;

// The vtable slot of a virtual member function (Itanium C++ ABI: the
// pointer holds 1 + the slot's byte offset); -1 when not virtual.
template <class M>
long SlotOf(M method) {
    // Mirrors the two words of an Itanium member pointer: the function word first, then the
    // adjustment of this. Only the first is read below.
    struct {
        std::uintptr_t ptr;
        std::ptrdiff_t adjust;
    } raw{};
    // Stops the build where member pointers have another size, instead of letting the slots be
    // read from the wrong bytes.
    static_assert(sizeof(M) == sizeof(raw));
    // A member pointer cannot be cast to an integer, so its bytes are copied, which also keeps
    // clear of the aliasing rules.
    std::memcpy(&raw, &method, sizeof(raw));
    // An even word is the address of an ordinary function, an odd one stands for a virtual one.
    // This is the generic form of the ABI; its ARM variants keep that bit in the adjustment word.
    if ((raw.ptr & 1) == 0) return -1;
    // The flag is taken off and the byte offset divided by the pointer size: with 8-byte pointers
    // a word of 17 gives (17 - 1) / 8 = slot 2.
    return static_cast<long>((raw.ptr - 1) / sizeof(void*));
}

// A painter of another look that overrides nothing.
class PlainPainter : public Derive<PlainPainter, TdxBarPainter> {
public:
    // The last slot of the base of every painter.
    static long BaseLastSlot() { return SlotOf(&PlainPainter::GetInterface); }
};

// Pairs an operation's name, for the failure message, with its slot. The name must not be
// overloaded, as the template could not tell which overload is meant.
#define SLOT(name) {#name, SlotOf(&PlainPainter::name)}

// Pins the vtable layout of the painter. An operation inserted, removed or moved in the class
// shifts the slots after it and fails here until this list follows the same order; one appended at
// the end needs an entry of its own to be covered.
TEST(BarPainterSlots, EveryOperationIsVirtualAndFollowsTheOrderOfItsDeclaration) {
    const std::vector<std::pair<const char*, long>> slots = {
        SLOT(FillBarWindowClient), SLOT(PaintBarNonClient), SLOT(FloatingCaptionRect), SLOT(OwnsBarNonClient),
        SLOT(WantsDoubleBuffer), SLOT(AllowsLargeIcons), SLOT(CalcButtonTextRect), SLOT(PaintGlyphFrame),
        SLOT(PaintCheckGlyph), SLOT(PaintCheckMark), SLOT(PaintDropArrow), SLOT(PaintLargeArrow),
        SLOT(PaintHotFrame), SLOT(ItemTextSysColor), SLOT(DisabledTextColorPair), SLOT(ItemTextColor),
        SLOT(ArrowColor), SLOT(FadesDisabledImages), SLOT(PaintsNonRecentRowsItself), SLOT(SupportsFading),
        SLOT(SubItemTextSelected), SLOT(ArrowsUseTextColor), SLOT(HintPosition), SLOT(CreateHintViewInfo),
        SLOT(IsSmallMark), SLOT(FloatingCaptionColor), SLOT(CaptionTextColor), SLOT(CaptionGlyphColor),
        SLOT(PaintSizeGrip), SLOT(PaintCaptionDropArrow), SLOT(PaintMarkChevrons), SLOT(PaintMarkBackground),
        SLOT(PaintMarkGlyphs), SLOT(FloatingCaptionTextLeft), SLOT(MarkGlyphSysColor), SLOT(DrawItemCaptionText),
        SLOT(ButtonTextIndents), SLOT(CaptionTextExtent), SLOT(AddDropDownWidth), SLOT(EllipsisDotLift),
        SLOT(CalcCustomButtonRect), SLOT(CustomButtonWidth), SLOT(PaintEllipsisDot), SLOT(PaintEllipsisDots),
        SLOT(PaintComboArrow), SLOT(FillColorRect), SLOT(PaintScrollArrow), SLOT(PaintSubMenuScrollButton),
        SLOT(PaintScrollButtonNeighbour), SLOT(PaintScrollButtonSeparator), SLOT(SubMenuScrollButtonRect),
        SLOT(SubMenuScrollButtonHeight), SLOT(ScrollArrowSize), SLOT(PaintExpandChevrons), SLOT(PaintExpandButton),
        SLOT(PaintExpandButtonFrame), SLOT(SubMenuInlineScrollButtons), SLOT(EditTextAreaRect), SLOT(PaintSpinArrow),
        SLOT(PaintCalendarButtonText), SLOT(CalcButtonPartRects), SLOT(CalcComboPartRects),
        SLOT(CalcComboPartRectsInRect), SLOT(CalcEditPartRects), SLOT(CalcItemPartRects), SLOT(ItemTextColors),
        SLOT(BarBorderSizes), SLOT(ToolbarsAutoAlignOffset), SLOT(SubMenuPopupOffset), SLOT(IconAreaSize),
        SLOT(HalfFontHeight), SLOT(BarTextSize), SLOT(PopupBorderWidth), SLOT(CalcGlyphRect),
        SLOT(FillItemBackground), SLOT(FrameItemBackground), SLOT(PaintDisabledShadow), SLOT(FillParentBackground),
        SLOT(PaintGlyphArea), SLOT(PaintGlyph), SLOT(PaintMenuItemBackground), SLOT(DrawItemText),
        SLOT(PaintLowered), SLOT(PaintComboButtonBackground), SLOT(CaptionOffsets), SLOT(GlyphBrush),
        SLOT(DownGlyphShift), SLOT(PressedGlyphShift), SLOT(GlyphFlatFlag), SLOT(IsFlatStyle),
        SLOT(UsesFlatSelection), SLOT(ButtonTextSelected), SLOT(GlyphNeedsBackground), SLOT(GlyphDrawModeFlag),
        SLOT(GlyphBackgroundWanted), SLOT(PressedUsesSelectedLook), SLOT(LoweredBorderWidth), SLOT(MenuItemIndent),
        SLOT(GripGap), SLOT(FrameWidthX), SLOT(FrameWidthY), SLOT(GriplessIndent), SLOT(GripAreaSize),
        SLOT(GripSize), SLOT(ButtonArrowWidth), SLOT(LargeButtonArrowWidth), SLOT(SubMenuBeginGroupIndent),
        SLOT(DrawDockBackground), SLOT(HasOwnDockBackground), SLOT(BarExtraIndent), SLOT(BarUsesFlatFrame),
        SLOT(BarFrameFlat), SLOT(BarWindowOwnerBrush), SLOT(DockRowSpacing), SLOT(DrawDockBackgroundUnderBar),
        SLOT(FillBarBackground), SLOT(FillBarWindowRect), SLOT(BarBrush), SLOT(BarBrushOf), SLOT(CheckedBrush),
        SLOT(SubMenuBrush), SLOT(SelectedBrush), SLOT(ComboArrowWidthForText), SLOT(EditHeightForText),
        SLOT(EditBorderSize), SLOT(BarResized), SLOT(HasSubMenuBackBrush), SLOT(ShowsQuickCustomizeMark),
        SLOT(BarSeparatorMargin), SLOT(BarSeparatorSize), SLOT(DockedBarFrameWidths), SLOT(DockedBarFrameWidth),
        SLOT(BarBorderWidths), SLOT(FloatingCaptionBandHeight), SLOT(PaintCaptionBackground),
        SLOT(SmallCaptionHeight), SLOT(CaptionHasBackground), SLOT(CloseButtonSize), SLOT(PaintBarBackground),
        SLOT(PaintBarSeparator), SLOT(PaintCaptionButtonFace), SLOT(PaintCloseButton), SLOT(PaintDockedBarBorder),
        SLOT(PaintFloatingBorder), SLOT(PaintFloatingCaption), SLOT(PaintCaptionCustomizeButton), SLOT(PaintMark),
        SLOT(PaintMDIButton), SLOT(PaintStatusBarSizeGrip), SLOT(PaintStatusBarTopBorder), SLOT(FloatingSideIndent),
        SLOT(MarkBounds), SLOT(MarkRect), SLOT(InvalidateMark), SLOT(FloatingTopIndent), SLOT(FloatingBottomIndent),
        SLOT(MarkSize), SLOT(PaintStatusBarBackground), SLOT(StatusBarContentOffsets), SLOT(StatusBarTopBorderHeight),
        SLOT(SizeGripSize), SLOT(BarBrushEx), SLOT(SquareRect), SLOT(PaintQuickCustomizeCheckFrame),
        SLOT(QuickCustomizeFloatingLayout), SLOT(ParentTextSize), SLOT(MenuTextIndents), SLOT(ItemBrush),
        SLOT(ArrowPartUsesBrush), SLOT(ItemDrawnSelected), SLOT(FlatPressedLook), SLOT(RepaintAfterDropDown),
        SLOT(ButtonHeightPadding), SLOT(ButtonWidthPadding), SLOT(ButtonHeightForImage), SLOT(ButtonWidthForImage),
        SLOT(ButtonSizeForImage), SLOT(SmallArrowSize), SLOT(AdjustItemHeight), SLOT(AdjustItemWidth),
        SLOT(ShiftPressedContent), SLOT(ShiftDownContent), SLOT(PaintButton), SLOT(PaintButtonCaption),
        SLOT(PaintButtonArrow), SLOT(PaintArrowPartBackground), SLOT(PaintSplitArrowPart), SLOT(PaintSubItemArrow),
        SLOT(ComboArrowColor), SLOT(ComboButtonBrush), SLOT(ComboButtonGap), SLOT(ComboFrameWidths),
        SLOT(PaintComboButton), SLOT(PaintComboButtonFace), SLOT(DropDownListBorderSize),
        SLOT(PaintDropDownListBorder), SLOT(SubMenuHasIconStrip), SLOT(SubMenuOffsetsRecentGroup),
        SLOT(SubMenuArrowIndent), SLOT(ArrowWidthForTextSize), SLOT(SubMenuGroupGap), SLOT(SubMenuFrameTotal),
        SLOT(SubMenuInnerBorder), SLOT(SubMenuBorderWidth), SLOT(CalcSubMenuMetrics), SLOT(SubMenuBorderWidths),
        SLOT(DetachCaptionHeight), SLOT(SubMenuIconAreaWidth), SLOT(SubMenuTextStart), SLOT(MenuTextVerticalInset),
        SLOT(ArrowSizeForHeight), SLOT(BaseTextSize), SLOT(MenuItemIconRect), SLOT(MenuItemTextRect),
        SLOT(MenuItemTextIndent), SLOT(MenuSeparatorRect), SLOT(SubMenuDetachCaptionRect),
        SLOT(PaintScrollButtonFrame), SLOT(FillSubMenuBackground), SLOT(PaintSubMenuBorder),
        SLOT(PaintSubMenuClientBorder), SLOT(PaintDetachCaption), SLOT(PaintMenuSeparator), SLOT(PaintMenuItemFrame),
        SLOT(PaintSubMenuSeparator), SLOT(SubMenuBackBrushOf), SLOT(SubMenuTextSize), SLOT(SubMenuBackBrush),
        SLOT(PaintAppMenuBorder), SLOT(PaintAppMenuButtonBackground), SLOT(PaintAppMenuBackground),
        SLOT(AppMenuContentOffsets), SLOT(PaintExtraPaneBackground), SLOT(PaintExtraPaneSeparator),
        SLOT(PaintWindowItemText), SLOT(InitLookAndFeel), SLOT(EditBackColor), SLOT(BarBrushColor),
        SLOT(EditBackColorOf), SLOT(EditTextColor), SLOT(EditDisabledTextColor), SLOT(EditTextColorOf),
        SLOT(EditColors), SLOT(ItemIsSelected), SLOT(PaintComboItem), SLOT(PaintEdit), SLOT(EditBorderWidths),
        SLOT(PaintEditParts), SLOT(PaintEditFrame), SLOT(PaintEditCaption), SLOT(PaintEditSelection),
        SLOT(PaintEditGlyph), SLOT(EditCaptionHasBackground), SLOT(EditInNonRecentBand), SLOT(PaintEditContent),
        SLOT(EditShowsIcon), SLOT(EditPartIndents), SLOT(EditCaptionIndent), SLOT(EditMenuCaptionIndent),
        SLOT(EditPlainCaptionIndent), SLOT(EditCaptionGap), SLOT(EditMenuGlyphIndents), SLOT(EditCaptionBrush),
        SLOT(EditGlyphValue), SLOT(EditTextChanged), SLOT(ComboButtonInFrame), SLOT(HasCustomButtonPart),
        SLOT(CustomButtonOffset), SLOT(CustomButtonInsets), SLOT(PaintCustomButton), SLOT(PaintCustomButtonFrame),
        SLOT(CalcDropDownWindowRect), SLOT(PaintDropDownSysPanel), SLOT(SysPanelHeight), SLOT(IsCalendarFlat),
        SLOT(PaintCalendarButton), SLOT(CalendarHeaderColor), SLOT(SpinArrowPosition), SLOT(SpinTextRight),
        SLOT(SpinArrowSize), SLOT(SpinButtonRect), SLOT(SpinButtonInsets), SLOT(SpinButtonWidth),
        SLOT(SpinButtonState), SLOT(PaintSpinButton), SLOT(PaintSpinBackground), SLOT(ProgressColor),
        SLOT(ProgressBarHeight), SLOT(PaintProgressBar), SLOT(PaintProgressBackground), SLOT(PaintProgressBlocks),
        SLOT(PaintProgressSolid), SLOT(PaintProgressBlock), SLOT(HeaderBrush), SLOT(HeaderTextSize),
        SLOT(HeaderTextIndent), SLOT(HeaderSelected), SLOT(HeaderArrowHighlighted), SLOT(PaintHeaderArrow),
        SLOT(PaintHeaderBackground), SLOT(PaintHeader), SLOT(PaintStaticBackground), SLOT(PaintControlFrame),
        SLOT(PaintStaticItem), SLOT(PaintStaticFrame), SLOT(StaticHasOwnBrush), SLOT(FrameWidthsOfKind),
        SLOT(StaticTextIndents), SLOT(CaptionedSeparatorLineHeight), SLOT(MenuSeparatorHeight),
        SLOT(PaintSeparatorCaption), SLOT(PaintSeparatorItem), SLOT(PaintSeparatorLine), SLOT(ScreenTipTextColor),
        SLOT(ScreenTipTitleColor), SLOT(ScreenTipSeparatorHeight), SLOT(PaintScreenTipBackground),
        SLOT(PaintScreenTipSeparator)};
    // The painter's own operations follow those of its base one by one.
    long previous = PlainPainter::BaseLastSlot();
    // Each slot must be exactly one more than the one before, counted on from the last slot of the
    // painters' base. If that base ended at slot 9, FillBarWindowClient would have to be 10 and
    // PaintBarNonClient 11.
    for (const auto& [name, slot] : slots) {
        // Checked before the order, so that a function which lost its virtual is named as such and
        // not reported as misplaced. ASSERT ends the test at the first wrong name, the one to look
        // at.
        ASSERT_NE(slot, -1) << name << " is not virtual";
        ASSERT_EQ(slot, previous + 1) << name << " is out of its place";
        previous = slot;
    }
}

#undef SLOT

// Covers both ways to make a painter without naming its constructor: the class reference that
// RegisterStandardPainters also uses, and the general ClassRef.
TEST(BarPainterSlots, APainterIsMadeFromItsClassReference) {
    const TdxBarPainterClass plain = BarPainterClassOf<PlainPainter>();
    EXPECT_EQ(plain.Class->name, "PlainPainter");
    // The painter comes back as a pointer to its base type, yet the next lines must see the class
    // it was made from.
    TdxBarPainter* painter = plain.Create(nullptr);
    EXPECT_EQ(painter->ClassName(), "PlainPainter");
    // PlainPainter overrides nothing, so this answer has to come from the base.
    EXPECT_FALSE(painter->SupportsFading());
    // What a painter class reference creates goes back through the same reference, not through
    // delete.
    plain.Release(painter);
    // Here the object belongs to the caller, who deletes it as a TObject below; Is checks its real
    // type behind that pointer.
    TObject* made = ClassRef<TdxBarPainter>::Of<TdxBarPainter>().Create();
    EXPECT_TRUE(made->Is<TdxBarPainter>());
    delete made;
}

// Gives each test a base painter of its own, next to the sheet, window, item and manager that come
// with PainterTest. Changes a test makes to them end with that test, since gtest builds a new
// fixture for each.
class BarPainterTableTest : public PainterTest {
protected:
    TdxBarPainter painter;
};

// A table of numbers the base look promises. The answers are lambdas that run in table order in
// the loop at the end, not while the table is built, so a row that changes the window or the
// manager has to put back what later rows rely on.
TEST_F(BarPainterTableTest, MetricsGiveTheBaseAnswers) {
    // Shared by the lambdas as the output of ButtonSizeForImage. They capture it by reference and
    // each row fills it again before reading a side.
    TSize size;
    struct Case {
        const char* name;
        std::function<int()> answer;
        int expected;
    };
    // Text heights depend on the font, so the expected sizes are built from the height measured on
    // the sheet: a bar's text size is that height plus 6.
    const int wg = sheet->Canvas()->TextHeight("Wg");
    const std::vector<Case> cases = {
        {"ButtonSizeForImage 16 width", [&] { painter.ButtonSizeForImage(16, 0, size); return size.cx; }, 23},
        {"ButtonSizeForImage 16 height", [&] { painter.ButtonSizeForImage(16, 0, size); return size.cy; }, 22},
        {"ButtonSizeForImage 32 width", [&] { painter.ButtonSizeForImage(32, 2, size); return size.cx; }, 39},
        {"ButtonSizeForImage 32 height", [&] { painter.ButtonSizeForImage(32, 2, size); return size.cy; }, 38},
        {"ButtonArrowWidth 11", [&] { return painter.ButtonArrowWidth(manager); }, 11},
        {"ButtonArrowWidth 11 large icons",
         [&] { manager->SetLargeIcons(true); const int w = painter.ButtonArrowWidth(manager);
               // Large icons widen the arrow part from 11 to 23. The flag is cleared before the
               // result is returned, or the rows after it would measure large buttons.
               manager->SetLargeIcons(false); return w; }, 23},
        {"ButtonArrowWidth 12 made odd",
         [&] { manager->SetButtonArrowWidth(12); const int w = painter.ButtonArrowWidth(manager);
               // An even width is raised to the next odd one, 12 to 13. The stored width then goes
               // back to the 11 that the first arrow row expects.
               manager->SetButtonArrowWidth(11); return w; }, 13},
        {"LargeButtonArrowWidth", [&] { return painter.LargeButtonArrowWidth(manager); }, 13},
        {"BarTextSize", [&] { return painter.BarTextSize(sheet->Canvas()); }, wg + 6},
        {"SubMenuTextSize", [&] { return painter.SubMenuTextSize(sheet->Canvas()); }, wg + 6},
        {"IconAreaSize", [&] { return painter.IconAreaSize(&window); }, 22},
        {"IconAreaSize large menu icons at 1.5",
         [&] { window.largeMenuIcons = true; window.ratio = 1.5; const int s = painter.IconAreaSize(&window);
               // Large menu icons at a ratio of 1.5 take 60 where the plain window gives 22; both
               // settings are undone for the rows below.
               window.largeMenuIcons = false; window.ratio = 1; return s; }, 60},
        {"HalfFontHeight", [&] { window.font->SetHeight(-13); return painter.HalfFontHeight(&item); }, 6},
        {"MenuItemIndent on a toolbar", [&] { return painter.MenuItemIndent(&item); }, 0},
        {"MenuItemIndent in a submenu",
         [&] { window.kind = wkSubMenu; const int i = painter.MenuItemIndent(&item); window.kind = wkToolbar;
               // The same item needs no indent on a toolbar and 23 in a submenu, so the window's
               // kind is switched for one question only.
               return i; }, 23},
        {"MarkSize", [&] { return painter.MarkSize(&window); }, 11},
        {"GripSize", [&] { return painter.GripSize(&window); }, 3},
        {"BarSeparatorSize", [&] { return painter.BarSeparatorSize(); }, 6},
        {"BarSeparatorMargin", [&] { return painter.BarSeparatorMargin(&window); }, 2},
        {"DockedBarFrameWidth", [&] { return painter.DockedBarFrameWidth(); }, 1},
        {"PopupBorderWidth", [&] { return painter.PopupBorderWidth(); }, 2},
        {"BaseTextSize", [&] { return painter.BaseTextSize(); }, 19},
        {"ScrollArrowSize 22", [&] { return painter.ScrollArrowSize(22); }, 6},
        {"ArrowWidthForTextSize 22", [&] { return painter.ArrowWidthForTextSize(22); }, 16},
        {"ArrowSizeForHeight 15", [&] { return painter.ArrowSizeForHeight(15); }, 4},
        {"SubMenuGroupGap", [&] { return painter.SubMenuGroupGap(&window); }, 10},
        {"SubMenuFrameTotal", [&] { return painter.SubMenuFrameTotal(&window, false); }, 2},
        {"DetachCaptionHeight", [&] { return painter.DetachCaptionHeight(&window); }, 10},
        {"SubMenuTextStart", [&] { window.sideStrip = 5; const int s = painter.SubMenuTextStart(&window);
                                   // The side strip is set to 5 just for this row, where the text
                                   // starts at 27, and removed again, since other submenu rows use
                                   // the same window.
                                   window.sideStrip = 0; return s; }, 27},
        {"MenuItemTextIndent", [&] { return painter.MenuItemTextIndent(Params(ptMenu)); }, 25},
        {"ParentTextSize", [&] { return painter.ParentTextSize(Params(ptMenu)); }, 22},
        {"ComboArrowWidthForText 7", [&] { return painter.ComboArrowWidthForText(&window, 7); }, 13},
        {"EditHeightForText 13", [&] { return painter.EditHeightForText(&window, 13); }, 22},
        {"CustomButtonWidth of 22 high", [&] { return painter.CustomButtonWidth(0, TRect{0, 0, 40, 22}); }, 16},
        {"MenuSeparatorHeight", [&] { return painter.MenuSeparatorHeight(); }, 2},
        {"CaptionedSeparatorLineHeight", [&] { return painter.CaptionedSeparatorLineHeight(); }, 2},
        {"ProgressBarHeight", [&] { return painter.ProgressBarHeight(); }, 12},
        {"HeaderTextIndent", [&] { return painter.HeaderTextIndent(); }, 5},
        {"ScreenTipSeparatorHeight", [&] { return painter.ScreenTipSeparatorHeight(); }, 3},
        {"DropDownListBorderSize", [&] { return painter.DropDownListBorderSize(); }, 2},
        {"EditCaptionGap", [&] { return painter.EditCaptionGap(); }, 4},
        {"SubMenuArrowIndent", [&] { return painter.SubMenuArrowIndent(); }, 2},
        {"StatusBarTopBorderHeight", [&] { return painter.StatusBarTopBorderHeight(&window); }, 2},
        {"EllipsisDotLift 2", [&] { return painter.EllipsisDotLift(2); }, 2},
        {"FrameWidthX", [&] { return painter.FrameWidthX(); }, GetSystemMetrics(SM_CXFRAME)},
        {"FloatingCaptionBandHeight", [&] { return painter.FloatingCaptionBandHeight(nullptr); },
         painter.SmallCaptionHeight() + 1},
    };
    // EXPECT lets the loop go on after a wrong metric, so one run lists all rows that differ, each
    // by its name.
    for (const Case& c : cases) EXPECT_EQ(c.answer(), c.expected) << c.name;
}

// Most rows expect four widths packed into a TRect, left, top, right and bottom, and not a place
// on the screen. The remaining ones turn one rectangle into another.
TEST_F(BarPainterTableTest, RectangleAnswersAndShifts) {
    // One rectangle serves all rows. Operations that change it in place get their starting value
    // inside the row; for the others a side left unwritten would show up as a value from the row
    // before.
    TRect r;
    struct Case {
        const char* name;
        std::function<void()> ask;
        TRect expected;
    };
    // Some rows worked out: the detach caption pulls {10, 10, 50, 30} in by 3 on each side.
    // Pressed content moves by one pixel and by a second when it is also dropped down. SquareRect
    // cuts {3, 0, 40, 12} to its height of 12, so its right side becomes 3 + 12 = 15.
    const std::vector<Case> cases = {
        {"ButtonTextIndents", [&] { painter.ButtonTextIndents(r); }, {4, 0, 0, 0}},
        {"CaptionOffsets", [&] { painter.CaptionOffsets(r); }, {2, 2, 2, 3}},
        {"EditBorderWidths", [&] { painter.EditBorderWidths(0, r); }, {2, 2, 2, 2}},
        {"CustomButtonInsets", [&] { painter.CustomButtonInsets(0, r); }, {1, 2, 1, 2}},
        {"SpinButtonInsets", [&] { painter.SpinButtonInsets(0, r); }, {1, 0, 1, 0}},
        {"EditMenuGlyphIndents", [&] { painter.EditMenuGlyphIndents(nullptr, r); }, {4, 0, 0, 0}},
        {"MenuTextIndents", [&] { painter.MenuTextIndents(Params(ptMenu), 0, r); }, {3, 0, 3, 0}},
        {"StaticTextIndents", [&] { painter.StaticTextIndents(Params(ptMenu), 0, r); }, {6, 0, 0, 0}},
        {"BarBorderWidths", [&] { painter.BarBorderWidths(nullptr, dsTop, r); }, {2, 2, 2, 2}},
        {"FrameWidthsOfKind etched", [&] { painter.FrameWidthsOfKind(&window, sbEtched, r); }, {2, 2, 2, 2}},
        {"FrameWidthsOfKind raised", [&] { painter.FrameWidthsOfKind(&window, sbRaised, r); }, {1, 1, 1, 1}},
        {"FrameWidthsOfKind none", [&] { painter.FrameWidthsOfKind(&window, sbNone, r); }, {0, 0, 0, 0}},
        {"SubMenuDetachCaptionRect",
         [&] { r = TRect{10, 10, 50, 30}; painter.SubMenuDetachCaptionRect(&window, r); }, {13, 13, 47, 27}},
        {"MenuItemIconRect", [&] { painter.MenuItemIconRect(TRect{5, 40, 205, 62}, 22, r); }, {5, 40, 27, 62}},
        {"ContentRectOfKind", [&] { painter.ContentRectOfKind(0, TRect{0, 0, 30, 20}, r); }, {2, 2, 28, 18}},
        {"ShiftPressedContent pressed", [&] { r = TRect{}; painter.ShiftPressedContent(true, false, r); },
         {1, 1, 1, 1}},
        {"ShiftPressedContent pressed and dropped", [&] { r = TRect{}; painter.ShiftPressedContent(true, true, r); },
         {2, 2, 2, 2}},
        {"ShiftDownContent", [&] { r = TRect{}; painter.ShiftDownContent(true, r); }, {1, 1, 1, 1}},
        {"SquareRect", [&] { r = TRect{3, 0, 40, 12}; int right = 0; painter.SquareRect(&item, dc, r, right, false); },
         {3, 0, 15, 12}},
    };
    for (const Case& c : cases) {
        // The question has to be asked before the comparison, because it is what fills r.
        c.ask();
        EXPECT_EQ(r, c.expected) << c.name;
    }
    TSize size;
    painter.SmallArrowSize(size);
    // The extra parentheses keep the comma inside the braces from being read as another macro
    // argument.
    EXPECT_EQ(size, (TSize{5, 3}));
    int top = 0;
    int bottom = 0;
    painter.EditBorderSize(top, bottom);
    // Checks the two parts by their sum alone, so a different split of the 4 pixels would pass as
    // well.
    EXPECT_EQ(top + bottom, 4);
}

// The base look is the plain one, and the derived looks switch features on by overriding these
// questions. The answers are collected while the table is built; the loop only reports them.
TEST_F(BarPainterTableTest, TheBaseLookAnswersNoToEveryLookQuestion) {
    const std::vector<std::pair<const char*, bool>> answers = {
        {"IsFlatStyle", painter.IsFlatStyle()},
        {"HasOwnDockBackground", painter.HasOwnDockBackground()},
        {"OwnsBarNonClient", painter.OwnsBarNonClient()},
        {"WantsDoubleBuffer", painter.WantsDoubleBuffer()},
        {"UsesFlatSelection", painter.UsesFlatSelection()},
        {"FlatPressedLook", painter.FlatPressedLook()},
        {"RepaintAfterDropDown", painter.RepaintAfterDropDown()},
        {"SupportsFading", painter.SupportsFading()},
        {"PaintsNonRecentRowsItself", painter.PaintsNonRecentRowsItself()},
        {"ArrowsUseTextColor", painter.ArrowsUseTextColor()},
        {"GlyphFlatFlag", painter.GlyphFlatFlag()},
        {"GlyphDrawModeFlag", painter.GlyphDrawModeFlag()},
        {"CaptionHasBackground", painter.CaptionHasBackground()},
        {"SubMenuInlineScrollButtons", painter.SubMenuInlineScrollButtons()},
        {"ComboButtonInFrame", painter.ComboButtonInFrame()},
        {"IsCalendarFlat", painter.IsCalendarFlat()},
        {"QuickCustomizeFloatingLayout", painter.QuickCustomizeFloatingLayout()},
        {"EditShowsIcon", painter.EditShowsIcon(nullptr)},
    };
    for (const auto& [name, answer] : answers) EXPECT_FALSE(answer) << name;
    // The questions whose base answer is yes. The standard look turns HasSubMenuBackBrush and
    // ShowsQuickCustomizeMark to no, and the enhanced look turns the second back to yes.
    EXPECT_TRUE(painter.AllowsLargeIcons());
    EXPECT_TRUE(painter.PressedUsesSelectedLook());
    EXPECT_TRUE(painter.HasSubMenuBackBrush());
    EXPECT_TRUE(painter.ShowsQuickCustomizeMark());
    EXPECT_TRUE(painter.HeaderArrowHighlighted(nullptr));
    // The window's mark is small below 17 pixels.
    EXPECT_TRUE(painter.IsSmallMark(&window, TRect{0, 0, 11, 16}));
    // 17 is the first height that is no longer small, so the two lines together fix both sides of
    // the limit.
    EXPECT_FALSE(painter.IsSmallMark(&window, TRect{0, 0, 11, 17}));
}

// Walks through the combinations of enabled, selected and flat that lead to different colours,
// then lets the item's own style colour override them.
TEST_F(BarPainterTableTest, TextColoursOfEnabledDisabledSelectedAndFlatItems) {
    // Text and shadow hold system colour indexes, looked up only when compared, so the test does
    // not depend on the colour scheme of the machine.
    struct Case {
        bool enabled, selected, flat;
        int text, shadow;
    };
    // Text and shadow differ in just one row, the disabled item that is neither selected nor flat:
    // dark text over a light copy, the engraved look. Flat items ignore the selection while
    // enabled and turn plain grey when disabled.
    const std::vector<Case> cases = {
        {true, false, false, COLOR_BTNTEXT, COLOR_BTNTEXT},
        {true, true, false, COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHTTEXT},
        {true, true, true, COLOR_BTNTEXT, COLOR_BTNTEXT},
        {false, false, false, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
        {false, true, false, COLOR_GRAYTEXT, COLOR_GRAYTEXT},
        {false, false, true, COLOR_GRAYTEXT, COLOR_GRAYTEXT},
    };
    for (const Case& c : cases) {
        // Both start as clNone, so an output the painter forgot to write would not pass for a
        // proper colour.
        TColor shadow = clNone;
        TColor text = clNone;
        painter.ItemTextColors(&item, c.enabled, c.selected, c.flat, shadow, text);
        // The cast is a plain conversion, so the painter has to hand out resolved RGB values here
        // and not system colour codes.
        EXPECT_EQ(static_cast<COLORREF>(text), GetSysColor(c.text)) << c.enabled << c.selected << c.flat;
        EXPECT_EQ(static_cast<COLORREF>(shadow), GetSysColor(c.shadow)) << c.enabled << c.selected << c.flat;
    }
    // The item's style colour wins for an enabled item.
    item.styleText = static_cast<TColor>(RGB(10, 20, 30));
    TColor shadow = clNone;
    TColor text = clNone;
    // The item is selected as well, yet the style colour wins over the highlight text colour, and
    // the shadow takes it too, so no second colour shows.
    painter.ItemTextColors(&item, true, true, false, shadow, text);
    EXPECT_EQ(text, static_cast<TColor>(RGB(10, 20, 30)));
    EXPECT_EQ(shadow, text);
    // Arrows keep their own colour unless they follow the text.
    auto* p = Params(ptHorizontal);
    // With ArrowsUseTextColor off the painter answers with the default colour marker and leaves
    // the choice to the drawing; the style colour set above has no effect on it.
    EXPECT_EQ(painter.ArrowColor(p), dxDefaultColor);
    p->ArrowsUseTextColor = true;
    // Once arrows follow the text they take the style colour, which is still set on the item from
    // the check above.
    EXPECT_EQ(painter.ArrowColor(p), static_cast<TColor>(RGB(10, 20, 30)));
}

TEST_F(BarPainterTableTest, BrushesOfTheBaseLook) {
    // Handles can be compared directly because GetSysColorBrush returns the same system-owned
    // brush for an index at each call. For the same reason nothing is deleted in this test.
    EXPECT_EQ(painter.BarBrush(&window), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(painter.SubMenuBrush(&window), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(painter.SelectedBrush(&window), GetSysColorBrush(COLOR_HIGHLIGHT));
    EXPECT_EQ(painter.HeaderBrush(), GetSysColorBrush(COLOR_BTNSHADOW));
    // The pattern brush of checked items is shared as well: two separate requests have to yield
    // one handle.
    EXPECT_EQ(painter.CheckedBrush(&window), DitheredBrush());
    // Windows accepts a colour index plus one in place of a brush handle, the one added so that
    // index 0 does not look like a null brush. Such a value is no GDI object and must not be
    // deleted.
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(painter.SubMenuBackBrush(&window)), COLOR_BTNFACE + 1);
    HBRUSH back = nullptr;
    // The second form reports success by its return value and gives the brush through the
    // parameter; it has to agree with the direct answer.
    EXPECT_TRUE(painter.SubMenuBackBrushOf(&window, back));
    EXPECT_EQ(back, painter.SubMenuBackBrush(&window));
    // The item's own brush, else its window's.
    EXPECT_EQ(painter.ItemBrush(Params(ptHorizontal)), window.BackgroundBrush());
    item.ownBrush = GetSysColorBrush(COLOR_WINDOW);
    EXPECT_EQ(painter.ItemBrush(Params(ptHorizontal)), GetSysColorBrush(COLOR_WINDOW));
    // The glyph follows the item's own brush too when no state bit is set.
    EXPECT_EQ(painter.GlyphBrush(&item, 0), GetSysColorBrush(COLOR_WINDOW));
}

// These steps are hooks for derived looks: the base must leave them empty, or each look would
// inherit drawing it has not asked for. The standard painter fills many of them in.
TEST_F(BarPainterTableTest, OperationsWhoseBaseDrawsNothingLeaveTheSheetUntouched) {
    NewSheet(60, 40);
    // A margin of five pixels remains around the rectangle, so drawing outside it would be noticed
    // as well as drawing inside.
    const TRect r{5, 5, 55, 35};
    auto* p = Params(ptMenu);
    // A copy of the whole sheet, row by row, 60 * 40 = 2400 pixels, taken before the first
    // operation runs.
    std::vector<COLORREF> before;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) before.push_back(At(x, y));
    // The arguments ask for as much as possible, such as a needed border or a selected and pressed
    // combo button, because those are the states in which a look that does draw would leave marks.
    const std::vector<std::pair<const char*, std::function<void()>>> nothing = {
        {"PaintCloseButton", [&] { painter.PaintCloseButton(&window, dc, r); }},
        {"PaintFloatingBorder", [&] { painter.PaintFloatingBorder(&window, dc, r, r, true); }},
        {"PaintDockedBarBorder", [&] { painter.PaintDockedBarBorder(&window, dc, r, nullptr); }},
        {"PaintMarkBackground", [&] { painter.PaintMarkBackground(&window, dc, r, nullptr); }},
        {"PaintMenuItemBackground", [&] { painter.PaintMenuItemBackground(p, r); }},
        {"PaintBarNonClient", [&] { painter.PaintBarNonClient(&window, dc); }},
        {"PaintGlyphFrame", [&] { painter.PaintGlyphFrame(&item, dc, nullptr, true, r, ptMenu, false, 0, false); }},
        {"PaintCheckGlyph", [&] { painter.PaintCheckGlyph(&item, dc, 10, 10, 1); }},
        {"PaintHotFrame", [&] { painter.PaintHotFrame(dc, r); }},
        {"PaintMDIButton", [&] { painter.PaintMDIButton(&window, 2, 0, dc, r); }},
        {"PaintMenuItemFrame", [&] { painter.PaintMenuItemFrame(&window, &item, r); }},
        {"PaintComboButtonBackground", [&] { painter.PaintComboButtonBackground(&item, dc, r, true, true, true); }},
        {"PaintScrollButtonFrame", [&] { painter.PaintScrollButtonFrame(&window, sheet->Canvas(), true); }},
        {"PaintScreenTipBackground", [&] { painter.PaintScreenTipBackground(sheet->Canvas(), r); }},
        {"PaintScreenTipSeparator", [&] { painter.PaintScreenTipSeparator(sheet->Canvas(), r); }},
        {"PaintAppMenuButtonBackground", [&] { painter.PaintAppMenuButtonBackground(); }},
        {"PaintQuickCustomizeCheckFrame", [&] { painter.PaintQuickCustomizeCheckFrame(&item, dc, r, r, true); }},
        {"PaintCheckMark of an unchecked row", [&] { painter.PaintCheckMark(&item, dc, r, ptMenu, false); }},
        {"BarResized", [&] { painter.BarResized(&window); }},
    };
    // Started after the sheet was made, so that the count at the end speaks for the operations in
    // the loop.
    GdiProbe probe;
    for (const auto& [name, draw] : nothing) {
        // The sheet is not renewed between operations. A stray pixel therefore fails the row that
        // drew it and the rows after it, and the first name reported is the one to look at.
        draw();
        std::vector<COLORREF> after;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) after.push_back(At(x, y));
        EXPECT_EQ(after, before) << name;
    }
    // An operation could leave the sheet as it was and still forget a brush or a region, so the
    // GDI objects are checked apart from the pixels.
    EXPECT_EQ(probe.Leaked(), 0);
}

TEST_F(BarPainterTableTest, SmallFillsAndFramesDrawWhereTheyShouldAndKeepGdiObjectsBalanced) {
    // One sheet holds all figures, placed so that they do not touch. Each check reads a pixel on
    // the figure or just beside it.
    NewSheet(80, 40);
    GdiProbe probe;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The lowered edge is one pixel wide and shrinks the rectangle.
    TRect lowered{2, 2, 22, 22};
    // The rectangle is changed in place, so it is a named variable and not a temporary like the
    // others.
    painter.PaintLowered(dc, lowered);
    EXPECT_EQ(lowered, (TRect{3, 3, 21, 21}));
    // Shadow on the left and highlight on the right make the edge look sunken. The right side is
    // exclusive: a rectangle ending at 22 has its last column at x = 21.
    EXPECT_EQ(At(2, 10), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(21, 10), GetSysColor(COLOR_BTNHIGHLIGHT));
    // The middle still has the sheet's own colour, which shows that only the edge was drawn and
    // nothing filled.
    EXPECT_EQ(At(10, 10), GetSysColor(COLOR_WINDOW));
    // A frame of the window's background around an untouched middle.
    painter.FrameItemBackground(&item, dc, TRect{30, 2, 50, 22}, nullptr, false);
    // No brush was given, so the ring takes the window's background. The pixels at 30 and 49 are
    // the first and last columns of {30, 2, 50, 22}.
    EXPECT_EQ(At(30, 10), face);
    EXPECT_EQ(At(49, 10), face);
    EXPECT_EQ(At(40, 10), GetSysColor(COLOR_WINDOW));
    // The etched separator line along the top.
    painter.PaintSubMenuSeparator(sheet->Canvas(), TRect{2, 30, 70, 34});
    EXPECT_EQ(At(10, 30), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(10, 31), GetSysColor(COLOR_BTNHIGHLIGHT));
    // The line is two pixels high whatever the rectangle allows: of the four rows from 30 to 33
    // only 30 and 31 change.
    EXPECT_EQ(At(10, 32), GetSysColor(COLOR_WINDOW));
    painter.FillColorRect(sheet->Canvas(), TRect{55, 2, 60, 7}, static_cast<TColor>(RGB(1, 2, 3)));
    // A colour unlikely to be in the system palette, so the pixel can hardly match by chance.
    EXPECT_EQ(At(57, 4), RGB(1, 2, 3));
    painter.PaintDisabledShadow(&item, dc, TRect{62, 2, 66, 6});
    // The base fills the rectangle in the shadow colour alone; the standard look lays its
    // highlight copy down first and then calls this same step.
    EXPECT_EQ(At(63, 3), GetSysColor(COLOR_BTNSHADOW));
    painter.PaintCaptionDropArrow(&window, dc, TRect{66, 10, 80, 20});
    // The arrow is drawn in the caption's text colour, not in the button text colour, so that it
    // stands out on a caption.
    EXPECT_EQ(At(70, 13), GetSysColor(COLOR_CAPTIONTEXT));
    EXPECT_EQ(probe.Leaked(), 0);
}

// Checks the two places where the arrow width of 11 enters a button: the split of its rectangle
// and the room added to its width. The params carry over from step to step, so the order of the
// changes matters.
TEST_F(BarPainterTableTest, ButtonPartsSplitAtTheArrowWidth) {
    auto* p = Params(ptHorizontal);
    std::vector<TRect> parts = {{0, 0, 40, 22}, {0, 0, 40, 22}};
    painter.CalcButtonPartRects(p, parts, 1, TRect{0, 0, 40, 22});
    // Without a drop-down the main part keeps the full 40 pixels.
    EXPECT_EQ(parts[0], (TRect{0, 0, 40, 22}));
    p->IsDropDown = true;
    painter.CalcButtonPartRects(p, parts, 1, TRect{0, 0, 40, 22});
    // The arrow part takes its 11 pixels from the right end, 40 - 11 = 29. Both parts name x = 29,
    // which belongs to the arrow because right sides are exclusive.
    EXPECT_EQ(parts[0], (TRect{0, 0, 29, 22}));
    EXPECT_EQ(parts[1], (TRect{29, 0, 40, 22}));
    // The drop-down room added to an item's width.
    int width = 30;
    p->SplitDropDown = true;
    painter.AddDropDownWidth(p, width);
    // The item is still a drop-down from above, so the arrow is added: 30 + 11 = 41. Splitting
    // makes no difference to the sum, as the next case shows.
    EXPECT_EQ(width, 41);
    p->SplitDropDown = false;
    // Put back to 30 each time, because AddDropDownWidth adds to the value it is given and the
    // cases would otherwise pile up.
    width = 30;
    painter.AddDropDownWidth(p, width);
    EXPECT_EQ(width, 41);
    p->HideArrow = true;
    width = 30;
    painter.AddDropDownWidth(p, width);
    // A hidden arrow needs no room, even though the item is still a drop-down.
    EXPECT_EQ(width, 30);
}

// The states of a spin button are 1 for normal, 2 for hot, 3 for pressed and 4 for disabled. The
// flags are set one after another and not cleared, so each check also shows which state wins over
// the earlier ones.
TEST_F(BarPainterTableTest, SpinStatesAndEditColours) {
    TdxBarEditLikeControlDrawParams edit(&item);
    edit.HotPartIndex = 1;
    EXPECT_EQ(painter.SpinButtonState(&edit, 1), 2);
    // Only the part under the mouse is hot; the other one stays normal although both are asked
    // with the same params.
    EXPECT_EQ(painter.SpinButtonState(&edit, 2), 1);
    edit.Pressed = true;
    EXPECT_EQ(painter.SpinButtonState(&edit, 1), 3);
    edit.Enabled = false;
    // Pressed and hot are still set here, so disabled takes precedence over both.
    EXPECT_EQ(painter.SpinButtonState(&edit, 1), 4);
    TColor text = clNone;
    TColor back = clNone;
    // Works from the item alone, so lowering Enabled on the params just before has no influence:
    // the item still shows the colours of an active edit.
    painter.EditColors(&item, text, back);
    EXPECT_EQ(static_cast<COLORREF>(text), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(static_cast<COLORREF>(back), GetSysColor(COLOR_WINDOW));
    // Disabling the item itself changes both colours: grey text, and the button face in place of
    // the window colour, so that the field no longer looks open for input.
    item.enabled = false;
    painter.EditColors(&item, text, back);
    EXPECT_EQ(static_cast<COLORREF>(text), GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(static_cast<COLORREF>(back), GetSysColor(COLOR_BTNFACE));
}

// A glyph cached for one view size does not fit another, so a change must drop it, while setting
// the size in force must not cost the item its cache.
TEST_F(BarPainterTableTest, ChangingTheViewSizeDropsTheCachedGlyph) {
    auto* p = Params(ptHorizontal);
    p->SetViewSize(vsSmall);
    // Small is the size fresh params start with, so nothing is dropped.
    EXPECT_EQ(item.droppedCaches, 0);
    p->SetViewSize(vsLarge);
    // Exactly one drop for one change; a second would mean wasted redrawing.
    EXPECT_EQ(item.droppedCaches, 1);
    EXPECT_EQ(p->ViewSize(), vsLarge);
    // The params refer to the item itself and not to a copy, which is why the drop could be
    // counted on the fixture's item.
    EXPECT_EQ(p->OwnerItemControl(), &item);
}

}  // namespace
}  // namespace bars::testing
