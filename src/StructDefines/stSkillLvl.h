#pragma once
#include <cstdint>
#include <memory>

#include "StructDefines/stMagicBase.h"
#include "StructDefines/stShortCuts.h"
#include "network/StructBase.h"

namespace client {

// A learned skill: the 17-byte wire record of the skill messages, and the
// client's live object for it (its rows for its level, its cooldown, the
// shortcut that holds it).
//
// Cooldown states: idle, cooling (timed) and locked. The lock is set just
// before an automatic cast so the skill is not cast twice before the server's
// cooldown arrives; that cooldown ends it, and so does its own time running
// out, so a cast the server refused never leaves the skill locked for good.
class stSkillLvl : public StructBase {
public:
    static constexpr int SIZE = 17;
    // How long a lock holds at least when no cooldown message comes.
    static constexpr int COLDLOCK_MIN_MS = 1000;

    explicit stSkillLvl(ReadData data = std::nullopt);

    int read(ReadData data) override;
    void clone(ByteSpan s, size_t nlen = 0) override;
    // Resolves the skill row (level 0 looks up level 1) and refreshes the
    // members.
    void getbase();

    // Ends the lock; restarts the cooldown when ms is longer than the time
    // left of the running one.
    void SetColdTime(int64_t ms);
    // Locks an idle skill until its next cooldown (or until the lock's time
    // has passed); does nothing while cooling.
    void SetColdLock();
    bool isColdIng() const;

    bool isopen() const { return m_isopen; }
    void isopen(bool v);
    bool boContinuousCasting() const { return m_boContinuousCasting; }
    void boContinuousCasting(bool v);

    int skillid = 0;
    int level = 0;
    int dwexp = 0;
    bool boContinuousCastChange = false;

    std::shared_ptr<stMagicBase> m_magicbase;
    int32_t m_nStartTime = 0;
    int32_t m_nColdTime = 0;
    bool m_boColdlock = false;
    // The shortcut slot that holds this skill (not part of the wire bytes).
    stShortCuts shortcuts;

private:
    int64_t lockLength() const;

    bool m_isopen = false;
    bool m_boContinuousCasting = false;
    int64_t m_lockStart = 0;
};

} // namespace client
