#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/BdfColumnKind.h"
#include "engine/BdfValue.h"
#include "platform/Files.h"

namespace client {

// One config container file held in memory (docs/formats.md, "Config
// container"): a string directory over GB2312 text bytes, global string
// sections, tables of fixed-width rows and an optional compressed payload.
// parse() checks the whole structure in one pass and refuses a truncated or
// corrupt file as a whole; cells are then read straight from the bytes.
// Texts are turned into UTF-8 the first time each one is read (ASCII texts
// need no conversion and are viewed in place).
class BdfContainer {
public:
    struct Column {
        std::string name;
        BdfColumnKind kind = BdfColumnKind::Int;
        uint32_t offset = 0; // within the row record
    };
    struct Table {
        std::string name;
        std::vector<Column> columns;
        uint32_t rowCount = 0;
        uint32_t stride = 0;
        size_t rowsOffset = 0;
        size_t presenceOffset = 0;
        // -1 when the table has no such column.
        int columnIndex(std::string_view column) const;
    };
    struct SectionEntry {
        int32_t index = 0;
        uint32_t text = 0;
    };
    struct Section {
        std::string name;
        std::vector<SectionEntry> entries; // ascending by index
    };

    static constexpr uint32_t kHeaderSize = 64;
    static constexpr uint16_t kVersion = 1;

    // nullptr and an error that starts with `name` when the bytes are not a
    // complete, consistent container.
    static std::shared_ptr<const BdfContainer> parse(std::string name, platform::Bytes bytes, std::string* error = nullptr);

    const std::string& name() const { return name_; }
    size_t byteSize() const { return bytes_.size(); }

    // UTF-8 text of a string directory entry; "" for an index out of range.
    std::string_view text(uint32_t index) const;
    uint32_t textCount() const { return static_cast<uint32_t>(strings_.size()); }

    const std::vector<Section>& sections() const { return sections_; }
    const std::vector<Table>& tables() const { return tables_; }
    const Table* table(std::string_view name) const;

    bool rowPresent(const Table& t, uint32_t row) const;
    BdfValue cell(const Table& t, uint32_t row, int column) const;

    bool hasPayload() const { return payloadSize_ != 0 || payloadPlainSize_ != 0; }
    // The inflated payload; nullopt (and an error naming the container) when it
    // does not inflate to the size the header gives.
    std::optional<platform::Bytes> payload(std::string* error = nullptr) const;

private:
    struct StringRef {
        uint32_t offset;
        uint32_t length;
        bool ascii;
    };

    std::string name_;
    platform::Bytes bytes_;
    std::vector<StringRef> strings_;
    size_t textOffset_ = 0;
    std::vector<Section> sections_;
    std::vector<Table> tables_;
    size_t payloadOffset_ = 0;
    uint32_t payloadSize_ = 0;
    uint32_t payloadPlainSize_ = 0;
    // Main thread only, like every reader of the tables.
    mutable std::unordered_map<uint32_t, std::string> utf8_;

    bool parseAll(std::string& why);
};

} // namespace client
