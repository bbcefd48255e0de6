// The picture and the graphic file-format registry.
#include "platform/forms/picture.h"

#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/icon.h"
#include "platform/forms/image_formats.h"
#include "platform/rtl/textcase.h"

namespace platform {

namespace {

// Holds one graphic in a picture and keeps the list of file formats that maps extensions to
// graphic classes. Loading looks up the class by extension, creates an object of it and reads the
// file into that; assigning makes a copy of the same class. Either way the new graphic goes
// through Take, which replaces the owned one, hooks its OnChange and reports the change. The
// format list is shared by all pictures, and its order decides which extension stands for a class
// and how the dialog filter reads.
struct FileFormat {
    std::string extension;
    std::string description;
    ClassRef<TGraphic> graphicClass;
};

std::vector<FileFormat>& Formats() {
    // Built on the first call, so formats can be registered from start-up code without depending
    // on initialization order.
    static std::vector<FileFormat> formats = {
        {"bmp", "Bitmaps", ClassOf<TBitmap>()},
        {"jpg", "JPEG Image File", ClassOf<TJPEGImage>()},
        {"jpeg", "JPEG Image File", ClassOf<TJPEGImage>()},
        {"png", "Portable Network Graphics", ClassOf<TPngImage>()},
        {"ico", "Icons", ClassOf<TIcon>()},
    };
    return formats;
}

// A dot counts only after the last slash: "a.b/photo" gives an empty string, "x/photo.PNG" gives
// "PNG".
std::string ExtensionOf(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    const auto slash = fileName.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return fileName.substr(dot + 1);
}

}  // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

// Takes ownership and frees the previous graphic, so pointers obtained from the picture earlier
// become invalid. OnChange fires even when the picture is emptied.
void TPicture::Take(TGraphic* graphic) {
    graphic_.reset(graphic);
    if (graphic_) graphic_->OnChange = TNotifyEvent(this, &TPicture::GraphicChanged);
    GraphicChanged(this);
}

void TPicture::GraphicChanged(TObject*) {
    if (OnChange) OnChange(this);
}

void TPicture::SetGraphic(TGraphic* graphic) {
    if (graphic == graphic_.get()) return;
    // The copy is completed before the picture is touched. If Assign throws, the copy is deleted
    // and the old graphic stays.
    TGraphic* copy = nullptr;
    if (graphic) {
        copy = ClassRef<TGraphic>::FromInfo(&graphic->ClassType()).Create(nullptr);
        try {
            copy->Assign(graphic);
        } catch (...) {
            delete copy;
            throw;
        }
    }
    Take(copy);
}

TBitmap* TPicture::Bitmap() {
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get())) return bitmap;
    // The new bitmap belongs to the picture; callers draw on it but must not delete it.
    auto* bitmap = new TBitmap();
    Take(bitmap);
    return bitmap;
}

TIcon* TPicture::Icon() {
    if (auto* icon = dynamic_cast<TIcon*>(graphic_.get())) return icon;
    auto* icon = new TIcon();
    Take(icon);
    return icon;
}

int TPicture::Width() const { return graphic_ ? graphic_->Width() : 0; }
int TPicture::Height() const { return graphic_ ? graphic_->Height() : 0; }

void TPicture::LoadFromFile(const std::string& fileName) {
    const std::string ext = ExtensionOf(fileName);
    ClassRef<TGraphic> cls = FileFormatClass(ext);
    if (!cls) throw EInvalidGraphic("Unknown picture file extension (." + ext + ")");
    // Read into a separate object first, so a failed load leaves the current graphic in place.
    std::unique_ptr<TGraphic> graphic(cls.Create(nullptr));
    graphic->LoadFromFile(fileName);
    Take(graphic.release());
}

// An empty picture writes no file. The held graphic does the saving; its class is not chosen from
// the extension here.
void TPicture::SaveToFile(const std::string& fileName) {
    if (graphic_) graphic_->SaveToFile(fileName);
}

// Accepts another picture or a bare graphic; an empty source picture empties this one. Other kinds
// are left to the inherited method.
void TPicture::Assign(TPersistent* source) {
    if (!source) {
        Take(nullptr);
    } else if (auto* picture = dynamic_cast<TPicture*>(source)) {
        SetGraphic(picture->Graphic());
    } else if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
        SetGraphic(graphic);
    } else {
        TPersistent::Assign(source);
    }
}

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description,
                                  ClassRef<TGraphic> graphicClass) {
    for (FileFormat& f : Formats())
        if (SameText(f.extension, extension)) {
            // A known extension is replaced in place, so it keeps its position in the list.
            f = {extension, description, graphicClass};
            return;
        }
    Formats().push_back({extension, description, graphicClass});
}

void TPicture::UnregisterGraphicClass(ClassRef<TGraphic> graphicClass) {
    // Removes every extension of exactly this class: for TJPEGImage both jpg and jpeg go, while
    // descendants stay.
    std::erase_if(Formats(), [&](const FileFormat& f) { return f.graphicClass == graphicClass; });
}

ClassRef<TGraphic> TPicture::FileFormatClass(const std::string& extension) {
    for (const FileFormat& f : Formats())
        if (SameText(f.extension, extension)) return f.graphicClass;
    return {};
}

std::string TPicture::GraphicExtension(ClassRef<TGraphic> graphicClass) {
    for (const FileFormat& f : Formats())
        if (f.graphicClass == graphicClass) return f.extension;
    return {};
}

std::string TPicture::GraphicFilter(ClassRef<TGraphic> graphicClass) {
    std::string all;
    std::string each;
    // Builds the combined mask and the separate entries in one pass. If only the JPEG formats
    // match, the result begins "All (*.jpg;*.jpeg)|*.jpg;*.jpeg" and continues with one entry for
    // each extension.
    for (const FileFormat& f : Formats()) {
        if (!f.graphicClass.InheritsFrom(*graphicClass.Info())) continue;
        const std::string mask = "*." + f.extension;
        all += (all.empty() ? "" : ";") + mask;
        each += "|" + f.description + " (" + mask + ")|" + mask;
    }
    return "All (" + all + ")|" + all + each;
}

}  // namespace platform
