// The check box: values mapped to states and Toggle, the value setters'
// refusals, Space pressed and released, the state set while loading, the
// glyph strip's image per state, the check-state value formats with their
// failures, the mark's pixels in the ultra-flat look, and every state of
// the mark in the four looks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/std_edit.h"
#include "platform/forms/control_messages.h"
#include "platform/rtl/component.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "ui/editors/caption_items.h"
#include "ui/editors/check_box.h"
#include "ui/editors/check_box_filter.h"
#include "ui/editors/check_drawing.h"
#include "ui/editors/check_states.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"

namespace editors::testing {
namespace {

using namespace platform;
using foundation::cbsChecked;
using foundation::cbsGrayed;
using foundation::cbsUnchecked;

// Every test gets a shown form holding a check box and a plain edit, which serves as another place
// for the focus. Both controls are built with the form as owner, so TearDown deletes the form
// alone. Handlers set in a test capture its locals, while the box lives on until TearDown.
class CheckBoxTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        // Comes before the first control is built, and the base SetUp comes before it.
        StartControlUnits();
        form = new TForm(Application);
        form->SetBounds(20, 20, 300, 160);
        box = new TcxCheckBox(form);
        box->SetParent(form);
        box->SetBounds(10, 10, 150, 21);
        box->SetCaption("Льготный");
        other = new TEdit(form);
        other->SetParent(form);
        other->SetBounds(10, 60, 80, 22);
        form->Show();
        // Works off the messages queued by showing the form, so a test starts from a settled
        // screen.
        RunPostedMessages();
    }
    void TearDown() override {
        // The form goes before the base class tears down what its own SetUp prepared.
        delete form;
        EditorsTest::TearDown();
    }
    TForm* form = nullptr;
    TcxCheckBox* box = nullptr;
    TEdit* other = nullptr;
};

// Without AllowGrayed, Toggle alternates between checked and unchecked, and leaves grayed for
// checked. With it the round is unchecked, grayed, checked. Each step writes the value that stands
// for the new state, not the state itself.
TEST_F(CheckBoxTest, ValuesMapToStatesAndToggleWalksThem) {
    TcxCustomCheckBoxProperties* props = box->CheckBoxProperties();
    props->SetValueChecked(Variant("Y"));
    props->SetValueUnchecked(Variant("N"));
    // "X" is neither the checked nor the unchecked value, and such a value shows as grayed even
    // though AllowGrayed is still off.
    box->SetEditValue(Variant("X"));
    EXPECT_EQ(box->State(), cbsGrayed);
    box->Toggle();
    EXPECT_EQ(box->EditValue().ToString(), "Y");
    box->Toggle();
    EXPECT_EQ(box->EditValue().ToString(), "N");
    props->SetAllowGrayed(true);
    // The box stands at "N", unchecked, so this step now goes to grayed instead of straight to
    // checked. No grayed value was set, so the edit value becomes Null.
    box->Toggle();
    EXPECT_EQ(box->State(), cbsGrayed);
    EXPECT_TRUE(box->EditValue().IsNull());
    box->Toggle();
    EXPECT_EQ(box->State(), cbsChecked);

    std::u16string text;
    // The display text follows the state a value maps to: "N" reads as "False" because it is the
    // unchecked value, whatever its own spelling.
    props->GetDisplayTextOfValue(Variant("N"), text, false);
    EXPECT_EQ(text, u"False");
    props->GetDisplayTextOfValue(Variant("Y"), text, false);
    EXPECT_EQ(text, u"True");
}

// OnClick reports a change of the shown state, whether it comes from a new edit value or from a
// new meaning given to the value already held.
TEST_F(CheckBoxTest, NewValuesThatChangeTheShownStateClick) {
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    // The integer 1 does not match the boolean True that stands for checked by default, so the box
    // turns grayed rather than checked.
    box->SetEditValue(Variant(1));
    EXPECT_EQ(box->State(), cbsGrayed);
    EXPECT_EQ(clicks, 1);
    // The edit value stays 1. Making 1 the checked value maps it again, from grayed to checked,
    // which counts as the second click.
    box->CheckBoxProperties()->SetValueChecked(Variant(1));
    EXPECT_EQ(box->State(), cbsChecked);
    EXPECT_EQ(clicks, 2);
    // Only the wording for checked changes here; the state stays the same, so the count stays at
    // 2.
    box->CheckBoxProperties()->SetDisplayChecked("Да");
    EXPECT_EQ(clicks, 2);
}

// A refused value is dropped silently and the old one stays. The grayed value differs from the
// checked one in that it may be set back to Null.
TEST_F(CheckBoxTest, ValueSettersRefuseNullAndTakenValues) {
    TcxCustomCheckBoxProperties* props = box->CheckBoxProperties();
    props->SetValueChecked(Variant::Null());
    EXPECT_TRUE(props->ValueChecked().ToBoolean());
    EXPECT_EQ(props->ValueChecked().VarType(), varBoolean);
    // False already stands for unchecked. Were it taken for checked too, one value would map to
    // two states.
    props->SetValueChecked(Variant(false));
    EXPECT_TRUE(props->ValueChecked().ToBoolean());
    props->SetValueGrayed(Variant(2));
    EXPECT_EQ(props->ValueGrayed().ToInteger(), 2);
    props->SetValueGrayed(Variant::Null());
    EXPECT_TRUE(props->ValueGrayed().IsNull());
}

// Pressing Space only puts the button in its pressed look; the state changes on release. One full
// stroke raises OnClick and OnChange once each.
TEST_F(CheckBoxTest, SpaceDownAndUpTogglesOnce) {
    int clicks = 0, changes = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    box->CheckBoxProperties()->OnChange = [&](TObject*) { ++changes; };
    box->SetFocus();
    RunPostedMessages();
    screen->KeyDown(VK_SPACE);
    RunPostedMessages();
    EXPECT_TRUE(box->PressedBySpace());
    EXPECT_EQ(box->CheckViewInfo()->ButtonState, cbbsPressed);
    EXPECT_EQ(box->State(), cbsUnchecked);
    screen->KeyUp(VK_SPACE);
    RunPostedMessages();
    EXPECT_FALSE(box->PressedBySpace());
    EXPECT_EQ(box->State(), cbsChecked);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 1);

    // Leaving while Space is down presses nothing later.
    screen->KeyDown(VK_SPACE);
    RunPostedMessages();
    // Losing the focus drops the pressed state, so the release that follows finds nothing to
    // complete. The box stays checked from the first stroke.
    other->SetFocus();
    RunPostedMessages();
    EXPECT_FALSE(box->PressedBySpace());
    screen->KeyUp(VK_SPACE);
    RunPostedMessages();
    EXPECT_EQ(box->State(), cbsChecked);
}

// An in-place box toggles on the character message itself. Perform delivers only WM_CHAR, with no
// key down or key up around it, and the state has changed by the time it returns.
TEST_F(CheckBoxTest, InPlaceTheKeyPressTogglesAtOnce) {
    auto* inplace = new TcxCheckBox(form, true);
    inplace->SetParent(form);
    inplace->SetBounds(10, 100, 20, 20);
    char16_t space = u' ';
    inplace->Perform(WM_CHAR, space, 0);
    EXPECT_EQ(inplace->State(), cbsChecked);
}

// The box takes the action's checked state when the action is attached and at each later change,
// without raising OnClick or OnChange. Both handlers are set before SetAction so that a stray
// event would be counted.
TEST_F(CheckBoxTest, TheActionsCheckedStateFollowsQuietly) {
    TAction action(form);
    action.SetChecked(true);
    int clicks = 0, changes = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    box->CheckBoxProperties()->OnChange = [&](TObject*) { ++changes; };
    box->SetAction(&action);
    EXPECT_TRUE(box->Checked());
    action.SetChecked(false);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(changes, 0);
    // A grayed box no longer follows.
    box->SetState(cbsGrayed);
    // The action goes from false to true here, a real change that would have checked the box had
    // it not been grayed.
    action.SetChecked(true);
    EXPECT_EQ(box->State(), cbsGrayed);
    // The action is a local and dies with the test body, while the box lives until TearDown, so
    // the link is cut first.
    box->SetAction(nullptr);
}

// CM_DIALOGCHAR answers 1 when the character is the caption's mnemonic and 0 when it is not. The
// match ignores case: the caption marks a capital letter and the message carries the small one.
TEST_F(CheckBoxTest, TheAcceleratorFocusesAndToggles) {
    box->SetCaption("&Льготный");
    // The focus starts elsewhere, so finding it on the box afterwards shows that the accelerator
    // moved it.
    other->SetFocus();
    RunPostedMessages();
    EXPECT_EQ(box->Perform(CM_DIALOGCHAR, u'л', 0), 1);
    EXPECT_TRUE(box->Focused());
    EXPECT_EQ(box->State(), cbsChecked);
    EXPECT_EQ(box->Perform(CM_DIALOGCHAR, u'x', 0), 0);
    EXPECT_EQ(box->State(), cbsChecked);
}

// A click anywhere in the control toggles it: on the mark, on the caption
// or beside it; a release away from the control does nothing.
TEST_F(CheckBoxTest, AClickOnTheMarkOrTheCaptionToggles) {
    RunPostedMessages();
    const TRect check = box->CheckViewInfo()->CheckRect;
    const TRect text = box->CheckViewInfo()->TextRect;
    // All three points lie at the mark's mid-height and differ only in x. The last is 4 pixels
    // from the right edge, at 146 in a box 150 wide.
    const int middle = (check.Top + check.Bottom) / 2;
    const std::pair<const char*, TPoint> places[] = {
        {"mark", {(check.Left + check.Right) / 2, middle}},
        {"caption", {text.Left + 10, middle}},
        {"beside the caption", {box->Width() - 4, middle}},
    };
    // Flipped after each click rather than reset, because the state carries over: checked,
    // unchecked, checked. The release outside is then tested against a checked box.
    TcxCheckBoxState expected = cbsUnchecked;
    for (const auto& [name, local] : places) {
        SCOPED_TRACE(name);
        const TPoint p = box->ClientToScreen(local);
        screen->MoveMouse(p.X, p.Y);
        screen->MouseDown(p.X, p.Y);
        RunPostedMessages();
        EXPECT_EQ(box->CheckViewInfo()->ButtonState, cbbsPressed);
        screen->MouseUp(p.X, p.Y);
        RunPostedMessages();
        expected = expected == cbsChecked ? cbsUnchecked : cbsChecked;
        EXPECT_EQ(box->State(), expected);
    }
    const TPoint p = box->ClientToScreen(places[1].second);
    screen->MouseDown(p.X, p.Y);
    // The box is 21 pixels high, so moving 40 down from its middle line is enough to leave it
    // before the button comes up.
    screen->MoveMouse(p.X + 100, p.Y + 40);
    screen->MouseUp(p.X + 100, p.Y + 40);
    RunPostedMessages();
    EXPECT_EQ(box->State(), expected);
}

// While the form is loading, SetState is only remembered and State still answers unchecked. The
// remembered state takes effect when loading ends.
TEST_F(CheckBoxTest, StateSetWhileLoadingWaitsForLoaded) {
    TcxCheckBox* loaded = nullptr;
    {
        // The inner braces matter: the bracket ends with them, and the checks after the block see
        // the box once loaded.
        TLoadingBracket bracket(form);
        loaded = new TcxCheckBox(form);
        loaded->SetState(cbsChecked);
        EXPECT_EQ(loaded->State(), cbsUnchecked);
    }
    EXPECT_EQ(loaded->State(), cbsChecked);
    TcxCheckBox* empty = nullptr;
    {
        TLoadingBracket bracket(form);
        empty = new TcxCheckBox(form);
        // A Null value that arrives during loading shows as unchecked, not as grayed.
        empty->SetEditValue(Variant::Null());
    }
    EXPECT_EQ(empty->State(), cbsUnchecked);
}

// Lays out and paints a mark with no control behind it, as a cell would: the properties create the
// view data and the view info, and the test fills in state and caption itself.
TEST_F(CheckBoxTest, ACellShowsTheMarkCentredThroughTheProperties) {
    auto* style = dynamic_cast<TcxCustomEditStyle*>(box->GetStyle());
    ASSERT_NE(style, nullptr);
    EXPECT_FALSE(style->ShowsBorder());
    TcxCustomCheckBoxProperties* props = box->CheckBoxProperties();
    std::unique_ptr<TcxCustomEditViewData> data(props->CreateViewData(style, true));
    std::unique_ptr<TcxCustomEditViewInfo> info(props->CreateViewInfo());
    auto* cell = dynamic_cast<TcxCustomCheckBoxViewData*>(data.get());
    auto* cellInfo = dynamic_cast<TcxCustomCheckBoxViewInfo*>(info.get());
    // The casts are checked before use, since both pointers are dereferenced from here on.
    ASSERT_TRUE(cell && cellInfo);
    cell->State = cbsChecked;
    cell->Caption = "Льготный";
    CanvasSurface surface(60, 24);
    cell->CalculateLayout(surface.canvas(), TRect{0, 0, 60, 24}, TPoint{-1, -1}, false, info.get(), false);
    const platform::TSize size = foundation::CheckBoxSize();
    EXPECT_EQ(cellInfo->CheckAlignment, caLeft);
    // The same view info is laid out again without a caption, so the second layout must replace
    // the left alignment of the first with a centred one.
    cell->Caption.clear();
    cell->CalculateLayout(surface.canvas(), TRect{0, 0, 60, 24}, TPoint{-1, -1}, false, info.get(), false);
    EXPECT_EQ(cellInfo->CheckAlignment, caCenter);
    // With a mark of 13 by 13, for example, the halves round down: left (60 - 13) / 2 = 23 and top
    // (24 - 13) / 2 = 5, giving 23, 5, 36, 18.
    EXPECT_EQ(cellInfo->CheckRect, (TRect{(60 - size.cx) / 2, (24 - size.cy) / 2, (60 - size.cx) / 2 + size.cx,
                                          (24 - size.cy) / 2 + size.cy}));
    EXPECT_TRUE(cellInfo->Text.empty());
    info->Paint(surface.canvas());
    surface.Save("check_box_cell.png");
    const TSize content = cell->GetContentSize(surface.canvas(), Variant(true), TcxEditSizeProperties{});
    EXPECT_EQ(content.cx, size.cx + 4);
}

// The helper turns the two states into a list of display texts, checked at index 0 and unchecked
// at index 1, and translates between those indices and the stored values. Grayed has no entry.
TEST_F(CheckBoxTest, TheFilterHelperOffersCheckedAndUnchecked) {
    EXPECT_EQ(FilterEditHelperRegistry()->HelperClassFor(TcxCheckBoxProperties::StaticClass()),
              TcxFilterCheckBoxHelper::Class());
    TcxCustomCheckBoxProperties* props = box->CheckBoxProperties();
    props->SetValueChecked(Variant("Y"));
    props->SetValueUnchecked(Variant("N"));
    props->SetDisplayChecked("Да");
    props->SetDisplayUnchecked("Нет");
    EXPECT_EQ(TcxFilterCheckBoxHelper::Class()->GetOfferedOperators(props, nullptr, true), 1542u);
    EXPECT_TRUE(TcxFilterCheckBoxHelper::Class()->PrefersDisplayText());
    EXPECT_EQ(TcxFilterCheckBoxHelper::FilterItems(props), (std::vector<std::string>{"Да", "Нет"}));
    EXPECT_EQ(TcxFilterCheckBoxHelper::FilterIndexOfValue(props, Variant("Y")), 0);
    EXPECT_EQ(TcxFilterCheckBoxHelper::FilterIndexOfValue(props, Variant("N")), 1);
    // A value that is neither of the two gives -1, the index for no choice.
    EXPECT_EQ(TcxFilterCheckBoxHelper::FilterIndexOfValue(props, Variant("?")), -1);
    std::string text;
    Variant value;
    TcxFilterCheckBoxHelper::FilterValueOfIndex(props, 1, text, value);
    EXPECT_EQ(value.ToString(), "N");
    EXPECT_EQ(text, "Нет");
    // Both results still hold "N" and its text from the call before, so this shows that -1 clears
    // them rather than leaving them alone.
    TcxFilterCheckBoxHelper::FilterValueOfIndex(props, -1, text, value);
    EXPECT_TRUE(value.IsNull());
    EXPECT_TRUE(text.empty());
}

// The states count 0 unchecked, 1 checked, 2 grayed. Six images hold a pressed set after the
// normal one, so pressed grayed is 3 + 2 = 5. Four images add a single pressed picture, at 3, used
// for checked but not for grayed. With three or fewer, pressing changes nothing, and the count
// does not cap the index: one image still gives 1 for checked.
TEST(CheckGlyph, ImageOfEachStateInTheStrip) {
    struct Case {
        int count;
        TcxCheckBoxState state;
        bool pressed;
        int index;
    } cases[] = {
        {6, cbsUnchecked, false, 0}, {6, cbsChecked, false, 1}, {6, cbsGrayed, false, 2},
        {6, cbsUnchecked, true, 3},  {6, cbsGrayed, true, 5},   {4, cbsChecked, true, 3},
        {4, cbsGrayed, false, 2},    {4, cbsGrayed, true, 2},   {3, cbsChecked, true, 1},
        {2, cbsChecked, false, 1},   {2, cbsChecked, true, 1},  {1, cbsChecked, false, 1 % 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cxCheckGlyphIndex(c.state, c.pressed, c.count), c.index)
            << c.count << " images, state " << c.state << (c.pressed ? " pressed" : "");
}

// These tests convert between lists of states and edit values. They need only the items' captions,
// so no form or control is set up.
class CheckStatesTest : public ::testing::Test {
protected:
    void SetCaptions(std::initializer_list<const char*> captions) {
        // Clearing first makes the item count equal to the number of captions given, and the
        // conversions go by that count.
        items.Clear();
        for (const char* caption : captions) static_cast<TcxCaptionItem*>(items.Add())->SetCaption(caption);
    }
    // The collection is told to create TcxCaptionItem objects, which is what makes the static_cast
    // in SetCaptions valid.
    TcxCaptionItems items{nullptr, ClassRef<TCollectionItem>::Of<TcxCaptionItem>()};
};

// Captions and indices are written as the grayed items, a semicolon, then the checked ones;
// unchecked items are left out. With nothing checked the semicolon goes too, as in "0,1". The
// number before a caption is its length in characters, not a state: "1:A;2:BC" is A grayed and BC
// checked. The states string has one digit per item, so "102" is checked, unchecked, grayed.
TEST_F(CheckStatesTest, EachFormatWritesAndReadsBack) {
    SetCaptions({"A", "BC", "Д"});
    struct Case {
        TcxCheckStatesValueFormat format;
        TcxCheckStates states;
        std::string text;
    } cases[] = {
        {cvfCaptions, {cbsGrayed, cbsChecked, cbsUnchecked}, "1:A;2:BC"},
        {cvfCaptions, {cbsUnchecked, cbsUnchecked, cbsChecked}, ";1:Д"},
        {cvfCaptions, {cbsUnchecked, cbsUnchecked, cbsUnchecked}, ""},
        {cvfIndices, {cbsChecked, cbsUnchecked, cbsGrayed}, "2;0"},
        {cvfIndices, {cbsChecked, cbsChecked, cbsGrayed}, "2;0,1"},
        {cvfIndices, {cbsGrayed, cbsGrayed, cbsUnchecked}, "0,1"},
        {cvfStatesString, {cbsChecked, cbsUnchecked, cbsGrayed}, "102"},
    };
    for (const Case& c : cases) {
        Variant value;
        ASSERT_TRUE(cxCheckStatesToEditValue(c.states, &items, c.format, value));
        EXPECT_EQ(value.ToString(), c.text);
        // Starts empty; reading must size it to one state per item for the comparison to hold.
        TcxCheckStates back;
        EXPECT_TRUE(cxEditValueToCheckStates(value, &items, c.format, back)) << c.text;
        EXPECT_EQ(back, c.states) << c.text;
    }
}

// Item i is bit i, counted from the lowest. Items 0 and 2 checked give 1 + 4 = 5.
TEST_F(CheckStatesTest, IntegerHoldsTheCheckedItemsAsBits) {
    SetCaptions({"a", "b", "c", "d", "e"});
    const TcxCheckStates states{cbsChecked, cbsUnchecked, cbsChecked, cbsUnchecked, cbsUnchecked};
    Variant value;
    ASSERT_TRUE(cxCheckStatesToEditValue(states, &items, cvfInteger, value));
    EXPECT_EQ(value.VarType(), varInt64);
    EXPECT_EQ(value.ToInt64(), 5);
    TcxCheckStates back;
    EXPECT_TRUE(cxEditValueToCheckStates(value, &items, cvfInteger, back));
    EXPECT_EQ(back, states);
    // Text holding a number is read as well: 20 is 16 + 4, so items 4 and 2 are checked.
    EXPECT_TRUE(cxEditValueToCheckStates(Variant("20"), &items, cvfInteger, back));
    EXPECT_EQ(back, (TcxCheckStates{cbsUnchecked, cbsUnchecked, cbsChecked, cbsUnchecked, cbsChecked}));
    // Null is a valid value meaning nothing checked, unlike the unreadable values in the next
    // test. The result still gets one state for each of the five items.
    EXPECT_TRUE(cxEditValueToCheckStates(Variant::Null(), &items, cvfInteger, back));
    EXPECT_EQ(back, TcxCheckStates(5, cbsUnchecked));
    // Grayed items do not show in the mask.
    ASSERT_TRUE(cxCheckStatesToEditValue({cbsGrayed, cbsChecked}, &items, cvfInteger, value));
    // Only item 1 is checked, which is bit 1, or 2. The grayed item 0 leaves no trace, so this
    // format cannot bring grayed back.
    EXPECT_EQ(value.ToInt64(), 2);
}

// A value that cannot be read gives false and a full list of unchecked states, even where part of
// it made sense. Among the cases are an index past the last item, a third group, a length longer
// than the text, a caption no item has and a missing colon.
TEST_F(CheckStatesTest, ValuesThatDoNotReadLeaveEverythingUnchecked) {
    SetCaptions({"A", "BC", "Д"});
    struct Case {
        TcxCheckStatesValueFormat format;
        Variant value;
    } cases[] = {
        {cvfStatesString, Variant("2x")},  {cvfIndices, Variant("-1")},  {cvfIndices, Variant("3")},
        {cvfIndices, Variant("0;1;2")},    {cvfCaptions, Variant("9:A")}, {cvfCaptions, Variant("1:Z")},
        {cvfCaptions, Variant("1A")},      {cvfCaptions, Variant("1:A1:A")}, {cvfInteger, Variant("пять")},
        {cvfCustom, Variant("1")},
    };
    for (const Case& c : cases) {
        // Starts with everything checked, so old states left in place after a failure would show.
        TcxCheckStates states{cbsChecked, cbsChecked, cbsChecked};
        EXPECT_FALSE(cxEditValueToCheckStates(c.value, &items, c.format, states)) << c.value.ToString();
        EXPECT_EQ(states, TcxCheckStates(3, cbsUnchecked)) << c.value.ToString();
    }
    TcxCheckStates states;
    // Captions are matched without regard to case, in Cyrillic as well as Latin letters. The first
    // group grays A, the second checks the last item.
    EXPECT_TRUE(cxEditValueToCheckStates(Variant("1:a;1:д"), &items, cvfCaptions, states));
    EXPECT_EQ(states, (TcxCheckStates{cbsGrayed, cbsUnchecked, cbsChecked}));
    Variant value;
    // The custom format has no conversion of its own in either direction: writing fails like
    // reading does, and the value stays Empty.
    EXPECT_FALSE(cxCheckStatesToEditValue(states, &items, cvfCustom, value));
    EXPECT_TRUE(value.IsEmpty());
}

// For tests that draw marks straight onto a surface: the control units are started, but there is
// no form.
class CheckMarkTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        StartControlUnits();
    }
};

// Draws a checked and an unchecked mark side by side and compares them pixel by pixel, so the
// check itself is whatever differs between the two.
TEST_F(CheckMarkTest, UltraFlatMarkPixels) {
    CanvasSurface surface(40, 20);
    const platform::TSize size = foundation::CheckBoxSize();
    const TRect r{2, 2, 2 + size.cx, 2 + size.cy};
    TcxCheckBoxCheckParams params;
    params.BorderStyle = foundation::cbsUltraFlat;
    params.State = cbsChecked;
    cxDrawCheckBoxCheck(surface.canvas(), r, params);
    // The shift of 20 is repeated in the loop below, where x + 20 finds the matching pixel of the
    // unchecked mark; the two must change together.
    const TRect unchecked = TRect{r.Left + 20, r.Top, r.Right + 20, r.Bottom};
    params.State = cbsUnchecked;
    cxDrawCheckBoxCheck(surface.canvas(), unchecked, params);
    surface.Save("check_ultraflat_pixels.png");
    // The offset ring in the background, then the shadow frame, then the
    // window face; the mark only where the checked box differs.
    EXPECT_EQ(surface.At(r.Left, r.Top), ColorToRGB(clWindow));
    EXPECT_EQ(surface.At(r.Left + 1, r.Top + 1), ColorToRGB(clBtnShadow));
    EXPECT_EQ(surface.At(r.Right - 2, r.Bottom - 2), ColorToRGB(clBtnShadow));
    int markPixels = 0, differing = 0;
    // Starts and stops 2 pixels in from each edge, past the ring and the frame. A mark 13 pixels
    // wide would leave 9 by 9 to compare.
    for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
        for (int x = r.Left + 2; x < r.Right - 2; ++x) {
            const COLORREF checked = surface.At(x, y), empty = surface.At(x + 20, y);
            if (checked == ColorToRGB(clBtnText)) ++markPixels;
            if (checked != empty) ++differing;
            EXPECT_EQ(empty, ColorToRGB(clWindow));
        }
    // Guards the next check, which would also hold, as 0 equal to 0, if no check were drawn.
    EXPECT_GT(markPixels, 10);
    // Together with the plain window colour of the unchecked inside, equal counts mean that the
    // check is drawn in the button text colour alone, with no blended edges.
    EXPECT_EQ(markPixels, differing);
}

// Paints a sheet with one row per look and twelve columns, four button states for each of three
// check states. Only the saving of the picture is asserted; no pixels are compared.
TEST_F(CheckMarkTest, EveryStateInEveryLook) {
    const platform::TSize size = foundation::CheckBoxSize();
    const int cell = size.cx + 6;
    CanvasSurface surface(12 * cell + 4, 4 * cell + 4);
    const foundation::TcxContainerBorderStyle styles[] = {foundation::cbsFlat, foundation::cbs3D,
                                                          foundation::cbsUltraFlat, foundation::cbsOffice11};
    for (int row = 0; row < 4; ++row)
        for (int state = 0; state < 3; ++state)
            for (int button = 0; button < 4; ++button) {
                // With a mark 13 wide a cell is 19. State 1 with button 2 is column 1 * 4 + 2 = 6,
                // so x is 2 + 6 * 19 = 116.
                const int x = 2 + (state * 4 + button) * cell, y = 2 + row * cell;
                TcxCheckBoxCheckParams params;
                params.BorderStyle = styles[row];
                // The casts here and on the button state rely on both enumerations counting up
                // from 0 without gaps, 0 to 2 and 0 to 3.
                params.State = static_cast<TcxCheckBoxState>(state);
                params.ButtonState = static_cast<TcxCheckBoxButtonState>(button);
                params.BackgroundColor = clBtnFace;
                // The fill starts 2 pixels before the mark and covers the whole cell, so the mark
                // lies on the same colour that it is given as its background.
                surface.canvas()->FillWithColor(TRect{x - 2, y - 2, x - 2 + cell, y - 2 + cell}, clBtnFace);
                cxDrawCheckBoxCheck(surface.canvas(), TRect{x, y, x + size.cx, y + size.cy}, params);
            }
    ASSERT_TRUE(surface.Save("check_states_looks.png"));
}

// Takes a picture of real boxes on the form, a row for each look and a column for each state. The
// form owns the new boxes and frees them in TearDown.
TEST_F(CheckBoxTest, CheckBoxesOnAForm) {
    const foundation::TcxLookAndFeelKind kinds[] = {foundation::lfFlat, foundation::lfStandard,
                                                    foundation::lfUltraFlat, foundation::lfOffice11};
    // The fixture's own controls lie where the grid goes and would cover or be covered by the new
    // boxes.
    box->SetVisible(false);
    other->SetVisible(false);
    for (int k = 0; k < 4; ++k)
        for (int s = 0; s < 3; ++s) {
            auto* b = new TcxCheckBox(form);
            b->SetParent(form);
            b->GetStyle()->GetLookAndFeel()->SetKind(kinds[k]);
            b->CheckBoxProperties()->SetAllowGrayed(true);
            // The last box starts at 196, 84 and ends at 288, 106, inside the form's 300 by 160.
            b->SetBounds(6 + s * 95, 6 + k * 26, 92, 22);
            b->SetCaption(s == 0 ? "Выкл" : s == 1 ? "Вкл" : "Не знаю");
            b->SetState(static_cast<TcxCheckBoxState>(s));
            // One box is disabled and, below, another takes the focus, so that the picture shows
            // these two conditions as well.
            if (k == 3 && s == 2) b->SetEnabled(false);
            if (k == 1 && s == 1) b->SetFocus();
        }
    // Lets the queued painting and the focus change finish before the window is captured.
    RunPostedMessages();
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), std::string(EDITORS_TEST_OUTPUT_DIR) + "/check_box_form.png"));
}

}  // namespace
}  // namespace editors::testing
