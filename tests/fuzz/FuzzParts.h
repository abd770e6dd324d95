#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace fuzz {

/// Between the files of one fuzz input (a scene and its templates; a database and its journals).
/// Text no file of ours holds, so a seed is its files joined with it.
constexpr std::string_view kPartSeparator = "\n--next-file--\n";

/// `bytes` cut at each separator into `count` parts; missing parts are empty.
inline std::vector<std::string_view> SplitParts(std::string_view bytes, size_t count) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const size_t at = bytes.find(kPartSeparator);
        if (at == std::string_view::npos) break;
        parts.push_back(bytes.substr(0, at));
        bytes.remove_prefix(at + kPartSeparator.size());
    }
    parts.push_back(bytes);
    parts.resize(count);
    return parts;
}

/// Replaces `file` with `bytes`.
inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz
