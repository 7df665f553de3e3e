/*
 * Lets a server-sent icon command through unchanged if its backtick-separated fields fit one of
 * two known forms, and returns nothing otherwise.
 */
#include "ui/hud/IconCommand.h"

#include <algorithm>
#include <cctype>

#include "ui/DialogBits.h"
#include "ui/lua/LuaScript.h"

namespace client::hud {

namespace {

bool allOf(const std::string& s, bool (*ok)(unsigned char))
{
    // The cast matters: std::isalnum and std::isdigit are undefined for negative char values.
    return !s.empty() && s.size() <= 64 && std::all_of(s.begin(), s.end(), [ok](char c) { return ok(static_cast<unsigned char>(c)); });
}

bool nameChar(unsigned char c) { return std::isalnum(c) || c == '_'; }
bool digit(unsigned char c) { return std::isdigit(c) != 0; }
// Payload fields of a dialog: words, numbers and the payload separators.
bool fieldChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == ',' || c == '+' || c == '=' || c == '#' || c == '-'; }

} // namespace

std::optional<std::string> iconCommand(const std::string& lua)
{
    const auto f = bits::cut(lua, '`');
    if (f[0] == "opendialog") {
        // The size test comes first because f[1] exists only with two or more fields.
        if (f.size() < 2 || !allOf(f[1], nameChar) || !LuaScript::knownDialogName(f[1])) return std::nullopt;
        for (size_t i = 2; i < f.size(); ++i)
            if (!f[i].empty() && !allOf(f[i], fieldChar)) return std::nullopt;
        return lua;
    }
    if (f[0] == "findnpc") {
        // The command word counts as a field, so "findnpc`1`20`300" has the four needed.
        if (f.size() != 4) return std::nullopt;
        for (size_t i = 1; i < 4; ++i)
            if (!allOf(f[i], digit)) return std::nullopt;
        return lua;
    }
    return std::nullopt;
}

} // namespace client::hud
