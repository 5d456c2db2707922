#pragma once

#include "testing/TestWaits.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace VeltraneTesting {

// A file's lock, held as another process's long write would hold it, until released or until the
// one limit has passed (so that a window's thread that waits for it cannot hang the test).
class HeldFileLock {
public:
    explicit HeldFileLock(const std::filesystem::path& lockFile)
        : m_descriptor(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        m_held = m_descriptor >= 0 && ::flock(m_descriptor, LOCK_EX) == 0;
        m_keeper = std::thread([this] {
            std::unique_lock lock(m_mutex);
            m_released.wait_for(lock, answerLimit, [this] { return m_releasing; });
            ::close(m_descriptor);
        });
    }
    HeldFileLock(const HeldFileLock&) = delete;
    HeldFileLock& operator=(const HeldFileLock&) = delete;
    ~HeldFileLock()
    {
        release();
        m_keeper.join();
    }
    [[nodiscard]] bool held() const noexcept { return m_held; }
    void release()
    {
        const std::lock_guard lock(m_mutex);
        m_releasing = true;
        m_released.notify_all();
    }

private:
    int m_descriptor;
    bool m_held = false;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_releasing = false;
    std::thread m_keeper;
};

} // namespace VeltraneTesting
