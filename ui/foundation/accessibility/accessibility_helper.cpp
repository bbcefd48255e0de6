// The accessibility helper's answers to the platform's queries and the
// binding of the accessibility library.
#include "ui/foundation/accessibility/accessibility_helper.h"

#include <exception>

#include "platform/rtl/textcase.h"
#include "platform/rtl/units.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/core/class_utils.h"
#include "ui/foundation/core/exception.h"

namespace foundation {

namespace {

// Answers accessibility queries by passing them to virtual operations that a derived helper
// overrides; the base versions mostly describe an object with no children, no texts and no
// optional properties. Nearly every query runs the same path: it clears its outputs, enters
// Answer, has CheckChild validate the child number, asks Supports whether the property is offered,
// and then calls the operation. Children that have helpers of their own are handed out as
// referenced objects, the others as plain numbers. The pointer below is shared by all helpers and
// is used only to find the parent of an object that has a window but no parent helper.
TAccessibleObjectFromWindowProc accessibleObjectFromWindow = nullptr;

// Gives the caller a reference to release. The helper must not be null, so callers test it first.
// Going through IAccessible settles which base the pointer refers to, which lets ApplyChildRule
// cast the result back to IAccessible.
IDispatch* AddRefed(TcxAccessibilityHelper* helper) {
    IAccessible* object = helper;
    object->_AddRef();
    return object;
}

void ClearText(std::string* text) {
    if (text) text->clear();
}

}  // namespace

TcxAccessibilityHelper::TcxAccessibilityHelper(platform::TObject* owner) : owner_(owner) {}

// Each cast yields the address of a different base part, so the pointer stored must match the
// identifier asked for. IInterface and IDispatch are both answered through the IAccessible part:
// the class reaches IInterface by three bases, and one fixed choice gives callers the same pointer
// each time.
long TcxAccessibilityHelper::QueryInterface(TInterfaceID iid, void** object) {
    if (iid == IID_IInterface || iid == IID_IDispatch || iid == IID_IAccessible)
        *object = static_cast<IAccessible*>(this);
    else if (iid == IID_IOleWindow)
        *object = static_cast<IOleWindow*>(this);
    else if (iid == IID_IcxAccessibilityHelper)
        *object = static_cast<IcxAccessibilityHelper*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The count starts at zero, so the first successful query or handed-out pointer is what begins
    // the counted lifetime.
    _AddRef();
    return S_OK;
}

int TcxAccessibilityHelper::_AddRef() { return ++refCount_; }

int TcxAccessibilityHelper::_Release() {
    // The count is copied to a local because the member is gone once the object has deleted
    // itself.
    int count = --refCount_;
    if (count == 0) delete this;
    return count;
}

// The walk ends only at a helper without a parent, so overrides of ParentHelper must not form a
// cycle.
TcxAccessibilityHelper* TcxAccessibilityHelper::RootHelper() {
    TcxAccessibilityHelper* helper = this;
    while (TcxAccessibilityHelper* parent = helper->ParentHelper()) helper = parent;
    return helper;
}

// Asks StateOf directly rather than through Answer, so it neither checks that the owner is alive
// nor turns an exception into a result code.
bool TcxAccessibilityHelper::IsVisible() { return (StateOf(0) & platform::STATE_SYSTEM_INVISIBLE) == 0; }

// A failure of an operation inside a query must not cross into the caller
// (the platform's client code), so it becomes E_FAIL.
template <class Query>
HRESULT TcxAccessibilityHelper::Answer(Query query) {
    // With the owner gone no operation may run, since overrides may rely on it. The caller gets
    // success with the outputs as the query left them, which is why queries clear their outputs
    // before coming here.
    if (!ownerAlive_) return S_OK;
    try {
        return query();
    } catch (const std::exception&) {
        return E_FAIL;
    }
}

// Accepts number 0, the object itself, and numbers from 1 to ChildCount whose child is a simple
// element. A child with its own helper is refused, because it has to be queried through that
// object. With 3 children, -1 and 4 are both E_INVALIDARG.
HRESULT TcxAccessibilityHelper::CheckChild(const TAccVariant& child, int& identifier) {
    identifier = 0;
    if (child.vt != TAccVariant::VT_I4) return E_INVALIDARG;
    int k = child.lVal;
    // Zero returns before ChildIsSimpleElement is called, so a helper without children need not
    // override that operation.
    if (k == 0) return S_OK;
    if (k < 0 || k > ChildCount()) return E_INVALIDARG;
    if (!ChildIsSimpleElement(k - 1)) return E_INVALIDARG;
    identifier = k - 1;
    return S_OK;
}

// Expects an integer result holding a child number of at least 1, never 0. Number 3 asks about
// index 2: a simple element leaves the 3 in place, otherwise the result becomes that child's
// object with a reference added. If ChildHelper gives none, the result is still of the object kind
// but holds null.
void TcxAccessibilityHelper::ApplyChildRule(TAccVariant& result) {
    int index = result.lVal - 1;
    if (ChildIsSimpleElement(index)) return;
    TcxAccessibilityHelper* helper = ChildHelper(index);
    result = {TAccVariant::VT_DISPATCH, 0, helper ? static_cast<IAccessible*>(AddRefed(helper)) : nullptr};
}

HRESULT TcxAccessibilityHelper::GetTypeInfoCount(unsigned*) { return E_NOTIMPL; }
HRESULT TcxAccessibilityHelper::GetTypeInfo(unsigned, unsigned, void**) { return E_NOTIMPL; }
HRESULT TcxAccessibilityHelper::GetIDsOfNames(const std::u16string*, unsigned, unsigned, long*) {
    return E_NOTIMPL;
}
HRESULT TcxAccessibilityHelper::Invoke(long, unsigned, unsigned, void*, TAccVariant*) { return E_NOTIMPL; }

HRESULT TcxAccessibilityHelper::get_accParent(IDispatch** parent) {
    *parent = nullptr;
    return Answer([&]() -> HRESULT {
        // A parent helper takes precedence; the window lookup below is only for a helper at the
        // top of its chain.
        if (TcxAccessibilityHelper* helper = ParentHelper()) {
            *parent = AddRefed(helper);
            return S_OK;
        }
        platform::HWND window = OwnerWindow();
        if (!window || !accessibleObjectFromWindow) return S_FALSE;
        bool child = (platform::GetWindowLongPtr(window, platform::GWL_STYLE) & platform::WS_CHILD) != 0;
        // Only a window with the child style is asked for its parent. For other top-level windows
        // GetParent can return the owner window, so the desktop is used instead.
        platform::HWND above = child ? platform::GetParent(window) : platform::GetDesktopWindow();
        void* object = nullptr;
        // The object is requested as IAccessible, which makes the cast from the untyped pointer
        // below valid. It is passed on without another _AddRef here.
        if (accessibleObjectFromWindow(above, 0, IID_IAccessible, &object) != S_OK || !object) return S_FALSE;
        *parent = static_cast<IAccessible*>(object);
        return S_OK;
    });
}

HRESULT TcxAccessibilityHelper::get_accChildCount(long* count) {
    *count = 0;
    return Answer([&]() -> HRESULT {
        *count = ChildCount();
        return S_OK;
    });
}

HRESULT TcxAccessibilityHelper::get_accChild(TAccVariant child, IDispatch** object) {
    *object = nullptr;
    return Answer([&]() -> HRESULT {
        if (child.vt != TAccVariant::VT_I4) return E_INVALIDARG;
        int k = child.lVal;
        // Unlike CheckChild, this refuses 0, because the object is not its own child.
        if (k < 1 || k > ChildCount()) return E_INVALIDARG;
        // A simple element has no object to give, so S_FALSE with a null pointer tells the caller
        // to keep using this object together with the child number.
        if (ChildIsSimpleElement(k - 1)) return S_FALSE;
        TcxAccessibilityHelper* helper = ChildHelper(k - 1);
        if (!helper) return S_FALSE;
        *object = AddRefed(helper);
        return S_OK;
    });
}

HRESULT TcxAccessibilityHelper::get_accName(TAccVariant child, std::string* name) {
    ClearText(name);
    return Answer([&]() -> HRESULT {
        int id;
        if (HRESULT r = CheckChild(child, id); r != S_OK) return r;
        NameText(id, *name);
        // There is no support bit for names, so an empty text is the way a helper reports that it
        // has none. Role and state are likewise answered without asking Supports.
        return name->empty() ? S_FALSE : S_OK;
    });
}

HRESULT TcxAccessibilityHelper::get_accValue(TAccVariant child, std::string* value) {
    ClearText(value);
    return Answer([&]() -> HRESULT {
        int id;
        if (HRESULT r = CheckChild(child, id); r != S_OK) return r;
        // A helper that reports cxAccPropValue must override ValueText, because the base version
        // throws. An empty value still counts as success, unlike an empty name or description.
        if (!Supports(id, cxAccPropValue)) return DISP_E_MEMBERNOTFOUND;
        ValueText(id, *value);
        return S_OK;
    });
}

HRESULT TcxAccessibilityHelper::get_accDescription(TAccVariant child, std::string* description) {
    ClearText(description);
    return Answer([&]() -> HRESULT {
        int id;
        if (HRESULT r = CheckChild(child, id); r != S_OK) return r;
        if (!Supports(id, cxAccPropDescription)) return DISP_E_MEMBERNOTFOUND;
        DescriptionText(id, *description);
        return description->empty() ? S_FALSE : S_OK;
    });
}

HRESULT TcxAccessibilityHelper::get_accRole(TAccVariant child, TAccVariant* role) {
    *role = {};
    return Answer([&]() -> HRESULT {
        int id;
        if (HRESULT r = CheckChild(child, id); r != S_OK) return r;
        *role = TAccVariant::Int(static_cast<std::int32_t>(RoleOf(id)));
        return S_OK;
    });
}

HRESULT TcxAccessibilityHelper::get_accState(TAccVariant child, TAccVariant* state) {
    *state = {};
    return Answer([&]() -> HRESULT {
        int id;
        if (HRESULT r = CheckChild(child, id); r != S_OK) return r;
        *state = TAccVariant::Int(static_cast<std::int32_t>(StateOf(id)));
        return S_OK;
    });
}

HRESULT TcxAccessibilityHelper::get_accHelp(TAccVariant, std::string* help) {
    ClearText(help);
    // Going through Answer matters even for a fixed refusal: a detached helper returns S_OK here,
    // a live one DISP_E_MEMBERNOTFOUND.
    return Answer([] { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT TcxAccessibilityHelper::get_accHelpTopic(std::string* helpFile, TAccVariant, long* topic) {
    ClearText(helpFile);
    if (topic) *topic = 0;
    return Answer([] { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT TcxAccessibilityHelper::get_accKeyboardShortcut(TAccVariant child, std::string* shortcut) {
    ClearText(shortcut);
    return Answer([&]() -> HRESULT {
        int id;
        if (HRESULT r = CheckChild(child, id); r != S_OK) return r;
        if (!Supports(id, cxAccPropKeyboardShortcut)) return DISP_E_MEMBERNOTFOUND;
        platform::TShortCut code = 0;
        std::string caption;
        // The operation may supply a caption, a key code or both. The hot key marked in the
        // caption wins, and the key code is turned into text only when the caption yields nothing.
        KeyboardShortcut(id, code, caption);
        *shortcut = CaptionHotKeyText(caption);
        if (shortcut->empty()) *shortcut = platform::ShortCutToText(code);
        return shortcut->empty() ? S_FALSE : S_OK;
    });
}

HRESULT TcxAccessibilityHelper::get_accFocus(TAccVariant* child) {
    *child = {};
    return Answer([&]() -> HRESULT {
        // Focus is a property of the whole object, so support is asked for identifier 0.
        if (!Supports(0, cxAccPropFocus)) return DISP_E_MEMBERNOTFOUND;
        bool childFocused = false;
        int index = 0;
        if (!FocusedChild(childFocused, index)) return S_FALSE;
        *child = TAccVariant::Int(childFocused ? index + 1 : 0);
        if (childFocused) ApplyChildRule(*child);
        return S_OK;
    });
}

HRESULT TcxAccessibilityHelper::get_accSelection(TAccVariant* children) {
    *children = {};
    return Answer([] { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT TcxAccessibilityHelper::get_accDefaultAction(TAccVariant child, std::string* action) {
    ClearText(action);
    return Answer([&]() -> HRESULT {
        int id;
        if (HRESULT r = CheckChild(child, id); r != S_OK) return r;
        if (!Supports(id, cxAccPropDefaultAction)) return DISP_E_MEMBERNOTFOUND;
        DefaultActionText(id, *action);
        return S_OK;
    });
}

HRESULT TcxAccessibilityHelper::accSelect(long, TAccVariant) {
    return Answer([] { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT TcxAccessibilityHelper::accLocation(long* left, long* top, long* width, long* height,
                                            TAccVariant child) {
    *left = *top = *width = *height = 0;
    return Answer([&]() -> HRESULT {
        int id;
        if (HRESULT r = CheckChild(child, id); r != S_OK) return r;
        // Support is asked of the object itself even when a child's bounds are wanted, so one
        // answer covers the object and its children.
        if (!Supports(0, cxAccPropLocationAndNavigation)) return DISP_E_MEMBERNOTFOUND;
        platform::TRect r{};
        ScreenBounds(id, r);
        *left = r.Left;
        *top = r.Top;
        *width = r.Right - r.Left;
        *height = r.Bottom - r.Top;
        return S_OK;
    });
}

HRESULT TcxAccessibilityHelper::accNavigate(long direction, TAccVariant start, TAccVariant* end) {
    *end = {};
    return Answer([&]() -> HRESULT {
        if (!Supports(0, cxAccPropLocationAndNavigation)) return DISP_E_MEMBERNOTFOUND;
        if (start.vt != TAccVariant::VT_I4) return E_INVALIDARG;
        int k = start.lVal;
        bool toChild = direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD;
        // Starting from the object itself, first and last child are looked up here, while the
        // other directions concern its siblings and are left to the parent.
        if (k == 0) {
            if (toChild) {
                int count = ChildCount();
                if (count == 0) return S_FALSE;
                *end = TAccVariant::Int(direction == NAVDIR_FIRSTCHILD ? 1 : count);
                // Turns the number into the child's own object when that child is not a simple
                // element.
                ApplyChildRule(*end);
                return S_OK;
            }
            TcxAccessibilityHelper* parent = ParentHelper();
            if (!parent) return S_FALSE;
            IAccessible* parentAccessible = parent;
            // The parent repeats the query with this helper's child number as the start: index 1
            // is passed as 2. That call goes through the parent's own Answer and needs the parent
            // to support navigation too. Its result is returned unchanged.
            return parentAccessible->accNavigate(direction, TAccVariant::Int(parent->IndexOfChild(this) + 1), end);
        }
        // A numbered child has no children reachable from here, so asking for its first or last
        // child is an invalid argument. The start need not be a simple element, because a child
        // with its own helper forwards its sibling moves to this point.
        if (toChild || k < 0 || k > ChildCount()) return E_INVALIDARG;
        int mapped;
        switch (direction) {
            case NAVDIR_DOWN: mapped = cxNavDown; break;
            case NAVDIR_LEFT: mapped = cxNavLeft; break;
            case NAVDIR_RIGHT: mapped = cxNavRight; break;
            case NAVDIR_NEXT: mapped = cxNavNext; break;
            case NAVDIR_PREVIOUS: mapped = cxNavPrevious; break;
            // Up shares this branch with any direction value not listed above.
            default: mapped = cxNavUp; break;
        }
        int target = NavigateFrom(k - 1, mapped);
        // NavigateFrom signals that there is nowhere to go by returning the index it was given.
        if (target == k - 1) return S_FALSE;
        *end = TAccVariant::Int(target + 1);
        ApplyChildRule(*end);
        return S_OK;
    });
}

HRESULT TcxAccessibilityHelper::accHitTest(long x, long y, TAccVariant* child) {
    *child = {};
    return Answer([&]() -> HRESULT {
        if (!Supports(0, cxAccPropLocationAndNavigation)) return DISP_E_MEMBERNOTFOUND;
        platform::TRect bounds{};
        ScreenBounds(0, bounds);
        // The right and bottom edges lie outside: with left 10 and right 30, x from 10 to 29 is a
        // hit. Points outside never reach HitTestAt.
        if (x < bounds.Left || x >= bounds.Right || y < bounds.Top || y >= bounds.Bottom) return S_FALSE;
        int index = 0;
        switch (HitTestAt(static_cast<int>(x), static_cast<int>(y), index)) {
            case 1:
                *child = TAccVariant::Int(0);
                return S_OK;
            case 2:
                *child = TAccVariant::Int(index + 1);
                // The number is replaced by an object when the child hit has its own helper, so
                // the caller can continue the hit test there.
                ApplyChildRule(*child);
                return S_OK;
            default:
                return S_FALSE;
        }
    });
}

HRESULT TcxAccessibilityHelper::accDoDefaultAction(TAccVariant child) {
    return Answer([&]() -> HRESULT {
        int id;
        if (HRESULT r = CheckChild(child, id); r != S_OK) return r;
        if (!Supports(id, cxAccPropDefaultAction)) return DISP_E_MEMBERNOTFOUND;
        DoDefaultAction(id);
        return S_OK;
    });
}

HRESULT TcxAccessibilityHelper::put_accName(TAccVariant, const std::string&) {
    return Answer([] { return DISP_E_MEMBERNOTFOUND; });
}

// Support for reading and writing is the same bit. The base SetValueText ignores the text, so a
// helper that reports cxAccPropValue without overriding it returns success and changes nothing.
HRESULT TcxAccessibilityHelper::put_accValue(TAccVariant child, const std::string& value) {
    return Answer([&]() -> HRESULT {
        int id;
        if (HRESULT r = CheckChild(child, id); r != S_OK) return r;
        if (!Supports(id, cxAccPropValue)) return DISP_E_MEMBERNOTFOUND;
        SetValueText(id, value);
        return S_OK;
    });
}

HRESULT TcxAccessibilityHelper::GetWindow(platform::HWND* window) {
    *window = nullptr;
    return Answer([&]() -> HRESULT {
        *window = OwnerWindow();
        return S_OK;
    });
}

// Bypasses Answer, so the result does not depend on the owner.
HRESULT TcxAccessibilityHelper::ContextSensitiveHelp(bool) { return S_OK; }

// Only the flag changes: the owner pointer keeps its old value, so check OwnerAlive before using
// Owner. An override must still call this version, or Answer would go on running operations after
// the owner is gone.
void TcxAccessibilityHelper::DetachOwner() { ownerAlive_ = false; }
// Must be overridden together with ChildCount. While the count is 0, the range checks stop child
// numbers before they get here.
bool TcxAccessibilityHelper::ChildIsSimpleElement(int) { throw EdxException(""); }
void TcxAccessibilityHelper::DoDefaultAction(int) {}
bool TcxAccessibilityHelper::FocusedChild(bool& childFocused, int& index) {
    childFocused = false;
    index = 0;
    return false;
}
TcxAccessibilityHelper* TcxAccessibilityHelper::ChildHelper(int) { return nullptr; }
int TcxAccessibilityHelper::ChildCount() { return 0; }
// Needed by any helper that its children return from ParentHelper, because a child's sibling
// navigation asks for its index.
int TcxAccessibilityHelper::IndexOfChild(TcxAccessibilityHelper*) { throw EdxException(""); }
void TcxAccessibilityHelper::DefaultActionText(int, std::string& text) { text.clear(); }
void TcxAccessibilityHelper::DescriptionText(int, std::string& text) { text.clear(); }
int TcxAccessibilityHelper::HitTestAt(int, int, int& index) {
    index = 0;
    return 0;
}
void TcxAccessibilityHelper::KeyboardShortcut(int, platform::TShortCut& shortcut, std::string& caption) {
    shortcut = 0;
    caption.clear();
}
void TcxAccessibilityHelper::NameText(int, std::string& text) { text.clear(); }
platform::HWND TcxAccessibilityHelper::OwnerWindow() { return nullptr; }
TcxAccessibilityHelper* TcxAccessibilityHelper::ParentHelper() { return nullptr; }
std::uint32_t TcxAccessibilityHelper::RoleOf(int) { return 0; }
int TcxAccessibilityHelper::CanSelect() { return 0; }
std::uint32_t TcxAccessibilityHelper::StateOf(int) { return 0; }
// No bits means the base helper refuses value, description, focus, location, navigation, hit
// testing, shortcut and default action; parent, child count, name, role and state are still
// answered.
unsigned TcxAccessibilityHelper::SupportedProperties(int) { return 0; }
void TcxAccessibilityHelper::ValueText(int, std::string&) { throw EdxException(""); }
// Reached only from a valid child number, so a helper without children can leave it alone; one
// that supports navigation among children must override it.
int TcxAccessibilityHelper::NavigateFrom(int, int) { throw EdxException(""); }
void TcxAccessibilityHelper::SetValueText(int, const std::string&) {}
void TcxAccessibilityHelper::ScreenBounds(int, platform::TRect& bounds) { bounds = {}; }

// A doubled ampersand stands for a literal one and is skipped as a pair. In "Save && &Exit" the
// pair at 5 and 6 is passed over, and the mark at 8 gives "E". A single ampersand at the very end
// marks nothing, since the loop stops while a following character still exists.
std::string CaptionHotKeyText(const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        // The hot key may take more than one byte, so its whole length is cut out before
        // upper-casing.
        int length = CharByteLength(caption, i + 1);
        return platform::AnsiUpperCase(caption.substr(i + 1, static_cast<std::size_t>(length)));
    }
    return {};
}

TAccessibleObjectFromWindowProc BoundAccessibleObjectFromWindow() { return accessibleObjectFromWindow; }

void LoadAccessibilityLibrary(TAccessibleObjectFromWindowProc entry) {
    // When the platform lacks the library, the entry is dropped even if one was given, and
    // get_accParent then answers S_FALSE for a helper without a parent helper.
    accessibleObjectFromWindow = platform::IsOptionalFunctionPresent("oleacc") ? entry : nullptr;
}

void FreeAccessibilityLibrary() { accessibleObjectFromWindow = nullptr; }

void AddAccessibilityUnits() {
    // The load runs with its default null entry, so registering the unit binds nothing by itself;
    // a caller with a real entry must pass it to LoadAccessibilityLibrary.
    platform::AddUnit("cxAccessibility", [] { LoadAccessibilityLibrary(); }, [] { FreeAccessibilityLibrary(); });
}

}  // namespace foundation
