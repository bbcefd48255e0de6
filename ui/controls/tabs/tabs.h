// The tabs of a tab control: one tab with its state and cached layout, the
// string list through which the tabs are edited, and the sorted list of the
// indexes of the visible tabs, by which the layout and painters address tabs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/rtl/stringlist.h"
#include "ui/controls/tabs/tab_types.h"

namespace platform {
class TBitmap;
}

namespace controls {

class TcxCustomTabControl;
class TcxTabs;

class TcxTab : public platform::Derive<TcxTab, platform::TPersistent> {
public:
    TcxTab(TcxTabs* owner, int index);
    ~TcxTab() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    std::uint32_t Color() const { return color_; }
    void SetColor(std::uint32_t value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool Highlighted() const { return highlighted_; }
    void SetHighlighted(bool value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    bool Selected() const { return selected_; }
    void SetSelected(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    platform::TObject* Object() const { return object_; }
    void SetObject(platform::TObject* object) { object_ = object; }

    int Index() const { return index_; }
    int VisibleIndex() const;
    bool IsMainTab() const;
    bool IsHotTrack() const;
    bool IsPressed() const;
    bool IsFocused() const;
    bool RealEnabled() const;
    // Length along the line: the common tab height when tabs are rotated.
    int FullLength() const;
    platform::TRect NormalRect() const;
    platform::TRect DisplayBounds();
    platform::TRect VisibleBounds();
    bool HasVisibleRect() { return VisibleBounds().Width() > 0 && VisibleBounds().Height() > 0; }
    // 0 above, 1 below, 2 left, 3 right of the page.
    int PageSide() const;
    int DrawKind() const;

    // The turned caption of vertical text with what it was drawn from; the
    // painter keeps it until the tab changes.
    platform::TBitmap* CachedCaption(const std::string& key) const;
    void SetCachedCaption(std::unique_ptr<platform::TBitmap> bitmap, const std::string& key);
    void FreeCachedCaption();

    // Layout results, written by the control.
    TcxCustomTabControl* Control() const;
    int Row() const { return row_; }
    int VisibleRow() const { return visibleRow_; }
    int NormalWidth() const { return normalWidth_; }
    platform::TPoint NormalPosition() const { return normalPosition_; }

private:
    friend class TcxTabs;
    friend class TcxCustomTabControl;
    void Changed(TcxPCTabChange change);

    std::string caption_;
    std::unique_ptr<platform::TBitmap> cachedCaption_;
    std::string cachedCaptionKey_;
    std::uint32_t color_ = kTabDefaultColor;
    bool enabled_ = true;
    bool highlighted_ = false;
    int imageIndex_;
    int index_;
    platform::TObject* object_ = nullptr;
    int row_ = 0;
    bool selected_ = false;
    platform::TPoint normalPosition_{};
    int normalWidth_ = 0;
    platform::TRect correction_{};
    TcxTabs* tabs_;
    bool visible_ = true;
    int visibleRow_ = 0;
};

class TcxTabs : public platform::Derive<TcxTabs, platform::TStrings> {
public:
    explicit TcxTabs(TcxCustomTabControl* control);
    ~TcxTabs() override;

    int Count() const override { return static_cast<int>(tabs_.size()); }
    std::string Get(int index) const override;
    platform::TObject* GetObject(int index) const override;
    void Put(int index, const std::string& text) override;
    void PutObject(int index, platform::TObject* object) override;
    void Insert(int index, const std::string& text) override;
    void Delete(int index) override;
    void Clear() override;
    void Move(int currentIndex, int newIndex) override;

    TcxTab* GetTab(int index) const;
    TcxTab* GetVisibleTab(int visibleIndex) const;
    int VisibleCount() const;
    int TabHeight() const { return tabHeight_; }
    TcxCustomTabControl* Control() const { return control_; }
    // A change of one tab (visible index), or of all with -1 and kind 7.
    void TabChanged(int visibleIndex, TcxPCTabChange change);

protected:
    void SetUpdateState(bool updating) override;

private:
    friend class TcxTab;
    friend class TcxCustomTabControl;
    void Renumber(int from, int to);
    void StructureChanged();

    bool deletingFromTab_ = false;
    TcxCustomTabControl* control_;
    int tabHeight_ = 0;
    std::vector<TcxTab*> tabs_;
    bool deleting_ = false;
};

class TcxVisibleTabList {
public:
    explicit TcxVisibleTabList(TcxCustomTabControl* control) : control_(control) {}
    int Count() const { return static_cast<int>(indexes_.size()); }
    TcxTab* Tab(int visibleIndex) const;
    struct FindResult {
        bool found;
        int position;
    };
    FindResult Find(int tabIndex) const;
    void Add(int tabIndex);
    void Remove(int tabIndex);
    int IndexOf(int tabIndex) const;
    void Rebuild();
    int TabIndexAt(int visibleIndex) const { return indexes_.at(visibleIndex); }
    // Replaces the list without the tabs (for the search table).
    void Assign(std::vector<int> indexes) { indexes_ = std::move(indexes); }

private:
    TcxCustomTabControl* control_;
    std::vector<int> indexes_;
};

}  // namespace controls
