#pragma once
#include <memory>
#include <vector>

namespace client {

class BaseCreature;

// The registry of creatures in sight. Until the creature subsystem is built
// nothing arrives from the server's sight messages: creatures are put in
// directly with insert(), and Process() has no queue to work off.
class CreatureManager {
public:
    static void Process();
    // Every creature in sight, in the registry's order.
    static std::vector<std::shared_ptr<BaseCreature>> values();
    static void insert(std::shared_ptr<BaseCreature> creature);
    static void clear();

private:
    static std::vector<std::shared_ptr<BaseCreature>>& creatures();
};

} // namespace client
