#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "magicsystem/stMagicInfo.h"

namespace client {

// Spell and buff effects. Until the effect layer is built it keeps the rows
// of the magic document that creatures read (start effects and lasting
// effects, attributes as text, keyed "id_" + magic id) and records the
// effects it is asked to start, without drawing them.
class MagicManager {
public:
    using Row = std::map<std::string, std::string>;

    static MagicManager& getme();
    static void reset();
    static void InitMagicInfo();

    static inline std::map<std::string, Row> m_MagicStartInfoXml;
    static inline std::map<std::string, Row> m_MagicLastInfoXml;

    // Starts a spell effect; none when refused (the same magic id again
    // within 200 ms, unless the main player casts it).
    std::shared_ptr<stMagicInfo> CreateMagic(int magicId, const std::string& sourceId, const std::string& targetId,
                                             int targetX, int targetY, float startX, float startY, int direction,
                                             int delay = 0);
    // A beam stretched from caster to target.
    std::shared_ptr<stMagicInfo> CreateLockMagic(int magicId, const std::string& sourceId, const std::string& targetId,
                                                 float targetX, float targetY, float startX, float startY,
                                                 int direction);
    void Clear() { m_vMagicList.clear(); }

    // The effects started and still known.
    std::vector<std::shared_ptr<stMagicInfo>> m_vMagicList;

private:
    std::map<int, int64_t> lastStart_;
};

} // namespace client
