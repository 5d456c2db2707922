#pragma once

namespace VeltraneUI {

// What became of an editor's Save, as its caller reports it.
enum class SaveOutcome {
    saved,    // stored (or nothing needed storing); the caller closes the editor
    failed,   // the store could not write; the editor stays open with the edits
    gone,     // the record was deleted after the editor opened; nothing is written and the editor
              // stays open with the edits
};

} // namespace VeltraneUI
