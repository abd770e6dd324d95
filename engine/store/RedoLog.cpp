#include "engine/store/internal/RedoLog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Past this size the other file takes over, once it is empty: keeps both small.
constexpr size_t kSwitchBytes = 32 * 1024;
// A record longer than this is damage, not a key.
constexpr uint32_t kLongestRecord = 1 << 20;
constexpr size_t kHeaderBytes = 8;      // CRC-32, length
constexpr size_t kFixedBodyBytes = 12;  // sequence, value

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (char byte : bytes)
        crc = kCrcTable[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void PutLittleEndian(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint64_t GetLittleEndian(std::string_view in, size_t at, int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= uint64_t{static_cast<uint8_t>(in[at + static_cast<size_t>(i)])} << (8 * i);
    return value;
}

std::string ReadAll(int descriptor) {
    std::string bytes;
    char buffer[16384];
    ssize_t count;
    while ((count = pread(descriptor, buffer, sizeof buffer, static_cast<off_t>(bytes.size()))) > 0)
        bytes.append(buffer, static_cast<size_t>(count));
    return bytes;
}

// 0, or the errno of the write that failed.
int WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        if (count == 0) return EIO;
        bytes.remove_prefix(static_cast<size_t>(count));
    }
    return 0;
}

std::filesystem::path RedoFile(const std::filesystem::path& settingsFile, int index) {
    return settingsFile.string() + "-redo" + std::to_string(index);
}

// The record that starts at `at`, if one checks out there; `end` is where it ends.
std::optional<RedoRecord> RecordAt(std::string_view bytes, size_t at, size_t& end) {
    const auto crc = static_cast<uint32_t>(GetLittleEndian(bytes, at, 4));
    const auto length = static_cast<uint32_t>(GetLittleEndian(bytes, at + 4, 4));
    if (length < kFixedBodyBytes || length > kLongestRecord || length > bytes.size() - at - kHeaderBytes)
        return std::nullopt;
    if (Crc32(bytes.substr(at + 4, 4 + length)) != crc) return std::nullopt;
    const size_t body = at + kHeaderBytes;
    end = body + length;
    return RedoRecord{GetLittleEndian(bytes, body, 8),
                      std::string(bytes.substr(body + kFixedBodyBytes, length - kFixedBodyBytes)),
                      static_cast<int32_t>(static_cast<uint32_t>(GetLittleEndian(bytes, body + 8, 4)))};
}

// The records of the redo file `path`, whose contents are `bytes`; damage is one log line.
std::vector<RedoRecord> RecordsLoggingDamage(const std::filesystem::path& path, std::string_view bytes) {
    DecodedRedo decoded = DecodeRedoRecords(bytes);
    if (decoded.damagedBytes > 0)
        Log("Settings redo file \"" + path.string() + "\" is damaged: " +
            std::to_string(decoded.damagedBytes) + " bytes skipped; the writes after them are recovered.");
    return std::move(decoded.records);
}

void SortBySequence(std::vector<RedoRecord>& records) {
    std::sort(records.begin(), records.end(),
              [](const RedoRecord& a, const RedoRecord& b) { return a.sequence < b.sequence; });
}

}  // namespace

std::string EncodeRedoRecord(const RedoRecord& record) {
    std::string body;
    PutLittleEndian(body, static_cast<uint32_t>(kFixedBodyBytes + record.key.size()), 4);
    PutLittleEndian(body, record.sequence, 8);
    PutLittleEndian(body, static_cast<uint32_t>(record.value), 4);
    body += record.key;
    std::string bytes;
    PutLittleEndian(bytes, Crc32(body), 4);
    return bytes + body;
}

DecodedRedo DecodeRedoRecords(std::string_view bytes) {
    DecodedRedo decoded;
    constexpr size_t kNoDamage = std::string_view::npos;
    size_t damageFrom = kNoDamage;  // where the stretch of damage being skipped began
    size_t at = 0;
    while (bytes.size() - at >= kHeaderBytes) {
        size_t end = 0;
        std::optional<RedoRecord> record = RecordAt(bytes, at, end);
        // Inside damage, a match must also carry on the file's rising sequence: noise that
        // happens to check out is not taken for a write.
        if (record && damageFrom != kNoDamage && !decoded.records.empty() &&
            record->sequence <= decoded.records.back().sequence)
            record.reset();
        if (!record) {
            if (damageFrom == kNoDamage) damageFrom = at;
            ++at;
            continue;
        }
        if (damageFrom != kNoDamage) decoded.damagedBytes += at - damageFrom;
        damageFrom = kNoDamage;
        decoded.records.push_back(std::move(*record));
        at = end;
    }
    return decoded;
}

std::unique_ptr<RedoLog> RedoLog::Open(const std::filesystem::path& settingsFile, uint64_t appliedSequence) {
    std::unique_ptr<RedoLog> log(new RedoLog());
    log->appliedSequence = appliedSequence;
    log->lastSequence = appliedSequence;
    for (int i = 0; i < 2; ++i) {
        log->files[i].path = RedoFile(settingsFile, i);
        if (!log->OpenFile(log->files[i], appliedSequence)) return nullptr;
    }
    SortBySequence(log->unapplied);
    log->active = log->files[0].size <= log->files[1].size ? 0 : 1;
    return log;
}

bool RedoLog::OpenFile(File& file, uint64_t applied) {
    file.descriptor = open(file.path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // Held until the log closes: a second game on the same settings must not empty our files.
    if (file.descriptor < 0 || flock(file.descriptor, LOCK_EX | LOCK_NB) != 0) return false;
    const std::string bytes = ReadAll(file.descriptor);
    for (RedoRecord& record : RecordsLoggingDamage(file.path, bytes)) {
        file.lastSequence = std::max(file.lastSequence, record.sequence);
        lastSequence = std::max(lastSequence, record.sequence);
        if (record.sequence > applied) unapplied.push_back(std::move(record));
    }
    file.size = bytes.size();
    // Nothing the database lacks (or only a torn tail): start this file afresh.
    if (file.lastSequence <= applied && ftruncate(file.descriptor, 0) == 0)
        file = File{file.path, file.descriptor};
    return true;
}

std::vector<RedoRecord> RedoLog::ReadUnapplied(const std::filesystem::path& settingsFile,
                                               uint64_t appliedSequence) {
    std::vector<RedoRecord> unapplied;
    for (int i = 0; i < 2; ++i) {
        const std::filesystem::path path = RedoFile(settingsFile, i);
        const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) continue;
        const std::string bytes = ReadAll(descriptor);
        close(descriptor);
        for (RedoRecord& record : RecordsLoggingDamage(path, bytes))
            if (record.sequence > appliedSequence) unapplied.push_back(std::move(record));
    }
    SortBySequence(unapplied);
    return unapplied;
}

RedoLog::~RedoLog() {
    for (File& file : files)
        if (file.descriptor >= 0) close(file.descriptor);
}

int RedoLog::Append(const RedoRecord& record) {
    const std::string bytes = EncodeRedoRecord(record);
    std::lock_guard lock(mutex);
    File& file = files[active];
    if (const int error = WriteAll(file.descriptor, bytes)) {
        // A torn record would look like damage once records follow it: cut it off.
        [[maybe_unused]] const int ignored = ftruncate(file.descriptor, static_cast<off_t>(file.size));
        return error;
    }
    file.size += bytes.size();
    file.lastSequence = record.sequence;
    File& other = files[1 - active];
    if (file.size >= kSwitchBytes && other.size == 0) active = 1 - active;
    return 0;
}

void RedoLog::Applied(uint64_t sequence) {
    File* drained = nullptr;
    {
        std::lock_guard lock(mutex);
        appliedSequence = sequence;
        File& other = files[1 - active];
        if (other.size > 0 && other.lastSequence <= sequence) drained = &other;
    }
    // Outside the lock: the main thread never waits for this. It cannot switch to a file that is
    // not empty, so nobody appends to `drained` meanwhile.
    if (!drained || ftruncate(drained->descriptor, 0) != 0) return;
    std::lock_guard lock(mutex);
    drained->size = 0;
    drained->lastSequence = 0;
}

void RedoLog::Remove() {
    std::lock_guard lock(mutex);
    for (File& file : files) {
        unlink(file.path.c_str());
        close(file.descriptor);
        file.descriptor = -1;
    }
}

}  // namespace engine
