/*
 * Builds the comma-joined arguments of the attribute script calls, sends them, and turns the lists
 * of upgradable tracks into red-dot flags. The three track requests all begin with replyTarget,
 * which names where the answer goes. Quick-buy works differently: item and payment digit are
 * packed into the call's name, and the caller's gate limits repeats.
 */
#include "ui/character/AttributeTrack.h"

#include "ui/lua/LuaScript.h"

namespace client::AttributeTrack {

std::string replyTarget(const std::string& dialog, int code) { return dialog + "`" + std::to_string(code); }

std::string argText(const std::string& dialog, int code, int track, const std::vector<int>& flags)
{
    std::string s = replyTarget(dialog, code) + "," + std::to_string(track);
    for (int f : flags) s += "," + std::to_string(f);
    return s;
}

void pageRequest(const std::string& dialog, int code, int track)
{
    LuaScript::sendLuaPack("shuxingxitong_minabandakai", argText(dialog, code, track));
}

void upgradeRequest(const std::string& dialog, int code, int track, const std::vector<int>& flags)
{
    LuaScript::sendLuaPack("shuxingxitong_shengji", argText(dialog, code, track, flags));
}

void upgradableQuery(const std::string& dialog, int code)
{
    LuaScript::sendLuaPack("shuxingxitong_huoqukeshengji", replyTarget(dialog, code));
}

bool listed(const std::vector<std::string>& fields, int track)
{
    const std::string want = std::to_string(track);
    // Starts at 1 because field 0 is the reply code and could look like a track: the HUD's code 13
    // would match track 13.
    for (size_t i = 1; i < fields.size(); ++i)
        if (fields[i] == want) return true;
    return false;
}

HudDots hudDots(const std::vector<std::string>& fields, int playerLevel)
{
    HudDots d;
    d.furnace = listed(fields, 1) || listed(fields, 2) || listed(fields, 3) || listed(fields, 4);
    d.achievementOn = listed(fields, 7);
    d.character = listed(fields, 5) || (listed(fields, 6) && playerLevel >= 80) ||
                  (listed(fields, 11) && playerLevel >= 110);
    return d;
}

std::optional<int> payDigit(int costType)
{
    if (costType == 2) return 1;
    if (costType == 3) return 2;
    return std::nullopt;
}

int keptPayDigit(int costType, int kept) { return payDigit(costType).value_or(kept); }

std::string quickBuyName(int itemId, int digit) { return "goumai_sys," + std::to_string(itemId) + std::to_string(digit); }

std::string quickBuyKey(int itemId) { return "quickBuy:" + std::to_string(itemId); }

bool quickBuy(ActionGate& gate, int itemId, int digit)
{
    // The gate is entered before the send, so a second tap during the hold returns false and sends
    // nothing.
    if (!gate.enter(quickBuyKey(itemId), ActionGate::kNoReplyHoldMs, false)) return false;
    LuaScript::sendLuaPack(quickBuyName(itemId, digit), "");
    return true;
}

} // namespace client::AttributeTrack
