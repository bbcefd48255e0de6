// The image combo box's items: lookups by value and by description with the
// route kinds, the defaults for an unknown value, equal values, and the
// texts a grid shows.
#include <gtest/gtest.h>

#include <string>

#include "ui/editors/tests/editors_test_support.h"
#include "ui/editors_ext/image_combo_box_properties.h"

namespace ui {
namespace {

using namespace platform;

// A list of seven route kinds, values -1 to 5, built afresh for each test. The properties have no
// owner, and the tests query them directly, without an editor.
class ImageComboBoxTest : public editors::testing::EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        props = std::make_unique<TcxImageComboBoxProperties>(nullptr);
        const char* kinds[] = {"Не определен", "Городской", "Пригородный-ручной", "Междугородный",
                               "Городской расширенный", "Пригородный расширенный", "Междугородный расширенный"};
        // Values start at -1, so value k has its text at kinds[k + 1]: value 3 gets kinds[4],
        // "Городской расширенный".
        for (int k = -1; k <= 5; ++k) {
            TcxImageComboBoxItem* item = props->Items()->Add();
            item->SetValue(Variant(k));
            item->SetDescription(kinds[k + 1]);
        }
    }
    void TearDown() override {
        // The properties go first, while what the base fixture set up still exists.
        props.reset();
        EditorsTest::TearDown();
    }
    std::u16string Shown(const Variant& value) {
        std::u16string text;
        props->GetDisplayTextOfValue(value, text, false);
        return text;
    }
    std::unique_ptr<TcxImageComboBoxProperties> props;
};

TEST_F(ImageComboBoxTest, RouteKindsByValueAndByDescription) {
    EXPECT_EQ(props->DropDownListStyle(), editors::lsFixedList);
    EXPECT_EQ(Shown(Variant(3)), u"Городской расширенный");
    EXPECT_EQ(Shown(Variant(-1)), u"Не определен");
    // No item has the value 9 and no default description is set yet, so the text is empty.
    EXPECT_EQ(Shown(Variant(9)), u"");
    props->SetDefaultDescription("?");
    props->SetDefaultImageIndex(4);
    EXPECT_EQ(Shown(Variant(9)), u"?");
    std::string text;
    int image = 0;
    props->GetValueDisplay(Variant(9), text, image);
    EXPECT_EQ(image, 4);
    // Value 1 is a known item that was given no image, so it reports -1. The default index 4 set
    // above applies to unknown values only.
    props->GetValueDisplay(Variant(1), text, image);
    EXPECT_EQ(text, "Пригородный-ручной");
    EXPECT_EQ(image, -1);

    // The search text starts with a small letter, the item's with a capital: the lookup ignores
    // case for Cyrillic too.
    TcxImageComboBoxItem* found = props->FindItemByDescription("междугородный");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Value().ToInteger(), 2);
    // With descriptions hidden, the lookup by description finds nothing and the editor's own text
    // is empty.
    props->SetShowDescriptions(false);
    EXPECT_EQ(props->FindItemByDescription("Междугородный"), nullptr);
    props->GetValueDisplay(Variant(2), text, image);
    EXPECT_EQ(text, "");
    // A grid still shows the description.
    EXPECT_EQ(Shown(Variant(2)), u"Междугородный");
}

TEST_F(ImageComboBoxTest, EqualValuesOrDescriptionsTheFirstWins) {
    // The twin shares its value with the item of value 3 and its text with the item of value 0.
    // Each lookup must return the earlier item.
    TcxImageComboBoxItem* twin = props->Items()->Add();
    twin->SetValue(Variant(3));
    twin->SetDescription("Городской");
    EXPECT_EQ(props->FindItemByValue(Variant(3))->Description(), "Городской расширенный");
    EXPECT_EQ(props->FindItemByDescription("Городской")->Value().ToInteger(), 0);
}

TEST_F(ImageComboBoxTest, ItemChangesNotifyAndAssignCopiesTheItems) {
    int changes = 0;
    struct Counter : TObject {
        int* n;
        void Changed(TObject*) { ++*n; }
    } counter;
    counter.n = &changes;
    props->OnPropertiesChanged = TNotifyEvent(&counter, &Counter::Changed);
    props->Items()->Items(2)->SetDescription("Пригородный");
    EXPECT_EQ(changes, 1);
    // Setting the same text again must not notify.
    props->Items()->Items(2)->SetDescription("Пригородный");
    EXPECT_EQ(changes, 1);

    TcxImageComboBoxProperties copy(nullptr);
    copy.Assign(props.get());
    ASSERT_EQ(copy.Items()->Count(), 7);
    EXPECT_EQ(copy.FindItemByValue(Variant(1))->Description(), "Пригородный");
    // The counter is a local object, while the properties live until TearDown, so the event is
    // cleared before the counter goes.
    props->OnPropertiesChanged = nullptr;
}

}  // namespace
}  // namespace ui
