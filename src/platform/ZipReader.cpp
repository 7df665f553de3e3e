/*
 * Walks a ZIP archive through libzip, one entry per next() call in index order. The constructor
 * leaves either an open handle and its entry count, or an error text and no handle, and then
 * next() returns false at once. For a bad entry next() still returns true, so callers must look at
 * entryError as well as the result.
 */
#include "platform/ZipReader.h"

#include <zip.h>

#include <algorithm>

namespace client::platform {

ZipReader::ZipReader(const Bytes& archive) : total_(archive.size()) {
    zip_error_t err;
    zip_error_init(&err);
    // The 0 tells libzip not to free the buffer: it stays the caller's, and later next() calls
    // read from it.
    zip_source_t* src = zip_source_buffer_create(archive.data(), archive.size(), 0, &err);
    if (!src) {
        error_ = zip_error_strerror(&err);
        zip_error_fini(&err);
        return;
    }
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za) {
        error_ = std::string("not a ZIP archive: ") + zip_error_strerror(&err);
        // The archive takes over the source only when the open succeeds, so after a failure it has
        // to be freed here.
        zip_source_free(src);
        zip_error_fini(&err);
        return;
    }
    zip_error_fini(&err);
    archive_ = za;
    count_ = zip_get_num_entries(za, 0);
}

ZipReader::~ZipReader() {
    if (archive_) zip_discard(static_cast<zip_t*>(archive_));
}

bool ZipReader::next(Entry& entry, std::string* entryError) {
    if (!archive_ || index_ >= count_) return false;
    zip_t* za = static_cast<zip_t*>(archive_);
    // The index moves on before anything can fail, so a bad entry is not met again on the
    // following call.
    const zip_uint64_t i = zip_uint64_t(index_++);
    entry = Entry{};
    if (entryError) entryError->clear();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, i, 0, &st) != 0) {
        if (entryError) *entryError = "entry " + std::to_string(i) + " has no readable header";
        return true;
    }
    entry.name = (st.valid & ZIP_STAT_NAME) && st.name ? st.name : "";
    // Entries are read in archive order: the share read so far is the share
    // of entries done (the local headers' offsets are not exposed).
    entry.consumed = count_ > 0 ? size_t(double(total_) * double(i + 1) / double(count_)) : total_;
    entry.isFolder = !entry.name.empty() && (entry.name.back() == '/' || entry.name.back() == '\\');
    if (entry.isFolder) return true;
    // Checked before the buffer is sized, since the size is only the archive's claim; an entry of
    // exactly the limit passes.
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxEntryBytes) {
        if (entryError) *entryError = "entry is larger than " + std::to_string(kMaxEntryBytes) + " bytes";
        return true;
    }
    zip_file_t* f = zip_fopen_index(za, i, 0);
    if (!f) {
        if (entryError) *entryError = std::string("entry does not open: ") + zip_strerror(za);
        return true;
    }
    entry.bytes.resize(size_t(st.size));
    // An empty entry skips this read, as its buffer has no bytes to fill.
    const zip_int64_t got = st.size ? zip_fread(f, entry.bytes.data(), st.size) : 0;
    // One byte more must give nothing: the entry is exactly as long as it says.
    uint8_t extra = 0;
    const zip_int64_t more = zip_fread(f, &extra, 1);
    zip_fclose(f);
    if (got < 0 || zip_uint64_t(got) != st.size || more != 0) {
        if (entryError) *entryError = "entry content is damaged or not as long as its header says";
        entry.bytes.clear();
    }
    return true;
}

} // namespace client::platform
