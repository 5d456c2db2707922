#pragma once

#include <functional>

namespace VeltraneUI {

// One field of an editor's save onto a record as it is stored now: the edited value goes in when the
// user changed it against `baseline`, the record as the editor opened on it; otherwise the stored
// value stays. A sync, an import or another window may have changed the stored record meanwhile.
template <class Record, class Value, class Equal = std::equal_to<>>
void takeEdited(Record& stored, const Record& baseline, const Record& edited, Value Record::*field, Equal equal = {})
{
    if (!equal(baseline.*field, edited.*field))
        stored.*field = edited.*field;
}

} // namespace VeltraneUI
