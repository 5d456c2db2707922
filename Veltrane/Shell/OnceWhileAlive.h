#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace Veltrane {

// A completion that runs at most once and not at all once `owner` is gone: services call back
// whenever they like.
[[nodiscard]] inline std::function<void()> onceWhileAlive(QObject* owner, std::function<void()> then)
{
    auto called = std::make_shared<bool>(false);
    return [guard = QPointer<QObject>(owner), called, then = std::move(then)] {
        if (*called || !guard)
            return;
        *called = true;
        then();
    };
}

} // namespace Veltrane
