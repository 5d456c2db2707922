#pragma once

#include <Platform/CoordinatedFile.h>

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace VeltraneTest {

// Stands in for the disk under the files whose names hold `fragment` (the temporary a coordinated
// write makes is named after its file): while it lives their writes fail as on a full disk, throw,
// or wait until released. Every other file is written as usual. One at a time in a process.
class DiskFault {
public:
    enum class Kind { full, throwing, waiting };

    DiskFault(std::string fragment, Kind kind)
    {
        state().fragment = std::move(fragment);
        state().kind = kind;
        state().released = false;
        state().hits = 0;
        m_usual = Platform::CoordinatedFile::exchangeSyncCall(&sync);
    }
    ~DiskFault()
    {
        release();
        Platform::CoordinatedFile::exchangeSyncCall(m_usual);
    }
    DiskFault(const DiskFault&) = delete;
    DiskFault& operator=(const DiskFault&) = delete;

    // A waiting write goes on, and so does every later one.
    void release() { state().released = true; }
    // How many writes of those files reached the disk's sync so far.
    [[nodiscard]] int hits() const { return state().hits; }

private:
    struct State {
        std::string fragment;
        Kind kind = Kind::full;
        std::atomic<bool> released = false;
        std::atomic<int> hits = 0;
    };
    static State& state()
    {
        static State shared;
        return shared;
    }

    static bool concerns(int descriptor)
    {
        char target[4096];
        const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
        return length > 0 && std::string(target, static_cast<std::size_t>(length)).find(state().fragment) != std::string::npos;
    }

    static int sync(int descriptor)
    {
        if (!concerns(descriptor) || state().released)
            return ::fsync(descriptor);
        ++state().hits;
        switch (state().kind) {
        case Kind::full: errno = ENOSPC; return -1;
        case Kind::throwing: throw std::runtime_error("the disk went away");
        case Kind::waiting:
            while (!state().released)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return ::fsync(descriptor);
        }
        return ::fsync(descriptor);
    }

    Platform::CoordinatedFile::SyncCall m_usual = nullptr;
};

} // namespace VeltraneTest
