// Image lists: adding, drawing, reordering, bad indexes, change links and
// copying.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/forms/bitmap.h"
#include "platform/forms/change_link.h"
#include "platform/forms/drag_image_list.h"
#include "platform/forms/icon.h"
#include "platform/gdi/codecs.h"
#include "platform/rtl/exceptions.h"

namespace platform {
namespace {

// A strip of 8x8 cells, one colour each, with a fuchsia 2x2 hole at (3, 3).
void Strip(TBitmap& bitmap, std::initializer_list<TColor> colors) {
    // Three colours give a bitmap 24 by 8. The right and bottom of a Rect are exclusive, so a
    // cell's hole covers columns and rows 3 and 4; in the second cell that is x 11 and 12.
    // DrawOnWhite samples (3, 3) inside the hole and (0, 0) outside it, so moving the hole means
    // moving those points too.
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(8 * static_cast<int>(colors.size()), 8);
    int x = 0;
    for (TColor c : colors) {
        bitmap.Canvas()->Brush()->SetColor(c);
        bitmap.Canvas()->FillRect(Rect(x, 0, x + 8, 8));
        bitmap.Canvas()->Brush()->SetColor(clFuchsia);
        bitmap.Canvas()->FillRect(Rect(x + 3, 3, x + 5, 5));
        x += 8;
    }
}

// The colour at the cell's centre and at its corner after drawing the image
// on white.
struct Drawn {
    TColor corner;
    TColor hole;
};

// The target is new and white on each call, and no strip here uses white, so a white result means
// the list painted nothing at that pixel.
Drawn DrawOnWhite(TCustomImageList& list, int index, bool enabled = true) {
    TBitmap target;
    target.SetPixelFormat(pf24bit);
    target.SetSize(8, 8);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect(Rect(0, 0, 8, 8));
    list.Draw(target.Canvas(), 0, 0, index, enabled);
    return {target.Canvas()->Pixels(0, 0), target.Canvas()->Pixels(3, 3)};
}

// Reads the order of the list back as colours by drawing its images one at a time. An empty list
// gives an empty vector.
std::vector<TColor> Corners(TCustomImageList& list) {
    std::vector<TColor> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(DrawOnWhite(list, i).corner);
    return out;
}

TEST(ImageList, AddMaskedCutsTheStripAndDrawsTheMaskColourSeeThrough) {
    TImageList list(nullptr, 8, 8);
    TBitmap strip;
    Strip(strip, {clRed, clLime, clBlue});
    // The result is the index of the first image added, 0 in an empty list, and the width of 24 is
    // cut into three cells of 8.
    EXPECT_EQ(list.AddMasked(&strip, clFuchsia), 0);
    EXPECT_EQ(list.Count(), 3);
    // The caller's bitmap keeps its colours.
    EXPECT_EQ(strip.Canvas()->Pixels(3, 3), clFuchsia);

    EXPECT_EQ(DrawOnWhite(list, 1).corner, clLime);
    EXPECT_EQ(DrawOnWhite(list, 1).hole, clWhite);
    // With a background colour set, the hole is filled with it instead of leaving the target's
    // white.
    list.SetBkColor(clYellow);
    EXPECT_EQ(DrawOnWhite(list, 1).hole, clYellow);
    // Without a mask the hole is drawn as the bitmap had it.
    TImageList plain(nullptr, 8, 8);
    plain.SetMasked(false);
    plain.AddMasked(&strip, clFuchsia);
    EXPECT_EQ(DrawOnWhite(plain, 2).hole, clFuchsia);
}

TEST(ImageList, A32BitImageWithItsOwnMaskDraws) {
    TImageList list(nullptr, 8, 8);
    TBitmap image, mask;
    image.SetPixelFormat(pf32bit);
    image.SetSize(8, 8);
    for (int y = 0; y < 8; ++y) {
        auto* row = static_cast<std::uint32_t*>(image.ScanLine(y));
        for (int x = 0; x < 8; ++x) row[x] = 0xFF204080;  // BGRA: R 0x20, G 0x40, B 0x80
    }
    mask.SetMonochrome(true);
    mask.SetSize(8, 8);
    mask.Canvas()->Brush()->SetColor(clBlack);
    mask.Canvas()->FillRect(Rect(0, 0, 8, 8));
    // White in the mask means see-through and black means drawn, so columns 0 to 3 leave the
    // target alone and columns 4 to 7 show the image.
    mask.Canvas()->Brush()->SetColor(clWhite);
    mask.Canvas()->FillRect(Rect(0, 0, 4, 8));
    ASSERT_EQ(list.Add(&image, &mask), 0);
    TBitmap target;
    target.SetPixelFormat(pf24bit);
    target.SetSize(8, 8);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect(Rect(0, 0, 8, 8));
    list.Draw(target.Canvas(), 0, 0, 0);
    EXPECT_EQ(target.Canvas()->Pixels(1, 1), clWhite);
    // A TColor holds blue in its high byte and red in its low one, so the pixel 0xFF204080 reads
    // back as 0x804020, without the alpha.
    EXPECT_EQ(target.Canvas()->Pixels(6, 6), static_cast<TColor>(0x804020));
    // Disabled: only the embossed shape, never the image's own colour.
    list.Draw(target.Canvas(), 0, 0, 0, false);
    // The target was not cleared and held the image's colour here from the enabled drawing, so
    // this passes only if the disabled drawing repaints the pixel.
    EXPECT_NE(target.Canvas()->Pixels(6, 6), static_cast<TColor>(0x804020));
    EXPECT_EQ(target.Canvas()->Pixels(1, 1), clWhite);
    SaveBitmapPNG(target.Handle(), std::string(FORMS_TEST_OUTPUT_DIR) + "/image_list_disabled.png");
}

TEST(ImageList, MoveInsertReplaceAndDeleteKeepTheOtherImagesInOrder) {
    TImageList list(nullptr, 8, 8);
    TBitmap strip;
    Strip(strip, {clRed, clLime, clBlue});
    list.AddMasked(&strip, clFuchsia);
    // The image leaves index 0 and ends at index 2, and the two behind it close up: red, lime,
    // blue becomes lime, blue, red. The second move is the exact reverse.
    list.Move(0, 2);
    EXPECT_EQ(Corners(list), (std::vector<TColor>{clLime, clBlue, clRed}));
    list.Move(2, 0);
    EXPECT_EQ(Corners(list), (std::vector<TColor>{clRed, clLime, clBlue}));

    TBitmap two;
    Strip(two, {clYellow, clAqua});
    // Both cells go in before the old image 1 and keep their own order, so lime moves from index 1
    // to 3.
    list.InsertMasked(1, &two, clFuchsia);
    EXPECT_EQ(Corners(list), (std::vector<TColor>{clRed, clYellow, clAqua, clLime, clBlue}));
    EXPECT_EQ(DrawOnWhite(list, 2).hole, clWhite);

    TBitmap gray;
    Strip(gray, {clGray});
    list.ReplaceMasked(0, &gray, clFuchsia);
    list.Replace(4, &gray, nullptr);
    EXPECT_EQ(Corners(list), (std::vector<TColor>{clGray, clYellow, clAqua, clLime, clGray}));
    EXPECT_EQ(DrawOnWhite(list, 0).hole, clWhite);
    list.Delete(1);
    // After the deletion four images remain, so index 4 equals the count and the strip's three
    // cells are appended.
    list.Insert(4, &strip, nullptr);
    EXPECT_EQ(Corners(list), (std::vector<TColor>{clGray, clAqua, clLime, clGray, clRed, clLime, clBlue}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(ImageList, ABadIndexRaisesAndChangesNothing) {
    TImageList list(nullptr, 8, 8);
    TBitmap strip;
    Strip(strip, {clRed, clLime});
    list.AddMasked(&strip, clFuchsia);
    int changes = 0;
    // Connected after the strip is added, so the counter sees only what the refused calls might
    // report.
    list.OnChange = [&](TObject*) { ++changes; };
    TBitmap bitmap;
    TIcon icon;
    // With two images the valid indexes are 0 and 1. Insertion also takes the count itself, 2,
    // which is why its bad case is 3. Move is tried with a bad target and then with a bad source.
    const std::vector<std::function<void()>> calls = {
        [&] { list.Delete(2); },
        [&] { list.Delete(-1); },
        [&] { list.Replace(2, &strip, nullptr); },
        [&] { list.ReplaceMasked(-1, &strip, clFuchsia); },
        [&] { list.Move(0, 2); },
        [&] { list.Move(5, 0); },
        [&] { list.Insert(3, &strip, nullptr); },
        [&] { list.InsertMasked(-1, &strip, clFuchsia); },
        [&] { list.GetBitmap(2, &bitmap); },
        [&] { list.GetIcon(-1, &icon); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_THROW(calls[i](), EInvalidOperation) << "call " << i;
    }
    EXPECT_EQ(Corners(list), (std::vector<TColor>{clRed, clLime}));
    EXPECT_EQ(changes, 0);
    // Drawing a bad index draws nothing.
    EXPECT_EQ(DrawOnWhite(list, 7).corner, clWhite);
    EXPECT_THROW(list.SetSize(0, 8), EInvalidOperation);
}

TEST(ImageList, GetBitmapAndGetIconGiveTheImage) {
    TImageList list(nullptr, 8, 8);
    TBitmap strip;
    Strip(strip, {clRed, clBlue});
    list.AddMasked(&strip, clFuchsia);
    TBitmap bitmap;
    list.GetBitmap(1, &bitmap);
    EXPECT_EQ(bitmap.Width(), 8);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), clBlue);

    TIcon icon;
    list.GetIcon(0, &icon);
    ASSERT_EQ(icon.Width(), 8);
    TBitmap target;
    target.SetPixelFormat(pf24bit);
    target.SetSize(8, 8);
    // Lime occurs neither in the image nor as the mask colour, so lime at (3, 3) can only be the
    // ground seen through the icon.
    target.Canvas()->Brush()->SetColor(clLime);
    target.Canvas()->FillRect(Rect(0, 0, 8, 8));
    target.Canvas()->Draw(0, 0, &icon);
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), clRed);
    EXPECT_EQ(target.Canvas()->Pixels(3, 3), clLime);

    // And back: an icon added keeps its see-through part.
    TImageList again(nullptr, 8, 8);
    EXPECT_EQ(again.AddIcon(&icon), 0);
    EXPECT_EQ(DrawOnWhite(again, 0).corner, clRed);
    EXPECT_EQ(DrawOnWhite(again, 0).hole, clWhite);
}

TEST(ImageList, ChangeLinksHearOncePerUpdateBracket) {
    TImageList list(nullptr, 8, 8);
    TChangeLink first, second;
    int firstCalls = 0, secondCalls = 0, events = 0;
    first.OnChange = [&](TObject* sender) {
        // The sender handed to a link's handler is the list, not the link.
        EXPECT_EQ(sender, &list);
        ++firstCalls;
    };
    second.OnChange = [&](TObject*) { ++secondCalls; };
    list.OnChange = [&](TObject*) { ++events; };
    list.RegisterChanges(&first);
    list.RegisterChanges(&second);
    list.RegisterChanges(&first);  // once only
    EXPECT_EQ(first.Sender(), &list);

    TBitmap strip;
    Strip(strip, {clRed, clLime, clBlue});
    // The brackets nest: the inner EndUpdate stays silent because the outer one is still open, and
    // the outer one reports the add, the move and the deletion as a single change.
    list.BeginUpdate();
    list.AddMasked(&strip, clFuchsia);
    list.BeginUpdate();
    list.Move(0, 2);
    list.Delete(0);
    list.EndUpdate();
    EXPECT_EQ(firstCalls, 0);
    list.EndUpdate();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(events, 1);

    // A bracket with no change inside reports nothing.
    list.BeginUpdate();
    list.EndUpdate();
    EXPECT_EQ(firstCalls, 1);
    // A call that makes several changes inside is still one change.
    list.InsertMasked(0, &strip, clFuchsia);
    EXPECT_EQ(firstCalls, 2);

    list.UnRegisterChanges(&second);
    EXPECT_EQ(second.Sender(), nullptr);
    list.Clear();
    EXPECT_EQ(firstCalls, 3);
    // The second link heard the bracket and the insertion, but not the Clear that came after its
    // removal.
    EXPECT_EQ(secondCalls, 2);
}

TEST(ImageList, FreedLinksAndListsLeaveTheOtherSafe) {
    auto list = std::make_unique<TImageList>(nullptr, 8, 8);
    auto doomed = std::make_unique<TChangeLink>();
    auto killer = std::make_unique<TChangeLink>();
    auto survivor = std::make_unique<TChangeLink>();
    int survivorCalls = 0;
    // The first link's handler frees a link that is yet to be told.
    killer->OnChange = [&](TObject*) { doomed.reset(); };
    doomed->OnChange = [&](TObject*) { ADD_FAILURE() << "a freed link was told"; };
    survivor->OnChange = [&](TObject*) { ++survivorCalls; };
    // The order of registration matters: the killer must be told before the doomed link, so that
    // the link is freed while the list is still going through its links. The survivor shows that
    // the round carries on past the gap.
    list->RegisterChanges(killer.get());
    list->RegisterChanges(doomed.get());
    list->RegisterChanges(survivor.get());
    list->Clear();
    EXPECT_EQ(survivorCalls, 1);
    killer.reset();
    // The list holds no images at any point in this test, yet Clear still notifies, which makes it
    // a plain trigger. The killer was freed without being unregistered first.
    list->Clear();
    EXPECT_EQ(survivorCalls, 2);
    // Freeing the list resets the sender of a link still registered, so the link is not left
    // pointing at a dead list.
    list.reset();
    EXPECT_EQ(survivor->Sender(), nullptr);
}

TEST(ImageList, AssignCopiesSettingsAndImages) {
    TImageList source(nullptr, 8, 8);
    TBitmap strip;
    Strip(strip, {clRed, clLime});
    source.AddMasked(&strip, clFuchsia);
    source.SetBkColor(clAqua);
    source.SetDrawingStyle(dsTransparent);
    // The cell size differs from the source's on purpose, so the width of 8 below must come from
    // Assign.
    TImageList copy(nullptr, 16, 16);
    int changes = 0;
    copy.OnChange = [&](TObject*) { ++changes; };
    copy.Assign(&source);
    // Size, colour, style and images all arrive, but the handler hears one change.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(copy.Width(), 8);
    EXPECT_EQ(copy.DrawingStyle(), dsTransparent);
    EXPECT_EQ(copy.BkColor(), clAqua);
    EXPECT_EQ(Corners(copy), (std::vector<TColor>{clRed, clLime}));
    // The aqua background was copied as well, but this style ignores it and leaves the target's
    // white in the hole.
    EXPECT_EQ(DrawOnWhite(copy, 1).hole, clWhite);  // transparent style
    // The copy keeps its two images when the source is emptied, so the images are not shared.
    source.Clear();
    EXPECT_EQ(copy.Count(), 2);
}

}  // namespace
}  // namespace platform
