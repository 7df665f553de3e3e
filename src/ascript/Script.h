#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ascript/parser/Value.h"

namespace client::platform {
class Clock;
class DisplayObject;
class Settings;
} // namespace client::platform

namespace client::ascript {
class DY;
class GenTree;
} // namespace client::ascript

namespace client {

// The front of the script interpreter. One global class and its global
// instance hold what successive script texts share: global variables and
// global functions. Syntax errors and errors raised while running reach the
// caller as ascript::ScriptError; so do the run limits (steps, nesting,
// calls, the deadline on the runtime's clock, the heap budget), which no
// script can catch.
//
// Scripts reach the program only through the definition registry and the
// API defaults; the registry holds what registerDef put there.
class Script {
public:
    using Value = ascript::Value;

    // Without code (as the client starts it) the global class is a new empty one.
    static void init(platform::DisplayObject* root, const std::string* code = nullptr);
    static platform::DisplayObject* root();
    // What every class's API maps `_root` to: the root as a program object
    // without members, or null before a root is given.
    static const Value& rootValue();
    static void addAPI(const std::string& name, const Value& value);
    // The definition registered under a qualified name, or undefined.
    static Value getDef(const std::string& name);
    // Loads a class source and registers the class under its name.
    static std::shared_ptr<ascript::GenTree> LoadFromString(const std::string& code);
    // A new instance of a script class; null when it is neither registered nor loadable.
    static std::shared_ptr<ascript::DY> New(const std::string& name = "__DY", const std::vector<Value>& args = {});
    // Runs a statement text on the global instance; its functions and var
    // statements join the global class. The result: the value of a top-level
    // return, else undefined.
    static Value execute(const std::string& code);
    // The global instance.
    static std::shared_ptr<ascript::DY> vm();

    // ---- the program's side

    // Puts a definition (a class, function or program object) into the
    // registry under its qualified name.
    static void registerDef(const std::string& qualifiedName, const Value& def);
    // Reads the run limits from the settings ("script.maxSteps", ...).
    static void applySettings(const platform::Settings& settings);
    // The clock that a run's deadline is read from (the runtime's); none:
    // runs are bounded by their steps alone.
    static void setClock(const platform::Clock* clock);
    // Where class files are read from; empty: nowhere.
    static void setScriptFolder(const std::filesystem::path& folder);
    // Receives every trace line (besides the log).
    static inline std::function<void(const std::string&)> traceSink;
    // Forgets every class, instance, cache entry and definition (tests, fuzzing).
    static void reset();

    static constexpr const char* kTag = "Script";
};

} // namespace client
