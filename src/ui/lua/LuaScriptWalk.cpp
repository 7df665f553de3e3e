// The walk-to commands and the teleport request of the script channel.
#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "core/Game.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "platform/Log.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

// Reads the leading decimal number and stops at the first other character, so a list such as
// "12,15" gives 12. Text without a leading number, or with one too large for an int, leaves the 0.
int num(std::string_view s)
{
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// An index past the end gives a shared empty string, so a command with too few fields reads as
// having blank ones. The reference can point into f and must not outlive it.
const std::string& fieldAt(const std::vector<std::string>& f, size_t i)
{
    static const std::string empty;
    return i < f.size() ? f[i] : empty;
}

// Keeps empty pieces: "5,,7" gives "5", "" and "7". Even an empty text gives one empty piece,
// which is why callers may read element 0 unchecked.
std::vector<std::string> cut(std::string_view s, char sep)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(sep, start);
        out.emplace_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

int mapNow() { return gamemap::ins ? gamemap::ins->mapId() : 0; }

std::shared_ptr<stNpcGen> placement(int npcId) { return mydb_gamecfg::mydb_npcgen_tbl_map_byid.get(npcId); }

bool route(int map, int x, int y) { return gamemap::getme().findAPath(mapNow(), map, x, y); }

} // namespace

// Compares the gate roads from mapid to each NPC's map; a strictly shorter road replaces the
// choice, so road lengths 5, 3, 4 pick the second NPC. Ids without a placement are skipped. The
// result is 0 for an empty list or when the chosen id has no placement.
int LuaScript::getOptimalNpc(int mapid, const std::vector<std::string>& npcs)
{
    size_t chosen = 0;
    size_t best = 0;
    for (size_t i = 0; i < npcs.size(); ++i) {
        auto p = placement(num(npcs[i]));
        if (!p) continue;
        stMapGateRoad::List road;
        gamemap::getme().findmapgateA(road, mapid, p->mapid);
        const size_t measure = road.size();
        if (best == 0) best = measure;
        if (best > 0 && measure > 0 && measure < best) {
            best = measure;
            chosen = i;
        }
    }
    if (chosen >= npcs.size()) return 0;
    auto p = placement(num(npcs[chosen]));
    return p ? p->npcid : 0;
}

// The first listed NPC standing on mapid wins, since it needs no road at all; road lengths are
// compared when none is there.
int LuaScript::getOptimalNpcXFX(int mapid, const std::vector<std::string>& npcs)
{
    for (const std::string& id : npcs)
        if (auto p = placement(num(id)); p && p->mapid == mapid) return p->npcid;
    return getOptimalNpc(mapid, npcs);
}

// Entry 0 is not compared because 0 makes the caller take the first entry anyway: for "5,7,9" on
// map 5 this returns 0 and excuteScript then reads 5 from the same text.
int LuaScript::getOptimalpoint(int mapid, const std::vector<std::string>& maps)
{
    for (size_t i = 1; i < maps.size(); ++i)
        if (num(maps[i]) == mapid) return mapid;
    return 0;
}

bool LuaScript::findnpc(const std::vector<std::string>& f)
{
    MainPlayer& me = Game::mainPlayer();
    const std::vector<std::string> ids = cut(fieldAt(f, 1), ',');
    const int here = mapNow();
    if (f.size() > 2) {
        int hook = 0;
        const std::string& h = f[2];
        // "havehook:" is 9 characters long, so the map number is read from just behind it.
        if (const size_t at = h.find("havehook:"); at != std::string::npos) hook = num(std::string_view(h).substr(at + 9));
        if (num(ids[0]) == 88 && (here == 1008 || here == 1081)) hook = here;
        // The hook applies on the map it names: "havehook:1008" on map 1008 starts auto attack and
        // no walk. On another map the command goes on as a normal walk.
        if (hook != 0 && hook == here) {
            me.SetAutoAttack(2000);
            return false;
        }
    }
    // The first listed NPC on the current map ends the search, whatever its distance and whether
    // or not a path is found.
    for (const std::string& id : ids) {
        auto p = placement(num(id));
        if (!p) continue;
        if (p->mapid == here) {
            me.m_nFindNpc = p->npcid;
            if (me.m_nFindNpc > 0 && !me.m_pHitTarget.expired()) me.setHitTarget(nullptr);
            route(p->mapid, p->mapx, p->mapy);
            return true;
        }
        // Reached for an NPC on another map: an NPC search already under way means auto attack is
        // switched off before the journey.
        if (me.m_nFindNpc > 0) me.set_m_boAutoAttack(false);
    }
    const int job = me.m_nJob;
    // Jobs 1 to 3 with at least three ids take the NPC chosen by road length; otherwise the first
    // id is the target.
    const int target = (job >= 1 && job <= 3 && ids.size() >= 3) ? getOptimalNpc(here, ids) : num(ids[0]);
    if (auto p = placement(target)) {
        me.m_nFindNpc = p->npcid;
        if (route(p->mapid, p->mapx, p->mapy)) return true;
    }
    // Second attempt, with the first id, when the chosen NPC has no placement or no path. If this
    // id has no placement either, nothing more is tried.
    auto first = placement(num(ids[0]));
    if (!first) return true;
    me.m_nFindNpc = first->npcid;
    if (route(first->mapid, first->mapx, first->mapy)) return true;
    if (first->mapid != here) {
        std::string command;
        // Joins the fields with backticks again, so the whole command travels with the request and
        // can be run after the teleport.
        for (size_t i = 0; i < f.size(); ++i) command += (i ? "`" : "") + f[i];
        sendTeleport(std::to_string(first->mapid), std::to_string(first->mapx), std::to_string(first->mapy), command, false);
    }
    return true;
}

void LuaScript::findpoint(const std::vector<std::string>& f)
{
    MainPlayer& me = Game::mainPlayer();
    // The old destination is cleared first, so a command without coordinates does not leave the
    // previous one behind.
    me.m_nDestMap = me.m_nDestX = me.m_nDestY = 0;
    const std::vector<std::string> maps = cut(fieldAt(f, 1), ',');
    if (f.size() > 2) {
        const int x = num(fieldAt(f, 2));
        const int y = num(fieldAt(f, 3));
        const int here = mapNow();
        bool onThisMap = false;
        for (const std::string& m : maps)
            if (num(m) == here) onThisMap = true;
        if (onThisMap) {
            route(here, x, y);
            me.m_nDestMap = here, me.m_nDestX = x, me.m_nDestY = y;
        } else {
            const int job = me.m_nJob;
            // The list is ordered by job here: job 2 with "10,20,30" goes to map 20. Fewer than
            // three maps, or another job, means the first map.
            const int map = (job >= 1 && job <= 3 && maps.size() >= 3) ? num(maps[static_cast<size_t>(job - 1)]) : num(maps[0]);
            me.m_nDestMap = map, me.m_nDestX = x, me.m_nDestY = y;
            // Three steps in order: the job's map, then the first map, then a teleport to the
            // first map. The destination fields are updated before each path search.
            if (!route(map, x, y)) {
                const int first = num(maps[0]);
                me.m_nDestMap = first;
                if (!route(first, x, y)) {
                    std::string command;
                    for (size_t i = 0; i < f.size(); ++i) command += (i ? "`" : "") + f[i];
                    sendTeleport(maps[0], std::to_string(x), std::to_string(y), command, false);
                }
            }
        }
    }
    // Runs whether or not a path was found. Names already in the list are not added twice, so
    // repeating the command does not make it grow.
    if (f.size() > 4 && !f[4].empty()) {
        for (const std::string& name : cut(f[4], ','))
            if (std::find(me.m_sFindMonster.begin(), me.m_sFindMonster.end(), name) == me.m_sFindMonster.end())
                me.m_sFindMonster.push_back(name);
        me.set_m_boAutoAttack(true);
    }
}

void LuaScript::sendTeleport(const std::string& map, const std::string& x, const std::string& y,
                             const std::string& command, bool stone)
{
    std::string walk = command;
    if (const size_t apos = walk.find('\''); apos != std::string::npos) walk.erase(apos, 1);
    // The command travels inside double quotes: a quote or a backslash in it
    // would end or escape them and break the argument open, and a zero byte
    // would cut the call short. Brackets are the commands' own ("findnpc()").
    for (char c : walk) {
        if (c == '"' || c == '\\' || c == '\0') {
            platform::logWarn(kTag, "teleport request refused: its walk command holds a quote, a backslash or a zero byte");
            return;
        }
    }
    // Map 5, cell (10, 20) and the command findnpc`88 give the argument text 5~10~20~"findnpc`88".
    sendLuaPack("xfxmove", map + "~" + x + "~" + y + "~\"" + walk + "\"", 1, false, stone);
}

void LuaScript::excuteScript(const std::string& str, bool isstone)
{
    const std::vector<std::string> f = splitFields(str);
    const std::string& verb = f[0];
    const int here = mapNow();
    std::string map, x, y;
    if (verb == "findnpc") {
        // For a list this is its first id, which stays the fallback when the choice below returns
        // 0.
        int target = num(fieldAt(f, 1));
        if (target > 0) {
            const std::vector<std::string> ids = cut(fieldAt(f, 1), ',');
            if (ids.size() > 1) {
                target = getOptimalNpcXFX(here, ids);
                if (target == 0) target = num(fieldAt(f, 1));
            }
        }
        if (auto p = placement(target)) {
            map = std::to_string(p->mapid), x = std::to_string(p->mapx), y = std::to_string(p->mapy);
            // An NPC in sight on that very cell, within 5 cells: walk to it.
            if (p->mapid == here && Game::mainPlayer().GetXYtoRate(p->mapx, p->mapy)) {
                script(str);
                return;
            }
        }
    } else if (verb == "findpoint" || verb == "findapath") {
        int m = num(fieldAt(f, 1));
        if (m > 0) {
            const std::vector<std::string> maps = cut(fieldAt(f, 1), ',');
            if (maps.size() > 1) {
                m = getOptimalpoint(here, maps);
                if (m == 0) m = num(fieldAt(f, 1));
            }
        }
        map = std::to_string(m);
        x = fieldAt(f, 2);
        y = fieldAt(f, 3);
    } else if (verb == "sendluapack") {
        // A script call needs no travel, so it runs at once and flynpc keeps its earlier value.
        script(str);
        return;
    }
    sendTeleport(map, x, y, str, isstone);
    flynpc = str;
    if (control::instance) control::instance->isclickflyshose = false;
}

// Joins the fields and hands them to the text form above. An empty list, or a single empty field,
// gives an empty command and false.
bool LuaScript::excuteScript(const std::vector<std::string>& fields, bool isstone)
{
    std::string command;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].find('`') != std::string::npos) {
            platform::logWarn(kTag, "a command field holding a backtick is refused: " + fields[0]);
            return false;
        }
        command += (i ? "`" : "") + fields[i];
    }
    if (command.empty()) return false;
    excuteScript(command, isstone);
    return true;
}

// Drops the first 10 characters and keeps the rest as the walk command; a text of 10 or fewer
// gives an empty one. The text and the waiting flag are stored before the command runs, so they
// are already in place while it does.
void LuaScript::xfxreturn(const std::string& text)
{
    const std::string walk = text.size() > 10 ? text.substr(10) : std::string();
    control::getme().fly_xfy = true;
    xfxStr = walk;
    isWaitingXfx_ = true;
    script(walk);
}

// The wait goes on while the player is on a target map but still far from the target. It ends on
// arrival, and also when no listed target is on the current map.
void LuaScript::xfxupdate()
{
    if (!isWaitingXfx_ || xfxStr.empty()) return;
    const std::vector<std::string> f = splitFields(xfxStr);
    const MainPlayer& me = Game::mainPlayer();
    const int here = mapNow();
    bool onTargetMap = false;
    // Less than 10 cells on both axes: for a target at (100, 100), a player at (91, 109) has
    // arrived and one at (90, 100) has not.
    auto near = [&](int x, int y) { return std::abs(x - me.m_nNewMapX) < 10 && std::abs(y - me.m_nNewMapY) < 10; };
    if (f[0] == "findnpc" || f[0] == "findnpc()") {
        for (const std::string& id : cut(fieldAt(f, 1), ',')) {
            auto p = placement(num(id));
            if (!p || p->mapid != here) continue;
            onTargetMap = true;
            if (near(p->mapx, p->mapy)) isWaitingXfx_ = false;
            // The first entry on this map decides; later entries are not looked at, even if they
            // are nearer.
            break;
        }
    } else if (f[0] == "findpoint" || f[0] == "findpoint()") {
        if (f.size() <= 3) return;
        for (const std::string& m : cut(f[1], ',')) {
            if (num(m) != here) continue;
            onTargetMap = true;
            if (near(num(f[2]), num(f[3]))) isWaitingXfx_ = false;
            break;
        }
    }
    if (!onTargetMap) isWaitingXfx_ = false;
}

} // namespace client
