// The look-and-feel object, its controller and the root.
#include "ui/foundation/lookandfeel/look_and_feel.h"

#include <vector>

#include "platform/rtl/filer.h"
#include "platform/rtl/units.h"
#include "ui/foundation/lookandfeel/styles.h"
#include "ui/foundation/painters/flat_painter.h"
#include "ui/foundation/painters/native_painter.h"
#include "ui/foundation/painters/office11_painter.h"
#include "ui/foundation/painters/palette_notifier.h"
#include "ui/foundation/painters/standard_painter.h"
#include "ui/foundation/painters/ultraflat_painter.h"

namespace foundation {

using namespace platform;

namespace {

// Resolves the kind, native style and skin a control draws with along a chain of look-and-feel
// objects. An object holds its own values in data_ with a bit for each in assignedValues_; a value
// without its bit comes from the master, or from root when no master is set. The results are
// cached in current_, which the getters and the followers read. Setters, a new master, and skin or
// system colour changes meet in NotifyChanged, which renews the cache, picks the painter and then
// tells the listeners. The controller forwards to root. An object made before root exists is not
// enlisted with it by its constructor.
TcxLookAndFeel* root = nullptr;
int controllerCount = 0;

TcxLookAndFeelPainterClass PainterOfKind(TcxLookAndFeelKind kind) {
    switch (kind) {
        case lfFlat: return TcxFlatLookAndFeelPainter::Class();
        case lfStandard: return TcxStandardLookAndFeelPainter::Class();
        case lfOffice11: return TcxOffice11LookAndFeelPainter::Class();
        default: return TcxUltraFlatLookAndFeelPainter::Class();
    }
}

IcxLookAndFeelListener* ListenerOf(TObject* object) { return dynamic_cast<IcxLookAndFeelListener*>(object); }

bool Has(TcxLookAndFeelValues values, TcxLookAndFeelValue value) { return (values & LookAndFeelValueBit(value)) != 0; }

}  // namespace

TcxLookAndFeel* RootLookAndFeelInstance() { return root; }
int LookAndFeelControllerCount() { return controllerCount; }

void CreateRootLookAndFeel() {
    if (root) return;
    auto* created = new TcxLookAndFeel(nullptr);
    created->MarkRoot();
    // Published only now: the constructor follows root when it is set, so the new object follows
    // nobody and keeps the default values.
    root = created;
}

void FreeRootLookAndFeel() {
    delete root;
    root = nullptr;
    // The destructor drops its listeners without counting the controllers down, so the count is
    // cleared here.
    controllerCount = 0;
}

// Form streaming creates styles by class name.
void AddLookAndFeelUnits() {
    AddUnit("cxLookAndFeels", &CreateRootLookAndFeel, &FreeRootLookAndFeel);
    AddUnit(
        "cxStyles", [] { RegisterClass(TcxStyle::StaticClass()); },
        [] { UnRegisterClass(TcxStyle::StaticClass()); });
}

TcxLookAndFeel::TcxLookAndFeel(TPersistent* owner) : Derive(owner) {
    current_ = data_;
    notifier_ = std::make_unique<TcxSystemPaletteChangedNotifier>(false);
    notifier_->OnSystemColorsChanged = [this] { SystemColorsChanged(); };
    if (root) {
        root->AddFollower(this);
        UpdateCurrentState();
    }
    ResolvePainter();
}

TcxLookAndFeel::~TcxLookAndFeel() {
    if (skinListening_ && SkinPainterRegistry()) SkinPainterRegistry()->RemoveListener(this);
    notifier_.reset();
    // While set, RemoveChangeListener and NotifyChanged do nothing here: followers that move to
    // the root from MasterDestroying leave this list alone, and it is cleared as a whole below.
    destroying_ = true;
    std::vector<TObject*> snapshot;
    for (int i = 0; i < listeners_.Count(); ++i) snapshot.push_back(listeners_.Items(i));
    for (TObject* object : snapshot)
        if (Listed(object)) ListenerOf(object)->MasterDestroying(this);
    destroying_ = false;
    listeners_.Clear();
    listed_.clear();
    if (TcxLookAndFeel* followed = MasterOrRoot(); followed && followed != this) followed->RemoveChangeListener(this);
    if (root == this) root = nullptr;
}

TcxLookAndFeel* TcxLookAndFeel::MasterOrRoot() const { return master_ ? master_ : root; }

// Effective values.

TcxLookAndFeelKind TcxLookAndFeel::MasterKind() const {
    // MasterOrRoot gives the root itself here, and its Kind() is the cached value. Without this
    // line a root whose kind bit is cleared would keep its old kind instead of going back to
    // lfUltraFlat.
    if (isRoot_) return lfUltraFlat;
    const TcxLookAndFeel* followed = MasterOrRoot();
    return followed ? followed->Kind() : lfUltraFlat;
}

bool TcxLookAndFeel::MasterNativeStyle() const {
    if (isRoot_) return false;
    const TcxLookAndFeel* followed = MasterOrRoot();
    return followed && followed->NativeStyle();
}

TdxSkinName TcxLookAndFeel::MasterSkinName() const {
    if (isRoot_) return {};
    const TcxLookAndFeel* followed = MasterOrRoot();
    return followed ? followed->SkinName() : TdxSkinName();
}

TcxLookAndFeelPainterClass TcxLookAndFeel::MasterSkinPainter() const {
    if (isRoot_) return nullptr;
    const TcxLookAndFeel* followed = MasterOrRoot();
    TcxLookAndFeelPainterClass painter = nullptr;
    // Looked up by name, not taken from the master's skinPainter_, which UpdateCurrentState clears
    // in native style: a follower that assigns a native style of false can still draw with the
    // inherited skin.
    if (followed) followed->FindSkinPainter(followed->SkinName(), painter);
    return painter;
}

TcxLookAndFeelKind TcxLookAndFeel::EffectiveKind() const {
    return Has(assignedValues_, lfvKind) ? data_.kind : MasterKind();
}

bool TcxLookAndFeel::EffectiveNativeStyle() const {
    return Has(assignedValues_, lfvNativeStyle) ? data_.nativeStyle : MasterNativeStyle();
}

TdxSkinName TcxLookAndFeel::EffectiveSkinName() const {
    return Has(assignedValues_, lfvSkinName) ? data_.skinName : MasterSkinName();
}

TcxLookAndFeelPainterClass TcxLookAndFeel::EffectiveSkinPainter() const {
    if (!Has(assignedValues_, lfvSkinName)) return MasterSkinPainter();
    TcxLookAndFeelPainterClass painter = nullptr;
    FindSkinPainter(data_.skinName, painter);
    return painter;
}

bool TcxLookAndFeel::FindSkinPainter(const TdxSkinName& name, TcxLookAndFeelPainterClass& painter) const {
    painter = nullptr;
    TcxExtendedStylePainters* registry = SkinPainterRegistry();
    if (name.empty() || !registry) return false;
    if (!registry->PainterByName(name, painter)) painter = nullptr;
    return painter != nullptr;
}

void TcxLookAndFeel::UpdateCurrentState() {
    current_.kind = EffectiveKind();
    current_.nativeStyle = EffectiveNativeStyle();
    current_.skinName = EffectiveSkinName();
    // Native style wins over a skin. A painter given to SetSkinPainter lasts only until this line
    // runs again.
    skinPainter_ = current_.nativeStyle ? nullptr : EffectiveSkinPainter();
}

// Painter resolution.

TcxLookAndFeelPainterClass TcxLookAndFeel::ActivePainter() const {
    return overridePainter_ ? overridePainter_ : current_.painter;
}

TcxLookAndFeelPainterClass TcxLookAndFeel::PainterClassFor(TdxThemedObjectType part) const {
    if (current_.nativeStyle && IsThemePartAvailable(part)) return TcxWinXPLookAndFeelPainter::Class();
    // UpdateCurrentState clears skinPainter_ in native style, so a part without a theme then falls
    // to the kind: lfFlat gives the flat painter.
    return skinPainter_ ? skinPainter_ : PainterOfKind(current_.kind);
}

TcxLookAndFeelPainterClass TcxLookAndFeel::PainterForThemeParts(TdxThemedObjectTypes parts) const {
    if (current_.nativeStyle && ThemesAvailableForParts(parts)) return TcxWinXPLookAndFeelPainter::Class();
    return skinPainter_ ? skinPainter_ : PainterOfKind(current_.kind);
}

void TcxLookAndFeel::ResolvePainter() { current_.painter = PainterForThemeParts(0); }

// Changes.

void TcxLookAndFeel::SetKind(TcxLookAndFeelKind value) {
    const TcxLookAndFeelKind before = current_.kind;
    assignedValues_ |= LookAndFeelValueBit(lfvKind);
    data_.kind = value;
    if (EffectiveKind() != before) NotifyChanged(LookAndFeelValueBit(lfvKind));
}

void TcxLookAndFeel::SetNativeStyle(bool value) {
    const bool before = current_.nativeStyle;
    assignedValues_ |= LookAndFeelValueBit(lfvNativeStyle);
    data_.nativeStyle = value;
    if (EffectiveNativeStyle() != before) NotifyChanged(LookAndFeelValueBit(lfvNativeStyle));
}

void TcxLookAndFeel::SetSkinName(const TdxSkinName& value) {
    const TdxSkinName before = current_.skinName;
    assignedValues_ |= LookAndFeelValueBit(lfvSkinName);
    data_.skinName = value;
    if (EffectiveSkinName() != before) NotifyChanged(LookAndFeelValueBit(lfvSkinName));
}

void TcxLookAndFeel::SetAssignedValues(TcxLookAndFeelValues values) {
    values &= lfvAll;
    if (values == assignedValues_) return;
    // Saved before the mask changes. Clearing the kind bit with data_.kind at lfFlat under an
    // lfStandard master reports a new kind; data_ keeps lfFlat, which applies again once the bit
    // is set.
    SavePreviousState();
    assignedValues_ = values;
    CheckStateChanges();
}

void TcxLookAndFeel::SavePreviousState() {
    previous_.kind = current_.kind;
    previous_.nativeStyle = current_.nativeStyle;
    previous_.skinName = current_.skinName;
}

// Reports the differences from the saved state as one mask: a new kind and a new skin name give 1
// | 4 = 5. Without a difference the mask is 0 and NotifyChanged returns at once.
void TcxLookAndFeel::CheckStateChanges() {
    TcxLookAndFeelValues changed = 0;
    if (EffectiveKind() != previous_.kind) changed |= LookAndFeelValueBit(lfvKind);
    if (EffectiveNativeStyle() != previous_.nativeStyle) changed |= LookAndFeelValueBit(lfvNativeStyle);
    if (EffectiveSkinName() != previous_.skinName) changed |= LookAndFeelValueBit(lfvSkinName);
    NotifyChanged(changed);
}

void TcxLookAndFeel::SyncSkinListening() {
    TcxExtendedStylePainters* registry = SkinPainterRegistry();
    if (!registry) return;
    const bool wanted = skinPainter_ != nullptr;
    if (wanted == skinListening_) return;
    if (wanted)
        registry->AddListener(this);
    else
        registry->RemoveListener(this);
    skinListening_ = wanted;
}

// Each follower listed when the notification starts is told once, if it is
// still listed when its turn comes: one that joins meanwhile waits for the
// next change, one that leaves is not told.
void TcxLookAndFeel::NotifyChanged(TcxLookAndFeelValues changedValues) {
    if (changedValues == 0 || destroying_) return;
    // The object's own state and painter come first, because followers read the state from here in
    // their MasterChanged.
    UpdateCurrentState();
    ResolvePainter();
    SyncSkinListening();
    const int count = listeners_.Count();
    std::vector<TObject*> snapshot;
    snapshot.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) snapshot.push_back(listeners_.Items(i));
    for (TObject* object : snapshot)
        if (Listed(object)) ListenerOf(object)->MasterChanged(this, changedValues);
    if (OnChanged) OnChanged(this, changedValues);
}

void TcxLookAndFeel::MasterChanged(TcxLookAndFeel*, TcxLookAndFeelValues changedValues) {
    // Values assigned here hide the master's change: 7 from Refresh with the kind assigned (1)
    // leaves 6. With all three assigned the mask is 0 and the change goes no further, not even to
    // this object's followers.
    NotifyChanged(changedValues & static_cast<TcxLookAndFeelValues>(~assignedValues_));
}

void TcxLookAndFeel::MasterDestroying(TcxLookAndFeel*) { ChangeMaster(nullptr); }

void TcxLookAndFeel::SkinPaintersChanged(TcxLookAndFeelPainterClass) { Refresh(); }

// The native style value need not have changed; a nonzero mask is what makes NotifyChanged resolve
// the painter again and tell the listeners.
void TcxLookAndFeel::SystemColorsChanged() { NotifyChanged(LookAndFeelValueBit(lfvNativeStyle)); }

void TcxLookAndFeel::Refresh() { NotifyChanged(lfvAll); }

void TcxLookAndFeel::SetPaintStyle(int style) {
    static constexpr TcxLookAndFeelKind kinds[] = {lfFlat, lfStandard, lfUltraFlat, lfStandard, lfOffice11};
    if (style < 0 || style > 4) return;
    SetNativeStyle(style == 3);
    // Native style is set first because this test reads the result: style 3 turns it on and leaves
    // the kind as it was, while 4 turns it off and sets lfOffice11.
    if (!NativeStyle()) SetKind(kinds[style]);
}

void TcxLookAndFeel::ChangeMaster(TcxLookAndFeel* master) {
    if (isRoot_ || master == this) return;
    TcxLookAndFeel* old = MasterOrRoot();
    if ((master ? master : root) == old && master == master_) return;
    // Reached when the root is named as master of an object that already follows it by default;
    // master_ stays null.
    if (master && master == old) return;
    SavePreviousState();
    if (old) old->RemoveChangeListener(this);
    master_ = master;
    if (TcxLookAndFeel* followed = MasterOrRoot()) followed->AddFollower(this);
    CheckStateChanges();
}

// Listener lists.

void TcxLookAndFeel::AddChangeListener(TPersistent* object) {
    // The cheap test first: the listener test is a cross cast.
    if (!object || Listed(object) || !ListenerOf(object)) return;
    Enlist(object);
}

void TcxLookAndFeel::AddFollower(TcxLookAndFeel* follower) {
    if (!Listed(follower)) Enlist(follower);
}

void TcxLookAndFeel::Enlist(TPersistent* listener) {
    const bool controller = listener->InheritsFrom(TcxLookAndFeelController::StaticClass());
    if (controller && !isRoot_) return;
    listeners_.Add(listener);
    listed_.insert(listener);
    if (controller) ++controllerCount;
}

void TcxLookAndFeel::RemoveChangeListener(TPersistent* object) {
    // Only listeners are listed: no cross cast is needed.
    if (!object || destroying_ || !Listed(object)) return;
    listeners_.Remove(object);
    listed_.erase(object);
    // When the last controller leaves, the root goes back to the defaults: with two controllers
    // the first removal takes the count to 1, the second to 0, which clears the assigned values.
    if (isRoot_ && object->InheritsFrom(TcxLookAndFeelController::StaticClass()) && controllerCount > 0 &&
        --controllerCount == 0)
        ResetAssignedValues();
}

// Copying and storing.

void TcxLookAndFeel::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxLookAndFeel*>(source);
    if (!other) {
        Derive::Assign(source);
        return;
    }
    SavePreviousState();
    data_.kind = other->data_.kind;
    data_.nativeStyle = other->data_.nativeStyle;
    data_.skinName = other->data_.skinName;
    assignedValues_ = other->assignedValues_;
    // ChangeMaster ignores an object as its own master, so when the source follows this one, null
    // is passed to move to the root. If the master stays the same, the check below does the
    // notifying.
    ChangeMaster(other->MasterOrRoot() == this ? nullptr : other->MasterOrRoot());
    CheckStateChanges();
}

// An empty name is not written as a published value, so an assigned empty
// skin name is kept by a property of its own.
void TcxLookAndFeel::DefineProperties(TFiler* filer) {
    Derive::DefineProperties(filer);
    // Reading goes through SetSkinName, which marks even an empty name as assigned, so the loaded
    // object stays without a skin under a skinned master.
    filer->DefineProperty(
        "SkinName", [this](TReader& reader) { SetSkinName(reader.ReadString()); },
        [this](TWriter& writer) { writer.WriteString(SkinName()); },
        Has(assignedValues_, lfvSkinName) && SkinName().empty());
}

// The controller.

TcxLookAndFeelController::TcxLookAndFeelController(TComponent* owner) : Derive(owner) {
    // A controller made before the root is not attached or counted later, though its getters and
    // setters reach the root once there is one.
    if (root) root->AddChangeListener(this);
}

TcxLookAndFeelController::~TcxLookAndFeelController() {
    if (root) root->RemoveChangeListener(this);
}

TcxLookAndFeelKind TcxLookAndFeelController::Kind() const { return root ? root->Kind() : lfUltraFlat; }
void TcxLookAndFeelController::SetKind(TcxLookAndFeelKind value) {
    if (root) root->SetKind(value);
}
bool TcxLookAndFeelController::NativeStyle() const { return root && root->NativeStyle(); }
void TcxLookAndFeelController::SetNativeStyle(bool value) {
    if (root) root->SetNativeStyle(value);
}
TdxSkinName TcxLookAndFeelController::SkinName() const { return root ? root->SkinName() : TdxSkinName(); }
void TcxLookAndFeelController::SetSkinName(const TdxSkinName& value) {
    if (root) root->SetSkinName(value);
}

void TcxLookAndFeelController::MasterChanged(TcxLookAndFeel*, TcxLookAndFeelValues) {}
void TcxLookAndFeelController::MasterDestroying(TcxLookAndFeel*) {}

// Assigns the defaults to the root instead of clearing its bits, so its AssignedValues ends at 7
// where ResetAssignedValues leaves 0. Listeners are told separately for each value that changes.
void TcxLookAndFeelController::Reset() {
    SetKind(lfUltraFlat);
    SetNativeStyle(false);
    SetSkinName({});
}

}  // namespace foundation
