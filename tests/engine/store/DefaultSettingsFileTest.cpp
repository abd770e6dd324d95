/*
 * Checks the default settings path by putting each row of a table into XDG_DATA_HOME and HOME,
 * asking the engine for the path and restoring both variables before the next row. The environment
 * belongs to the whole process, so the guards must stay in scope during the call.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/store/SettingsStore.h"

namespace {

// Sets or unsets an environment variable for one scope, then puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* variable, const char* value) : name(variable) {
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv(name)) saved = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        // An empty optional means the variable was unset, which differs from set but empty.
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name;
    std::optional<std::string> saved;
};

std::string UserDatabaseHome() {
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

TEST(DefaultSettingsFile, FollowsXdgThenHomeThenTheUserDatabase) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        std::string expected;
    };
    // A null pointer unsets the variable. Empty or relative XDG values are passed over for HOME,
    // and an empty HOME counts as none.
    const Case cases[] = {
        {"/srv/xdg", "/home/player", "/srv/xdg/toybox/settings.db"},
        {nullptr, "/home/player", "/home/player/.local/share/toybox/settings.db"},
        {"", "/home/player", "/home/player/.local/share/toybox/settings.db"},
        {"relative/data", "/home/player", "/home/player/.local/share/toybox/settings.db"},
        {nullptr, nullptr, UserDatabaseHome() + "/.local/share/toybox/settings.db"},
        {nullptr, "", UserDatabaseHome() + "/.local/share/toybox/settings.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdgDataHome ? c.xdgDataHome : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        ScopedVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(engine::DefaultSettingsFile(), c.expected);
    }
}

}  // namespace
