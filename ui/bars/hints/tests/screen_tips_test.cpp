// Screen tips: naming, renaming, widths, bands shown, fonts and Assign.
#include <gtest/gtest.h>

#include "platform/forms/screen.h"
#include "ui/bars/hints/screen_tip_view_info.h"
#include "ui/bars/hints/screen_tips.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/tests/painter_stubs.h"

namespace bars::testing {
namespace {

using platform::TBitmap;

class ScreenTipsTest : public PainterTest {
protected:
    void SetUp() override {
        PainterTest::SetUp();
        // The form is passed as the owner, so the fixture deletes nothing itself.
        repository = new TdxBarScreenTipRepository(form);
        // Set before a tip is added, because new tips build their names from this one.
        repository->SetName("Tips1");
    }

    TdxBarScreenTipRepository* repository = nullptr;
};

TEST_F(ScreenTipsTest, NewTipsAreNamedAfterTheRepositorySkippingNamesTheFormHolds) {
    TdxBarScreenTip* first = repository->Items()->Add();
    // Takes the second number in lower case. The next tip must still skip it, which shows that
    // names are compared without regard to case: 1 is the first tip, 2 is taken, 3 is free.
    auto* taken = new platform::TComponent(form);
    taken->SetName("tips1screentip2");
    TdxBarScreenTip* second = repository->Items()->Add();
    EXPECT_EQ(first->Name(), "Tips1ScreenTip1");
    EXPECT_EQ(second->Name(), "Tips1ScreenTip3");
    // A new tip's header starts out with the tip's name as its text.
    EXPECT_EQ(second->Header()->Text(), "Tips1ScreenTip3");
    EXPECT_EQ(first->DisplayName(), "Tips1ScreenTip1 - 'Tips1ScreenTip1'");

    // A header that followed the name keeps following it; one the user
    // wrote stays.
    first->SetName("Save");
    EXPECT_EQ(first->Header()->Text(), "Save");
    first->Header()->SetText("Сохранить маршрут");
    first->SetName("SaveTip");
    EXPECT_EQ(first->Header()->Text(), "Сохранить маршрут");
}

TEST_F(ScreenTipsTest, DefaultWidthFollowsTheDescriptionGlyphAndTheResolution) {
    TdxBarScreenTip* tip = repository->Items()->Add();
    TBitmap glyph;
    glyph.SetSize(32, 32);
    // Unset widths start from 318 with a glyph and 210 without at 96 dpi, and grow with the
    // resolution: 318 * 120 / 96 = 397.5 and 210 * 120 / 96 = 262.5. A width that was set is
    // returned unscaled, so 150 stays 150 at 120 dpi.
    struct Case {
        bool glyph;
        int width;
        int dpi;
        int expected;
    } cases[] = {
        {true, 0, 96, 318},   {true, 0, 120, 398},  // 397.5 to the even neighbour
        {false, 0, 96, 210},  {false, 0, 120, 262}, // 262.5 to the even neighbour
        {false, 150, 120, 150}, {true, -40, 96, 318}, // a damaged width counts as unset
    };
    for (const Case& c : cases) {
        // One tip serves all the cases, so null has to take away the glyph a former case left.
        tip->Description()->SetGlyph(c.glyph ? &glyph : nullptr);
        tip->SetWidth(c.width);
        EXPECT_EQ(tip->GetDefaultWidth(c.dpi), c.expected) << c.glyph << " " << c.width << " " << c.dpi;
    }
}

TEST_F(ScreenTipsTest, BandsShowWithContentAndTheHeaderWithAHint) {
    TdxBarScreenTip* tip = repository->Items()->Add();
    tip->Header()->SetText("");
    tip->Description()->SetText("Записывает маршрут в ККМ");
    EXPECT_FALSE(tip->ShownBand(tip->Header(), ""));
    // The header is still empty here; the hint text alone makes it show.
    EXPECT_TRUE(tip->ShownBand(tip->Header(), "Записать"));
    EXPECT_TRUE(tip->ShownBand(tip->Description(), ""));
    // A hint does nothing for an empty footer; only the header can stand in for it.
    EXPECT_FALSE(tip->ShownBand(tip->Footer(), "Записать"));

    repository->StandardFooter()->SetText("F1 — справка");
    // Text in the standard footer changes nothing until the tip asks for it: the tip's own footer,
    // though empty, is still the one returned.
    EXPECT_EQ(tip->BandFor(stbFooter), tip->Footer());
    tip->SetUseStandardFooter(true);
    EXPECT_EQ(tip->BandFor(stbFooter), repository->StandardFooter());
}

TEST_F(ScreenTipsTest, FontsFollowTheHintFontUntilAssigned) {
    platform::TFont* hintFont = platform::Screen->HintFont();
    // The hint font belongs to the whole screen, so its name is put back at the end for later
    // tests. The EXPECT checks in between let the test run on after a failure, so the restoring
    // line is still reached.
    const std::string oldName = hintFont->Name();
    // A bit set with one bit for each band's font; zero means that none was assigned.
    EXPECT_EQ(repository->AssignedFonts(), 0u);
    for (TdxBarScreenTipBandType type : {stbHeader, stbDescription, stbFooter}) {
        platform::TFont* font = repository->BandFont(type);
        EXPECT_EQ(font->Color(), dxScreenTipFontColor);
        // Header and footer are bold, the description is not.
        EXPECT_EQ((font->Style() & platform::fsBold) != 0, type != stbDescription);
        EXPECT_TRUE(repository->IsDefaultFontColor(type));
    }
    hintFont->SetName("DejaVu Serif");
    // Asked for again after the change, the band's font shows the new name, so unassigned fonts
    // are not fixed at their first use.
    EXPECT_EQ(repository->BandFont(stbDescription)->Name(), "DejaVu Serif");

    // Changing just the colour through the returned font is enough to count the header's font as
    // assigned; the footer's stays unassigned.
    repository->HeaderFont()->SetColor(platform::clNavy);
    EXPECT_EQ(repository->AssignedFonts(), ScreenTipFontBit(stbHeader));
    EXPECT_TRUE(repository->IsFontStored(stbHeader));
    EXPECT_FALSE(repository->IsFontStored(stbFooter));
    // Compares pointers: once assigned, the band uses the repository's own font object.
    EXPECT_EQ(repository->BandFont(stbHeader), repository->HeaderFont());
    EXPECT_FALSE(repository->IsDefaultFontColor(stbHeader));
    hintFont->SetName(oldName);
}

TEST_F(ScreenTipsTest, AssigningARepositoryCopiesTipsFooterFontsAndSettings) {
    TdxBarScreenTip* tip = repository->Items()->Add();
    tip->Description()->SetText("Открыть файл маршрута");
    tip->SetUseHintAsHeader(true);
    tip->SetWidth(250);
    TBitmap glyph;
    glyph.SetSize(16, 16);
    repository->StandardFooter()->SetText("Нажмите F1");
    repository->StandardFooter()->SetTextAlign(stbtaLeft);
    repository->StandardFooter()->SetGlyph(&glyph);
    // The only font touched, so after Assign the copy must have the footer's bit and no other.
    repository->FooterFont()->SetSize(11);
    repository->SetShowDescription(false);

    auto* copy = new TdxBarScreenTipRepository(form);
    // Named before Assign, since the copied tip is named after its new repository.
    copy->SetName("Tips2");
    copy->Assign(repository);
    ASSERT_EQ(copy->Items()->ItemCount(), 1);
    TdxBarScreenTip* copied = copy->Items()->Items(0);
    // The tip's name is not copied: it is built from Tips2, which avoids a clash with
    // Tips1ScreenTip1 on the same form.
    EXPECT_EQ(copied->Name(), "Tips2ScreenTip1");
    EXPECT_EQ(copied->Description()->Text(), "Открыть файл маршрута");
    EXPECT_TRUE(copied->UseHintAsHeader());
    EXPECT_EQ(copied->Width(), 250);
    EXPECT_EQ(copy->StandardFooter()->Text(), "Нажмите F1");
    EXPECT_EQ(copy->StandardFooter()->TextAlign(), stbtaLeft);
    EXPECT_EQ(copy->StandardFooter()->Glyph()->Width(), 16);
    EXPECT_EQ(copy->FooterFont()->Size(), 11);
    EXPECT_EQ(copy->AssignedFonts(), ScreenTipFontBit(stbFooter));
    EXPECT_FALSE(copy->ShowDescription());

    std::vector<platform::TComponent*> children;
    copy->GetChildren([&](platform::TComponent* c) { children.push_back(c); }, form);
    // Only the tip is reported as a child; the standard footer is not among them.
    EXPECT_EQ(children, std::vector<platform::TComponent*>{copied});
}

// An item's hint in a look with screen tips: the tip's bands when it has
// something to show and its repository shows rich tips, else one text in
// the tip look (the tip's header, or the hint).
TEST_F(ScreenTipsTest, AnItemsHintTakesTheTipsBandsOrOneTextInTheTipLook) {
    TdxBarPainter painter;
    TdxBarScreenTip* tip = repository->Items()->Add();
    // The one-text cases show the order of choice. With descriptions off, the header "Запись" is
    // taken; with useHintAsHeader set or the header empty, the hint "Записать" replaces it. The
    // shortcut is appended in each of them.
    struct Case {
        const char* name;
        bool withTip;
        const char* header;
        const char* description;
        bool showDescription;
        bool useHintAsHeader;
        bool banded;
        const char* text;  // of the one-text layout
    };
    const Case cases[] = {
        {"no tip", false, "", "", true, false, false, "Записать (Ctrl+W)"},
        {"rich tip", true, "Запись", "Записывает маршрут в ККМ", true, false, true, ""},
        {"plain repository", true, "Запись", "Записывает маршрут в ККМ", false, false, false, "Запись (Ctrl+W)"},
        {"hint as header", true, "Запись", "Записывает маршрут в ККМ", false, true, false, "Записать (Ctrl+W)"},
        {"empty header", true, "", "Записывает маршрут в ККМ", false, false, false, "Записать (Ctrl+W)"},
        {"empty tip", true, "", "", true, false, false, "Записать (Ctrl+W)"},
    };
    // Each case sets all four properties, because the tip and the repository are shared and would
    // otherwise keep the values of the case before.
    for (const Case& c : cases) {
        tip->Header()->SetText(c.header);
        tip->Description()->SetText(c.description);
        tip->SetUseHintAsHeader(c.useHintAsHeader);
        repository->SetShowDescription(c.showDescription);
        std::unique_ptr<TdxBarCustomHintViewInfo> layout(
            CreateItemHintViewInfo(nullptr, "Записать", " (Ctrl+W)", &painter, c.withTip ? tip : nullptr));
        ASSERT_TRUE(layout) << c.name;
        EXPECT_TRUE(layout->IsScreenTipStyle()) << c.name;
        // The class of the layout tells the two outcomes apart, as both report the tip style.
        EXPECT_EQ(dynamic_cast<TdxBarScreenTipViewInfo*>(layout.get()) != nullptr, c.banded) << c.name;
        // The text is compared for the one-text layout only, so the empty text of the "rich tip"
        // case is never looked at.
        if (auto* one = dynamic_cast<TdxBarHintViewInfo*>(layout.get())) {
            EXPECT_EQ(one->Text(), c.text) << c.name;
        }
    }
}

}  // namespace
}  // namespace bars::testing
