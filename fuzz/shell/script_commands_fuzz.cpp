// The script channel's commands (message 2329) on a live game root: every
// verb of the channel, the walk-to commands and the HUD's script codes.
//
// Input: byte 0 picks a prefix (none, "opendialog`control`" for the HUD's
// codes, "opendialog`", "findnpc`", "findpoint`"), the rest is the command's
// text, as the message's decoder hands it over. A command that fails is
// reported by the channel itself; a crash, a sanitizer report, a leak or a
// hang is a finding. A few frames run after every input, so that held
// commands, walks and timers play out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ShellHarness.h"
#include "ui/lua/LuaScript.h"

using namespace client;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzshell::start("script_commands_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 4096) return 0;
    static const char* const kPrefixes[] = {"", "opendialog`control`", "opendialog`", "findnpc`", "findpoint`"};
    std::string text = kPrefixes[data[0] % 5];
    text.append(reinterpret_cast<const char*>(data + 1), size - 1);
    LuaScript::script(text);
    for (int i = 0; i < 3; ++i) fuzzshell::frame();
    return 0;
}
