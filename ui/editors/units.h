// Start-up and shut-down of the editors: their texts (and the data layer's
// text lookup through the repository), the system brush table and the
// solid brush cache, the default edit style controller.
#pragma once

namespace editors {

void AddEditorUnits();

}  // namespace editors
