#pragma once

#include <functional>

namespace VeltraneUI {

// What became of an editor's Save, as its caller reports it.
enum class SaveOutcome {
    saved,    // stored (or nothing needed storing); the caller closes the editor
    failed,   // the store could not write; the editor stays open with the edits
    gone,     // the record was deleted after the editor opened; nothing is written and the editor
              // stays open with the edits
    kept,     // nothing was written and the caller has said why itself, or nothing needed saying (a
              // question answered Cancel): the editor stays open with the edits and adds nothing
};

// How an editor hears what became of its Save: called once, on the main thread, at once or when the
// write is over.
using SaveDone = std::function<void(SaveOutcome)>;

} // namespace VeltraneUI
