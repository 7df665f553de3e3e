/*
 * Decides whether a prompt is shown and where. Both public functions end in prompt, which differs
 * for them only in whether the text is formatted, and which keeps its memory of the last prompt in
 * tipmsgStaticClass.
 */
#include "ui/tipmsg/setServerGlobalStringMsg.h"

#include "engine/Sprintf.h"
#include "platform/Runtime.h"
#include "ui/alertdialogmanager.h"
#include "ui/tipmsg/stagenoticelabel.h"
#include "ui/tipmsg/tipmsgStaticClass.h"

namespace client {

namespace {

// The repeat rule and the choice by location; `literal` keeps the text from
// being read as a format.
void prompt(const std::string& szstr, int nloc, VzDialog* dialog, std::span<const FormatArg> args, bool literal) {
    if (szstr.empty()) return;
    const int64_t now = platform::Runtime::get().nowMs();
    const bool exempt = nloc == 6 || nloc == 13;
    // The unformatted text is compared, so one format with other arguments still counts as a
    // repeat. A dropped prompt does not renew the time: after one at 1000 ms, 2400 is dropped and
    // 2500 passes.
    if (!exempt && szstr == tipmsgStaticClass::m_nLastStr && now - tipmsgStaticClass::m_nDelayCount < kPromptRepeatMs)
        return;
    tipmsgStaticClass::m_nDelayCount = now;
    tipmsgStaticClass::m_nLastStr = szstr;
    const std::string text = literal ? szstr : sprintfArgs(szstr, args);
    switch (nloc) {
    case 1:
    case 2: break;
    case 3: alertdialogmanager::setAlertDialog(dialog, text); break;
    default: stagenoticelabel::getMe().setValue(text); break;
    }
}

} // namespace

void setServerGlobalStringMsgArgs(const std::string& szstr, int nloc, VzDialog* dialog, std::span<const FormatArg> args) {
    prompt(szstr, nloc, dialog, args, false);
}

void setServerGlobalStringText(const std::string& text, int nloc, VzDialog* dialog) {
    prompt(text, nloc, dialog, {}, true);
}

} // namespace client
