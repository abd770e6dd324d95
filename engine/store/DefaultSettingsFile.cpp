#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/store/SettingsStore.h"

namespace engine {
namespace {

const char* NonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// The home folder from the user database, for a process started without HOME (a service, a cron job).
std::filesystem::path HomeFromUserDatabase() {
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return found->pw_dir;
}

std::filesystem::path DataHome() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = NonEmptyVariable("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return xdg;
    std::filesystem::path home =
        NonEmptyVariable("HOME") ? std::filesystem::path(NonEmptyVariable("HOME")) : HomeFromUserDatabase();
    if (!home.empty()) return home / ".local" / "share";
    std::error_code error;
    return std::filesystem::current_path(error);
}

}  // namespace

std::filesystem::path DefaultSettingsFile() {
    return DataHome() / "toybox" / "settings.db";
}

}  // namespace engine
