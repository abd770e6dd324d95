#pragma once

#include <memory>

#include "engine/store/SettingsStore.h"

namespace app {

/// The page's settings store: the SQLite store, whose files live in the page's memory, with a
/// note of every write, so that the page copies those files to the browser's IndexedDB after each
/// frame that wrote (one batch, however many keys the frame set).
class PersistedSettings final : public engine::SettingsStore {
public:
    explicit PersistedSettings(std::unique_ptr<engine::SettingsStore> inner) : inner(std::move(inner)) {}

    int32_t GetInt(std::string_view key) const override { return inner->GetInt(key); }
    void SetInt(std::string_view key, int32_t value) override;
    bool Has(std::string_view key) const override { return inner->Has(key); }
    std::vector<std::pair<std::string, int32_t>> All() const override { return inner->All(); }

    /// Whether anything was written since the last call.
    bool TakeWritten();

private:
    std::unique_ptr<engine::SettingsStore> inner;
    bool written = false;
};

}  // namespace app
