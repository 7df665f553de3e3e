#pragma once
#include <string>

#include "network/Struct.h"

namespace client {

// A tip for the player: `nSize` bytes of GB2312 after the fixed part, three
// fields separated by backticks (dialog name, tip type, tip text).
class stTipMsg : public Struct {
public:
    static constexpr int value = 648;

    explicit stTipMsg(ReadData data = std::nullopt);

    // Fixed part, then exactly `nSize` bytes of text into strmsg (a zero byte
    // among them ends it). A size the received bytes cannot hold is refused.
    int read(ReadData data) override;

    // The tip's text, UTF-8.
    std::string strmsg;
};

} // namespace client
