/*
 * Checks a binary configuration container once, then serves its texts, tables and payload from the
 * bytes it owns. parse takes over the buffer, and parseAll verifies the directories and the
 * indexes in them before the object is handed out. The accessors rely on that: they check the row,
 * column or text number they are given but not the layout again, so dropping a check in parseAll
 * can turn into a read outside the buffer later. Names and text cells refer to one shared string
 * directory, which therefore has to be loaded before sections and tables. The payload stays
 * compressed until it is asked for.
 */
#include "engine/BdfContainer.h"

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_set>
#include <vector>

#include "platform/Digest.h"
#include "platform/Gb2312.h"

namespace client {

namespace {

// Copied instead of cast, because directories may start at any offset and p need not be aligned
// for a 32-bit read.
uint32_t rd32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v; // the format is little-endian, like every machine we build for
}

uint16_t rd16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// Tests eight bytes at a time, the mask picking the top bit of each, then the remaining ones
// singly. An empty range counts as ASCII.
bool isAscii(const uint8_t* p, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ull) return false;
    }
    for (; i < n; ++i)
        if (p[i] & 0x80) return false;
    return true;
}

// A range [offset, offset + count * size) that must lie inside the file.
bool fits(uint64_t offset, uint64_t count, uint64_t size, uint64_t total) {
    // Dividing the limit avoids a product that wraps around to a small number and then seems to
    // fit.
    if (size != 0 && count > (std::numeric_limits<uint64_t>::max() / 2) / size) return false;
    // Compares with the space left instead of adding to offset, so nothing can overflow. With
    // total 100 and offset 96, one entry of 8 fails because only 4 bytes remain.
    return offset <= total && count * size <= total - offset;
}

std::string kindText(BdfColumnKind k) {
    return std::to_string(static_cast<int>(k));
}

} // namespace

// The match is exact. The -1 for an unknown name may be passed on to cell, which answers it with
// an empty value.
int BdfContainer::Table::columnIndex(std::string_view column) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == column) return static_cast<int>(i);
    return -1;
}

// A container that fails any check is dropped here, so callers get either a fully checked one or
// nullptr. error is written only on failure.
std::shared_ptr<const BdfContainer> BdfContainer::parse(std::string name, platform::Bytes bytes, std::string* error) {
    auto c = std::shared_ptr<BdfContainer>(new BdfContainer());
    c->name_ = std::move(name);
    c->bytes_ = std::move(bytes);
    std::string why;
    if (!c->parseAll(why)) {
        if (error) *error = c->name_ + ": " + why;
        return nullptr;
    }
    return c;
}

bool BdfContainer::parseAll(std::string& why) {
    const uint8_t* b = bytes_.data();
    const uint64_t n = bytes_.size();
    // Has to come first: the reads at fixed offsets below, and n - 16 for the checksum, assume a
    // whole header.
    if (n < kHeaderSize) {
        why = "truncated: " + std::to_string(n) + " bytes, shorter than the container header";
        return false;
    }
    if (std::memcmp(b, "BDFC", 4) != 0) {
        why = "not a config container (bad magic)";
        return false;
    }
    if (uint16_t v = rd16(b + 4); v != kVersion) {
        why = "unsupported container version " + std::to_string(v);
        return false;
    }
    if (rd16(b + 6) != 0) {
        why = "unknown container flags";
        return false;
    }
    const uint32_t fileSize = rd32(b + 8);
    if (fileSize != n) {
        why = fileSize > n ? "truncated: header says " + std::to_string(fileSize) + " bytes, file has " + std::to_string(n)
                           : "damaged: header says " + std::to_string(fileSize) + " bytes, file has " + std::to_string(n);
        return false;
    }
    const uint32_t crc = rd32(b + 12);
    // The sum starts at byte 16, after the magic, version, flags, size and the sum itself, so a
    // 1000-byte file is summed over 984 bytes. It does not prove that offsets make sense, which is
    // why the ranges are still checked below.
    if (platform::crc32(b + 16, n - 16) != crc) {
        why = "corrupt: checksum does not match";
        return false;
    }

    const uint32_t stringCount = rd32(b + 16), stringDir = rd32(b + 20);
    const uint32_t textOffset = rd32(b + 24), textSize = rd32(b + 28);
    const uint32_t sectionCount = rd32(b + 32), sectionDir = rd32(b + 36);
    const uint32_t tableCount = rd32(b + 40), tableDir = rd32(b + 44);
    payloadOffset_ = rd32(b + 48);
    payloadSize_ = rd32(b + 52);
    payloadPlainSize_ = rd32(b + 56);

    if (!fits(textOffset, textSize, 1, n)) {
        why = "text bytes run past the end";
        return false;
    }
    textOffset_ = textOffset;
    // At least one string is required because entry 0 is read right after the loop.
    if (stringCount == 0 || !fits(stringDir, stringCount, 8, n)) {
        why = "string directory is missing or runs past the end";
        return false;
    }
    strings_.resize(stringCount);
    for (uint32_t i = 0; i < stringCount; ++i) {
        const uint32_t off = rd32(b + stringDir + 8ull * i), len = rd32(b + stringDir + 8ull * i + 4);
        // Text offsets count from the start of the text bytes, not of the file, hence the limit
        // textSize instead of n.
        if (!fits(off, len, 1, textSize)) {
            why = "text " + std::to_string(i) + " runs past the text bytes";
            return false;
        }
        // Whether a text is plain ASCII is settled once here, so that text can later return such a
        // text without converting it.
        strings_[i] = {off, len, isAscii(b + textOffset + off, len)};
    }
    if (strings_[0].length != 0) {
        why = "text 0 must be the empty text";
        return false;
    }
    // text answers a bad index with an empty view, so the explicit check is what turns it into a
    // parse error instead of an empty name.
    auto str = [&](uint32_t idx, std::string& out) {
        if (idx >= stringCount) return false;
        out = std::string(text(idx));
        return true;
    };

    // Checked before the resize below, so a damaged count cannot ask for more entries than the
    // file has room for.
    if (!fits(sectionDir, sectionCount, 12, n)) {
        why = "section directory runs past the end";
        return false;
    }
    sections_.resize(sectionCount);
    std::unordered_set<std::string> seen;
    for (uint32_t i = 0; i < sectionCount; ++i) {
        const uint8_t* s = b + sectionDir + 12ull * i;
        Section& sec = sections_[i];
        const uint32_t count = rd32(s + 4), off = rd32(s + 8);
        if (!str(rd32(s), sec.name)) {
            why = "section " + std::to_string(i) + " has a bad name";
            return false;
        }
        if (!seen.insert(sec.name).second) {
            why = "section \"" + sec.name + "\" appears twice";
            return false;
        }
        if (!fits(off, count, 8, n)) {
            why = "section \"" + sec.name + "\" runs past the end";
            return false;
        }
        sec.entries.resize(count);
        for (uint32_t k = 0; k < count; ++k) {
            SectionEntry& e = sec.entries[k];
            e.index = static_cast<int32_t>(rd32(b + off + 8ull * k));
            e.text = rd32(b + off + 8ull * k + 4);
            if (e.text >= stringCount) {
                why = "section \"" + sec.name + "\" entry " + std::to_string(e.index) + " names a missing text";
                return false;
            }
            // Strictly ascending also rules out duplicates: indexes 1, 3, 3 fail at the third
            // entry. They are compared as signed numbers, so negative ones come first.
            if (k > 0 && sec.entries[k - 1].index >= e.index) {
                why = "section \"" + sec.name + "\" indexes are not strictly ascending";
                return false;
            }
        }
    }

    if (!fits(tableDir, tableCount, 28, n)) {
        why = "table directory runs past the end";
        return false;
    }
    tables_.resize(tableCount);
    // Sections and tables have separate name spaces; without clearing, a table named like a
    // section would be refused.
    seen.clear();
    for (uint32_t i = 0; i < tableCount; ++i) {
        const uint8_t* t = b + tableDir + 28ull * i;
        Table& tb = tables_[i];
        if (!str(rd32(t), tb.name)) {
            why = "table " + std::to_string(i) + " has a bad name";
            return false;
        }
        if (!seen.insert(tb.name).second) {
            why = "table \"" + tb.name + "\" appears twice";
            return false;
        }
        const uint32_t colCount = rd32(t + 4), colOff = rd32(t + 8);
        tb.rowCount = rd32(t + 12);
        tb.stride = rd32(t + 16);
        tb.rowsOffset = rd32(t + 20);
        tb.presenceOffset = rd32(t + 24);
        if (!fits(colOff, colCount, 12, n)) {
            why = "table \"" + tb.name + "\" columns run past the end";
            return false;
        }
        tb.columns.resize(colCount);
        std::unordered_set<std::string> colNames;
        for (uint32_t k = 0; k < colCount; ++k) {
            const uint8_t* c = b + colOff + 12ull * k;
            Column& col = tb.columns[k];
            if (!str(rd32(c), col.name) || col.name.empty()) {
                why = "table \"" + tb.name + "\" column " + std::to_string(k) + " has a bad name";
                return false;
            }
            if (!colNames.insert(col.name).second) {
                why = "table \"" + tb.name + "\" has column \"" + col.name + "\" twice";
                return false;
            }
            const uint8_t kind = c[4];
            col.offset = rd32(c + 8);
            uint32_t width = 0;
            switch (kind) {
            case 1: col.kind = BdfColumnKind::Int; width = 4; break;
            case 2: col.kind = BdfColumnKind::Real; width = 8; break;
            case 3: col.kind = BdfColumnKind::Text; width = 4; break;
            default:
                why = "table \"" + tb.name + "\" column \"" + col.name + "\" has unknown kind " + std::to_string(kind);
                return false;
            }
            // The sum is made in 64 bits so that a huge offset cannot wrap. In a row of 12 bytes a
            // Real at offset 4 ends exactly at 12 and fits, while at offset 8 it would need 16.
            if (static_cast<uint64_t>(col.offset) + width > tb.stride) {
                why = "table \"" + tb.name + "\" column \"" + col.name + "\" (kind " + kindText(col.kind) +
                      ") lies outside its row";
                return false;
            }
        }
        if (!fits(tb.rowsOffset, tb.rowCount, tb.stride, n)) {
            why = "table \"" + tb.name + "\" rows run past the end";
            return false;
        }
        // One bit per row, rounded up to whole bytes: 9 rows need 2. Widening comes before the +
        // 7, which could otherwise wrap.
        if (!fits(tb.presenceOffset, (static_cast<uint64_t>(tb.rowCount) + 7) / 8, 1, n)) {
            why = "table \"" + tb.name + "\" row map runs past the end";
            return false;
        }
        // Text cells must name texts that exist, so that a reader never has to
        // guess what a bad index meant. Row by row: the rows are read once, in
        // the order they lie in memory, however many text columns there are.
        std::vector<uint32_t> textOffsets;
        for (const Column& col : tb.columns)
            if (col.kind == BdfColumnKind::Text) textOffsets.push_back(col.offset);
        if (!textOffsets.empty()) {
            const uint8_t* row = b + tb.rowsOffset;
            // The row map is not consulted, so rows marked absent must hold valid text indexes
            // too.
            for (uint32_t r = 0; r < tb.rowCount; ++r, row += tb.stride) {
                bool bad = false;
                for (uint32_t off : textOffsets) bad |= rd32(row + off) >= stringCount;
                if (!bad) continue;
                // Runs for a failing row alone, to find the first offending column for the
                // message.
                for (const Column& col : tb.columns)
                    if (col.kind == BdfColumnKind::Text && rd32(row + col.offset) >= stringCount) {
                        why = "table \"" + tb.name + "\" row " + std::to_string(r) + " column \"" + col.name +
                              "\" names a missing text";
                        return false;
                    }
            }
        }
    }

    // A size of zero means there is no payload, and its offset is then not looked at.
    if (payloadSize_ != 0 && !fits(payloadOffset_, payloadSize_, 1, n)) {
        why = "payload runs past the end";
        return false;
    }
    return true;
}

// The view points into the file's bytes or into the cache of converted texts, so it must not
// outlive the container. An index out of range gives an empty view.
std::string_view BdfContainer::text(uint32_t index) const {
    if (index >= strings_.size()) return {};
    const StringRef& s = strings_[index];
    const char* p = reinterpret_cast<const char*>(bytes_.data() + textOffset_ + s.offset);
    // ASCII bytes are the same in GB2312 and UTF-8, so they need no copy; other texts are
    // converted on the first request and kept.
    if (s.ascii) return {p, s.length};
    auto it = utf8_.find(index);
    if (it == utf8_.end()) it = utf8_.emplace(index, platform::gb2312ToUtf8(std::string_view(p, s.length))).first;
    return it->second;
}

const BdfContainer::Table* BdfContainer::table(std::string_view name) const {
    for (const Table& t : tables_)
        if (t.name == name) return &t;
    return nullptr;
}

bool BdfContainer::rowPresent(const Table& t, uint32_t row) const {
    if (row >= t.rowCount) return false;
    // The lowest bit stands for the first row of each byte: row 10 is bit 2 of byte 1.
    return (bytes_[t.presenceOffset + row / 8] >> (row % 8)) & 1;
}

// Does not ask rowPresent, so a caller that must tell an absent row from one with empty cells has
// to do so itself.
BdfValue BdfContainer::cell(const Table& t, uint32_t row, int column) const {
    if (row >= t.rowCount || column < 0 || static_cast<size_t>(column) >= t.columns.size()) return {};
    const Column& col = t.columns[column];
    // row is widened before multiplying, since row times stride may exceed 32 bits.
    const uint8_t* p = bytes_.data() + t.rowsOffset + static_cast<size_t>(row) * t.stride + col.offset;
    switch (col.kind) {
    case BdfColumnKind::Int: {
        const int32_t v = static_cast<int32_t>(rd32(p));
        if (v == std::numeric_limits<int32_t>::min()) return {};
        return BdfValue::ofInt(v);
    }
    case BdfColumnKind::Real: {
        double d;
        std::memcpy(&d, p, 8);
        if (std::isnan(d)) return {};
        return BdfValue::ofReal(d);
    }
    // The index was checked by parseAll. Index 0 gives a text value of length zero, not the
    // default value that the empty marks of the other two kinds give.
    case BdfColumnKind::Text: return BdfValue::ofText(text(rd32(p)));
    }
    return {};
}

std::optional<platform::Bytes> BdfContainer::payload(std::string* error) const {
    // deflate never packs more than about 1032:1; a header that claims more is
    // damaged, and must not make us allocate what it says.
    constexpr uint64_t kMaxPlain = 256ull << 20;
    // The factor of 1100 leaves a margin above deflate's limit and the 1024 allows for tiny
    // payloads: 10 packed bytes may claim up to 12024.
    if (payloadPlainSize_ > kMaxPlain || payloadPlainSize_ > uint64_t(payloadSize_) * 1100 + 1024) {
        if (error) *error = name_ + ": payload claims an impossible size of " + std::to_string(payloadPlainSize_) + " bytes";
        return std::nullopt;
    }
    platform::Bytes out(payloadPlainSize_);
    // Goes in as the room in out and comes back as the number of bytes written.
    uLongf outLen = payloadPlainSize_;
    const int rc = uncompress(out.data(), &outLen, bytes_.data() + payloadOffset_, payloadSize_);
    // Z_OK alone is not enough: a stream that ends early also succeeds, with a smaller outLen, and
    // would leave zeros at the end.
    if (rc != Z_OK || outLen != payloadPlainSize_) {
        if (error) *error = name_ + ": payload does not inflate to its " + std::to_string(payloadPlainSize_) + " bytes";
        return std::nullopt;
    }
    return out;
}

} // namespace client
