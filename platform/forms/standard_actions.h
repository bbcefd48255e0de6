// The standard actions: the window commands of an MDI frame (close the
// active child, cascade, tile side by side or one above the other, minimise
// all), which take the frame as their target and enable themselves by its
// children, and the command that ends the program.
#pragma once

#include "platform/forms/actions.h"

namespace platform {

class TCustomForm;

// Targets an MDI frame (the active form or the main form, as the forms
// offer it).
class TWindowAction : public Derive<TWindowAction, TAction> {
public:
    using Derive::Derive;
    bool HandlesTarget(TObject* target) override;

protected:
    static TCustomForm* Frame(TObject* target);
};

// Closes the frame's active child; enabled while there is one.
class TWindowClose : public Derive<TWindowClose, TWindowAction> {
public:
    using Derive::Derive;
    void ExecuteTarget(TObject* target) override;
    void UpdateTarget(TObject* target) override;
};

// The arrangements are enabled while the frame has children.
class TWindowArrangement : public Derive<TWindowArrangement, TWindowAction> {
public:
    using Derive::Derive;
    void UpdateTarget(TObject* target) override;
};

class TWindowCascade : public Derive<TWindowCascade, TWindowArrangement> {
public:
    using Derive::Derive;
    void ExecuteTarget(TObject* target) override;
};

class TWindowTileHorizontal : public Derive<TWindowTileHorizontal, TWindowArrangement> {
public:
    using Derive::Derive;
    void ExecuteTarget(TObject* target) override;
};

class TWindowTileVertical : public Derive<TWindowTileVertical, TWindowArrangement> {
public:
    using Derive::Derive;
    void ExecuteTarget(TObject* target) override;
};

class TWindowMinimizeAll : public Derive<TWindowMinimizeAll, TWindowArrangement> {
public:
    using Derive::Derive;
    void ExecuteTarget(TObject* target) override;
};

// Closes the main form, which ends the program; any target will do.
class TFileExit : public Derive<TFileExit, TCustomAction> {
public:
    using Derive::Derive;
    bool HandlesTarget(TObject* target) override;
    void ExecuteTarget(TObject* target) override;
};

}  // namespace platform
