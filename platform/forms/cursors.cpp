// Cursor shapes drawn on a 32 by 32 grid: black shapes with a white rim so
// they show on any background, the arrow where the shape rides on one.
#include "platform/forms/cursors.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "platform/user/cursor.h"

namespace platform {

namespace {

constexpr int kSize = 32;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

class Shape {
public:
    void Set(int x, int y, std::uint32_t color) {
        if (x >= 0 && y >= 0 && x < kSize && y < kSize) pixels_[static_cast<std::size_t>(y * kSize + x)] = color;
    }
    std::uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= kSize || y >= kSize) return 0;
        return pixels_[static_cast<std::size_t>(y * kSize + x)];
    }
    // "X" black, "." white, anything else left as it is.
    void Put(int x, int y, const std::vector<const char*>& rows) {
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; rows[r][c]; ++c) {
                if (rows[r][c] == 'X') Set(x + c, y + static_cast<int>(r), kBlack);
                if (rows[r][c] == '.') Set(x + c, y + static_cast<int>(r), kWhite);
            }
    }
    void Fill(int x, int y, int w, int h, std::uint32_t color) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Set(i, j, color);
    }
    void Frame(int x, int y, int w, int h, bool dotted) {
        for (int i = 0; i < w; ++i) {
            const std::uint32_t c = dotted && (i % 2) ? kWhite : kBlack;
            Set(x + i, y, c);
            Set(x + i, y + h - 1, c);
        }
        for (int j = 0; j < h; ++j) {
            const std::uint32_t c = dotted && (j % 2) ? kWhite : kBlack;
            Set(x, y + j, c);
            Set(x + w - 1, y + j, c);
        }
    }
    // A white rim round every black pixel that has transparent neighbours.
    void Rim() {
        std::vector<std::uint32_t> out = pixels_;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (At(x, y) != 0) continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (At(x + dx, y + dy) == kBlack) out[static_cast<std::size_t>(y * kSize + x)] = kWhite;
            }
        pixels_ = out;
    }
    HCURSOR Make(int hotX, int hotY) const { return CreateCursorFromPixels(hotX, hotY, kSize, kSize, pixels_.data()); }

private:
    std::vector<std::uint32_t> pixels_ = std::vector<std::uint32_t>(kSize * kSize, 0);
};

void Arrow(Shape& s) {
    s.Put(0, 0, {"X", "XX", "X.X", "X..X", "X...X", "X....X", "X.....X", "X......X", "X.......X",
                 "X........X", "X.....XXXXX", "X..X..X", "X.X X..X", "XX  X..X", "X    X..X", "     X..X",
                 "      X..X", "      X..X", "       XX"});
}

// The dragged thing: a dotted sheet below the arrow's tip.
void Sheet(Shape& s, int x, int y) {
    s.Fill(x + 1, y + 1, 9, 7, kWhite);
    s.Frame(x, y, 11, 9, true);
}

void Plus(Shape& s, int x, int y) {
    s.Fill(x, y, 9, 9, kWhite);
    s.Frame(x, y, 9, 9, false);
    s.Fill(x + 2, y + 4, 5, 1, kBlack);
    s.Fill(x + 4, y + 2, 1, 5, kBlack);
}

// A ring with a slash, centred at (cx, cy).
void NoSign(Shape& s, int cx, int cy) {
    for (int y = -6; y <= 6; ++y)
        for (int x = -6; x <= 6; ++x) {
            const int d = x * x + y * y;
            if (d <= 36) s.Set(cx + x, cy + y, kWhite);
            if ((d >= 16 && d <= 36) || (std::abs(x + y) <= 1 && d < 25)) s.Set(cx + x, cy + y, kBlack);
        }
}

void Cross(Shape& s, int cx, int cy) {
    for (int k = -4; k <= 4; ++k)
        for (int w = 0; w <= 1; ++w) {
            s.Set(cx + k + w, cy + k, kBlack);
            s.Set(cx + k + w, cy - k, kBlack);
        }
}

enum Direction { Up, Down, Left, Right };

// A filled triangle pointing in `d`, its point `gap` away from (cx, cy).
void Triangle(Shape& s, int cx, int cy, Direction d, int gap) {
    for (int k = 0; k < 5; ++k)
        for (int w = -k; w <= k; ++w) {
            switch (d) {
                case Up: s.Set(cx + w, cy - gap + k, kBlack); break;
                case Down: s.Set(cx + w, cy + gap - k, kBlack); break;
                case Left: s.Set(cx - gap + k, cy + w, kBlack); break;
                case Right: s.Set(cx + gap - k, cy + w, kBlack); break;
            }
        }
}

// The automatic scrolling cursors: a dot with the directions it scrolls in.
HCURSOR Scroll(std::initializer_list<Direction> directions) {
    Shape s;
    s.Fill(14, 14, 4, 4, kBlack);
    for (Direction d : directions) Triangle(s, 15, 15, d, 10);
    s.Rim();
    return s.Make(15, 15);
}

// Two bars with arrows off them: the split and sizing cursors.
HCURSOR Split(bool horizontal) {
    Shape s;
    for (int k = -8; k <= 8; ++k) {
        if (horizontal) {
            s.Set(14, 15 + k, kBlack);
            s.Set(17, 15 + k, kBlack);
        } else {
            s.Set(15 + k, 14, kBlack);
            s.Set(15 + k, 17, kBlack);
        }
    }
    for (int k = 0; k < 8; ++k) {
        if (horizontal) {
            s.Set(13 - k, 15, kBlack);
            s.Set(18 + k, 15, kBlack);
        } else {
            s.Set(15, 13 - k, kBlack);
            s.Set(15, 18 + k, kBlack);
        }
    }
    if (horizontal) {
        Triangle(s, 15, 15, Left, 12);
        Triangle(s, 16, 15, Right, 12);
    } else {
        Triangle(s, 15, 15, Up, 12);
        Triangle(s, 15, 16, Down, 12);
    }
    s.Rim();
    return s.Make(15, 15);
}

HCURSOR Drag(bool multiple, bool copy) {
    Shape s;
    if (multiple) {
        Sheet(s, 14, 22);
        Sheet(s, 12, 20);
    }
    Sheet(s, 10, 18);
    if (copy) Plus(s, 21, 12);
    s.Rim();
    Arrow(s);
    return s.Make(0, 0);
}

// The arrow with a sign below its tip.
HCURSOR ArrowWith(void (*sign)(Shape&, int, int)) {
    Shape s;
    sign(s, 17, 20);
    s.Rim();
    Arrow(s);
    return s.Make(0, 0);
}

// A dropper pointing down to the left: its tip is the hot spot.
HCURSOR ColorPicker() {
    Shape s;
    for (int k = 0; k < 12; ++k) {
        s.Set(1 + k, 30 - k, kBlack);
        s.Set(2 + k, 30 - k, kBlack);
        s.Set(1 + k, 29 - k, kBlack);
    }
    s.Fill(13, 12, 6, 6, kBlack);
    s.Fill(17, 8, 6, 6, kBlack);
    s.Rim();
    return s.Make(1, 30);
}

HCURSOR Made(const char* key, HCURSOR (*make)()) {
    static std::map<std::string, HCURSOR> made;
    auto it = made.find(key);
    if (it != made.end()) return it->second;
    return made[key] = make();
}

}  // namespace

HCURSOR LibraryCursor(TCursor cursor) {
    switch (cursor) {
        case crDrag: return Made("drag", [] { return Drag(false, false); });
        case crMultiDrag: return Made("multidrag", [] { return Drag(true, false); });
        case crNoDrop: return Made("nodrop", [] { return ArrowWith(&NoSign); });
        case crHSplit: return Made("hsplit", [] { return Split(true); });
        case crVSplit: return Made("vsplit", [] { return Split(false); });
        default: return nullptr;
    }
}

void RegisterLibraryCursors() {
    static bool done = false;
    if (done) return;
    done = true;
    const struct {
        const char* name;
        HCURSOR cursor;
    } resources[] = {
        {"CX_DRAGCOPYCURSOR", Drag(false, true)},
        {"CX_FULLSCROLLCURSOR", Scroll({Up, Down, Left, Right})},
        {"CX_HORSCROLLCURSOR", Scroll({Left, Right})},
        {"CX_VERSCROLLCURSOR", Scroll({Up, Down})},
        {"CX_UPSCROLLCURSOR", Scroll({Up})},
        {"CX_RIGHTSCROLLCURSOR", Scroll({Right})},
        {"CX_DOWNSCROLLCURSOR", Scroll({Down})},
        {"CX_LEFTSCROLLCURSOR", Scroll({Left})},
        {"CX_REMOVECURSOR", ArrowWith(&Cross)},
        {"CX_VERTSIZECURSOR", LibraryCursor(crVSplit)},
        {"CX_HORZSIZECURSOR", LibraryCursor(crHSplit)},
        {"CX_MULTIDRAGCURSOR", LibraryCursor(crMultiDrag)},
        {"CX_NODROPCURSOR", LibraryCursor(crNoDrop)},
        {"CX_DRAGCURSOR", LibraryCursor(crDrag)},
        {"CX_COLORPICKERCURSOR", ColorPicker()},
        {"CX_MULTIDRAGCOPYCURSOR", Drag(true, true)},
        {"CXEDIT_MOUSEWHEEL", Scroll({Up, Down})},
    };
    for (const auto& r : resources) RegisterCursorResource(r.name, r.cursor);
}

}  // namespace platform
