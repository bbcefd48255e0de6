// The accessibility helper: the base helper's answers, the child identifier
// checks (negative numbers, children beyond the count, children that answer
// for themselves), navigation, hit tests, focus, shortcut texts, failures of
// the operations inside a query, a detached owner, reference counting, and
// the parent window reached through the accessibility library.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/user/message_loop.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/accessibility/accessibility_helper.h"
#include "ui/foundation/core/exception.h"

namespace foundation {
namespace {

using namespace platform;

// Holds one reference of a helper for the test's scope.
template <class T>
struct Ref {
    T* helper;
    // The reference taken here is the one the destructor gives back; with no other holder left,
    // that release frees the helper, so a test never deletes one itself.
    explicit Ref(T* h) : helper(h) { static_cast<IAccessible*>(helper)->_AddRef(); }
    ~Ref() { static_cast<IAccessible*>(helper)->_Release(); }
    IAccessible* operator->() const { return helper; }
};

// Child numbers in the queries are one-based with 0 for the object, while the index arguments of
// the helper's own methods start at 0: Child(2) means child index 1.
TAccVariant Child(int k) { return TAccVariant::Int(k); }

// Raised and lowered by TRowHelper alone; the plain helper it holds as its second child is not
// counted.
int liveHelpers = 0;

// Two children: child index 0 is a simple element, index 1 a helper of its
// own; they sit side by side in a row at (100,100)-(140,120).
class TRowHelper : public TcxAccessibilityHelper {
public:
    // The default mask 0xFF sets the low eight property bits, so the queries tested here are
    // supported. A narrower mask makes the others answer DISP_E_MEMBERNOTFOUND.
    explicit TRowHelper(unsigned properties = 0xFF) : TcxAccessibilityHelper(nullptr), properties_(properties) {
        ++liveHelpers;
        // The row keeps a reference of its own, so a client that gets this child from get_accChild
        // and releases it does not free it under the row.
        second_ = new TcxAccessibilityHelper(nullptr);
        static_cast<IAccessible*>(second_)->_AddRef();
    }
    // Records the identifiers that got as far as NameText, which lets a test tell a query refused
    // early from one that was passed on.
    std::vector<int> namesAsked;
    bool failNames = false;
    int focused = -2;  // -2 nothing, -1 the object, else a child index

protected:
    // Gives back the row's own reference only; a client still holding the second child keeps that
    // helper alive past the row.
    ~TRowHelper() override {
        static_cast<IAccessible*>(second_)->_Release();
        --liveHelpers;
    }
    int ChildCount() override { return 2; }
    bool ChildIsSimpleElement(int index) override { return index == 0; }
    TcxAccessibilityHelper* ChildHelper(int index) override { return index == 1 ? second_ : nullptr; }
    // Throws before it records or writes anything, so a failed query leaves no trace in
    // namesAsked. The object and child index 0 both arrive here as 0 and both get "Row".
    void NameText(int child, std::string& text) override {
        if (failNames) throw EdxException("broken");
        namesAsked.push_back(child);
        text = child == 0 ? "Row" : "Cell";
    }
    unsigned SupportedProperties(int) override { return properties_; }
    // Identifier 0 gives the whole row, 40 wide and 20 high; other identifiers give its left half.
    void ScreenBounds(int child, TRect& bounds) override {
        bounds = child == 0 ? TRect{100, 100, 140, 120} : TRect{100, 100, 120, 120};
    }
    // Splits the row at x = 120: 105 gives index 0 and 130 gives index 1. It does no range check,
    // so the S_FALSE expected at x = 99 has to come from the bounds, not from here.
    int HitTestAt(int x, int, int& index) override {
        index = x < 120 ? 0 : 1;
        return 2;
    }
    // Returning the index it was given means there is no neighbour that way. From index 0, right
    // gives 1, while up gives 0 again and the query ends in S_FALSE.
    int NavigateFrom(int index, int direction) override {
        if (direction == cxNavRight || direction == cxNavNext) return index == 0 ? 1 : index;
        if (direction == cxNavLeft || direction == cxNavPrevious) return index == 1 ? 0 : index;
        return index;
    }
    // The result says whether anything has the focus, and childFocused whether it is a child. With
    // focused = -1 it returns true, childFocused false and index 0, which means the object.
    bool FocusedChild(bool& childFocused, int& index) override {
        childFocused = focused >= 0;
        index = focused >= 0 ? focused : 0;
        return focused != -2;
    }
    // Supplies a caption and a shortcut together, so the tests can see which one the query
    // prefers. The doubled ampersand in "A&&B" is a literal one and marks no hot key.
    void KeyboardShortcut(int child, TShortCut& shortcut, std::string& caption) override {
        caption = child == 0 ? "&Файл" : "A&&B";
        shortcut = ShortCut('S', scCtrl);
    }
    void ValueText(int, std::string& text) override { text = "42"; }

private:
    unsigned properties_;
    TcxAccessibilityHelper* second_;
};

// A plain helper without an owner still answers for child count, name, role, parent and window,
// but refuses the queries that depend on a supported property.
TEST(AccessibilityTest, BaseHelperAnswers) {
    Ref<TcxAccessibilityHelper> h(new TcxAccessibilityHelper(nullptr));
    long count = -1;
    EXPECT_EQ(h->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    // Filled beforehand so that the check below proves the query clears its output even when it
    // returns S_FALSE.
    std::string text = "stale";
    EXPECT_EQ(h->get_accName(Child(0), &text), S_FALSE);
    EXPECT_EQ(text, "");
    long l, t, w, hh;
    EXPECT_EQ(h->accLocation(&l, &t, &w, &hh, Child(0)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(h->get_accValue(Child(0), &text), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(h->get_accDescription(Child(0), &text), DISP_E_MEMBERNOTFOUND);
    TAccVariant v;
    EXPECT_EQ(h->get_accRole(Child(0), &v), S_OK);
    EXPECT_EQ(v.vt, TAccVariant::VT_I4);
    EXPECT_EQ(v.lVal, 0);
    EXPECT_EQ(h->get_accFocus(&v), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(h->accSelect(1, Child(0)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(h->get_accHelp(Child(0), &text), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(h->put_accName(Child(0), "x"), DISP_E_MEMBERNOTFOUND);
    unsigned n;
    EXPECT_EQ(h->GetTypeInfoCount(&n), E_NOTIMPL);
    EXPECT_EQ(h->Invoke(0, 0, 0, nullptr, nullptr), E_NOTIMPL);
    // A pointer that is not null and is never followed; it shows that get_accParent overwrites the
    // output although there is no parent.
    IDispatch* parent = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(h->get_accParent(&parent), S_FALSE);
    EXPECT_EQ(parent, nullptr);
    IDispatch* child = nullptr;
    EXPECT_EQ(h->get_accChild(Child(1), &child), E_INVALIDARG);
    HWND window = reinterpret_cast<HWND>(1);
    IOleWindow* ole = h.helper;
    EXPECT_EQ(ole->GetWindow(&window), S_OK);
    EXPECT_EQ(window, nullptr);
    EXPECT_TRUE(h.helper->IsVisible());
    // With no parent above it, a helper is its own root.
    EXPECT_EQ(h.helper->RootHelper(), h.helper);
}

// Child numbers as the queries check them: 0 is the object, k names child
// k - 1 when it is a simple element; anything else is refused.
TEST(AccessibilityTest, ChildIdentifierChecks) {
    Ref<TRowHelper> h(new TRowHelper);
    // The two queries disagree on purpose. Number 1 is a simple element, so it has a name but no
    // object (S_FALSE); number 2 answers for itself, so the row refuses its name but hands out its
    // object. The row with -2147483647 - 1 is the smallest int, where subtracting one to get an
    // index would overflow, and the last row is a variant that holds no number.
    struct Case {
        TAccVariant child;
        HRESULT name;      // get_accName
        int passedOn;      // identifier NameText saw, -1 for none
        HRESULT getChild;  // get_accChild
    } cases[] = {
        {Child(0), S_OK, 0, E_INVALIDARG},
        {Child(1), S_OK, 0, S_FALSE},
        {Child(2), E_INVALIDARG, -1, S_OK},
        {Child(3), E_INVALIDARG, -1, E_INVALIDARG},
        {Child(-1), E_INVALIDARG, -1, E_INVALIDARG},
        {Child(-2147483647 - 1), E_INVALIDARG, -1, E_INVALIDARG},
        {TAccVariant{}, E_INVALIDARG, -1, E_INVALIDARG},
    };
    for (const Case& c : cases) {
        // Emptied for each case, or identifiers from earlier cases would make the refused ones
        // look passed on.
        h.helper->namesAsked.clear();
        std::string name;
        EXPECT_EQ(h->get_accName(c.child, &name), c.name) << c.child.lVal;
        if (c.passedOn < 0)
            EXPECT_TRUE(h.helper->namesAsked.empty()) << c.child.lVal;
        else
            EXPECT_EQ(h.helper->namesAsked, std::vector<int>{c.passedOn}) << c.child.lVal;
        IDispatch* object = nullptr;
        EXPECT_EQ(h->get_accChild(c.child, &object), c.getChild) << c.child.lVal;
        EXPECT_EQ(object != nullptr, c.getChild == S_OK) << c.child.lVal;
        // A returned object carries a reference for the caller; kept, it would let the second
        // child outlive the row.
        if (object) object->_Release();
    }
}

// A failing operation inside a query is reported, never thrown at the
// platform: the base's "is it a simple element" raises, and so may a
// descendant's operation.
TEST(AccessibilityTest, FailuresInsideAQueryBecomeEFail) {
    // Overrides the count alone, so number 1 passes the range check and the query reaches the
    // base's ChildIsSimpleElement, which raises.
    struct OneChild : TcxAccessibilityHelper {
        OneChild() : TcxAccessibilityHelper(nullptr) {}
        int ChildCount() override { return 1; }
    };
    Ref<OneChild> one(new OneChild);
    std::string text;
    EXPECT_EQ(one->get_accName(Child(1), &text), E_FAIL);
    IDispatch* object = nullptr;
    EXPECT_EQ(one->get_accChild(Child(1), &object), E_FAIL);

    Ref<TRowHelper> row(new TRowHelper);
    row.helper->failNames = true;
    EXPECT_EQ(row->get_accName(Child(0), &text), E_FAIL);
    EXPECT_EQ(text, "");
}

// Clients may hold a helper after its owner has gone. The queries tried here then succeed with
// emptied outputs, and the detached state is looked at before the child number: Child(-5) gets
// S_OK here but would be E_INVALIDARG with a live owner.
TEST(AccessibilityTest, DetachedOwnerAnswersOkWithEmptyOutputs) {
    Ref<TRowHelper> h(new TRowHelper);
    IcxAccessibilityHelper* own = nullptr;
    // QueryInterface adds a reference, given back below once the owner is reported gone; h still
    // keeps the helper alive for the queries that follow.
    ASSERT_EQ(h->QueryInterface(IID_IcxAccessibilityHelper, reinterpret_cast<void**>(&own)), S_OK);
    EXPECT_EQ(own->GetHelper(), h.helper);
    own->OwnerObjectDestroyed();
    own->_Release();
    EXPECT_FALSE(h.helper->OwnerAlive());

    long count = -1;
    EXPECT_EQ(h->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    std::string text = "stale";
    EXPECT_EQ(h->get_accName(Child(1), &text), S_OK);
    EXPECT_EQ(text, "");
    EXPECT_EQ(h->get_accName(Child(-5), &text), S_OK);
    EXPECT_EQ(h->get_accKeyboardShortcut(Child(0), &text), S_OK);
    EXPECT_EQ(text, "");
    IDispatch* object = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(h->get_accChild(Child(2), &object), S_OK);
    EXPECT_EQ(object, nullptr);
    // Starts as a number so that VT_EMPTY afterwards proves the variant was reset.
    TAccVariant v = Child(7);
    EXPECT_EQ(h->accNavigate(NAVDIR_FIRSTCHILD, Child(0), &v), S_OK);
    EXPECT_EQ(v.vt, TAccVariant::VT_EMPTY);
    // Starting from 9 each, the sum of 0 below shows the four outputs were written.
    long l = 9, t = 9, w = 9, hh = 9;
    EXPECT_EQ(h->accLocation(&l, &t, &w, &hh, Child(0)), S_OK);
    EXPECT_EQ(l + t + w + hh, 0);
    EXPECT_EQ(h->accHitTest(110, 110, &v), S_OK);
    EXPECT_EQ(v.vt, TAccVariant::VT_EMPTY);
}

// First and last child can be asked from the object only, so numbers 1 and 2 are refused as
// starting points. The sideways directions start from a child, or from the object among its own
// siblings.
TEST(AccessibilityTest, Navigation) {
    Ref<TRowHelper> h(new TRowHelper);
    TAccVariant end;
    EXPECT_EQ(h->accNavigate(NAVDIR_FIRSTCHILD, Child(1), &end), E_INVALIDARG);
    EXPECT_EQ(h->accNavigate(NAVDIR_LASTCHILD, Child(2), &end), E_INVALIDARG);
    EXPECT_EQ(h->accNavigate(NAVDIR_RIGHT, Child(3), &end), E_INVALIDARG);
    EXPECT_EQ(h->accNavigate(NAVDIR_RIGHT, Child(-1), &end), E_INVALIDARG);

    ASSERT_EQ(h->accNavigate(NAVDIR_FIRSTCHILD, Child(0), &end), S_OK);
    EXPECT_EQ(end.vt, TAccVariant::VT_I4);
    EXPECT_EQ(end.lVal, 1);
    // The last child answers for itself: its object comes back.
    ASSERT_EQ(h->accNavigate(NAVDIR_LASTCHILD, Child(0), &end), S_OK);
    ASSERT_EQ(end.vt, TAccVariant::VT_DISPATCH);
    ASSERT_NE(end.pdispVal, nullptr);
    end.pdispVal->_Release();

    // Number 1 is index 0; NavigateFrom moves it to index 1, which answers for itself and so comes
    // back as an object with a reference to release.
    ASSERT_EQ(h->accNavigate(NAVDIR_RIGHT, Child(1), &end), S_OK);
    EXPECT_EQ(end.vt, TAccVariant::VT_DISPATCH);
    if (end.pdispVal) end.pdispVal->_Release();
    // Number 2 may be a starting point although get_accName refuses it: index 1 moves to index 0,
    // a simple element, returned as number 1.
    ASSERT_EQ(h->accNavigate(NAVDIR_PREVIOUS, Child(2), &end), S_OK);
    EXPECT_EQ(end.vt, TAccVariant::VT_I4);
    EXPECT_EQ(end.lVal, 1);
    EXPECT_EQ(h->accNavigate(NAVDIR_UP, Child(1), &end), S_FALSE);
    // From the object itself, without a parent.
    EXPECT_EQ(h->accNavigate(NAVDIR_NEXT, Child(0), &end), S_FALSE);

    Ref<TcxAccessibilityHelper> empty(new TcxAccessibilityHelper(nullptr));
    // Supports navigation but has no children, so asking for the first child ends in S_FALSE
    // rather than DISP_E_MEMBERNOTFOUND.
    struct Navigable : TcxAccessibilityHelper {
        Navigable() : TcxAccessibilityHelper(nullptr) {}
        unsigned SupportedProperties(int) override { return cxAccPropLocationAndNavigation; }
    };
    Ref<Navigable> lone(new Navigable);
    EXPECT_EQ(lone->accNavigate(NAVDIR_FIRSTCHILD, Child(0), &end), S_FALSE);
}

// The right edge is outside the row: x = 140 misses, as 99 does on the left. A hit on the simple
// element returns its number, a hit on the other child its object.
TEST(AccessibilityTest, HitTestFocusAndLocation) {
    Ref<TRowHelper> h(new TRowHelper);
    TAccVariant v;
    EXPECT_EQ(h->accHitTest(99, 110, &v), S_FALSE);
    EXPECT_EQ(h->accHitTest(140, 110, &v), S_FALSE);
    ASSERT_EQ(h->accHitTest(105, 110, &v), S_OK);
    EXPECT_EQ(v.vt, TAccVariant::VT_I4);
    EXPECT_EQ(v.lVal, 1);
    ASSERT_EQ(h->accHitTest(130, 110, &v), S_OK);
    EXPECT_EQ(v.vt, TAccVariant::VT_DISPATCH);
    if (v.pdispVal) v.pdispVal->_Release();

    EXPECT_EQ(h->get_accFocus(&v), S_FALSE);
    // Walks through the focus states: nothing at first (S_FALSE), then the object as number 0,
    // then child index 0 as number 1.
    h.helper->focused = -1;
    ASSERT_EQ(h->get_accFocus(&v), S_OK);
    EXPECT_EQ(v.lVal, 0);
    h.helper->focused = 0;
    ASSERT_EQ(h->get_accFocus(&v), S_OK);
    EXPECT_EQ(v.vt, TAccVariant::VT_I4);
    EXPECT_EQ(v.lVal, 1);

    long l, t, w, hh;
    ASSERT_EQ(h->accLocation(&l, &t, &w, &hh, Child(1)), S_OK);
    EXPECT_EQ(l, 100);
    EXPECT_EQ(w, 40);  // child index 0 gets the same number as the object
    EXPECT_EQ(hh, 20);

    // Only the value property is supported here, so the hit test is refused before any bounds
    // count, while the value query still works.
    Ref<TRowHelper> noLocation(new TRowHelper(cxAccPropValue));
    EXPECT_EQ(noLocation->accHitTest(105, 110, &v), DISP_E_MEMBERNOTFOUND);
    std::string value;
    EXPECT_EQ(noLocation->get_accValue(Child(1), &value), S_OK);
    EXPECT_EQ(value, "42");
}

// The hot key is the character after a single ampersand, in upper case. It may take several bytes,
// as the Cyrillic letters do; a doubled or trailing ampersand gives none.
TEST(AccessibilityTest, KeyboardShortcutTexts) {
    EXPECT_EQ(CaptionHotKeyText("&Файл"), "Ф");
    EXPECT_EQ(CaptionHotKeyText("Пр&авка"), "А");
    EXPECT_EQ(CaptionHotKeyText("&save"), "S");
    EXPECT_EQ(CaptionHotKeyText("A&&B"), "");
    EXPECT_EQ(CaptionHotKeyText("End&"), "");

    Ref<TRowHelper> h(new TRowHelper);
    std::string text;
    EXPECT_EQ(h->get_accKeyboardShortcut(Child(0), &text), S_OK);
    EXPECT_EQ(text, "Ф");
    // Its caption has no hot key for the object either, so the text falls back to the shortcut; in
    // TRowHelper the caption's hot key wins over Ctrl+S.
    struct NoCaption : TRowHelper {
        void KeyboardShortcut(int, TShortCut& shortcut, std::string& caption) override {
            caption = "A&&B";
            shortcut = ShortCut('S', scCtrl);
        }
    };
    Ref<NoCaption> plain(new NoCaption);
    EXPECT_EQ(plain->get_accKeyboardShortcut(Child(0), &text), S_OK);
    EXPECT_EQ(text, "Ctrl+S");
}

TEST(AccessibilityTest, HelpersFreeThemselvesWithTheLastReference) {
    // The counter is shared by the whole test program, so the count starts afresh here.
    liveHelpers = 0;
    {
        Ref<TRowHelper> h(new TRowHelper);
        IDispatch* child = nullptr;
        ASSERT_EQ(h->get_accChild(Child(2), &child), S_OK);
        IAccessible* accessible = nullptr;
        ASSERT_EQ(child->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&accessible)), S_OK);
        long count = -1;
        EXPECT_EQ(accessible->get_accChildCount(&count), S_OK);
        EXPECT_EQ(count, 0);
        accessible->_Release();
        child->_Release();
        // Both references to the second child are gone by now, yet the row is still alive through
        // h; it goes at the end of the block.
        EXPECT_EQ(liveHelpers, 1);
    }
    EXPECT_EQ(liveHelpers, 0);
}

// The accessibility library is absent on this platform, so a helper whose
// owner has a window has no parent; with an entry bound, the parent is the
// window's parent, or the desktop for a top-level window.
TEST(AccessibilityTest, ParentThroughTheOwnerWindow) {
    HeadlessBackend screen(320, 240);
    SetBackend(&screen);
    HWND top = CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr);
    HWND inner = CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, top);
    struct Windowed : TcxAccessibilityHelper {
        HWND window;
        explicit Windowed(HWND w) : TcxAccessibilityHelper(nullptr), window(w) {}
        HWND OwnerWindow() override { return window; }
    };
    // Static because the entry below has to be a lambda without captures to serve as a plain
    // function pointer. Statics also outlive a run of the test, hence the clear.
    static std::vector<HWND> asked;
    static TcxAccessibilityHelper* answer = nullptr;
    asked.clear();
    Ref<TcxAccessibilityHelper> windowObject(new TcxAccessibilityHelper(nullptr));
    answer = windowObject.helper;
    auto entry = [](HWND window, std::uint32_t id, TInterfaceID iid, void** object) -> HRESULT {
        asked.push_back(window);
        EXPECT_EQ(id, 0u);
        return answer->QueryInterface(iid, object);
    };

    Ref<Windowed> childOwned(new Windowed(inner));
    Ref<Windowed> topOwned(new Windowed(top));
    IDispatch* parent = nullptr;
    // Loading while the library is marked absent binds nothing, even with an entry supplied, and
    // entry is not called.
    LoadAccessibilityLibrary(entry);
    EXPECT_EQ(BoundAccessibleObjectFromWindow(), nullptr);
    EXPECT_EQ(childOwned->get_accParent(&parent), S_FALSE);

    // Marking the library present has no effect by itself; it has to be loaded again for the entry
    // to be bound.
    SetOptionalFunctionPresent("oleacc", true);
    LoadAccessibilityLibrary(entry);
    ASSERT_EQ(childOwned->get_accParent(&parent), S_OK);
    EXPECT_EQ(parent, static_cast<IDispatch*>(windowObject.helper));
    parent->_Release();
    ASSERT_EQ(topOwned->get_accParent(&parent), S_OK);
    parent->_Release();
    // The child window asked for its parent, top; the top-level window has none and asked for the
    // desktop. The attempt before binding left no record.
    EXPECT_EQ(asked, (std::vector<HWND>{top, GetDesktopWindow()}));
    // Unbinds the entry and restores the absent state for later tests, since entry relies on a
    // helper that is freed when this test ends.
    FreeAccessibilityLibrary();
    SetOptionalFunctionPresent("oleacc", false);

    // Takes the inner window with it, and has to happen while the backend is still set.
    DestroyWindow(top);
    SetBackend(nullptr);
}

}  // namespace
}  // namespace foundation
