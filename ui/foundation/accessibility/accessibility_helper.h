// The accessibility helper: the reference-counted object that answers the
// platform's accessibility queries (IAccessible with IDispatch, IOleWindow)
// for a drawn library object that has no window of its own, turning each
// query into one of its virtual operations, and the run-time binding of the
// platform's accessibility library.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/geometry.h"
#include "platform/rtl/shortcut.h"
#include "platform/user/scrollbar.h"
#include "platform/user/types.h"
#include "ui/foundation/core/interfaces.h"

namespace foundation {

using HRESULT = long;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<long>(static_cast<int>(0x80004001u));
inline constexpr HRESULT E_FAIL = static_cast<long>(static_cast<int>(0x80004005u));
inline constexpr HRESULT E_INVALIDARG = static_cast<long>(static_cast<int>(0x80070057u));
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<long>(static_cast<int>(0x80020003u));

inline constexpr TInterfaceID IID_IDispatch = "{00020400-0000-0000-C000-000000000046}";
inline constexpr TInterfaceID IID_IAccessible = "{618736E0-3C3D-11CF-810C-00AA00389B71}";
inline constexpr TInterfaceID IID_IOleWindow = "{00000114-0000-0000-C000-000000000046}";
inline constexpr TInterfaceID IID_IcxAccessibilityHelper = "{D4890860-09B2-4648-BD9E-DFFBD140E5F1}";

// Navigation directions of the platform.
enum : long {
    NAVDIR_UP = 1, NAVDIR_DOWN = 2, NAVDIR_LEFT = 3, NAVDIR_RIGHT = 4,
    NAVDIR_NEXT = 5, NAVDIR_PREVIOUS = 6, NAVDIR_FIRSTCHILD = 7, NAVDIR_LASTCHILD = 8,
};
// The helper's own navigation directions.
enum : int { cxNavLeft = 0, cxNavUp = 1, cxNavRight = 2, cxNavDown = 3, cxNavPrevious = 4, cxNavNext = 5 };
// Properties a helper supports (SupportedProperties).
enum : unsigned {
    cxAccPropDefaultAction = 1, cxAccPropDescription = 2, cxAccPropFocus = 4,
    cxAccPropLocationAndNavigation = 8, cxAccPropKeyboardShortcut = 16, cxAccPropValue = 32,
};

class IAccessible;

// The variant the queries take and give: empty, a 32-bit integer (a child
// number, a role or state bits) or an object.
struct TAccVariant {
    enum : std::uint16_t { VT_EMPTY = 0, VT_I4 = 3, VT_DISPATCH = 9 };
    std::uint16_t vt = VT_EMPTY;
    std::int32_t lVal = 0;
    IAccessible* pdispVal = nullptr;

    static TAccVariant Int(std::int32_t value) { return {VT_I4, value, nullptr}; }
};

class IDispatch : public IInterface {
public:
    virtual HRESULT GetTypeInfoCount(unsigned* count) = 0;
    virtual HRESULT GetTypeInfo(unsigned index, unsigned locale, void** typeInfo) = 0;
    virtual HRESULT GetIDsOfNames(const std::u16string* names, unsigned count, unsigned locale,
                                  long* ids) = 0;
    virtual HRESULT Invoke(long id, unsigned locale, unsigned flags, void* params,
                           TAccVariant* result) = 0;

protected:
    ~IDispatch() = default;
};

// Texts cross as UTF-8. Objects handed out carry a reference the caller
// releases.
class IAccessible : public IDispatch {
public:
    virtual HRESULT get_accParent(IDispatch** parent) = 0;
    virtual HRESULT get_accChildCount(long* count) = 0;
    virtual HRESULT get_accChild(TAccVariant child, IDispatch** object) = 0;
    virtual HRESULT get_accName(TAccVariant child, std::string* name) = 0;
    virtual HRESULT get_accValue(TAccVariant child, std::string* value) = 0;
    virtual HRESULT get_accDescription(TAccVariant child, std::string* description) = 0;
    virtual HRESULT get_accRole(TAccVariant child, TAccVariant* role) = 0;
    virtual HRESULT get_accState(TAccVariant child, TAccVariant* state) = 0;
    virtual HRESULT get_accHelp(TAccVariant child, std::string* help) = 0;
    virtual HRESULT get_accHelpTopic(std::string* helpFile, TAccVariant child, long* topic) = 0;
    virtual HRESULT get_accKeyboardShortcut(TAccVariant child, std::string* shortcut) = 0;
    virtual HRESULT get_accFocus(TAccVariant* child) = 0;
    virtual HRESULT get_accSelection(TAccVariant* children) = 0;
    virtual HRESULT get_accDefaultAction(TAccVariant child, std::string* action) = 0;
    virtual HRESULT accSelect(long flags, TAccVariant child) = 0;
    virtual HRESULT accLocation(long* left, long* top, long* width, long* height, TAccVariant child) = 0;
    virtual HRESULT accNavigate(long direction, TAccVariant start, TAccVariant* end) = 0;
    virtual HRESULT accHitTest(long x, long y, TAccVariant* child) = 0;
    virtual HRESULT accDoDefaultAction(TAccVariant child) = 0;
    virtual HRESULT put_accName(TAccVariant child, const std::string& name) = 0;
    virtual HRESULT put_accValue(TAccVariant child, const std::string& value) = 0;

protected:
    ~IAccessible() = default;
};

class IOleWindow : public IInterface {
public:
    virtual HRESULT GetWindow(platform::HWND* window) = 0;
    virtual HRESULT ContextSensitiveHelp(bool enterMode) = 0;

protected:
    ~IOleWindow() = default;
};

class TcxAccessibilityHelper;

class IcxAccessibilityHelper : public IInterface {
public:
    virtual TcxAccessibilityHelper* GetHelper() = 0;
    virtual void OwnerObjectDestroyed() = 0;

protected:
    ~IcxAccessibilityHelper() = default;
};

// Lives while interface references are held: it starts with none and frees
// itself when the last is released.
class TcxAccessibilityHelper : public platform::Derive<TcxAccessibilityHelper, platform::TObject>,
                               public IAccessible,
                               public IOleWindow,
                               public IcxAccessibilityHelper {
public:
    explicit TcxAccessibilityHelper(platform::TObject* owner);

    long QueryInterface(TInterfaceID iid, void** object) override;
    int _AddRef() override;
    int _Release() override;

    platform::TObject* Owner() const { return owner_; }
    bool OwnerAlive() const { return ownerAlive_; }
    // Follows ParentHelper up to the helper that has none.
    TcxAccessibilityHelper* RootHelper();
    // The object's own state lacks the invisible bit.
    bool IsVisible();

    TcxAccessibilityHelper* GetHelper() override { return this; }
    void OwnerObjectDestroyed() override { DetachOwner(); }

    HRESULT GetTypeInfoCount(unsigned* count) override;
    HRESULT GetTypeInfo(unsigned index, unsigned locale, void** typeInfo) override;
    HRESULT GetIDsOfNames(const std::u16string* names, unsigned count, unsigned locale, long* ids) override;
    HRESULT Invoke(long id, unsigned locale, unsigned flags, void* params, TAccVariant* result) override;

    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accChild(TAccVariant child, IDispatch** object) override;
    HRESULT get_accName(TAccVariant child, std::string* name) override;
    HRESULT get_accValue(TAccVariant child, std::string* value) override;
    HRESULT get_accDescription(TAccVariant child, std::string* description) override;
    HRESULT get_accRole(TAccVariant child, TAccVariant* role) override;
    HRESULT get_accState(TAccVariant child, TAccVariant* state) override;
    HRESULT get_accHelp(TAccVariant child, std::string* help) override;
    HRESULT get_accHelpTopic(std::string* helpFile, TAccVariant child, long* topic) override;
    HRESULT get_accKeyboardShortcut(TAccVariant child, std::string* shortcut) override;
    HRESULT get_accFocus(TAccVariant* child) override;
    HRESULT get_accSelection(TAccVariant* children) override;
    HRESULT get_accDefaultAction(TAccVariant child, std::string* action) override;
    HRESULT accSelect(long flags, TAccVariant child) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, TAccVariant child) override;
    HRESULT accNavigate(long direction, TAccVariant start, TAccVariant* end) override;
    HRESULT accHitTest(long x, long y, TAccVariant* child) override;
    HRESULT accDoDefaultAction(TAccVariant child) override;
    HRESULT put_accName(TAccVariant child, const std::string& name) override;
    HRESULT put_accValue(TAccVariant child, const std::string& value) override;

    HRESULT GetWindow(platform::HWND* window) override;
    HRESULT ContextSensitiveHelp(bool enterMode) override;

protected:
    ~TcxAccessibilityHelper() override = default;

    // A child identifier: 0 is the object itself, otherwise a child index.
    virtual void DetachOwner();
    virtual bool ChildIsSimpleElement(int index);
    virtual void DoDefaultAction(int child);
    virtual bool FocusedChild(bool& childFocused, int& index);
    virtual TcxAccessibilityHelper* ChildHelper(int index);
    virtual int ChildCount();
    virtual int IndexOfChild(TcxAccessibilityHelper* child);
    virtual void DefaultActionText(int child, std::string& text);
    virtual void DescriptionText(int child, std::string& text);
    // 0 nothing, 1 the object itself, 2 the child at `index`.
    virtual int HitTestAt(int screenX, int screenY, int& index);
    virtual void KeyboardShortcut(int child, platform::TShortCut& shortcut, std::string& caption);
    virtual void NameText(int child, std::string& text);
    virtual platform::HWND OwnerWindow();
    virtual TcxAccessibilityHelper* ParentHelper();
    virtual std::uint32_t RoleOf(int child);
    virtual int CanSelect();
    virtual std::uint32_t StateOf(int child);
    virtual unsigned SupportedProperties(int child);
    virtual void ValueText(int child, std::string& text);
    virtual int NavigateFrom(int index, int direction);
    virtual void SetValueText(int child, const std::string& text);
    virtual void ScreenBounds(int child, platform::TRect& bounds);

private:
    // S_OK and the identifier to pass on, or the failure.
    HRESULT CheckChild(const TAccVariant& child, int& identifier);
    // Child number k >= 1 about to be returned: an object for a child that
    // answers for itself.
    void ApplyChildRule(TAccVariant& result);
    bool Supports(int child, unsigned property) { return (SupportedProperties(child) & property) != 0; }
    template <class Query>
    HRESULT Answer(Query query);

    platform::TObject* owner_;
    bool ownerAlive_ = true;
    int refCount_ = 0;
};

// The hot-key character of a caption upper-cased (the character after a
// single "&"); empty when it has none.
std::string CaptionHotKeyText(const std::string& caption);

// The bound entry of the platform's accessibility library that gives the
// accessible object of a window; null while the library is not loaded.
using TAccessibleObjectFromWindowProc = HRESULT (*)(platform::HWND window, std::uint32_t objectId,
                                                    TInterfaceID iid, void** object);
TAccessibleObjectFromWindowProc BoundAccessibleObjectFromWindow();
// Loads the library when the platform has it; its entry is taken from
// `entry` (the platform offers no library of its own, so none is bound
// unless one is given).
void LoadAccessibilityLibrary(TAccessibleObjectFromWindowProc entry = nullptr);
void FreeAccessibilityLibrary();

void AddAccessibilityUnits();

}  // namespace foundation
