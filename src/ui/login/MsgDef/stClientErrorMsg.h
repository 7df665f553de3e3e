#pragma once
#include <string>
#include <string_view>

#include "network/Struct.h"

namespace client {

// A client error report: a title of at most 49 GB2312 bytes (a longer one is
// sent empty) and a text tail of `nSize` bytes, the text and one zero byte.
class stClientErrorMsg : public Struct {
public:
    static constexpr int value = 759;

    explicit stClientErrorMsg(ReadData data = std::nullopt);

    // Builds, sends and clears one report. Dropped when the connection is not
    // open; false then, or when the text has no GB2312 form.
    static bool sendClientError(std::string_view title, std::string_view text);
    // Sets the title and appends the text tail; false when the text has no
    // GB2312 form.
    bool fill(std::string_view title, std::string_view text);
};

} // namespace client
