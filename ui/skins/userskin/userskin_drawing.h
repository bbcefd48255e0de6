// The drawings of the built-in skin: a straight-alpha pixel canvas and the
// recipes that draw one frame of an element's image or glyph for a state and
// an image index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace userskin {

// 0xAARRGGBB, straight alpha.
using Argb = std::uint32_t;

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

class Pixels {
public:
    Pixels(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height, 0) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<Argb>& Data() const { return pixels_; }
    // Source-over; points outside the box or the canvas are skipped.
    void Blend(const Box& clip, int x, int y, Argb color);
    void Fill(const Box& clip, const Box& box, Argb color);
    void Frame(const Box& clip, const Box& box, Argb color);
    // Top to bottom (vertical) or left to right.
    void Gradient(const Box& clip, const Box& box, Argb from, Argb to, bool vertical);
    // A line `thickness` pixels wide, drawn as squares along its course.
    void Line(const Box& clip, double x0, double y0, double x1, double y1, Argb color, double thickness);
    // A disc with a soft edge.
    void Disc(const Box& clip, double cx, double cy, double radius, Argb color);
    void Ring(const Box& clip, double cx, double cy, double radius, double width, Argb color);

private:
    int width_, height_;
    std::vector<Argb> pixels_;
};

// A recipe with its parameters, as the description names it:
// "name(p1,p2,...)".
struct Recipe {
    std::string name;
    std::vector<std::string> params;
};
Recipe ParseRecipe(const std::string& text);

// Draws one frame. Throws std::runtime_error for an unknown recipe.
void DrawFrame(Pixels& pixels, const Box& frame, const Recipe& recipe, int state, int imageIndex);

}  // namespace userskin
