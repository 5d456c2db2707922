#include "PerYearMemo.h"

#include <algorithm>
#include <vector>

namespace CalendarCore::Detail {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<ForgettableMemo*> memos;
};

// Never destroyed: memos held in function statics may outlive any other static.
Registry& registry()
{
    static Registry* const instance = new Registry;
    return *instance;
}

} // namespace

ForgettableMemo::ForgettableMemo()
{
    Registry& all = registry();
    const std::lock_guard lock(all.mutex);
    all.memos.push_back(this);
}

ForgettableMemo::~ForgettableMemo()
{
    Registry& all = registry();
    const std::lock_guard lock(all.mutex);
    std::erase(all.memos, this);
}

void forgetPerYearMemos() noexcept
{
    Registry& all = registry();
    const std::lock_guard lock(all.mutex);
    for (ForgettableMemo* memo : all.memos)
        memo->forget();
}

} // namespace CalendarCore::Detail
