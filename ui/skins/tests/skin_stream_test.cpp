// The skin's data and stream: round trips, older versions, the header's
// checks, damaged streams (each refused whole, the skin and its listeners
// untouched), name lookup and change notification.
#include <gtest/gtest.h>

#include <climits>

#include "platform/rtl/exceptions.h"
#include "platform/user/system.h"
#include "ui/foundation/graphics/gdiplus_binding.h"
#include "ui/foundation/graphics/png_image.h"
#include "ui/skins/skin_stream.h"
#include "skin_test_support.h"

namespace skins::testing {
namespace {

using namespace platform;

// A skin with every kind of property, a gradient, borders and two textures.
void FillSkin(TdxSkin& skin) {
    skin.SetName("sample");
    skin.Colors().AddColor("ContentColor", 0x00F2F1F0);
    skin.Colors().AddColor("SelectionColor", 0x00C56A31);
    // Text outside ASCII shows that the encoding survives the round trip.
    skin.Properties().Add<TdxSkinWideStringProperty>("DisplayName")->SetValue("Проба");
    TdxSkinControlGroup* group = skin.AddGroup("Common");
    // A negative value shows that the sign is kept.
    group->Properties().Add<TdxSkinIntegerProperty>("RowIndentFar")->SetValue(-3);
    group->Properties().Add<TdxSkinBooleanProperty>("Overlap")->SetValue(true);
    group->Properties().Add<TdxSkinRectProperty>("Padding")->Value().StoreRect({1, 2, 3, 4});
    group->Properties().Add<TdxSkinSizeProperty>("Size")->SetValue({5, 6});
    group->Properties().Add<TdxSkinStringProperty>("Caption")->SetValue("Кнопка");
    TdxSkinElement* button = group->AddElement("Button");
    button->SetColor(clNone);
    button->SetImageCount(2);
    button->ContentOffset().StoreRect({2, 2, 2, 2});
    button->MinSize().SetSize({16, 20});
    button->Image().SetStates(StateBit(esNormal) | StateBit(esHot));
    button->Image().SetImageLayout(ilVertical);
    button->Image().Margins().StoreRect({6, 10, 6, 3});
    // Two images of two states one below another make four frames, each 8 x 4.
    FillTexture(button->Image(), 8, 16, 128);
    FillTexture(button->Glyph(), 3, 3);
    button->Glyph().SetStretch(smNoResize);
    button->Properties().AddColor("DisabledText", 0x008D8D8D);
    // This element has a gradient and no texture, so its image counts as empty although it does
    // paint.
    TdxSkinElement* pane = group->AddElement("TabPane");
    pane->Image().SetGradientBeginColor(0x00EAEAEA);
    pane->Image().SetGradientEndColor(0x00FFFFFF);
    pane->Image().SetGradient(gmForwardDiagonal);
    pane->Borders().Left().SetColor(0x00868686);
    pane->Borders().Bottom().SetThin(2);
    pane->SetTextColor(0x00464646);
    pane->SetAlpha(128);
    // A group without elements covers a stored element count of zero.
    skin.AddGroup("Empty");
}

class SkinStreamTest : public SkinTest {};

// Reading back is checked in two ways: the objects compare equal, and writing the copy gives the
// same bytes, which would also show a field that the comparison leaves out.
TEST_F(SkinStreamTest, WrittenSkinsReadBackEqualAndWriteTheSameBytes) {
    TdxSkin source;
    FillSkin(source);
    const std::vector<std::uint8_t> bytes = SkinBytes(source);
    TdxSkin copy;
    LoadBytes(copy, bytes);
    EXPECT_TRUE(copy.SameAs(source));
    EXPECT_EQ(copy.Name(), "sample");
    EXPECT_EQ(copy.DisplayName(), "Проба");
    EXPECT_DOUBLE_EQ(copy.Version(), 1.03);
    EXPECT_TRUE(copy.FindGroup("Common")->FindElement("TabPane")->Image().IsEmpty());
    EXPECT_EQ(SkinBytes(copy), bytes);
    // Clone hands over a new object, which the caller has to delete.
    std::unique_ptr<TdxSkinCustomPersistentObject> clone(source.Clone());
    EXPECT_TRUE(static_cast<TdxSkin&>(*clone).SameAs(source));

    // One margin changed from 6 to 5, deep inside an element, must be enough to make two skins
    // differ.
    copy.FindGroup("Common")->FindElement("Button")->Image().Margins().SetLeft(5);
    EXPECT_FALSE(copy.SameAs(source));
}

// The gradient fields are read only from streams that have them; for 1.01 and 1.0 the defaults
// stand. A skin loaded from an old stream is then written in the current form and must read back
// equal.
TEST_F(SkinStreamTest, OlderVersionsLoadWithoutTheirMissingFieldsAndAreWrittenCurrent) {
    struct Case {
        double version;
        bool gradient;
    } cases[] = {{1.03, true}, {1.01, false}, {1.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        StreamSpec spec;
        spec.version = c.version;
        TdxSkin skin;
        LoadBytes(skin, BuildStream(spec));
        TdxSkinElement* button = skin.FindGroup("Common")->FindElement("Button");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Image().HasGradient(), c.gradient);
        EXPECT_EQ(button->Image().Texture().Width(), 4);
        EXPECT_EQ(button->Image().FrameSize(), (TSize{4, 2}));
        EXPECT_EQ(button->Properties().Count(), 1);
        EXPECT_EQ(button->TextColor(), 0x00464646);
        EXPECT_EQ(button->Borders().Right().Color(), 0x00868686);
        EXPECT_EQ(skin.DisplayName(), "Скин");

        TdxSkin written;
        LoadBytes(written, SkinBytes(skin));
        EXPECT_TRUE(written.SameAs(skin));
        if (!c.gradient) {
            TdxSkinImage& image = written.FindGroup("Common")->FindElement("Button")->Image();
            // These are the defaults for the absent fields, kept through the writing and the
            // second reading.
            EXPECT_EQ(image.GradientBeginColor(), clNone);
            EXPECT_EQ(image.GradientEndColor(), clNone);
            EXPECT_EQ(image.Gradient(), gmHorizontal);
        }
    }
}

TEST_F(SkinStreamTest, TheLengthWordIsNotCheckedButTheSignatureAndVersionAre) {
    StreamSpec odd;
    // A wrong length word must not stop the load.
    odd.lengthWord = 99;
    TdxSkin skin;
    LoadBytes(skin, BuildStream(odd));
    EXPECT_NE(skin.FindGroup("Common"), nullptr);

    StreamSpec wrong;
    // One letter differs, so the whole signature has to be compared.
    wrong.signature = "dxSkim";
    TdxSkin other;
    other.SetName("kept");
    try {
        LoadBytes(other, BuildStream(wrong));
        FAIL() << "no error";
    } catch (const EdxSkin& error) {
        EXPECT_STREQ(error.what(), "Invalid stream format");
    }
    // The name set before the failed load is still there, so nothing was taken over.
    EXPECT_EQ(other.Name(), "kept");
}

// Every failed load raises and leaves the skin, its name and version, and
// its listeners as they were.
TEST_F(SkinStreamTest, DamagedStreamsAreRefusedWholeAndNotifyNobody) {
    struct Case {
        const char* what;
        StreamSpec spec;
    };
    std::vector<Case> cases;
    // Starts from a valid description and changes one field, so a case can fail for one cause
    // only.
    auto add = [&](const char* what, auto change) {
        StreamSpec spec;
        change(spec);
        cases.push_back({what, spec});
    };
    add("old version", [](StreamSpec& s) { s.version = 0.9; });
    // The count must be compared with the bytes left before anything is allocated or read for it.
    add("colour count over the bytes", [](StreamSpec& s) { s.colorCount = 1 << 28; });
    add("negative element count", [](StreamSpec& s) { s.elementCount = -5; });
    // Close to the largest int: adding it to the read position would overflow, so it has to be
    // compared with what is left instead.
    add("name length past the end", [](StreamSpec& s) { s.nameLength = 0x7FFFFFF0; });
    add("PNG length past the end", [](StreamSpec& s) { s.pngLengthDelta = 100000; });
    // The stated length ends inside the picture, so the decoder gets an incomplete PNG.
    add("PNG cut short", [](StreamSpec& s) { s.pngLengthDelta = -20; });
    // The border class exists but is not accepted where a property is read; a known class name
    // alone is not enough.
    add("borders as a property", [](StreamSpec& s) { s.propertyClass = "TdxSkinBorder"; });
    add("an element as a property", [](StreamSpec& s) { s.propertyClass = "TdxSkinElement"; });
    add("unknown class", [](StreamSpec& s) { s.propertyClass = "TNoSuchProperty"; });

    TdxSkin original;
    FillSkin(original);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> bytes = BuildStream(c.spec);
        TdxSkin skin;
        FillSkin(skin);
        // The stored version differs from a new skin's 1.03, so a failed load that had set the
        // version would show. The comparison with the original still holds, as it does not look at
        // the version.
        skin.SetVersion(1.02);
        CountingListener listener;
        // The listener is added after the skin is filled, so its count covers the load alone.
        skin.AddListener(&listener);
        bool changed = false;
        skin.OnChange = [&](TObject*) { changed = true; };
        EXPECT_ANY_THROW(LoadBytes(skin, bytes));
        EXPECT_EQ(listener.count, 0);
        EXPECT_FALSE(changed);
        EXPECT_EQ(skin.Name(), "sample");
        EXPECT_DOUBLE_EQ(skin.Version(), 1.02);
        EXPECT_TRUE(skin.SameAs(original));
        // Locals are destroyed in reverse order, the listener before the skin, so the skin must
        // let go of it first.
        skin.RemoveListener(&listener);
    }
}

// A stream cut anywhere (inside a count, a text, a colour, an image block,
// the PNG or the last property) is refused whole.
TEST_F(SkinStreamTest, EveryCutOfAStreamIsRefusedWhole) {
    const std::vector<std::uint8_t> bytes = BuildStream({});
    TdxSkin original;
    FillSkin(original);
    TdxSkin skin;
    FillSkin(skin);
    CountingListener listener;
    skin.AddListener(&listener);
    // Every shorter length is tried, from the empty stream to one byte missing. The same skin
    // takes all the attempts, so a trace left by any of them shows in the comparison after the
    // loop.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_ANY_THROW(LoadBytes(skin, part)) << cut;
    }
    EXPECT_EQ(listener.count, 0);
    EXPECT_TRUE(skin.SameAs(original));
    skin.RemoveListener(&listener);
}

TEST_F(SkinStreamTest, TheErrorsNameTheirCause) {
    struct Case {
        const char* what;
        StreamSpec spec;
        const char* message;
    } cases[] = {
        {"unknown class", [] { StreamSpec s; s.propertyClass = "TdxSkinBorder"; return s; }(),
         "Class TdxSkinBorder not found"},
        {"PNG length", [] { StreamSpec s; s.pngLengthDelta = 1000; return s; }(),
         "Damaged skin stream: a picture is longer than the data left"},
        {"count", [] { StreamSpec s; s.colorCount = 1 << 20; return s; }(),
         "Damaged skin stream: a count exceeds the data left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TdxSkin skin;
        try {
            LoadBytes(skin, BuildStream(c.spec));
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            // rfind from position 0 finds the text only at the very start, so this compares a
            // prefix and further details may follow it.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

// An image margin is a width inside a window: the stream's own writer may
// hold any number, but one outside 0..SkinMarginLimit is refused on reading.
TEST_F(SkinStreamTest, ImageMarginsOutsideAWindowAreRefused) {
    struct Case {
        const char* what;
        TRect margins;
        bool refused;
    } cases[] = {
        {"top at the least integer", {0, INT_MIN, 0, 0}, true},
        {"left a million to the left", {-1000000, 0, 0, 0}, true},
        {"right one past the limit", {0, 0, SkinMarginLimit + 1, 0}, true},
        {"bottom at the limit", {0, 0, 0, SkinMarginLimit}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TdxSkin written;
        TdxSkinElement* pane = written.AddGroup("Common")->AddElement("Pane");
        pane->Image().SetGradientBeginColor(0x000000FF);
        pane->Image().SetGradientEndColor(0x00FF0000);
        pane->Image().SetGradient(gmForwardDiagonal);
        // Setting and writing such a margin succeeds; the check sits in the reader.
        pane->Image().Margins().StoreRect(c.margins);
        TdxSkin skin;
        try {
            LoadBytes(skin, SkinBytes(written));
            // Reached only when the load did not throw, while the handler is reached only when it
            // did, so each case is checked on exactly one of the two ways.
            EXPECT_FALSE(c.refused);
            EXPECT_TRUE(skin.SameAs(written));
        } catch (const Exception& error) {
            EXPECT_TRUE(c.refused);
            EXPECT_EQ(std::string(error.what()).rfind("Damaged skin stream: an image margin out of range", 0), 0u)
                << error.what();
        }
    }
}

// Frame sizes come from dividing the texture by the image count, so zero must not get that far. As
// a single image the 4 pixel high texture is one frame, where the usual spec gives frames 2 high.
TEST_F(SkinStreamTest, AStoredImageCountBelowOneReadsAsOne) {
    StreamSpec spec;
    spec.imageCount = 0;
    TdxSkin skin;
    LoadBytes(skin, BuildStream(spec));
    TdxSkinElement* button = skin.FindGroup("Common")->FindElement("Button");
    EXPECT_EQ(button->ImageCount(), 1);
    EXPECT_EQ(button->Image().FrameSize(), (TSize{4, 4}));
}

TEST_F(SkinStreamTest, WithoutTheImageLibraryReadingDoesNothing) {
    TdxSkin skin;
    FillSkin(skin);
    // The library is marked absent before it is unloaded, so it is not found again when the load
    // asks for it.
    SetOptionalFunctionPresent("gdiplus", false);
    foundation::UnloadGdiPlus();
    LoadBytes(skin, BuildStream({}));
    // The load neither throws nor changes anything: the name is still the sample's and not the one
    // in the stream.
    EXPECT_EQ(skin.Name(), "sample");
    EXPECT_EQ(skin.FindGroup("Common")->FindElement("TabPane") != nullptr, true);
}

// Names are sorted by locale, where letter case hardly matters, yet a search accepts only the
// exact spelling. In byte order MDIButtonClose would come before MainMenuVertical and mainMenu
// would be last.
TEST_F(SkinStreamTest, NamesAreFoundCaseSensitivelyInLocaleOrder) {
    TdxSkin skin;
    TdxSkinControlGroup* bars = skin.AddGroup("Bars");
    for (const char* name : {"MDIButtonClose", "MainMenuVertical", "Bar", "PopupMenu", "mainMenu"})
        bars->AddElement(name);
    EXPECT_EQ(bars->FindElement("MDIButtonClose")->Name(), "MDIButtonClose");
    EXPECT_EQ(bars->FindElement("mdibuttonclose"), nullptr);
    EXPECT_EQ(bars->FindElement("mainMenu")->Name(), "mainMenu");
    EXPECT_EQ(bars->FindElement("MainMenu"), nullptr);
    EXPECT_EQ(bars->FindElement("Missing"), nullptr);
    const char* order[] = {"Bar", "mainMenu", "MainMenuVertical", "MDIButtonClose", "PopupMenu"};
    // The searches above have sorted the list, so the items come in this order and not as they
    // were added.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bars->Items(i)->Name(), order[i]);
    // A change of the list unsorts it; the next search sorts again.
    bars->AddElement("Aardvark");
    EXPECT_FALSE(bars->Elements().Sorted());
    EXPECT_NE(bars->FindElement("Aardvark"), nullptr);
    EXPECT_EQ(bars->Items(0)->Name(), "Aardvark");
}

TEST_F(SkinStreamTest, ListenersHearOncePerChangeAndOncePerLoad) {
    TdxSkin skin;
    FillSkin(skin);
    CountingListener first, second;
    skin.AddListener(&first);
    skin.AddListener(&second);
    int events = 0;
    skin.OnChange = [&](TObject*) { ++events; };
    // The serial changes along with the skin, so a cache can notice a change without being a
    // listener.
    const std::uint64_t serial = skin.ChangeSerial();

    skin.FindGroup("Common")->FindElement("Button")->SetColor(0x00123456);
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 1);
    EXPECT_EQ(events, 1);
    EXPECT_NE(skin.ChangeSerial(), serial);

    // Two more changes, one deep in an image and one new property, each heard once: 1 + 2 = 3.
    skin.FindGroup("Common")->FindElement("TabPane")->Image().Margins().SetTop(4);
    skin.FindGroup("Common")->Properties().Add<TdxSkinIntegerProperty>("Extra");
    EXPECT_EQ(first.count, 3);

    // The load replaces groups, colours and properties but is heard as a single change.
    LoadBytes(skin, BuildStream({}));
    EXPECT_EQ(first.count, 4);
    EXPECT_EQ(second.count, 4);
    EXPECT_EQ(events, 4);
    EXPECT_EQ(skin.Name(), "test");

    // A listener that changes the skin while it hears does not start
    // another round.
    struct Changer : IdxSkinChangeListener {
        int count = 0;
        // Adding a group is itself a change. If it started another round, this method would be
        // called again without end.
        void SkinChanged(TdxSkin* skin) override {
            ++count;
            skin->AddGroup("Added");
        }
    } changer;
    skin.AddListener(&changer);
    skin.Colors().AddColor("New", 0);
    EXPECT_EQ(changer.count, 1);
    // The listener hears the new colour, but not the group added during that round: 4 + 1 = 5.
    EXPECT_EQ(first.count, 5);
    skin.RemoveListener(&changer);
    skin.RemoveListener(&first);
    skin.RemoveListener(&second);
}

TEST_F(SkinStreamTest, PropertiesDescribeThemselvesAndCopyTheirValues) {
    TdxSkinProperties list;
    struct Case {
        ClassRef<TdxSkinProperty> type;
        const char* description;
    } cases[] = {{ClassOf<TdxSkinIntegerProperty>(), "Integer"},   {ClassOf<TdxSkinBooleanProperty>(), "Boolean"},
                 {ClassOf<TdxSkinColor>(), "Color"},               {ClassOf<TdxSkinRectProperty>(), "Rect"},
                 {ClassOf<TdxSkinSizeProperty>(), "Size"},         {ClassOf<TdxSkinStringProperty>(), "String"},
                 {ClassOf<TdxSkinWideStringProperty>(), "WideString"}, {ClassOf<TdxSkinBorder>(), "Border"},
                 {ClassOf<TdxSkinBorders>(), "Borders"}};
    // All are added under the same name, so the list accepts duplicates.
    for (const Case& c : cases) EXPECT_EQ(list.AddProperty(c.type, "x")->Description(), c.description);
    TdxSkinProperties copy;
    copy.AssignProperties(list);
    EXPECT_TRUE(copy.SameAs(list));
    // Index 3 is the rectangle, by the order of the cases above; the cast relies on it. If the
    // copy shared its values with the list, both would change and still compare equal.
    static_cast<TdxSkinRectProperty*>(copy.Items(3))->Value().SetTop(9);
    EXPECT_FALSE(copy.SameAs(list));
}

// A state's own colour is used only where it is present and not clDefault. Pressed is stored as
// clDefault and disabled has none, so both fall back to the general text colour. The normal state
// takes the general colour even though TextColorNormal exists.
TEST_F(SkinStreamTest, TextColoursFollowTheButtonState) {
    TdxSkinElement element;
    element.SetTextColor(0x00111111);
    element.Properties().AddColor("TextColorHot", 0x00222222);
    element.Properties().AddColor("TextColorPressed", clDefault);
    element.Properties().AddColor("TextColorNormal", 0x00333333);
    const std::pair<foundation::TcxButtonState, TColor> cases[] = {
        {foundation::cxbsDefault, 0x00111111}, {foundation::cxbsNormal, 0x00111111}, {foundation::cxbsHot, 0x00222222},
        {foundation::cxbsPressed, 0x00111111}, {foundation::cxbsDisabled, 0x00111111}};
    for (const auto& [state, color] : cases) EXPECT_EQ(element.TextColorForState(state), color) << state;
}

TEST_F(SkinStreamTest, ThePartStreamKeepsReadsAndSeeksInItsWindow) {
    TMemoryStream source;
    const char text[] = "0123456789";
    // Ten characters are written, without the terminating zero, which leaves the source at its
    // end; the part has to find its own place in it.
    source.WriteBuffer(text, 10);
    TdxSkinPartStream part(source);
    // The window takes bytes 3 up to but not including 7, so its size is 4 and its positions count
    // from 0.
    part.Initialize(3, 7);
    char buffer[10] = {};
    EXPECT_EQ(part.Size(), 4);
    // A read asks for more than the window holds and gets what is left; at the end it gets 0
    // although the source has bytes beyond.
    EXPECT_EQ(part.Read(buffer, 10), 4);
    EXPECT_EQ(std::string(buffer, 4), "3456");
    EXPECT_EQ(part.Read(buffer, 1), 0);
    EXPECT_EQ(part.Seek(-1, TSeekOrigin::soEnd), 3);
    // Seeks past either end stop at the end: -100 gives 0 and 100 gives the size, 4.
    EXPECT_EQ(part.Seek(-100, TSeekOrigin::soCurrent), 0);
    EXPECT_EQ(part.Seek(100, TSeekOrigin::soBeginning), 4);
}

}  // namespace
}  // namespace skins::testing
