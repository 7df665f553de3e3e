#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace client::platform {

// How deep arrays and objects may nest in JSON that comes from outside
// (settings, layouts, server answers, stored files). Copying, printing and
// comparing a JSON value recurse once per level, so a deeper text would end
// the process on a stack overflow instead of being refused.
inline constexpr size_t kJsonMaxDepth = 256;

// True when no array or object in the text nests deeper than `limit` levels.
// Texts inside quotes are skipped. It looks only at brackets: a text that is
// not JSON at all may still pass and is refused by the parser.
bool jsonDepthWithin(std::string_view text, size_t limit = kJsonMaxDepth);

// Parses JSON from outside. On any fault (too deep, not JSON) it gives a
// discarded value and, when `error` is given, a clear reason; it never throws.
nlohmann::json parseJson(std::string_view text, std::string* error = nullptr, size_t maxDepth = kJsonMaxDepth);

} // namespace client::platform
