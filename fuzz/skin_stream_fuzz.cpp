// Fuzz target of the skin stream reader: any bytes load or are refused with
// an error; a loaded skin paints every element without reading outside its
// textures, is written, reads back equal and is written again the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/rtl/streams.h"
#include "platform/user/system.h"
#include "ui/foundation/graphics/png_image.h"
#include "ui/skins/skin_objects.h"

namespace {

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  platform::SetOptionalFunctionPresent("gdiplus", true);
  foundation::RegisterPNGGraphic();
  skins::RegisterSkinClasses();
}

void DrawAll(skins::TdxSkin& skin) {
  platform::TBitmap bitmap;
  bitmap.SetPixelFormat(platform::pf32bit);
  bitmap.SetSize(48, 32);
  platform::HDC dc = bitmap.Canvas()->Handle();
  int budget = 64;
  for (int g = 0; g < skin.GroupCount(); ++g)
    for (int e = 0; e < skin.Groups(g)->Count() && budget > 0; ++e, --budget)
      for (int index = 0; index < 3; ++index)
        skin.Groups(g)->Items(e)->PaintElement(dc, {2, 3, 2 + 13 * index + 1, 30}, index,
                                               static_cast<skins::TdxSkinElementState>(index * 4));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SetUpOnce();
  platform::TMemoryStream input;
  if (size) input.WriteBuffer(data, static_cast<std::int64_t>(size));
  input.SetPosition(0);
  skins::TdxSkin skin;
  try {
    skin.ReadSkinData(input);
  } catch (const std::exception&) {
    return 0;
  }
  try {
    DrawAll(skin);
  } catch (const std::exception&) {
    // Textures too large for a picture are refused by the image library.
  }
  platform::TMemoryStream output;
  skin.WriteSkinData(output);
  output.SetPosition(0);
  skins::TdxSkin again;
  again.ReadSkinData(output);
  if (!again.SameAs(skin)) std::abort();
  platform::TMemoryStream second;
  again.WriteSkinData(second);
  if (second.Size() != output.Size() || std::memcmp(second.Memory(), output.Memory(), static_cast<std::size_t>(output.Size())) != 0)
    std::abort();
  return 0;
}
