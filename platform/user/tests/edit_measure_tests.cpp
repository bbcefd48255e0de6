// The EDIT's line extents kept from one measure to the next: after random
// inserts and deletes they equal a measure from scratch, on one line, on
// wrapped lines and after a change of font.
#include <random>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/edit_view.h"
#include "platform/user/tests/test_support.h"

namespace platform::testing {
namespace {

using user_internal::EditWindow;

// Two edits get the same text, font and formatting rectangle. `kept` lives through the whole run
// of edits, so what it stored for one step is there in the next; `fresh` has its store emptied
// before a line is measured. An extent left stale in `kept` therefore shows as a difference
// between the two.
class EditMeasureTest : public WindowTest {
 protected:
  void TearDown() override {
    WindowTest::TearDown();
    // The fonts go after the base teardown, so nothing it still touches loses its font first.
    for (HFONT f : fonts) DeleteObject(f);
  }
  HFONT Font(int height, const char* face) {
    fonts.push_back(CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face));
    return fonts.back();
  }
  // Every line of `kept` measures as a fresh measure of the same text does.
  static void ExpectFreshExtents(const EditWindow& kept, EditWindow& fresh, HFONT font) {
    user_internal::EditSetFont(fresh, font);
    fresh.formatRect = kept.formatRect;
    fresh.text.SetText(kept.text.Text());
    user_internal::EditLayout(fresh);
    // The loop indexes both line lists by the same number. An ASSERT leaves this helper but not
    // the test, hence the caller's HasFatalFailure check.
    ASSERT_EQ(kept.lines.size(), fresh.lines.size());
    std::vector<int> got, want;
    for (int line = 0; line < static_cast<int>(kept.lines.size()); ++line) {
      user_internal::EditLineExtents(kept, line, got);
      // Emptied for each line, so extents from an earlier line or step cannot stand in for a
      // measure.
      fresh.measured.clear();
      user_internal::EditLineExtents(fresh, line, want);
      ASSERT_EQ(got, want) << "line " << line;
    }
  }

  std::vector<HFONT> fonts;
};

TEST_F(EditMeasureTest, KeptExtentsEqualAFreshMeasureAfterRandomEdits) {
  const std::u16string pieces[] = {u"Маршрут", u"ё", u"Щ", u"abc", u"W", u" ", u"\t", u"7", u"\U0001D11E", u"\U0001D400",
                                   u"\u20BD", u"Остановка № 12", u"\r\n", u"i"};
  struct Case {
    const char* name;
    DWORD style;
  };
  const Case cases[] = {{"single line", DWORD{WS_POPUP} | ES_AUTOHSCROLL},
                        {"wrapped lines", DWORD{WS_POPUP} | ES_MULTILINE},
                        {"long lines", DWORD{WS_POPUP} | ES_MULTILINE | ES_AUTOHSCROLL}};
  const HFONT tahoma = Font(-11, "Tahoma");
  const HFONT courier = Font(-12, "Courier New");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND hwnd = Make(c.name, c.style, 0, 0, 200, 120);
    EditWindow kept(hwnd), fresh(hwnd);
    user_internal::EditSetFont(kept, tahoma);
    user_internal::EditSetFormatRect(kept, nullptr);
    std::mt19937 random(20261212);
    std::u16string text = u"Проезд по городу";
    for (int step = 0; step < 300; ++step) {
      const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size())(random);
      // Two steps in three insert, so the text grows on the whole. Empty text must insert: size()
      // - 1 below would wrap round.
      if (text.empty() || random() % 3 != 0) {
        text.insert(at, pieces[random() % std::size(pieces)]);
      } else {
        const std::size_t count = std::uniform_int_distribution<std::size_t>(1, 4)(random);
        // `at` may equal size(), where there is nothing to erase; it moves to the last unit, and
        // erase cuts `count` at the end. Units are UTF-16, so a surrogate pair or a line break may
        // be split.
        text.erase(std::min(at, text.size() - 1), count);
      }
      kept.text.SetText(text);
      user_internal::EditLayout(kept);
      ExpectFreshExtents(kept, fresh, tahoma);
      if (HasFatalFailure()) return;
    }
    // The text stays as it is, so extents kept from Tahoma would show here.
    user_internal::EditSetFont(kept, courier);
    user_internal::EditLayout(kept);
    ExpectFreshExtents(kept, fresh, courier);
  }
}

}  // namespace
}  // namespace platform::testing
