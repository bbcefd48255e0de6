// The image editor's graphic class list and value conversions.
#include "ui/editors_ext/image_edit_picture.h"

#include <memory>
#include <optional>

#include "platform/forms/bitmap.h"
#include "platform/forms/icon.h"
#include "platform/forms/image_formats.h"
#include "platform/forms/picture.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/textcase.h"
#include "platform/rtl/variant.h"
#include "ui/editors_ext/metafile.h"

namespace editors {

using namespace platform;

namespace {

// Builds one list of graphic classes on demand and uses it to resolve class names, and converts
// between stored values and pictures. Loading strips the optional header from the value, decodes
// the rest through a stream with the chosen class and hands the result to the picture; saving
// writes the graphic's stream without that header. The list is held in a function static that is
// filled on first use and emptied by FreeGraphicClassList, so references to it must not be kept
// across that call.
std::optional<std::vector<TcxGraphicClass>>& ClassList() {
    static std::optional<std::vector<TcxGraphicClass>> list;
    return list;
}

}  // namespace

const std::vector<TcxGraphicClass>& GetRegisteredGraphicClasses() {
    auto& list = ClassList();
    if (!list) {
        list.emplace();
        list->push_back(ClassOf<TBitmap>());
        list->push_back(ClassOf<TIcon>());
        list->push_back(ClassOf<TMetafile>());
        // Looked up only while the list is being built: a class registered later is not seen until
        // the list has been freed and made again.
        if (auto png = TcxGraphicClass::FromInfo(GetClass("TdxPNGImage"))) list->push_back(png);
        list->push_back(ClassOf<TJPEGImage>());
    }
    return *list;
}

TcxGraphicClass cxFirstGraphicClass() {
    const auto& classes = GetRegisteredGraphicClasses();
    return classes.empty() ? TcxGraphicClass() : classes.front();
}

void FreeGraphicClassList() { ClassList().reset(); }

TcxGraphicClass GetGraphicClassByName(const std::string& name) {
    for (const TcxGraphicClass& c : GetRegisteredGraphicClasses())
        if (SameText(c.ClassName(), name)) return c;
    return {};
}

TcxGraphicClass cxGraphicClassForName(const std::string& name, TcxGraphicClass current) {
    if (name.empty()) return {};
    const TcxGraphicClass found = GetGraphicClassByName(name);
    return found ? found : current;
}

TcxGraphicClass cxGraphicClassOrDefault(TcxGraphicClass graphicClass, bool pasting) {
    if (!graphicClass && pasting) return ClassOf<TBitmap>();
    return graphicClass;
}

std::string_view cxImageStreamBytes(const std::string& value) {
    if (value.size() > 7) {
        const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(value[i]); };
        const std::uint32_t length = byte(4) | byte(5) << 8 | byte(6) << 16 | static_cast<std::uint32_t>(byte(7)) << 24;
        // All of the header must match, including the length. A 13-byte value starting 1, 0, 0, 1
        // with length 5 gives its last 5 bytes, since 13 - 8 = 5; with length 6 it is returned
        // whole. The view points into `value`, which must outlive it.
        if (byte(0) == 1 && byte(1) == 0 && byte(2) == 0 && byte(3) == 1 && length == value.size() - 8)
            return std::string_view(value).substr(8);
    }
    return value;
}

bool cxImageLoadPicture(TPicture* picture, TcxGraphicClass graphicClass, const Variant& value) {
    const std::string* data = value.StringData();
    if (!data || data->empty()) {
        picture->SetGraphic(nullptr);
        return true;
    }
    const std::string_view bytes = cxImageStreamBytes(*data);
    // A value of exactly 8 bytes can be a header with length 0, which counts as an empty picture
    // and not as a failure.
    if (bytes.empty()) {
        picture->SetGraphic(nullptr);
        return true;
    }
    try {
        TStringStream stream{std::string(bytes)};
        if (graphicClass) {
            std::unique_ptr<TGraphic> graphic(graphicClass.Create(nullptr));
            graphic->LoadFromStream(stream);
            // The picture is touched only after decoding has succeeded. The unique_ptr still frees
            // the graphic at the end of this block, so the pointer passed here must not be kept.
            picture->SetGraphic(graphic.get());
        } else if (TGraphic* current = picture->Graphic()) {
            current->LoadFromStream(stream);
        } else {
            return false;
        }
        return true;
    } catch (const std::exception&) {
        // Reading into the current graphic may have stopped halfway, so the picture is emptied
        // rather than left with partial data.
        picture->SetGraphic(nullptr);
        return false;
    }
}

std::string cxImageSavePicture(TPicture* picture) {
    TGraphic* graphic = picture ? picture->Graphic() : nullptr;
    if (!graphic || graphic->Empty()) return {};
    TStringStream stream;
    graphic->SaveToStream(stream);
    return stream.DataString();
}

bool cxIsDrawableGraphic(const TGraphic* graphic) {
    return graphic && !graphic->Empty() && !dynamic_cast<const TMetafile*>(graphic);
}

}  // namespace editors
