#pragma once
#include <functional>

namespace client {

// The optional hook that hears every reported click by its record id.
class DataTJStaticFun {
public:
    static std::function<void(int recordId)> btnhandle;
    explicit DataTJStaticFun(int /*id*/) {}
};

} // namespace client
