#pragma once

#include <QCoreApplication>
#include <QThread>

#include <concepts>
#include <functional>
#include <utility>

namespace VeltraneUI {

// Calls an action with the old and the new value each time a watched value changes between two
// updates; never for the value it starts with. Main thread only, like every view.
template <std::equality_comparable T>
class ValueChangeHandler {
public:
    using Action = std::function<void(const T& oldValue, const T& newValue)>;

    ValueChangeHandler(T initial, Action action) : m_value(std::move(initial)), m_action(std::move(action)) {}

    // Preconditions: called on the main thread.
    void update(const T& value)
    {
        Q_ASSERT(QCoreApplication::instance() == nullptr || QThread::currentThread() == QCoreApplication::instance()->thread());
        if (value == m_value) {
            return;
        }
        T old = std::exchange(m_value, value);
        if (m_action) {
            m_action(old, m_value);
        }
    }

    [[nodiscard]] const T& value() const noexcept { return m_value; }

private:
    T m_value;
    Action m_action;
};

} // namespace VeltraneUI
