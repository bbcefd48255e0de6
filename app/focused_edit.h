// What the program's windows share about the editor being typed in: taking
// its text into its value before the window reads its controls.
#pragma once

namespace platform {
class TCustomForm;
}

namespace editors {
class TcxCustomEdit;
}

namespace app {

// The editor that holds the form's focus, or none.
editors::TcxCustomEdit* FocusedEdit(platform::TCustomForm* form);

// Takes what is typed in the form's focused editor into its value; an input
// the editor's check rejects raises its message.
void PostFocusedEdit(platform::TCustomForm* form);

// Whether the form's focused editor holds a change not yet taken into its
// value, such as a grid cell being typed in.
bool FocusedEditModified(platform::TCustomForm* form);

}  // namespace app
