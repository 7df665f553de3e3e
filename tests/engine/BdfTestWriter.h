/*
 * Assembles a config container in memory from sections, tables and an optional payload. The
 * setters only store their input; build() does the work and can be repeated, because its string
 * table and buffers are local. It first encodes sections and rows, which collects their texts in
 * the string table, and then writes the string directory, texts, sections, tables and payload
 * behind a reserved header. The header is filled in last, when offsets and counts are known, and
 * sealed with a checksum. Tests can patch the result with write32 and seal it again.
 */
#pragma once
// Writes config containers for tests, benchmarks and fuzz seeds: the same
// format as tools/config/build_config.py (docs/formats.md, "Config
// container"), written a second time on purpose so that a fault in one writer
// does not hide itself in the reader's tests.
#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/BdfColumnKind.h"
#include "platform/Files.h"
#include "platform/Gb2312.h"

namespace client::testing {

// Sections come out sorted by name and their entries by index, while tables keep the order of the
// calls. Nothing is validated until build(), which throws for a row of the wrong width or a text
// without a GB2312 form.
class BdfTestWriter {
public:
    using Cell = std::variant<std::monostate, int64_t, double, std::string>;
    using Row = std::optional<std::vector<Cell>>; // nullopt: an empty row
    struct Column {
        std::string name;
        BdfColumnKind kind;
    };

    // A second text for the same name and index replaces the first.
    BdfTestWriter& section(const std::string& name, int32_t index, const std::string& utf8) {
        sections_[name][index] = utf8;
        return *this;
    }
    BdfTestWriter& table(const std::string& name, std::vector<Column> columns, std::vector<Row> rows) {
        tables_.push_back({name, std::move(columns), std::move(rows), 0, {}});
        return *this;
    }
    // A table whose rows are made one at a time while building, for large
    // generated tables that would not fit in memory as cells.
    BdfTestWriter& generatedTable(const std::string& name, std::vector<Column> columns, size_t rowCount,
                                  std::function<Row(size_t)> make) {
        // build() calls make once per row index, in rising order, and holds one made row at a
        // time; the encoded bytes still gather in memory.
        tables_.push_back({name, std::move(columns), {}, rowCount, std::move(make)});
        return *this;
    }
    BdfTestWriter& payload(const platform::Bytes& plain) {
        payload_ = plain;
        return *this;
    }

    platform::Bytes build() const {
        Strings strings;
        // Reserving the 64 header bytes now makes each out.size() taken below an offset from the
        // start of the file.
        std::vector<uint8_t> out(64, 0);
        auto put32 = [&](uint32_t v) { append(out, &v, 4); };

        struct SecRec {
            uint32_t name;
            std::vector<std::pair<int32_t, uint32_t>> entries;
        };
        std::vector<SecRec> secs;
        for (const auto& [name, entries] : sections_) {
            SecRec s{strings.add(name), {}};
            for (const auto& [i, t] : entries) s.entries.emplace_back(i, strings.add(t));
            secs.push_back(std::move(s));
        }
        struct TabRec {
            uint32_t name;
            std::vector<std::pair<uint32_t, std::pair<uint8_t, uint32_t>>> cols;
            uint32_t rows, stride;
            std::vector<uint8_t> presence, body;
        };
        std::vector<TabRec> tabs;
        for (const auto& t : tables_) {
            const size_t count = t.make ? t.generatedCount : t.rows.size();
            TabRec r{strings.add(t.name), {}, static_cast<uint32_t>(count), 0, {}, {}};
            uint32_t off = 0;
            for (const auto& c : t.columns) {
                // Offsets are packed without padding: Int, Real and Text columns in this order get
                // 0, 4 and 12, and the stride is 16.
                r.cols.push_back({strings.add(c.name), {static_cast<uint8_t>(c.kind), off}});
                off += c.kind == BdfColumnKind::Real ? 8 : 4;
            }
            r.stride = off;
            // One bit per row, lowest bit first, rounded up to whole bytes: 9 rows take 2 bytes,
            // and row 8 is bit 0 of the second.
            r.presence.assign((count + 7) / 8, 0);
            r.body.reserve(count * r.stride);
            for (size_t i = 0; i < count; ++i) {
                Row made;
                if (t.make) made = t.make(i);
                const Row& row = t.make ? made : t.rows[i];
                if (!row) {
                    // An absent row still fills its stride, so that row i stays at i * stride; its
                    // clear presence bit tells it from a row of zeros.
                    r.body.insert(r.body.end(), r.stride, 0);
                    continue;
                }
                if (row->size() != t.columns.size()) throw std::runtime_error("row width differs from columns");
                r.presence[i / 8] |= uint8_t(1u << (i % 8));
                for (size_t k = 0; k < t.columns.size(); ++k) writeCell(r.body, t.columns[k].kind, (*row)[k], strings);
            }
            tabs.push_back(std::move(r));
        }

        std::vector<uint8_t> text;
        // Writing starts only here because the rows above were still adding strings; one added
        // later would be missing from the directory.
        const uint32_t stringDir = static_cast<uint32_t>(out.size());
        for (const auto& s : strings.items) {
            // The offset counts from textOff, not from the file start, and the length is in GB2312
            // bytes; no terminator is written.
            put32(static_cast<uint32_t>(text.size()));
            put32(static_cast<uint32_t>(s.size()));
            text.insert(text.end(), s.begin(), s.end());
        }
        const uint32_t textOff = static_cast<uint32_t>(out.size());
        out.insert(out.end(), text.begin(), text.end());
        std::vector<uint32_t> entryOffs;
        for (const auto& s : secs) {
            entryOffs.push_back(static_cast<uint32_t>(out.size()));
            for (const auto& [i, t] : s.entries) {
                append(out, &i, 4);
                put32(t);
            }
        }
        const uint32_t secDir = static_cast<uint32_t>(out.size());
        for (size_t i = 0; i < secs.size(); ++i) {
            put32(secs[i].name);
            put32(static_cast<uint32_t>(secs[i].entries.size()));
            put32(entryOffs[i]);
        }
        std::vector<std::array<uint32_t, 3>> places;
        for (const auto& t : tabs) {
            const uint32_t colOff = static_cast<uint32_t>(out.size());
            for (const auto& [n, ko] : t.cols) {
                put32(n);
                uint8_t kind[4] = {ko.first, 0, 0, 0};
                append(out, kind, 4);
                put32(ko.second);
            }
            const uint32_t presOff = static_cast<uint32_t>(out.size());
            out.insert(out.end(), t.presence.begin(), t.presence.end());
            const uint32_t rowsOff = static_cast<uint32_t>(out.size());
            out.insert(out.end(), t.body.begin(), t.body.end());
            places.push_back({colOff, presOff, rowsOff});
        }
        const uint32_t tabDir = static_cast<uint32_t>(out.size());
        for (size_t i = 0; i < tabs.size(); ++i) {
            // The row offset goes before the presence offset here, the reverse of the order in
            // which the two blocks were written.
            for (uint32_t v : {tabs[i].name, static_cast<uint32_t>(tabs[i].cols.size()), places[i][0], tabs[i].rows,
                               tabs[i].stride, places[i][2], places[i][1]})
                put32(v);
        }
        // Without a payload the three header fields stay 0.
        uint32_t payOff = 0, paySize = 0, plain = 0;
        if (payload_) {
            uLongf n = compressBound(payload_->size());
            std::vector<uint8_t> packed(n);
            compress2(packed.data(), &n, payload_->data(), payload_->size(), 9);
            payOff = static_cast<uint32_t>(out.size());
            paySize = static_cast<uint32_t>(n);
            plain = static_cast<uint32_t>(payload_->size());
            out.insert(out.end(), packed.begin(), packed.begin() + n);
        }
        std::memcpy(out.data(), "BDFC", 4);
        const uint16_t version = 1, flags = 0;
        std::memcpy(out.data() + 4, &version, 2);
        std::memcpy(out.data() + 6, &flags, 2);
        // These words start at byte 16: the string count is at 16, stringDir at 20, secDir at 36,
        // tabDir at 44 and payOff at 48.
        const uint32_t header[12] = {static_cast<uint32_t>(strings.items.size()), stringDir, textOff,
                                     static_cast<uint32_t>(text.size()), static_cast<uint32_t>(secs.size()), secDir,
                                     static_cast<uint32_t>(tabs.size()), tabDir, payOff, paySize, plain, 0};
        std::memcpy(out.data() + 16, header, sizeof header);
        const uint32_t size = static_cast<uint32_t>(out.size());
        std::memcpy(out.data() + 8, &size, 4);
        // Must come last: the checksum covers what lies from byte 16 to the end.
        sealCrc(out);
        return out;
    }

    // Recomputes the checksum after a test has patched the bytes, so that the
    // reader's structure checks are reached.
    static void sealCrc(platform::Bytes& b) {
        // Bytes 0 to 15, the checksum among them, are left out, so a patch to the magic, version
        // or size needs no new seal. The buffer must hold at least 16 bytes, or the length wraps
        // around.
        const uint32_t crc = static_cast<uint32_t>(crc32_z(0, b.data() + 16, b.size() - 16));
        std::memcpy(b.data() + 12, &crc, 4);
    }
    // There is no bounds check: at + 4 must not pass the end. read32(b, 8) gives the file size
    // written by build().
    static uint32_t read32(const platform::Bytes& b, size_t at) {
        uint32_t v;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    }
    static void write32(platform::Bytes& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

private:
    struct Strings {
        // Index 0 is taken by the empty string beforehand, because writeCell uses 0 for an empty
        // Text cell.
        std::vector<std::string> items{std::string()};
        std::unordered_map<std::string, uint32_t> index{{std::string(), 0}};
        uint32_t add(const std::string& utf8) {
            auto gb = platform::utf8ToGb2312(utf8);
            if (!gb) throw std::runtime_error("text has no GB2312 form: " + utf8);
            // Looked up in converted form, so equal texts share one index across names, sections
            // and cells.
            auto it = index.find(*gb);
            if (it != index.end()) return it->second;
            const uint32_t i = static_cast<uint32_t>(items.size());
            items.push_back(*gb);
            index.emplace(*gb, i);
            return i;
        }
    };
    struct Table {
        std::string name;
        std::vector<Column> columns;
        std::vector<Row> rows;
        size_t generatedCount = 0;
        std::function<Row(size_t)> make;
    };

    static void append(std::vector<uint8_t>& out, const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    static void writeCell(std::vector<uint8_t>& out, BdfColumnKind kind, const Cell& c, Strings& strings) {
        switch (kind) {
        case BdfColumnKind::Int: {
            // The lowest int32_t stands for empty. It is also written when the cell holds a double
            // or a string, so R(5) in an Int column comes out as empty; N values must fit 32 bits
            // to survive the cast.
            int32_t v = std::numeric_limits<int32_t>::min();
            if (auto* i = std::get_if<int64_t>(&c)) v = static_cast<int32_t>(*i);
            append(out, &v, 4);
            break;
        }
        case BdfColumnKind::Real: {
            // NaN stands for empty; a whole number is accepted and widened, so N(2) becomes 2.0.
            double v = std::nan("");
            if (auto* d = std::get_if<double>(&c)) v = *d;
            else if (auto* i = std::get_if<int64_t>(&c)) v = static_cast<double>(*i);
            append(out, &v, 8);
            break;
        }
        case BdfColumnKind::Text: {
            uint32_t v = 0;
            if (auto* s = std::get_if<std::string>(&c)) v = strings.add(*s);
            append(out, &v, 4);
            break;
        }
        }
    }

    std::map<std::string, std::map<int32_t, std::string>> sections_;
    std::vector<Table> tables_;
    std::optional<platform::Bytes> payload_;
};

// Cell shorthands: N(5), R(0.5), T("text"), E (an empty cell).
inline BdfTestWriter::Cell N(int64_t v) { return BdfTestWriter::Cell{v}; }
inline BdfTestWriter::Cell R(double v) { return BdfTestWriter::Cell{v}; }
inline BdfTestWriter::Cell T(std::string v) { return BdfTestWriter::Cell{std::move(v)}; }
inline const BdfTestWriter::Cell E{};
inline BdfTestWriter::Column ICol(std::string n) { return {std::move(n), BdfColumnKind::Int}; }
inline BdfTestWriter::Column RCol(std::string n) { return {std::move(n), BdfColumnKind::Real}; }
inline BdfTestWriter::Column TCol(std::string n) { return {std::move(n), BdfColumnKind::Text}; }

} // namespace client::testing
