#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/store/RedoLog.h"
#include "engine/store/SqliteConnection.h"

namespace engine {

/// The thread that owns the settings database: it applies queued writes, one transaction for each
/// (a batch, which only the replay of a redo log makes, is one transaction too), and brings them to
/// the disk.
///
/// Durability, step by step. SetInt appends the write to the redo log (one write() into the OS:
/// safe from a crash of the game at once) and queues it here. This thread commits it in WAL mode
/// with synchronous=NORMAL (a write into the WAL, no fsync) and records its sequence number in the
/// same transaction. `syncDelay` after the first commit of a quiet spell, a checkpoint fsyncs the
/// WAL, copies it into the database file and fsyncs that: from then on the write survives a power
/// loss. Every fsync SQLite does, including the one of the WAL header each time the WAL starts
/// over, happens on this thread, so the frame never waits on the disk.
///
/// A build without threads (the browser's) has no such thread: Enqueue commits and checkpoints at
/// once, into files that live in memory until the page copies them to the browser's storage.
class SettingsWriter {
public:
    /// Takes over `connection`; `log` (may be null) is told what has been applied and must
    /// outlive the writer.
    SettingsWriter(SqliteConnection connection, RedoLog* log, std::filesystem::path file,
                   std::chrono::milliseconds syncDelay);
    /// Stops on destruction.
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    /// Queues writes to commit together (main thread); the ticket for WaitApplied.
    uint64_t Enqueue(std::vector<RedoRecord> batch);
    /// Waits until the write of `ticket` is committed, or the latest attempt failed.
    void WaitApplied(uint64_t ticket);
    /// Applies what is queued (giving up after a while if the database stays locked), syncs it to
    /// the disk and ends the thread. Nothing may be queued afterwards.
    void Stop();
    /// Whether everything queued was committed (true after a clean stop).
    bool Drained();

private:
    void Run();
    /// What the thread does, done by the caller in a build without threads: commits what is
    /// queued (what fails stays queued for the next call) and checkpoints.
    void ApplyHere();
    /// Commits the first queued write; false when it failed and must be tried again.
    bool ApplyNext(std::unique_lock<std::mutex>& lock);
    int Commit(const std::vector<RedoRecord>& batch);
    void Checkpoint();
    void ReportFailure(const std::string& what, const std::string& reason);

    SqliteConnection connection;
    SqliteStatement begin, upsert, recordSequence, commit, rollback;
    RedoLog* log;
    std::filesystem::path file;
    std::chrono::milliseconds syncDelay;

    std::mutex mutex;                 // guards everything below
    std::condition_variable wake;     // to this thread: work queued, or stop
    std::condition_variable applied;  // from this thread: a commit finished or failed
    std::deque<std::vector<RedoRecord>> queue;
    uint64_t enqueued = 0;
    uint64_t committed = 0;
    bool lastAttemptFailed = false;
    bool stopping = false;
    bool failureLogged = false;
    std::optional<std::chrono::steady_clock::time_point>
        syncDue;         // set while commits are not yet on the disk
    std::thread thread;  // last: starts once everything above is ready
};

}  // namespace engine
