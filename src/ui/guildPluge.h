#pragma once
#include <memory>

namespace client {

// The guide arrow.
class guildPluge {
public:
    static guildPluge& Instance();
    void Close();
};

} // namespace client
