#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One settings write as the redo log keeps it. Sequence numbers grow by one per write; the
/// database remembers the last one it has applied, so a record that resurfaces after a power loss
/// is never applied twice.
struct RedoRecord {
    uint64_t sequence = 0;
    std::string key;
    int32_t value = 0;
};

/// The bytes of one record: a CRC-32 and the length of the rest, then the sequence, value and key.
std::string EncodeRedoRecord(const RedoRecord& record);

/// What a redo file holds.
struct DecodedRedo {
    std::vector<RedoRecord> records;
    /// Bytes of damage with whole records after them (a torn or damaged end is not counted: a
    /// crash during an append leaves one).
    size_t damagedBytes = 0;
};
/// The whole records in `bytes`. Past a damaged stretch, decoding goes on at the next record that
/// checks out, so one bad sector does not hide the writes after it.
DecodedRedo DecodeRedoRecords(std::string_view bytes);

/// Makes a write safe from a crash of the process the moment it returns, without waiting on the
/// disk: the main thread appends each write to a redo file with a single write() (the data is then
/// in the OS), and the writer thread applies it to the database later. Two files take turns, so
/// the one being emptied is never the one being written. Only one process uses the files at a time
/// (they are locked); the others get none.
class RedoLog {
public:
    /// Opens and locks the redo files of `settingsFile`, reading the records newer than
    /// `appliedSequence`. Null when another process holds them or they cannot be opened. Damage
    /// before the end of a file is one log line.
    static std::unique_ptr<RedoLog> Open(const std::filesystem::path& settingsFile, uint64_t appliedSequence);
    /// The records newer than `appliedSequence` in the redo files of `settingsFile`, by sequence,
    /// read without opening them for writing (a read-only folder); damage is logged as by Open.
    static std::vector<RedoRecord> ReadUnapplied(const std::filesystem::path& settingsFile,
                                                 uint64_t appliedSequence);
    ~RedoLog();
    RedoLog(const RedoLog&) = delete;
    RedoLog& operator=(const RedoLog&) = delete;

    /// The records found at opening that the database has not applied, by sequence.
    const std::vector<RedoRecord>& Unapplied() const { return unapplied; }
    /// The highest sequence in the files at opening (at least the applied one).
    uint64_t LastSequence() const { return lastSequence; }

    /// Appends `record` (main thread): 0, or the errno of a failed write (the record is not kept).
    int Append(const RedoRecord& record);
    /// Every record up to `sequence` is in the database now (writer thread): a file that holds
    /// nothing newer is emptied.
    void Applied(uint64_t sequence);
    /// Deletes the files: the database holds everything. The log is unusable afterwards.
    void Remove();

private:
    struct File {
        std::filesystem::path path;
        int descriptor = -1;
        size_t size = 0;
        uint64_t lastSequence = 0;  // the newest record in it
    };
    RedoLog() = default;
    bool OpenFile(File& file, uint64_t appliedSequence);

    std::mutex mutex;  // guards the files' sizes and sequences and `active` (main and writer thread)
    File files[2];
    int active = 0;  // the file being appended to
    uint64_t appliedSequence = 0;
    uint64_t lastSequence = 0;
    std::vector<RedoRecord> unapplied;
};

}  // namespace engine
