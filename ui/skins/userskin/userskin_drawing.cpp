// The built-in skin's drawings: soft grey faces with blue hot and pressed
// states, thin borders and dark glyphs, drawn pixel by pixel so that two runs
// give the same bytes.
#include "userskin_drawing.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace userskin {

namespace {

// Paints the frames of the skin's images in software from short recipe texts. ParseRecipe() splits
// a text into a name and parameters; DrawFrame() picks the branch for the name, takes colours by
// state from FaceLook() and GlyphColor(), and paints with the Pixels methods. These all end in
// Pixels::Blend(), which clips and lays the new colour over what is there, so the order of the
// calls decides what stays visible. Colours are 0xAARRGGBB here, whereas the recipes write
// 0x00BBGGRR, which ParseColor() converts. Nothing is kept between calls but the pixels.
std::uint8_t A(Argb c) { return c >> 24; }
std::uint8_t R(Argb c) { return (c >> 16) & 0xFF; }
std::uint8_t G(Argb c) { return (c >> 8) & 0xFF; }
std::uint8_t B(Argb c) { return c & 0xFF; }
Argb Make(int a, int r, int g, int b) {
    return static_cast<Argb>(std::clamp(a, 0, 255)) << 24 | static_cast<Argb>(std::clamp(r, 0, 255)) << 16 |
           static_cast<Argb>(std::clamp(g, 0, 255)) << 8 | static_cast<Argb>(std::clamp(b, 0, 255));
}
Argb WithAlpha(Argb c, int alpha) { return (c & 0x00FFFFFFu) | static_cast<Argb>(std::clamp(alpha, 0, 255)) << 24; }
// Blends all four channels, alpha included: t = 0 gives a, t = 1 gives b, and halfway between 0xFC
// (252) and 0xE2 (226) lies 239.
Argb Mix(Argb a, Argb b, double t) {
    auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return Make(m(A(a), A(b)), m(R(a), R(b)), m(G(a), G(b)), m(B(a), B(b)));
}

Box Inset(const Box& b, int d) { return {b.left + d, b.top + d, b.right - d, b.bottom - d}; }

// The face of a control in a state: border, top and bottom of the fill.
struct Look {
    Argb border, top, bottom;
};

// The numbers must agree with the state numbers DrawImage() passes in, which are counted from 0
// over the skin's element states; reordering here would give states the wrong faces.
enum { sNormal, sHot, sPressed, sDisabled, sActive, sFocused, sDroppedDown, sChecked, sHotCheck, sActiveDisabled,
       sCheckPressed };

// Several states share a face, and states without a case, the normal one among them, get the grey
// default. Normal and active share the top colour 0xFFFCFCFC, which the "check" and "radio"
// recipes compare with to choose another fill, so changing it here means changing it there.
Look FaceLook(int state) {
    switch (state) {
        case sHot: case sFocused: return {0xFF6E9CD2, 0xFFF4F9FE, 0xFFD3E6FA};
        case sPressed: case sDroppedDown: case sCheckPressed: return {0xFF4F7FB8, 0xFFC3DAF4, 0xFFA6C7EC};
        case sDisabled: case sActiveDisabled: return {0xFFC4C4C4, 0xFFF6F6F6, 0xFFEEEEEE};
        case sActive: return {0xFF3C7FB1, 0xFFFCFCFC, 0xFFE6E6E6};
        case sChecked: return {0xFF5A8AC4, 0xFFDCEAF9, 0xFFC4DAF3};
        case sHotCheck: return {0xFF4F7FB8, 0xFFCCE1F7, 0xFFB2CFEF};
        default: return {0xFF8C8C8C, 0xFFFCFCFC, 0xFFE2E2E2};
    }
}

Argb GlyphColor(int state) {
    switch (state) {
        case sDisabled: case sActiveDisabled: return 0xFFA8A8A8;
        case sHot: case sPressed: case sHotCheck: case sCheckPressed: return 0xFF1E3F66;
        default: return 0xFF404040;
    }
}

// Turns the byte order round: "0x00F2F1F0" has red 0xF0 in its lowest byte and becomes 0xFFF0F1F2.
// The top byte is ignored.
Argb ParseColor(const std::string& text) {
    // As the description writes colours: 0x00BBGGRR, opaque.
    const unsigned long value = std::stoul(text, nullptr, 16);
    return Make(255, value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::string Param(const Recipe& r, std::size_t i, const char* fallback) {
    return i < r.params.size() ? r.params[i] : fallback;
}

// A rounded face: the corners cut by one pixel, a light inner line.
void Face(Pixels& p, const Box& f, const Look& look, bool openBottom = false) {
    Box fill = Inset(f, 1);
    if (openBottom) fill.bottom = f.bottom;
    // The fill goes first, because the border and the translucent light line are blended over it.
    // The upper corner pixels are left unpainted, and the lower ones too unless the bottom is
    // open, which rounds the face.
    p.Gradient(f, fill, look.top, look.bottom, true);
    p.Fill(f, {f.left + 1, f.top, f.right - 1, f.top + 1}, look.border);
    p.Fill(f, {f.left, f.top + 1, f.left + 1, openBottom ? f.bottom : f.bottom - 1}, look.border);
    p.Fill(f, {f.right - 1, f.top + 1, f.right, openBottom ? f.bottom : f.bottom - 1}, look.border);
    if (!openBottom) p.Fill(f, {f.left + 1, f.bottom - 1, f.right - 1, f.bottom}, look.border);
    p.Fill(f, {f.left + 1, f.top + 1, f.right - 1, f.top + 2}, 0x90FFFFFF);
}

// Stacks rows that grow by one pixel on each side, starting with the tip at i = 0. For "down" with
// size 3 and centre y 10 they lie at y 10, 9 and 8 and are 1, 3 and 5 pixels wide when cx is
// whole. A direction other than the three named here points right.
void Triangle(Pixels& p, const Box& clip, double cx, double cy, double size, const std::string& dir, Argb c) {
    const int rows = static_cast<int>(std::lround(size));
    for (int i = 0; i < rows; ++i) {
        const double half = i;
        if (dir == "down") p.Line(clip, cx - half, cy - rows / 2.0 + rows - 1 - i, cx + half, cy - rows / 2.0 + rows - 1 - i, c, 1);
        else if (dir == "up") p.Line(clip, cx - half, cy - rows / 2.0 + i, cx + half, cy - rows / 2.0 + i, c, 1);
        else if (dir == "left") p.Line(clip, cx - rows / 2.0 + i, cy - half, cx - rows / 2.0 + i, cy + half, c, 1);
        else p.Line(clip, cx - rows / 2.0 + rows - 1 - i, cy - half, cx - rows / 2.0 + rows - 1 - i, cy + half, c, 1);
    }
}

// One small dark shape centred in the box.
void Shape(Pixels& p, const Box& f, const std::string& kind, Argb c) {
    // Boxes leave out their right and bottom edge, hence the -1: from 0 to 9 the centre is pixel
    // 4.
    const double cx = (f.left + f.right - 1) / 2.0, cy = (f.top + f.bottom - 1) / 2.0;
    // Half the shorter side, at least 2; the shapes from "first" on are scaled by it.
    const double s = std::max(2.0, std::min(f.Width(), f.Height()) / 2.0);
    if (kind == "up" || kind == "down" || kind == "left" || kind == "right") {
        // Snapped to a whole pixel so that the rows are symmetric. A box of 9 by 9 gives (9 + 1) /
        // 2 - 1 = 4 rows, the widest 7 pixels.
        Triangle(p, f, std::floor(cx + 0.5), std::floor(cy + 0.5), std::max(2, (std::min(f.Width(), f.Height()) + 1) / 2 - 1),
                 kind, c);
    } else if (kind == "first" || kind == "last") {
        Triangle(p, f, cx + (kind == "first" ? 1 : -1), cy, s * 0.7, kind == "first" ? "left" : "right", c);
        const double x = kind == "first" ? cx - s * 0.7 : cx + s * 0.7;
        p.Line(f, x, cy - s * 0.6, x, cy + s * 0.6, c, 1.2);
    } else if (kind == "prevpage" || kind == "nextpage") {
        const std::string dir = kind == "prevpage" ? "left" : "right";
        Triangle(p, f, cx - s * 0.35, cy, s * 0.6, dir, c);
        Triangle(p, f, cx + s * 0.35, cy, s * 0.6, dir, c);
    } else if (kind == "plus" || kind == "minus") {
        p.Line(f, cx - s * 0.7, cy, cx + s * 0.7, cy, c, 1.4);
        if (kind == "plus") p.Line(f, cx, cy - s * 0.7, cx, cy + s * 0.7, c, 1.4);
    } else if (kind == "cross") {
        p.Line(f, cx - s * 0.55, cy - s * 0.55, cx + s * 0.55, cy + s * 0.55, c, 1.5);
        p.Line(f, cx - s * 0.55, cy + s * 0.55, cx + s * 0.55, cy - s * 0.55, c, 1.5);
    } else if (kind == "check") {
        p.Line(f, cx - s * 0.6, cy, cx - s * 0.15, cy + s * 0.5, c, 1.6);
        p.Line(f, cx - s * 0.15, cy + s * 0.5, cx + s * 0.65, cy - s * 0.55, c, 1.6);
    } else if (kind == "dot") {
        p.Disc(f, cx, cy, s * 0.45, c);
    } else if (kind == "refresh") {
        p.Ring(f, cx, cy, s * 0.6, 1.3, c);
        Triangle(p, f, cx + s * 0.6, cy - 1, 3, "down", c);
    } else if (kind == "edit") {
        p.Line(f, cx - s * 0.6, cy + s * 0.6, cx + s * 0.5, cy - s * 0.5, c, 2);
    } else if (kind == "star") {
        for (int i = 0; i < 3; ++i) {
            const double a = i * 3.14159265 / 3;
            p.Line(f, cx - std::cos(a) * s * 0.6, cy - std::sin(a) * s * 0.6, cx + std::cos(a) * s * 0.6,
                   cy + std::sin(a) * s * 0.6, c, 1.2);
        }
    } else if (kind == "bookmark") {
        p.Fill(f, {int(cx - s * 0.4), int(cy - s * 0.6), int(cx + s * 0.4) + 1, int(cy + s * 0.3)}, c);
        Triangle(p, f, cx, cy + s * 0.5, s * 0.4, "down", c);
    } else if (kind == "filter") {
        Triangle(p, f, cx, cy - s * 0.2, s * 0.8, "down", c);
        p.Line(f, cx, cy, cx, cy + s * 0.7, c, 1.2);
    } else if (kind == "pin") {
        p.Frame(f, {int(cx - s * 0.3), int(cy - s * 0.6), int(cx + s * 0.3) + 1, int(cy + s * 0.2)}, c);
        p.Line(f, cx - s * 0.6, cy + s * 0.2, cx + s * 0.6, cy + s * 0.2, c, 1);
        p.Line(f, cx, cy + s * 0.2, cx, cy + s * 0.7, c, 1);
    } else if (kind == "window") {
        p.Frame(f, {int(cx - s * 0.6), int(cy - s * 0.5), int(cx + s * 0.6) + 1, int(cy + s * 0.6) + 1}, c);
        p.Fill(f, {int(cx - s * 0.6), int(cy - s * 0.5), int(cx + s * 0.6) + 1, int(cy - s * 0.5) + 2}, c);
    } else if (kind == "restore") {
        p.Frame(f, {int(cx - s * 0.3), int(cy - s * 0.7), int(cx + s * 0.7) + 1, int(cy + s * 0.2) + 1}, c);
        p.Frame(f, {int(cx - s * 0.7), int(cy - s * 0.3), int(cx + s * 0.3) + 1, int(cy + s * 0.6) + 1}, c);
    } else if (kind == "help") {
        p.Ring(f, cx, cy - s * 0.25, s * 0.35, 1.2, c);
        p.Fill(f, {int(cx), int(cy + s * 0.5), int(cx) + 2, int(cy + s * 0.5) + 2}, c);
    } else if (kind == "none") {
    } else {
        throw std::runtime_error("unknown glyph shape " + kind);
    }
}

void Grip(Pixels& p, const Box& f, const std::string& dir) {
    // White first and one pixel to the lower right, then grey over it, so that three white pixels
    // remain as a highlight.
    auto dot = [&](int x, int y) {
        p.Fill(f, {x + 1, y + 1, x + 3, y + 3}, 0xFFFFFFFF);
        p.Fill(f, {x, y, x + 2, y + 2}, 0xFF8A8A8A);
    };
    if (dir == "corner") {
        for (int row = 0; row < 3; ++row)
            for (int col = 2 - row; col < 3; ++col) dot(f.right - 4 - (2 - col) * 4, f.bottom - 4 - (2 - row) * 4);
    } else if (dir == "vert") {
        for (int y = f.top + 1; y + 2 <= f.bottom; y += 4) dot((f.left + f.right) / 2 - 1, y);
    } else {
        for (int x = f.left + 1; x + 2 <= f.right; x += 4) dot(x, (f.top + f.bottom) / 2 - 1);
    }
}

}  // namespace

// --- Pixels ----------------------------------------------------------------------

void Pixels::Blend(const Box& clip, int x, int y, Argb color) {
    // Two separate limits: the clip keeps a shape inside the part of the shared bitmap its caller
    // allows, and the second test protects the pixel array from a clip that reaches beyond it.
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Argb& dst = pixels_[std::size_t(y) * width_ + x];
    const double sa = A(color) / 255.0, da = A(dst) / 255.0;
    // Source-over for colours not multiplied by alpha: oa is the resulting alpha, and ch() divides
    // by it. Over an empty pixel da is 0, so the colour is stored unchanged.
    const double oa = sa + da * (1 - sa);
    if (oa <= 0) {
        dst = 0;
        return;
    }
    auto ch = [&](int s, int d) { return static_cast<int>(std::lround((s * sa + d * da * (1 - sa)) / oa)); };
    dst = Make(static_cast<int>(std::lround(oa * 255)), ch(R(color), R(dst)), ch(G(color), G(dst)), ch(B(color), B(dst)));
}

// Right and bottom are excluded, and an empty or reversed box, such as Inset() gives for a tiny
// frame, paints nothing.
void Pixels::Fill(const Box& clip, const Box& box, Argb color) {
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) Blend(clip, x, y, color);
}

void Pixels::Frame(const Box& clip, const Box& b, Argb color) {
    Fill(clip, {b.left, b.top, b.right, b.top + 1}, color);
    Fill(clip, {b.left, b.bottom - 1, b.right, b.bottom}, color);
    // The sides skip the first and last row, already drawn above, so that a translucent colour is
    // not blended twice in the corners.
    Fill(clip, {b.left, b.top + 1, b.left + 1, b.bottom - 1}, color);
    Fill(clip, {b.right - 1, b.top + 1, b.right, b.bottom - 1}, color);
}

void Pixels::Gradient(const Box& clip, const Box& b, Argb from, Argb to, bool vertical) {
    // Counts the gaps between rows or columns, so the last one reaches exactly the end colour: 19
    // rows make 18 steps. The minimum of 1 keeps a single row from dividing by zero; it gets the
    // start colour.
    const int steps = std::max(1, (vertical ? b.Height() : b.Width()) - 1);
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x)
            Blend(clip, x, y, Mix(from, to, double(vertical ? y - b.top : x - b.left) / steps));
}

void Pixels::Line(const Box& clip, double x0, double y0, double x1, double y1, Argb color, double thickness) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    // Samples lie at most half a pixel apart, so the line has no gaps, and a line of length 0 is
    // still drawn at its one point.
    const int steps = std::max(1, static_cast<int>(std::ceil(length * 2)));
    // Neighbouring samples cover the same pixels, so each is marked and blended once; otherwise
    // translucent colours such as the thumb's 0x80404040 would build up along the line. The marks
    // span the whole bitmap.
    std::vector<bool> done(std::size_t(width_) * height_, false);
    const double r = thickness / 2;
    for (int i = 0; i <= steps; ++i) {
        const double x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
        // Thickness 1 gives one pixel and thickness 2 gives two. Between them the position
        // decides: 1.2 covers only row 10 at y = 10.5, but rows 9 and 10 at y = 10.
        for (int py = static_cast<int>(std::floor(y - r + 0.5)); py <= static_cast<int>(std::floor(y + r - 0.5)); ++py)
            for (int px = static_cast<int>(std::floor(x - r + 0.5)); px <= static_cast<int>(std::floor(x + r - 0.5)); ++px) {
                if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
                if (done[std::size_t(py) * width_ + px]) continue;
                done[std::size_t(py) * width_ + px] = true;
                Blend(clip, px, py, color);
            }
    }
}

void Pixels::Disc(const Box& clip, double cx, double cy, double radius, Argb color) {
    for (int y = clip.top; y < clip.bottom; ++y)
        for (int x = clip.left; x < clip.right; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            // Smooths the edge over one pixel: with radius 4.5 the cover is 1 at distance 4, 0.5
            // at 4.5 and 0 at 5. It scales the colour's own alpha.
            const double cover = std::clamp(radius + 0.5 - d, 0.0, 1.0);
            if (cover > 0) Blend(clip, x, y, WithAlpha(color, static_cast<int>(std::lround(A(color) * cover))));
        }
}

void Pixels::Ring(const Box& clip, double cx, double cy, double radius, double width, Argb color) {
    for (int y = clip.top; y < clip.bottom; ++y)
        for (int x = clip.left; x < clip.right; ++x) {
            const double d = std::abs(std::hypot(x - cx, y - cy) - radius);
            const double cover = std::clamp(width / 2 + 0.5 - d, 0.0, 1.0);
            if (cover > 0) Blend(clip, x, y, WithAlpha(color, static_cast<int>(std::lround(A(color) * cover))));
        }
}

// --- Recipes ---------------------------------------------------------------------

Recipe ParseRecipe(const std::string& text) {
    Recipe recipe;
    const std::size_t open = text.find('(');
    recipe.name = text.substr(0, open);
    if (open == std::string::npos) return recipe;
    const std::size_t close = text.rfind(')');
    std::string inner = text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    std::size_t start = 0;
    // The "<=" lets a last empty part through: "(a,)" gives "a" and an empty parameter, and "()"
    // gives one empty parameter. Spaces are kept.
    while (start <= inner.size()) {
        const std::size_t comma = inner.find(',', start);
        recipe.params.push_back(inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return recipe;
}

// The box serves as drawing area and as clip, which keeps shapes out of the neighbouring frames of
// the bitmap; a call with another clip has to stay within it. The state picks the colours, the
// index the picture where a recipe has several. An unknown name throws, and BuildSkin() adds the
// line number.
void DrawFrame(Pixels& p, const Box& f, const Recipe& r, int state, int index) {
    const double cx = (f.left + f.right - 1) / 2.0, cy = (f.top + f.bottom - 1) / 2.0;
    const Look look = FaceLook(state);
    if (r.name == "button") {
        Face(p, f, look);
    } else if (r.name == "tab") {
        Look tab = look;
        if (state == sActive) tab = {0xFF8C8C8C, 0xFFFFFFFF, 0xFFF2F1F0};
        Face(p, f, tab, true);
    } else if (r.name == "header") {
        p.Gradient(f, f, look.top, look.bottom, true);
        p.Fill(f, {f.left, f.bottom - 1, f.right, f.bottom}, look.border);
        p.Fill(f, {f.right - 1, f.top + 2, f.right, f.bottom - 2}, look.border);
        p.Fill(f, {f.left, f.top + 2, f.left + 1, f.bottom - 2}, 0xFFFFFFFF);
    } else if (r.name == "pane") {
        const Argb border = ParseColor(Param(r, 0, "0x00898989"));
        // Frame and highlight stop short on the right and at the bottom, to leave 3 pixels for the
        // shadow.
        p.Frame(f, {f.left, f.top, f.right - 3, f.bottom - 3}, border);
        p.Frame(f, {f.left + 1, f.top + 1, f.right - 4, f.bottom - 4}, 0xFFFFFFFF);
        for (int i = 0; i < 3; ++i) {
            // Alpha 40, 28 and 16 from the inside out. The strips grow with i but do not overlap,
            // so no pixel is darkened twice.
            const Argb shade = WithAlpha(0xFF000000, 40 - i * 12);
            p.Fill(f, {f.right - 3 + i, f.top + 3, f.right - 2 + i, f.bottom - 3 + i}, shade);
            p.Fill(f, {f.left + 3, f.bottom - 3 + i, f.right - 3 + i, f.bottom - 2 + i}, shade);
        }
    } else if (r.name == "panel") {
        Argb top = ParseColor(Param(r, 0, "0x00FAFAFA")), bottom = ParseColor(Param(r, 1, "0x00E8E8E8"));
        // Normal, active and disabled keep the recipe's own colours; other states are drawn 60
        // percent towards their face colours.
        if (state != sNormal && state != sActive && state != sDisabled) {
            top = Mix(top, look.top, 0.6);
            bottom = Mix(bottom, look.bottom, 0.6);
        }
        // A border needs four parameters, so the direction must be written too; a word other than
        // "h" keeps the gradient vertical.
        p.Gradient(f, f, top, bottom, r.params.size() < 3 || r.params[2] != "h");
        if (r.params.size() > 3) p.Frame(f, f, ParseColor(r.params[3]));
    } else if (r.name == "fill") {
        Argb c = ParseColor(Param(r, 0, "0x00F2F1F0"));
        if (state == sHot || state == sFocused) c = Mix(c, 0xFFD3E6FA, 0.6);
        else if (state == sPressed || state == sChecked) c = Mix(c, 0xFFA6C7EC, 0.6);
        p.Fill(f, f, c);
    } else if (r.name == "frame") {
        p.Frame(f, f, ParseColor(Param(r, 0, "0x00898989")));
    } else if (r.name == "hline" || r.name == "vline") {
        const Argb c = ParseColor(Param(r, 0, "0x00BDBDBD"));
        if (r.name == "hline") {
            p.Fill(f, {f.left, int(cy), f.right, int(cy) + 1}, c);
            p.Fill(f, {f.left, int(cy) + 1, f.right, int(cy) + 2}, 0xFFFFFFFF);
        } else {
            p.Fill(f, {int(cx), f.top, int(cx) + 1, f.bottom}, c);
            p.Fill(f, {int(cx) + 1, f.top, int(cx) + 2, f.bottom}, 0xFFFFFFFF);
        }
    } else if (r.name == "glyph") {
        // The index walks through the shapes and starts again at the end: with
        // "glyph(up,down,left,right)" image 2 is "left" and image 4 is "up" again.
        Shape(p, f, r.params.empty() ? std::string("none") : r.params[std::size_t(index) % r.params.size()],
              GlyphColor(state));
    } else if (r.name == "check") {
        const Box box{int(cx) - 6, int(cy) - 6, int(cx) + 7, int(cy) + 7};
        p.Gradient(f, Inset(box, 1), look.top == 0xFFFCFCFC ? 0xFFF0F0F0 : look.top, 0xFFFFFFFF, true);
        p.Frame(f, box, look.border);
        // Image 0 is the empty box, 1 the check mark, 2 the filled square.
        if (index == 1) Shape(p, Inset(box, 1), "check", GlyphColor(state));
        else if (index == 2) p.Fill(f, Inset(box, 3), GlyphColor(state));
    } else if (r.name == "radio") {
        p.Disc(f, cx, cy, 5.5, look.border);
        p.Disc(f, cx, cy, 4.5, look.top == 0xFFFCFCFC ? 0xFFFFFFFF : look.top);
        if (index == 1) p.Disc(f, cx, cy, 2.2, GlyphColor(state));
    } else if (r.name == "plusminus") {
        const Box box{int(cx) - 4, int(cy) - 4, int(cx) + 5, int(cy) + 5};
        p.Gradient(f, Inset(box, 1), 0xFFFFFFFF, 0xFFE4E4E4, true);
        p.Frame(f, box, 0xFF8C8C8C);
        p.Fill(f, {box.left + 2, int(cy), box.right - 2, int(cy) + 1}, 0xFF303030);
        // Only image 0 gets the upright stroke and is a plus; others stay a minus.
        if (index == 0) p.Fill(f, {int(cx), box.top + 2, int(cx) + 1, box.bottom - 2}, 0xFF303030);
    } else if (r.name == "grip") {
        Grip(p, f, Param(r, 0, "corner"));
    } else if (r.name == "thumb") {
        Face(p, f, look);
        const std::string point = Param(r, 0, "none");
        if (point != "none") Shape(p, Inset(f, 2), point, 0x80404040);
    } else if (r.name == "track") {
        const bool vertical = Param(r, 0, "h") == "v";
        const Box groove = vertical ? Box{int(cx) - 2, f.top, int(cx) + 2, f.bottom}
                                    : Box{f.left, int(cy) - 2, f.right, int(cy) + 2};
        p.Fill(f, groove, index % 2 ? 0xFFB9D2EE : 0xFFE6E6E6);
        p.Frame(f, groove, 0xFF9A9A9A);
    } else if (r.name == "chunk") {
        const bool vertical = Param(r, 0, "h") == "v";
        // The colours run across the bar: from top to bottom for a horizontal one.
        p.Gradient(f, Inset(f, 1), 0xFF8CC26A, 0xFF4E9A2E, !vertical);
    } else if (r.name == "clock") {
        p.Disc(f, cx, cy, std::min(f.Width(), f.Height()) / 2.0 - 1, 0xFF8C8C8C);
        p.Disc(f, cx, cy, std::min(f.Width(), f.Height()) / 2.0 - 2, 0xFFFAFAFA);
        for (int i = 0; i < 12; ++i) {
            const double a = i * 3.14159265 / 6, outer = std::min(f.Width(), f.Height()) / 2.0 - 4;
            p.Line(f, cx + std::cos(a) * outer, cy + std::sin(a) * outer, cx + std::cos(a) * (outer - 3),
                   cy + std::sin(a) * (outer - 3), 0xFF606060, i % 3 ? 1 : 2);
        }
    } else if (r.name == "glass") {
        p.Disc(f, cx, cy - f.Height() / 6.0, std::min(f.Width(), f.Height()) / 3.0, 0x30FFFFFF);
    } else if (r.name == "indicator") {
        static const char* const marks[] = {"right", "edit", "star", "prevpage", "dot"};
        Shape(p, f, marks[std::size_t(index) % 5], 0xFF404040);
    } else {
        throw std::runtime_error("unknown recipe " + r.name);
    }
}

}  // namespace userskin
