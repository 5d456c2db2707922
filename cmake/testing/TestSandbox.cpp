#include "TestSandbox.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace VeltraneTesting {

namespace {

namespace fs = std::filesystem;

class Sandbox {
public:
    Sandbox()
    {
        std::string pattern = (fs::temp_directory_path() / "veltrane-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("test sandbox: mkdtemp");
            std::abort();   // running on without a sandbox would reach the user's files
        }
        m_root = pattern;
        point("HOME", "home");
        point("XDG_CONFIG_HOME", "home/.config");
        point("XDG_DATA_HOME", "home/.local/share");
        point("XDG_STATE_HOME", "home/.local/state");
        point("XDG_CACHE_HOME", "home/.cache");
        point("XDG_RUNTIME_DIR", "runtime");
    }

    ~Sandbox()
    {
        // Tests may leave folders without write permission behind; give them back before removing.
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(m_root, error); !error && it != fs::end(it);
             it.increment(error))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(m_root, error);
    }

    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    [[nodiscard]] const fs::path& root() const noexcept { return m_root; }

private:
    void point(const char* variable, const char* folder)
    {
        const fs::path path = m_root / folder;
        std::error_code error;
        fs::create_directories(path, error);
        if (!error)   // 0700 for each, as XDG asks of the runtime folder
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, error);
        if (error || ::setenv(variable, path.c_str(), 1) != 0) {
            std::perror("test sandbox: folder");
            std::abort();
        }
    }

    fs::path m_root;
};

// Built before every other static object of the program, so none of them sees the real HOME.
Sandbox sandbox __attribute__((init_priority(101)));

} // namespace

const std::filesystem::path& sandboxRoot()
{
    return sandbox.root();
}

} // namespace VeltraneTesting
