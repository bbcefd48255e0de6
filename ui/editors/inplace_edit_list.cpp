// The in-place editor list.
#include "ui/editors/inplace_edit_list.h"

#include <algorithm>
#include <memory>

#include "ui/editors/edit_control.h"
#include "ui/editors/edit_properties.h"

namespace editors {

using namespace platform;

namespace {

// Hands out cached editors: first the one bound to the requested properties, then a free one of
// the exact class, and only then a new hidden one. Each list enters itself in this shared vector,
// so dying properties can be unbound everywhere with one call. The vector lives from the first
// list to the last and has no lock, so lists belong on one thread.
std::vector<TcxInplaceEditList*>* liveLists = nullptr;

}  // namespace

TcxInplaceEditList::TcxInplaceEditList(TComponent* editorOwner) : editorOwner_(editorOwner) {
    if (!liveLists) liveLists = new std::vector<TcxInplaceEditList*>();
    liveLists->push_back(this);
}

TcxInplaceEditList::~TcxInplaceEditList() {
    // Leaves the vector before freeing editors, so an unbinding set off by their destruction does
    // not reach a half-emptied list.
    std::erase(*liveLists, this);
    if (liveLists->empty()) {
        delete liveLists;
        liveLists = nullptr;
    }
    FreeAllEditors();
}

// Compares the addresses of the class information, so an editor of a derived class does not match.
TcxCustomEdit* TcxInplaceEditList::FindFreeEditor(const TClassInfo& editorClass) {
    for (Item& item : items_)
        if (!item.properties && &item.editor->ClassType() == &editorClass) return item.editor;
    return nullptr;
}

TcxCustomEdit* TcxInplaceEditList::FindEditor(TcxCustomEditProperties* properties) {
    // Bound editors are searched in a pass of their own. With items [free, bound to P], a single
    // pass could pick the free one for P and leave P with two editors.
    for (Item& item : items_)
        if (item.properties == properties) return item.editor;
    for (Item& item : items_)
        if (!item.properties && &item.editor->ClassType() == &properties->GetContainerClass()) {
            // Binding happens in the search itself; otherwise the next request could take the same
            // editor for other properties.
            item.properties = properties;
            return item.editor;
        }
    return nullptr;
}

TcxCustomEdit* TcxInplaceEditList::FindEditorOfClass(ClassRef<TcxCustomEditProperties> propertiesClass) {
    // The editor class is a property of the properties class: ask a blank one.
    std::unique_ptr<TcxCustomEditProperties> probe(propertiesClass.Create(static_cast<TPersistent*>(nullptr)));
    return FindFreeEditor(probe->GetContainerClass());
}

TcxCustomEdit* TcxInplaceEditList::GetEditorOfClass(ClassRef<TcxCustomEditProperties> propertiesClass) {
    std::unique_ptr<TcxCustomEditProperties> probe(propertiesClass.Create(static_cast<TPersistent*>(nullptr)));
    if (TcxCustomEdit* editor = FindFreeEditor(probe->GetContainerClass())) return editor;
    TcxCustomEdit* editor = probe->CreateContainer(editorOwner_, true);
    editor->SetVisible(false);
    // Stored without properties, so the same editor is returned again until GetEditor binds it.
    items_.push_back({editor, nullptr});
    return editor;
}

TcxCustomEdit* TcxInplaceEditList::GetEditor(TcxCustomEditProperties* properties) {
    TcxCustomEdit* editor = FindEditor(properties);
    if (!editor) {
        editor = properties->CreateContainer(editorOwner_, true);
        editor->SetVisible(false);
        items_.push_back({editor, properties});
    }
    // Copied on a cache hit too: the properties may have changed since, and a reused editor still
    // carries its former settings.
    editor->Properties()->AssignQuietly(properties);
    return editor;
}

void TcxInplaceEditList::UnbindProperties(TcxCustomEditProperties* properties) {
    for (Item& item : items_)
        if (item.properties == properties) item.properties = nullptr;
}

void TcxInplaceEditList::RemoveAt(int index) {
    TcxCustomEdit* editor = items_[index].editor;
    // Taken out of the list before deletion, so no lookup can return a dying editor.
    items_.erase(items_.begin() + index);
    editor->SetParent(nullptr);
    delete editor;
}

void TcxInplaceEditList::DropEditorFor(TcxCustomEditProperties* properties) {
    for (int i = 0; i < Count(); ++i)
        if (items_[i].properties == properties) {
            RemoveAt(i);
            return;
        }
}

void TcxInplaceEditList::FreeAllEditors() {
    while (!items_.empty()) RemoveAt(0);
}

void cxDisconnectFromInplaceLists(TcxCustomEditProperties* properties) {
    // Properties may die when no list exists.
    if (!liveLists) return;
    for (TcxInplaceEditList* list : *liveLists) list->UnbindProperties(properties);
}

}  // namespace editors
