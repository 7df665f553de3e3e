#pragma once

namespace client {

// Spell and buff effects; reads its effect information once at start.
class MagicManager {
public:
    static void InitMagicInfo();
};

} // namespace client
