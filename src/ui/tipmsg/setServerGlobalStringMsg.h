#pragma once
#include <span>
#include <string>

#include "engine/FormatArg.h"

namespace client {

class VzDialog;

// Prompts repeated within this many milliseconds are dropped (except at
// locations 6 and 13).
inline constexpr int kPromptRepeatMs = 1500;

// The one prompt function: the text (formatted with the arguments by sprintf)
// is dropped (locations 1, 2), shown in the alert box (3, with the dialog as
// its owner) or as the floating centre notice (any other location).
void setServerGlobalStringMsgArgs(const std::string& szstr, int nloc, VzDialog* dialog, std::span<const FormatArg> args);

// The same prompt for a text that is shown as it stands, never read as a
// format (a server's tip, a table text): the repeat rule compares this text.
void setServerGlobalStringText(const std::string& text, int nloc, VzDialog* dialog = nullptr);

template <class... A>
void setServerGlobalStringMsg(const std::string& szstr, int nloc, VzDialog* dialog = nullptr, const A&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg("")};
    setServerGlobalStringMsgArgs(szstr, nloc, dialog, std::span<const FormatArg>(list, sizeof...(A)));
}

} // namespace client
