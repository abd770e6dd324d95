#pragma once

// The text form the lot tools take a lot in: trucks, a bar, then bollards, each list split by
// commas ("x 2 0 1 1, z 2 -1 3 1 | 0 1, 3 0"). What a truck's item holds is each tool's own.
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace lot_text {

inline std::vector<std::string> Items(const std::string& list) {
    std::vector<std::string> items;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        items.push_back(item);
    return items;
}

struct Lists {
    std::vector<std::string> trucks;
    std::vector<std::string> bollards;
};

inline Lists Split(const std::string& text) {
    size_t bar = text.find('|');
    return {Items(text.substr(0, bar)),
            bar == std::string::npos ? std::vector<std::string>{} : Items(text.substr(bar + 1))};
}

/// A bollard's column and row; nothing when the item does not hold two numbers.
inline std::optional<std::pair<int, int>> Cell(const std::string& item) {
    std::istringstream in(item);
    int c = 0, r = 0;
    if (!(in >> c >> r)) return std::nullopt;
    return std::pair{c, r};
}

}  // namespace lot_text
