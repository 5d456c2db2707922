#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

// Values worked out once per year of a fixed range, on first use, and then read without locking: the
// term instants and the term days, month boundaries and term tables built from them. Every such memo
// can be emptied at once, so that a benchmark can start from cold.
namespace CalendarCore::Detail {

class ForgettableMemo {
public:
    ForgettableMemo(const ForgettableMemo&) = delete;
    ForgettableMemo& operator=(const ForgettableMemo&) = delete;

    virtual void forget() noexcept = 0;

protected:
    ForgettableMemo();
    ~ForgettableMemo();
};

// Empties every memo made so far. Only while no other thread reads one of them.
void forgetPerYearMemos() noexcept;

template <class T, std::int64_t firstYear, std::int64_t lastYear>
class PerYearMemo final : public ForgettableMemo {
public:
    static constexpr bool holds(std::int64_t year) noexcept { return firstYear <= year && year <= lastYear; }

    // The value of `year` (which the caller has checked with holds), computed by compute(year) on first
    // use. Threads asking for one year together wait for a single computation; other years go on.
    template <class Compute>
    const T& get(std::int64_t year, Compute&& compute)
    {
        Slot& slot = m_slots[static_cast<std::size_t>(year - firstYear)];
        if (!slot.ready.load(std::memory_order_acquire)) {
            const std::lock_guard lock(slot.mutex);
            if (!slot.ready.load(std::memory_order_relaxed)) {
                slot.value = compute(year);
                slot.ready.store(true, std::memory_order_release);
            }
        }
        return slot.value;
    }

    void forget() noexcept override
    {
        for (Slot& slot : m_slots)
            slot.ready.store(false, std::memory_order_release);
    }

private:
    struct Slot {
        std::atomic<bool> ready{false};
        std::mutex mutex;
        T value{};
    };
    std::array<Slot, static_cast<std::size_t>(lastYear - firstYear + 1)> m_slots;
};

} // namespace CalendarCore::Detail
