// Shared by the skin tests: the image library and the skin classes set up
// for a test, a listener that counts, PNG textures from pixel patterns and a
// builder of skin streams in any version with any field spoilt.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/streams.h"
#include "ui/skins/skin_objects.h"

namespace skins::testing {

class SkinTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

struct CountingListener : IdxSkinChangeListener {
    int count = 0;
    void SkinChanged(TdxSkin*) override { ++count; }
};

// A texture of w x h pixels, each (x, y) a colour of its own; opaque unless
// `alpha` is below 255.
void FillTexture(TdxSkinImage& image, int w, int h, std::uint8_t alpha = 255);
// A PNG file of such a texture.
std::vector<std::uint8_t> TexturePNG(int w, int h);

// The fields of a small skin stream written by hand; each test spoils one.
struct StreamSpec {
    std::int32_t lengthWord = 6;
    std::string signature = "dxSkin";
    double version = 1.03;
    std::string name = "test";
    static constexpr std::int32_t Actual = INT32_MIN;
    std::int32_t colorCount = Actual;
    std::string propertyClass = "TdxSkinIntegerProperty";
    std::int32_t elementCount = Actual;
    std::int32_t imageCount = 2;
    std::string borderClass = "TdxSkinBorder";
    std::int32_t nameLength = Actual;
    // Added to the true PNG length.
    std::int32_t pngLengthDelta = 0;
};
std::vector<std::uint8_t> BuildStream(const StreamSpec& spec);

// The skin written to bytes.
std::vector<std::uint8_t> SkinBytes(TdxSkin& skin);
void LoadBytes(TdxSkin& skin, const std::vector<std::uint8_t>& bytes);

}  // namespace skins::testing
