/*
 * Loads the game's configuration tables from BdfManager into class-wide containers and answers
 * lookups on them. Init_mydb_cfg empties everything, reads each table and keeps its rows raw,
 * indexed by one or more key columns, or turned into records; it then adds the world map layout
 * and the block point polygons. Item, effect, magic and buff records are built only when first
 * asked for, and then cached. Those lookups move data between shared containers, so they are not
 * read-only, and they find nothing until Init_mydb_cfg has run. Rows can be null, and the scans
 * here skip such rows.
 */
#include "core/mydb_gamecfg.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <pugixml.hpp>

#include "engine/BdfManager.h"
#include "platform/Log.h"

namespace client {

namespace {

constexpr const char* kTag = "config";

using Rows = std::vector<BdfRow>;

// Keys a value by its text, while intKeyOf keys it by its whole number. An index has to be filled
// with the form its lookups use: the monster index, for one, is filled through intKeyOf because
// mydb_monster_data_get asks with an int64_t.
HashKey keyOf(const BdfValue& v) { return HashKey(v.asText()); }
HashKey intKeyOf(const BdfValue& v) { return HashKey(v.asInt()); }
// Builds a composite key from the columns' texts in the order given, with the separator only
// between them: Lv 3 and Job 2 with '_' give "3_2". Lookups must join their parts in the same
// order and with the same separator.
HashKey joined(const BdfRow& r, std::initializer_list<const char*> cols, char sep) {
    std::string k;
    bool first = true;
    for (const char* c : cols) {
        if (!first) k += sep;
        k += r.get(c).asText();
        first = false;
    }
    return HashKey(std::move(k));
}

// Files the present rows of a table under one column. asInteger chooses between the whole number
// and the text of that column as key, and has to suit the accessor that reads the map.
void indexRows(HashMap<BdfRow>& map, const Rows& rows, const char* column, bool asInteger) {
    for (const BdfRow& r : rows) {
        if (!r) continue;
        const BdfValue v = r.get(column);
        map.put(asInteger ? intKeyOf(v) : keyOf(v), r);
    }
}

// Without an underscore find gives npos, and substr then keeps the whole string, so plain names
// pass through unchanged.
std::string beforeUnderscore(std::string s) { return s.substr(0, s.find('_')); }

// Whole number of a text, the whole text only; false for anything else.
bool strictInt(std::string_view s, int64_t& out) {
    // from_chars skips no blanks and takes no plus sign, and a number too large for int64_t comes
    // back as an error. For "12x" it stops at the x, so the end test fails; out has already been
    // set to 12 by then, so callers may use it only after a true result.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// Splits at the first underscore, and both halves must be whole numbers: "1001_2" gives 1001 and
// 2, while "1001_2_3" fails because "2_3" is not a number. After a false result a may already have
// been written.
bool splitPair(std::string_view key, int64_t& a, int64_t& b) {
    const size_t u = key.find('_');
    if (u == std::string_view::npos) return false;
    return strictInt(key.substr(0, u), a) && strictInt(key.substr(u + 1), b);
}

// Turns each "!!" into an apostrophe, reading left to right without overlap: "a!!!b" becomes
// "a'!b", since the first two marks form the pair and the third stands alone. A single mark is
// kept.
std::string replaceDoubleBang(std::string s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '!' && i + 1 < s.size() && s[i + 1] == '!') {
            out += '\'';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Position of the first present row whose `column` equals n; -1 when none.
long findRow(const Rows& rows, const char* column, int64_t n) {
    int col = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        const BdfRow& r = rows[i];
        if (!r) continue;
        // The column is resolved once, on the first present row, and the same index is used for
        // the rest, which relies on all rows of a table sharing one column layout. If that first
        // row lacks the column, the search ends at once.
        if (col < 0) col = r.columnIndex(column);
        if (col < 0) return -1;
        if (r.at(col).equalsNumber(n)) return static_cast<long>(i);
    }
    return -1;
}

// Where each id's first row lies in a large raw array, made on the first
// lookup, so that a lookup costs the same in a table of 100,000 items as in
// one of ten. It only ever points at the row a scan would find first; a
// position that no longer holds its id (the array was changed from outside)
// falls back to the scan.
struct RowPositions {
    // Not owned and never read through: it only tells whether the index was made for the array now
    // being searched.
    const Rows* rows = nullptr;
    size_t builtFor = 0; // the array's size when made
    // (id, position) ascending: an id's first row comes first. One array
    // rather than a node per row: made in one allocation, and already in
    // order for a table kept sorted by its id.
    std::vector<std::pair<int64_t, uint32_t>> at;

    // Returns the position of the first row with id n, or -1. With ids 5, 9, 5 the index holds
    // (5,0), (5,2), (9,1), and a search for 5 starts at (5,0), the lowest pair possible for that
    // id, so it lands on position 0. An id that is not in the index gives -1 without a scan.
    long find(const Rows& raw, const char* column, int64_t n) {
        // Address and size are the whole staleness test. Emptying a slot changes neither, so the
        // index survives rows being taken out, and the equal size keeps each stored position
        // within the array.
        if (rows != &raw || builtFor != raw.size()) build(raw, column);
        auto it = std::lower_bound(at.begin(), at.end(), std::pair<int64_t, uint32_t>(n, 0));
        if (it == at.end() || it->first != n) return -1;
        const BdfRow& r = raw[it->second];
        // The row is checked again because its slot may have become null since the index was made,
        // or because asInt, which made the index, and equalsNumber may judge a value differently.
        if (r && r.get(column).equalsNumber(n)) return it->second;
        return findRow(raw, column, n);
    }
    void build(const Rows& raw, const char* column) {
        // Recorded before the rows are walked, so that a table without the column, which leaves
        // the index empty, is not walked again on each lookup.
        rows = &raw;
        builtFor = raw.size();
        at.clear();
        at.reserve(raw.size());
        int col = -1;
        for (size_t i = 0; i < raw.size(); ++i) {
            const BdfRow& r = raw[i];
            if (!r) continue;
            if (col < 0) col = r.columnIndex(column);
            if (col < 0) return;
            const BdfValue v = r.at(col);
            // Only numbers and non-empty texts are indexed. Other values are no ids, and would
            // otherwise be filed under whatever number asInt makes of them.
            if (!v.isNumber() && !(v.kind() == BdfValue::Kind::Text && !v.isEmpty())) continue;
            at.emplace_back(v.asInt(), static_cast<uint32_t>(i));
        }
        // The order by position within an id is what makes find return the first of several equal
        // ids. The check is one linear pass, which spares a table already in id order the sort.
        if (!std::is_sorted(at.begin(), at.end())) std::sort(at.begin(), at.end());
    }
    // Forgets the array as well as the positions. A reloaded table sits at the same address and
    // may have the same size, so without this the old positions would pass for current ones.
    void clear() {
        rows = nullptr;
        builtFor = 0;
        at.clear();
    }
};

// One index per raw array, made on first use and kept for the life of the program. takeRecord
// searches through it and reset clears it together with its array.
RowPositions& itemPositions() {
    static RowPositions p;
    return p;
}
RowPositions& effectPositions() {
    static RowPositions p;
    return p;
}

// Narrows the column's 64-bit number to int, so columns read this way must hold values within int
// range.
int I(const BdfRow& r, const char* c) { return static_cast<int>(r.getInt(c)); }

// Copies an item row into a fresh record. Several fields take a column of another name, such as
// strskill from "skillid" and weaponSize from "lengthsize", so a renamed column has to be traced
// through here.
std::shared_ptr<stItemBase> buildItemBase(const BdfRow& r) {
    auto b = std::make_shared<stItemBase>();
    b->id = I(r, "id");
    b->name = r.getText("name");
    b->needid = I(r, "needid");
    b->quality = I(r, "quality");
    b->level = I(r, "level");
    b->wearlvl = I(r, "wearlvl");
    b->type = I(r, "type");
    b->sontype = I(r, "sontype");
    b->mission = I(r, "mission");
    b->subtype = I(r, "subtype");
    b->sex = I(r, "sex");
    b->binding = I(r, "binding");
    b->price = I(r, "price");
    b->sprice = I(r, "sprice");
    b->job = I(r, "job");
    b->need = r.getText("need");
    b->needlvl = r.getText("needlvl");
    b->needtotalfram = I(r, "needtotalfram");
    b->effectid1 = I(r, "effectid1");
    b->suitid = I(r, "suitid");
    b->buffid = I(r, "buffid");
    b->strskill = r.getText("skillid");
    b->dura = I(r, "dura");
    b->setno = I(r, "setno");
    b->setcount = I(r, "setcount");
    b->setskill = I(r, "setskill");
    b->scriptid = I(r, "scriptid");
    b->integral = I(r, "integral");
    b->strengeffectid = I(r, "strengeffectid");
    b->needsc = I(r, "needsc");
    b->needfightscore = I(r, "needfightscore");
    b->dropdescription = r.getText("dropdescription");
    b->backgrounddescription = r.getText("backgrounddescription");
    b->malltips = r.getText("malltips");
    b->maxcount = I(r, "maxcount");
    b->icon = I(r, "icon");
    b->looks = I(r, "looks");
    b->devotevalue = I(r, "devotevalue");
    b->colorType = r.getText("namecolor");
    b->recvExp = I(r, "recyclingexperience");
    b->recvxufu = I(r, "recyclingxuefu");
    b->goditemcolor = I(r, "itemcolor");
    // Both this and namecolor derive from colorType, which therefore has to be read first: a
    // namecolor column of "4" leaves "4" in the two text fields and puts 0xC158F2 in namecolor.
    b->namecolortype = b->colorType;
    b->namecolor = mydb_gamecfg::nameColorOf(b->colorType);
    // These four flags are true only for exactly 1; a 2 in the column counts as false.
    b->queryinfo = r.get("queryinfo").equalsNumber(1);
    b->nohole = r.get("nohole").equalsNumber(1);
    b->batchuse = r.get("batchuse").equalsNumber(1);
    b->nodestory = r.get("nodestory").equalsNumber(1);
    b->typeex = I(r, "typeex");
    b->coldtime = I(r, "coldtime");
    b->shineshowid = I(r, "shineshowid");
    b->weaponSize = I(r, "lengthsize");
    b->m_nReviveLv = I(r, "revielvl");
    b->m_nInjectsoul = I(r, "injectsoul");
    b->m_nMaxstrengcount = I(r, "strengmaxcount");
    // Only dis has its double exclamation marks turned into apostrophes; dis2 keeps its text as
    // stored.
    b->dis = replaceDoubleBang(r.getText("dis"));
    b->dis2 = r.getText("dis2");
    b->needdc = I(r, "needdc");
    b->needmc = I(r, "needmc");
    b->needys = I(r, "needys");
    return b;
}

// Copies an effect row column by column, with nothing derived. The record carries both effectid
// and effectid1, but lookup and cache go by effectid.
std::shared_ptr<stItemEffect> buildItemEffect(const BdfRow& r) {
    auto e = std::make_shared<stItemEffect>();
    e->effectid = I(r, "effectid");
    e->effectid1 = I(r, "effectid1");
    e->maxhp = I(r, "maxhp");
    e->maxmp = I(r, "maxmp");
    e->maxdc = I(r, "maxdc");
    e->mindc = I(r, "mindc");
    e->maxmc = I(r, "maxmc");
    e->minmc = I(r, "minmc");
    e->maxsc = I(r, "maxsc");
    e->minsc = I(r, "minsc");
    e->maxac = I(r, "maxac");
    e->minac = I(r, "minac");
    e->maxmac = I(r, "maxmac");
    e->minmac = I(r, "minmac");
    e->hit = I(r, "hit");
    e->dodge = I(r, "dodge");
    e->hpresume = I(r, "hpresume");
    e->mpresume = I(r, "mpresume");
    e->lucky = I(r, "lucky");
    e->curse = I(r, "curse");
    e->atkspeed = I(r, "atkspeed");
    e->atkvampire = I(r, "atkvampire");
    e->atkvammp = I(r, "atkvammp");
    e->crit = I(r, "crit");
    e->critresi = I(r, "critresi");
    e->atkcrit = I(r, "atkcrit");
    e->toughness = I(r, "toughness");
    e->penetrate = I(r, "penetrate");
    e->reduceinjuries = I(r, "reduceinjuries");
    e->rebound = I(r, "rebound");
    e->neigong = I(r, "neigong");
    e->hpjiacheng = I(r, "hpjiacheng");
    return e;
}

// Fills m_WorldMapIDHash from the map elements found at any depth of the XML. A missing or
// unreadable layout adds one entry to problems and leaves the hash as it was, so the caller can go
// on and report all problems together.
void buildWorldMap(std::string_view xml, std::vector<std::string>& problems) {
    if (xml.empty()) {
        problems.push_back("the \"worldmap\" layout is missing");
        return;
    }
    pugi::xml_document doc;
    const auto res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        problems.push_back(std::string("the \"worldmap\" layout is not XML: ") + res.description() + " at byte " +
                           std::to_string(res.offset));
        return;
    }
    for (const pugi::xpath_node& xn : doc.select_nodes("//map")) {
        const pugi::xml_node n = xn.node();
        auto info = std::make_shared<stWorldMapInfo>();
        info->nID = BdfValue::ofText(n.attribute("id").value()).asInt();
        info->sName = n.attribute("name").value();
        info->crosspeople = static_cast<int>(BdfValue::ofText(n.attribute("crosspeople").value()).asInt());
        info->nFildId = static_cast<int>(BdfValue::ofText(n.attribute("fileid").value()).asInt());
        // A fileid of 0 means the map uses its own id: id 1108 with fileid 0 ends up with nFildId
        // 1108.
        if (info->nFildId == 0) info->nFildId = info->nID;
        // The key is made before the call because info is moved in the same argument list, where
        // the order of evaluation is not fixed; reading info->nID there could meet an emptied
        // pointer.
        const HashKey id(info->nID);
        mydb_gamecfg::m_WorldMapIDHash.put(id, std::move(info));
    }
}

} // namespace

// The tables that Init_mydb_cfg requires. It checks this list before reading, and the reads name
// their tables separately, so a table added to one place has to be added to the other or its
// absence goes unreported.
const std::vector<std::string>& mydb_gamecfg::tableNames() {
    static const std::vector<std::string> names = {
        "mydb_item_base_tbl", "mydb_effect_base_tbl", "mydb_drugbuff_tbl", "clientdb_questChoose_tbl",
        "mydb_magic_tbl", "mydb_magicbuff_tbl", "mydb_mapgate_tbl", "mydb_npcgen_tbl", "mydb_monster_tbl",
        "mydb_minimapgen_tbl", "clientdb_magic_description", "clientdb_boss_score_tbl", "clientdb_chengjiu_tbl",
        "clientdb_hero_summon_tbl", "clientdb_daily_activity_tbl", "clientdb_dailyCharge_tbl",
        "clientdb_time_activity_tbl", "clientdb_recycle_activity_tbl", "clientdb_guildconfig_tbl",
        "clientdb_strengthen", "clientdb_artsoul", "clientdb_zhuling", "clientdb_activeNpc", "clientdb_mapui_config",
        "clientdb_yunCelebration", "clientdb_yunMergeSer_tbl", "clientdb_yunFestival_tbl",
        "clientdb_yunHundredSer_tbl", "clientdb_yunWonderful_tbl", "clientdb_yunOpenSer_tbl",
        "clientdb_heroMagic_tbl", "clientdb_rewardHall", "clientdb_headPoint_tbl", "clientdb_boss_tbl",
        "mydb_playerability_tbl", "mydb_smallmapdoor_tbl", "clientdb_equip_syn", "clientdb_reincarnation",
        "clientdb_offline_info", "clientdb_taskNpc_talk", "clientdb_taskimg_alerte_tbl", "clientdb_npctalk_tbl",
        "clientdb_canghai_tbl", "clientdb_magicjewelry", "clientdb_honourRank_tbl",
    };
    return names;
}

// Empties every container that Init_mydb_cfg and the lazy lookups fill, so that a second load does
// not mix with the first. A new container needs its line here. Records already handed out stay
// alive through their shared pointers, but still carry the old data.
void mydb_gamecfg::reset() {
    itemPositions().clear();
    effectPositions().clear();
    mydb_item_base_Array.clear();
    mydb_item_base_map.clear();
    mydb_effect_base_Array.clear();
    mydb_effect_base_map.clear();
    mydb_drugbuff_map.clear();
    mydb_questChoose_map.clear();
    mydb_magic_Array.clear();
    mydb_magic_map.clear();
    mydb_magicbuff_tbl_xml_map.clear();
    mydb_magicbuff_tbl_map.clear();
    mapgate_map.clear();
    mapgate_map_show.clear();
    mydb_npcgen_tbl_map_byid.clear();
    mydb_monster_map.clear();
    mydb_monster_RoleModel_Array.clear();
    mydb_boss_map.clear();
    mydb_minmapGen_tbl_map.clear();
    clientdb_magic_description_map.clear();
    mydb_bossscore_map.clear();
    mydb_achievement_map.clear();
    mydb_herosummon_map.clear();
    mydb_herosummon_idMap.clear();
    mydb_daily_activity_map.clear();
    mydb_dailyCharge_map.clear();
    mydb_time_activity_map.clear();
    mydb_recycle_activity_Array.clear();
    mydb_guildConfig_Array.clear();
    mydb_forging_Array.clear();
    mydb_artsoul_map.clear();
    mydb_artsoul_Array.clear();
    mydb_InSoul_Array.clear();
    mydb_activenpc_map.clear();
    mydb_mapui_config_map.clear();
    mydb_yunCelebration_map.clear();
    mydb_yunMergeSer_map.clear();
    mydb_yunFestival_map.clear();
    mydb_yunHundredSer_map.clear();
    mydb_yunWonderful_map.clear();
    mydb_yunOpenSer_map.clear();
    mydb_heroMagic_map.clear();
    mydb_rewardHall_serId_map.clear();
    mydb_rewardHall_award_map.clear();
    mydb_headpoint_map.clear();
    mydb_headpoint_Array.clear();
    mydb_clientboss_map.clear();
    mydb_clientboss_show_map.clear();
    mydb_playerability_map.clear();
    mydb_minimapdoor_hashmap.clear();
    mydb_equipsyn_Array.clear();
    mydb_lunhuidb_map.clear();
    mydb_offline_array.clear();
    mydb_tasknpctalk_Array.clear();
    mydb_img_alerte_Array.clear();
    mydb_npctalk_map.clear();
    mydb_canghai_map.clear();
    mydb_moshi_Array.clear();
    mydb_honourRank_map.clear();
    mydb_honourRank_Array.clear();
    m_WorldMapIDHash.clear();
    mydb_blockpoint_map.clear();
}

// Loads everything and returns true only if no problem was noted. A missing table or a bad world
// map does not stop the load: the remaining tables are still read, and the problems are joined
// into one message that is logged and, if error is not null, stored there. On success error is
// left untouched.
bool mydb_gamecfg::Init_mydb_cfg(std::string_view worldmapXml, std::string* error) {
    reset();
    std::vector<std::string> problems;
    std::string missing;
    for (const std::string& t : tableNames()) {
        if (!BdfManager::hasTable(t)) missing += (missing.empty() ? "" : ", ") + t;
    }
    if (!missing.empty()) problems.push_back("tables missing from the config containers: " + missing);

    // The lambda's plain return type makes each call hand back a vector of its own, which the
    // range loops below keep alive until they end.
    auto read = [](const char* t) { return BdfManager::ReadByteToObjectArrByName(t); };

    // Item and effect rows stay raw here. Each becomes a record on its first lookup, which spares
    // the load from building records nobody asks for.
    mydb_item_base_Array = read("mydb_item_base_tbl");
    mydb_effect_base_Array = read("mydb_effect_base_tbl");
    indexRows(mydb_drugbuff_map, read("mydb_drugbuff_tbl"), "buffid", false);
    indexRows(mydb_questChoose_map, read("clientdb_questChoose_tbl"), "id", false);
    mydb_magic_Array = read("mydb_magic_tbl");
    for (const BdfRow& r : read("mydb_magicbuff_tbl")) {
        if (!r) continue;
        // Keyed by the two numbers rather than by their texts, so buffid 12 at level 3 is "12_3"
        // however the cells are written. mydb_magicbuff_tbl_map_get relies on this form for both
        // the raw rows and the built records.
        mydb_magicbuff_tbl_xml_map.put(
            HashKey(std::to_string(r.getInt("buffid")) + "_" + std::to_string(r.getInt("bufflevel"))), r);
    }
    for (const BdfRow& r : read("mydb_mapgate_tbl")) {
        if (!r) continue;
        auto g = std::make_shared<stMapGate>(r);
        mapgate_map.put(keyOf(r.get("id")), g);
        // mapgate_map holds each gate, while only those with boshow set are also listed under
        // their source map. Both hold the same object, so a change made through one is seen
        // through the other.
        if (g->boshow) {
            const HashKey src = keyOf(r.get("srcmapid"));
            if (auto* list = mapgate_map_show.find(src)) list->push_back(g);
            else mapgate_map_show.put(src, {g});
        }
    }
    for (const BdfRow& r : read("mydb_npcgen_tbl")) {
        // Rows with a non-zero bodel are left out and cannot be found by npcid.
        if (!r || r.get("bodel").asReal() != 0) continue;
        mydb_npcgen_tbl_map_byid.put(keyOf(r.get("npcid")), std::make_shared<stNpcGen>(r));
    }
    for (const BdfRow& r : read("mydb_monster_tbl")) {
        if (!r) continue;
        const BdfValue id = r.get("monid");
        mydb_monster_map.put(intKeyOf(id), r);
        // type and noboss are tested independently, so one monster can land in both collections.
        // mydb_isBoss_get looks only at whether a key is present in mydb_boss_map, which is filled
        // from rows whose noboss is 1.
        if (r.get("type").equalsNumber(1)) mydb_monster_RoleModel_Array.push_back(id.asInt());
        if (r.get("noboss").equalsNumber(1)) mydb_boss_map.put(keyOf(id), id.asInt());
    }
    for (const BdfRow& r : read("mydb_minimapgen_tbl")) {
        if (!r) continue;
        const HashKey map = keyOf(r.get("mapid"));
        // Groups rows by map: the first row of a map creates the group and later ones join it, in
        // table order. After the put the entry is looked up again, since m was null and has to
        // point at the stored one.
        auto* m = mydb_minmapGen_tbl_map.find(map);
        if (!m) {
            auto fresh = std::make_shared<stMinimapGenMap>();
            fresh->m_Mapid = static_cast<int>(r.getInt("mapid"));
            mydb_minmapGen_tbl_map.put(map, fresh);
            m = mydb_minmapGen_tbl_map.find(map);
        }
        (*m)->m_Npcs.push_back(std::make_shared<stMinimapGen>(r));
    }
    for (const BdfRow& r : read("clientdb_magic_description")) {
        if (!r) continue;
        clientdb_magic_description_map.put(keyOf(r.get("skillid")), std::make_shared<stMagicDescription>(r));
    }
    indexRows(mydb_bossscore_map, read("clientdb_boss_score_tbl"), "id", true);
    indexRows(mydb_achievement_map, read("clientdb_chengjiu_tbl"), "id", true);
    {
        // Read once and indexed twice, so the same summon row can be reached by its own id and by
        // its hero's.
        const Rows rows = read("clientdb_hero_summon_tbl");
        indexRows(mydb_herosummon_map, rows, "id", true);
        indexRows(mydb_herosummon_idMap, rows, "heroId", true);
    }
    indexRows(mydb_daily_activity_map, read("clientdb_daily_activity_tbl"), "serId", true);
    indexRows(mydb_dailyCharge_map, read("clientdb_dailyCharge_tbl"), "id", true);
    indexRows(mydb_time_activity_map, read("clientdb_time_activity_tbl"), "id", true);
    mydb_recycle_activity_Array = read("clientdb_recycle_activity_tbl");
    mydb_guildConfig_Array = read("clientdb_guildconfig_tbl");
    mydb_forging_Array = read("clientdb_strengthen");
    mydb_artsoul_Array = read("clientdb_artsoul");
    for (const BdfRow& r : mydb_artsoul_Array) {
        if (!r) continue;
        const BdfValue lv = r.get("Lv"), job = r.get("Job");
        // Rows with an empty or zero Lv or Job get no "Lv_Job" key. They remain in
        // mydb_artsoul_Array, so code walking the array sees more rows than the map offers.
        if (lv.isEmpty() || job.isEmpty() || lv.asReal() == 0 || job.asReal() == 0) continue;
        mydb_artsoul_map.put(joined(r, {"Lv", "Job"}, '_'), r);
    }
    mydb_InSoul_Array = read("clientdb_zhuling");
    for (const BdfRow& r : read("clientdb_activeNpc")) {
        if (r) mydb_activenpc_map.put(HashKey(r.get("luaNpcid").asText()), r);
    }
    for (const BdfRow& r : read("clientdb_mapui_config")) {
        // Only rows with an id below 100 are indexed by map; those from 100 up are dropped here
        // and kept nowhere else.
        if (r && r.get("id").asReal() < 100) mydb_mapui_config_map.put(keyOf(r.get("mapid")), r);
    }
    indexRows(mydb_yunCelebration_map, read("clientdb_yunCelebration"), "id", false);
    indexRows(mydb_yunMergeSer_map, read("clientdb_yunMergeSer_tbl"), "id", false);
    indexRows(mydb_yunFestival_map, read("clientdb_yunFestival_tbl"), "id", false);
    indexRows(mydb_yunHundredSer_map, read("clientdb_yunHundredSer_tbl"), "id", false);
    indexRows(mydb_yunWonderful_map, read("clientdb_yunWonderful_tbl"), "id", false);
    indexRows(mydb_yunOpenSer_map, read("clientdb_yunOpenSer_tbl"), "id", false);
    for (const BdfRow& r : read("clientdb_heroMagic_tbl")) {
        if (r) mydb_heroMagic_map.put(joined(r, {"job", "sex"}, '_'), r);
    }
    {
        const Rows rows = read("clientdb_rewardHall");
        indexRows(mydb_rewardHall_serId_map, rows, "serId", true);
        indexRows(mydb_rewardHall_award_map, rows, "awardId", true);
    }
    mydb_headpoint_Array = read("clientdb_headPoint_tbl");
    for (const BdfRow& r : mydb_headpoint_Array) {
        // An index of 0 keeps a row out of the keyed map but not out of mydb_headpoint_Array.
        if (r && r.get("index").asReal() != 0) mydb_headpoint_map.put(joined(r, {"id", "type"}, '_'), r);
    }
    for (const BdfRow& r : read("clientdb_boss_tbl")) {
        if (!r) continue;
        // The second half of the key is realmapid, not the mapid column that the route texts use
        // for their target. Callers of mydb_monster_info_get have to pass the former.
        mydb_clientboss_map.put(joined(r, {"monid", "realmapid"}, '_'), r);
        const HashKey dress = keyOf(r.get("dressid"));
        // Several boss rows can share one dressid, and the first in table order decides how it is
        // shown. The last value is true only if both anchor cells hold text, which tells an anchor
        // set to 0 from one left blank.
        if (!mydb_clientboss_show_map.containsKey(dress)) {
            mydb_clientboss_show_map.put(dress, BossShow{r.getInt("anchorX"), r.getInt("anchorY"), r.get("scale").asReal(),
                                                         !r.getText("anchorX").empty() && !r.getText("anchorY").empty()});
        }
    }
    indexRows(mydb_playerability_map, read("mydb_playerability_tbl"), "lv", true);
    for (const BdfRow& r : read("mydb_smallmapdoor_tbl")) {
        if (!r) continue;
        int dropped = 0;
        // Malformed doors cost only a warning: the rest of the map's doors are stored, and the
        // result of Init_mydb_cfg is not affected.
        auto doors = std::make_shared<stmapDoorMap>(stmapDoorMap::fromLinkdata(r.getText("linkdata"), &dropped));
        if (dropped > 0) {
            platform::logWarn(kTag, "mydb_smallmapdoor_tbl: map " + r.getText("mapid") + ": " + std::to_string(dropped) +
                                        " door(s) not of the form name#x#y left out");
        }
        mydb_minimapdoor_hashmap.put(keyOf(r.get("mapid")), std::move(doors));
    }
    // Needs the item rows: building these takes their items out of the raw array.
    for (const BdfRow& r : read("clientdb_equip_syn")) {
        // Going through the lookup also caches the item, so the synthesis entry and later callers
        // share one record. An unknown sid leaves itemBase null; the entry is still stored.
        if (r) mydb_equipsyn_Array.push_back(EquipSyn{r, mydb_item_base_map_get(r.getInt("sid"))});
    }
    for (const BdfRow& r : read("clientdb_reincarnation")) {
        // This key is joined with '#', unlike the underscore keys elsewhere: Job 1, Roadid 2 and
        // Proid 3 give "1#2#3", the form mydb_lunhuiobj_get expects.
        if (r) mydb_lunhuidb_map.put(joined(r, {"Job", "Roadid", "Proid"}, '#'), r);
    }
    mydb_offline_array = read("clientdb_offline_info");
    mydb_tasknpctalk_Array = read("clientdb_taskNpc_talk");
    mydb_img_alerte_Array = read("clientdb_taskimg_alerte_tbl");
    for (const BdfRow& r : read("clientdb_npctalk_tbl")) {
        if (!r) continue;
        mydb_npctalk_map.put(intKeyOf(r.get("id")),
                             std::make_shared<stTalkstruct>(I(r, "id"), I(r, "interval"), r.getText("talking")));
    }
    indexRows(mydb_canghai_map, read("clientdb_canghai_tbl"), "mapid", false);
    mydb_moshi_Array = read("clientdb_magicjewelry");
    mydb_honourRank_Array = read("clientdb_honourRank_tbl");
    indexRows(mydb_honourRank_map, mydb_honourRank_Array, "id", false);

    buildWorldMap(worldmapXml, problems);

    // The polygons are optional. Without that global string the map stays empty, and no problem is
    // reported.
    if (const std::string* polygons = BdfManager::getGlobalString("mapblockpoint", 0)) {
        mydb_blockpoint_map = parseBlockPoints(*polygons);
    }

    if (problems.empty()) return true;
    std::string all;
    for (const std::string& p : problems) all += (all.empty() ? "" : "; ") + p;
    platform::logError(kTag, "configuration database incomplete: " + all);
    if (error) *error = all;
    return false;
}

// Reads comma-separated parts of the form id#x&y&x&y into one vertex list per map:
// "3001#10&20&30&40" gives map 3001 the points (10,20) and (30,40). Empty parts are skipped, a
// part without an id is logged and skipped, and an id with no numbers gets an empty list.
HashMap<std::vector<mydb_gamecfg::Point>> mydb_gamecfg::parseBlockPoints(std::string_view text) {
    HashMap<std::vector<Point>> out;
    size_t start = 0;
    // The test includes start equal to the size, so a text ending in a comma yields one last empty
    // part, which is skipped. The final part sets start to one past the size, and that ends the
    // loop.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view part = text.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        const size_t hash = part.find('#');
        if (hash == std::string_view::npos || hash == 0) {
            platform::logWarn(kTag, "mapblockpoint: part without a map id left out: " + std::string(part.substr(0, 40)));
            continue;
        }
        std::string_view list = part.substr(hash + 1);
        // Anything after a second '#' is ignored; without one the list is kept whole.
        list = list.substr(0, list.find('#'));
        std::vector<int> numbers;
        size_t s = 0;
        while (s <= list.size()) {
            size_t e = list.find('&', s);
            if (e == std::string_view::npos) e = list.size();
            // Empty pieces are dropped rather than read as 0, so "10&&20" is the pair (10,20) and
            // a doubled '&' does not shift the coordinates after it.
            if (e > s) numbers.push_back(static_cast<int>(BdfValue::ofText(list.substr(s, e - s)).asInt()));
            s = e + 1;
        }
        // A lone last x makes a last vertex with y 0.
        if (numbers.size() % 2 != 0) numbers.push_back(0);
        std::vector<Point> points;
        points.reserve(numbers.size() / 2);
        for (size_t i = 0; i + 1 < numbers.size(); i += 2) points.push_back(Point{numbers[i], numbers[i + 1]});
        out.put(HashKey(std::string(part.substr(0, hash))), std::move(points));
    }
    return out;
}

// Builds the travel command for a boss row, or an empty text for a null row. Seven real map ids
// lead to one of two fixed findnpc commands; the others go to the row's own point, so mapid 12, X
// 30, Y 40 and mapName Cave give "findpoint`12`30`40$Cave". The findnpc forms have a backtick
// before the '$' and the findpoint form has none.
std::string mydb_gamecfg::routeText(const BdfRow& row) {
    if (!row) return {};
    const std::string real = row.getText("realmapid");
    const std::string name = row.getText("mapName");
    if (real == "3001" || real == "3002" || real == "3003" || real == "3004") return "findnpc`95`0`0`$" + name;
    if (real == "1108" || real == "1109" || real == "1110") return "findnpc`94`0`0`$" + name;
    return "findpoint`" + row.getText("mapid") + "`" + row.getText("X") + "`" + row.getText("Y") + "$" + name;
}

// --- accessors ---

BdfRow mydb_gamecfg::mydb_drugbuff_get(const HashKey& id) { return mydb_drugbuff_map.get(id); }
BdfRow mydb_gamecfg::mydb_questChoose_get(const HashKey& id) { return mydb_questChoose_map.get(id); }
BdfRow mydb_gamecfg::mydb_monster_data_get(int64_t id) { return mydb_monster_map.get(HashKey(id)); }

// Cuts the stored name at its first underscore, so "Wolf_2" reads "Wolf". An unknown id gives an
// empty name.
std::string mydb_gamecfg::mydb_monster_name_get(int64_t id) {
    const BdfRow r = mydb_monster_data_get(id);
    return r ? beforeUnderscore(r.getText("name")) : std::string();
}

// Returns 0 for an unknown monster, which a caller cannot tell from a stored 0;
// mydb_monster_level_get does the same.
int mydb_gamecfg::mydb_monster_dress_get(int64_t id) {
    const BdfRow r = mydb_monster_data_get(id);
    return r ? I(r, "dressid") : 0;
}

std::string mydb_gamecfg::mydb_monster_drop_get(int64_t id) {
    const BdfRow r = mydb_monster_data_get(id);
    return r ? r.getText("dropid") : std::string();
}

int mydb_gamecfg::mydb_monster_level_get(int64_t id) {
    const BdfRow r = mydb_monster_data_get(id);
    return r ? I(r, "level") : 0;
}

bool mydb_gamecfg::mydb_isBoss_get(int64_t id) { return mydb_boss_map.containsKey(HashKey(id)); }
BdfRow mydb_gamecfg::mydb_playerAb_get(int64_t level) { return mydb_playerability_map.get(HashKey(level)); }

std::shared_ptr<stWorldMapInfo> mydb_gamecfg::m_WorldMapIDHash_get(const HashKey& mapId) {
    return m_WorldMapIDHash.get(mapId);
}

BdfRow mydb_gamecfg::mydb_artsoul_get(const HashKey& level, const HashKey& job) {
    // Level comes first, matching the "Lv_Job" order in which the map was filled; swapping the two
    // would find another row or none.
    return mydb_artsoul_map.get(HashKey(level.text() + "_" + job.text()));
}

BdfRow mydb_gamecfg::mydb_clientboss_get(const HashKey& key) { return mydb_clientboss_map.get(key); }

BdfRow mydb_gamecfg::mydb_monster_info_get(std::string_view monId, std::string_view mapId) {
    return mydb_clientboss_map.get(HashKey(std::string(monId) + "_" + std::string(mapId)));
}

// Gives the bare findpoint command, without the '$' and map name that routeText appends and
// without its special cases for certain real map ids.
std::string mydb_gamecfg::mydb_monster_xfxmove_get(std::string_view monId, std::string_view mapId) {
    const BdfRow r = mydb_monster_info_get(monId, mapId);
    if (!r) return {};
    return "findpoint`" + r.getText("mapid") + "`" + r.getText("X") + "`" + r.getText("Y");
}

std::string mydb_gamecfg::mydb_monster_fly_mapstr2_get(const HashKey& key) {
    return routeText(mydb_clientboss_map.get(key));
}

const std::vector<BdfRow>& mydb_gamecfg::mydb_guildconfig_get() { return mydb_guildConfig_Array; }
BdfRow mydb_gamecfg::mydb_bossScoreItem_get(const HashKey& id) { return mydb_bossscore_map.get(id); }
BdfRow mydb_gamecfg::mydb_lunhuiobj_get(const HashKey& key) { return mydb_lunhuidb_map.get(key); }
BdfRow mydb_gamecfg::mydb_dailyCharge_get(const HashKey& id) { return mydb_dailyCharge_map.get(id); }
BdfRow mydb_gamecfg::mydb_time_activity_get(const HashKey& id) { return mydb_time_activity_map.get(id); }

// Reads a "numdrop" cell of the form x#y: "12#30" gives the point (12,30). A missing row or a cell
// without '#' gives nullopt, so callers can tell no offset from an offset of zero.
std::optional<mydb_gamecfg::Point> mydb_gamecfg::mydb_headPoint_numdrop_get(const HashKey& key) {
    const BdfRow r = mydb_headpoint_map.get(key);
    if (!r) return std::nullopt;
    const std::string text = r.getText("numdrop");
    const size_t hash = text.find('#');
    if (text.empty() || hash == std::string::npos) return std::nullopt;
    return Point{static_cast<int>(BdfValue::ofText(std::string_view(text).substr(0, hash)).asInt()),
                 static_cast<int>(BdfValue::ofText(std::string_view(text).substr(hash + 1)).asInt())};
}

BdfRow mydb_gamecfg::mydb_yunCelebration_get(const HashKey& id) { return mydb_yunCelebration_map.get(id); }
BdfRow mydb_gamecfg::mydb_yunMergeSer_get(const HashKey& id) { return mydb_yunMergeSer_map.get(id); }
BdfRow mydb_gamecfg::mydb_yunFestival_get(const HashKey& id) { return mydb_yunFestival_map.get(id); }
BdfRow mydb_gamecfg::mydb_yunHundredSer_get(const HashKey& id) { return mydb_yunHundredSer_map.get(id); }
BdfRow mydb_gamecfg::mydb_yunWonderful_get(const HashKey& id) { return mydb_yunWonderful_map.get(id); }
BdfRow mydb_gamecfg::mydb_yunOpenSer_get(const HashKey& id) { return mydb_yunOpenSer_map.get(id); }
BdfRow mydb_gamecfg::mydb_canghai_get(const HashKey& mapId) { return mydb_canghai_map.get(mapId); }
BdfRow mydb_gamecfg::mydb_heroMagic_get(const HashKey& key) { return mydb_heroMagic_map.get(key); }
BdfRow mydb_gamecfg::mydb_rewardHall_getBySerId(int64_t id) { return mydb_rewardHall_serId_map.get(HashKey(id)); }
BdfRow mydb_gamecfg::mydb_rewardHall_getByAwardId(int64_t id) { return mydb_rewardHall_award_map.get(HashKey(id)); }
BdfRow mydb_gamecfg::mydb_honourRank_get(const HashKey& id) { return mydb_honourRank_map.get(id); }
BdfRow mydb_gamecfg::mydb_activenpc_get(const HashKey& id) { return mydb_activenpc_map.get(id); }

// Scans the table and returns only the first row for the NPC, so table order decides when several
// exist; a null row means none was found.
BdfRow mydb_gamecfg::mydb_tasknpc_talk_lst(int64_t npcId) {
    for (const BdfRow& r : mydb_tasknpctalk_Array)
        if (r && r.getInt("npcid") == npcId) return r;
    return {};
}

BdfRow mydb_gamecfg::mydb_getmapui_config_get(int64_t mapId) { return mydb_mapui_config_map.get(HashKey(mapId)); }
BdfRow mydb_gamecfg::mydb_herosummon_get(const HashKey& id) { return mydb_herosummon_map.get(id); }
BdfRow mydb_gamecfg::mydb_herosummon_getByHeroId(const HashKey& id) { return mydb_herosummon_idMap.get(id); }

std::vector<mydb_gamecfg::EquipSyn> mydb_gamecfg::mydb_eqsyn_get_fftype(std::string_view fftype, int job) {
    std::vector<EquipSyn> out;
    for (const EquipSyn& s : mydb_equipsyn_Array) {
        // A synthesis row whose item is not in the item table has no job to
        // compare; it cannot be offered.
        if (!s.row || !s.itemBase || s.row.getText("fftype") != fftype) continue;
        // An item with job 0 is offered to every job, while one with job 2 is offered only when
        // job is 2.
        if (s.itemBase->job == 0 || s.itemBase->job == job) out.push_back(s);
    }
    return out;
}

std::vector<BdfRow> mydb_gamecfg::mydb_moshi_get_id(std::string_view id, int job) {
    std::vector<BdfRow> out;
    // The job is compared as text, so a cell has to hold exactly the digits to_string makes. There
    // is no job 0 that fits everyone here, unlike in mydb_eqsyn_get_fftype.
    const std::string jobText = std::to_string(job);
    for (const BdfRow& r : mydb_moshi_Array)
        if (r && r.getText("id") == id && r.getText("job") == jobText) out.push_back(r);
    return out;
}

// Both task and status have to match, and the first such row in table order wins.
BdfRow mydb_gamecfg::mydb_imgAlertdata_get(int64_t taskId, int64_t status) {
    for (const BdfRow& r : mydb_img_alerte_Array)
        if (r && r.get("tid").equalsNumber(taskId) && r.get("status").equalsNumber(status)) return r;
    return {};
}

// --- records built on first lookup ---

namespace {
// Builds the record of the row whose `column` is `id` on its first lookup and
// caches it under the built record's own id. The row leaves the raw array:
// its slot becomes null, which every scan skips, so taking it out costs
// nothing however long the table is.
template <class Record, class Build, class Key>
std::shared_ptr<Record> takeRecord(HashMap<std::shared_ptr<Record>>& cache, std::vector<BdfRow>& rows,
                                   RowPositions& positions, const char* column, int64_t id, Build build, Key key) {
    // The cache has to be asked first: once a record is built, its row is gone from the array and
    // a search would miss it or find a later duplicate.
    if (auto* cached = cache.find(HashKey(id))) return *cached;
    const long pos = positions.find(rows, column, id);
    if (pos < 0) return nullptr;
    const BdfRow row = std::move(rows[pos]);
    // Set to null explicitly, because a moved-from row is not bound to test as empty. The slot
    // itself stays, as erasing it would shift the later rows and spoil the stored positions.
    rows[pos] = BdfRow();
    std::shared_ptr<Record> record = build(row);
    cache.put(HashKey(key(*record)), record);
    return record;
}
} // namespace

std::shared_ptr<stItemBase> mydb_gamecfg::mydb_item_base_map_get(int64_t id) {
    return takeRecord(mydb_item_base_map, mydb_item_base_Array, itemPositions(), "id", id,
                      [](const BdfRow& r) { return buildItemBase(r); }, [](const stItemBase& b) { return b.id; });
}

std::shared_ptr<stItemEffect> mydb_gamecfg::mydb_effect_base_map_get(int64_t id) {
    return takeRecord(mydb_effect_base_map, mydb_effect_base_Array, effectPositions(), "effectid", id,
                      [](const BdfRow& r) { return buildItemEffect(r); },
                      [](const stItemEffect& e) { return e.effectid; });
}

// Takes a "skill_level" key and returns null if it is not two whole numbers or no row matches.
// Unlike items, the row stays in mydb_magic_Array, where each first lookup is a linear scan; the
// cache spares repeated ones.
std::shared_ptr<stMagicBase> mydb_gamecfg::mydb_magic_map_get(std::string_view key) {
    if (auto* cached = mydb_magic_map.find(HashKey(key))) return *cached;
    int64_t skill = 0, level = 0;
    if (!splitPair(key, skill, level)) return nullptr;
    // "1001_01" names the same level as "1001_1": serve it from the cache too.
    const HashKey canonical(std::to_string(skill) + "_" + std::to_string(level));
    if (auto* cached = mydb_magic_map.find(canonical)) return *cached;
    int skillCol = -1, levelCol = -1;
    for (const BdfRow& r : mydb_magic_Array) {
        if (!r) continue;
        if (skillCol < 0) {
            skillCol = r.columnIndex("skillid");
            levelCol = r.columnIndex("skilllvl");
        }
        if (!r.at(skillCol).equalsNumber(skill) || !r.at(levelCol).equalsNumber(level)) continue;
        auto record = std::make_shared<stMagicBase>(r);
        // Cached under the record's own numbers, which is the canonical form tried above, so
        // differently written keys for one level share a single record.
        mydb_magic_map.put(HashKey(std::to_string(record->skillid) + "_" + std::to_string(record->skilllvl)), record);
        return record;
    }
    return nullptr;
}

std::shared_ptr<stBuffInfoData> mydb_gamecfg::mydb_magicbuff_tbl_map_get(std::string_view key) {
    if (auto* cached = mydb_magicbuff_tbl_map.find(HashKey(key))) return *cached;
    // remove takes the raw row out as it returns it, so each buff is either a raw row or a built
    // record. This is why the built map is asked first. The key is used as given, with no
    // canonical form as for magic.
    const BdfRow row = mydb_magicbuff_tbl_xml_map.remove(HashKey(key));
    if (!row) return nullptr;
    auto record = std::make_shared<stBuffInfoData>(row);
    mydb_magicbuff_tbl_map.put(HashKey(std::to_string(record->buffid) + "_" + std::to_string(record->bufflevel)), record);
    return record;
}

// Qualities 5 and 6 share a colour. Quality 1 and any number outside 2 to 6 get the default.
uint32_t mydb_gamecfg::getQualityColor(int quality) {
    switch (quality) {
    case 2: return 0x2ABA00;
    case 3: return 0x00BDFF;
    case 4: return 0xC158F2;
    case 5:
    case 6: return 0xFF8A18;
    default: return 0xE9E0C3;
    }
}

uint32_t mydb_gamecfg::nameColorOf(std::string_view namecolor) {
    // Accepts exactly one digit from 1 to 6: "3" gives 0x00BDFF, while "03" has two characters and
    // gets the default colour. The default is the same value getQualityColor falls back to, and
    // the two should be kept equal.
    if (namecolor.size() == 1 && namecolor[0] >= '1' && namecolor[0] <= '6') return getQualityColor(namecolor[0] - '0');
    return 0xE9E0C3;
}

} // namespace client
