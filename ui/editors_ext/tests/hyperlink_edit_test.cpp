// The hyperlink edit: the prefix rule, which links start (recorded through
// the program spawner, never run) and which are refused with a beep, the
// start handler, the start key and clicks, and a picture of hyperlinks,
// normal and hot, in the four looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/user/keys.h"
#include "platform/user/open_link.h"
#include "ui/editors/tests/editors_test_support.h"
#include "platform/rtl/units.h"
#include "ui/editors/edit_style.h"
#include "ui/editors_ext/hyperlink_edit.h"
#include "ui/editors_ext/hyperlink_edit_filter.h"
#include "ui/editors_ext/hyperlink_edit_view.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace ui {
namespace {

using namespace platform;

// Runs a hyperlink edit on a live form against the test screen and checks which links it starts,
// when it beeps and how it is drawn. The fixture installs a program spawner that records each
// argument vector in started and answers with spawnWorks, so a start is seen without running a
// program. Tests set a value and properties, send keys or mouse events through screen, pump the
// posted messages and only then read started, the beep counter or pixels. The cell test goes round
// the control and paints through view data and view info made by the properties.
class HyperLinkEditTest : public editors::testing::EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        StartControlUnits();
        // The lambda holds the fixture's this pointer, so the spawner must not outlive the
        // fixture; TearDown takes it out again.
        SetProgramSpawner([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return spawnWorks;
        });
        form = new TForm(Application);
        form->SetBounds(20, 20, 360, 200);
        // The form is the owner, so the edit goes when TearDown deletes the form and is not
        // deleted on its own.
        edit = new TcxHyperLinkEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 200, 21);
        form->Show();
        RunPostedMessages();
    }
    void TearDown() override {
        // The form goes first, while the spawner and the base fixture it may still use are in
        // place.
        delete form;
        SetProgramSpawner(nullptr);
        EditorsTest::TearDown();
    }
public:
    // Public because the tests are derived classes that take its address as
    // &HyperLinkEditTest::Started, which C++ refuses for a protected member named through the
    // base.
    void Started(TObject*) { ++handlerCalls; }

protected:
    // The link started last; empty when none was.
    std::string LastStarted() const {
        // The link is expected as the second argument; at() throws on a shorter vector instead of
        // reading past its end.
        return started.empty() ? std::string() : started.back().at(1);
    }
    // A screen point half way down the 21 high edit but near its left end, 40 of 200 across.
    TPoint Middle() const {
        const TPoint o = edit->ClientOrigin();
        return {o.X + 40, o.Y + 10};
    }

    TForm* form = nullptr;
    TcxHyperLinkEdit* edit = nullptr;
    std::vector<std::vector<std::string>> started;
    // Read by the spawner at each call, so a test can switch between success and failure midway.
    bool spawnWorks = true;
    int handlerCalls = 0;
};

TEST_F(HyperLinkEditTest, PrefixAndStartTable) {
    struct Case {
        std::string text;
        TcxHyperLinkEditUsePrefix usePrefix;
        std::string display;  // after validation
        std::string link;     // empty: refused with a beep
    };
    const Case cases[] = {
        {"  x.ru ", upAlways, "http://x.ru", "http://x.ru"},
        {"http://x.ru", upAlways, "http://x.ru", "http://x.ru"},
        {"https://x.ru", upAlways, "https://x.ru", "https://x.ru"},
        {"HTTP://x.ru", upAlways, "HTTP://x.ru", "HTTP://x.ru"},
        {"mailto:a@b.ru", upAlways, "mailto:a@b.ru", "mailto:a@b.ru"},
        {"x.ru", upOnlyOnExecute, "x.ru", "http://x.ru"},
        {"https://x.ru", upNever, "https://x.ru", "https://x.ru"},
        // Never prefixed, so nothing that may be opened.
        {"x.ru", upNever, "x.ru", ""},
        {"-x", upNever, "-x", ""},
        {"/usr/bin/xterm", upNever, "/usr/bin/xterm", ""},
        {"file:///etc/passwd", upNever, "file:///etc/passwd", ""},
        {"javascript:alert(1)", upNever, "javascript:alert(1)", ""},
    };
    for (const Case& c : cases) {
        edit->Properties()->SetUsePrefix(c.usePrefix);
        edit->SetEditValue(Variant(c.text));
        // The value is set by code, so the modified flag is raised by hand before validating, as
        // if the text had been typed.
        edit->SetEditModified(true);
        edit->ValidateAndPost(false);
        EXPECT_EQ(edit->DisplayText(), c.display) << c.text;
        started.clear();
        // The beep counter runs on through the whole test, so each row compares against its own
        // starting count.
        const int beeps = screen->beeps();
        edit->StartLink();
        EXPECT_EQ(LastStarted(), c.link) << c.text;
        EXPECT_EQ(screen->beeps() - beeps, c.link.empty() ? 1 : 0) << c.text;
    }
}

TEST_F(HyperLinkEditTest, AddPrefixKnowsTheSchemesAndIgnoresCase) {
    TcxHyperLinkEditProperties* p = edit->Properties();
    EXPECT_EQ(p->AddPrefix("https://x.ru"), "https://x.ru");
    EXPECT_EQ(p->AddPrefix("mailto:a@b.ru"), "mailto:a@b.ru");
    // A known scheme is matched without regard to case and the text comes back as written, not
    // lowercased.
    EXPECT_EQ(p->AddPrefix("HTTP://x.ru"), "HTTP://x.ru");
    EXPECT_EQ(p->AddPrefix(" x.ru "), "http://x.ru");
    EXPECT_EQ(p->AddPrefix("   "), "");
    p->SetPrefix("ftp://");
    EXPECT_EQ(p->AddPrefix("FTP://x.ru"), "FTP://x.ru");
    EXPECT_EQ(p->AddPrefix("x.ru"), "ftp://x.ru");
    // AutoComplete has no independent state here: switching it off reads back as upNever.
    p->SetAutoComplete(false);
    EXPECT_EQ(p->UsePrefix(), upNever);
    EXPECT_FALSE(p->AutoComplete());
}

TEST_F(HyperLinkEditTest, AFailedStartBeepsAndAHandlerTakesOver) {
    edit->SetEditValue(Variant("x.ru"));
    // The link itself is acceptable, so the beep comes from the spawner's false answer and not
    // from a refusal.
    spawnWorks = false;
    int beeps = screen->beeps();
    edit->StartLink();
    EXPECT_EQ(screen->beeps() - beeps, 1);
    spawnWorks = true;

    edit->Properties()->OnStartClick = TNotifyEvent(this, &HyperLinkEditTest::Started);
    // The spawner records failed attempts too, so the earlier one must be cleared before started
    // can prove that the handler replaced the start.
    started.clear();
    beeps = screen->beeps();
    edit->StartLink();
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(screen->beeps(), beeps);
}

TEST_F(HyperLinkEditTest, CtrlEnterAndClicksStartTheLink) {
    edit->SetEditValue(Variant("x.ru"));
    edit->SetFocus();
    RunPostedMessages();
    // Control is held down around Return to form the chord, and released so that the later clicks
    // come without a modifier.
    screen->KeyDown(VK_CONTROL);
    screen->PressKey(VK_RETURN);
    screen->KeyUp(VK_CONTROL);
    RunPostedMessages();
    EXPECT_EQ(started.size(), 1u);

    started.clear();
    const TPoint p = Middle();
    // SingleClick has not been set yet, so one click must start nothing.
    screen->Click(p.X, p.Y);
    RunPostedMessages();
    EXPECT_TRUE(started.empty());
    // Moves the clock on by a second so that the click before cannot pair with the next one into a
    // double click.
    screen->Advance(1000);
    screen->DoubleClick(p.X, p.Y);
    RunPostedMessages();
    EXPECT_EQ(started.size(), 1u);

    edit->Properties()->SetSingleClick(true);
    started.clear();
    screen->Advance(1000);
    screen->Click(p.X, p.Y);
    RunPostedMessages();
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(HyperLinkEditTest, SingleClickLinksShowTheHandCursor) {
    edit->Properties()->SetSingleClick(true);
    const TPoint away = form->ClientOrigin();
    // Parks the mouse outside the edit first, so that the next move really enters it.
    screen->MoveMouse(away.X + 300, away.Y + 150);
    RunPostedMessages();
    const TPoint p = Middle();
    screen->MoveMouse(p.X, p.Y);
    RunPostedMessages();
    EXPECT_EQ(edit->Cursor(), foundation::crdxHandPoint);
    edit->Properties()->SetSingleClick(false);
    // The cursor must fall back at once, with no further mouse move or message in between.
    EXPECT_EQ(edit->Cursor(), crDefault);
}

TEST_F(HyperLinkEditTest, PictureOfHyperlinksNormalAndHotInTheFourLooks) {
    form->SetBounds(0, 0, 460, 200);
    const foundation::TcxLookAndFeelKind looks[] = {foundation::lfFlat, foundation::lfStandard,
                                                    foundation::lfUltraFlat, foundation::lfOffice11};
    const char* texts[] = {"x.ru/маршруты", "https://kkm.example/help", "mailto:support@kkm.example",
                           "http://x.ru"};
    std::vector<TcxHyperLinkEdit*> hot;
    // One row for each look, 40 apart; the left column keeps the default click mode and the right
    // one has single click on.
    for (int l = 0; l < 4; ++l) {
        for (int h = 0; h < 2; ++h) {
            auto* e = new TcxHyperLinkEdit(form);
            e->SetParent(form);
            e->SetBounds(10 + h * 220, 10 + l * 40, 200, 21);
            e->GetStyle()->GetLookAndFeel()->SetKind(looks[l]);
            e->Properties()->SetSingleClick(h == 1);
            e->SetEditValue(Variant(texts[l]));
            if (h == 1) hot.push_back(e);
        }
    }
    // The fixture's edit sits at the same 10, 10 as the first new one and would overlap it.
    edit->SetVisible(false);
    form->Update();
    RunPostedMessages();
    // Index 2 is the right-hand edit of the third look, lfUltraFlat; the mouse over it makes it
    // the hot one in the picture.
    const TPoint o = hot[2]->ClientOrigin();
    screen->MoveMouse(o.X + 30, o.Y + 10);
    RunPostedMessages();
    form->Update();
    ASSERT_TRUE(screen->SaveScreenshot(std::string(EDITORS_EXT_TEST_OUTPUT_DIR) + "/hyperlinks.png"));
}

}  // namespace
}  // namespace ui
namespace ui {
namespace {

TEST_F(HyperLinkEditTest, CellsAreUnderlinedInTheLinkColourUnlessSelected) {
    AddHyperLinkEditUnit();
    InitializeUnits();
    EXPECT_EQ(editors::FilterEditHelperRegistry()->HelperClassFor(TcxHyperLinkEditProperties::StaticClass()),
              TcxFilterHyperLinkEditHelper::Class());
    EXPECT_TRUE(TcxFilterHyperLinkEditHelper::Class()->GetValueEditorPropertiesClass() ==
                ClassOf<TcxHyperLinkEditProperties>());

    TcxHyperLinkEditProperties props(nullptr);
    // The low byte is red, so this is red 192 with no green or blue, far from the dark window
    // text.
    props.SetLinkColor(0x0000C0);
    foundation::TcxContainerStyles styles(nullptr, &foundation::NewContainerStyle<editors::TcxEditStyle>);
    auto* style = static_cast<editors::TcxEditStyle*>(styles.NormalStyle());
    style->SetColor(clWindow);
    style->SetTextColor(clWindowText);
    editors::testing::CanvasSurface sheet(2 * 164 + 4, 28);
    // Pixels of a cell's text: reddish (the link colour, with the shades of
    // smoothed letters) or dark, and whether a full row of one shows the
    // underline.
    auto reddish = [](COLORREF c) {
        // Pure link colour gives 192, 0, 0 and passes; mixed half with white it is about 223, 127,
        // 127 and still passes. White fails because its green is not 60 below its red.
        const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
        return r > 100 && g < r - 60 && b < r - 60;
    };
    auto dark = [](COLORREF c) { return (c & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100 && ((c >> 16) & 0xFF) < 100; };
    auto count = [&](int x0, auto kind) {
        int n = 0;
        for (int x = x0; x < x0 + 150; ++x)
            for (int y = 4; y < 24; ++y) n += kind(sheet.At(x, y));
        return n;
    };
    auto underline = [&](int x0, auto kind) {
        for (int y = 4; y < 24; ++y) {
            // Counts the matching pixels of a row, not an unbroken stretch; more than 60 of 150 is
            // taken as a line.
            int run = 0;
            for (int x = x0; x < x0 + 150; ++x) run += kind(sheet.At(x, y));
            if (run > 60) return true;
        }
        return false;
    };
    for (int selected = 0; selected < 2; ++selected) {
        std::unique_ptr<editors::TcxCustomEditViewData> data(props.CreateViewData(style, true));
        std::unique_ptr<editors::TcxCustomEditViewInfo> base(props.CreateViewInfo());
        auto* info = dynamic_cast<TcxHyperLinkEditViewInfo*>(base.get());
        ASSERT_NE(info, nullptr);
        // Set before layout, value and painting, so that each of those steps sees the same
        // selection state.
        info->Selected = selected == 1;
        auto* textData = static_cast<editors::TcxCustomTextEditViewData*>(data.get());
        // The cells start at 4 and 168, the offsets used by the checks below.
        const int x = 4 + selected * 164;
        textData->CalculateLayout(sheet.canvas(), {x, 4, x + 160, 24}, {-1, -1}, false, info, false);
        textData->EditValueToDrawValue(sheet.canvas(), Variant("http://kkm.example/маршруты"), info);
        info->Paint(sheet.canvas());
    }
    EXPECT_TRUE(sheet.Save("hyperlink_cells.png"));
    EXPECT_TRUE(underline(4, reddish)) << "an underline in the link colour";
    EXPECT_GT(count(4, reddish), 150) << "letters in the link colour";
    EXPECT_EQ(count(4, dark), 0);
    EXPECT_TRUE(underline(168, dark)) << "a selected cell keeps its text colour";
    // With the dark underline above, this shows that selection replaces the link colour but keeps
    // the underline.
    EXPECT_EQ(count(168, reddish), 0);
}

// The margin the editors leave transparent shows the form under it, also
// where the form has grown since it was first painted.
TEST_F(HyperLinkEditTest, TheTransparentMarginShowsTheParentWhereTheFormGrew) {
    // The form was first shown 360 wide. The edits span 230 to 430, so they cross from the old
    // area into the grown one.
    form->SetBounds(0, 0, 460, 200);
    const foundation::TcxLookAndFeelKind looks[] = {foundation::lfUltraFlat, foundation::lfOffice11};
    std::vector<TcxHyperLinkEdit*> edits;
    for (int l = 0; l < 2; ++l) {
        auto* e = new TcxHyperLinkEdit(form);
        e->SetParent(form);
        e->SetBounds(230, 10 + l * 40, 200, 21);
        e->GetStyle()->GetLookAndFeel()->SetKind(looks[l]);
        e->Properties()->SetSingleClick(true);
        e->SetEditValue(Variant("x.ru"));
        edits.push_back(e);
    }
    form->Update();
    RunPostedMessages();
    const std::uint32_t face = ColorToRGB(clBtnFace);
    // A COLORREF has red in the low byte and the screen pixel has blue there, so the outer bytes
    // are swapped: 0x0000C0 would become 0xC00000.
    const std::uint32_t faceBgr = ((face & 0xFF) << 16) | (face & 0xFF00) | ((face >> 16) & 0xFF);
    for (TcxHyperLinkEdit* e : edits) {
        const TPoint o = e->ClientOrigin();
        // Points on the outermost top, bottom and right pixels. Offset 20 lies at 250 on the form,
        // in the old area; 180 and the right edge lie at 410 and 429, where it grew.
        for (const TPoint at : {TPoint{20, 0}, TPoint{180, 0}, TPoint{180, e->Height() - 1}, TPoint{e->Width() - 1, 10}})
            EXPECT_EQ(screen->ScreenPixel(o.X + at.X, o.Y + at.Y) & 0xFFFFFF, faceBgr) << at.X << "," << at.Y;
    }
}

}  // namespace
}  // namespace ui
