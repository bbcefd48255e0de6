// Small helpers of the class helpers.
#include "ui/foundation/core/class_utils.h"

#include "platform/rtl/component.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/lists.h"
#include "platform/rtl/textcase.h"
#include "platform/user/message_loop.h"

namespace foundation {

namespace {
// Gathers independent helpers, the larger ones dealing with component names. MakeUniqueItemName
// reduces a base name to identifier characters, may put part of the class name in front and then
// counts upwards until the owner has no other component of that name. RenameOwnedComponents swaps
// a name prefix. Prefix tests ignore case, and text is walked by UTF-8 character, not by byte.
bool StartsWithText(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && platform::SameText(text.substr(0, prefix.size()), prefix);
}

bool IsIdentChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The base name's letters, digits and "_"; other characters leave whole.
std::string IdentCharsOf(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        // The length is at least 1 for a position inside the text, so the loop always advances.
        const int length = CharByteLength(text, i);
        if (length == 1 && IsIdentChar(static_cast<unsigned char>(text[i]))) result += text[i];
        i += static_cast<std::size_t>(length);
    }
    return result;
}

// The given prefix is tried before the plain "T": with the prefix "TcxGrid", "TcxGridColumn"
// becomes "Column", while "TButton" becomes "Button".
std::string ClassPart(const std::string& className, const std::string& classPrefix) {
    if (!classPrefix.empty() && StartsWithText(className, classPrefix)) return className.substr(classPrefix.size());
    if (!className.empty() && (className[0] == 'T' || className[0] == 't')) return className.substr(1);
    return className;
}
}  // namespace

void CallNotifyEvent(const platform::TNotifyEvent& event, platform::TObject* sender) {
    if (event) event(sender);
}

void CopyListItems(const platform::TList& source, platform::TList& destination) {
    destination.SetCount(source.Count());
    for (int i = 0; i < source.Count(); ++i) destination.Put(i, source.Get(i));
}

platform::TPersistent* PersistentOwner(platform::TPersistent* persistent) { return persistent->GetOwner(); }

std::string MakeUniqueItemName(platform::TComponent* owner, platform::TComponent* parentComponent,
                               platform::TComponent* item, const std::string& classPrefix,
                               const std::string& baseName) {
    std::string stem = IdentCharsOf(baseName);
    // A component name cannot start with a digit, so the class part goes in front: "2nd" for a
    // "TcxGridColumn" with the prefix "TcxGrid" gives "Column2nd".
    if ((stem.empty() || (stem[0] >= '0' && stem[0] <= '9')) && item)
        stem = ClassPart(item->ClassName(), classPrefix) + stem;
    if (parentComponent) stem = parentComponent->Name() + stem;
    for (int number = baseName.empty() ? 1 : 0;; ++number) {
        const std::string candidate = number > 0 ? stem + std::to_string(number) : stem;
        platform::TComponent* bearer = owner ? owner->FindComponent(candidate) : nullptr;
        // A name the item already bears counts as free, so the item can keep it. Without an owner
        // the first candidate is taken.
        if (!bearer || bearer == item) return candidate;
    }
}

void RenameOwnedComponents(platform::TComponent* container, platform::TComponent* owner,
                           const std::string& newPrefix,
                           const std::function<platform::TComponent*(int index)>& enumerator, int count,
                           const std::string& oldPrefix) {
    if (container && container->HasState(platform::csAncestor)) return;
    for (int i = 0; i < count; ++i) {
        platform::TComponent* component = enumerator(i);
        if (!component || component->Owner() != owner) continue;
        const std::string& name = component->Name();
        // A name equal to the old prefix is skipped too, so some text always remains after it.
        // Changing "Grid1" to "Main" turns "grid1Column2" into "MainColumn2".
        if (name.size() <= oldPrefix.size() || !StartsWithText(name, oldPrefix)) continue;
        try {
            component->SetName(newPrefix + name.substr(oldPrefix.size()));
        } catch (const platform::EComponentError&) {
        }
    }
}

int DivRoundUp(int a, int b) { return a / b + (a % b != 0 ? 1 : 0); }

int MidPointFloor(int a, int b) {
    // The sum is taken in 64 bits so that two large ints cannot overflow. Division truncates
    // towards zero, so negative sums are rounded by hand: -3 gives -(4 / 2) = -2.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(sum >= 0 ? sum / 2 : -((-sum + 1) / 2));
}

int CharByteLength(const std::string& text, std::size_t position) {
    if (position >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[position]);
    // The lead byte announces the length; a stray continuation byte counts as a single character.
    int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    int whole = 1;
    // Only continuation bytes really present are counted, so a sequence cut short by the end of
    // the text or by another character yields a smaller length.
    while (whole < length && position + whole < text.size() &&
           (static_cast<unsigned char>(text[position + whole]) & 0xC0) == 0x80)
        ++whole;
    return whole;
}

void InstallThreadHook(platform::HHOOK& hook, int kind, platform::HOOKPROC proc) {
    hook = platform::SetWindowsHookEx(kind, proc, nullptr, 0);
}

void RemoveThreadHook(platform::HHOOK& hook) {
    if (hook) platform::UnhookWindowsHookEx(hook);
    // Clearing the handle makes a second call harmless.
    hook = nullptr;
}

}  // namespace foundation
