// The library's image list: images added cell by cell and kept in step with
// their image infos, moves, inserts, image reads, the stored properties and
// drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/color_names.h"
#include "platform/forms/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/imagelist.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"
#include "ui/foundation/graphics/image_list.h"

namespace foundation::testing {
namespace {

using namespace platform;

// Tests the image list by filling cells with known colours and reading them back from two places,
// the platform list and the collection of image infos, which have to agree in count, order and
// colour after each change. The fixture puts a headless screen under the forms layer before a test
// and takes it away afterwards. Cells builds the source bitmaps and Colours makes the comparison,
// so most tests reduce to an expected row of shades. The stream tests write a list, sometimes
// damage the bytes, and read them into another list. The last tests look at change notices and
// drawn pixels.
class ImageListTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = std::make_unique<HeadlessBackend>(320, 240);
        // The backend has to be in place before the forms layer starts on top of it.
        SetBackend(screen.get());
        InitializeForms();
    }
    void TearDown() override {
        // Shutdown runs in reverse: the forms layer goes first, then messages still queued are
        // drained so that they do not reach the next test.
        FinalizeForms();
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        // SetBackend was given a bare pointer, so it is cleared before the screen it points to is
        // destroyed.
        SetBackend(nullptr);
        screen.reset();
    }
    std::unique_ptr<HeadlessBackend> screen;
};

// A 32-bit strip of columns x rows cells of 16 x 16, cell k in colour
// Shade(k).
COLORREF Shade(int k) { return RGB(40 * (k + 1) % 256, 200 - 30 * k, 60 + 20 * k); }

// Numbers the cells from left to right and then downwards. Only whole cells are painted: a 40 x 16
// bitmap gets two and leaves its last eight columns alone, and an 8 x 8 one gets none.
std::unique_ptr<TBitmap> Cells(int width, int height) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf32bit);
    bitmap->SetSize(width, height);
    int k = 0;
    for (int y = 0; y + 16 <= height; y += 16)
        for (int x = 0; x + 16 <= width; x += 16, ++k) {
            HBRUSH brush = CreateSolidBrush(Shade(k));
            const TRect cell{x, y, x + 16, y + 16};
            FillRect(bitmap->Canvas()->Handle(), &cell, brush);
            DeleteObject(brush);
        }
    return bitmap;
}

// The middle pixel of image `index` as the platform list draws it.
COLORREF ListColour(TcxImageList& list, int index) {
    // Drawing into a new bitmap for each call keeps one image's pixels from being taken for
    // another's.
    TBitmap target;
    target.SetPixelFormat(pf32bit);
    target.SetSize(16, 16);
    ImageList_Draw(list.Handle(), index, target.Canvas()->Handle(), 0, 0, ILD_NORMAL);
    return GetPixel(target.Canvas()->Handle(), 8, 8);
}

COLORREF InfoColour(TcxImageList& list, int index) {
    // Reads the recorded bitmap directly without drawing the list, which makes it an independent
    // witness to ListColour.
    TcxBitmap* image = list.ImageInfo()->Items(index)->Image();
    return GetPixel(image->Canvas()->Handle(), 8, 8);
}

// The colours of the list's images, checked against their image infos.
std::vector<COLORREF> Colours(TcxImageList& list) {
    std::vector<COLORREF> colours;
    // The loop below uses the list's count for both sides, so a difference in length has to be
    // reported here.
    EXPECT_EQ(list.Count(), list.ImageInfo()->Count());
    for (int i = 0; i < list.Count(); ++i) {
        colours.push_back(ListColour(list, i));
        EXPECT_EQ(InfoColour(list, i), colours.back()) << "image " << i;
    }
    return colours;
}

TEST_F(ImageListTest, BitmapsAreCutIntoCellsRowByRowInTheListAndTheCollection) {
    // A bitmap is cut only if both sides are multiples of 16: 48 x 16 gives three images and 32 x
    // 32 four, but 40 x 16 counts as one because 40 leaves a remainder of 8. A bitmap smaller than
    // the cell counts as one too.
    const struct {
        int width, height, images;
    } cases[] = {{48, 16, 3}, {40, 16, 1}, {32, 32, 4}, {16, 16, 1}, {8, 8, 1}};
    for (const auto& c : cases) {
        TcxImageList list(nullptr, 16, 16);
        auto bitmap = Cells(c.width, c.height);
        EXPECT_EQ(list.Add(bitmap.get(), nullptr), 0) << c.width << "x" << c.height;
        EXPECT_EQ(list.Count(), c.images) << c.width << "x" << c.height;
        EXPECT_EQ(list.ImageInfo()->Count(), c.images) << c.width << "x" << c.height;
    }
    TcxImageList list(nullptr, 16, 16);
    auto square = Cells(32, 32);
    list.Add(square.get(), nullptr);
    EXPECT_EQ(Colours(list), (std::vector<COLORREF>{Shade(0), Shade(1), Shade(2), Shade(3)}));
    // A bitmap that is no multiple of the cell is kept whole.
    auto odd = Cells(40, 16);
    list.Add(odd.get(), nullptr);
    // The info keeps all 40 columns, while the list's image 4 shows the bitmap's first cell.
    EXPECT_EQ(list.ImageInfo()->Items(4)->Image()->Width(), 40);
    EXPECT_EQ(ListColour(list, 4), Shade(0));
}

TEST_F(ImageListTest, MovesWalkImagesAndInfosTogether) {
    TcxImageList list(nullptr, 16, 16);
    auto strip = Cells(48, 16);
    list.Add(strip.get(), nullptr);
    // The image is taken out and put back at the target index, so those between close up: 0, 1, 2
    // becomes 1, 2, 0. It is not a swap.
    list.Move(0, 2);
    EXPECT_EQ(Colours(list), (std::vector<COLORREF>{Shade(1), Shade(2), Shade(0)}));
    list.Move(2, 0);
    EXPECT_EQ(Colours(list), (std::vector<COLORREF>{Shade(0), Shade(1), Shade(2)}));
    // Each pair has an index below 0 or equal to the count of 3, and must leave the order alone
    // without an error.
    for (auto [from, to] : {std::pair{-1, 0}, {0, 3}, {3, 0}, {1, -5}}) list.Move(from, to);
    EXPECT_EQ(Colours(list), (std::vector<COLORREF>{Shade(0), Shade(1), Shade(2)}));
}

TEST_F(ImageListTest, InsertMovesExactlyTheImagesAdded) {
    TcxImageList list(nullptr, 16, 16);
    auto first = Cells(32, 16);
    list.Add(first.get(), nullptr);
    auto square = Cells(32, 32);
    // The four cells go in as a block before the old image 1, which moves to index 5.
    list.Insert(1, square.get(), nullptr);
    EXPECT_EQ(Colours(list), (std::vector<COLORREF>{Shade(0), Shade(0), Shade(1), Shade(2), Shade(3), Shade(1)}));
    // With six images, 7 lies past the end and -1 before the start; neither insert may add
    // anything.
    list.Insert(7, square.get(), nullptr);
    list.Insert(-1, square.get(), nullptr);
    EXPECT_EQ(list.Count(), 6);
    // The replacement has two cells, so the one image at index 5 gives way to two and the count
    // rises from six to seven.
    list.Replace(5, first.get(), nullptr);
    EXPECT_EQ(Colours(list),
              (std::vector<COLORREF>{Shade(0), Shade(0), Shade(1), Shade(2), Shade(3), Shade(0), Shade(1)}));
    list.Delete(0);
    // Index 40 does not exist, so only the first delete counts and six images remain.
    list.Delete(40);
    EXPECT_EQ(Colours(list).size(), 6u);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ImageInfo()->Count(), 0);
}

TEST_F(ImageListTest, MaskedImagesRecordTheirMaskColour) {
    TcxImageList list(nullptr, 16, 16);
    auto strip = Cells(32, 16);
    // The second cell consists entirely of the mask colour, so image 1 ends up fully transparent.
    EXPECT_EQ(list.AddMasked(strip.get(), static_cast<TColor>(Shade(1))), 0);
    ASSERT_EQ(list.ImageInfo()->Count(), 2);
    EXPECT_EQ(list.ImageInfo()->Items(1)->MaskColor(), static_cast<TColor>(Shade(1)));
    // The masked image draws nothing over what is there.
    TBitmap target;
    target.SetPixelFormat(pf32bit);
    target.SetSize(16, 16);
    target.Canvas()->Brush()->SetColor(clRed);
    // The red ground makes the test telling: a masked image drawn by mistake would cover it with
    // Shade(1).
    target.Canvas()->FillRect(TRect{0, 0, 16, 16});
    ImageList_Draw(list.Handle(), 1, target.Canvas()->Handle(), 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(GetPixel(target.Canvas()->Handle(), 8, 8), RGB(255, 0, 0));
    // The recorded image keeps its colours.
    EXPECT_EQ(InfoColour(list, 1), Shade(1));
}

TEST_F(ImageListTest, ImagesAreReadBackAndAFailedReadGivesNothing) {
    TcxImageList list(nullptr, 16, 16);
    auto strip = Cells(48, 16);
    list.Add(strip.get(), nullptr);
    TBitmap image, mask;
    list.GetImage(1, &image, &mask);
    EXPECT_EQ(image.Width(), 16);
    EXPECT_EQ(GetPixel(image.Canvas()->Handle(), 3, 3), Shade(1));
    // This static form takes the mask before the image, the reverse of GetImage above.
    ASSERT_TRUE(TcxImageList::GetImageInfo(list.Handle(), 2, &mask, &image));
    EXPECT_EQ(GetPixel(image.Canvas()->Handle(), 3, 3), Shade(2));
    EXPECT_EQ(TcxImageList::PixelFormatBits(list.Handle()), 32);

    TcxImageList empty(nullptr, 16, 16);
    // Both bitmaps still hold the earlier read, so finding them empty shows that a failure clears
    // its outputs and does not leave old pixels behind.
    EXPECT_FALSE(TcxImageList::GetImageInfo(empty.Handle(), -1, &mask, &image));
    EXPECT_TRUE(image.Empty());
    EXPECT_TRUE(mask.Empty());
    EXPECT_FALSE(TcxImageList::GetImageInfo(list.Handle(), 9, &mask, &image));
    EXPECT_EQ(TcxImageList::PixelFormatBits(empty.Handle()), 0);
}

std::vector<std::string> PropertyNames(TMemoryStream& stream) {
    // Writing leaves the position at the end, so the stream has to be rewound first.
    stream.SetPosition(0);
    TReader reader(stream);
    std::vector<std::string> names;
    while (!reader.EndOfList()) {
        // A name is stored as a length byte and its characters. It is read straight from the
        // stream beneath the reader, which works only while both share one position; SkipValue
        // then moves on to the next name.
        const auto length = stream.ReadValue<std::uint8_t>();
        std::string name(length, '\0');
        stream.ReadBuffer(name.data(), length);
        names.push_back(name);
        reader.SkipValue();
    }
    return names;
}

TEST_F(ImageListTest, StoredPropertiesRoundTrip) {
    TcxImageList source(nullptr, 16, 16);
    source.SetCompressData(true);
    auto strip = Cells(48, 16);
    source.Add(strip.get(), nullptr);
    // The strip goes in twice: images 0..2 without a mask colour and 3..5 with fuchsia. That is
    // why items 4 and 0 are compared after reading.
    source.AddMasked(strip.get(), clFuchsia);
    source.SetDesignInfo(0x00100020);
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteProperties(&source);
    EXPECT_EQ(PropertyNames(stream), (std::vector<std::string>{"FormatVersion", "DesignInfo", "ImageInfo"}));

    TcxImageList target(nullptr, 16, 16);
    stream.SetPosition(0);
    TReader reader(stream);
    reader.ReadProperties(&target);
    EXPECT_EQ(target.ReadFormatVersion(), 1);
    EXPECT_EQ(target.DesignInfo(), 0x00100020);
    EXPECT_EQ(Colours(target), Colours(source));
    EXPECT_EQ(target.ImageInfo()->Items(4)->MaskColor(), clFuchsia);
    EXPECT_EQ(target.ImageInfo()->Items(0)->MaskColor(), clNone);
    // The bitmaps went in their compressed form.
    const auto* bytes = static_cast<const char*>(stream.Memory());
    // The stream is searched as raw bytes, with both ends given so that zero bytes do not cut the
    // string short.
    EXPECT_NE(std::string(bytes, bytes + stream.Size()).find("XDBM"), std::string::npos);
}

TEST_F(ImageListTest, AnEmptyListStoresNoImageInfo) {
    TcxImageList list(nullptr, 16, 16);
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteProperties(&list);
    // The collection is left out altogether, while DesignInfo is written even though nothing set
    // it.
    EXPECT_EQ(PropertyNames(stream), (std::vector<std::string>{"FormatVersion", "DesignInfo"}));
}

TEST_F(ImageListTest, DataWithoutImageInfoRebuildsTheCollectionFromTheList) {
    TMemoryStream stream;
    {
        TWriter writer(stream);
        // The data is written by hand so that it holds a version and no ImageInfo property; the
        // list end then closes it as the reader expects.
        writer.DefineProperty("FormatVersion", nullptr, [](TWriter& w) { w.WriteInteger(1); }, true);
        writer.WriteListEnd();
    }
    TcxImageList list(nullptr, 16, 16);
    auto strip = Cells(32, 16);
    // Adding through the handle goes past the list's own Add, so two images exist for which
    // nothing was recorded.
    ImageList_Add(list.Handle(), strip->Handle(), nullptr);  // images the list holds without infos
    ASSERT_EQ(list.Count(), 2);
    stream.SetPosition(0);
    TReader reader(stream);
    reader.ReadProperties(&list);
    list.Loaded();
    // Colours compares the counts as well, so this passes only if both infos were rebuilt from the
    // images.
    EXPECT_EQ(Colours(list), (std::vector<COLORREF>{Shade(0), Shade(1)}));
}

// Stored data of a list whose image infos are changed by `damage`.
void ExpectReadErrorLeavesTheListEmpty(const std::function<void(TcxImageList&)>& damage,
                                       const std::function<void(std::vector<std::uint8_t>&)>& corrupt) {
    TcxImageList source(nullptr, 16, 16);
    auto strip = Cells(32, 16);
    source.Add(strip.get(), nullptr);
    // The two hooks act at different stages: damage changes the live list before it is written,
    // and corrupt changes the bytes afterwards.
    damage(source);
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteProperties(&source);
    std::vector<std::uint8_t> bytes(static_cast<const std::uint8_t*>(stream.Memory()),
                                    static_cast<const std::uint8_t*>(stream.Memory()) + stream.Size());
    corrupt(bytes);
    TMemoryStream damaged;
    damaged.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    damaged.SetPosition(0);
    TcxImageList target(nullptr, 16, 16);
    auto other = Cells(16, 16);
    // The target starts with an image of its own, so the zero counts at the end show that a failed
    // read empties the list and does not merely leave it untouched.
    target.Add(other.get(), nullptr);
    TReader reader(damaged);
    EXPECT_THROW(reader.ReadProperties(&target), EReadError);
    EXPECT_EQ(target.Count(), 0);
    EXPECT_EQ(target.ImageInfo()->Count(), 0);
}

TEST_F(ImageListTest, DamagedOrMisSizedImageInfoIsAReadError) {
    // An item holding three cells would add three images for one info.
    ExpectReadErrorLeavesTheListEmpty(
        [](TcxImageList& list) {
            auto wide = Cells(48, 16);
            list.ImageInfo()->Items(1)->ImageInfo()->SetImage(wide.get());
        },
        [](std::vector<std::uint8_t>&) {});
    // An item without a picture.
    ExpectReadErrorLeavesTheListEmpty([](TcxImageList& list) { list.ImageInfo()->Items(0)->ImageInfo()->SetImage(nullptr); },
                                      [](std::vector<std::uint8_t>&) {});
    // A bitmap whose stored form is cut short.
    ExpectReadErrorLeavesTheListEmpty([](TcxImageList&) {},
                                      [](std::vector<std::uint8_t>& bytes) {
                                          // The first image's BMP follows its 4-byte length,
                                          // which now claims more than the data holds.
                                          for (std::size_t i = 4; i + 1 < bytes.size(); ++i)
                                              if (bytes[i] == 'B' && bytes[i + 1] == 'M') {
                                                  // The length is stored low byte first at i - 4 .. i
                                                  // - 1. Setting its upper two bytes to 0x7FFF makes
                                                  // it at least 0x7FFF0000, which is still positive as
                                                  // a signed number.
                                                  bytes[i - 2] = 0xFF;
                                                  bytes[i - 1] = 0x7F;
                                                  break;
                                              }
                                      });
}

TEST_F(ImageListTest, AssignCopiesImagesAndInfos) {
    TcxImageList source(nullptr, 16, 16);
    auto strip = Cells(48, 16);
    source.Add(strip.get(), nullptr);
    TcxImageList copy(nullptr, 16, 16);
    copy.Assign(&source);
    EXPECT_EQ(Colours(copy), Colours(source));
    TImageList plain(nullptr, 16, 16);
    plain.Add(strip.get(), nullptr);
    TcxImageList fromPlain(nullptr, 16, 16);
    // A plain list has no image infos to copy, so they have to be made from its images; Colours
    // checks them along with the list.
    fromPlain.Assign(&plain);
    EXPECT_EQ(Colours(fromPlain), (std::vector<COLORREF>{Shade(0), Shade(1), Shade(2)}));
}

TEST_F(ImageListTest, ChangesInsideAnUpdateAreToldOnce) {
    TcxImageList list(nullptr, 16, 16);
    int changes = 0;
    list.OnChange = [&](TObject*) { ++changes; };
    auto square = Cells(32, 32);
    // Four cells are added here, yet the whole call counts as one change.
    list.Add(square.get(), nullptr);
    EXPECT_EQ(changes, 1);
    // The move and the delete are held back until EndUpdate, which reports them together and takes
    // the count from 1 to 2.
    list.BeginUpdate();
    list.Move(0, 3);
    list.Delete(1);
    list.EndUpdate();
    EXPECT_EQ(changes, 2);
}

TEST_F(ImageListTest, DisabledDrawingUsesTheDisabledLook) {
    TcxImageList list(nullptr, 16, 16);
    auto square = Cells(16, 16);
    list.Add(square.get(), nullptr);
    TBitmap normal, disabled;
    for (TBitmap* target : {&normal, &disabled}) {
        target->SetPixelFormat(pf32bit);
        target->SetSize(24, 24);
        target->Canvas()->Brush()->SetColor(clWhite);
        target->Canvas()->FillRect(TRect{0, 0, 24, 24});
    }
    // The 16-pixel image in a 24-pixel rectangle leaves (24 - 16) / 2 = 4 on each side, so (4, 4)
    // is its first pixel and (3, 3) is still white.
    list.DrawInRect(normal.Canvas(), 0, TRect{0, 0, 24, 24}, true);
    list.DrawInRect(disabled.Canvas(), 0, TRect{0, 0, 24, 24}, false);
    // Centred in the rectangle.
    EXPECT_EQ(GetPixel(normal.Canvas()->Handle(), 4, 4), Shade(0));
    EXPECT_EQ(GetPixel(normal.Canvas()->Handle(), 3, 3), RGB(255, 255, 255));
    // The disabled look is grey.
    const COLORREF grey = GetPixel(disabled.Canvas()->Handle(), 8, 8);
    EXPECT_NE(grey, Shade(0));
    EXPECT_LE(std::abs(GetRValue(grey) - GetGValue(grey)), 2);
    EXPECT_LE(std::abs(GetGValue(grey) - GetBValue(grey)), 2);
    // Drawing the enabled look over the grey one at the same place has to bring the full colour
    // back.
    list.Draw(disabled.Canvas(), 4, 4, 0, true);
    EXPECT_EQ(GetPixel(disabled.Canvas()->Handle(), 8, 8), Shade(0));
}

TEST_F(ImageListTest, AlphaImagesDrawWithTheirAlphaEnabledOrDisabled) {
    // The left half opaque red, the right half fully transparent.
    TBitmap picture;
    picture.SetPixelFormat(pf32bit);
    picture.SetSize(16, 16);
    for (int y = 0; y < 16; ++y) {
        auto* row = static_cast<std::uint32_t*>(picture.ScanLine(y));
        // The pixels are alpha, red, green and blue from the top byte down. Zero colour under zero
        // alpha keeps the right half valid as premultiplied data.
        for (int x = 0; x < 16; ++x) row[x] = x < 8 ? 0xFFFF0000u : 0x00000000u;
    }
    TcxImageList list(nullptr, 16, 16);
    ASSERT_EQ(list.Add(&picture, nullptr), 0);
    for (bool enabled : {true, false}) {
        TBitmap target;
        target.SetPixelFormat(pf32bit);
        target.SetSize(16, 16);
        target.Canvas()->Brush()->SetColor(clWhite);
        target.Canvas()->FillRect(TRect{0, 0, 16, 16});
        list.DrawInRect(target.Canvas(), 0, TRect{0, 0, 16, 16}, enabled);
        // Column 12 lies in the transparent half and has to stay white in both passes, so the
        // disabled look must respect alpha as well.
        EXPECT_EQ(GetPixel(target.Canvas()->Handle(), 12, 8), RGB(255, 255, 255)) << enabled;
        const COLORREF left = GetPixel(target.Canvas()->Handle(), 4, 8);
        if (enabled) {
            EXPECT_EQ(left, RGB(255, 0, 0));
        } else {
            EXPECT_NE(left, RGB(255, 0, 0));
            // Nearly equal red and green mean that the opaque half has lost its red; the margin of
            // 2 allows for rounding.
            EXPECT_LE(std::abs(GetRValue(left) - GetGValue(left)), 2);
        }
    }
}

}  // namespace
}  // namespace foundation::testing
