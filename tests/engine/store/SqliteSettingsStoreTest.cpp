/*
 * Runs the settings store against real files in scratch folders: clean reopening, damaged and
 * foreign files, locks, full disks, read-only folders and a killed process. The usual path is to
 * open a store, call SetInt, destroy the store so its waiting writes reach the database, then read
 * the file back through a new store, a raw SQLite connection or a helper process. A LogCapture
 * around the opening shows whether the store stayed silent or said the one thing it should. Scopes
 * matter here, because a store has to be closed before its file is damaged, compared or counted.
 * The file-size limit and its signal handling are process-wide, so they must be put back before a
 * helper is started.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/internal/RedoLog.h"

// Handed to posix_spawn so that the helper runs with this process's environment.
extern char** environ;

namespace {

using testing::IsEmpty;
using testing::SizeIs;
namespace fs = std::filesystem;
using Values = std::vector<std::pair<std::string, int32_t>>;

// A folder of one test's own, removed after it.
class ScratchFolder {
public:
    // The process id keeps test programs running side by side apart, and the counter separates
    // folders within one process, where loops make one for each case. The third folder of process
    // 812 ends in "-812-2".
    ScratchFolder() {
        static int counter = 0;
        root = fs::temp_directory_path() /
               ("toybox-store-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(root);
    }
    // The tests declare the folder before the store and the log, and locals are destroyed in
    // reverse order, so the store has closed its files by the time they are removed.
    ~ScratchFolder() { fs::remove_all(root); }
    // A copy would remove the same folder a second time, perhaps while the other owner still uses
    // it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Root() const { return root; }

private:
    fs::path root;
};

// Part of the log line for a file set aside as a whole; the line for a single bad row has other
// words.
constexpr const char* kBadFileLine = "is not a readable settings database";

// A file that cannot be opened reads as an empty string, the same as a zero-length one. Tests that
// must tell the two apart ask fs::exists first.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held and makes missing parent folders.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so whoever opens the file
    // next sees all the bytes.
    std::ofstream(file, std::ios::binary) << bytes;
}

// The standard fixes the sequence of mt19937 for a given seed, so a test can call this again with
// the same arguments to get the expected bytes instead of keeping a copy.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator());
    return bytes;
}

// Runs SQL on `file` through a connection of SQLite's own, as another program would.
void RunSql(const fs::path& file, const char* sql) {
    fs::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    // A failed ASSERT leaves this function but not the test that called it, which goes on with
    // whatever file is there.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A settings file written and closed by the store: everything sits in the database file itself.
void WriteGoodFile(const fs::path& file) {
    // The store is destroyed on return, and that close is what brings all 40 rows, key0 to key39,
    // into the file. Callers may then cut or overwrite it without a live connection in the way.
    auto store = engine::OpenSqliteSettingsStore(file);
    for (int i = 0; i < 40; ++i)
        store->SetInt("key" + std::to_string(i), i);
}

// The names the store set bad files aside under (their journals left out).
std::vector<fs::path> KeptFiles(const fs::path& folder) {
    // Journals kept with a bad file share its name plus a suffix. Skipping them makes the size of
    // the result the number of databases set aside, not the number of files.
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool journal = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal") ||
                             name.ends_with("-redo0") || name.ends_with("-redo1");
        if (name.find(".corrupt-") != std::string::npos && !journal) kept.push_back(entry.path());
    }
    // A directory is listed in no particular order, so sorting gives the same result from run to
    // run.
    std::sort(kept.begin(), kept.end());
    return kept;
}

// A plain handle without a destructor: whoever spawns the child must close `output` and wait for
// `pid`, or the pipe end and a zombie process stay behind.
struct Child {
    pid_t pid = -1;
    int output = -1;  // the child's standard output
};

// Starts the helper program with `arguments`, its standard output on a pipe.
Child SpawnChild(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    // Close-on-exec keeps both original ends out of the helper. The dup2 copy on its standard
    // output does not inherit that flag, so it is the one end the helper holds.
    EXPECT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // The program path becomes argv[0]. posix_spawn uses it as it is, without a search through
    // PATH.
    std::vector<std::string> words{TOYBOX_STORE_CHILD};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of `words`, which must stay unchanged until the spawn
    // has returned.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // The argument list has no count; a null pointer marks its end.
    argv.push_back(nullptr);
    Child child;
    EXPECT_EQ(posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, read would never report the end of the output, and a
    // ReadChild without a deadline would hang after the helper had gone.
    close(pipeEnds[1]);
    child.output = pipeEnds[0];
    return child;
}

// Appends what the child has printed to `text` until it closes its output or `deadline` passes.
void ReadChild(
    const Child& child, std::string& text,
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max()) {
    char buffer[4096];
    for (;;) {
        // The cast drops fractions, so less than a millisecond left counts as passed. With 700
        // microseconds to go the function returns at once.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        pollfd ready{child.output, POLLIN, 0};
        // The default deadline lies far beyond what poll's int can hold in milliseconds, so it
        // becomes -1, which waits without a limit.
        const int timeout =
            deadline == std::chrono::steady_clock::time_point::max() ? -1 : static_cast<int>(left.count());
        // Nothing arrived in time, or a signal broke the wait. Going round again checks the
        // deadline afresh.
        if (poll(&ready, 1, timeout) <= 0) continue;
        const ssize_t count = read(child.output, buffer, sizeof buffer);
        // Zero means that the write end is closed, which also happens when the helper dies.
        if (count <= 0) return;
        text.append(buffer, static_cast<size_t>(count));
    }
}

// Reads until the helper has reported its first finished write (or `deadline` passes).
void ReadFirstReport(const Child& child, std::string& text, std::chrono::steady_clock::time_point deadline) {
    char buffer[4096];
    // One read may bring more than the first line. The surplus stays in `text`, and the caller
    // passes the same string on to ReadChild, so no report is lost.
    while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{child.output, POLLIN, 0};
        // Waiting in slices of 10 ms lets the loop look at the deadline even when the helper
        // prints nothing.
        if (poll(&ready, 1, 10) <= 0) continue;
        const ssize_t count = read(child.output, buffer, sizeof buffer);
        if (count <= 0) return;
        text.append(buffer, static_cast<size_t>(count));
    }
}

// Runs the helper to its end; its output.
std::string RunChild(const std::vector<std::string>& arguments) {
    Child child = SpawnChild(arguments);
    std::string output;
    // The output is read to its end before waitpid. The other way round, a helper that filled the
    // pipe would block on its write while this process waited for it to exit.
    ReadChild(child, output);
    close(child.output);
    int status = 0;
    waitpid(child.pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "helper status " << status;
    return output;
}

// Covers the ends of the value range and keys that would break careless SQL or C string handling,
// in a folder that does not exist yet.
TEST(SqliteSettingsStore, KeepsEveryValueAcrossReopening) {
    ScratchFolder scratch;
    const fs::path file = scratch.Root() / "not" / "yet" / "there" / "settings.db";
    // The length 8 given for the last key keeps the nul inside it. Built from a bare literal the
    // string would stop at "with".
    const Values written{
        {"CoinGame2", 41},
        {"levelTruckGame1", 22},
        {"negative", -7},
        {"largest", INT32_MAX},
        {"smallest", INT32_MIN},
        {"zero", 0},
        {"it's \"quoted\"); DROP TABLE settings; --", 5},
        {"ключ Ünïcode", 9},
        {"", 3},
        {std::string("with\0nul", 8), 4},
    };
    engine::LogCapture log;
    {
        auto store = engine::OpenSqliteSettingsStore(file);
        // The first pass stores a different value under each key, since ^ 1 flips the lowest bit:
        // 41 becomes 40 and 0 becomes 1. Unlike adding 1 this cannot overflow at INT32_MAX. The
        // second pass therefore has to replace rows, not just insert them.
        for (const auto& [key, value] : written)
            store->SetInt(key, value ^ 1);
        for (const auto& [key, value] : written)
            store->SetInt(key, value);
    }
    auto reopened = engine::OpenSqliteSettingsStore(file);
    Values expected = written;
    // All() is compared in key order. std::string compares bytes as unsigned, so the empty key
    // comes first and the Cyrillic one last.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reopened->All(), expected);
    // GetInt gives 0 both for a stored 0 and for an absent key, so only Has can tell them apart.
    EXPECT_TRUE(reopened->Has("zero"));
    EXPECT_FALSE(reopened->Has("absent"));
    EXPECT_EQ(reopened->GetInt("absent"), 0);
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST(SqliteSettingsStore, AnotherProcessReadsWhatOneWrote) {
    ScratchFolder scratch;
    const fs::path file = scratch.Root() / "toybox" / "settings.db";
    // RunChild returns after the helper has exited, so this process opens a file that nobody else
    // holds.
    RunChild({"write", file.string(), "CoinGame3=12", "CurrentTruck=2"});
    {
        auto store = engine::OpenSqliteSettingsStore(file);
        EXPECT_EQ(store->All(), (Values{{"CoinGame3", 12}, {"CurrentTruck", 2}}));
        store->SetInt("CoinGame3", 13);
        store->SetInt("levelTruckGame3", 1);
    }
    // The other direction: the helper must see the changed value, the untouched one and the new
    // key, in key order.
    EXPECT_EQ(RunChild({"dump", file.string()}), "CoinGame3=13\nCurrentTruck=2\nlevelTruckGame3=1\n");
}

TEST(SqliteSettingsStore, TwoStoresOnOneFileBothKeepTheirWrites) {
    ScratchFolder scratch;
    const fs::path file = scratch.Root() / "settings.db";
    engine::LogCapture log;
    auto first = engine::OpenSqliteSettingsStore(file);
    // This store stays open while the second one opens, writes and closes, and it writes again
    // afterwards. Neither the shared file nor the second store's close may cost it that later
    // write.
    first->SetInt("CoinGame2", 3);
    {
        // The redo files are the first store's; this one commits each write before returning.
        auto second = engine::OpenSqliteSettingsStore(file);
        second->SetInt("CoinGame3", 4);
    }
    first->SetInt("CoinGame2", 5);
    // Closed before the check, so that the value 5 has reached the database the next store reads.
    first.reset();
    EXPECT_EQ(engine::OpenSqliteSettingsStore(file)->All(), (Values{{"CoinGame2", 5}, {"CoinGame3", 4}}));
    EXPECT_THAT(log.Lines(), IsEmpty());
}

// After a power loss a redo file can come back with writes the database already has, and with a
// torn end. Replaying them must not undo a later write.
TEST(SqliteSettingsStore, AnOldRedoFileNeverUndoesANewerWrite) {
    ScratchFolder scratch;
    const fs::path file = scratch.Root() / "settings.db";
    const fs::path redo = file.string() + "-redo0";
    const fs::path saved = scratch.Root() / "saved-redo";
    {
        auto store = engine::OpenSqliteSettingsStore(file);
        store->SetInt("CoinGame2", 1);
        // Copied between the two writes, so the saved bytes can hold CoinGame2 = 1 at the latest,
        // while the closed database holds 2. If the replay applied them blindly, the check below
        // would find 1.
        fs::copy_file(redo, saved);
        store->SetInt("CoinGame2", 2);
    }
    // The redo file put in place next must be the old one, brought back after a clean close had
    // removed it.
    ASSERT_FALSE(fs::exists(redo)) << "a clean close leaves no redo files";
    // The 37 bytes of noise stand for the torn end. They must neither stop the opening nor be
    // logged as damage.
    WriteBytes(redo, ReadBytes(saved) + RandomBytes(37, 5));
    engine::LogCapture log;
    EXPECT_EQ(engine::OpenSqliteSettingsStore(file)->All(), (Values{{"CoinGame2", 2}}));
    EXPECT_THAT(log.Lines(), IsEmpty());
}

// `make` gets a path whose folder need not exist yet and leaves there the file the store is to
// open.
struct StartCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool setAside;  // false: the file counts as a new, empty settings file
};

std::vector<StartCase> StartCases() {
    auto truncatedTo = [](uintmax_t size) {
        // `size` is captured by value because the returned function runs long after truncatedTo
        // has returned.
        return [size](const fs::path& file) {
            // The sizes used below cut at telling places: 10 bytes end inside SQLite's 16-byte
            // magic string, 100 bytes are exactly its header, and 4096 bytes leave the first page
            // whole but lose the pages it refers to.
            WriteGoodFile(file);
            fs::resize_file(file, size);
        };
    };
    return {
        {"random bytes", [](const fs::path& file) { WriteBytes(file, RandomBytes(8192, 7)); }, true},
        {"a text file", [](const fs::path& file) { WriteBytes(file, "coins=12\n"); }, true},
        {"truncated to 10 bytes", truncatedTo(10), true},
        {"truncated to its header", truncatedTo(100), true},
        {"truncated to one page", truncatedTo(4096), true},
        {"a damaged page",
         [](const fs::path& file) {
             WriteGoodFile(file);
             std::string bytes = ReadBytes(file);
             // The replaced range, bytes 4096 to 8191, must exist. The first page stays intact, so
             // the file still looks like a database and the damage shows only when a later page is
             // read.
             ASSERT_GE(bytes.size(), 8192u);
             bytes.replace(4096, 4096, RandomBytes(4096, 11));
             WriteBytes(file, bytes);
         },
         true},
        {"a header with a schema format SQLite does not know",
         [](const fs::path& file) {
             WriteGoodFile(file);
             std::string bytes = ReadBytes(file);
             // The header keeps the schema format number in bytes 44 to 47. SQLite defines 1 to 4,
             // so this value makes it refuse a file that is otherwise whole.
             bytes.replace(44, 4, "\xff\xff\xff\xff");
             WriteBytes(file, bytes);
         },
         true},
        {"another program's database",
         [](const fs::path& file) { RunSql(file, "CREATE TABLE players (name TEXT, score INTEGER)"); }, true},
        {"another program's settings table",
         [](const fs::path& file) {
             // The table and its columns bear the names the store uses, so matching names alone
             // must not make the file count as its own.
             RunSql(file,
                    "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER); INSERT INTO settings "
                    "VALUES ('x', 1)");
         },
         true},
        {"a redo table whose key is not its primary key",
         [](const fs::path& file) {
             WriteGoodFile(file);
             // The rest of the file is just as the store wrote it, so the check has to look at how
             // this table is keyed and not merely at whether it exists.
             RunSql(file,
                    "DROP TABLE redo_applied; CREATE TABLE redo_applied (id INTEGER, sequence INTEGER)");
         },
         true},
        {"another program's database, most of it still in its WAL",
         [](const fs::path& file) {
             // Copied while the other program has it open, so its rows live only in the -wal file.
             const fs::path original = file.parent_path() / "other" / "other.db";
             fs::create_directories(original.parent_path());
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(original.c_str(), &db), SQLITE_OK);
             sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1)",
                          nullptr, nullptr, nullptr);
             // Both copies are made before sqlite3_close. The last connection to close moves the
             // WAL into the database and deletes it, and then there would be no -wal file to copy.
             fs::copy_file(original, file);
             fs::copy_file(original.string() + "-wal", file.string() + "-wal");
             sqlite3_close(db);
             // The folder must hold nothing but the file under test and its journal when the store
             // opens.
             fs::remove_all(original.parent_path());
         },
         true},
        {"a damaged file with writes of its own still in its redo files",
         [](const fs::path& file) {
             const fs::path saved = file.parent_path() / "saved-redo";
             {
                 auto store = engine::OpenSqliteSettingsStore(file);
                 store->SetInt("CoinGame2", 99);
                 // Closing the store removes its redo files, so one is saved while the store is
                 // open and put back once the database has been overwritten. The new store must
                 // keep it beside the bad file and not replay the 99 into the fresh one.
                 fs::copy_file(file.string() + "-redo0", saved);
             }
             WriteBytes(file, RandomBytes(8192, 13));
             fs::rename(saved, file.string() + "-redo0");
         },
         true},
        {"a zero-length file", [](const fs::path& file) { WriteBytes(file, ""); }, false},
        {"an empty SQLite database", [](const fs::path& file) { RunSql(file, "VACUUM"); }, false},
    };
}

TEST(SqliteSettingsStore, StartsCleanFromACorruptTruncatedOrForeignFile) {
    for (const StartCase& c : StartCases()) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const fs::path folder = scratch.Root() / "toybox";
        const fs::path file = folder / "settings.db";
        c.make(file);
        // Read before the store opens, since opening moves the file to another name.
        const std::string badBytes = ReadBytes(file);
        std::map<std::string, std::string> journals;  // suffix: bytes, for the files beside the bad one
        for (const char* suffix : {"-wal", "-redo0"})
            if (fs::exists(file.string() + suffix)) journals[suffix] = ReadBytes(file.string() + suffix);
        {
            engine::LogCapture log;
            auto store = engine::OpenSqliteSettingsStore(file);
            EXPECT_THAT(store->All(), IsEmpty());
            // The fresh file has to take writes too; the reopening at the end of the loop looks
            // for this 5.
            store->SetInt("CoinGame2", 5);
            const std::vector<fs::path> kept = KeptFiles(folder);
            if (c.setAside) {
                ASSERT_THAT(kept, SizeIs(1));
                // Comparing inside EXPECT_TRUE keeps a failure to one line; EXPECT_EQ would print
                // kilobytes of raw bytes.
                EXPECT_TRUE(ReadBytes(kept[0]) == badBytes) << "the kept file was changed";
                for (const auto& [suffix, bytes] : journals)
                    EXPECT_TRUE(ReadBytes(kept[0].string() + suffix) == bytes)
                        << suffix << " was not kept with it";
                ASSERT_THAT(log.Lines(), SizeIs(1));
                EXPECT_THAT(log.Lines()[0], testing::HasSubstr(kBadFileLine));
                // The line must name the kept file, so that its owner can find it.
                EXPECT_THAT(log.Lines()[0], testing::HasSubstr(kept[0].filename().string()));
            } else {
                EXPECT_THAT(kept, IsEmpty());
                EXPECT_THAT(log.Lines(), IsEmpty());
            }
        }
        engine::LogCapture log;
        // The second opening finds an ordinary file: the value is there, nothing is logged, and
        // the number of kept files has not grown.
        EXPECT_EQ(engine::OpenSqliteSettingsStore(file)->All(), (Values{{"CoinGame2", 5}}));
        EXPECT_THAT(log.Lines(), IsEmpty());
        EXPECT_THAT(KeptFiles(folder), SizeIs(c.setAside ? 1 : 0));
    }
}

// One row another program wrote into our table once cost every level and coin: now it alone is
// set aside, and only the store that writes moves it.
TEST(SqliteSettingsStore, AForeignRowIsSetAsideAloneAndEveryGoodRowIsKept) {
    // Neither whole number fits 32 bits, and cutting them down would give believable values:
    // 4294967296 is 2^32 and would read as 0, and -2147483649 is one below INT32_MIN and would
    // read as 2147483647. The store must check the range, not truncate.
    const char* foreignRows[] = {
        "UPDATE settings SET value = 'many' WHERE key = 'key3'",
        "UPDATE settings SET value = 1.5 WHERE key = 'key3'",
        "UPDATE settings SET value = x'00ff' WHERE key = 'key3'",
        "UPDATE settings SET value = 4294967296 WHERE key = 'key3'",
        "UPDATE settings SET value = -2147483649 WHERE key = 'key3'",
        "UPDATE settings SET key = x'6b657933' WHERE key = 'key3'",  // the key as a blob
    };
    Values good;
    for (int i = 0; i < 40; ++i)
        if (i != 3) good.emplace_back("key" + std::to_string(i), i);
    // Keys sort as text, so key10 comes before key2, and the list built in number order has to be
    // sorted to match All().
    std::sort(good.begin(), good.end());
    for (const char* sql : foreignRows) {
        SCOPED_TRACE(sql);
        ScratchFolder scratch;
        const fs::path file = scratch.Root() / "settings.db";
        WriteGoodFile(file);
        RunSql(file, sql);
        {
            engine::LogCapture log;
            // This read comes first because it changes nothing: it logs the bad row and leaves it
            // in place. The store opened next moves the row, which gives the second log line. In
            // the reverse order there would be no bad row left to report.
            EXPECT_EQ(engine::ReadStoredSettings(file), good);
            EXPECT_EQ(engine::OpenSqliteSettingsStore(file)->All(), good);
            ASSERT_THAT(log.Lines(), SizeIs(2));
            EXPECT_THAT(log.Lines()[0], testing::HasSubstr("the values of \"key3\" are not 32-bit integers"));
            EXPECT_THAT(log.Lines()[1], testing::HasSubstr("moved to its table settings_set_aside"));
        }
        engine::LogCapture log;
        // The row has left the settings table, so this opening has nothing to report.
        EXPECT_EQ(engine::OpenSqliteSettingsStore(file)->All(), good);
        EXPECT_THAT(log.Lines(), IsEmpty());
        EXPECT_THAT(KeptFiles(scratch.Root()), IsEmpty());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* kept = nullptr;
        // The cast lets the last case, where the key is a blob, be compared as text like the
        // others.
        sqlite3_prepare_v2(db, "SELECT CAST(key AS TEXT) FROM settings_set_aside", -1, &kept, nullptr);
        ASSERT_EQ(sqlite3_step(kept), SQLITE_ROW);
        // SQLite owns this text and frees it with the statement, so it is compared before the
        // finalize.
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(kept, 0)), "key3");
        sqlite3_finalize(kept);
        sqlite3_close(db);
    }
}

// A command that only shows the settings once set a damaged file aside and made new ones.
TEST(SqliteSettingsStore, ReadingForShowChangesNoFile) {
    ScratchFolder scratch;
    const fs::path file = scratch.Root() / "settings.db";
    // Reading a missing file gives no settings, and the next line checks that it did not create
    // the file either.
    EXPECT_THAT(engine::ReadStoredSettings(file), IsEmpty());
    EXPECT_TRUE(fs::is_empty(scratch.Root()));
    {
        auto store = engine::OpenSqliteSettingsStore(file);
        store->SetInt("levelTruckGame1", 7);
        store->SetInt("CoinGame2", 30);
    }
    RunSql(file, "UPDATE settings SET value = 'x' WHERE key = 'CoinGame2'");
    // A write of a run that was killed before its writer took it.
    WriteBytes(file.string() + "-redo0", engine::EncodeRedoRecord({3, "CoinGame3", 12}));
    // Maps each path to its bytes, so that one comparison afterwards catches changed, new and
    // removed files alike.
    std::map<fs::path, std::string> before;
    for (const auto& entry : fs::directory_iterator(scratch.Root()))
        before[entry.path()] = ReadBytes(entry.path());
    {
        engine::LogCapture log;
        // The result joins both sources: levelTruckGame1 from the database and CoinGame3 from the
        // redo file alone. The spoiled CoinGame2 is left out.
        EXPECT_EQ(engine::ReadStoredSettings(file), (Values{{"CoinGame3", 12}, {"levelTruckGame1", 7}}));
        EXPECT_THAT(log.Matching("the values of \"CoinGame2\" are not 32-bit integers; they are left out"),
                    SizeIs(1));
    }
    std::map<fs::path, std::string> after;
    for (const auto& entry : fs::directory_iterator(scratch.Root()))
        after[entry.path()] = ReadBytes(entry.path());
    EXPECT_TRUE(before == after) << "a file was changed, made or removed";
    for (const char* damage : {"not a database at all, and long enough to look like one", ""}) {
        // The redo file from above still lies beside it, so the empty result also says that its
        // CoinGame3 = 12 is not shown when the database itself yields nothing.
        WriteBytes(file, damage);
        // Side files of the earlier database must not mix with the new content. Removing a file
        // that is not there is no error.
        fs::remove(file.string() + "-wal");
        fs::remove(file.string() + "-shm");
        engine::LogCapture log;
        EXPECT_THAT(engine::ReadStoredSettings(file), IsEmpty());
        EXPECT_EQ(ReadBytes(file), damage);
        EXPECT_THAT(KeptFiles(scratch.Root()), IsEmpty());
    }
}

TEST(SqliteSettingsStore, AnEarlierKeptFileIsNeverOverwritten) {
    ScratchFolder scratch;
    const fs::path file = scratch.Root() / "settings.db";
    engine::LogCapture log;
    for (unsigned seed : {1u, 2u, 3u}) {
        WriteBytes(file, RandomBytes(4096, seed));
        // Opened and closed at once: the opening alone sets the bad file aside.
        engine::OpenSqliteSettingsStore(file).reset();
        // Clears away the fresh database and its side files, so the next round starts with a bad
        // file under the same name while the kept ones stay.
        fs::remove(file);
        fs::remove(file.string() + "-wal");
        fs::remove(file.string() + "-shm");
    }
    const std::vector<fs::path> kept = KeptFiles(scratch.Root());
    ASSERT_THAT(kept, SizeIs(3));
    std::vector<std::string> contents;
    for (const fs::path& one : kept)
        contents.push_back(ReadBytes(one));
    // Which kept name got which content is left open; what counts is that all three contents
    // survive.
    EXPECT_THAT(contents, testing::UnorderedElementsAre(RandomBytes(4096, 1), RandomBytes(4096, 2),
                                                        RandomBytes(4096, 3)));
    EXPECT_THAT(log.Matching(kBadFileLine), SizeIs(3));
}

TEST(SqliteSettingsStore, RunsFromMemoryWhenTheFileCannotBeWritten) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& root)> make;  // the settings path to open
    };
    const Case cases[] = {
        {"its folder is a file",
         [](const fs::path& root) {
             // A regular file stands where a parent folder is needed, so the folders below it
             // cannot be made.
             WriteBytes(root / "blocker", "x");
             return root / "blocker" / "toybox" / "settings.db";
         }},
        {"it is a folder",
         [](const fs::path& root) {
             // The entry inside keeps the folder from being empty, so a plain remove cannot clear
             // it out of the way.
             fs::create_directories(root / "settings.db" / "inside");
             return root / "settings.db";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const fs::path file = c.make(scratch.Root());
        engine::LogCapture log;
        auto store = engine::OpenSqliteSettingsStore(file);
        store->SetInt("CoinGame3", 8);
        // The value must be readable in this run even though there is no file behind it.
        EXPECT_EQ(store->GetInt("CoinGame3"), 8);
        ASSERT_THAT(log.Lines(), SizeIs(1));
        EXPECT_THAT(log.Lines()[0], testing::HasSubstr("kept in memory"));
        EXPECT_FALSE(store->Saving());
        // A path that cannot be used is not a corrupt file, so nothing may be renamed.
        EXPECT_THAT(KeptFiles(scratch.Root()), IsEmpty());
    }
}

TEST(SqliteSettingsStore, AWriteBlockedByAnotherWriterLandsOnceTheLockIsFree) {
    ScratchFolder scratch;
    const fs::path file = scratch.Root() / "settings.db";
    engine::LogCapture log;
    auto store = engine::OpenSqliteSettingsStore(file);
    store->SetInt("CoinGame2", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 5000);  // the writer may be committing the first write right now
    // BEGIN IMMEDIATE takes the write lock at once without changing anything, which shuts out the
    // store's writer until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("CoinGame2", 2);  // returns although the database is locked
    store->SetInt("CoinGame3", 7);
    // The database cannot hold the 2 yet, so this answer has to come from the store's own memory.
    EXPECT_EQ(store->GetInt("CoinGame2"), 2);
    // Held through several failed attempts: they make one log line, not one each.
    for (int wait = 0; wait < 500 && log.Matching("could not be saved").empty(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above waits up to five seconds for the first complaint. This pause leaves time for
    // more failed attempts, without which the check for a single line would prove little.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_THAT(log.Matching("could not be saved"), SizeIs(1));

    // Closing must bring both waiting writes into the file before the helper reads it.
    store.reset();
    EXPECT_EQ(RunChild({"dump", file.string()}), "CoinGame2=2\nCoinGame3=7\n");
}

TEST(SqliteSettingsStore, WritesReachTheDatabaseFileItselfAfterTheSyncDelay) {
    ScratchFolder scratch;
    const fs::path file = scratch.Root() / "settings.db";
    auto store = engine::OpenSqliteSettingsStore(file, {std::chrono::milliseconds(20)});
    store->SetInt("CoinGame2", 77);
    // Commits go to the WAL; only the background sync copies them into the database file, after
    // an fsync of the WAL. So the database file alone, without its WAL, shows the sync has run.
    auto synced = [&](int attempt) {
        // A folder for each attempt, so that SQLite finds no side files of an earlier copy next to
        // this one.
        const fs::path copy = scratch.Root() / ("copy" + std::to_string(attempt)) / "settings.db";
        fs::create_directories(copy.parent_path());
        fs::copy_file(file, copy);
        sqlite3* db = nullptr;
        sqlite3_open(copy.c_str(), &db);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'CoinGame2'", -1, &query, nullptr);
        // A copy made before the sync may lack the table. Then the prepare fails and leaves
        // `query` null, which counts as not found and is tried again; finalizing null does
        // nothing.
        const bool found = query && sqlite3_step(query) == SQLITE_ROW && sqlite3_column_int(query, 0) == 77;
        sqlite3_finalize(query);
        sqlite3_close(db);
        return found;
    };
    bool reached = false;
    for (int attempt = 0; attempt < 500 && !reached; ++attempt) {
        reached = synced(attempt);
        if (!reached) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(reached);
}

// The helper streams "slot<i % 8>" = i and prints i after each SetInt(i) returned. This process kills
// it at a random moment, then checks that every printed write is in the file, which still opens clean.
TEST(SqliteSettingsStore, EveryReportedWriteSurvivesTheProcessBeingKilled) {
    constexpr int kRounds = 40;
    // Must equal the 8 the helper divides by, or the reports would be booked to the wrong slots.
    constexpr int kSlots = 8;
    ScratchFolder scratch;
    const fs::path folder = scratch.Root() / "toybox";
    const fs::path file = folder / "settings.db";
    const unsigned seed = std::random_device{}();
    // Printed with a failure so that the same kill delays can be used again, though not the same
    // scheduling.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    // Example: the first round reports 1 to 10. Slot 1 must then hold 9, slot 2 must hold 10 and
    // slot 3 must hold 3, unless the unreported write 11 landed, in which case slot 3 holds 11.
    std::vector<int32_t> floor(kSlots, 0);  // the least each slot must hold
    int first = 1;
    int reportedTotal = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Odd rounds sync to the disk all the time, so kills land inside checkpoints too.
        const std::string syncMilliseconds = round % 2 ? "1" : "500";
        Child child = SpawnChild({"stream", file.string(), std::to_string(first), syncMilliseconds});
        std::string output;
        // The kill moment counts from the first finished write: a slow start (sanitizers, a busy
        // machine) must not use up the window.
        ReadFirstReport(child, output, std::chrono::steady_clock::now() + std::chrono::seconds(20));
        // A delay of 0 to 24999 microseconds, new for each round, spreads the kills over different
        // moments of writing and syncing.
        const auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 25000);
        ReadChild(child, output, killAt);
        // SIGKILL cannot be caught, so the helper closes nothing and flushes nothing.
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        ReadChild(child, output);  // reports still in the pipe were made before the kill
        close(child.output);
        // A helper that finished or crashed by itself would make the round say nothing about being
        // killed.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the helper ended by itself: " << status;

        std::istringstream lines(output);
        // With no report at all, `last` stays just below `first`, and the one write that may have
        // landed is `first` itself.
        int last = first - 1;
        for (int reported; lines >> reported; last = reported) {
            ASSERT_EQ(reported, last + 1);
            floor[static_cast<size_t>(reported % kSlots)] = reported;
            ++reportedTotal;
        }
        // The helper prints one number before it starts the next write, so at most this one write
        // can be in the file without a report.
        const int unreported = last + 1;  // may have landed just before the kill

        engine::LogCapture log;
        auto store = engine::OpenSqliteSettingsStore(file);
        for (int slot = 0; slot < kSlots; ++slot) {
            const int32_t stored = store->GetInt("slot" + std::to_string(slot));
            const int32_t least = floor[static_cast<size_t>(slot)];
            EXPECT_TRUE(stored == least || (stored == unreported && unreported % kSlots == slot))
                << "slot" << slot << " holds " << stored << ", reported " << least;
            // If the unreported write did land, it is stored for good, and the next round must not
            // accept an older value.
            floor[static_cast<size_t>(slot)] = stored;
        }
        store.reset();
        EXPECT_THAT(log.Lines(), IsEmpty());
        EXPECT_THAT(KeptFiles(folder), IsEmpty());
        // Skips the unreported number whether it landed or not, so no number is streamed twice and
        // a stored value belongs to one round.
        first = unreported + 1;
    }
    // Guards against a test that passes without testing: the kills must have left room for more
    // than one report a round on average.
    EXPECT_GT(reportedTotal, kRounds);
}

// Polls `done` for up to ten seconds; whether it came true.
bool Eventually(const std::function<bool()>& done) {
    for (int wait = 0; wait < 1000; ++wait) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look after the final pause, so that a change made during it still counts.
    return done();
}

// A full disk, as far as this process is concerned: while it lives, no file may grow past
// `bytes` (RLIMIT_FSIZE, which any user may lower and raise again up to the hard limit).
class DiskLimit {
public:
    explicit DiskLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousSignal = signal(SIGXFSZ, SIG_IGN);  // a refused write fails with EFBIG instead
        rlimit lowered = saved;
        // Just the soft limit goes down. Lowering the hard one as well could not be undone without
        // privileges.
        lowered.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
    }
    ~DiskLimit() { Lift(); }
    DiskLimit(const DiskLimit&) = delete;
    DiskLimit& operator=(const DiskLimit&) = delete;
    void Lift() {
        // A test may lift the limit early, and the destructor calls this again. The flag keeps the
        // second call from overwriting settings made in between.
        if (lifted) return;
        lifted = true;
        // The limit goes first and the signal second. In the other order a write refused in
        // between could end the process through SIGXFSZ.
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, previousSignal);
    }

private:
    rlimit saved{};
    sighandler_t previousSignal = SIG_DFL;
    bool lifted = false;
};

TEST(SqliteSettingsStore, AFullDiskIsToldAndWhatWaitsIsWrittenOnceThereIsRoom) {
    ScratchFolder scratch;
    const fs::path file = scratch.Root() / "settings.db";
    engine::LogCapture log;
    auto store = engine::OpenSqliteSettingsStore(file, {std::chrono::milliseconds(20)});
    store->SetInt("CoinGame2", 1);
    bool toldWhileFull = false;
    {
        // With a limit of 0, writes to regular files are refused, whether they go to the database,
        // its WAL or a redo file.
        DiskLimit full(0);
        for (int32_t coins = 2; coins <= 60; ++coins)
            store->SetInt("CoinGame2", coins);
        store->SetInt("CurrentTruck", 3);
        // The failure is noticed in the background and not by SetInt's return, so the test has to
        // wait for Saving() to turn false.
        toldWhileFull = Eventually([&] { return !store->Saving(); });
    }
    EXPECT_TRUE(toldWhileFull);
    EXPECT_EQ(store->GetInt("CoinGame2"), 60);
    // No SetInt comes after the limit is lifted, so the store has to try again by itself.
    EXPECT_TRUE(Eventually([&] { return store->Saving(); }));
    EXPECT_THAT(log.Matching("cannot be written beside"), SizeIs(1));
    store.reset();
    // Closing must find nothing left over: the 59 coin values and the truck set on the full disk
    // have been caught up, each key at its last value.
    EXPECT_THAT(log.Matching("lost"), IsEmpty());
    EXPECT_EQ(RunChild({"dump", file.string()}), "CoinGame2=60\nCurrentTruck=3\n");
}

TEST(SqliteSettingsStore, ClosingOnAFullDiskSaysWhatIsLost) {
    ScratchFolder scratch;
    const fs::path file = scratch.Root() / "settings.db";
    engine::LogCapture log;
    auto store = engine::OpenSqliteSettingsStore(file);
    store->SetInt("CoinGame2", 42);
    DiskLimit full(0);
    store->SetInt("CoinGame2", 43);
    // Closed while the limit still holds, so the 43 has nowhere to go and the store must say so.
    store.reset();
    // Comes before the helper is started, because a child process inherits both the file-size
    // limit and the ignored signal.
    full.Lift();
    EXPECT_THAT(log.Matching("are lost"), SizeIs(1));
    // A promise that the write waits in the redo files would be false here, as those could not be
    // written either.
    EXPECT_THAT(log.Matching("kept in the redo files"), IsEmpty());
    EXPECT_EQ(RunChild({"dump", file.string()}), "CoinGame2=42\n");
}

// A game whose settings cannot be written starts from what the file holds, not from nothing.
TEST(SqliteSettingsStore, ReadsAFileItCannotWrite) {
    // Root may write whatever the permission bits say, so the cases would not set up what they
    // describe.
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    struct Case {
        const char* name;
        fs::perms filePermissions, folderPermissions;
    };
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // Without the execute bits the folder could not be entered, and then the file could not even
    // be read.
    const auto folderReadOnly =
        readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const Case cases[] = {
        {"the file is read-only", readOnly, fs::perms::owner_all},
        {"its folder is read-only", fs::perms::owner_read | fs::perms::owner_write, folderReadOnly},
        {"both", readOnly, folderReadOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const fs::path folder = scratch.Root() / "toybox";
        const fs::path file = folder / "settings.db";
        // Written by a process that has exited, so the values sit in the database file and the
        // store needs no journal to find them.
        RunChild({"write", file.string(), "CoinGame2=42", "CurrentTruck=2"});
        const std::string bytes = ReadBytes(file);
        fs::permissions(file, c.filePermissions);
        fs::permissions(folder, c.folderPermissions);
        {
            engine::LogCapture log;
            auto store = engine::OpenSqliteSettingsStore(file);
            EXPECT_EQ(store->All(), (Values{{"CoinGame2", 42}, {"CurrentTruck", 2}}));
            EXPECT_FALSE(store->Saving());
            // The write is taken in memory for this run, and the byte comparison below shows that
            // it did not reach the file.
            store->SetInt("CoinGame2", 43);
            EXPECT_EQ(store->GetInt("CoinGame2"), 43);
            ASSERT_THAT(log.Lines(), SizeIs(1));
            EXPECT_THAT(log.Lines()[0], testing::HasSubstr("cannot be written"));
        }
        // The folder must be writable again before `scratch` is destroyed, since deleting a file
        // takes write permission on its folder.
        fs::permissions(folder, fs::perms::owner_all);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(ReadBytes(file) == bytes) << "the file was changed";
        EXPECT_THAT(KeptFiles(folder), IsEmpty());
    }
}

TEST(SqliteSettingsStore, RecoversTheWritesAfterDamageInARedoFile) {
    std::vector<std::string> records;
    // Six good records, k1 = 1 to k6 = 6, with sequence numbers in the same order. The cases
    // differ only in what is done to them.
    for (uint64_t i = 1; i <= 6; ++i)
        records.push_back(engine::EncodeRedoRecord({i, "k" + std::to_string(i), static_cast<int32_t>(i)}));
    auto joined = [&](const std::function<void(size_t, std::string&)>& change) {
        std::string bytes;
        for (size_t i = 0; i < records.size(); ++i) {
            // A copy, so the damage of one case does not carry over into the next. `change` gets
            // the number counted from 1, like the keys.
            std::string record = records[i];
            change(i + 1, record);
            bytes += record;
        }
        return bytes;
    };
    auto damage = [](std::set<size_t> which) {
        return [which](size_t number, std::string& record) {
            // XOR with a nonzero value is certain to change the byte, whatever it was, and the
            // length of the record stays the same.
            if (which.count(number)) record[record.size() / 2] ^= 0x5A;
        };
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::set<int> lost;  // the keys k<n> not recovered
        // True where good records follow the damage. Damage with nothing readable after it looks
        // like the torn end of a power loss, which is expected and stays silent.
        bool logged;
    };
    const Case cases[] = {
        {"damage in the middle", joined(damage({3})), {3}, true},
        {"two damaged records in a row", joined(damage({3, 4})), {3, 4}, true},
        {"damage in the first record", joined(damage({1})), {1}, true},
        {"noise between two records",
         joined([](size_t number, std::string& record) {
             // The noise goes after record 2 and so before record 3. All six records are whole,
             // and the reader has to find its way past 50 foreign bytes to reach the last four.
             if (number == 2) record += RandomBytes(50, 3);
         }),
         {},
         true},
        {"a torn end",
         joined([](size_t number, std::string& record) {
             if (number == 6) record.resize(record.size() / 2);
         }),
         {6},
         false},
        {"a damaged last record", joined(damage({6})), {6}, false},
        {"noise after the end", joined([](size_t, std::string&) {}) + RandomBytes(64, 9), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const fs::path file = scratch.Root() / "settings.db";
        // There is no database beside the redo file, so whatever the store returns was recovered
        // from these bytes.
        WriteBytes(file.string() + "-redo0", c.bytes);
        Values expected;
        for (int i = 1; i <= 6; ++i)
            if (!c.lost.count(i)) expected.emplace_back("k" + std::to_string(i), i);
        {
            engine::LogCapture log;
            EXPECT_EQ(engine::OpenSqliteSettingsStore(file)->All(), expected);
            EXPECT_THAT(log.Matching("damaged"), SizeIs(c.logged ? 1 : 0));
            EXPECT_THAT(log.Lines(), SizeIs(c.logged ? 1 : 0));
        }
        engine::LogCapture log;
        // The recovered values must now be in the database, and the damage must not be reported
        // again at the next start.
        EXPECT_EQ(engine::OpenSqliteSettingsStore(file)->All(), expected);
        EXPECT_THAT(log.Lines(), IsEmpty());
    }
}

// Writes made while the writer cannot commit wait as one record a key, so catching up is a
// commit or two, not one for each write (each a page or two more WAL).
TEST(SqliteSettingsStore, WritesHeldUpByALockDoNotPileUp) {
    ScratchFolder scratch;
    const fs::path file = scratch.Root() / "settings.db";
    const fs::path wal = file.string() + "-wal";
    engine::LogCapture log;
    auto store = engine::OpenSqliteSettingsStore(file);
    store->SetInt("slot0", 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 5000);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // A multiple of 8, so the very last write goes to slot0 with the value 20000. The query below
    // waits for that one.
    constexpr int kWrites = 20000;
    for (int i = 1; i <= kWrites; ++i)
        store->SetInt("slot" + std::to_string(i % 8), i);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    auto stored = [&] {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(other, "SELECT value FROM settings WHERE key = 'slot0'", -1, &query, nullptr);
        const bool found =
            query && sqlite3_step(query) == SQLITE_ROW && sqlite3_column_int(query, 0) == kWrites;
        sqlite3_finalize(query);
        return found;
    };
    EXPECT_TRUE(Eventually(stored));
    sqlite3_close(other);
    // The limit is 1 MiB. One commit for each of the 20000 writes, at one 4096-byte page apiece,
    // would add up to about 80 MB. The store is still open here, so closing `other` has not
    // removed the WAL.
    EXPECT_LT(fs::file_size(wal), 1u << 20);
}

// Under a steady flood of writes the checkpoint still runs, so the WAL stays short.
TEST(SqliteSettingsStore, AFloodOfWritesKeepsTheWalShort) {
    ScratchFolder scratch;
    const fs::path file = scratch.Root() / "settings.db";
    const fs::path wal = file.string() + "-wal";
    // A sync delay of one millisecond makes checkpoints due all the time, while the loop below
    // leaves the writer no quiet moment to run them in.
    auto store = engine::OpenSqliteSettingsStore(file, {std::chrono::milliseconds(1)});
    uintmax_t longest = 0;
    for (int i = 0; i < 200000; ++i) {
        store->SetInt("key" + std::to_string(i % 64), i);
        // Looks at the size once in 1000 writes, 200 times in all, and keeps the largest. The WAL
        // may not exist yet at the first look, and file_size throws for a missing file.
        if (i % 1000 == 0 && fs::exists(wal)) longest = std::max(longest, fs::file_size(wal));
    }
    EXPECT_LT(longest, 8u << 20);
}

}  // namespace
