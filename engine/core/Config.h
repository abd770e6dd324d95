#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

/// The game's settings that ship with its content (config.json): strings and numbers by key.
class Config {
public:
    /// The string under `key`, or `fallback` when there is none.
    std::string String(std::string_view key, std::string_view fallback = "") const {
        auto it = strings.find(key);
        return it == strings.end() ? std::string(fallback) : it->second;
    }
    /// The number under `key`, or `fallback` when there is none.
    double Number(std::string_view key, double fallback) const {
        auto it = numbers.find(key);
        return it == numbers.end() ? fallback : it->second;
    }

    void Set(const std::string& key, std::string value) { strings[key] = std::move(value); }
    void Set(const std::string& key, double value) { numbers[key] = value; }

private:
    std::map<std::string, std::string, std::less<>> strings;
    std::map<std::string, double, std::less<>> numbers;
};

}  // namespace engine
