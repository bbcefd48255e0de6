// The text editor's properties: view style and hidden cursor, the maximum
// length and its flag, formats, password echo, range limits, the value
// check of the list styles, a numeric kind's conversion that never raises
// while painting, and the thousand separators.
#include "ui/editors/text_edit_properties.h"

#include "platform/base/codepage.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/numtext.h"
#include "platform/rtl/stringlist.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/editors/text_edit_filter_helper.h"
#include "ui/editors/text_edit_utils.h"
#include "ui/foundation/core/registered_classes.h"
#include "ui/editors/text_edit_view.h"
#include "ui/foundation/graphics/canvas.h"

namespace editors::testing {
namespace {

using namespace platform;

// Makes the text properties behave as a numeric kind, which the range check and the failing
// conversion tests rely on.
class TNumericProperties : public TcxTextEditProperties {
public:
    using TcxTextEditProperties::TcxTextEditProperties;
    bool IsNumeric() override { return true; }
};

class TListProperties : public TcxTextEditProperties {
public:
    using TcxTextEditProperties::TcxTextEditProperties;
    TcxEditingStyle GetEditingStyle() override { return style; }
    // A plain member, so that a test can switch one object between list-only and free text without
    // building another.
    TcxEditingStyle style = edsListOnly;
};

// Stands in for a data source's defaults. Its values show only while the matching property has no
// assigned value.
class TProvider : public TcxCustomEditDefaultValuesProvider {
public:
    int DefaultMaxLength() override { return 30; }
    std::string DefaultDisplayFormat() override { return "0.00"; }
};

using TextPropertiesTest = EditorsTest;

// The view style is made up of the hidden cursor and the buttons' view style, so writing it must
// set both. Any style other than vsNormal hides the cursor, and with it the editor takes no typing
// (edsNoEditing).
TEST_F(TextPropertiesTest, ViewStyleAndHideCursor) {
    struct Case {
        TcxTextEditViewStyle write;
        TcxTextEditViewStyle read;
        bool hideCursor;
        TcxEditButtonsViewStyle buttons;
        TcxEditingStyle editing;
    };
    const Case cases[] = {
        {vsNormal, vsNormal, false, bvsNormal, edsFreeText},
        {vsHideCursor, vsHideCursor, true, bvsNormal, edsNoEditing},
        {vsButtonsOnly, vsButtonsOnly, true, bvsButtonsOnly, edsNoEditing},
        {vsButtonsAutoWidth, vsButtonsAutoWidth, true, bvsButtonsAutoWidth, edsNoEditing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.write));
        TcxTextEditProperties properties(nullptr);
        int changes = 0;
        properties.OnPropertiesChanged = [&](TObject*) { ++changes; };
        properties.SetViewStyle(c.write);
        EXPECT_EQ(properties.ViewStyle(), c.read);
        EXPECT_EQ(properties.HideCursor(), c.hideCursor);
        EXPECT_EQ(properties.ButtonsViewStyle(), c.buttons);
        EXPECT_EQ(properties.GetEditingStyle(), c.editing);
        // An upper bound and not an exact count, because writing vsNormal to new properties may
        // change nothing and so notify nobody.
        EXPECT_LE(changes, 1) << "one notification for the whole change";
    }
    TcxTextEditProperties properties(nullptr);
    // Sets only the buttons' side and leaves the cursor shown, to check that reading the view
    // style does not ask about the cursor in this case.
    properties.SetButtonsViewStyle(bvsButtonsOnly);
    EXPECT_EQ(properties.ViewStyle(), vsButtonsOnly) << "buttons only reads so whatever the hidden cursor";
}

TEST_F(TextPropertiesTest, MaxLengthAndFormatsFollowTheirAssignedFlags) {
    TProvider provider;
    TcxTextEditProperties properties(nullptr);
    properties.SetDefaultValuesProvider(&provider);
    EXPECT_EQ(properties.MaxLength(), 30);
    EXPECT_EQ(properties.DisplayFormat(), "0.00");
    // A negative length is stored as 0 and still counts as assigned, so the provider's 30 no
    // longer shows through.
    properties.SetMaxLength(-5);
    EXPECT_TRUE(properties.AssignedValues()->MaxLength());
    EXPECT_EQ(properties.MaxLength(), 0) << "not the provider's field size";
    // An empty format is also an assigned value. Without the flag it could not be told from "not
    // set", and the provider's "0.00" would come back.
    properties.SetDisplayFormat("");
    EXPECT_TRUE(properties.AssignedValues()->DisplayFormat());
    EXPECT_EQ(properties.DisplayFormat(), "");
    TcxTextEditProperties copy(nullptr);
    // The flags must travel with the values; otherwise the copied 0 and the empty format would
    // read as never assigned.
    copy.Assign(&properties);
    EXPECT_TRUE(copy.AssignedValues()->DisplayFormat());
    EXPECT_TRUE(copy.AssignedValues()->MaxLength());
    // Clearing the flags is enough to bring the provider's length back.
    properties.ResetAssignedValues();
    EXPECT_EQ(properties.MaxLength(), 30);
    properties.SetDefaultValuesProvider(nullptr);
}

TEST_F(TextPropertiesTest, PasswordEchoAndLetterCaseOfTheDisplayText) {
    struct Case {
        TcxEditEchoMode echo;
        // Zero means that no character was chosen, and the echo then uses an asterisk. The echo
        // has one sign for each character, not for each byte: "ключ" takes eight bytes in UTF-8
        // but shows four bullets.
        char16_t passwordChar;
        TEditCharCase charCase;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {eemPassword, 0, ecNormal, "12345", "*****"},
        {eemPassword, u'•', ecUpperCase, "ключ", "••••"},
        {eemNormal, 0, ecUpperCase, "маршрут 5", "МАРШРУТ 5"},
        {eemNormal, 0, ecLowerCase, "ДО 50Р", "до 50р"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TcxTextEditProperties properties(nullptr);
        properties.SetEchoMode(c.echo);
        properties.SetPasswordChar(c.passwordChar);
        properties.SetCharCase(c.charCase);
        // The display text is produced in UTF-16, while the table holds UTF-8, so it is converted
        // back before the comparison.
        std::u16string text;
        properties.GetDisplayTextOfValue(Variant(c.text), text, false);
        EXPECT_EQ(Utf16ToUtf8(text), c.shown);
    }
}

// Limits are inclusive, so 9 passes in 1 to 9 and 0 fails. A limit that is not set does not apply:
// with only a maximum of 10, -1000 passes. When both are set but the minimum is not below the
// maximum, neither applies: 11 passes with 10 and 10, and -3 with 10 and 5.
TEST_F(TextPropertiesTest, RangeLimits) {
    struct Case {
        bool minSet, maxSet;
        double min, max;
        double value;
        bool error;
    };
    const Case cases[] = {
        {false, true, 0, 10, 11, true},    {false, true, 0, 10, -1000, false},
        {true, false, 5, 0, 4, true},      {true, false, 5, 0, 1e9, false},
        {true, true, 10, 10, 11, false},   {true, true, 10, 5, -3, false},
        {true, true, 1, 9, 9, false},      {true, true, 1, 9, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TNumericProperties properties(nullptr);
        // The setters are called only where the row asks for it, so the 0 in a one-sided row is a
        // filler and never reaches the properties as a limit.
        if (c.minSet) properties.SetMinValue(c.min);
        if (c.maxSet) properties.SetMaxValue(c.max);
        Variant display(c.value);
        std::string errorText;
        bool error = false;
        properties.ValidateDisplayValue(display, errorText, error, nullptr);
        EXPECT_EQ(error, c.error);
        if (c.error) {
            EXPECT_EQ(errorText, "Value out of bounds");
        }
    }
}

// Items are compared after the letter case is applied: under ecUpperCase the item "маршрут" admits
// "МАРШРУТ", and the value keeps its upper case and does not take the item's spelling.
TEST_F(TextPropertiesTest, ListStylesAcceptOnlyLookupItemsInTheirCase) {
    TListProperties properties(nullptr);
    properties.LookupItems()->SetText("маршрут\nостановка");
    properties.SetCharCase(ecUpperCase);
    Variant value(std::string("МАРШРУТ"));
    EXPECT_TRUE(properties.IsValueValid(value));
    EXPECT_EQ(value.ToString(), "МАРШРУТ");
    Variant other(std::string("тариф"));
    EXPECT_FALSE(properties.IsValueValid(other));
    Variant empty{std::string()};
    // The empty text is accepted without being an item, so a list-only editor can still be
    // cleared.
    EXPECT_TRUE(properties.IsValueValid(empty));
    // The same word that was refused above now passes, which shows that the refusal came from the
    // editing style alone.
    properties.style = edsFreeText;
    EXPECT_TRUE(properties.IsValueValid(other));
}

// A numeric kind raises for a value it cannot convert; the view data shows
// such a value as the empty text instead of raising out of the painting.
TEST_F(TextPropertiesTest, ANumericValueThatCannotBeConvertedPaintsEmpty) {
    TNumericProperties properties(nullptr);
    Variant text;
    // A date is the value that a numeric kind fails to convert. This shows that the conversion
    // itself does raise, so the calm result further down is the work of the view data.
    EXPECT_THROW(properties.EditToDisplayValue(Variant::FromDate(45000.5), text, false), Exception);
    properties.EditToDisplayValue(Variant(12.5), text, false);
    // Compared with FloatToStr and not with a fixed text, so the check holds under any decimal
    // separator.
    EXPECT_EQ(text.ToString(), FloatToStr(12.5));

    foundation::TcxContainerStyles styles(nullptr, &foundation::NewContainerStyle<TcxEditStyle>);
    TcxCustomTextEditViewData viewData(&properties, static_cast<TcxEditStyle*>(styles.NormalStyle()), true);
    CanvasSurface surface(60, 20);
    TcxCustomTextEditViewInfo info;
    // The layout is calculated first, so that the view info is filled in before the draw value is
    // put into it and it is painted.
    viewData.CalculateLayout(surface.canvas(), {0, 0, 60, 20}, {-1, -1}, false, &info, false);
    // The same date that raised above; the view data must catch the failure here, since an
    // exception would otherwise leave the paint code.
    EXPECT_NO_THROW(viewData.EditValueToDrawValue(surface.canvas(), Variant::FromDate(45000.5), &info));
    EXPECT_EQ(info.Text, "");
    // An empty text left by a failed conversion must still be paintable.
    EXPECT_NO_THROW(info.Paint(surface.canvas()));
}

TEST_F(TextPropertiesTest, ThousandSeparators) {
    TFormatSettings settings = FormatSettings();
    settings.ThousandSeparator = ",";
    settings.DecimalSeparator = '.';
    // Puts the settings in force for the scope of the test, so the separators used below do not
    // depend on the machine's locale.
    TFormatSettingsGuard guard(settings);
    struct Case {
        std::string text, result;
    };
    // Separators already present are removed before grouping, so "1,2,3,4" becomes "1,234". Only
    // the whole part is grouped: the sign, outer spaces, exponent, decimals and leading letters
    // stay as they are.
    const Case cases[] = {
        {"1234567", "1,234,567"}, {"-1234", "-1,234"},     {"  1234.5E3 ", "  1,234.5E3 "},
        {"12", "12"},             {"1,2,3,4", "1,234"},    {"123456.789", "123,456.789"},
        {"", ""},                 {"abc1234", "abc1,234"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        cxInsertThousandSeparators(text);
        EXPECT_EQ(text, c.result) << c.text;
    }
    EXPECT_TRUE(cxIsFloatTextIgnoringSeparators("1,234.5"));
    // A separator alone leaves no digits once it is ignored, so it is not a number.
    EXPECT_FALSE(cxIsFloatTextIgnoringSeparators(","));

    // The no-break space takes two bytes in UTF-8, so this checks that the separator is handled as
    // a string and not as a single char. The comma now marks the decimals, and the "5" after it
    // must stay ungrouped.
    settings.ThousandSeparator = "\u00A0";
    settings.DecimalSeparator = ',';
    // Nested inside the first guard and destroyed before it, so the settings are put back in
    // reverse order.
    TFormatSettingsGuard russian(settings);
    std::string text = "1234567,5";
    cxInsertThousandSeparators(text);
    // The escape takes exactly four hex digits, so the digits after each no-break space are
    // ordinary text.
    EXPECT_EQ(text, "1\u00A0234\u00A0567,5");
}

TEST_F(TextPropertiesTest, TheKindIsRegisteredWithItsFilterHelper) {
    EXPECT_EQ(FilterEditHelperRegistry()->HelperClassFor(TcxTextEditProperties::StaticClass()),
              TcxFilterTextEditHelper::Class());
    TcxTextEditProperties source(nullptr);
    // All three values are set to the opposite of what is expected from the prepared properties,
    // so a helper that merely copied the source would fail each check below.
    source.SetViewStyle(vsHideCursor);
    source.SetAutoSelect(false);
    source.SetHideSelection(false);
    TcxTextEditProperties prepared(nullptr);
    TcxFilterTextEditHelper::Class()->PrepareValueProperties(&prepared, &source, false);
    EXPECT_EQ(prepared.ViewStyle(), vsNormal);
    EXPECT_TRUE(prepared.AutoSelect());
    EXPECT_TRUE(prepared.HideSelection());
}

}  // namespace
}  // namespace editors::testing
