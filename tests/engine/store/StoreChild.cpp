// A second process for the settings store tests: writes or reads a settings file as the game would.
//
//   toybox_store_child write FILE KEY=VALUE...   writes each pair, then exits
//   toybox_store_child dump FILE                 prints every KEY=VALUE, one a line
//   toybox_store_child stream FILE FIRST SYNC_MS writes "slot<i % 8>" = i for i = FIRST, FIRST+1, ...
//                                                forever, printing i once SetInt(i) has returned
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/store/SettingsStore.h"

namespace {

// Unbuffered: a line on the pipe means the write before it has returned.
void Report(const std::string& line) {
    const std::string text = line + "\n";
    if (write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::_Exit(3);
}

int Write(const char* file, int count, char** pairs) {
    auto store = engine::OpenSqliteSettingsStore(file);
    for (int i = 0; i < count; ++i) {
        const std::string_view pair = pairs[i];
        const size_t equals = pair.rfind('=');
        if (equals == std::string_view::npos) return 2;
        store->SetInt(pair.substr(0, equals), std::atoi(std::string(pair.substr(equals + 1)).c_str()));
    }
    return 0;
}

int Dump(const char* file) {
    auto store = engine::OpenSqliteSettingsStore(file);
    for (const auto& [key, value] : store->All())
        Report(key + "=" + std::to_string(value));
    return 0;
}

[[noreturn]] void Stream(const char* file, int first, int syncMilliseconds) {
    auto store = engine::OpenSqliteSettingsStore(file, {std::chrono::milliseconds(syncMilliseconds)});
    for (int i = first;; ++i) {
        store->SetInt("slot" + std::to_string(i % 8), i);
        Report(std::to_string(i));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 2 ? argv[1] : "";
    if (mode == "write") return Write(argv[2], argc - 3, argv + 3);
    if (mode == "dump") return Dump(argv[2]);
    if (mode == "stream" && argc == 5) Stream(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    std::fprintf(stderr, "usage: toybox_store_child write|dump|stream FILE ...\n");
    return 2;
}
