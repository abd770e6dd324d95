#include <map>

#include "engine/store/SettingsStore.h"

namespace engine {
namespace {

class MemorySettingsStore final : public SettingsStore {
public:
    int32_t GetInt(std::string_view key) const override {
        auto found = values.find(key);
        return found == values.end() ? 0 : found->second;
    }
    void SetInt(std::string_view key, int32_t value) override { values[std::string(key)] = value; }
    bool HasKey(std::string_view key) const override { return values.find(key) != values.end(); }
    std::vector<std::pair<std::string, int32_t>> All() const override {
        return {values.begin(), values.end()};
    }

private:
    std::map<std::string, int32_t, std::less<>> values;
};

}  // namespace

std::unique_ptr<SettingsStore> MakeMemorySettingsStore() {
    return std::make_unique<MemorySettingsStore>();
}

}  // namespace engine
