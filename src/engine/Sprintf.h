#pragma once
#include <span>
#include <string>
#include <string_view>

#include "engine/FormatArg.h"

namespace client {

// printf-style formatting with the conversions the client's texts use:
//   %s     the argument as text
//   %d     the argument as a whole decimal number
//   %.Nd   the whole number zero-padded on the left to at least N digits
//   %.Nf   the number with exactly N decimals
//   %%     a percent sign
// Anything else after a "%" is copied as it stands. A conversion without an
// argument left is copied as it stands too (so a short call shows in the
// text); arguments beyond the conversions are ignored.
std::string sprintfArgs(std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::string sprintf(std::string_view format, const A&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg("")};
    return sprintfArgs(format, std::span<const FormatArg>(list, sizeof...(A)));
}

// Replaces "{0}", "{1}", ... by the arguments as text; placeholders without an
// argument and every other text stay as they are.
std::string formatStringArgs(std::string_view text, std::span<const FormatArg> args);

template <class... A>
std::string formatString(std::string_view text, const A&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg("")};
    return formatStringArgs(text, std::span<const FormatArg>(list, sizeof...(A)));
}

} // namespace client
