#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/internal/RedoLog.h"
#include "engine/store/internal/SqliteConnection.h"

namespace engine {

/// The thread that owns the settings database: it applies queued writes, one transaction for each
/// batch, and brings them to the disk. While it is busy, later writes gather in one waiting batch
/// that keeps only the newest value of each key, so a flood of writes holds at most one record a
/// key, and the sequence recorded with a batch still covers every write before it.
///
/// Durability, step by step. SetInt appends the write to the redo log (one write() into the OS:
/// safe from a crash of the game at once) and queues it here. This thread commits it in WAL mode
/// with synchronous=NORMAL (a write into the WAL, no fsync) and records its sequence number in the
/// same transaction. `syncDelay` after the first commit of a quiet spell, a checkpoint fsyncs the
/// WAL, copies it into the database file and fsyncs that: from then on the write survives a power
/// loss. The checkpoint also runs while writes keep coming (when due, or once the WAL is long), so
/// the WAL stays short under load. Every fsync SQLite does, including the one of the WAL header
/// each time the WAL starts over, happens on this thread, so the frame never waits on the disk.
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

    /// Queues writes to commit together (main thread); the ticket for WaitApplied. `logged`: they
    /// are in the redo log, so losing the database for now loses nothing.
    uint64_t Enqueue(std::vector<RedoRecord> records, bool logged);
    /// Waits until the write of `ticket` is committed, or the latest attempt failed. Returns at once
    /// while commits are failing: a failing disk must not hold the frame.
    void WaitApplied(uint64_t ticket);
    /// False while a queued write is in neither the redo log nor the database and the database
    /// refuses it: a crash now, or the game ending before the disk recovers, would lose it.
    bool Saving() const;
    /// Applies what is queued (giving up after a while if the database stays locked), syncs it to
    /// the disk and ends the thread. Nothing may be queued afterwards.
    void Stop();
    /// Whether everything queued was committed (true after a clean stop).
    bool Drained();

private:
    struct Batch {
        std::vector<RedoRecord> records;
        std::map<std::string, size_t, std::less<>> positions;  // of each key in `records`
        uint64_t lastSequence = 0;                    // recorded with the commit; 0 without a redo log
        uint64_t ticket = 0;                          // of the newest write in it
        std::set<std::string, std::less<>> unlogged;  // keys whose newest value is not in the redo log
    };
    /// Adds `records` to `batch`, a newer value replacing an older one of the same key.
    static void Merge(Batch& batch, std::vector<RedoRecord> records, bool logged);
    void Run();
    /// What the thread does, done by the caller in a build without threads: commits what is
    /// queued (what fails stays queued for the next call) and checkpoints.
    void ApplyHere();
    /// Commits the first queued write; false when it failed and must be tried again.
    bool ApplyNext(std::unique_lock<std::mutex>& lock);
    int Commit(const Batch& batch);
    bool CheckpointDue() const;
    void Checkpoint();
    void ReportFailure(const std::string& what, const std::string& reason);
    /// One line about the writes still queued when the thread ends: kept in the redo log, or lost.
    void LogWhatIsLeft();

    SqliteConnection connection;
    SqliteStatement begin, upsert, recordSequence, commit, rollback;
    RedoLog* log;
    std::filesystem::path file;
    std::chrono::milliseconds syncDelay;

    mutable std::mutex mutex;         // guards everything below
    std::condition_variable wake;     // to this thread: work queued, or stop
    std::condition_variable applied;  // from this thread: a commit finished or failed
    std::deque<Batch> queue;          // at most two: the one being committed, and the one gathering writes
    uint64_t enqueued = 0;
    uint64_t committed = 0;  // the ticket of the newest committed write
    bool lastAttemptFailed = false;
    bool stopping = false;
    bool failing = false;  // since the latest failure, nothing has been committed
    std::string lastFailure;
    int walFrames = 0;  // in the WAL since the last complete checkpoint (this thread only)
    std::optional<std::chrono::steady_clock::time_point>
        syncDue;         // set while commits are not yet on the disk
    std::thread thread;  // last: starts once everything above is ready
};

}  // namespace engine
