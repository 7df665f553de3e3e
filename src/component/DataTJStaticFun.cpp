/*
 * Gives the shared click hook its storage; it starts empty.
 */
#include "component/DataTJStaticFun.h"

namespace client {

std::function<void(int)> DataTJStaticFun::btnhandle;

} // namespace client
