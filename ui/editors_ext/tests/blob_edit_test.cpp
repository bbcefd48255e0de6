// The blob editor: its kind from the data, icons and display texts, the
// popup keys, a popup memo's value saved only when it was changed, OK,
// Cancel and Close, and a picture of the edits closed and open.
#include "ui/editors_ext/blob_edit.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/base/intmath.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/picture.h"
#include "platform/forms/image_formats.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/streams.h"
#include "platform/user/keys.h"
#include "ui/controls/buttons/button.h"
#include "ui/editors/edit_popup_window.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/editors/edit_style.h"
#include "ui/editors_ext/blob_edit_view.h"
#include "ui/editors_ext/tests/number_edit_test_support.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/screen_canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace editors::testing {
namespace {

using namespace platform;

// Gives kind resolution fixed answers to its two questions: which default kind index applies and
// whether the editor is bound to data. The index is a whole byte, so a test can also pass values
// beyond the known kinds, such as 127 and 131.
class BlobProvider : public TcxCustomEditDefaultValuesProvider {
public:
    BlobProvider(std::uint8_t index, bool bound) : index_(index), bound_(bound) {}
    std::uint8_t DefaultBlobKindIndex() override { return index_; }
    bool IsBoundToData() override { return bound_; }

private:
    std::uint8_t index_;
    bool bound_;
};

// Returns a complete BMP file as a byte string, ready to be the value of a picture editor. The
// green part of each row is 90 + y * 150 / h: with h = 80 it runs from 90 in row 0 to 238 in row
// 79, and since y stays below h it cannot pass 255. The ellipse spans the middle half, 30..90 by
// 20..60 for a 120 x 80 picture.
std::string BmpBytes(int w, int h) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(w, h);
    for (int y = 0; y < h; ++y) {
        bitmap.Canvas()->Brush()->SetColor(RGB(30, 90 + y * 150 / h, 200));
        bitmap.Canvas()->FillRect({0, y, w, y + 1});
    }
    bitmap.Canvas()->Brush()->SetColor(RGB(250, 220, 40));
    bitmap.Canvas()->Ellipse(w / 4, h / 4, w * 3 / 4, h * 3 / 4);
    TStringStream stream;
    bitmap.SaveToStream(stream);
    return stream.DataString();
}

// An index outside the known kinds resolves to bekBlob, as 127 does, and the top bit does not
// count: 131 is 128 + 3 and gives the same kind as 3. An unbound provider leaves bekAuto in place,
// while having no provider at all gives bekBlob.
TEST(BlobPropertiesTest, TheKindComesFromTheDataWhileAuto) {
    struct Case {
        const char* name;
        int index;  // -1: no provider
        bool bound;
        TcxBlobEditKind expected;
    } cases[] = {
        {"index 0", 0, true, bekBlob},   {"index 1", 1, true, bekBlob},    {"index 2", 2, true, bekPict},
        {"index 3", 3, true, bekMemo},   {"index 4", 4, true, bekOle},     {"index 127", 127, true, bekBlob},
        {"index 131 (low bits 3)", 131, true, bekMemo}, {"unbound", 3, false, bekAuto},
        {"no provider", -1, true, bekBlob},
    };
    for (const Case& c : cases) {
        TcxBlobEditProperties props(nullptr);
        // For the row with index -1 the provider is still built, with 0 in place of the index, but
        // the next line does not attach it.
        BlobProvider provider(static_cast<std::uint8_t>(c.index < 0 ? 0 : c.index), c.bound);
        if (c.index >= 0) props.SetDefaultValuesProvider(&provider);
        int changes = 0;
        // The handler is set after the provider is attached, so the counter sees nothing but what
        // ResolveBlobEditKind itself fires.
        props.OnPropertiesChanged = [&](TObject*) { ++changes; };
        props.ResolveBlobEditKind();
        EXPECT_EQ(props.BlobEditKind(), c.expected) << c.name;
        EXPECT_EQ(changes, 0) << c.name << ": resolving fires no change";
        // The provider is declared after the properties and so is destroyed before them; detaching
        // it here keeps them from holding a pointer to a dead object during their own destruction.
        props.SetDefaultValuesProvider(nullptr);
    }
    // A kind set by hand also decides the edit button: a memo drops down a popup, so it gets the
    // arrow, while an OLE value gets the ellipsis.
    TcxBlobEditProperties props(nullptr);
    props.SetBlobEditKind(bekMemo);
    EXPECT_EQ(props.Buttons()->ButtonAt(0)->Kind(), bkDown);
    props.SetBlobEditKind(bekOle);
    EXPECT_EQ(props.Buttons()->ButtonAt(0)->Kind(), bkEllipsis);
}

// Each kind owns a pair of icons, the even index for Null and the odd one for a value: blob 0 and
// 1, memo 2 and 3, picture 4 and 5, OLE 6 and 7. A paint style other than bpsIcon gives -1,
// whatever the value.
TEST(BlobPropertiesTest, IconIndexTable) {
    struct Case {
        TcxBlobEditKind kind;
        TcxBlobPaintStyle style;
        Variant value;
        int expected;
    } cases[] = {
        {bekBlob, bpsIcon, Variant::Null(), 0}, {bekBlob, bpsIcon, Variant("x"), 1},
        {bekMemo, bpsIcon, Variant::Null(), 2}, {bekMemo, bpsIcon, Variant("text"), 3},
        {bekPict, bpsIcon, Variant::Null(), 4}, {bekPict, bpsIcon, Variant("\x42\x4d"), 5},
        {bekOle, bpsIcon, Variant::Null(), 6},  {bekOle, bpsIcon, Variant("o"), 7},
        {bekMemo, bpsText, Variant("text"), -1}, {bekPict, bpsDefault, Variant("p"), -1},
    };
    for (const Case& c : cases) {
        TcxBlobEditProperties props(nullptr);
        props.SetBlobEditKind(c.kind);
        props.SetBlobPaintStyle(c.style);
        EXPECT_EQ(cxBlobIconIndex(&props, c.value), c.expected) << c.kind << " " << c.style;
    }
    // Four kinds times two states; a new kind needs two more images, or the highest index has no
    // picture.
    EXPECT_EQ(BlobIcons()->Count(), 8);
}

// The cell's text and the text of the value differ on purpose. For Null the cell still shows a
// lower-case kind name, but the value has no text; for OLE and raw data the cell stays empty, but
// the value is named. With bpsText a memo shows its first line, cut at the line break.
TEST(BlobPropertiesTest, DisplayTextsTable) {
    struct Case {
        TcxBlobEditKind kind;
        TcxBlobPaintStyle style;
        Variant value;
        std::u16string shown;     // the cell's text
        std::u16string ofValue;   // GetDisplayTextOfValue
    } cases[] = {
        {bekMemo, bpsDefault, Variant::Null(), u"(memo)", u""},
        {bekMemo, bpsDefault, Variant("a"), u"(MEMO)", u"(MEMO)"},
        {bekPict, bpsDefault, Variant::Null(), u"(picture)", u""},
        {bekPict, bpsDefault, Variant("p"), u"(PICTURE)", u"(PICTURE)"},
        {bekMemo, bpsText, Variant("Маршрут 12\r\nвторая строка"), u"Маршрут 12", u"Маршрут 12"},
        {bekOle, bpsDefault, Variant("o"), u"", u"OLE"},
        {bekBlob, bpsText, Variant("b"), u"", u"BLOB"},
        {bekBlob, bpsIcon, Variant::Null(), u"", u""},
    };
    for (const Case& c : cases) {
        TcxBlobEditProperties props(nullptr);
        props.SetBlobEditKind(c.kind);
        props.SetBlobPaintStyle(c.style);
        EXPECT_EQ(cxBlobDisplayText(c.value, &props, false), c.shown) << c.kind << " " << c.style;
        // GetDisplayTextOfValue returns through a parameter, so each row starts from a fresh
        // string and cannot pass on the text of the row before.
        std::u16string text;
        props.GetDisplayTextOfValue(c.value, text, false);
        EXPECT_EQ(text, c.ofValue) << c.kind << " " << c.style;
    }
    TcxBlobEditProperties memo(nullptr);
    memo.SetBlobEditKind(bekMemo);
    EXPECT_EQ(cxBlobDisplayText(Variant("a\r\nb"), &memo, true), u"a\r\nb") << "for editing, the whole text";
}

// The expected action is 0 for a key the popup leaves alone, 1 for closing and keeping the text,
// and 2 for closing and discarding it. AlwaysSaveData decides between 1 and 2 for F4 and Alt with
// an arrow; Escape and the accepting forms of Enter do not depend on it.
TEST(BlobPropertiesTest, PopupKeysTable) {
    struct Case {
        const char* name;
        std::uint16_t key;
        TShiftState shift;
        bool enterAccepts, alwaysSave;
        int expected;
    } cases[] = {
        {"F4 keeps", VK_F4, 0, false, true, 1},
        {"F4 discards without AlwaysSaveData", VK_F4, 0, false, false, 2},
        {"Alt+F4 is not ours", VK_F4, ssAlt, false, true, 0},
        {"Escape always discards", VK_ESCAPE, 0, false, true, 2},
        {"Alt+Up keeps", VK_UP, ssAlt, false, true, 1},
        {"Alt+Down discards without AlwaysSaveData", VK_DOWN, ssAlt, true, false, 2},
        {"Up alone", VK_UP, 0, true, true, 0},
        {"Enter makes a line with WantReturns", VK_RETURN, 0, false, true, 0},
        {"Ctrl+Enter accepts", VK_RETURN, ssCtrl, false, false, 1},
        {"Enter accepts without WantReturns", VK_RETURN, 0, true, false, 1},
        {"a letter", 'A', 0, true, true, 0},
    };
    for (const Case& c : cases) {
        // The function clears the key it has used, so it gets a copy and the table stays constant.
        // A key that comes back nonzero would go on to the memo.
        std::uint16_t key = c.key;
        EXPECT_EQ(cxBlobPopupKeyAction(key, c.shift, c.enterAccepts, c.alwaysSave), c.expected) << c.name;
        EXPECT_EQ(key == 0, c.expected != 0) << c.name << ": consumed exactly when it acts";
    }
}

// Draws cells straight from the view data and view info, without creating an edit control.
class BlobCellsTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        StartControlUnits();
    }
};

TEST_F(BlobCellsTest, CellsShowTheirIconOrText) {
    foundation::TcxContainerStyles styles(nullptr, &foundation::NewContainerStyle<TcxEditStyle>);
    auto* style = static_cast<TcxEditStyle*>(styles.NormalStyle());
    CanvasSurface surface(400, 24);
    struct Cell {
        TcxBlobEditKind kind;
        TcxBlobPaintStyle paint;
        Variant value;
    } cells[] = {
        {bekMemo, bpsIcon, Variant("text")}, {bekPict, bpsIcon, Variant::Null()}, {bekOle, bpsIcon, Variant("o")},
        {bekMemo, bpsDefault, Variant("text")}, {bekMemo, bpsText, Variant("Вокзал\r\nРынок")},
    };
    // The cells lie side by side in steps of 80 pixels, each 78 wide, so the five of them fill the
    // 400 pixel surface with a gap of 2 between neighbours.
    for (int i = 0; i < 5; ++i) {
        TcxBlobEditProperties props(nullptr);
        props.SetBlobEditKind(cells[i].kind);
        props.SetBlobPaintStyle(cells[i].paint);
        std::unique_ptr<TcxCustomEditViewData> data(props.CreateViewData(style, true));
        std::unique_ptr<TcxCustomEditViewInfo> info(props.CreateViewInfo());
        auto* blobData = static_cast<TcxBlobEditViewData*>(data.get());
        auto* blobInfo = static_cast<TcxBlobEditViewInfo*>(info.get());
        // The layout is computed first and the value is put in afterwards, the order in which the
        // view info gets its rectangles and then its icon and text. The point {-1, -1} lies
        // outside the cells.
        data->CalculateLayout(surface.canvas(), {i * 80, 0, i * 80 + 78, 22}, {-1, -1}, false, info.get(), false);
        blobData->EditValueToDrawValue(surface.canvas(), cells[i].value, blobInfo);
        EXPECT_EQ(blobInfo->IconIndex, cxBlobIconIndex(&props, cells[i].value)) << i;
        // The icon rectangle is 16 wide even in the last two cells, which show text and have the
        // icon index -1, so its width does not tell whether an icon is drawn.
        EXPECT_EQ(blobInfo->IconRect.Width(), 16) << i;
        info->Paint(surface.canvas());
    }
    surface.Save("blob_cells.png");
}

// Puts one blob editor on the form, owned by it, and starts it as a memo in the text style. Tests
// that need another kind change it themselves, and those that go through several kinds set it
// again for each row.
class BlobEditTest : public NumberEditTest {
protected:
    void SetUp() override {
        NumberEditTest::SetUp();
        edit = new TcxBlobEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 160, 21);
        edit->Properties()->SetBlobEditKind(bekMemo);
        edit->Properties()->SetBlobPaintStyle(bpsText);
    }
    // Opens the popup as a user would, with focus and then F4. The checks here matter to the
    // callers, which use PopupMemo() without testing it; a failed ASSERT ends only this helper,
    // not the test that called it.
    void Open() {
        Focus(edit);
        Press(VK_F4);
        ASSERT_TRUE(edit->DroppedDown());
        ASSERT_NE(edit->PopupMemo(), nullptr);
    }

    TcxBlobEdit* edit = nullptr;
};

// Opening and closing a memo used to save its text over the value: bytes
// after a NUL were lost, invalid UTF-8 re-encoded, the editor modified.
TEST_F(BlobEditTest, AnUnchangedMemoLeavesTheBytesAlone) {
    // The length 13 is given because the literal holds a NUL: 8 characters, the NUL and 4 more.
    // After it come C3 28, a lead byte without its continuation, and FF, which UTF-8 never uses. A
    // trip through the memo's text would change these 16 bytes, so equality proves that none took
    // place.
    const std::string bytes = std::string("line one\0tail", 13) + "\xC3\x28\xFF";
    for (bool alwaysSave : {true, false}) {
        edit->Properties()->SetAlwaysSaveData(alwaysSave);
        edit->SetEditValue(Variant(bytes));
        // With AlwaysSaveData F4 closes as a keeping key, without it as a discarding one, and
        // Escape discards in both cases. An unchanged memo must come through each of these paths
        // with the same bytes and unmodified.
        for (std::uint16_t closeKey : {VK_F4, VK_ESCAPE}) {
            Open();
            Press(closeKey);
            EXPECT_FALSE(edit->DroppedDown());
            // StringData() is tested before it is dereferenced, since a value turned into
            // something other than a byte string would give null here.
            ASSERT_TRUE(edit->EditValue().StringData());
            EXPECT_EQ(*edit->EditValue().StringData(), bytes) << alwaysSave << " " << closeKey;
            EXPECT_FALSE(edit->Modified()) << alwaysSave << " " << closeKey;
        }
        // Leaving the editor is a second occasion on which a value can be written back, so the
        // bytes are compared again after the focus has moved.
        Focus(sink);
        EXPECT_EQ(*edit->EditValue().StringData(), bytes) << "after leaving";
    }
}

TEST_F(BlobEditTest, ChangesAreKeptByOkOrAnyCloseButCancel) {
    struct Case {
        const char* name;
        bool alwaysSave;
        // One key is simply pressed; two form a chord, the first being held while the second is
        // pressed.
        std::vector<UINT> keys;  // after typing "x"
        bool kept;
    } cases[] = {
        {"Ctrl+Enter", false, {VK_CONTROL, VK_RETURN}, true},
        {"F4 with AlwaysSaveData", true, {VK_F4}, true},
        {"F4 without AlwaysSaveData", false, {VK_F4}, false},
        {"Escape", true, {VK_ESCAPE}, false},
    };
    for (const Case& c : cases) {
        edit->Properties()->SetAlwaysSaveData(c.alwaysSave);
        edit->SetEditValue(Variant("memo"));
        Open();
        // Position 4 is the end of "memo", so the typed letter gives "memox" and not "xmemo".
        edit->PopupMemo()->SetSelStart(4);
        Type("x");
        EXPECT_TRUE(edit->OKButton()->Enabled()) << c.name;
        // The modifier has to be down when Enter arrives: Enter alone would add a line, because
        // the memo wants returns here. The modifier is released afterwards, or it would stay down
        // for the rows that follow.
        if (c.keys.size() == 2) {
            screen->KeyDown(c.keys[0]);
            Press(c.keys[1]);
            screen->KeyUp(c.keys[0]);
            HeadlessBackend::ProcessMessages();
        } else {
            Press(c.keys[0]);
        }
        EXPECT_FALSE(edit->DroppedDown()) << c.name;
        EXPECT_EQ(edit->EditValue().ToString(), c.kept ? "memox" : "memo") << c.name;
        EXPECT_EQ(edit->Modified(), c.kept) << c.name;
        // A discarded text must not come back when the editor loses the focus. For F4 without
        // AlwaysSaveData the value is still "memo" after this, not "memox".
        Focus(sink);
        EXPECT_EQ(edit->EditValue().ToString(), c.kept ? "memox" : "memo") << c.name << ": after leaving";
    }
}

TEST_F(BlobEditTest, EnterMakesANewLineWithWantReturns) {
    edit->SetEditValue(Variant("a"));
    Open();
    edit->PopupMemo()->SetSelStart(1);
    Press(VK_RETURN);
    Type("b");
    EXPECT_TRUE(edit->DroppedDown());
    EXPECT_EQ(edit->PopupMemo()->Text(), "a\r\nb");
    // The property is changed while the popup is open, so the popup is closed with Escape and
    // opened again before Enter is tried under the new setting.
    edit->Properties()->SetMemoWantReturns(false);
    Press(VK_ESCAPE);
    Open();
    Press(VK_RETURN);
    EXPECT_FALSE(edit->DroppedDown()) << "Enter accepts without WantReturns";
}

TEST_F(BlobEditTest, TheButtonsCloseAndCancelDiscards) {
    edit->SetEditValue(Variant("memo"));
    Open();
    ASSERT_NE(edit->OKButton(), nullptr);
    ASSERT_NE(edit->CancelButton(), nullptr);
    EXPECT_EQ(edit->CancelButton()->Caption(), "&Cancel");
    // OK becomes available with the first change, so an untouched memo cannot be accepted by the
    // button.
    EXPECT_FALSE(edit->OKButton()->Enabled()) << "nothing changed yet";
    edit->PopupMemo()->SetSelStart(0);
    Type("z");
    edit->CancelButton()->Click();
    // The message queue is run after the click and before the popup's state is read, so that a
    // close which was posted has taken effect.
    HeadlessBackend::ProcessMessages();
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->EditValue().ToString(), "memo");

    // The memo starts again from the saved value, without the cancelled "z". No caret position is
    // set this time, so the result "qmemo" also shows that a newly opened memo has its caret at
    // the start.
    Open();
    Type("q");
    edit->OKButton()->Click();
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(edit->EditValue().ToString(), "qmemo");
}

// Read-only does not prevent the popup from opening, since the text can still be read there. There
// is no OK button then, so OKButton() is null and code that uses it has to check; the other button
// stays under CancelButton() but is captioned as Close.
TEST_F(BlobEditTest, AReadOnlyEditorOffersOnlyClose) {
    edit->Properties()->SetReadOnly(true);
    edit->SetEditValue(Variant("memo"));
    Focus(edit);
    edit->SetDroppedDown(true);
    HeadlessBackend::ProcessMessages();
    ASSERT_TRUE(edit->DroppedDown());
    EXPECT_EQ(edit->OKButton(), nullptr);
    ASSERT_NE(edit->CancelButton(), nullptr);
    EXPECT_EQ(edit->CancelButton()->Caption(), "&Close");
    EXPECT_TRUE(edit->PopupMemo()->Properties()->ReadOnly());
}

// These kinds have no popup editor, so F4 leaves the control closed, and their button is the
// ellipsis.
TEST_F(BlobEditTest, OleAndBlobKindsOpenNoPopup) {
    for (TcxBlobEditKind kind : {bekOle, bekBlob}) {
        edit->Properties()->SetBlobEditKind(kind);
        edit->SetEditValue(Variant("raw"));
        Focus(edit);
        Press(VK_F4);
        EXPECT_FALSE(edit->DroppedDown()) << kind;
        EXPECT_EQ(edit->Properties()->Buttons()->ButtonAt(0)->Kind(), bkEllipsis) << kind;
    }
}

// The window text stands for the value, never its one-line display.
TEST_F(BlobEditTest, TheWindowTextIsTheValue) {
    const std::string memo = "first\r\nsecond\r\nthird";
    struct Case {
        const char* name;
        TcxBlobEditKind kind;
        Variant value;
        bool designing;
        std::string text;
    } cases[] = {
        {"memo, all lines", bekMemo, Variant(memo), false, memo},
        {"memo, Null", bekMemo, Variant::Null(), false, ""},
        {"memo, wide text", bekMemo, Variant(u"Остановка\r\nКонечная"), false, "Остановка\r\nКонечная"},
        {"picture", bekPict, Variant("abc"), false, ""},
        {"raw bytes", bekBlob, Variant("abc"), false, ""},
        {"raw bytes in the designer", bekBlob, Variant("abc"), true, "abc"},
    };
    // A memo gives its text in full and in UTF-8, even when the value is a wide string, and Null
    // gives an empty text. Pictures and raw data have no window text, except that raw data shows
    // its bytes while designing.
    for (const Case& c : cases) {
        edit->SetDesigning(c.designing, false);
        edit->Properties()->SetBlobEditKind(c.kind);
        edit->SetEditValue(c.value);
        EXPECT_EQ(edit->Text(), c.text) << c.name;
    }
    // The last row leaves the editor designing and of the raw kind. Both are set back here,
    // because the rest of the test needs a memo popup.
    edit->SetDesigning(false, false);
    edit->Properties()->SetBlobEditKind(bekMemo);
    edit->SetEditValue(Variant(memo));
    Open();
    edit->PopupMemo()->SetSelStart(0);
    Type("0");
    // While the popup is open the window text follows the memo, including changes that have not
    // been saved to the value yet.
    EXPECT_EQ(edit->Text(), "0" + memo) << "the open popup's text";
}

// The writing side of the window text: it reaches the value of a memo, and that of raw data only
// while designing. In the other rows the call leaves "old" in place.
TEST_F(BlobEditTest, TextSetByMessageTable) {
    struct Case {
        const char* name;
        TcxBlobEditKind kind;
        bool designing;
        std::string value;
    } cases[] = {
        {"memo", bekMemo, false, "new"},
        {"picture", bekPict, false, "old"},
        {"raw bytes", bekBlob, false, "old"},
        {"raw bytes in the designer", bekBlob, true, "new"},
    };
    for (const Case& c : cases) {
        edit->SetDesigning(c.designing, false);
        edit->Properties()->SetBlobEditKind(c.kind);
        // The value is put back for each row after the kind is set, so a "new" left by the row
        // before cannot pass for this row's result.
        edit->SetEditValue(Variant("old"));
        edit->SetText("new");
        EXPECT_EQ(edit->EditValue().ToString(), c.value) << c.name;
    }
}

// While the popup is open the text goes to the memo as the user's: OK
// saves it, Cancel drops it.
TEST_F(BlobEditTest, TextForAnOpenPopupGoesToTheMemo) {
    for (bool accept : {true, false}) {
        edit->SetEditValue(Variant("old"));
        Open();
        edit->SetText("new");
        EXPECT_EQ(edit->PopupMemo()->Text(), "new");
        EXPECT_EQ(edit->EditValue().ToString(), "old") << "not before closing";
        // The text set from outside counts as a change, which is why OK is enabled although
        // nothing was typed.
        ASSERT_TRUE(edit->OKButton()->Enabled());
        (accept ? edit->OKButton() : edit->CancelButton())->Click();
        HeadlessBackend::ProcessMessages();
        EXPECT_EQ(edit->EditValue().ToString(), accept ? "new" : "old") << accept;
    }
}

// The editing value comes from the memo only once the user has changed it; until then, and again
// after a cancel, it is the stored bytes. Taking it from an unchanged memo would lose the NUL and
// the FF of this value.
TEST_F(BlobEditTest, TheEditingValueIsTheBytesUntilThePopupChanges) {
    const std::string bytes = std::string("a\0b", 3) + "\xFF";
    edit->SetEditValue(Variant(bytes));
    EXPECT_EQ(*edit->GetEditingValue().StringData(), bytes) << "closed";
    Open();
    EXPECT_EQ(*edit->GetEditingValue().StringData(), bytes) << "open, unchanged";
    edit->PopupMemo()->SetSelStart(0);
    Type("x");
    EXPECT_EQ(edit->GetEditingValue().ToString(), edit->PopupMemo()->Text()) << "open, changed";
    Press(VK_ESCAPE);
    EXPECT_EQ(*edit->GetEditingValue().StringData(), bytes) << "cancelled";
}

TEST_F(BlobEditTest, TextByUserTable) {
    struct Case {
        const char* name;
        TcxBlobEditKind kind;
        bool readOnly;
        std::string value;
        bool modified;
    } cases[] = {
        {"memo", bekMemo, false, "new", true},
        {"read-only memo", bekMemo, true, "old", false},
        {"picture", bekPict, false, "old", false},
        {"raw bytes", bekBlob, false, "old", false},
    };
    for (const Case& c : cases) {
        edit->Properties()->SetBlobEditKind(c.kind);
        edit->Properties()->SetReadOnly(false);
        edit->SetEditValue(Variant("old"));
        // The flag is cleared after the value is set, so that a true at the end can come only from
        // SetTextByUser. Read-only is lifted before that and applied last, which keeps the
        // preparation the same for each row.
        edit->SetModifiedFlag(false);
        edit->Properties()->SetReadOnly(c.readOnly);
        Focus(edit);
        edit->SetTextByUser("new");
        EXPECT_EQ(edit->EditValue().ToString(), c.value) << c.name;
        EXPECT_EQ(edit->Modified(), c.modified) << c.name;
        // The focus goes away at the end so that the next row changes the kind and the value of an
        // editor that is not being edited.
        Focus(sink);
    }
}

TEST_F(BlobEditTest, AnOpenPopupFollowsTheFontAndColour) {
    edit->SetEditValue(Variant("memo"));
    Open();
    edit->GetStyle()->SetColor(clYellow);
    TFont* font = edit->GetStyle()->GetFont();
    font->SetSize(14);
    // The font is changed and handed back through SetFont, which tells the style about the new
    // size.
    edit->GetStyle()->SetFont(font);
    EXPECT_EQ(edit->PopupMemo()->GetStyle()->GetColor(), clYellow);
    EXPECT_EQ(edit->PopupMemo()->GetStyle()->GetFont()->Size(), 14);
    EXPECT_EQ(edit->OKButton()->Font()->Size(), 14);
    EXPECT_EQ(edit->CancelButton()->Font()->Size(), 14);
    // The queue is run before positions are read, so a layout that was posted by the font change
    // is done by then.
    HeadlessBackend::ProcessMessages();
    // The buttons are sized for the new font and stay on the panel, the OK
    // button left of the Cancel button.
    foundation::TcxCanvas* canvas = foundation::SharedScreenCanvas();
    canvas->AssignFont(font);
    // The button height is 20/13 of the text height: a text 13 high gives 20, one 26 high gives
    // 40. The width is that of the longer Cancel caption with two zeros added, and both buttons
    // share it.
    const int h = MulDiv(canvas->HeightOfText("Wg"), 20, 13);
    const int w = canvas->WidthOfText("&Cancel00");
    TcxCustomEditPopupWindow* window = edit->PopupWindow();
    for (controls::TcxButton* button : {edit->OKButton(), edit->CancelButton()}) {
        EXPECT_EQ(button->Height(), h);
        EXPECT_EQ(button->Width(), w);
        // The buttons have to lie between the bottom of the memo's area and the bottom of the
        // window, so a larger font must make the panel grow and not push them out.
        EXPECT_GE(button->Top(), window->ContentRect().Bottom);
        EXPECT_LE(button->Top() + button->Height(), window->ClientHeight());
    }
    EXPECT_LE(edit->OKButton()->Left() + w, edit->CancelButton()->Left());
    // The panel's minimum height follows the buttons, or resizing the popup could cut them off.
    EXPECT_GE(window->EditViewInfo()->MinSysPanelHeight, h);
    EXPECT_TRUE(screen->SaveScreenshot(std::string(EDITORS_EXT_TEST_OUTPUT_DIR) + "/blob_popup_font_colour.png"));
}

// An empty class name is not stored, so "no class" is kept by a flag of
// its own; reading it into properties with the default class clears it.
TEST(BlobPropertiesTest, NoGraphicClassSurvivesStoring) {
    struct Case {
        const char* name;
        TcxGraphicClass graphicClass;
        bool flagWritten;
    } cases[] = {
        {"none", {}, true},
        {"the default", ClassOf<TBitmap>(), false},
        {"another", ClassOf<TJPEGImage>(), false},
    };
    // Stores one object's properties in memory and reads them into another, then tells whether
    // anything was written. Properties with nothing to store leave at most one byte, so a size
    // above 1 means that a property went into the stream.
    auto roundTrip = [](TPersistent* from, TPersistent* to) {
        TMemoryStream stream;
        {
            // The writer lives in a scope of its own, so it has finished with the stream before
            // the position is set back and the reader starts.
            TWriter writer(stream);
            writer.WriteProperties(from);
        }
        stream.SetPosition(0);
        TReader reader(stream);
        reader.ReadProperties(to);
        return stream.Size() > 1;
    };
    for (const Case& c : cases) {
        TcxImageProperties image(nullptr), imageRead(nullptr);
        image.SetGraphicClass(c.graphicClass);
        EXPECT_EQ(image.IsGraphicClassNameEmpty(), c.flagWritten) << c.name;
        EXPECT_EQ(roundTrip(&image, &imageRead), c.flagWritten) << "image: " << c.name;
        // The target object starts with the default class, so an empty class after reading can
        // only come from the stored flag. In the other rows nothing is stored and there is nothing
        // to compare.
        if (c.flagWritten) {
            EXPECT_FALSE(imageRead.GraphicClass()) << "image: " << c.name;
        }

        // The blob editor keeps the same kind of flag for its pictures, under property names of
        // its own.
        TcxBlobEditProperties blob(nullptr), blobRead(nullptr);
        blob.SetPictureGraphicClass(c.graphicClass);
        EXPECT_EQ(blob.IsPictureGraphicClassNameEmpty(), c.flagWritten) << c.name;
        EXPECT_EQ(roundTrip(&blob, &blobRead), c.flagWritten) << "blob: " << c.name;
        if (c.flagWritten) {
            EXPECT_FALSE(blobRead.PictureGraphicClass()) << "blob: " << c.name;
        }
    }
}

TEST(BlobViewTest, OffersNoHintForTheWholeText) {
    TcxCustomTextEditViewInfo plain;
    TcxBlobEditViewInfo blob;
    // Both view infos get the same text, far wider than its 40 pixel rectangle, and the same
    // flags, so a different answer can only come from the blob type.
    for (TcxCustomTextEditViewInfo* info : {&plain, static_cast<TcxCustomTextEditViewInfo*>(&blob)}) {
        info->Text = std::string(400, 'w');
        info->TextRect = {0, 0, 40, 16};
        info->DrawTextFlags = cxtfSingleLine;
    }
    bool multiLine = false;
    std::string text;
    TRect rect{};
    ASSERT_TRUE(plain.GetHintAt({5, 5}, multiLine, text, rect)) << "a text editor's cut text has a hint";
    // The old text is put in to show that a refused hint also empties the output string, so a
    // caller cannot show the text of an earlier hint.
    text = "stale";
    EXPECT_FALSE(static_cast<TcxCustomTextEditViewInfo&>(blob).GetHintAt({5, 5}, multiLine, text, rect));
    EXPECT_TRUE(text.empty());
}

TEST_F(BlobEditTest, PictureOfBlobEditsClosedAndWithTheirPopupsOpen) {
    form->SetBounds(0, 0, 620, 420);
    const foundation::TcxLookAndFeelKind looks[] = {foundation::lfStandard, foundation::lfFlat,
                                                    foundation::lfUltraFlat, foundation::lfOffice11};
    const TcxBlobEditKind kinds[] = {bekBlob, bekMemo, bekPict, bekOle};
    // The look and the kind share the row index, so each look is drawn with one kind, for instance
    // lfFlat with the memo. The two columns, at 430 and 520, show the Null icon and the filled
    // one.
    for (int l = 0; l < 4; ++l) {
        for (int filled = 0; filled < 2; ++filled) {
            auto* other = new TcxBlobEdit(form);
            other->SetParent(form);
            other->SetBounds(430 + filled * 90, 10 + l * 28, 80, 21);
            other->GetStyle()->GetLookAndFeel()->SetKind(looks[l]);
            other->Properties()->SetBlobEditKind(kinds[l]);
            other->SetEditValue(filled ? Variant("x") : Variant::Null());
        }
    }
    const std::pair<TcxBlobPaintStyle, TcxBlobEditKind> texts[] = {
        {bpsDefault, bekMemo}, {bpsDefault, bekPict}, {bpsText, bekMemo}};
    // These three rows show the styles that draw text. The value has two lines, so the bpsText row
    // also shows the cut at the first line break.
    for (int i = 0; i < 3; ++i) {
        auto* other = new TcxBlobEdit(form);
        other->SetParent(form);
        other->SetBounds(10, 300 + i * 28, 170, 21);
        other->Properties()->SetBlobPaintStyle(texts[i].first);
        other->Properties()->SetBlobEditKind(texts[i].second);
        other->SetEditValue(Variant("Городской маршрут\r\nвторая строка"));
    }
    auto* image = new TcxBlobEdit(form);
    image->SetParent(form);
    image->SetBounds(230, 10, 160, 21);
    image->Properties()->SetBlobEditKind(bekPict);
    // With automatic sizing off, the popup does not take its size from the 120 x 80 picture.
    image->Properties()->SetPictureAutoSize(false);
    image->SetEditValue(Variant(BmpBytes(120, 80)));
    edit->SetEditValue(Variant("Остановки:\r\nВокзал\r\nРынок"));
    Open();
    Type("Depot");
    EXPECT_TRUE(screen->SaveScreenshot(std::string(EDITORS_EXT_TEST_OUTPUT_DIR) + "/blob_edits.png"));
    // The memo's popup is closed before the picture's is opened, so the second screenshot shows
    // one popup; Escape also drops the typed text.
    Press(VK_ESCAPE);
    image->SetFocus();
    image->SetDroppedDown(true);
    HeadlessBackend::ProcessMessages();
    EXPECT_TRUE(image->DroppedDown());
    EXPECT_TRUE(screen->SaveScreenshot(std::string(EDITORS_EXT_TEST_OUTPUT_DIR) + "/blob_image_popup.png"));
}

}  // namespace
}  // namespace editors::testing
