#include "engine/store/SettingsWriter.h"

#include "engine/core/Log.h"
#include "engine/core/Threads.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// How long to wait before trying a failed commit again (another process holds the lock, the disk
// is full).
constexpr auto kRetryDelay = std::chrono::milliseconds(50);
// Closing waits this long for a locked database; what is left stays in the redo log for next time.
constexpr auto kStopPatience = std::chrono::seconds(2);

int StepOnce(SqliteStatement& statement) {
    const int result = statement.Step();
    statement.Reset();
    return result;
}

}  // namespace

SettingsWriter::SettingsWriter(SqliteConnection writerConnection, RedoLog* redoLog,
                               std::filesystem::path settingsFile, std::chrono::milliseconds delay)
    : connection(std::move(writerConnection)),
      begin(connection, "BEGIN IMMEDIATE"),
      upsert(connection,
             "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
             "excluded.value"),
      recordSequence(connection,
                     "INSERT INTO redo_applied (id, sequence) VALUES (0, ?1) "
                     "ON CONFLICT (id) DO UPDATE SET sequence = excluded.sequence"),
      commit(connection, "COMMIT"),
      rollback(connection, "ROLLBACK"),
      log(redoLog),
      file(std::move(settingsFile)),
      syncDelay(delay),
      thread(kThreadsAvailable ? std::thread([this] { Run(); }) : std::thread()) {}

SettingsWriter::~SettingsWriter() {
    Stop();
}

void SettingsWriter::Stop() {
    if (!kThreadsAvailable) ApplyHere();
    if (!thread.joinable()) return;
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

uint64_t SettingsWriter::Enqueue(std::vector<RedoRecord> batch) {
    uint64_t ticket;
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(batch));
        ticket = ++enqueued;
    }
    wake.notify_one();
    if (!kThreadsAvailable) ApplyHere();
    return ticket;
}

void SettingsWriter::WaitApplied(uint64_t ticket) {
    if (!kThreadsAvailable) return ApplyHere();  // Enqueue has tried already; once more
    std::unique_lock lock(mutex);
    lastAttemptFailed = false;
    applied.wait(lock, [&] { return committed >= ticket || lastAttemptFailed; });
}

bool SettingsWriter::Drained() {
    std::lock_guard lock(mutex);
    return queue.empty();
}

void SettingsWriter::Run() {
    std::unique_lock lock(mutex);
    std::optional<Clock::time_point> giveUpAt;
    for (;;) {
        const auto due = [&] { return syncDue && Clock::now() >= *syncDue; };
        if (!queue.empty()) {
            if (ApplyNext(lock)) continue;
            if (stopping && !giveUpAt) giveUpAt = Clock::now() + kStopPatience;
            if (giveUpAt && Clock::now() >= *giveUpAt) break;
            wake.wait_for(lock, kRetryDelay, [&] { return stopping && !giveUpAt; });
            continue;
        }
        if (stopping || due()) {
            lock.unlock();
            Checkpoint();
            lock.lock();
            // Writes queued during the checkpoint are applied (and synced) before stopping.
            if (stopping && queue.empty()) break;
            continue;
        }
        const auto wakeUp = [&] { return stopping || !queue.empty(); };
        if (syncDue)
            wake.wait_until(lock, *syncDue, wakeUp);
        else
            wake.wait(lock, wakeUp);
    }
    if (!queue.empty())
        Log("Settings writes to \"" + file.string() +
            "\" are still waiting for the database; they are kept for the next start.");
}

void SettingsWriter::ApplyHere() {
    std::unique_lock lock(mutex);
    while (!queue.empty() && ApplyNext(lock)) {
    }
    lock.unlock();
    // Nothing waits on a disk here (the browser's files live in memory until the page persists
    // them), so every batch goes into the database file at once.
    Checkpoint();
}

bool SettingsWriter::ApplyNext(std::unique_lock<std::mutex>& lock) {
    // The front stays in place (deque elements do not move) until it is committed.
    const std::vector<RedoRecord>& batch = queue.front();
    lock.unlock();
    const int result = Commit(batch);
    const uint64_t sequence = batch.empty() ? 0 : batch.back().sequence;
    if (result == SQLITE_DONE && sequence > 0 && log) log->Applied(sequence);
    lock.lock();
    if (result != SQLITE_DONE) {
        lastAttemptFailed = true;
        lock.unlock();
        ReportFailure("saved", sqlite3_errstr(result));
        lock.lock();
        applied.notify_all();
        return false;
    }
    queue.pop_front();
    ++committed;
    failureLogged = false;
    if (!syncDue) syncDue = Clock::now() + syncDelay;
    applied.notify_all();
    return true;
}

int SettingsWriter::Commit(const std::vector<RedoRecord>& batch) {
    int result = StepOnce(begin);
    for (auto record = batch.begin(); record != batch.end() && result == SQLITE_DONE; ++record) {
        upsert.Bind(1, record->key);
        upsert.Bind(2, int64_t{record->value});
        result = StepOnce(upsert);
    }
    // The sequence goes in with the values, so a record that resurfaces is known as applied.
    if (result == SQLITE_DONE && !batch.empty() && batch.back().sequence > 0) {
        recordSequence.Bind(1, static_cast<int64_t>(batch.back().sequence));
        result = StepOnce(recordSequence);
    }
    if (result == SQLITE_DONE) result = StepOnce(commit);
    if (result != SQLITE_DONE && !sqlite3_get_autocommit(connection.Get())) StepOnce(rollback);
    return result;
}

void SettingsWriter::Checkpoint() {
    int walFrames = 0;
    int copiedFrames = 0;
    const int result = sqlite3_wal_checkpoint_v2(connection.Get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                                 &walFrames, &copiedFrames);
    // Fewer frames copied: a reader in another process holds an older snapshot; try again later.
    const bool complete = result == SQLITE_OK && copiedFrames >= walFrames;
    if (!complete && (result & 0xff) != SQLITE_BUSY && result != SQLITE_OK)
        ReportFailure("synced to the disk", connection.LastError());
    std::lock_guard lock(mutex);
    syncDue = complete ? std::nullopt : std::optional(Clock::now() + syncDelay);
}

void SettingsWriter::ReportFailure(const std::string& what, const std::string& reason) {
    {
        std::lock_guard lock(mutex);
        if (failureLogged) return;
        failureLogged = true;
    }
    Log("Settings could not be " + what + " in \"" + file.string() + "\" (" + reason + "); retrying.");
}

}  // namespace engine
