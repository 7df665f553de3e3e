#include "core/CreatureManager.h"

#include "creatures/BaseCreature.h"

namespace client {

std::vector<std::shared_ptr<BaseCreature>>& CreatureManager::creatures() {
    static std::vector<std::shared_ptr<BaseCreature>> list;
    return list;
}

void CreatureManager::Process() {}

std::vector<std::shared_ptr<BaseCreature>> CreatureManager::values() { return creatures(); }

void CreatureManager::insert(std::shared_ptr<BaseCreature> creature) {
    if (creature) creatures().push_back(std::move(creature));
}

void CreatureManager::clear() { creatures().clear(); }

} // namespace client
