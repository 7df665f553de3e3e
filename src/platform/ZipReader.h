#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Files.h"

namespace client::platform {

// Reads a ZIP archive held in memory, entry by entry: each entry's name as
// stored, its bytes, and how far into the archive the reader has got.
// A damaged archive or entry gives an error text, never an exception.
class ZipReader {
public:
    struct Entry {
        std::string name;    // as stored (separators and all)
        Bytes bytes;         // the entry's content
        bool isFolder = false;
        size_t consumed = 0; // about how many archive bytes are read once this entry is
    };

    // Entries above this many bytes are refused (a few bytes of archive can
    // claim gigabytes).
    static constexpr uint64_t kMaxEntryBytes = 64ull * 1024 * 1024;

    // The archive must outlive the reader.
    explicit ZipReader(const Bytes& archive);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // False with error() set when the bytes are no ZIP archive.
    bool ok() const { return archive_ != nullptr; }
    const std::string& error() const { return error_; }
    int64_t entryCount() const { return count_; }

    // The next entry into `entry`; false at the end. An entry that cannot be
    // read sets entryError (its name is in entry.name) and the reader goes
    // on with the next one on the following call.
    bool next(Entry& entry, std::string* entryError);

private:
    void* archive_ = nullptr;
    int64_t count_ = 0;
    int64_t index_ = 0;
    size_t total_ = 0;
    std::string error_;
};

} // namespace client::platform
