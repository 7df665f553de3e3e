#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BdfContainer.h"
#include "engine/BdfRow.h"
#include "platform/Files.h"

namespace client {

// The global string table and the reader of the configuration tables, both
// from the config containers of "assets/config/" (docs/formats.md).
//
// Start-up hands every loaded container to loadContainer() (the asset
// manager names a file by its name without extension: "string", "tables"),
// then calls setGlobalString("string") and builds the configuration database.
// A container that does not read is refused with an error naming the file;
// start-up must stop there, there is no game without its tables.
//
// Main thread only, except decodeBDF, which touches no state.
class BdfManager {
public:
    // Keeps the container under `name`, replacing one of the same name. Tables
    // are looked up in containers in the order they were loaded, later ones
    // first, so a downloaded table replaces a packaged one.
    static bool loadContainer(const std::string& name, platform::Bytes bytes, std::string* error = nullptr);
    // Every "*.bdf" file of the folder, each under its name without extension.
    // Stops at the first file that does not read.
    static bool loadFolder(const std::filesystem::path& folder, std::string* error = nullptr);
    static bool hasContainer(std::string_view name);

    // Builds every section of the global strings from the loaded container
    // `name` (always "string"). False, and a log line, when there is none.
    static bool setGlobalString(const std::string& name);
    // The text, or nullptr when the section or the index does not exist.
    // Texts are given as stored: "%s" and "%d" are left for sprintf. The
    // pointer stays valid until the strings are built again or reset.
    static const std::string* getGlobalString(std::string_view section, int index);

    // One element per row in table order, the null row for an empty row; an
    // empty array when no loaded container has the table.
    static std::vector<BdfRow> ReadByteToObjectArrByName(std::string_view table);
    static bool hasTable(std::string_view table);

    // The plain bytes of a file in the container encoding (a downloaded script
    // file); nullopt and an error when it is not one or is damaged.
    static std::optional<platform::Bytes> decodeBDF(const platform::Bytes& bytes, std::string* error = nullptr);

    // Forgets every container and the global strings (tests, return to start).
    static void reset();
};

} // namespace client
