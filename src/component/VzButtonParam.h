#pragma once
#include <string>

namespace client {

// The four state pictures of a button made in code.
struct VzButtonParam {
    std::string upState;
    std::string downState;
    std::string overState;
    std::string disabledState;

    explicit VzButtonParam(std::string up = {}, std::string down = {}, std::string over = {}, std::string disabled = {})
        : upState(std::move(up)), downState(std::move(down)), overState(std::move(over)),
          disabledState(std::move(disabled)) {}
};

} // namespace client
