/*
 * Keeps settings in a sorted map for the life of the object and touches no disk; the saving flag
 * is only reported, and writes work the same either way.
 */
#include <map>

#include "engine/store/SettingsStore.h"

namespace engine {
namespace {

class MemorySettingsStore final : public SettingsStore {
public:
    // Where `start` repeats a key, the map keeps just one of the entries.
    MemorySettingsStore(std::vector<std::pair<std::string, int32_t>> start, bool saves)
        : values(start.begin(), start.end()), saving(saves) {}
    int32_t GetInt(std::string_view key) const override {
        auto found = values.find(key);
        return found == values.end() ? 0 : found->second;
    }
    void SetInt(std::string_view key, int32_t value) override { values[std::string(key)] = value; }
    bool Has(std::string_view key) const override { return values.find(key) != values.end(); }
    // Map order gives the sorting by key that the interface promises.
    std::vector<std::pair<std::string, int32_t>> All() const override {
        return {values.begin(), values.end()};
    }
    bool Saving() const override { return saving; }

private:
    // The transparent std::less<> lets find take a string_view without building a string.
    std::map<std::string, int32_t, std::less<>> values;
    bool saving;
};

}  // namespace

std::unique_ptr<SettingsStore> MakeMemorySettingsStore(std::vector<std::pair<std::string, int32_t>> values,
                                                       bool saving) {
    return std::make_unique<MemorySettingsStore>(std::move(values), saving);
}

}  // namespace engine
