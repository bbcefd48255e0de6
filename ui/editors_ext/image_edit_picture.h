// The image editor's pictures as values: the list of graphic classes a value
// may be read as (found by name, case ignored), the optional 8-byte stream
// header, and reading a value into a picture and writing a picture out as
// a value. The blob editor's popup image uses the same conversions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/object.h"

namespace platform {
class TGraphic;
class TPicture;
class Variant;
}  // namespace platform

namespace editors {

using TcxGraphicClass = platform::ClassRef<platform::TGraphic>;

// TBitmap, TIcon, TMetafile, then TdxPNGImage when it is registered, then
// TJPEGImage; made on first use.
const std::vector<TcxGraphicClass>& GetRegisteredGraphicClasses();
// The first class of the list (TBitmap): the kinds' default.
TcxGraphicClass cxFirstGraphicClass();
// Forgets the list (unit shut-down); the next use makes it again.
void FreeGraphicClassList();
// Null for an unknown name.
TcxGraphicClass GetGraphicClassByName(const std::string& name);
// The class a stored class name sets: none for an empty name, the current
// one for an unknown name.
TcxGraphicClass cxGraphicClassForName(const std::string& name, TcxGraphicClass current);
// The class a value is read as before the events: the set class, else
// TBitmap when pasting, else none.
TcxGraphicClass cxGraphicClassOrDefault(TcxGraphicClass graphicClass, bool pasting);

// The picture bytes of a stored value: past the 8-byte header (16-bit 1,
// 16-bit 256, 32-bit length of the rest) when the value has one, else all.
std::string_view cxImageStreamBytes(const std::string& value);

// Reads a value's bytes into a new graphic of `graphicClass` (or, without a
// class, into the picture's current graphic) and makes it the picture's.
// Null, an empty value or bytes that cannot be read empty the picture; the
// answer is false only in the last case.
bool cxImageLoadPicture(platform::TPicture* picture, TcxGraphicClass graphicClass, const platform::Variant& value);
// The graphic's stream; empty for no picture or an empty one.
std::string cxImageSavePicture(platform::TPicture* picture);

// Whether the graphic can be drawn here (a metafile cannot).
bool cxIsDrawableGraphic(const platform::TGraphic* graphic);

}  // namespace editors
