// Tab style 11 "Skin" on tab controls with the built-in skin: the tab
// corrections, sizes and strip from the skin's indents, the pane and button
// elements, the order in which tabs are drawn, the Tabs style's answers
// without a skin, the default style, narrow controls, and a sheet of the
// four tab positions beside the flat look.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/system.h"
#include "ui/controls/tabs/page_control.h"
#include "ui/controls/tabs/painters_factory.h"
#include "ui/controls/tabs/parent_info.h"
#include "ui/controls/tabs/tabs.h"
#include "ui/controls/tabs/tests/painter_fixture.h"
#include "ui/foundation/graphics/png_image.h"
#include "ui/foundation/graphics/gdiplus_binding.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/skins/skin_info.h"
#include "ui/skins/skin_stream.h"
#include "ui/skins/skin_tab_painter.h"
#include "ui/skins/user_skin.h"
#include "skin_painter_support.h"

namespace skins::testing {
namespace {

using namespace controls;
using platform::TRect;

// Drives the style 11 tab painter through real tab controls, which are made, checked and deleted
// inside the tests. The fixture registers the skin classes, the built-in skin and then the
// painter, and its helpers switch a control to that skin and fetch its painter. The tests compare
// the painter's numbers with fixed values or with a plain Tabs painter built on the same control,
// or they paint and look at the recorded elements or the pixels. Controls share the skin's
// elements, so a test that alters one has to put it back.
class SkinTabPainterTest : public controls::testing::PainterTest {
protected:
    // The tab painter is registered last, after the assertion that the user skin is there. If that
    // assertion fails, gtest leaves SetUp, skips the test body and still calls TearDown.
    void SetUp() override {
        PainterTest::SetUp();
        platform::SetOptionalFunctionPresent("gdiplus", true);
        foundation::RegisterPNGGraphic();
        RegisterSkinClasses();
        RegisterUserSkinResource();
        RegisterUserSkinPainter();
        ASSERT_NE(UserSkinInfo(), nullptr);
        RegisterSkinTabPainter();
    }
    // Undoes the set-up in reverse: the painters go before the skin classes, those before the PNG
    // support, and the base fixture goes last.
    void TearDown() override {
        UnregisterSkinTabPainter();
        UnregisterUserSkinPainter();
        UnregisterSkinClasses();
        foundation::UnregisterPNGGraphic();
        foundation::UnloadGdiPlus();
        PainterTest::TearDown();
    }
    // Both settings are needed: with native style on, a control does not get style 11 by default
    // even though its skin name is set.
    static void Skin(TcxCustomTabControl* c) {
        c->LookAndFeel()->SetNativeStyle(false);
        c->LookAndFeel()->SetSkinName("UserSkin");
    }
    // A skinned control of style 11.
    TcxTabControl* Skinned(int width, int height, int count, TcxTabPosition position = tpTop) {
        // Style 11 is asked for explicitly here, while tests that pass 0 leave the choice to the
        // look and feel. The caller deletes the control.
        TcxTabControl* c = MakeTabs(11, width, height, count);
        Skin(c);
        c->SetTabPosition(position);
        return c;
    }
    // Gives null when the control is painted by another class, so tests assert on the result
    // before they use it.
    static TcxPCSkinPainter* PainterOf(TcxCustomTabControl* c) {
        return dynamic_cast<TcxPCSkinPainter*>(c->TabPainter());
    }
    static std::string OutputPath(const std::string& name) {
        return std::string(SKINS_TEST_OUTPUT_DIR) + "/" + name;
    }
};

TEST_F(SkinTabPainterTest, TabsAreCorrectedByTheSkinsIndents) {
    struct Case {
        TcxTabPosition position;
        bool main;
        TRect correction;
    };
    // The corrections are Left, Top, Right, Bottom. At the top the main tab differs from the
    // others only in Top, -2 against 0; at the bottom it differs in both Top and Bottom. For the
    // left and right positions only a tab that is not main is checked.
    for (const Case& k : {Case{tpTop, true, TRect{0, -2, 0, 1}}, Case{tpTop, false, TRect{0, 0, 0, 1}},
                          Case{tpBottom, false, TRect{0, 1, 0, 0}}, Case{tpBottom, true, TRect{0, -1, 0, 2}},
                          Case{tpLeft, false, TRect{0, 0, 1, 0}}, Case{tpRight, false, TRect{1, 0, 0, 0}}}) {
        TcxTabControl* c = Skinned(300, 120, 3, k.position);
        c->SetTabIndex(1);
        ASSERT_NE(PainterOf(c), nullptr);
        // Tab 1 is selected, so visible index 1 is the main tab and 2 an ordinary one beside it.
        const int vi = k.main ? 1 : 2;
        EXPECT_EQ(PainterOf(c)->TabEnlargement(vi), k.correction) << k.position << " " << k.main;
        delete c;
    }
}

TEST_F(SkinTabPainterTest, TabSizesComeFromTheHeadersContentOffsets) {
    TcxTabControl* c = Skinned(300, 120, 3);
    TcxPCSkinPainter* p = PainterOf(c);
    ASSERT_NE(p, nullptr);
    TcxTab* tab = c->Tabs()->GetTab(0);
    // The caption is measured at run time, so the expected width holds for whatever font the test
    // machine supplies.
    const int text = MeasureTabText(tab, tab->Caption()).cx;
    EXPECT_EQ(p->TabWidthFor(tab), 4 + 4 + text + 2);
    // A fixed width still gets the 4 + 4 of the content offsets, 50 + 8 = 58, but not the extra 2
    // that an automatic width adds to its text.
    c->SetTabWidth(50);
    EXPECT_EQ(p->TabWidthFor(tab), 58);
    EXPECT_EQ(tab->NormalWidth(), 58);
    // A second painter made directly on the same control gives the height without the skin; the
    // control goes on using its own painter.
    TcxPCTabsPainter tabs(c);
    EXPECT_EQ(p->TabHeightFor(), tabs.TabHeightFor() + 3);
    EXPECT_EQ(p->RowMetrics().first, 0);
    EXPECT_EQ(p->RowMetrics().second, 2);
    delete c;
}

TEST_F(SkinTabPainterTest, ThePaneElementFollowsHideTabsAndShowFrame) {
    struct Case {
        bool hideTabs, showFrame;
        const char* pane;
    };
    // ShowFrame matters only while the tabs are hidden: it then decides between GroupPanel and
    // FormContent. With tabs shown both settings give TabPane.
    for (const Case& k : {Case{false, true, "TabPane"}, Case{false, false, "TabPane"},
                          Case{true, true, "GroupPanel"}, Case{true, false, "FormContent"}}) {
        TcxTabControl* c = Skinned(200, 100, 2);
        c->SetHideTabs(k.hideTabs);
        c->SetShowFrame(k.showFrame);
        ASSERT_NE(PainterOf(c)->PaneElement(), nullptr);
        EXPECT_EQ(PainterOf(c)->PaneElement()->Name(), k.pane) << k.hideTabs << k.showFrame;
        // The recorder has to exist before Paint, as the check below reads what was drawn in
        // between. It proves that the chosen element is really painted, not just returned.
        PaintRecorder rec;
        Paint();
        EXPECT_FALSE(rec.Of(k.pane).empty()) << k.pane;
        delete c;
    }
}

TEST_F(SkinTabPainterTest, NavigatorButtonsTakeTheImageOfTheirKindAndSide) {
    struct Case {
        TcxTabPosition position;
        const char* element;
        int topLeft, goDialog;
    };
    for (const Case& k : {Case{tpTop, "TabButtonHorz", 1, 3}, Case{tpLeft, "TabButtonVert", 2, 3}}) {
        // Twelve tabs are far too many for 160 pixels along the strip, so the navigator buttons
        // appear. The long side is the width for top tabs and the height for left ones.
        TcxTabControl* c = Skinned(k.position == tpTop ? 160 : 120, k.position == tpTop ? 80 : 160, 12, k.position);
        // The go-dialog button is added to the options already set, so the scroll buttons stay.
        c->SetOptions(c->Options() | pcoGoDialog);
        PaintRecorder rec;
        Paint();
        const auto buttons = rec.Of(k.element);
        ASSERT_FALSE(buttons.empty()) << k.element;
        std::vector<int> images;
        for (const PaintRecord& r : buttons) images.push_back(r.imageIndex);
        // Only the presence of each image is checked; the order of the buttons and any further
        // images are left open.
        EXPECT_NE(std::find(images.begin(), images.end(), k.topLeft), images.end()) << k.element;
        EXPECT_NE(std::find(images.begin(), images.end(), k.goDialog), images.end()) << k.element;
        delete c;
    }
}

// Only the main tab is drawn pressed, after all the others, so that it lies
// on top of its neighbours.
TEST_F(SkinTabPainterTest, TheMainTabIsDrawnLastAndOnlyWhenShown) {
    struct Case {
        int tabIndex;
        bool scrollAway;
        bool pressedDrawn;
    };
    // The three cases are a main tab in view, no main tab at all (-1), and a main tab 0 that has
    // been scrolled out of view. Only the first may yield a pressed header.
    for (const Case& k : {Case{2, false, true}, Case{-1, false, false}, Case{0, true, false}}) {
        TcxTabControl* c = Skinned(k.scrollAway ? 160 : 360, 80, k.scrollAway ? 14 : 4);
        c->SetTabIndex(k.tabIndex);
        if (k.scrollAway) {
            // Showing the last of the 14 tabs pushes tab 0 off the strip. The assertion on
            // FirstShown makes sure of that, as otherwise the case would test a visible main tab.
            c->MakeTabShown(13);
            c->RequestLayout();
            ASSERT_GT(c->FirstShown(), 0);
        }
        PaintRecorder rec;
        Paint();
        const auto headers = rec.Of("TabHeader");
        ASSERT_FALSE(headers.empty()) << k.tabIndex;
        int pressed = 0;
        // The comparison counts as 0 or 1, so the sum is the number of headers drawn pressed.
        for (const PaintRecord& r : headers) pressed += r.state == esPressed;
        EXPECT_EQ(pressed, k.pressedDrawn ? 1 : 0) << k.tabIndex;
        // Records are kept in the order of drawing, so the last one is the header that ends up on
        // top.
        if (k.pressedDrawn) { EXPECT_EQ(headers.back().state, esPressed); }
        delete c;
    }
}

// Tab headers of one size are drawn once and copied after: a repaint gives
// the same pixels, and once the skin changed the tabs look as a new
// control's do.
TEST_F(SkinTabPainterTest, RepaintedTabsShowTheSkinAsItIsNow) {
    // Reads the top 30 rows over the full 300 pixels of the control's width, where the tabs lie in
    // the top position.
    auto strip = [&](TcxCustomTabControl* c) {
        std::vector<platform::COLORREF> pixels;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 300; ++x) pixels.push_back(Pixel(c, x, y));
        return pixels;
    };
    TcxTabControl* c = Skinned(300, 80, 4);
    c->SetTabIndex(1);
    Paint();
    const auto first = strip(c);
    Paint();
    EXPECT_EQ(strip(c), first);

    // The image belongs to the skin's element and not to this control: it is still used after the
    // control is deleted, and a new control shows the change too.
    TdxSkinImage& image = PainterOf(c)->HeaderElement()->Image();
    const TRect margins = image.MarginsRect();
    image.Margins().StoreRect({1, 1, 1, 1});
    Paint();
    const auto changed = strip(c);
    // Without a visible difference here the comparison with the fresh control would prove nothing,
    // since stale copies would pass it as well.
    EXPECT_NE(changed, first);
    delete c;
    TcxTabControl* fresh = Skinned(300, 80, 4);
    fresh->SetTabIndex(1);
    Paint();
    EXPECT_EQ(strip(fresh), changed);
    // Puts the shared margins back, so that later users of the skin do not inherit the altered
    // ones.
    image.Margins().StoreRect(margins);
    delete fresh;
}

TEST_F(SkinTabPainterTest, WithoutASkinItAnswersAsTheTabsStyle) {
    // Skin() is not called, yet the explicit style 11 still yields the skin painter, even though
    // its class reports that it does not fit this look and feel.
    TcxTabControl* c = MakeTabs(11, 300, 120, 3);
    c->SetTabIndex(1);
    TcxPCSkinPainter* p = PainterOf(c);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(TcxPCSkinPainter::kClass.FitsLookAndFeel(c->LookAndFeel()));
    TcxPCTabsPainter tabs(c);
    TcxTab* tab = c->Tabs()->GetTab(0);
    EXPECT_EQ(p->TabWidthFor(tab), tabs.TabWidthFor(tab));
    EXPECT_EQ(p->TabHeightFor(), tabs.TabHeightFor());
    // With tab 1 selected, the indices 0 to 2 cover the main tab and a neighbour on either side.
    for (int vi = 0; vi < 3; ++vi) EXPECT_EQ(p->TabEnlargement(vi), tabs.TabEnlargement(vi));
    EXPECT_EQ(p->DisplayInsets(), tabs.DisplayInsets());
    EXPECT_EQ(p->RowMetrics().second, tabs.RowMetrics().second);
    EXPECT_EQ(p->UsesNativeTheme(), tabs.UsesNativeTheme());
    TcxPCFrameInfo mine, theirs;
    // Both painters fill a frame info for the same control, so any difference between the two
    // comes from the painter alone.
    p->PrepareFrameInfo(0, mine);
    tabs.PrepareFrameInfo(0, theirs);
    EXPECT_EQ(mine.rowsRect, theirs.rowsRect);
    EXPECT_EQ(mine.tabsRect, theirs.tabsRect);
    EXPECT_EQ(mine.stripLength, theirs.stripLength);
    // The fixed answers.
    EXPECT_TRUE(p->AlwaysHotTracks());
    EXPECT_FALSE(p->EmbossDisabledText());
    EXPECT_FALSE(p->NeedsDoubleBuffering());
    delete c;
}

TEST_F(SkinTabPainterTest, SkinIsTheDefaultStyleOnlyUnderASkin) {
    // Style 0 leaves the choice of painter to the look and feel, which the rest of this test
    // varies.
    TcxTabControl* plain = MakeTabs(0, 200, 80, 2);
    ASSERT_NE(plain->TabPainter(), nullptr);
    EXPECT_NE(plain->TabPainter()->PainterClass()->StyleID(), 11);
    TcxTabControl* skinned = MakeTabs(0, 200, 80, 2);
    Skin(skinned);
    EXPECT_EQ(skinned->TabPainter()->PainterClass()->StyleID(), 11);
    EXPECT_EQ(PaintersFactory()->GetStyleIDByLookAndFeel(skinned->LookAndFeel()), 11);
    // The skin name stays set, so this shows that native style outranks it, and that an existing
    // control changes its painter when the setting does.
    skinned->LookAndFeel()->SetNativeStyle(true);
    EXPECT_NE(skinned->TabPainter()->PainterClass()->StyleID(), 11);
    EXPECT_EQ(PaintersFactory()->GetPainterClassByStyleID(11)->StyleName(), "Skin");
    delete plain;
    delete skinned;
}

// The skin's indents and the navigator may not fit a narrow control: the
// strip is then empty, no tab shows and nothing is drawn outside.
TEST_F(SkinTabPainterTest, ANarrowControlShowsNoTabAndDrawsNothingOutside) {
    for (TcxTabPosition position : {tpTop, tpLeft}) {
        // Size 0 is included on purpose: rectangles may then be empty but never inverted, and the
        // strip length may not go below zero.
        for (int size = 0; size <= 60; size += 3) {
            // The narrow side is the one the tabs run along, which is the height for left tabs and
            // the width for top ones.
            const bool vertical = position == tpLeft;
            TcxTabControl* c = Skinned(vertical ? 120 : size, vertical ? size : 120, 6, position);
            const TcxPCFrameInfo& info = c->FrameInfo();
            EXPECT_GE(info.stripLength, 0) << size;
            for (const TRect& r : {info.rowsRect, info.tabsRect}) {
                EXPECT_GE(r.Right, r.Left) << size;
                EXPECT_GE(r.Bottom, r.Top) << size;
                EXPECT_GE(r.Left, 0) << size;
                EXPECT_LE(vertical ? r.Bottom : r.Right, size) << size;
            }
            for (int vi = 0; vi < c->VisibleTabList()->Count(); ++vi) {
                const TRect r = c->VisibleTabList()->Tab(vi)->VisibleBounds();
                // A tab that is not shown may have empty bounds, whose position means nothing, so
                // only tabs with an area are held to the control's edges.
                if (r.Width() <= 0 || r.Height() <= 0) continue;
                EXPECT_GE(r.Left, 0) << size;
                EXPECT_LE(r.Right, c->Width()) << size;
                EXPECT_LE(r.Bottom, c->Height()) << size;
            }
            Paint();
            delete c;
        }
    }
}

TEST_F(SkinTabPainterTest, SheetOfTheFourPositionsBesideTheFlatLook) {
    form->SetClientSize(560, 860);
    // The parent shows through the pane's shadow.
    form->SetColor(platform::clBtnFace);
    // Two columns, skinned and flat, by five rows: four tab positions and a page control. Cells of
    // 270 by 170 leave 10 pixels beside each 260 by 160 control.
    controls::testing::Sheet sheet(2, 5, 270, 170);
    const TcxTabPosition positions[] = {tpTop, tpBottom, tpLeft, tpRight};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 2; ++column) {
            TcxTabControl* c = MakeTabs(0, 260, 160, 5);
            c->Tabs()->Put(0, "Маршрут");
            c->Tabs()->Put(1, "Остановки");
            c->Tabs()->Put(2, "Тарифы");
            // One disabled tab lets the sheet show disabled text next to the main and ordinary
            // tabs.
            c->Tabs()->GetTab(4)->SetEnabled(false);
            if (column == 0) Skin(c); else c->LookAndFeel()->SetKind(foundation::lfFlat);
            c->SetTabPosition(positions[row]);
            c->SetTabIndex(1);
            Paint();
            sheet.Capture(c, column, row);
            delete c;
        }
    for (int column = 0; column < 2; ++column) {
        auto* pages = new TcxPageControl(form);
        pages->SetParent(form);
        pages->SetBounds(0, 0, 260, 160);
        for (const char* caption : {"Городской", "Пригородный", "Междугородный", "Расширенный", "Тарифы"}) {
            auto* sheetPage = new TcxTabSheet(pages);
            sheetPage->SetCaption(caption);
            sheetPage->SetPageControl(pages);
        }
        if (column == 0) Skin(pages); else pages->LookAndFeel()->SetKind(foundation::lfFlat);
        pages->SetTabIndex(2);
        Paint();
        sheet.Capture(pages, column, 4);
        delete pages;
    }
    // Only the saving is asserted; the looks themselves are for a person to compare on the sheet.
    EXPECT_TRUE(sheet.Save(OutputPath("skinned_tabs_sheet.png")));
}

}  // namespace
}  // namespace skins::testing
