#pragma once
#include <optional>
#include <string>

namespace client::hud {

// The script command of a top icon record, as the server sent it, checked
// before a tap runs it: only "opendialog" with a dialog name the client
// knows (and plain payload fields) and "findnpc" with numbers are run; anything else is
// refused (none) and logged by the caller.
std::optional<std::string> iconCommand(const std::string& lua);

} // namespace client::hud
