#pragma once
#include <string>
#include <vector>

namespace client {

// The dialogs built in this client, by the name the script channel and the
// HUD ask for them. Registering puts each one's maker (its class's own
// accessor) with the script channel, so that every caller that opens a
// dialog by name (the HUD's launchers and icons, "opendialog") reaches the
// real dialog; only names that are not here fall back to a stand-in. Every
// class is also registered under its qualified name ("ui.copy.expFbDialog")
// for "luaopendialog_plus". A new dialog adds its line to the table in
// ClientDialogs.cpp.
void registerClientDialogs();
// The names registerClientDialogs registers makers for.
const std::vector<std::string>& clientDialogNames();
// The qualified class names of every dialog in the table.
const std::vector<std::string>& clientDialogClasses();

} // namespace client
