// The picture: holds one graphic of any registered class, chosen by file
// extension when loading, and the registry of graphic file formats (BMP, JPEG
// and PNG are registered from the start).
#pragma once

#include <memory>
#include <string>

#include "platform/forms/graphic.h"

namespace platform {

class TBitmap;
class TIcon;

class TPicture : public Derive<TPicture, TPersistent> {
public:
    TPicture();
    ~TPicture() override;

    // Null while empty.
    TGraphic* Graphic() const { return graphic_.get(); }
    // Copies `graphic` (null empties the picture).
    void SetGraphic(TGraphic* graphic);
    // The graphic as a bitmap; a picture holding another kind is replaced by
    // an empty bitmap, as the platform does.
    TBitmap* Bitmap();
    // The same for an icon.
    TIcon* Icon();
    int Width() const;
    int Height() const;

    // Picks the graphic class by the file's extension; an unknown one raises
    // EInvalidGraphic ("Unknown picture file extension (.ext)").
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName);
    void Assign(TPersistent* source) override;

    // Extensions compare ignoring case and are given without the dot.
    static void RegisterFileFormat(const std::string& extension, const std::string& description,
                                   ClassRef<TGraphic> graphicClass);
    static void UnregisterGraphicClass(ClassRef<TGraphic> graphicClass);
    // Null when no format has that extension.
    static ClassRef<TGraphic> FileFormatClass(const std::string& extension);
    // "All (*.bmp;*.jpg)|*.bmp;*.jpg|Bitmaps (*.bmp)|*.bmp|..." for the file
    // dialogs; limited to descendants of `graphicClass`.
    static std::string GraphicFilter(ClassRef<TGraphic> graphicClass);
    // The extension registered first for exactly `graphicClass` ("" for none):
    // the default extension of a picture save dialog.
    static std::string GraphicExtension(ClassRef<TGraphic> graphicClass);

    TNotifyEvent OnChange;

private:
    void Take(TGraphic* graphic);
    void GraphicChanged(TObject*);
    std::unique_ptr<TGraphic> graphic_;
};

}  // namespace platform
