/*
 * Passes each write on to the inner store and raises a flag that TakeWritten reads and clears.
 */
#include "app/web/PersistedSettings.h"

#include <utility>

namespace app {

void PersistedSettings::SetInt(std::string_view key, int32_t value) {
    inner->SetInt(key, value);
    written = true;
}

bool PersistedSettings::TakeWritten() {
    return std::exchange(written, false);
}

}  // namespace app
