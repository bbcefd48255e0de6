// The image editor: the stream header, graphic classes by name, scaling,
// the context menu's states, the clipboard, bytes it cannot read kept as
// the value, hostile image files refused, and a picture of the editors.
#include "ui/editors_ext/image_edit.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/icon.h"
#include "platform/forms/image_formats.h"
#include "platform/forms/menus.h"
#include "platform/forms/picture.h"
#include "platform/rtl/streams.h"
#include "platform/user/keys.h"
#include "ui/editors_ext/image_edit_picture.h"
#include "ui/editors_ext/image_edit_view.h"
#include "ui/editors_ext/metafile.h"
#include "ui/editors/edit_style.h"
#include "ui/editors_ext/tests/number_edit_test_support.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/controls/control_scroll_bar.h"
#include "ui/foundation/graphics/canvas.h"

namespace editors::testing {
namespace {

using namespace platform;

// A picture with a gradient, a disc and a frame, so scaling shows.
std::unique_ptr<TBitmap> TestBitmap(int w, int h) {
    auto bitmap = std::make_unique<TBitmap>();
    // No class of the image tests draws its own data: the BMP, JPEG, PNG and icon bytes all start
    // from this bitmap.
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(w, h);
    TCanvas* c = bitmap->Canvas();
    for (int y = 0; y < h; ++y) {
        // Red climbs from 40 and blue falls from 220 as y grows, and y * 200 / h stays below 200,
        // so both channels stay within a byte. For h = 20, row 10 is RGB(140, 120, 120).
        c->Brush()->SetColor(RGB(40 + y * 200 / h, 120, 220 - y * 200 / h));
        c->FillRect({0, y, w, y + 1});
    }
    c->Brush()->SetColor(RGB(250, 210, 40));
    c->Pen()->SetColor(RGB(120, 60, 0));
    // The disc fills the middle half of each side, so the centre of the picture is yellow, far
    // from a white background.
    c->Ellipse(w / 4, h / 4, w * 3 / 4, h * 3 / 4);
    // The frame is drawn with the brush, not the pen, so the brush has to change colour first.
    c->Brush()->SetColor(RGB(200, 0, 0));
    c->FrameRect({0, 0, w, h});
    return bitmap;
}

// Returns what the graphic itself writes, with no stream header in front. WithHeader adds one
// where a test wants it.
std::string BytesOf(TGraphic& graphic) {
    TStringStream stream;
    graphic.SaveToStream(stream);
    return stream.DataString();
}

std::string TestBitmapBytes(int w, int h) { return BytesOf(*TestBitmap(w, h)); }

// Assigning the bitmap makes the JPEG class do the compression, so the bytes are those of a real
// file.
std::string JpegBytes(int w, int h) {
    TJPEGImage jpeg;
    jpeg.Assign(TestBitmap(w, h).get());
    return BytesOf(jpeg);
}

std::string PngBytes(int w, int h) {
    TPngImage png;
    png.Assign(TestBitmap(w, h).get());
    return BytesOf(png);
}

// Writes the low byte first, as BMP, ICO, WMF and the stream header store their numbers: 256
// becomes the bytes 00 01.
void Put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8 & 0xFF);
}
void Put32(std::string& s, std::uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
// Writes the high byte first, the order PNG uses: 32768 becomes 00 00 80 00.
void PutBE32(std::string& s, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>(v >> shift & 0xFF);
}

// Builds an eight-byte header, made of two 16-bit numbers and a 32-bit length, and puts it before
// the bytes. The length is a parameter rather than bytes.size(), so that a test can state a wrong
// one.
std::string WithHeader(const std::string& bytes, std::uint32_t length) {
    std::string out;
    Put16(out, 1);
    Put16(out, 256);
    Put32(out, length);
    return out + bytes;
}

// The CRC-32 that PNG chunks end with, computed bit by bit without a table.
std::uint32_t Crc32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    // The bytes are taken as unsigned char. A signed char of 0x80 or more would be sign-extended
    // and spoil the upper bits of the sum.
    for (unsigned char b : data) {
        crc ^= b;
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Builds a chunk as length, type, data and CRC. The length counts the data alone, while the CRC
// covers the type and the data, so an empty IEND still has a CRC over its four letters and takes
// 12 bytes.
std::string PngChunk(const std::string& type, const std::string& data) {
    std::string chunk;
    PutBE32(chunk, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    chunk += body;
    PutBE32(chunk, Crc32(body));
    return chunk;
}

// 75 bytes that declare a 32768 x 32768 RGBA image.
std::string HugePng() {
    std::string ihdr;
    // At four bytes a pixel, 32768 x 32768 needs 2^32 bytes, which wraps to 0 in 32-bit
    // arithmetic. The chunk CRCs are correct, so a reader cannot turn the file down for a bad sum.
    PutBE32(ihdr, 32768);
    PutBE32(ihdr, 32768);
    // The length is passed because the literal holds zero bytes; without it the string would end
    // at the first of them.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr);
    png += PngChunk("IDAT", std::string("\x78\x9c\x63\x00\x00\x00\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00", 18));
    png += PngChunk("IEND", "");
    return png;
}

// A BMP header whose height is 0x80000000.
std::string HugeBmp() {
    std::string bmp = "BM";
    // The file size adds up: 14 bytes of file header, 40 of info header and 4 of pixels make 58,
    // which is what the function writes. Only the height is out of the ordinary.
    Put32(bmp, 14 + 40 + 4);
    Put32(bmp, 0);
    Put32(bmp, 14 + 40);
    Put32(bmp, 40);
    Put32(bmp, 16);
    // Read as a signed 32-bit number this is the lowest one there is. A negative BMP height means
    // rows stored from the top down, and this one cannot be negated within 32 bits.
    Put32(bmp, 0x80000000u);
    Put16(bmp, 1);
    Put16(bmp, 24);
    // These six zeros are the rest of the 40-byte info header; the four bytes after them stand for
    // the pixels.
    for (int i = 0; i < 6; ++i) Put32(bmp, 0);
    Put32(bmp, 0);
    return bmp;
}

// An icon directory that claims 65,535 images and holds one entry.
std::string HugeIcoDirectory() {
    std::string ico;
    Put16(ico, 0);
    Put16(ico, 1);
    // At 16 bytes an entry, 65,535 images would need a directory of 1,048,560 bytes, but the whole
    // file has 22.
    Put16(ico, 65535);
    ico += std::string(16, '\0');
    return ico;
}

// A placeable metafile header of a 2 x 1 inch picture and a plain record.
std::string MetafileBytes() {
    std::string wmf;
    Put32(wmf, 0x9AC6CDD7u);
    Put16(wmf, 0);
    Put16(wmf, 0);
    Put16(wmf, 0);
    // The frame runs from (0, 0) to (2000, 1000) at 1000 units an inch, which gives 2 x 1 inches.
    // At 96 pixels an inch that is the width of 192 expected further down.
    Put16(wmf, 2000);
    Put16(wmf, 1000);
    Put16(wmf, 1000);
    Put32(wmf, 0);
    Put16(wmf, 0);
    Put16(wmf, 1);
    Put16(wmf, 9);
    Put16(wmf, 0x300);
    wmf += std::string(14, '\0');
    return wmf;
}

// Puts one image editor on the form of the number-edit fixture. The form is passed as the editor's
// owner and deletes it, so the tests must not.
class ImageEditTest : public NumberEditTest {
protected:
    void SetUp() override {
        NumberEditTest::SetUp();
        edit = new TcxImage(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 140, 100);
    }
    TMenuItem* MenuItem(TcxImageMenuCommand command) {
        // Maps a command to its position in the context menu, indexed by the order of the
        // enumeration. Positions 4 and 7 belong to no command, so the numbers are not consecutive.
        // A new menu entry or a reordered enumeration means changing this table.
        static constexpr int items[] = {0, 1, 2, 3, 5, 6, 8};
        return edit->ContextMenu()->Items()->Items(items[command]);
    }

    TcxImage* edit = nullptr;
};

// The first eight bytes are dropped only if the length they state equals the number of bytes that
// follow. With a length one too large they count as picture data, and a bitmap cannot start with
// them, so the load fails.
TEST(ImagePictureTest, TheHeaderIsSkippedOnlyWhenItsLengthMatches) {
    const std::string bmp = TestBitmapBytes(12, 7);
    struct Case {
        const char* name;
        std::string value;
        bool loads;
    } cases[] = {
        {"without header", bmp, true},
        {"with header", WithHeader(bmp, static_cast<std::uint32_t>(bmp.size())), true},
        {"wrong length", WithHeader(bmp, static_cast<std::uint32_t>(bmp.size() + 1)), false},
        {"header only", WithHeader("", 0), true},
    };
    for (const Case& c : cases) {
        TPicture picture;
        EXPECT_EQ(cxImageLoadPicture(&picture, ClassOf<TBitmap>(), Variant(c.value)), c.loads) << c.name;
        // The header-only value is exactly eight bytes. It loads as an empty picture, so it has no
        // size to check.
        if (c.loads && c.value.size() > 8) {
            EXPECT_EQ(picture.Width(), 12) << c.name;
            EXPECT_EQ(picture.Height(), 7) << c.name;
        }
    }
    // Seven bytes cannot hold the eight-byte header, so they come back untouched instead of being
    // read past their end.
    EXPECT_EQ(cxImageStreamBytes(std::string(7, '\x01')).size(), 7u) << "shorter than a header";
}

TEST(ImagePictureTest, GraphicClassesAreFoundByNameIgnoringCase) {
    TcxImageProperties props(nullptr);
    EXPECT_EQ(props.GraphicClassName(), "TBitmap");
    // The default class does not count as stored; only a changed one would.
    EXPECT_FALSE(props.IsGraphicClassNameStored());
    props.SetGraphicClassName("tjpegimage");
    EXPECT_EQ(props.GraphicClass(), ClassOf<TJPEGImage>());
    props.SetGraphicClassName("TNoSuchGraphic");
    EXPECT_EQ(props.GraphicClass(), ClassOf<TJPEGImage>()) << "an unknown name keeps the class";
    // An empty name clears the class, unlike an unknown one, which leaves the class as it was.
    props.SetGraphicClassName("");
    EXPECT_FALSE(props.GraphicClass());
    // The last argument tells that the class is wanted for pasting. Then TBitmap stands in for the
    // missing class; otherwise the answer stays empty.
    EXPECT_EQ(props.GetGraphicClass(nullptr, -1, true), ClassOf<TBitmap>()) << "pasting without a class";
    EXPECT_FALSE(props.GetGraphicClass(nullptr, -1, false));
    const auto& classes = GetRegisteredGraphicClasses();
    // Stops the test before the lines below index the list. The first three classes and the last
    // have set places, while others may be registered between them.
    ASSERT_GE(classes.size(), 4u);
    EXPECT_EQ(classes[0], ClassOf<TBitmap>());
    EXPECT_EQ(classes[1], ClassOf<TIcon>());
    EXPECT_EQ(classes[2], ClassOf<TMetafile>());
    EXPECT_EQ(classes.back(), ClassOf<TJPEGImage>());
}

TEST(ImagePictureTest, DisplayTextIsTheCaptionForAnyValue) {
    TcxImageProperties props(nullptr);
    props.SetCaption("Фото");
    std::u16string text;
    props.GetDisplayTextOfValue(Variant::Null(), text, false);
    EXPECT_EQ(text, u"");
    // Two bytes that form no picture still show the caption: the text depends on the value being
    // there, not on its being readable. Null gives an empty text.
    props.GetDisplayTextOfValue(Variant(std::string("\x01\x02")), text, false);
    EXPECT_EQ(text, u"Фото");
}

// Proportional without stretch only shrinks. A 40 x 20 picture keeps its size, and centred it
// starts at 10 + (100 - 40) / 2 = 40 across and 20 + (60 - 20) / 2 = 40 down. With stretch it
// grows 2.5 times to 100 x 50, which leaves 5 pixels above and below. The 400 x 100 picture
// shrinks to 100 x 25, and the halved remainder of 35 rounds down to 17, so its top is 37.
TEST(ImagePictureTest, ScalingTable) {
    const TRect client{10, 20, 110, 80};  // 100 x 60
    struct Case {
        const char* name;
        TSize picture;
        bool stretch, proportional, center;
        TRect expected;
    } cases[] = {
        {"small, unscaled, centred", {40, 20}, false, true, true, {40, 40, 80, 60}},
        {"small, unscaled, at origin", {40, 20}, false, true, false, {10, 20, 50, 40}},
        {"small, stretched", {40, 20}, true, false, false, {10, 20, 110, 80}},
        {"small, stretched proportionally", {40, 20}, true, true, true, {10, 25, 110, 75}},
        {"wide, fitted", {400, 100}, false, true, true, {10, 37, 110, 62}},
        {"tall, fitted", {100, 300}, false, true, false, {10, 20, 30, 80}},
        {"large, unscaled", {400, 300}, false, false, false, {10, 20, 410, 320}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cxImageTargetRect(c.picture, client, c.stretch, c.proportional, c.center, {0, 0}), c.expected)
            << c.name;
    // The scroll offset is subtracted from the place: 10 - 30 = -20 across and 20 - 5 = 15 down.
    // The size stays 400 x 300, so the rectangle reaches outside the client.
    EXPECT_EQ(cxImageTargetRect({400, 300}, client, false, false, false, {30, 5}), (TRect{-20, 15, 380, 315}));
}

// Each file states a size or count far beyond what it holds, or is no picture at all. Loading has
// to return false rather than let an exception out, and leave the picture without a graphic.
TEST(ImagePictureTest, HostileFilesAreRefusedBeforeAllocating) {
    struct Case {
        const char* name;
        TcxGraphicClass graphicClass;
        std::string bytes;
    } cases[] = {
        {"PNG of 32768 x 32768", ClassOf<TPngImage>(), HugePng()},
        {"BMP of height 0x80000000", ClassOf<TBitmap>(), HugeBmp()},
        {"ICO claiming 65,535 images", ClassOf<TIcon>(), HugeIcoDirectory()},
        {"metafile of noise", ClassOf<TMetafile>(), std::string(40, '\x7f')},
    };
    for (const Case& c : cases) {
        TPicture picture;
        EXPECT_FALSE(cxImageLoadPicture(&picture, c.graphicClass, Variant(c.bytes))) << c.name;
        EXPECT_EQ(picture.Graphic(), nullptr) << c.name;
    }
    // The PNG itself has to stay tiny, so that its size can come only from what it declares.
    EXPECT_LE(HugePng().size(), 80u);
}

TEST_F(ImageEditTest, CellsDecodeEachDistinctValueOnceAndMeasureByTheirLimits) {
    // The decoded cell pictures are shared by the whole process. Without clearing them the count
    // below would include those of earlier tests.
    cxClearCellPictures();
    foundation::TcxContainerStyles styles(nullptr, &foundation::NewContainerStyle<TcxEditStyle>);
    auto* style = static_cast<TcxEditStyle*>(styles.NormalStyle());
    TcxImageProperties props(nullptr);
    props.SetCaption("нет фото");
    CanvasSurface surface(300, 60);
    const Variant first(TestBitmapBytes(80, 40)), second(TestBitmapBytes(40, 80));
    const Variant cells[] = {first, second, first, Variant::Null(), second};
    // One view info serves all five cells, so each pass sets the layout and then the value before
    // it paints.
    TcxImageViewInfo info;
    for (int i = 0; i < 5; ++i) {
        TcxImageViewData data(&props, style, true);
        // The cells are 58 pixels wide and start 60 apart, so five of them fit the 300-pixel
        // surface.
        data.CalculateLayout(surface.canvas(), {i * 60, 0, i * 60 + 58, 58}, {-1, -1}, false, &info, false);
        data.EditValueToDrawValue(cells[i], &info);
        info.Paint(surface.canvas());
    }
    // Five cells are painted from two pictures: the repeated values reuse a decoded one, and Null
    // adds none.
    EXPECT_EQ(cxCellPictureCount(), 2) << "two distinct values";
    // (29, 29) is the middle of the first 58 x 58 cell, where the disc of the picture lies.
    EXPECT_NE(surface.At(29, 29), RGB(255, 255, 255)) << "the first cell shows its picture";
    surface.Save("image_cells.png");

    TcxImageViewData data(&props, style, true);
    // A limit of -1 means none. A picture is shrunk to a limit but never enlarged: 80 x 40 at
    // width 40 halves to 40 x 20, while at width 200 it stays as it is.
    struct Case {
        const char* name;
        Variant value;
        int width, height;
        TSize expected;
    } sizes[] = {
        {"picture within the width", first, 200, -1, {80, 40}},
        {"picture wider than the width", first, 40, -1, {40, 20}},
        {"picture taller than the height", second, -1, 40, {20, 40}},
        {"no picture: the caption", Variant::Null(), -1, -1, surface.canvas()->MeasureText("нет фото")},
    };
    for (const Case& c : sizes) {
        TcxEditSizeProperties limits;
        limits.Width = c.width;
        limits.Height = c.height;
        EXPECT_EQ(data.GetContentSize(surface.canvas(), c.value, limits), c.expected) << c.name;
    }
}

TEST_F(ImageEditTest, AValueReadsIntoThePictureAndStaysTheValue) {
    const std::string bmp = TestBitmapBytes(30, 20);
    // The value carries a header here, and the picture must still be found behind it. Setting a
    // value from code leaves the editor unmodified.
    edit->SetEditValue(Variant(WithHeader(bmp, static_cast<std::uint32_t>(bmp.size()))));
    EXPECT_EQ(edit->Picture()->Width(), 30);
    EXPECT_FALSE(edit->Modified());
    EXPECT_FALSE(edit->HasUnreadableValue());
    edit->SetEditValue(Variant::Null());
    EXPECT_EQ(edit->Picture()->Graphic(), nullptr);
    EXPECT_TRUE(VarIsNull(edit->EditValue()));
    // An empty string is turned into Null, so the two do not exist side by side as different kinds
    // of "no picture".
    edit->SetEditValue(Variant(std::string()));
    EXPECT_TRUE(VarIsNull(edit->EditValue())) << "an empty value is no picture";
}

// Bytes the editor cannot show used to be dropped: the empty picture made
// the value Null and the next post erased them. They stay until the user
// loads, pastes or deletes a picture.
TEST_F(ImageEditTest, BytesThatCannotBeReadStayTheValueUntilTheUserReplacesThem) {
    edit->Properties()->SetCaption("нет фото");
    const std::string png = PngBytes(40, 30);
    // Half of the file still starts like a PNG, so the reader recognises it and fails only later,
    // when the data ends.
    const std::string truncated = png.substr(0, png.size() / 2);
    struct Case {
        const char* name;
        TcxGraphicClass graphicClass;
        std::string bytes;
        bool readable;
    } cases[] = {
        {"truncated PNG", ClassOf<TPngImage>(), truncated, false},
        {"metafile read as a bitmap", ClassOf<TBitmap>(), MetafileBytes(), false},
        {"metafile", ClassOf<TMetafile>(), MetafileBytes(), true},
    };
    for (const Case& c : cases) {
        // The class is set before the value, because the bytes are read as the class in force: the
        // same metafile bytes fail as a bitmap and are accepted as a metafile.
        edit->Properties()->SetGraphicClass(c.graphicClass);
        edit->SetEditValue(Variant(c.bytes));
        EXPECT_EQ(edit->HasUnreadableValue(), !c.readable) << c.name;
        // Holds for the readable row too. The metafile is accepted and its size is known, yet it
        // is not a graphic the editor can draw, so being readable and being drawable are separate
        // questions.
        EXPECT_FALSE(cxIsDrawableGraphic(edit->Picture()->Graphic())) << c.name;
        // Stops the test if the value holds no string, since the next line dereferences it.
        ASSERT_TRUE(edit->EditValue().StringData()) << c.name;
        EXPECT_EQ(*edit->EditValue().StringData(), c.bytes) << c.name;
        EXPECT_FALSE(edit->Modified()) << c.name;
    }
    // The last row of the table is still in the editor: 2000 units at 1000 an inch, at 96 pixels
    // an inch.
    EXPECT_EQ(edit->Picture()->Width(), 192) << "the metafile's declared size";

    edit->Properties()->SetGraphicClass(ClassOf<TPngImage>());
    // Loads unreadable bytes once more, so that Delete has a kept value to remove although no
    // picture is shown.
    edit->SetEditValue(Variant(truncated));
    edit->RunMenuCommand(imcDelete);
    EXPECT_TRUE(VarIsNull(edit->EditValue())) << "deleting is the user's choice";
    EXPECT_TRUE(edit->EditModified());
    EXPECT_FALSE(edit->HasUnreadableValue());
}

TEST_F(ImageEditTest, MenuStatesTable) {
    // Text on the clipboard is no picture, so Paste stays disabled in all four rows.
    SetClipboardTo("text only");
    // An icon can be deleted, loaded and saved but not cut or copied. Read-only leaves Copy and
    // Save, the two commands that do not change the value.
    struct Case {
        const char* name;
        TcxGraphicClass graphicClass;
        bool picture, readOnly;
        bool cut, copy, paste, del, load, save;
    } cases[] = {
        {"bitmap", ClassOf<TBitmap>(), true, false, true, true, false, true, true, true},
        {"empty", ClassOf<TBitmap>(), false, false, false, false, false, false, true, false},
        {"icon", ClassOf<TIcon>(), true, false, false, false, false, true, true, true},
        {"read-only", ClassOf<TBitmap>(), true, true, false, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        edit->Properties()->SetReadOnly(c.readOnly);
        edit->Properties()->SetGraphicClass(c.graphicClass);
        std::string value;
        // The bytes must match the class they will be read as, so the icon row saves a real icon
        // instead of a bitmap.
        if (c.picture && c.graphicClass == ClassOf<TIcon>()) {
            TIcon icon;
            icon.Assign(TestBitmap(16, 16).get());
            value = BytesOf(icon);
        } else if (c.picture) {
            value = TestBitmapBytes(16, 16);
        }
        edit->SetEditValue(value.empty() ? Variant::Null() : Variant(value));
        ASSERT_EQ(edit->Picture()->Graphic() != nullptr, c.picture) << c.name;
        EXPECT_EQ(MenuItem(imcCut)->Enabled(), c.cut) << c.name;
        EXPECT_EQ(MenuItem(imcCopy)->Enabled(), c.copy) << c.name;
        EXPECT_EQ(MenuItem(imcPaste)->Enabled(), c.paste) << c.name;
        EXPECT_EQ(MenuItem(imcDelete)->Enabled(), c.del) << c.name;
        EXPECT_EQ(MenuItem(imcLoad)->Enabled(), c.load) << c.name;
        EXPECT_EQ(MenuItem(imcSave)->Enabled(), c.save) << c.name;
    }
    TcxPopupMenuLayout* layout = edit->Properties()->PopupMenuLayout();
    // The layout is a set of bits, one for each entry to show. Here that is Copy and the custom
    // entry, so positions 1 and 8 are visible, and position 7 just before the custom entry with
    // them.
    layout->SetMenuItems(PopupMenuItemBit(pmiCopy) | PopupMenuItemBit(pmiCustom));
    layout->SetCustomMenuItemCaption("Повернуть");
    edit->UpdateContextMenu();
    TMenuItem* items = edit->ContextMenu()->Items();
    const bool visible[] = {false, true, false, false, false, false, false, true, true};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(items->Items(i)->Visible(), visible[i]) << i;
    EXPECT_EQ(items->Items(8)->Caption(), "Повернуть");
    // An entry that is not shown keeps its caption.
    EXPECT_EQ(items->Items(0)->Caption(), "Cu&t");
}

TEST_F(ImageEditTest, ClipboardKeysCopyCutAndPaste) {
    edit->SetEditValue(Variant(TestBitmapBytes(20, 10)));
    Focus(edit);
    // Ctrl+Insert copies, Shift+Delete cuts and Shift+Insert pastes. The modifier is held with
    // separate calls, because Press sends only the key itself.
    screen->KeyDown(VK_CONTROL);
    Press(VK_INSERT);
    screen->KeyUp(VK_CONTROL);
    HeadlessBackend::ProcessMessages();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));

    screen->KeyDown(VK_SHIFT);
    Press(VK_DELETE);
    screen->KeyUp(VK_SHIFT);
    HeadlessBackend::ProcessMessages();
    // Cutting empties both the picture and the value, and unlike a value set from code it counts
    // as the user's change.
    EXPECT_EQ(edit->Picture()->Graphic(), nullptr);
    EXPECT_TRUE(VarIsNull(edit->EditValue()));
    EXPECT_TRUE(edit->EditModified());

    int assigned = 0;
    // The handler is attached after the cut, so the count covers the paste alone.
    edit->Properties()->OnAssignPicture = [&](TObject*, TPicture* picture) {
        EXPECT_EQ(picture, edit->Picture());
        ++assigned;
    };
    screen->KeyDown(VK_SHIFT);
    Press(VK_INSERT);
    screen->KeyUp(VK_SHIFT);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(edit->Picture()->Width(), 20);
    EXPECT_EQ(assigned, 1) << "a picture the user pastes is told of";
    ASSERT_TRUE(edit->EditValue().StringData());

    // The clipboard still holds the bitmap. Pasting it with another class in force converts it to
    // that class.
    edit->Properties()->SetGraphicClass(ClassOf<TJPEGImage>());
    edit->ClipboardPaste();
    ASSERT_TRUE(dynamic_cast<TJPEGImage*>(edit->Picture()->Graphic()));
    // FF D8 is how a JPEG file starts. Finding it at position 0 also shows that the editor writes
    // its value without the stream header.
    EXPECT_EQ(edit->EditValue().StringData()->substr(0, 2), "\xFF\xD8") << "compressed as JPEG";
}

TEST_F(ImageEditTest, ALoadedFileThatIsNoPictureChangesNothing) {
    const std::string path = std::string(EDITORS_EXT_TEST_OUTPUT_DIR) + "/not_a_picture.bmp";
    {
        // The inner block closes the file before the editor opens it.
        TFileStream file(path, fmCreate);
        // The text starts with "BM", the mark of a bitmap file, so its beginning alone does not
        // give it away.
        file.WriteBuffer("BMnot really", 12);
    }
    const std::string bmp = TestBitmapBytes(9, 9);
    edit->SetEditValue(Variant(bmp));
    std::vector<int> reasons;
    edit->Properties()->OnClosePopup = [&](TObject*, int reason) { reasons.push_back(reason); };
    edit->OnQueryPictureFile = [&](bool, const std::string&, const std::string&) { return path; };
    // The failed load is reported through the application. This empty handler keeps the report
    // from showing, and it is removed right after the command.
    Application->OnException = [](TObject*, Exception*) {};
    edit->RunMenuCommand(imcLoad);
    Application->OnException = nullptr;
    EXPECT_EQ(*edit->EditValue().StringData(), bmp);
    EXPECT_EQ(edit->Picture()->Width(), 9);
    // An empty path is the answer of a dialog the user cancelled.
    edit->OnQueryPictureFile = [&](bool, const std::string&, const std::string&) { return std::string(); };
    edit->RunMenuCommand(imcLoad);
    // Both the failed load and the cancelled dialog close with the same reason, and each of them
    // reports it once.
    EXPECT_EQ(reasons, (std::vector<int>{3, 3}));
}

// The dialog takes the keyboard; the editor keeps its focused look behind it.
TEST_F(ImageEditTest, FocusedWhileAPictureDialogIsOpen) {
    edit->SetEditValue(Variant(TestBitmapBytes(9, 9)));
    // The focus starts elsewhere, so a focused editor inside the callback can only be the work of
    // the command.
    Focus(sink);
    ASSERT_FALSE(edit->Focused());
    for (TcxImageMenuCommand command : {imcLoad, imcSave}) {
        bool focusedInDialog = false, focusRectInDialog = false;
        // The callback takes the place of the file dialog and runs while the command is still
        // waiting for a path, so this is where the focused look has to be sampled. It returns no
        // path, so nothing is loaded or saved.
        edit->OnQueryPictureFile = [&](bool, const std::string&, const std::string&) {
            focusedInDialog = edit->Focused();
            // Painting comes before the focus rectangle is read, so that the flag belongs to the
            // state during the dialog.
            edit->Repaint();
            focusRectInDialog = edit->ViewInfo()->ShowFocusRect;
            if (command == imcLoad)
                screen->SaveScreenshot(std::string(EDITORS_EXT_TEST_OUTPUT_DIR) + "/image_behind_dialog.png");
            return std::string();
        };
        edit->RunMenuCommand(command);
        EXPECT_TRUE(focusedInDialog) << command;
        EXPECT_TRUE(focusRectInDialog) << command;
        EXPECT_FALSE(edit->Focused()) << command << ": after the dialog";
    }
}

TEST_F(ImageEditTest, ScrollingIsLimitedToThePictureBeyondTheClient) {
    // Only a picture that is neither centred nor shrunk can reach beyond the client: 300 x 200 in
    // an editor of 140 x 100.
    edit->Properties()->SetCenter(false);
    edit->Properties()->SetProportional(false);
    edit->SetEditValue(Variant(TestBitmapBytes(300, 200)));
    Focus(edit);
    edit->SetScrollPos(1000, 1000);
    const TRect client = edit->ViewInfo()->ClientRect;
    // The position is cut back to the part that does not fit: the picture's width less the
    // client's. The client comes from the view info, not from the editor's bounds.
    EXPECT_EQ(edit->HScrollPos(), 300 - client.Width());
    EXPECT_EQ(edit->VScrollPos(), 200 - client.Height());
    edit->SetScrollPos(0, 0);
    edit->ScrollLines(1, 2);
    EXPECT_EQ(edit->HScrollPos(), 8);
    EXPECT_EQ(edit->VScrollPos(), 16);
    ASSERT_TRUE(edit->HScrollBar() && edit->VScrollBar());
    EXPECT_TRUE(edit->HScrollBar()->Visible());
    EXPECT_TRUE(edit->VScrollBar()->Visible());
    int position = 0;
    // Scroll is called through the base class, in the way a scroll bar reaches the editor. The
    // position is passed by reference and returns the result: from 16, one line down gives 24.
    static_cast<foundation::TcxControl*>(edit)->Scroll(foundation::sbVertical, foundation::scLineDown, position);
    EXPECT_EQ(position, 24) << "a line is 8 pixels";
    // When tracking, the position is also the input. 5000 is beyond the picture and comes back
    // limited.
    position = 5000;
    static_cast<foundation::TcxControl*>(edit)->Scroll(foundation::sbHorizontal, foundation::scTrack, position);
    EXPECT_EQ(position, 300 - edit->ViewInfo()->ClientRect.Width()) << "no further than the picture";
    edit->Properties()->SetCenter(true);
    EXPECT_EQ(edit->HScrollPos(), 0) << "a centred picture does not scroll";
    EXPECT_FALSE(edit->HScrollBar()->Visible());
}

TEST_F(ImageEditTest, PictureOfImageEditors) {
    form->SetBounds(0, 0, 640, 300);
    edit->SetBounds(10, 10, 140, 100);
    edit->Properties()->SetCaption("нет фото");
    // Adds one more editor owned by the form, so none of them has to be deleted here.
    auto add = [&](int x, int y, int w, int h) {
        auto* e = new TcxImage(form);
        e->SetParent(form);
        e->SetBounds(x, y, w, h);
        return e;
    };
    TcxImage* stretched = add(160, 10, 140, 100);
    stretched->Properties()->SetStretch(true);
    stretched->Properties()->SetProportional(false);
    stretched->SetEditValue(Variant(TestBitmapBytes(60, 60)));
    TcxImage* proportional = add(310, 10, 140, 100);
    proportional->Properties()->SetGraphicClassName("TJPEGImage");
    proportional->SetEditValue(Variant(JpegBytes(320, 120)));
    TcxImage* small = add(460, 10, 140, 100);
    small->SetEditValue(Variant(TestBitmapBytes(50, 30)));
    TcxImage* scrolled = add(10, 130, 140, 100);
    scrolled->Properties()->SetCenter(false);
    scrolled->Properties()->SetProportional(false);
    scrolled->SetEditValue(Variant(TestBitmapBytes(300, 200)));
    TcxImage* menuHost = add(160, 130, 140, 100);
    menuHost->Properties()->SetStretch(true);
    menuHost->SetEditValue(Variant(TestBitmapBytes(80, 80)));
    form->Show();
    HeadlessBackend::ProcessMessages();
    // The editor is at most 140 x 100 inside, so a 300 x 200 picture scrolls by at least 160 and
    // 100. The offset (80, 50) is therefore not cut back.
    scrolled->SetScrollPos(80, 50);

    bool shot = false;
    // An open menu runs its own message loop, so Perform below does not return until the menu
    // closes. The idle handler is called from inside that loop: it takes the screenshot with the
    // menu showing and then presses Escape to close it. Without the Escape the test would hang.
    screen->SetIdleHandler([&] {
        if (!shot) {
            shot = screen->SaveScreenshot(std::string(EDITORS_EXT_TEST_OUTPUT_DIR) + "/image_edits.png");
            screen->PressKey(VK_ESCAPE);
        }
        return true;
    });
    menuHost->SetFocus();
    // The position (-1, -1) is what Windows sends when the menu is opened from the keyboard rather
    // than by a click at a point.
    menuHost->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(menuHost->Handle()), MAKELPARAM(-1, -1));
    // The handler refers to the local flag, so it is removed before the test returns.
    screen->SetIdleHandler(nullptr);
    EXPECT_TRUE(shot);
}

}  // namespace
}  // namespace editors::testing
