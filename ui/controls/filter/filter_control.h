// The filter control: an editor of a tree of filter conditions shown as
// rows of text, over its own copy of the criteria of a served component
// (IcxFilterControl), with apply, clear, relink and filter files; and its
// published form linked through LinkComponent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/event.h"
#include "ui/controls/filter/filter_link.h"
#include "ui/controls/filter/filter_rows.h"
#include "ui/data/locale/format_controller.h"
#include "ui/foundation/controls/control.h"

namespace platform {
class TComboBox;
class TFont;
class TPopupMenu;
class TStream;
class TStrings;
}  // namespace platform

namespace editors {
class TcxCustomEdit;
class TcxCustomEditProperties;
class TcxCustomEditStyle;
class TcxInplaceEditList;
class TcxTextEditProperties;
}  // namespace editors

namespace controls {

class TcxFilterControlCriteria;
class TcxFilterControlViewInfo;

// What is open over the control.
enum TcxFilterControlOpenList : std::uint8_t {
    folNone, folRowMenu, folItemList, folBoolOperatorList, folOperatorList, folValueEditor,
};

enum TcxFilterControlFont { fcfBoolOperator, fcfItem, fcfCondition, fcfValue };

class TcxCustomFilterControl : public platform::Derive<TcxCustomFilterControl, foundation::TcxControl>,
                               public data::IcxFormatControllerListener {
public:
    explicit TcxCustomFilterControl(platform::TComponent* owner);
    ~TcxCustomFilterControl() override;

    // The criteria side.
    TcxFilterControlCriteria* Criteria() const { return criteria_.get(); }
    virtual IcxFilterControl* GetLinkInterface() { return nullptr; }
    bool HasItems();
    virtual void RowsFromCriteria();
    // Takes the open value editor's value first (an invalid one raises).
    // With an incomplete row the criteria stay as they were.
    void RowsToCriteria();
    virtual bool AllRowsComplete();
    // The first row that is not complete; null when all are.
    TcxCustomRowViewInfo* FirstIncompleteRow();
    // An incomplete row is refused: it takes the focus and
    // EcxFilterControlError says what is missing.
    void CheckRowsComplete();
    virtual void ApplyFilter();
    virtual void ClearAll();
    virtual std::string FilterText();
    virtual std::string FilterCaption();
    // The file is read into fresh criteria whose rows are built aside; only
    // when all of it succeeded do they replace the rows and criteria. The
    // error names the file.
    void LoadFromFile(const std::string& fileName);
    void LoadFromStream(platform::TStream& stream);
    // The stream is built in memory and replaces the file's content as a
    // whole: a failure leaves the old file as it was.
    void SaveToFile(const std::string& fileName);
    void SaveToStream(platform::TStream& stream);
    virtual void RestrictOperators(TcxFilterControlOperators& operators);
    virtual void FillItemList(platform::TStrings* strings, std::vector<int>& codes);
    virtual void FillOperatorList(platform::TStrings* strings, std::vector<int>& codes);

    // Rows.
    TcxGroupViewInfo* Root() const { return root_.get(); }
    const std::vector<TcxCustomRowViewInfo*>& Rows() const { return rows_; }
    int RowIndex(const TcxCustomRowViewInfo* row) const;
    void RebuildRowList();
    TcxFilterControlViewInfo* ViewInfo() const { return viewInfo_.get(); }

    // Structure edits.
    void AddCondition(TcxCustomRowViewInfo* row);
    void AddGroup();
    void AddValue();
    void RemoveFocused();
    void RemoveRow();
    void RemoveValue();

    // Focus.
    const TcxFilterControlPosition& FocusPosition() const { return focus_; }
    const TcxFilterControlPosition& HotPosition() const { return hot_; }
    TcxConditionViewInfo* FocusedCondition() const;
    void SetFocusedRow(TcxCustomRowViewInfo* row) { focus_.row = row; }
    void SetFocusedPart(TcxFilterControlPart part, int valueIndex = -1);
    void FocusNextPart(bool wrap);
    void FocusPrevPart(bool wrap);
    void FocusNextRow(bool wrap);
    void FocusPrevRow(bool wrap);
    void MakeFocusVisible();
    void ActivatePart(TcxFilterControlPart part, bool byMouse);
    bool HotTrackApplies();
    bool CountsAsFocused() override;

    // Lists, menu and the value editor.
    virtual void ShowRowMenu();
    virtual void ShowBoolOperatorList();
    virtual void ShowOperatorList();
    virtual void ShowItemList();
    // The editor of the item's kind, activated in place over the focused
    // value: mode 1 by a key (`key` typed into it), 2 by the mouse, else
    // in place.
    virtual void ShowValueEditor(int mode, char16_t key);
    // Accepting checks the value: an invalid one keeps the editor open with
    // what was typed, leaves the row's value as it was, sets the value
    // error and raises.
    void HideValueEditor(bool accept);
    TcxFilterControlOpenList OpenList() const { return openList_; }
    platform::TPopupMenu* RowMenu() const { return rowMenu_; }
    platform::TComboBox* ListBox() const { return listBox_; }
    // The open value editor; null when none is open.
    editors::TcxCustomEdit* ValueEditor() const { return valueEditor_; }
    bool ValueError() const { return valueError_; }
    // The properties of items that have none of their own.
    virtual editors::TcxCustomEditProperties* GetDefaultValueProperties();
    // The style values are painted and edited with.
    editors::TcxCustomEditStyle* ValueStyle() const { return valueStyle_.get(); }

    // Layout.
    void RequestLayout();
    virtual void LayoutChanged();
    void BeginLayoutLock() { ++layoutLock_; }
    void EndLayoutLock();
    void ReloadTexts();
    int FirstVisibleRow() const { return firstVisibleRow_; }
    void SetFirstVisibleRow(int value);
    int HorizontalOffset() const { return horizontalOffset_; }
    void SetHorizontalOffset(int value);

    // Published settings.
    platform::TFont* Fonts(TcxFilterControlFont index) const { return fonts_[index].get(); }
    void SetFontOf(TcxFilterControlFont index, platform::TFont* value);
    bool HotTrackOnUnfocused() const { return hotTrackOnUnfocused_; }
    void SetHotTrackOnUnfocused(bool value) { hotTrackOnUnfocused_ = value; }
    const std::string& NullString() const { return nullString_; }
    void SetNullString(const std::string& value);
    bool ShowLevelLines() const { return showLevelLines_; }
    void SetShowLevelLines(bool value);
    bool SortItems() const { return sortItems_; }
    void SetSortItems(bool value) { sortItems_ = value; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool value);

    platform::TNotifyEvent OnApplyFilter;

    void Paint() override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void FocusChanged() override;
    void BoundsChanged() override;
    void FireMouseLeave(platform::TControl* control) override;
    void CreateWnd() override;
    void Scroll(foundation::TScrollBarKind kind, foundation::TScrollCode code, int& position) override;
    void InitScrollBarsParameters() override;
    void SetEnabled(bool value) override;
    // Values are shown in the locale's formats.
    void FormatChanged() override { RequestLayout(); }

protected:
    virtual void CreateInternalObjects();
    virtual void DestroyInternalObjects();
    void LookAndFeelChangedHook(foundation::TcxLookAndFeel* sender, unsigned char changed) override;

private:
    friend class TcxFilterControlViewInfo;
    void ClearRows();
    // Builds the rows of `source` under `group`.
    void AddRowsOf(data::TcxFilterCriteriaItemList* source, TcxGroupViewInfo* group);
    void RowMenuClick(platform::TObject* sender);
    void ShowList(TcxFilterControlOpenList kind, const platform::TRect& bounds, TcxFilterControlFont font,
                  const std::string& text);
    void ListSelect(platform::TObject* sender);
    void ListCloseUp(platform::TObject* sender);
    void ListExit(platform::TObject* sender);
    void ValueEditorKeyDown(platform::TObject* sender, std::uint16_t& key, platform::TShiftState shift);
    void ValueEditorAfterKeyDown(platform::TObject* sender, std::uint16_t& key, platform::TShiftState shift);
    void ValueEditorExit(platform::TObject* sender);
    // Takes the open editor away from the control, unhooked.
    void ReleaseValueEditor();
    // Closes the value editor from one of its keys; an error gives the
    // focus back to the editor.
    bool CloseEditorFromKey(bool accept);
    void FontChanged(platform::TObject* sender);
    void StructureChanged();
    void LastPartOf(TcxCustomRowViewInfo* row);
    void FirstPartOf(TcxCustomRowViewInfo* row, bool button);

    std::unique_ptr<TcxFilterControlCriteria> criteria_;
    std::unique_ptr<TcxGroupViewInfo> root_;
    std::vector<TcxCustomRowViewInfo*> rows_;
    std::unique_ptr<TcxFilterControlViewInfo> viewInfo_;
    std::unique_ptr<platform::TFont> fonts_[4];
    platform::TPopupMenu* rowMenu_ = nullptr;    // owned by the control
    platform::TComboBox* listBox_ = nullptr;     // owned by the control
    std::unique_ptr<editors::TcxInplaceEditList> inplaceEditors_;
    std::unique_ptr<editors::TcxTextEditProperties> defaultValueProperties_;
    std::unique_ptr<editors::TcxCustomEditStyle> valueStyle_;
    editors::TcxCustomEdit* valueEditor_ = nullptr;  // owned by the in-place list
    std::vector<int> listCodes_;
    bool listModified_ = false;
    // The value the open editor edits.
    TcxConditionViewInfo* editRow_ = nullptr;
    int editIndex_ = -1;
    TcxFilterControlPosition focus_;
    TcxFilterControlPosition hot_;
    int horizontalOffset_ = 0;
    int layoutLock_ = 0;
    TcxFilterControlOpenList openList_ = folNone;
    int firstVisibleRow_ = 0;
    bool valueError_ = false;
    bool hotTrackOnUnfocused_ = true;
    std::string nullString_;
    bool showLevelLines_ = true;
    bool sortItems_ = false;
    bool wantTabs_ = false;
};

class TcxFilterControl : public platform::Derive<TcxFilterControl, TcxCustomFilterControl>,
                         public IcxFilterControlLink {
public:
    using Derive::Derive;
    ~TcxFilterControl() override;
    IcxFilterControl* GetLinkInterface() override;
    platform::TComponent* LinkComponent() const { return linkComponent_; }
    // A component without IcxFilterControl counts as none.
    void SetLinkComponent(platform::TComponent* component) override;
    void Notification(platform::TComponent* component, platform::TOperation operation) override;

private:
    void LinkChanged();
    platform::TComponent* linkComponent_ = nullptr;
};

}  // namespace controls
