#include "engine/store/internal/SettingsWriter.h"

#include <algorithm>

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
// A WAL this long (pages of 4 KiB) is checkpointed at once, however busy the writer is.
constexpr int kCheckpointFrames = 1000;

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
      syncDelay(delay) {
    // Replaces SQLite's automatic checkpoint (which is off): only counts the WAL's length.
    sqlite3_wal_hook(
        connection.Get(),
        [](void* self, sqlite3*, const char*, int frames) {
            static_cast<SettingsWriter*>(self)->walFrames = frames;
            return SQLITE_OK;
        },
        this);
    if (kThreadsAvailable) thread = std::thread([this] { Run(); });
}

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

void SettingsWriter::Merge(Batch& batch, std::vector<RedoRecord> records, bool logged) {
    for (RedoRecord& record : records) {
        batch.lastSequence = std::max(batch.lastSequence, record.sequence);
        if (logged)
            batch.unlogged.erase(record.key);
        else
            batch.unlogged.insert(record.key);
        auto [position, added] = batch.positions.try_emplace(record.key, batch.records.size());
        if (added)
            batch.records.push_back(std::move(record));
        else
            batch.records[position->second] = std::move(record);
    }
}

uint64_t SettingsWriter::Enqueue(std::vector<RedoRecord> records, bool logged) {
    uint64_t ticket;
    {
        std::lock_guard lock(mutex);
        ticket = ++enqueued;
        // The front batch may be being committed; only a batch behind it takes more writes.
        if (queue.size() < 2) queue.emplace_back();
        Batch& gathering = queue.back();
        Merge(gathering, std::move(records), logged);
        gathering.ticket = ticket;
    }
    wake.notify_one();
    if (!kThreadsAvailable) ApplyHere();
    return ticket;
}

void SettingsWriter::WaitApplied(uint64_t ticket) {
    if (!kThreadsAvailable) return ApplyHere();  // Enqueue has tried already; once more
    std::unique_lock lock(mutex);
    if (failing) return;
    lastAttemptFailed = false;
    applied.wait(lock, [&] { return committed >= ticket || lastAttemptFailed; });
}

bool SettingsWriter::Saving() const {
    std::lock_guard lock(mutex);
    return !failing ||
           std::all_of(queue.begin(), queue.end(), [](const Batch& batch) { return batch.unlogged.empty(); });
}

bool SettingsWriter::Drained() {
    std::lock_guard lock(mutex);
    return queue.empty();
}

bool SettingsWriter::CheckpointDue() const {
    return walFrames >= kCheckpointFrames || (syncDue && Clock::now() >= *syncDue);
}

void SettingsWriter::Run() {
    std::unique_lock lock(mutex);
    std::optional<Clock::time_point> giveUpAt;
    for (;;) {
        // Before the next commit too: a steady stream of writes must not keep the WAL growing.
        if (CheckpointDue() || (stopping && queue.empty())) {
            lock.unlock();
            Checkpoint();
            lock.lock();
            // Writes queued during the checkpoint are applied (and synced) before stopping.
            if (stopping && queue.empty()) break;
            continue;
        }
        if (!queue.empty()) {
            if (ApplyNext(lock)) continue;
            if (stopping && !giveUpAt) giveUpAt = Clock::now() + kStopPatience;
            if (giveUpAt && Clock::now() >= *giveUpAt) break;
            wake.wait_for(lock, kRetryDelay, [&] { return stopping && !giveUpAt; });
            continue;
        }
        const auto wakeUp = [&] { return stopping || !queue.empty(); };
        if (syncDue)
            wake.wait_until(lock, *syncDue, wakeUp);
        else
            wake.wait(lock, wakeUp);
    }
    LogWhatIsLeft();
}

void SettingsWriter::LogWhatIsLeft() {
    std::set<std::string_view> lost;
    for (const Batch& batch : queue)
        lost.insert(batch.unlogged.begin(), batch.unlogged.end());
    if (!lost.empty())
        Log("Settings changes could not be written to \"" + file.string() + "\" before closing (" +
            lastFailure + "): the latest values of " + std::to_string(lost.size()) + " settings are lost.");
    else if (!queue.empty())
        Log("Settings writes to \"" + file.string() +
            "\" are still waiting for the database; they are kept in the redo files for the next start.");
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
    // The front stays in place (deque elements do not move) and unchanged (writes gather behind
    // it) until it is committed.
    const Batch& batch = queue.front();
    lock.unlock();
    const int result = Commit(batch);
    if (result == SQLITE_DONE && batch.lastSequence > 0 && log) log->Applied(batch.lastSequence);
    lock.lock();
    if (result != SQLITE_DONE) {
        lastAttemptFailed = true;
        lock.unlock();
        ReportFailure("saved", sqlite3_errstr(result));
        lock.lock();
        applied.notify_all();
        return false;
    }
    committed = batch.ticket;
    queue.pop_front();
    failing = false;
    if (!syncDue) syncDue = Clock::now() + syncDelay;
    applied.notify_all();
    return true;
}

int SettingsWriter::Commit(const Batch& batch) {
    int result = StepOnce(begin);
    for (auto record = batch.records.begin(); record != batch.records.end() && result == SQLITE_DONE;
         ++record) {
        upsert.Bind(1, record->key);
        upsert.Bind(2, int64_t{record->value});
        result = StepOnce(upsert);
    }
    // The sequence goes in with the values, so a record that resurfaces is known as applied.
    if (result == SQLITE_DONE && batch.lastSequence > 0) {
        recordSequence.Bind(1, static_cast<int64_t>(batch.lastSequence));
        result = StepOnce(recordSequence);
    }
    if (result == SQLITE_DONE) result = StepOnce(commit);
    if (result != SQLITE_DONE && !sqlite3_get_autocommit(connection.Get())) StepOnce(rollback);
    return result;
}

void SettingsWriter::Checkpoint() {
    int framesInWal = 0;
    int copiedFrames = 0;
    const int result = sqlite3_wal_checkpoint_v2(connection.Get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                                 &framesInWal, &copiedFrames);
    // Fewer frames copied: a reader in another process holds an older snapshot; try again later.
    const bool complete = result == SQLITE_OK && copiedFrames >= framesInWal;
    if (!complete && (result & 0xff) != SQLITE_BUSY && result != SQLITE_OK)
        ReportFailure("synced to the disk", connection.LastError());
    // Also when incomplete: the next commit counts the frames again, so a reader holding the WAL
    // gets one more attempt per commit, not a busy loop.
    walFrames = 0;
    std::lock_guard lock(mutex);
    syncDue = complete ? std::nullopt : std::optional(Clock::now() + syncDelay);
}

void SettingsWriter::ReportFailure(const std::string& what, const std::string& reason) {
    {
        std::lock_guard lock(mutex);
        lastFailure = reason;
        if (failing) return;
        failing = true;
    }
    Log("Settings could not be " + what + " in \"" + file.string() + "\" (" + reason + "); retrying.");
}

}  // namespace engine
