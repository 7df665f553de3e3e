/*
 * Keeps a process-wide table from names to factories of main modules, and reads from a text file
 * which one to use. nameIn() checks the file's name against the table and load() then calls the
 * factory, so registration has to come first.
 */
#include "launcher/MainModule.h"

#include <cctype>
#include <map>

#include "platform/Files.h"

namespace client::launcher {

namespace {
std::map<std::string, MainModules::Factory>& table() {
    static std::map<std::string, MainModules::Factory> t;
    return t;
}
} // namespace

// Registering a name again replaces its factory.
void MainModules::registerBuiltin(const std::string& name, Factory factory) { table()[name] = std::move(factory); }
bool MainModules::registered(const std::string& name) { return table().count(name) != 0; }
void MainModules::reset() { table().clear(); }

std::shared_ptr<MainModuleRoot> MainModules::load(const std::string& name, const LaunchParameters& params) {
    auto it = table().find(name);
    // An empty factory gives nullptr, just as an unknown name does.
    if (it == table().end() || !it->second) return nullptr;
    return it->second(params);
}

std::optional<std::string> MainModules::nameIn(const std::filesystem::path& file, std::string* why) {
    auto fail = [&](const std::string& w) -> std::optional<std::string> {
        // The reason is optional and is written only on failure.
        if (why) *why = w;
        return std::nullopt;
    };
    if (!platform::fileExists(file)) return fail("no main module file at " + file.string());
    auto text = platform::readTextFile(file);
    if (!text) return fail("the main module file cannot be read: " + file.string());
    // Surrounding white space is trimmed, so " main_1\n" is read as "main_1".
    std::string name = *text;
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
    size_t i = 0;
    while (i < name.size() && std::isspace(static_cast<unsigned char>(name[i]))) ++i;
    name = name.substr(i);
    // Accepts 1 to 64 letters, digits or underscores; "../x" is refused.
    bool plain = !name.empty() && name.size() <= 64;
    for (char c : name) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!plain || !registered(name)) return fail("the main module file names no built-in main module; refused: " + file.string());
    return name;
}

} // namespace client::launcher
