#include "magicsystem/MagicManager.h"

#include "core/StandInCalls.h"

namespace client {

void MagicManager::InitMagicInfo() { StandInCalls::note("MagicManager.InitMagicInfo"); }

} // namespace client
