#pragma once
#include <cstdint>
#include <string>

namespace client {

// A buff the main player carries now, as the server reported it; kept in
// MainPlayer::m_BuffMap under its buff id.
struct stBuffInfo {
    int nBuffID = 0;
    int nBuffLevel = 0;
    // Seconds from nBuffStartTime; -1 for a buff without end.
    int nBuffTime = 0;
    // Clock (ms) when the buff was added or last refreshed.
    int nBuffStartTime = 0;
    // The buff's value as the server sent it.
    int nBuffResidue = 0;
    // The tip text of the buff's row; empty without a row.
    std::string szBuffMsg;
    // The row's icon, or the buff id when the row has none.
    int nBuffIcon = 0;

    // A buff as added by the server: a time of 0 means without end, and the
    // tip text and icon come from the buff table's row for id and level.
    static stBuffInfo added(int id, int level, int seconds, int value, int64_t now);

    // Milliseconds left at clock now (negative once over; meaningless for a
    // buff without end).
    int64_t timeLeftMs(int64_t now) const { return int64_t(nBuffTime) * 1000 - (now - nBuffStartTime); }

    // What is left of a buff that ended.
    void ended() { nBuffTime = nBuffStartTime = nBuffResidue = 0; }
};

} // namespace client
