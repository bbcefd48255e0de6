// The standard window actions and the exit action.
#include "platform/forms/standard_actions.h"

#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/form.h"

namespace platform {

// Runs the window commands of an MDI frame and the exit command. HandlesTarget has to accept a
// target before UpdateTarget or ExecuteTarget gets it, because this cast is unchecked and relies
// on that test. UpdateTarget then sets Enabled from the frame's children, and ExecuteTarget passes
// the work to the frame.
TCustomForm* TWindowAction::Frame(TObject* target) { return static_cast<TCustomForm*>(target); }

bool TWindowAction::HandlesTarget(TObject* target) {
    auto* form = dynamic_cast<TCustomForm*>(target);
    return form && form->FormStyle() == fsMDIForm;
}

void TWindowClose::ExecuteTarget(TObject* target) {
    // Tested again here, as the active child may have gone since the last update.
    if (TCustomForm* child = Frame(target)->ActiveMDIChild()) child->Close();
}

void TWindowClose::UpdateTarget(TObject* target) { SetEnabled(Frame(target)->ActiveMDIChild() != nullptr); }

void TWindowArrangement::UpdateTarget(TObject* target) { SetEnabled(Frame(target)->MDIChildCount() > 0); }

void TWindowCascade::ExecuteTarget(TObject* target) { Frame(target)->Cascade(); }

void TWindowTileHorizontal::ExecuteTarget(TObject* target) {
    TCustomForm* frame = Frame(target);
    // Tile takes no direction, so the mode has to be set first.
    frame->SetTileMode(tbHorizontal);
    frame->Tile();
}

void TWindowTileVertical::ExecuteTarget(TObject* target) {
    TCustomForm* frame = Frame(target);
    frame->SetTileMode(tbVertical);
    frame->Tile();
}

void TWindowMinimizeAll::ExecuteTarget(TObject* target) {
    // The list first: minimising a child changes the children's order.
    TCustomForm* frame = Frame(target);
    std::vector<TCustomForm*> children;
    for (int i = 0; i < frame->MDIChildCount(); ++i) children.push_back(frame->MDIChildren(i));
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->SetWindowState(wsMinimized);
}

// ExecuteTarget ignores its target, so even null will do.
bool TFileExit::HandlesTarget(TObject*) { return true; }

void TFileExit::ExecuteTarget(TObject*) {
    if (!Application) return;
    // Closing goes through the main form when there is one; Terminate serves a program without it.
    if (TCustomForm* main = Application->MainForm())
        main->Close();
    else
        Application->Terminate();
}

}  // namespace platform
