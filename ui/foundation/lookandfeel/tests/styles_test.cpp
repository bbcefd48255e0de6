// Styles: assigned values, slots and sheets (with the refused cycles),
// destruction removing a style everywhere, a listener that does not detach,
// parameter resolution, the sheet caption, scaling and the stored
// properties.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/graphics_objects.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/streams.h"
#include "ui/foundation/lookandfeel/styles.h"

namespace foundation::testing {
namespace {

using namespace platform;

// Records the indexes it is told about.
class RecordingStyles : public Derive<RecordingStyles, TcxStyles> {
public:
    using Derive::Derive;
    // Appends without removing duplicates, so a test can compare both the number of notifications
    // and the order in which they arrive.
    void StyleChangedHook(int index) override { changed.push_back(index); }
    // The base runs first so that the three values set here win over its own. They differ from the
    // colours the tests assign, so a default can be told from a style's value.
    void DefaultViewParamsHook(int index, TObject* data, TcxStyleParams& params) override {
        TcxStyles::DefaultViewParamsHook(index, data, params);
        params.Color = 0x00AAAAAA;
        params.TextColor = 0x00111111;
        params.Font = &defaultFont;
    }
    std::vector<int> changed;
    // Its address is handed out in `params.Font`, and the tests compare that pointer, so resolved
    // parameters must not outlive this object.
    TFont defaultFont;
};

class RecordingSheet : public Derive<RecordingSheet, TcxCustomStyleSheet> {
public:
    // The styles object is recreated here because a virtual call made while the base constructor
    // runs cannot reach this class's `CreateStylesObject`.
    explicit RecordingSheet(TComponent* owner) : Derive(owner) { RecreateStylesObject(); }
    // Gives the sheet the same styles class as the objects under test; a sheet holding another
    // class is refused as their style sheet.
    std::unique_ptr<TcxCustomStyles> CreateStylesObject() override { return std::make_unique<RecordingStyles>(this); }
};

class StylesTest : public ::testing::Test {
protected:
    // Declared before `repository`, whose initialiser takes its address; members are initialised
    // in declaration order.
    TComponent form{nullptr};
    TcxStyleRepository* repository = new TcxStyleRepository(&form);
};

TEST_F(StylesTest, ColoursAssignAndUnassignAndTheFontAlwaysAssigns) {
    TcxStyle* style = repository->CreateStyle();
    RecordingStyles styles(nullptr);
    styles.SetStyleByIndex(0, style);
    // Drops what the slot assignment recorded, so the list checked at the end covers only the
    // changes to the style.
    styles.changed.clear();

    style->SetColor(0x00123456);
    EXPECT_EQ(style->AssignedValues(), StyleValueBit(svColor));
    // `clStyleNone` takes the colour away instead of storing it, so the mask falls back from the
    // `svColor` bit to 0.
    style->SetColor(clStyleNone);
    EXPECT_EQ(style->AssignedValues(), 0);
    // Setting the style's own font back changes nothing visible and still marks the font as
    // assigned.
    style->SetFont(style->Font());
    EXPECT_EQ(style->AssignedValues(), StyleValueBit(svFont));
    TBitmap picture;
    picture.SetSize(4, 4);
    style->SetBitmap(&picture);
    EXPECT_TRUE(TcxStyle::HasValue(style, svBitmap));
    // Compares addresses: the slot answers with the style's own bitmap object, not a copy of it.
    EXPECT_EQ(styles.StyleBitmap(0), style->Bitmap());
    // Two values are assigned at this point, font and bitmap, yet the reset adds one notification.
    // The five zeros below are two colour calls, font, bitmap and reset.
    style->ResetValues();
    EXPECT_EQ(style->AssignedValues(), 0);
    EXPECT_TRUE(style->Bitmap()->Empty());
    EXPECT_EQ(styles.changed, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(TcxStyle::HasValue(nullptr, svColor));
}

TEST_F(StylesTest, SlotsStaySortedAndAnEmptyIndexFollowsTheSheet) {
    TcxStyle* a = repository->CreateStyle();
    TcxStyle* b = repository->CreateStyle();
    TcxStyle* c = repository->CreateStyle();
    RecordingStyles styles(nullptr);
    // Index 7 gets `a`, while 2 and 5 share `b`. The insertion order 7, 2, 5 must come out as 2,
    // 5, 7.
    for (int index : {7, 2, 5}) styles.SetStyleByIndex(index, index == 7 ? a : b);
    ASSERT_EQ(styles.SlotCount(), 3);
    EXPECT_EQ(styles.Slots(0).index, 2);
    EXPECT_EQ(styles.Slots(1).index, 5);
    EXPECT_EQ(styles.Slots(2).index, 7);

    RecordingSheet* sheet = new RecordingSheet(&form);
    // Index 3 has no slot of its own in `styles`, so a lookup there falls through to the sheet.
    sheet->StylesObject()->SetStyleByIndex(3, c);
    styles.changed.clear();
    styles.SetStyleSheet(sheet);
    // Only the index that the sheet supplies is reported; the object's own slots 2, 5 and 7 keep
    // their styles and stay silent.
    EXPECT_EQ(styles.changed, (std::vector<int>{3}));
    EXPECT_EQ(styles.StyleByIndex(3), c);
    // nil where the sheet supplies a style changes nothing.
    styles.changed.clear();
    styles.SetStyleByIndex(3, nullptr);
    EXPECT_TRUE(styles.changed.empty());
    EXPECT_EQ(styles.StyleByIndex(3), c);
    // A change of the sheet's style reaches its users.
    c->SetTextColor(0x00FF0000);
    EXPECT_EQ(styles.changed, (std::vector<int>{3}));
    // The sheet leaving takes its indexes with it.
    styles.changed.clear();
    delete sheet;
    // The deleted sheet must also be forgotten as a pointer, or the next lookup of an empty index
    // would read freed memory.
    EXPECT_EQ(styles.StyleSheet(), nullptr);
    EXPECT_EQ(styles.StyleByIndex(3), nullptr);
    EXPECT_EQ(styles.changed, (std::vector<int>{3}));
}

TEST_F(StylesTest, SheetsThatWouldFollowThemselvesAreRefused) {
    auto* first = new RecordingSheet(&form);
    auto* second = new RecordingSheet(&form);
    auto* third = new RecordingSheet(&form);
    EXPECT_FALSE(first->StylesObject()->CanUseStyleSheet(first));
    second->StylesObject()->SetStyleSheet(first);
    ASSERT_EQ(second->StylesObject()->StyleSheet(), first);
    // Would close the loop first, second, first. A refused assignment leaves the previous value,
    // here null, in place.
    first->StylesObject()->SetStyleSheet(second);
    EXPECT_EQ(first->StylesObject()->StyleSheet(), nullptr);
    third->StylesObject()->SetStyleSheet(second);
    // The same check over a longer chain: third already follows second and second follows first,
    // so the whole chain has to be walked, not just the next sheet.
    first->StylesObject()->SetStyleSheet(third);
    EXPECT_EQ(first->StylesObject()->StyleSheet(), nullptr);

    // Another styles class is refused too.
    auto* plain = repository->CreateStyleSheet();
    RecordingStyles styles(nullptr);
    styles.SetStyleSheet(plain);
    EXPECT_EQ(styles.StyleSheet(), nullptr);
    // A sheet that itself follows other sheets is accepted, as long as its styles class matches
    // and no loop arises.
    styles.SetStyleSheet(third);
    EXPECT_EQ(styles.StyleSheet(), third);
}

TEST_F(StylesTest, DestroyingAStyleRemovesItFromEverySlot) {
    TcxStyle* style = repository->CreateStyle();
    TcxStyle* other = repository->CreateStyle();
    RecordingStyles one(nullptr), two(nullptr);
    one.SetStyleByIndex(1, style);
    // The same style sits in two slots of one object, so its removal must clear both and not stop
    // at the first match.
    one.SetStyleByIndex(4, style);
    one.SetStyleByIndex(6, other);
    two.SetStyleByIndex(2, style);
    one.changed.clear();
    two.changed.clear();
    delete style;
    EXPECT_EQ(repository->StyleCount(), 1);
    EXPECT_EQ(one.SlotCount(), 1);
    EXPECT_EQ(one.StyleByIndex(6), other);
    // The higher index comes first: slots are cleared from the end of the sorted list. `other` at
    // index 6 is not reported.
    EXPECT_EQ(one.changed, (std::vector<int>{4, 1}));
    EXPECT_EQ(two.SlotCount(), 0);
    EXPECT_EQ(two.changed, (std::vector<int>{2}));
}

// Hears a style and never detaches.
class Stubborn : public IcxStyleListener {
public:
    void StyleModified(TcxCustomStyle*) override {}
    // Counts calls and leaves the listener attached, which a removal loop that waits for an empty
    // listener list would never get past.
    void StyleRemoving(TcxCustomStyle*) override { ++removing; }
    int removing = 0;
};

TEST_F(StylesTest, AListenerThatDoesNotDetachIsToldOnceAndTheStyleStillGoes) {
    TcxStyle* style = repository->CreateStyle();
    Stubborn stubborn;
    RecordingStyles styles(nullptr);
    // Attached ahead of `styles`, so the removal also has to reach a listener that was added after
    // the stubborn one.
    style->AttachListener(&stubborn);
    styles.SetStyleByIndex(0, style);
    delete style;
    EXPECT_EQ(stubborn.removing, 1);
    EXPECT_EQ(styles.SlotCount(), 0);
}

TEST_F(StylesTest, ParametersComeFromTheExtraStyleThenTheIndexThenTheDefaults) {
    TcxStyle* indexed = repository->CreateStyle();
    TcxStyle* extra = repository->CreateStyle();
    indexed->SetColor(0x00000001);
    indexed->SetTextColor(0x00000002);
    extra->SetTextColor(0x00000003);
    RecordingStyles styles(nullptr);
    styles.SetStyleByIndex(9, indexed);
    TcxStyleParams params;
    // Values are resolved one by one, not style by style: `extra` supplies the text colour 3 over
    // the indexed 2, `indexed` supplies the colour 1, and the font comes from the defaults.
    styles.ResolveViewParams(9, nullptr, extra, params);
    EXPECT_EQ(params.Color, 0x00000001);
    EXPECT_EQ(params.TextColor, 0x00000003);
    EXPECT_EQ(params.Font, &styles.defaultFont);
    EXPECT_EQ(params.Bitmap, nullptr);
    EXPECT_EQ(styles.MaxRequestedIndex(), 9);

    styles.changed.clear();
    styles.DefaultFontModified(nullptr, &styles.defaultFont);
    // The highest index requested so far is 9, so indexes 0 to 9 are told, ten in all.
    EXPECT_EQ(styles.changed.size(), 10u);
    // Even a null font counts as assigned, so index 9 no longer depends on the default font and
    // the next round reports nine indexes.
    indexed->SetFont(nullptr);
    styles.changed.clear();
    styles.DefaultFontModified(nullptr, &styles.defaultFont);
    EXPECT_EQ(styles.changed.size(), 9u);
}

// These two classes add no members; the test needs only that one form class descends from the
// other.
class AncestorForm : public Derive<AncestorForm, TComponent> {
public:
    using Derive::Derive;
};
class InheritedForm : public Derive<InheritedForm, AncestorForm> {
public:
    using Derive::Derive;
};

// Views of an inherited form use its own copy of a style of the ancestor.
TEST_F(StylesTest, AStyleOfTheAncestorFormIsReplacedByTheInheritedFormsOwn) {
    AncestorForm ancestor(nullptr);
    InheritedForm inherited(nullptr);
    auto* original = new TcxStyle(&ancestor);
    original->SetName("Header");
    auto* own = new TcxStyle(&inherited);
    // The shared name links the two styles. `unnamed` has no name to match and therefore stays as
    // assigned.
    own->SetName("Header");
    auto* unnamed = new TcxStyle(&ancestor);
    TcxStyles styles(&inherited);
    styles.SetStyleByIndex(1, original);
    EXPECT_EQ(styles.StyleByIndex(1), own);
    styles.SetStyleByIndex(2, unnamed);
    EXPECT_EQ(styles.StyleByIndex(2), unnamed);
    // In the ancestor itself nothing is replaced.
    TcxStyles ancestorStyles(&ancestor);
    ancestorStyles.SetStyleByIndex(1, original);
    EXPECT_EQ(ancestorStyles.StyleByIndex(1), original);
}

TEST_F(StylesTest, ACaptionEqualToTheNameIsNotKept) {
    TcxCustomStyleSheet* sheet = repository->CreateStyleSheet();
    sheet->SetName("Blue");
    // The comparison ignores case, so this caption counts as equal to the name and `Caption` goes
    // on answering with the name, even after a rename.
    sheet->SetCaption("BLUE");
    EXPECT_EQ(sheet->Caption(), "Blue");
    sheet->SetName("Green");
    EXPECT_EQ(sheet->Caption(), "Green");
    sheet->SetCaption("Sky");
    // A caption that differs from the name is kept and no longer follows it.
    sheet->SetName("Red");
    EXPECT_EQ(sheet->Caption(), "Sky");
}

// Stores "PixelsPerInch" as a repository written on another screen would.
class StoredElsewhere : public Derive<StoredElsewhere, TPersistent> {
public:
    explicit StoredElsewhere(int ppi) : ppi_(ppi) {}
    void DefineProperties(TFiler* filer) override {
        // The reader is null because this object is only written in the test; the final `true`
        // says there is data to store.
        filer->DefineProperty("PixelsPerInch", nullptr, [this](TWriter& w) { w.WriteInteger(ppi_); }, true);
    }

private:
    int ppi_;
};

TEST_F(StylesTest, AScalableRepositoryTurnsAStoredFontHeightIntoThisScreens) {
    // This screen has 96 pixels per inch.
    struct Case {
        bool scalable;
        // 0 means that no stream is read, so the repository keeps a stored resolution of 0 and the
        // font height is left alone.
        int stored;
        int height;
    };
    // The expected height is -11 * 96 / stored, rounded to the nearest integer: 120 gives -8.8 and
    // so -9, 72 gives -14.67 and so -15, 75 gives -14.08 and so -14. Without scaling, 72 leaves
    // -11.
    const Case cases[] = {{true, 96, -11}, {true, 120, -9}, {true, 72, -15}, {true, 75, -14},
                          {false, 72, -11}, {true, 0, -11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TcxStyleRepository loaded(&form);
        loaded.SetScalable(c.scalable);
        if (c.stored != 0) {
            StoredElsewhere source(c.stored);
            TMemoryStream stream;
            {
                // The writer lives in its own block so that it is gone, with anything it buffered
                // written out, before the stream is rewound.
                TWriter writer(stream);
                writer.WriteProperties(&source);
            }
            stream.SetPosition(0);
            TReader reader(stream);
            reader.ReadProperties(&loaded);
        }
        EXPECT_EQ(loaded.StoredPixelsPerInch(), c.stored);
        TcxStyle* style = loaded.CreateStyle();
        style->Font()->SetHeight(-11);
        // Called by hand because this style was created in code and not read from a stream. The
        // height has to be set beforehand.
        style->Loaded();
        EXPECT_EQ(style->Font()->Height(), c.height);
    }
}

TEST_F(StylesTest, StoredPropertiesRoundTrip) {
    TcxCustomStyleSheet* sheet = repository->CreateStyleSheet();
    sheet->SetBuiltIn(true);
    TMemoryStream stream;
    {
        TWriter writer(stream);
        writer.WriteProperties(repository);
        writer.WriteProperties(sheet);
    }
    stream.SetPosition(0);
    TcxStyleRepository readRepository(&form);
    TcxCustomStyleSheet* readSheet = readRepository.CreateStyleSheet();
    // A new sheet starts as not built in, so the `true` found at the end can only have come from
    // the stream.
    EXPECT_FALSE(readSheet->BuiltIn());
    {
        TReader reader(stream);
        // The objects follow each other in the stream without a break, so they must be read in the
        // order in which they were written.
        reader.ReadProperties(&readRepository);
        reader.ReadProperties(readSheet);
    }
    EXPECT_EQ(readRepository.StoredPixelsPerInch(), 96);
    EXPECT_TRUE(readSheet->BuiltIn());

    // Against an ancestor the resolution is not written.
    TMemoryStream inherited;
    {
        TWriter writer(inherited);
        writer.SetAncestor(&readRepository);
        writer.WriteProperties(repository);
    }
    // An empty property list still takes one byte for its end mark, so a size of 1 shows that no
    // property was written.
    EXPECT_EQ(inherited.Size(), 1);
}

}  // namespace
}  // namespace foundation::testing
