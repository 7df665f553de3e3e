#include "ui/treasure/treasuredialog.h"

#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/treasure/treasure2dialog.h"

namespace client {

namespace {

// Feature "4" opens both; without the HUD there is no game to open them in.
bool open(const std::string& refusal, const char* command)
{
    if (!control::instance || !control::instance->isCanOpen("4", refusal)) return false;
    LuaScript::script(command);
    return true;
}

} // namespace

bool treasuredialog::checkOpen() { return open(bits::text("system", 257), "opendialog`ui_treasure"); }

bool treasure2dialog::checkOpen()
{
    std::string refusal = bits::text("exchange", 0);
    if (refusal.empty()) refusal = bits::text("system", 91);
    return open(refusal, "opendialog`ui_treasure2");
}

} // namespace client
