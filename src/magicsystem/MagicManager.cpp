#include "magicsystem/MagicManager.h"

#include "core/StandInCalls.h"
#include "engine/StageEngine.h"

namespace client {

namespace {
std::unique_ptr<MagicManager>& slot() {
    static std::unique_ptr<MagicManager> m;
    return m;
}
} // namespace

MagicManager& MagicManager::getme() {
    if (!slot()) slot() = std::make_unique<MagicManager>();
    return *slot();
}

void MagicManager::reset() { slot().reset(); }

void MagicManager::InitMagicInfo() { StandInCalls::note("MagicManager.InitMagicInfo"); }

std::shared_ptr<stMagicInfo> MagicManager::CreateMagic(int magicId, const std::string& sourceId, const std::string&,
                                                       int, int, float, float, int, int) {
    StandInCalls::note("MagicManager.CreateMagic(" + std::to_string(magicId) + "," + sourceId + ")");
    const int64_t now = StageEngine::getme().clock().nowMs();
    auto it = lastStart_.find(magicId);
    if (it != lastStart_.end() && now - it->second < 200) return nullptr;
    lastStart_[magicId] = now;
    auto info = std::make_shared<stMagicInfo>();
    info->nMagicId = magicId;
    m_vMagicList.push_back(info);
    return info;
}

std::shared_ptr<stMagicInfo> MagicManager::CreateLockMagic(int magicId, const std::string& sourceId,
                                                           const std::string&, float, float, float, float, int) {
    StandInCalls::note("MagicManager.CreateLockMagic(" + std::to_string(magicId) + "," + sourceId + ")");
    auto info = std::make_shared<stMagicInfo>();
    info->nMagicId = magicId;
    m_vMagicList.push_back(info);
    return info;
}

} // namespace client
