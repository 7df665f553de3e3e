/*
 * Builds the one-field click message and hands it to the replaceable sender, or sends it directly
 * when no sender is set.
 */
#include "component/stClickFunctions.h"

namespace client {

std::function<void(stClickFunctions&)> stClickFunctions::sender;

stClickFunctions::stClickFunctions(ReadData data) {
    AddProperty("wFunctionIs", TYPE_INT);
    read(data);
    cmd(value);
}

void stClickFunctions::report(int recordId) {
    stClickFunctions msg;
    msg.SetValue("wFunctionIs", recordId);
    if (sender) sender(msg);
    else msg.send();
    msg.Clear();
}

} // namespace client
