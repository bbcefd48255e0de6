// The tree view: nodes with text and data in a hierarchy, drawn by the class
// library as indented rows with expand buttons; a click selects a row, a
// click on its button (or a double click) expands or collapses it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/custom_control.h"

namespace platform {

class TTreeNodes;
class TTreeView;

class TTreeNode {
public:
    TTreeNode(TTreeNodes* owner, TTreeNode* parent, const std::string& text, void* data);
    ~TTreeNode();
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    void* Data() const { return data_; }
    void SetData(void* data) { data_ = data; }
    TTreeNode* Parent() const { return parent_; }
    int Count() const { return static_cast<int>(children_.size()); }
    TTreeNode* Item(int index) const;
    bool HasChildren() const { return !children_.empty(); }
    TTreeNode* GetFirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
    // The place among its siblings.
    int Index() const;
    // 0 for a top-level node.
    int Level() const;
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool value);
    void Expand(bool recurse);
    void Collapse(bool recurse);
    bool Selected() const;
    // Whether every parent is expanded.
    bool IsVisible() const;
    // Frees the node with its children.
    void Delete();

private:
    friend class TTreeNodes;
    TTreeNodes* owner_;
    TTreeNode* parent_;
    std::string text_;
    void* data_;
    bool expanded_ = false;
    std::vector<std::unique_ptr<TTreeNode>> children_;
};

class TTreeNodes {
public:
    explicit TTreeNodes(TTreeView* view) : view_(view) {}
    TTreeNodes(const TTreeNodes&) = delete;
    TTreeNodes& operator=(const TTreeNodes&) = delete;

    TTreeView* Owner() const { return view_; }
    // A node after the last sibling of `sibling` (at the top level for null).
    TTreeNode* Add(TTreeNode* sibling, const std::string& text) { return AddObject(sibling, text, nullptr); }
    TTreeNode* AddObject(TTreeNode* sibling, const std::string& text, void* data);
    // A node after the last child of `parent` (at the top level for null).
    TTreeNode* AddChild(TTreeNode* parent, const std::string& text) { return AddChildObject(parent, text, nullptr); }
    TTreeNode* AddChildObject(TTreeNode* parent, const std::string& text, void* data);
    void Delete(TTreeNode* node);
    void Clear();
    // Every node, top-level or not.
    int Count() const;
    // Nodes in the order the tree lists them (depth first).
    TTreeNode* Item(int index) const;
    TTreeNode* GetFirstNode() const { return roots_.empty() ? nullptr : roots_.front().get(); }
    int TopLevelCount() const { return static_cast<int>(roots_.size()); }
    TTreeNode* TopLevelItem(int index) const;
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    // Every node depth first; with `shownOnly` only those whose parents are
    // all expanded.
    std::vector<TTreeNode*> Nodes(bool shownOnly) const;

private:
    friend class TTreeNode;
    static void Flatten(const std::vector<std::unique_ptr<TTreeNode>>& nodes, bool shownOnly,
                        std::vector<TTreeNode*>& out);
    void Changed();
    // Tells the view a node is going, before it goes.
    void Deleting(TTreeNode* node);

    TTreeView* view_;
    std::vector<std::unique_ptr<TTreeNode>> roots_;
    int updateCount_ = 0;
};

using TTVChangedEvent = TEvent<void(TObject* sender, TTreeNode* node)>;

class TTreeView : public Derive<TTreeView, TCustomControl> {
public:
    explicit TTreeView(TComponent* owner);
    ~TTreeView() override;

    TTreeNodes* Items() const { return items_.get(); }
    TTreeNode* Selected() const { return selected_; }
    void SetSelected(TTreeNode* node);
    // Pixels each level is indented by.
    int Indent() const { return indent_; }
    void SetIndent(int value);
    bool ShowButtons() const { return showButtons_; }
    void SetShowButtons(bool value);
    // Dotted lines joining each node to its parent and its siblings.
    bool ShowLines() const { return showLines_; }
    void SetShowLines(bool value);
    // Whether top-level nodes get a button and the indent of a level.
    bool ShowRoot() const { return showRoot_; }
    void SetShowRoot(bool value);
    void FullExpand();
    void FullCollapse();
    int RowHeight();
    // The node on the row at `y` (client coordinates), null below the last row.
    TTreeNode* GetNodeAt(int x, int y);
    // The rows shown, top first.
    std::vector<TTreeNode*> VisibleNodes() const;

    TTVChangedEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void DblClick() override;
    void KeyDown(std::uint16_t& key, TShiftState shift) override;

private:
    friend class TTreeNodes;
    friend class TTreeNode;
    void NodeDeleting(TTreeNode* node);
    // Where the node's button sits, and where its text starts.
    int ButtonLeft(const TTreeNode* node) const;
    int TextLeft(const TTreeNode* node) const;
    void PaintLines(TTreeNode* node, int top, int height);

    std::unique_ptr<TTreeNodes> items_;
    TTreeNode* selected_ = nullptr;
    int indent_ = 19;
    bool showButtons_ = true;
    bool showLines_ = true;
    bool showRoot_ = true;
};

}  // namespace platform
