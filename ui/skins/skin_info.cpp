// The skin lookup table: the lookups of every entry, in the order in which
// later entries read earlier ones, the placeholders for missing elements,
// the scroll-bar parts and the listener.
#include "ui/skins/skin_info.h"

#include "ui/foundation/graphics/png_image.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace skins {

using namespace platform;

namespace {

// The identifier by which GetInterface recognises a request for the listener interface. It has to
// equal the value used by whoever asks.
constexpr foundation::TInterfaceID IID_IdxSkinChangeListener = "{28681774-0475-43AE-8704-1C904D294742}";

// The finders of one refresh. A property of the right name but another
// class counts as absent, so a refresh always completes.
struct Finder {
    // May be null. Group then returns null, Element returns null for a null group and the property
    // readers return null or their default, so a refresh without a skin needs no checks of its own
    // for most entries.
    TdxSkin* skin;

    // Finds the group or adds it to the skin, so with a skin present the elements below have a
    // group to be created in. The addition alters the skin itself, not just this table.
    TdxSkinControlGroup* Group(const char* name) const {
        if (!skin) return nullptr;
        if (TdxSkinControlGroup* group = skin->FindGroup(name)) return group;
        return skin->AddGroup(name);
    }

    // Finds an element by name, or adds one that shows the placeholder picture. Since the new
    // element becomes part of the skin, a later lookup of the same name in the same group finds it
    // again. Passing false for create is for elements whose absence has a meaning: the caller then
    // gets null and the skin stays as it was.
    TdxSkinElement* Element(TdxSkinControlGroup* group, const char* name, bool create = true) const {
        if (!group) return nullptr;
        if (TdxSkinElement* element = group->FindElement(name)) return element;
        if (!create) return nullptr;
        TdxSkinElement* element = group->AddElement(name);
        // The placeholder consists of a single picture, so it declares just the normal state and
        // is stretched to whatever area the element has to fill.
        element->Image().SetStates(StateBit(esNormal));
        element->Image().SetStretch(smStretch);
        element->Image().Texture().SetImage(CreatePlaceholderImage());
        return element;
    }

    template <class T>
    static T* Property(TdxSkinPersistent* object, const char* name) {
        // Handles a null object and a missing property alike, as dynamic_cast turns null into
        // null. It is static and needs no skin, so elements, groups and the results of earlier
        // lookups can be passed without a test.
        return object ? dynamic_cast<T*>(object->FindProperty(name)) : nullptr;
    }
    static TdxSkinColor* Color(TdxSkinPersistent* object, const char* name) {
        return Property<TdxSkinColor>(object, name);
    }
    static TColor ColorValue(TdxSkinPersistent* object, const char* name) {
        // Copies the colour out of its property, with clDefault for an absent one. The copy does
        // not follow later edits of the property until the next refresh, unlike the entries that
        // keep a TdxSkinColor pointer.
        TdxSkinColor* color = Color(object, name);
        return color ? color->Value() : clDefault;
    }
    static int Integer(TdxSkinPersistent* object, const char* name, int defaultValue) {
        // The default applies only when the property is absent; a stored zero is returned as zero.
        auto* value = Property<TdxSkinIntegerProperty>(object, name);
        return value ? value->Value() : defaultValue;
    }
    // Asks the element for its text colour instead of looking up a property by name, and gives
    // clDefault when there is no element.
    static TColor TextColor(TdxSkinElement* element) { return element ? element->TextColor() : clDefault; }
};

// A missing element counts as a frame of zero width or height, so the frame sizes can be worked
// out without a skin.
int FrameWidth(TdxSkinElement* element) { return element ? element->FrameSize().cx : 0; }
int FrameHeight(TdxSkinElement* element) { return element ? element->FrameSize().cy : 0; }

}  // namespace

// Draws two crossing diagonals on a plain ground, 32 pixels square, and hands the new picture to
// the caller. Finder puts one into each element it has to create, so a gap in a skin is visible on
// screen.
std::unique_ptr<foundation::TdxGPImage> CreatePlaceholderImage() {
    constexpr int size = 32;
    foundation::TRGBColors pixels(size * size, 0xFFFFFFFFu);
    for (int i = 0; i < size; ++i)
        for (int d = 0; d < 2; ++d) {
            // Each diagonal is two pixels wide. Row 0 gets columns 0 and 1; in row 31 the second
            // column would be 32, so it is held at 31 and the write stays inside the row.
            const int x = std::min(i + d, size - 1);
            pixels[static_cast<std::size_t>(i) * size + x] = 0xFFFF0000u;
            // The same columns in the mirrored row give the rising diagonal: row 0 pairs with row
            // 31, row 1 with row 30.
            pixels[static_cast<std::size_t>(size - 1 - i) * size + x] = 0xFFFF0000u;
        }
    return foundation::TdxGPImage::CreateFromBits(size, size, pixels, false);
}

bool TdxSkinScrollInfo::PaintPart(HDC dc, const TRect& rect, TdxSkinElementState state) const {
    // Returns false without drawing when the part has no element, so the caller can tell that the
    // area is still unpainted.
    if (!element_) return false;
    // Several parts can share one element; the image index picks this part's picture from it, and
    // the state picks the variant.
    element_->PaintElement(dc, rect, imageIndex_, state);
    return true;
}

// Goes through SetSkin, so a skin given at construction is listened to and looked up in the same
// way as one set later.
TdxSkinInfo::TdxSkinInfo(TdxSkin* skin) { SetSkin(skin); }

TdxSkinInfo::~TdxSkinInfo() {
    // The table deletes the skin it holds at the end. The pointer is kept aside because SetSkin
    // clears the member, and the skin is detached first so that it no longer has this object among
    // its listeners while it is being deleted.
    TdxSkin* skin = skin_;
    SetSkin(nullptr);
    delete skin;
}

// The cast to the listener type is needed because the pointer leaves as void: the receiver reads
// it as that interface, whose address within the object may differ from the object's own. Other
// identifiers go to the base class.
bool TdxSkinInfo::GetInterface(foundation::TInterfaceID iid, void** object) {
    if (iid == IID_IdxSkinChangeListener) {
        *object = static_cast<IdxSkinChangeListener*>(this);
        return true;
    }
    return TcxIUnknownObject::GetInterface(iid, object);
}

void TdxSkinInfo::SetSkin(TdxSkin* skin) {
    // Setting the skin already held does nothing. Changes inside that skin arrive through
    // SkinChanged instead.
    if (skin == skin_) return;
    if (skin_) {
        // The scroll-bar parts point at elements of the old skin, so they go before the table lets
        // go of it.
        ReleaseAll();
        skin_->RemoveListener(this);
    }
    skin_ = skin;
    if (skin_) skin_->AddListener(this);
    // Runs for a null skin too. The entries then become null or take their defaults, and no
    // pointer into the former skin remains.
    LookUpAll();
}

// Rebuilds the whole table, since a change may have replaced or removed elements and properties
// that the entries point to. Pointers that a painter copied out of the table before this call must
// not be used after it.
void TdxSkinInfo::SkinChanged(TdxSkin*) {
    ReleaseAll();
    LookUpAll();
}

// Frees only the scroll-bar parts, the objects that the table creates itself. The other entries
// point into the skin and are emptied by ClearEntries.
void TdxSkinInfo::ReleaseAll() {
    for (auto& row : scrollBarParts_)
        for (auto& part : row) part.reset();
}

// Resets each section to its initial value, so an entry that the next lookup leaves alone cannot
// keep a pointer or number from the previous skin. A section added to the table needs its line
// here as well.
void TdxSkinInfo::ClearEntries() {
    Bars = {};
    Common = {};
    Docking = {};
    Editors = {};
    Form = {};
    Grid = {};
    NavBar = {};
    NavPane = {};
    PageControl = {};
    PrintingSystem = {};
    Ribbon = {};
    Scheduler = {};
    VerticalGrid = {};
    Colors = {};
}

void TdxSkinInfo::LookUpAll() {
    // Clearing comes first, ahead of the lookups that fill the table. The Group members are reset
    // with the rest, which is why they are looked up again in step 1.
    ClearEntries();
    // Placeholders and colour adjustments change the skin: they notify
    // nobody, the table being the one that reads them.
    if (skin_) skin_->BeginUpdate();
    // Gives back the lock taken by BeginUpdate on the way out, also when a lookup throws. Without
    // the lock, adding a placeholder could call SkinChanged on this table and start a second
    // refresh inside the first.
    struct Unlock {
        TdxSkin* skin;
        ~Unlock() {
            if (skin) skin->ReleaseLock();
        }
    } unlock{skin_};
    // The finder works on the skin held now. Steps read the results of earlier ones: elements need
    // their groups, the tab and scroll buttons need FormContent, and many colours are properties
    // of an element found shortly before.
    const Finder f{skin_};

    // 1. The groups.
    Bars.Group = f.Group("Bars");
    // The group entries must be filled before anything else, because an element lookup with a null
    // group returns null and makes no placeholder.
    Common.Group = f.Group("Common");
    Docking.Group = f.Group("Docking");
    Editors.Group = f.Group("Editors");
    Form.Group = f.Group("Form");
    Grid.Group = f.Group("Grid");
    NavBar.Group = f.Group("NavBar");
    NavPane.Group = f.Group("NavPane");
    PrintingSystem.Group = f.Group("PrintingSystem");
    Ribbon.Group = f.Group("Ribbon");
    Scheduler.Group = f.Group("Scheduler");
    PageControl.Group = f.Group("PageControl");
    VerticalGrid.Group = f.Group("VerticalGrid");

    // 2. Bars.
    {
        TdxSkinBarsEntries& b = Bars;
        TdxSkinControlGroup* g = b.Group;
        // With a skin loaded the elements here are never null, except for those looked up with
        // false as the last argument. Painters can still meet null when there is no skin at all.
        b.Bar = f.Element(g, "Bar");
        b.BarCustomize = f.Element(g, "BarCustomize");
        b.BarCustomizeVertical = f.Element(g, "BarCustomizeVertical");
        b.BarDragGrip = f.Element(g, "BarDragGrip");
        b.BarDragGripVertical = f.Element(g, "BarDragGripVertical");
        b.MDIButtonClose = f.Element(g, "MDIButtonClose");
        b.MDIButtonMinimize = f.Element(g, "MDIButtonMinimize");
        b.MDIButtonRestore = f.Element(g, "MDIButtonRestore");
        b.BarSeparator = f.Element(g, "BarSeparator");
        b.BarVertical = f.Element(g, "BarVertical");
        b.BarSeparatorVertical = f.Element(g, "BarSeparatorVertical");
        b.Dock = f.Element(g, "Dock");
        b.FloatBar = f.Element(g, "FloatBar");
        b.ItemSeparator = f.Element(g, "ItemSeparator");
        b.LinkStatic = f.Element(g, "LinkStatic");
        b.LinkSelected = f.Element(g, "LinkSelected");
        b.MainMenu = f.Element(g, "MainMenu");
        // This element and the next stay null when the skin lacks them, so a painter can tell the
        // absence from a real element. A placeholder would hide that.
        b.MainMenuCustomize = f.Element(g, "MainMenuCustomize", false);
        b.MainMenuDrag = f.Element(g, "MainMenuDrag", false);
        b.MainMenuLinkSelected = f.Element(g, "MainMenuLinkSelected");
        b.MainMenuVertical = f.Element(g, "MainMenuVertical");
        b.PopupMenu = f.Element(g, "PopupMenu");
        b.PopupMenuCheck = f.Element(g, "PopupMenuCheck");
        b.PopupMenuExpandButton = f.Element(g, "PopupMenuExpandButton");
        b.PopupMenuLinkSelected = f.Element(g, "PopupMenuLinkSelected");
        b.PopupMenuSeparator = f.Element(g, "PopupMenuSeparator");
        b.PopupMenuSideStrip = f.Element(g, "PopupMenuSideStrip");
        b.PopupMenuSideStripNonRecent = f.Element(g, "PopupMenuSideStripNonRecent");
        b.PopupMenuDropDownButtonLabel = f.Element(g, "PopupMenuDropDownButtonLabel");
        b.PopupMenuDropDownButtonArrow = f.Element(g, "PopupMenuDropDownButtonArrow");
    }

    // 3. The form entries, the frame sizes and the caption font delta.
    {
        TdxSkinFormEntries& m = Form;
        TdxSkinControlGroup* g = m.Group;
        // The status bar belongs to the Bars group although it is looked up with the form entries.
        Bars.StatusBar = f.Element(Bars.Group, "StatusBar");
        m.FormContent = f.Element(g, "FormContent");
        m.SmallFormButtonClose = f.Element(g, "SmallFormButtonClose");
        m.FormButtonClose = f.Element(g, "FormButtonClose");
        m.FormButtonMinimize = f.Element(g, "FormButtonMinimize");
        m.FormButtonMaximize = f.Element(g, "FormButtonMaximize");
        m.FormButtonRestore = f.Element(g, "FormButtonRestore");
        m.FormButtonHelp = f.Element(g, "FormButtonHelp");
        // Row 0 describes small forms and row 1 normal ones. They differ only in the caption:
        // left, right and bottom are looked up by the same names and so give the same elements in
        // both rows.
        for (int normal = 0; normal < 2; ++normal) {
            auto& frame = m.Frames[static_cast<std::size_t>(normal)];
            frame[0] = f.Element(g, "FormFrameLeft");
            frame[1] = f.Element(g, normal ? "FormCaption" : "SmallFormCaption");
            frame[2] = f.Element(g, "FormFrameRight");
            frame[3] = f.Element(g, "FormFrameBottom");
            // The order is left, top, right, bottom. The top stays 0, so code that needs the
            // caption's height must not take it from here.
            m.FrameSizes[static_cast<std::size_t>(normal)] = {FrameWidth(frame[0]), 0, FrameWidth(frame[2]),
                                                              FrameHeight(frame[3])};
        }
        // The delta is at least 1. A missing property gives 0 and ends as 1, a stored -2 also ends
        // as 1, and a stored 3 stays 3.
        m.CaptionFontDelta = std::max(Finder::Integer(m.Frames[1][1], "FontDelta", 0), 1);
        // These two colours are properties of the group itself, not of one of its elements.
        m.TextColorInactive = Finder::Color(g, "TextColorInactive");
        m.TextShadowColor = Finder::Color(g, "TextShadowColor");
    }

    // 4. Docking.
    {
        TdxSkinDockingEntries& d = Docking;
        TdxSkinControlGroup* g = d.Group;
        d.TabHeaderBackground = f.Element(g, "TabHeaderBackground");
        d.TabHeaderLine = f.Element(g, "TabHeaderLine");
        d.TabHeaderAutoHideBar = f.Element(g, "TabHeaderAutoHideBar");
        d.DockWindowButton = f.Element(g, "DockWindowButton");
        d.DockWindowButtonGlyphs = f.Element(g, "DockWindowButtonGlyphs");
        d.TabHeader = f.Element(g, "TabHeader");
        d.AutoHideBar = f.Element(g, "AutoHideBar");
        d.AutoHideBarLeft = f.Element(g, "AutoHideBarLeft");
        d.AutoHideBarRight = f.Element(g, "AutoHideBarRight");
        d.AutoHideBarBottom = f.Element(g, "AutoHideBarBottom");
        d.DockWindowCaption = f.Element(g, "DockWindowCaption");
        d.DockWindowBorder = f.Element(g, "DockWindowBorder");
        // Read from the caption element, so the caption must already have been found. The value is
        // copied, with clDefault if the caption has no such property.
        d.InactiveCaptionTextColor = Finder::ColorValue(d.DockWindowCaption, "InactiveCaptionTextColor");
        // The three growths are plain numbers that default to 0, which leaves an active tab header
        // at its normal size.
        d.ActiveTabHeaderDownGrow = Finder::Integer(g, "ActiveTabHeaderDownGrow", 0);
        d.ActiveTabHeaderHGrow = Finder::Integer(g, "ActiveTabHeaderHGrow", 0);
        d.ActiveTabHeaderUpGrow = Finder::Integer(g, "ActiveTabHeaderUpGrow", 0);
    }

    // 5. The button, its disabled text colour, and the grid's plus-minus.
    Common.Button = f.Element(Common.Group, "Button");
    // The colour is a property of the button element and has to follow its lookup; it stays null
    // when the skin does not define it.
    Common.ButtonDisabledText = Finder::Color(Common.Button, "DisabledText");
    Grid.PlusMinus = f.Element(Grid.Group, "PlusMinus");

    // 6. The footer.
    Grid.FooterCell = f.Element(Grid.Group, "FooterCell");
    Grid.FooterPanel = f.Element(Grid.Group, "FooterPanel");

    // 7. The calculator's button colours.
    {
        TdxSkinControlGroup* g = Editors.Group;
        // The index is the calculator button's number, and neighbouring buttons share a colour.
        // Buttons 0 to 2 are editing, 3 to 6 memory, 7 to 18 digits, 19 to 22 arithmetic and 23 to
        // 27 scientific, so button 6 takes the memory colour and button 7 the digit colour. A
        // change to the button order has to move these limits too.
        for (int i = 0; i < 28; ++i) {
            const char* name = i < 3    ? "CalcEditEditingOperationTextColor"
                               : i < 7  ? "CalcEditMemoryOperationTextColor"
                               : i < 19 ? "CalcEditDigitTextColor"
                               : i < 23 ? "CalcEditArithmeticOperationTextColor"
                                        : "CalcEditScientificOperationTextColor";
            Editors.CalcButtonTextColors[static_cast<std::size_t>(i)] = Finder::Color(g, name);
        }
        // 8. The calendar.
        Editors.CalendarDayTextColor = Finder::Color(g, "CalendarDayTextColor");
        Editors.CalendarHolidayTextColor = Finder::Color(g, "CalendarHolidayTextColor");
        Editors.CalendarInactiveDayTextColor = Finder::Color(g, "CalendarInactiveDayTextColor");
        Editors.CalendarSelectedDayTextColor = Finder::Color(g, "CalendarSelectedDayTextColor");
        Editors.CalendarSelectedDayColor = Finder::Color(g, "CalendarSelectedDayColor");
        Editors.CalendarSeparatorColor = Finder::Color(g, "CalendarSeparatorColor");
        Editors.CalendarTodayFrameColor = Finder::Color(g, "CalendarTodayFrameColor");
        Editors.CalendarTodayTextColor = Finder::Color(g, "CalendarTodayTextColor");
        // 9, 10. The check box and the clock.
        Editors.Checkbox = f.Element(g, "Checkbox");
        Editors.ClockFace = f.Element(g, "ClockFace");
        Editors.ClockGlass = f.Element(g, "ClockGlass");
        // 11. The editor buttons and label lines.
        Editors.LabelLine = f.Element(g, "LabelLine");
        Editors.LabelLineVert = f.Element(g, "LabelLineVert");
        Editors.EditorButton = f.Element(g, "EditorButton");
        Editors.CloseButton = f.Element(g, "CloseButton");
        // The position in this array is the glyph's index in EditButtonGlyphs, so the order
        // matters. Slots 2 and 3 name the same element on purpose of the table's shape: two
        // indexes lead to one picture.
        static const char* const glyphs[8] = {"CloseButton",  "ComboButtonGlyph", "EditorButton",  "EditorButton",
                                              "SpinUpGlyph",  "SpinDownGlyph",    "SpinLeftGlyph", "SpinRightGlyph"};
        for (int i = 0; i < 8; ++i) Editors.EditButtonGlyphs[static_cast<std::size_t>(i)] = f.Element(g, glyphs[i]);
        // Absent, of another class or false all give false. The value is copied into the table, so
        // painters need no null test for it.
        auto* merge = Finder::Property<TdxSkinBooleanProperty>(Editors.EditorButton, "MergeBorders");
        Editors.EditButtonMergeBorders = merge && merge->Value();
    }

    // 12. The group boxes.
    {
        TdxSkinCommonEntries& c = Common;
        TdxSkinControlGroup* g = c.Group;
        c.GroupPanelNoBorder = f.Element(g, "GroupPanelNoBorder");
        c.GroupExpandButton = f.Element(g, "GroupExpandButton");
        // Both name arrays run top, bottom, left, right, so one index selects a frame and the
        // caption that belongs to it.
        static const char* const frames[4] = {"GroupPanelTop", "GroupPanelBottom", "GroupPanelLeft", "GroupPanelRight"};
        static const char* const captions[4] = {"GroupPanelCaptionTop", "GroupPanelCaptionBottom",
                                                "GroupPanelCaptionLeft", "GroupPanelCaptionRight"};
        for (std::size_t i = 0; i < 4; ++i) c.GroupPanelFrames[i] = f.Element(g, frames[i]);
        c.GroupPanel = f.Element(g, "GroupPanel");
        for (std::size_t i = 0; i < 4; ++i) c.GroupPanelCaptions[i] = f.Element(g, captions[i]);
    }

    // 13. Grid lines and the vertical grid.
    {
        TdxSkinGridEntries& r = Grid;
        TdxSkinControlGroup* g = r.Group;
        r.GridFixedLine = f.Element(g, "GridFixedLine");
        r.CardSeparator = f.Element(g, "CardSeparator");
        r.GridGroupPanel = f.Element(g, "GridGroupPanel");
        r.GroupRow = f.Element(g, "GroupRow");
        r.GridLine = f.Element(g, "GridLine");
        // The three row colours are properties of the GroupRow element, which is why that element
        // is looked up above them.
        r.GroupRowContentColor = Finder::Color(r.GroupRow, "Office11ContentColor");
        r.GroupRowSeparatorColor = Finder::Color(r.GroupRow, "Office11SeparatorColor");
        r.GroupRowTextColor = Finder::Color(r.GroupRow, "Office11TextColor");
        // The vertical grid has a group of its own; its GridLine is a different element from the
        // GridLine found just above in the Grid group.
        TdxSkinControlGroup* v = VerticalGrid.Group;
        VerticalGrid.Category = f.Element(v, "Category");
        VerticalGrid.GridLine = f.Element(v, "GridLine");
        VerticalGrid.BandBorder = f.Element(v, "BandBorder");
        VerticalGrid.RowHeader = f.Element(v, "RowHeader");
        // A group panel that has a picture loses its fill colour. This changes the skin's element
        // itself, which is one reason why the lookup runs under the update lock.
        if (r.GridGroupPanel && !r.GridGroupPanel->Image().IsEmpty()) r.GridGroupPanel->SetColor(clNone);
        // 14. The indicator.
        r.IndicatorImages = f.Element(g, "IndicatorImages");
    }

    // 15. The navigation bar and pane.
    {
        TdxSkinControlGroup* g = NavBar.Group;
        NavBar.Background = f.Element(g, "Background");
        NavBar.GroupClient = f.Element(g, "GroupClient");
        NavBar.Item = f.Element(g, "Item");
        NavBar.GroupHeader = f.Element(g, "GroupHeader");
        NavBar.GroupCloseButton = f.Element(g, "GroupCloseButton");
        NavBar.GroupOpenButton = f.Element(g, "GroupOpenButton");
        TdxSkinNavPaneEntries& p = NavPane;
        // From here the variable stands for the NavPane group. Names such as GroupClient and Item
        // occur in both groups, so moving a lookup across this line would silently fetch the other
        // control's element.
        g = p.Group;
        p.CollapseButton = f.Element(g, "CollapseButton");
        p.CollapsedGroupClient = f.Element(g, "CollapsedGroupClient");
        p.ExpandButton = f.Element(g, "ExpandButton");
        p.PopupBorder = f.Element(g, "PopupBorder");
        p.PopupSizeGrip = f.Element(g, "PopupSizeGrip");
        p.GroupButton = f.Element(g, "GroupButton");
        p.GroupButtonSelected = f.Element(g, "GroupButtonSelected");
        p.Caption = f.Element(g, "Caption");
        p.Splitter = f.Element(g, "Splitter");
        p.ScrollUpButton = f.Element(g, "ScrollUpButton");
        p.ScrollDownButton = f.Element(g, "ScrollDownButton");
        p.OverflowPanel = f.Element(g, "OverflowPanel");
        p.OverflowPanelItem = f.Element(g, "OverflowPanelItem");
        p.OverflowPanelExpandItem = f.Element(g, "OverflowPanelExpandItem");
        p.GroupClient = f.Element(g, "GroupClient");
        p.Item = f.Element(g, "Item");
        p.ItemSelected = f.Element(g, "ItemSelected");
        // Height, font size and overlap are kept as property pointers, not values. Null means that
        // the skin says nothing about them, which a reader can tell apart from a stored zero or
        // false.
        p.CaptionHeight = Finder::Property<TdxSkinIntegerProperty>(p.Caption, "Height");
        p.CaptionFontSize = Finder::Property<TdxSkinIntegerProperty>(p.Caption, "FontSize");
        p.OverlapGroupBorders = Finder::Property<TdxSkinBooleanProperty>(g, "OverlapGroupBorders");
    }

    // 16. The navigator.
    Editors.Navigator = f.Element(Editors.Group, "Navigator");
    Editors.NavigatorVert = f.Element(Editors.Group, "NavigatorVert");

    // 17. The scheduler.
    {
        TdxSkinSchedulerEntries& s = Scheduler;
        TdxSkinControlGroup* g = s.Group;
        s.TimeGridHeader = f.Element(g, "TimeGridHeader");
        s.TimeGridHeaderSelected = f.Element(g, "TimeGridHeaderSelected");
        s.DefaultTimeLine = f.Element(g, "DefaultTimeLine");
        s.Ruler = f.Element(g, "Ruler");
        s.MoreButton = f.Element(g, "MoreButton");
        s.AppointmentRightBorder = f.Element(g, "AppointmentRightBorder");
        s.Appointment = f.Element(g, "Appointment");
        s.AllDayArea = f.Element(g, "AllDayArea");
        s.AllDayAreaSelected = f.Element(g, "AllDayAreaSelected");
        s.CurrentTimeIndicator = f.Element(g, "CurrentTimeIndicator");
        s.AppointmentBottomShadow = f.Element(g, "AppointmentBottomShadow");
        s.AppointmentRightShadow = f.Element(g, "AppointmentRightShadow");
        s.AppointmentMask = f.Element(g, "AppointmentMask");
        // Both arrays hold the previous button first and the next button second, so one index fits
        // a button and its arrow.
        s.NavButtons = {f.Element(g, "NavButtonPrev"), f.Element(g, "NavButtonNext")};
        s.NavButtonArrows = {f.Element(g, "NavButtonPrevArrow"), f.Element(g, "NavButtonNextArrow")};
        // Looked up without a placeholder: null tells the reader that the skin has no separate
        // indicator for the time grid.
        s.TimeGridCurrentTimeIndicator = f.Element(g, "TimeGridCurrentTimeIndicator", false);
        // The border size and separator colour are properties of the appointment element and stay
        // null when it does not define them.
        s.AppointmentBorderSize = Finder::Property<TdxSkinIntegerProperty>(s.Appointment, "BorderSize");
        s.AppointmentSeparatorColor = Finder::Color(s.Appointment, "SeparatorColor");
    }

    // 18. Headers.
    Common.Header = f.Element(Common.Group, "Header");
    Common.HeaderSpecial = f.Element(Common.Group, "HeaderSpecial");

    // 19. Filter buttons and panel.
    Grid.FilterButtons = {f.Element(Grid.Group, "FilterButton"), f.Element(Grid.Group, "FilterButtonActive")};
    Grid.GridFilterPanel = f.Element(Grid.Group, "GridFilterPanel");

    // 20. The page control.
    {
        TdxSkinPageControlEntries& p = PageControl;
        TdxSkinControlGroup* g = p.Group;
        p.TabHeader = f.Element(g, "TabHeader");
        p.TabButtonHorz = f.Element(g, "TabButtonHorz");
        p.TabButtonVert = f.Element(g, "TabButtonVert");
        p.TabHeaderCloseButton = f.Element(g, "TabHeaderCloseButton");
        p.TabPane = f.Element(g, "TabPane");
        // The tab buttons take over the form's content colour. This relies on step 3 having found
        // FormContent; run earlier, the test would fail without notice and the buttons would keep
        // their own colour.
        if (p.TabButtonHorz && p.TabButtonVert && Form.FormContent) {
            p.TabButtonHorz->SetColor(Form.FormContent->Color());
            p.TabButtonVert->SetColor(Form.FormContent->Color());
        }
        // The position of each name is its index in the Indents array, so code that reads an
        // indent by number depends on this order. Indents that the skin lacks are 0.
        static const char* const indents[8] = {"RowIndentFar",         "RowIndentNear",
                                               "SelectedHeaderDownGrow", "SelectedHeaderHGrow",
                                               "SelectedHeaderUpGrow", "HeaderDownGrow",
                                               "HeaderDownGrowBottomRight", "SelectedHeaderDownGrowBottomRight"};
        for (std::size_t i = 0; i < 8; ++i) p.Indents[i] = Finder::Integer(g, indents[i], 0);
    }

    // 21, 22. The progress bar and the radio button.
    {
        TdxSkinControlGroup* g = Editors.Group;
        // The border and the chunk each have a separate vertical element, so a vertical bar does
        // not reuse the horizontal pictures.
        Editors.ProgressBorder = f.Element(g, "ProgressBorder");
        Editors.ProgressBorderVert = f.Element(g, "ProgressBorderVert");
        Editors.ProgressChunk = f.Element(g, "ProgressChunk");
        Editors.ProgressChunkVert = f.Element(g, "ProgressChunkVert");
        Editors.ProgressBarEmptyTextColor = Finder::Color(g, "ProgressBarEmptyTextColor");
        Editors.ProgressBarFilledTextColor = Finder::Color(g, "ProgressBarFilledTextColor");
        Editors.RadioButton = f.Element(g, "RadioButton");
    }

    // 23. The scroll bars.
    {
        TdxSkinCommonEntries& c = Common;
        TdxSkinControlGroup* g = c.Group;
        c.ScrollButton = f.Element(g, "ScrollButton");
        c.ScrollThumbVert = f.Element(g, "ScrollThumbVert");
        c.ScrollThumbHorz = f.Element(g, "ScrollThumbHorz");
        c.ScrollContentVert = f.Element(g, "ScrollContentVert");
        c.ScrollContentHorz = f.Element(g, "ScrollContentHorz");
        // The parts are created only for a real skin. Without one the slots stay empty, as
        // ReleaseAll left them, and code that uses a part must be ready for null.
        if (skin_) {
            // Builds one part from an element and the index of the picture to use within it. The
            // part only points at the element, so it must not outlive the skin's element, and
            // ReleaseAll drops it before each new lookup.
            auto make = [](TdxSkinElement* element, int index) {
                return std::make_unique<TdxSkinScrollInfo>(element, index);
            };
            // The first index is 0 for vertical bars and 1 for horizontal ones; the second is the
            // part's number. Numbers 1 and 2 are the two arrow buttons, 3 the thumb, 4 and 5 the
            // content on either side of it. Number 0 is not filled here.
            scrollBarParts_[0][1] = make(c.ScrollButton, 0);
            scrollBarParts_[0][2] = make(c.ScrollButton, 1);
            scrollBarParts_[0][3] = make(c.ScrollThumbVert, 0);
            scrollBarParts_[0][4] = make(c.ScrollContentVert, 0);
            scrollBarParts_[0][5] = make(c.ScrollContentVert, 0);
            // The four arrows share one element: pictures 0 and 1 serve the vertical bar, 2 and 3
            // the horizontal one.
            scrollBarParts_[1][1] = make(c.ScrollButton, 2);
            scrollBarParts_[1][2] = make(c.ScrollButton, 3);
            scrollBarParts_[1][3] = make(c.ScrollThumbHorz, 0);
            scrollBarParts_[1][4] = make(c.ScrollContentHorz, 0);
            scrollBarParts_[1][5] = make(c.ScrollContentHorz, 0);
        }
        // The scroll button takes the form's content colour in the same way as the tab buttons,
        // and also needs the FormContent entry of step 3.
        if (c.ScrollButton && Form.FormContent) c.ScrollButton->SetColor(Form.FormContent->Color());
    }

    // 24. The ribbon, then its colours.
    {
        TdxSkinRibbonEntries& r = Ribbon;
        TdxSkinControlGroup* g = r.Group;
        // The elements come first in this block, since most of the colours and properties after
        // them are read from FormCaption, Tab, Button and other elements found here.
        r.AppMenuBackground = f.Element(g, "AppMenuBackground");
        r.FormAppButton = f.Element(g, "FormAppButton");
        r.FormAppButton2010 = f.Element(g, "FormAppButton2010");
        r.AppMenuBackgroundBottom = f.Element(g, "AppMenuBackgroundBottom");
        r.AppMenuBackgroundTop = f.Element(g, "AppMenuBackgroundTop");
        r.BackstageViewBackground = f.Element(g, "BackstageViewBackground");
        r.BackstageViewMenuBackground = f.Element(g, "BackstageViewMenuBackground");
        r.BackstageViewMenuButton = f.Element(g, "BackstageViewMenuButton");
        r.BackstageViewTabHeader = f.Element(g, "BackstageViewTabHeader");
        r.BackstageViewTopLine = f.Element(g, "BackstageViewTopLine");
        r.TabGroupCollapsed = f.Element(g, "TabGroupCollapsed");
        r.TabGroupCollapsedBox = f.Element(g, "TabGroupCollapsedBox");
        r.FormCaption = f.Element(g, "FormCaption");
        r.FormFrameBottom = f.Element(g, "FormFrameBottom");
        r.DialogFrameBottom = f.Element(g, "DialogFrameBottom");
        r.FormFrameLeft = f.Element(g, "FormFrameLeft");
        r.DialogFrameLeft = f.Element(g, "DialogFrameLeft");
        r.FormFrameRight = f.Element(g, "FormFrameRight");
        r.DialogFrameRight = f.Element(g, "DialogFrameRight");
        r.MinimizeButtonGlyph = f.Element(g, "MinimizeButtonGlyph");
        r.Tab = f.Element(g, "Tab");
        r.TabPanel = f.Element(g, "TabPanel");
        r.TabGroupButton = f.Element(g, "TabGroupButton");
        r.TabSeparatorLine = f.Element(g, "TabSeparatorLine");
        r.TabGroup = f.Element(g, "TabGroup");
        r.TabGroupCaption = f.Element(g, "TabGroupCaption");
        r.TabGroupItemsSeparator = f.Element(g, "TabGroupItemsSeparator");
        r.DropDownGalleryBackground = f.Element(g, "DropDownGalleryBackground");
        r.InRibbonGalleryButtonDown = f.Element(g, "InRibbonGalleryButtonDown");
        r.InRibbonGalleryButtonDropDown = f.Element(g, "InRibbonGalleryButtonDropDown");
        r.InRibbonGalleryButtonUp = f.Element(g, "InRibbonGalleryButtonUp");
        r.DropDownGalleryGroupHeader = f.Element(g, "DropDownGalleryGroupHeader");
        r.InRibbonGalleryPane = f.Element(g, "InRibbonGalleryPane");
        r.DropDownGallerySizePanel = f.Element(g, "DropDownGallerySizePanel");
        r.DropDownGallerySizeGrip = f.Element(g, "DropDownGallerySizeGrip");
        r.TabBackground = f.Element(g, "TabBackground");
        r.TabBackgroundOnGlass = f.Element(g, "TabBackgroundOnGlass");
        r.Button = f.Element(g, "Button");
        r.SplitButtonLeft = f.Element(g, "SplitButtonLeft");
        r.SplitButtonRight = f.Element(g, "SplitButtonRight");
        r.KeyTip = f.Element(g, "KeyTip");
        r.LargeButton = f.Element(g, "LargeButton");
        r.LargeSplitButtonTop = f.Element(g, "LargeSplitButtonTop");
        r.LargeSplitButtonBottom = f.Element(g, "LargeSplitButtonBottom");
        r.ButtonArrow = f.Element(g, "ButtonArrow");
        r.ButtonGroup = f.Element(g, "ButtonGroup");
        r.StatusBarBackground = f.Element(g, "StatusBarBackground");
        r.StatusBarButton = f.Element(g, "StatusBarButton");
        r.StatusBarSeparator = f.Element(g, "StatusBarSeparator");
        r.QATInRibbonBackground = f.Element(g, "QATInRibbonBackground");
        r.QATAboveBackground = f.Element(g, "QATAboveBackground");
        r.QATBelowBackground = f.Element(g, "QATBelowBackground");
        r.QATButtonGlyph = f.Element(g, "QATButtonGlyph");
        r.QATOverflow = f.Element(g, "QATOverflow");
        r.QATCustomizeButton = f.Element(g, "QATCustomizeButton");
        r.ButtonGroupButton = f.Element(g, "ButtonGroupButton");
        r.ButtonGroupSeparator = f.Element(g, "ButtonGroupSeparator");
        r.TabGroupLeftScrollButton = f.Element(g, "TabGroupLeftScrollButton");
        r.TabGroupRightScrollButton = f.Element(g, "TabGroupRightScrollButton");
        r.ContextualTabLabel = f.Element(g, "ContextualTabLabel");
        r.ContextualTabLabelOnGlass = f.Element(g, "ContextualTabLabelOnGlass");
        r.ContextualTabSeparator = f.Element(g, "ContextualTabSeparator");
        r.ContextualTabHeader = f.Element(g, "ContextualTabHeader");
        r.ContextualTabPanel = f.Element(g, "ContextualTabPanel");
        // Kept as a pointer, so null shows that the label has no shadow colour of its own.
        r.ContextualTabLabelShadowColor = Finder::Color(r.ContextualTabLabel, "TextShadowColor");
        // In this pair and the next, index 0 is the toolbar above the ribbon and index 1 the one
        // inside it. The toolbar below the ribbon has no entry in either pair.
        r.QATDisplayCustomizeButtonOutside = {
            Finder::Property<TdxSkinBooleanProperty>(r.QATAboveBackground, "DisplayCustomizeButtonOutsideQAT"),
            Finder::Property<TdxSkinBooleanProperty>(r.QATInRibbonBackground, "DisplayCustomizeButtonOutsideQAT")};
        r.QATIndentBeforeCustomizeButton = {
            Finder::Property<TdxSkinIntegerProperty>(r.QATAboveBackground, "IndentBeforeCustomizeButton"),
            Finder::Property<TdxSkinIntegerProperty>(r.QATInRibbonBackground, "IndentBeforeCustomizeButton")};
        // Unlike the delta in the Form section, this one is kept as a property pointer, without a
        // default or a lower limit.
        r.CaptionFontDelta = Finder::Property<TdxSkinIntegerProperty>(r.FormCaption, "FontDelta");
        r.SpaceBetweenTabGroups = Finder::Property<TdxSkinIntegerProperty>(g, "SpaceBetweenTabGroups");
        r.TabHeaderDownGrow = Finder::Property<TdxSkinIntegerProperty>(g, "TabHeaderDownGrow");
        r.TabAeroSupport = Finder::Property<TdxSkinBooleanProperty>(g, "TabAeroSupport");
        r.EditorBackground = Finder::Color(g, "EditorBackground");
        r.AppMenuExtraPaneColor = Finder::Color(g, "AppMenuExtraPaneColor");
        r.AppMenuExtraPaneHeaderSeparator = Finder::Color(g, "AppMenuExtraPaneHeaderSeparator");
        // The ribbon's text colours are copied as values. A missing one reads clDefault, so
        // painters compare with that instead of testing for null.
        r.CaptionTextColorInactive = Finder::ColorValue(r.FormCaption, "TextColorInactive");
        // The document name takes the inactive caption colour just read, so this line has to stay
        // after it.
        r.DocumentNameTextColor = r.CaptionTextColorInactive;
        r.TabTextColorHot = Finder::ColorValue(r.Tab, "TextColorHot");
        r.TabTextColorSelected = Finder::ColorValue(r.Tab, "TextColorSelected");
        r.ContextualTabTextColorSelected = Finder::ColorValue(r.ContextualTabHeader, "TextColorSelected");
        r.ContextualTabTextColorHot = Finder::ColorValue(r.ContextualTabHeader, "TextColorHot");
        // The three status bar colours are read as named properties of the button, while the
        // colours at the end of this block ask the element for its text colour.
        r.StatusBarTextColor = Finder::ColorValue(r.StatusBarButton, "TextColor");
        r.StatusBarTextColorHot = Finder::ColorValue(r.StatusBarButton, "TextColorHot");
        r.StatusBarTextColorDisabled = Finder::ColorValue(r.StatusBarButton, "TextColorDisabled");
        // Looked up on the Ribbon group, under a name without the word colour.
        r.ButtonDisabledTextColor = Finder::ColorValue(g, "ButtonDisabled");
        r.CaptionTextColor = Finder::TextColor(r.FormCaption);
        r.TabTextColor = Finder::TextColor(r.Tab);
        r.ContextualTabTextColor = Finder::TextColor(r.ContextualTabHeader);
        r.ButtonTextColor = Finder::TextColor(r.Button);
    }

    // 25, 26. The size grip and the splitters.
    Common.SizeGrip = f.Element(Common.Group, "SizeGrip");
    // Index 0 holds the element named Splitter and index 1 the one named SplitterHorz.
    Common.Splitters = {f.Element(Common.Group, "Splitter"), f.Element(Common.Group, "SplitterHorz")};

    // 27. The track bar.
    {
        TdxSkinControlGroup* g = Editors.Group;
        // Vertical comes first in the tracks and in the thumbs, so the same index selects a
        // matching pair.
        Editors.TrackBarTracks = {f.Element(g, "TrackBarTrackVert"), f.Element(g, "TrackBarTrack")};
        // Within each orientation the thumbs are ordered by their tick marks: the Up variant, the
        // plain one, then the one for both sides.
        Editors.TrackBarThumbs[0] = {f.Element(g, "TrackBarThumbVertUp"), f.Element(g, "TrackBarThumbVert"),
                                     f.Element(g, "TrackBarThumbVertBoth")};
        Editors.TrackBarThumbs[1] = {f.Element(g, "TrackBarThumbUp"), f.Element(g, "TrackBarThumb"),
                                     f.Element(g, "TrackBarThumbBoth")};
    }

    // 28. Screen tips.
    Bars.ScreenTipWindow = f.Element(Bars.Group, "ScreenTipWindow");
    Bars.ScreenTipSeparator = f.Element(Bars.Group, "ScreenTipSeparator");
    // The two text colours are properties of the tip window's element, so the window has to be
    // found before them.
    Bars.ScreenTipItem = Finder::Color(Bars.ScreenTipWindow, "ScreenTipItem");
    Bars.ScreenTipTitleItem = Finder::Color(Bars.ScreenTipWindow, "ScreenTipTitleItem");

    // 29. Printing.
    PrintingSystem.PageBorder = f.Element(PrintingSystem.Group, "PageBorder");
    PrintingSystem.PreviewBackground = f.Element(PrintingSystem.Group, "PreviewBackground");

    // 30. The layout view.
    {
        TdxSkinGridEntries& r = Grid;
        TdxSkinControlGroup* g = r.Group;
        r.LayoutViewItem = f.Element(g, "LayoutViewItem");
        r.LayoutViewRecordExpandButton = f.Element(g, "LayoutViewRecordExpandButton");
        // The order is top, bottom, left, right as for the group boxes, with the record without a
        // side as the fifth entry.
        r.LayoutViewRecords = {f.Element(g, "LayoutViewRecordTop"), f.Element(g, "LayoutViewRecordBottom"),
                               f.Element(g, "LayoutViewRecordLeft"), f.Element(g, "LayoutViewRecordRight"),
                               f.Element(g, "LayoutViewRecord")};
        // The captions follow the same order as the records. The fifth slot is null because a
        // record without a side has no caption element, so readers must test for it.
        r.LayoutViewRecordCaptions = {f.Element(g, "LayoutViewRecordCaptionTop"),
                                      f.Element(g, "LayoutViewRecordCaptionBottom"),
                                      f.Element(g, "LayoutViewRecordCaptionLeft"),
                                      f.Element(g, "LayoutViewRecordCaptionRight"), nullptr};
        // Reads a rectangle property of the Grid group. The paddings and spacings stay null when
        // the skin does not define them, so the reader has to supply its own default.
        auto rect = [g](const char* name) { return Finder::Property<TdxSkinRectProperty>(g, name); };
        r.LayoutViewGroupPadding = rect("LayoutViewGroupPadding");
        r.LayoutViewGroupWithoutBordersPadding = rect("LayoutViewGroupWithoutBordersPadding");
        r.LayoutViewTabbedGroupPadding = rect("LayoutViewTabbedGroupPadding");
        r.LayoutViewRootGroupPadding = rect("LayoutViewRootGroupPadding");
        r.LayoutViewRootGroupWithoutBordersPadding = rect("LayoutViewRootGroupWithoutBordersPadding");
        r.LayoutViewItemPadding = rect("LayoutViewItemPadding");
        r.LayoutViewGroupSpacing = rect("LayoutViewGroupSpacing");
        r.LayoutViewGroupWithoutBordersSpacing = rect("LayoutViewGroupWithoutBordersSpacing");
        r.LayoutViewTabbedGroupSpacing = rect("LayoutViewTabbedGroupSpacing");
        r.LayoutViewRootGroupSpacing = rect("LayoutViewRootGroupSpacing");
        r.LayoutViewRootGroupWithoutBordersSpacing = rect("LayoutViewRootGroupWithoutBordersSpacing");
        r.LayoutViewItemSpacing = rect("LayoutViewItemSpacing");
    }

    // 31. The general colours.
    Bars.DisabledTextColor = Finder::Color(Bars.Group, "DisabledTextColor");
    Docking.TabHeaderTextColor = Finder::Color(Docking.Group, "TabHeaderTextColor");
    Docking.TabHeaderTextColorActive = Finder::Color(Docking.Group, "TabHeaderTextColorActive");
    Scheduler.NavigatorColor = Finder::Color(Scheduler.Group, "NavigatorColor");
    // These four colours are properties of the tab header element found in step 20, not of the
    // group.
    PageControl.TextColor = Finder::Color(PageControl.TabHeader, "TextColor");
    PageControl.TextColorSelected = Finder::Color(PageControl.TabHeader, "TextColorSelected");
    PageControl.TextColorDisabled = Finder::Color(PageControl.TabHeader, "TextColorDisabled");
    PageControl.TextColorHot = Finder::Color(PageControl.TabHeader, "TextColorHot");
    Editors.HyperLinkTextColor = Finder::Color(Editors.Group, "HyperLinkTextColor");
    // Both arrays list the editor states in the same order: normal, disabled, inactive, read-only.
    // One index therefore gives a text colour and the background that goes with it.
    static const char* const texts[4] = {"TextColor", "TextDisabledColor", "TextInactiveColor", "TextReadOnlyColor"};
    static const char* const backgrounds[4] = {"BackgroundColor", "BackgroundDisabledColor", "BackgroundInactiveColor",
                                               "BackgroundReadOnlyColor"};
    for (std::size_t i = 0; i < 4; ++i) {
        Editors.TextColors[i] = Finder::Color(Editors.Group, texts[i]);
        Editors.BackgroundColors[i] = Finder::Color(Editors.Group, backgrounds[i]);
    }
    // The general colours are asked of the skin directly, not through the finder, so the null test
    // has to be made here. Without a skin they stay as ClearEntries left them.
    if (skin_) {
        TdxSkinColorEntries& c = Colors;
        c.ContainerBorderColor = skin_->FindColor("ContainerBorderColor");
        c.ContainerHighlightBorderColor = skin_->FindColor("ContainerHighlightBorderColor");
        c.ContentColor = skin_->FindColor("ContentColor");
        c.ContentEvenColor = skin_->FindColor("ContentEvenColor");
        c.ContentOddColor = skin_->FindColor("ContentOddColor");
        c.ContentTextColor = skin_->FindColor("ContentTextColor");
        c.DockControlHiddenBarTextColor = skin_->FindColor("DockControlHiddenBarTextColor");
        c.DockControlHiddenBarTextHotColor = skin_->FindColor("DockControlHiddenBarTextHotColor");
        c.HeaderBackgroundColor = skin_->FindColor("HeaderBackgroundColor");
        c.HeaderBackgroundTextColor = skin_->FindColor("HeaderBackgroundTextColor");
        c.LayoutControlColor = skin_->FindColor("LayoutControlColor");
        c.SelectionColor = skin_->FindColor("SelectionColor");
        c.SelectionTextColor = skin_->FindColor("SelectionTextColor");
    }
}

void TdxSkinUserLookAndFeelPainterInfo::SkinChanged(TdxSkin* skin) {
    // The base class handles the change first, so that the refresh below starts only after that
    // work is done.
    TdxSkinLookAndFeelPainterInfo::SkinChanged(skin);
    // Refreshing the root look and feel passes the change on to the controls that depend on it.
    // The root may be null, and the change then ends here.
    if (foundation::TcxLookAndFeel* root = foundation::RootLookAndFeelInstance()) root->Refresh();
}

}  // namespace skins
