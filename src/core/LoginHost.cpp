/*
 * Gives the host's default string lookup by passing it straight to BdfManager.
 */
#include "core/LoginHost.h"

#include "engine/BdfManager.h"

namespace client {

const std::string* LoginHost::globalString(const std::string& section, int index) const
{
    return BdfManager::getGlobalString(section, index);
}

} // namespace client
