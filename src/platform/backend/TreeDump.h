#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/display/Rectangle.h"

namespace client::platform {

class DisplayObject;
class Stage;

// The display tree as JSON, for tests and bots that look at a headless run:
// every object with its name, class, bounds in stage coordinates (x, y,
// width, height), its text (text fields and bitmap-font text), whether it
// shows (visible itself and all its ancestors, and not fully transparent)
// and its children in drawing order.
nlohmann::json dumpTree(Stage& stage);
// The class name of a display object without the namespaces ("Image", "VzButton").
std::string displayClassName(const DisplayObject& obj);
// The topmost shown object (as the dump has it: visible with all its
// ancestors and not fully transparent, and at least partly on the stage)
// whose name, or with byText whose text (as it stands or as the player reads
// it, without its markup tags), is what; its bounds in stage coordinates.
// nullopt when none shows.
std::optional<Rectangle> findShown(Stage& stage, const std::string& what, bool byText);
// Writes dumpTree(stage) to the file; false (with the error and a log line) when it cannot be written.
bool writeTreeDump(Stage& stage, const std::filesystem::path& file, std::string* error = nullptr);

} // namespace client::platform
