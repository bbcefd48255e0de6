// The cache of hidden in-place editors of a host (the grid): one editor per
// properties object in use, made on demand and reused; an editor whose
// properties went away serves the next request for exactly its class.
#pragma once

#include <vector>

#include "platform/rtl/object.h"

namespace platform {
class TComponent;
}

namespace editors {

class TcxCustomEdit;
class TcxCustomEditProperties;

class TcxInplaceEditList : public platform::Derive<TcxInplaceEditList, platform::TObject> {
public:
    explicit TcxInplaceEditList(platform::TComponent* editorOwner);
    ~TcxInplaceEditList() override;

    // The editor bound to `properties` (or a free one of their editor class,
    // or a new hidden one), with the properties copied into it while its
    // property changes are held back.
    TcxCustomEdit* GetEditor(TcxCustomEditProperties* properties);
    // A free editor of exactly the editor class of that properties class,
    // else a new hidden one kept free; nothing is applied or bound.
    TcxCustomEdit* GetEditorOfClass(platform::ClassRef<TcxCustomEditProperties> propertiesClass);
    TcxCustomEdit* FindEditor(TcxCustomEditProperties* properties);
    TcxCustomEdit* FindEditorOfClass(platform::ClassRef<TcxCustomEditProperties> propertiesClass);
    void UnbindProperties(TcxCustomEditProperties* properties);
    void DropEditorFor(TcxCustomEditProperties* properties);
    void FreeAllEditors();
    int Count() const { return static_cast<int>(items_.size()); }
    TcxCustomEdit* EditorAt(int index) const { return index < 0 ? nullptr : items_.at(index).editor; }

private:
    struct Item {
        TcxCustomEdit* editor;
        TcxCustomEditProperties* properties;  // null: free
    };
    void RemoveAt(int index);
    TcxCustomEdit* FindFreeEditor(const platform::TClassInfo& editorClass);
    std::vector<Item> items_;
    platform::TComponent* editorOwner_;
};

// Unbinds the properties in every live list (run when properties die).
void cxDisconnectFromInplaceLists(TcxCustomEditProperties* properties);

}  // namespace editors
