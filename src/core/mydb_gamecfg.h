#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "StructDefines/stBuffInfoData.h"
#include "StructDefines/stItemBase.h"
#include "StructDefines/stItemEffect.h"
#include "StructDefines/stMagicBase.h"
#include "StructDefines/stMagicDescription.h"
#include "StructDefines/stMapGate.h"
#include "StructDefines/stMinimapGenMap.h"
#include "StructDefines/stNpcGen.h"
#include "StructDefines/stTalkstruct.h"
#include "StructDefines/stWorldMapInfo.h"
#include "StructDefines/stmapDoorMap.h"
#include "engine/BdfRow.h"
#include "engine/HashMap.h"

namespace client {

// The client's configuration database: the tables of the config folder turned
// into the indexes the subsystems look rows up in. Built once at start-up by
// Init_mydb_cfg (after BdfManager has the containers and the global strings);
// lookups never throw: a missing entry gives the null row, nullptr, an empty
// text or 0 as each accessor says. Items, effects, skills and buffs become
// typed records on their first lookup and are cached. Main thread only.
class mydb_gamecfg {
public:
    struct Point {
        int x = 0;
        int y = 0;
        friend bool operator==(const Point&, const Point&) = default;
    };
    // The display anchor of a boss by its dress id.
    struct BossShow {
        int64_t anchorX = 0;
        int64_t anchorY = 0;
        double scale = 0;
        bool anchored = false; // both anchors given
    };
    // A synthesis row with the item base record of its `sid` (null when the
    // item table has no such item).
    struct EquipSyn {
        BdfRow row;
        std::shared_ptr<stItemBase> itemBase;
    };

    // The tables read at start-up, in their order.
    static const std::vector<std::string>& tableNames();

    // Reads every table and builds every index, the world map from the
    // "worldmap" layout text and the safe-zone polygons from the global
    // strings. Everything that can be built is built; false, with an error
    // naming what is missing or broken, when a table or the layout is absent:
    // start-up must not go on without its tables.
    static bool Init_mydb_cfg(std::string_view worldmapXml, std::string* error = nullptr);
    // Forgets every index and cache (tests, return to start).
    static void reset();

    // --- indexes, read directly by other subsystems ---
    static inline std::vector<BdfRow> mydb_item_base_Array;
    static inline HashMap<std::shared_ptr<stItemBase>> mydb_item_base_map;
    static inline std::vector<BdfRow> mydb_effect_base_Array;
    static inline HashMap<std::shared_ptr<stItemEffect>> mydb_effect_base_map;
    static inline HashMap<BdfRow> mydb_drugbuff_map;
    static inline HashMap<BdfRow> mydb_questChoose_map;
    static inline std::vector<BdfRow> mydb_magic_Array;
    static inline HashMap<std::shared_ptr<stMagicBase>> mydb_magic_map;
    static inline HashMap<BdfRow> mydb_magicbuff_tbl_xml_map;
    static inline HashMap<std::shared_ptr<stBuffInfoData>> mydb_magicbuff_tbl_map;
    static inline HashMap<std::shared_ptr<stMapGate>> mapgate_map;
    static inline HashMap<std::vector<std::shared_ptr<stMapGate>>> mapgate_map_show;
    static inline HashMap<std::shared_ptr<stNpcGen>> mydb_npcgen_tbl_map_byid;
    static inline HashMap<BdfRow> mydb_monster_map;
    static inline std::vector<int64_t> mydb_monster_RoleModel_Array;
    static inline HashMap<int64_t> mydb_boss_map;
    static inline HashMap<std::shared_ptr<stMinimapGenMap>> mydb_minmapGen_tbl_map;
    static inline HashMap<std::shared_ptr<stMagicDescription>> clientdb_magic_description_map;
    static inline HashMap<BdfRow> mydb_bossscore_map;
    static inline HashMap<BdfRow> mydb_achievement_map;
    static inline HashMap<BdfRow> mydb_herosummon_map;
    static inline HashMap<BdfRow> mydb_herosummon_idMap;
    static inline HashMap<BdfRow> mydb_daily_activity_map;
    static inline HashMap<BdfRow> mydb_dailyCharge_map;
    static inline HashMap<BdfRow> mydb_time_activity_map;
    static inline std::vector<BdfRow> mydb_recycle_activity_Array;
    static inline std::vector<BdfRow> mydb_guildConfig_Array;
    static inline std::vector<BdfRow> mydb_forging_Array;
    static inline HashMap<BdfRow> mydb_artsoul_map;
    static inline std::vector<BdfRow> mydb_artsoul_Array;
    static inline std::vector<BdfRow> mydb_InSoul_Array;
    static inline HashMap<BdfRow> mydb_activenpc_map;
    static inline HashMap<BdfRow> mydb_mapui_config_map;
    static inline HashMap<BdfRow> mydb_yunCelebration_map;
    static inline HashMap<BdfRow> mydb_yunMergeSer_map;
    static inline HashMap<BdfRow> mydb_yunFestival_map;
    static inline HashMap<BdfRow> mydb_yunHundredSer_map;
    static inline HashMap<BdfRow> mydb_yunWonderful_map;
    static inline HashMap<BdfRow> mydb_yunOpenSer_map;
    static inline HashMap<BdfRow> mydb_heroMagic_map;
    static inline HashMap<BdfRow> mydb_rewardHall_serId_map;
    static inline HashMap<BdfRow> mydb_rewardHall_award_map;
    static inline HashMap<BdfRow> mydb_headpoint_map;
    static inline std::vector<BdfRow> mydb_headpoint_Array;
    static inline HashMap<BdfRow> mydb_clientboss_map;
    static inline HashMap<BossShow> mydb_clientboss_show_map;
    static inline HashMap<BdfRow> mydb_playerability_map;
    static inline HashMap<std::shared_ptr<stmapDoorMap>> mydb_minimapdoor_hashmap;
    static inline std::vector<EquipSyn> mydb_equipsyn_Array;
    static inline HashMap<BdfRow> mydb_lunhuidb_map;
    static inline std::vector<BdfRow> mydb_offline_array;
    static inline std::vector<BdfRow> mydb_tasknpctalk_Array;
    static inline std::vector<BdfRow> mydb_img_alerte_Array;
    static inline HashMap<std::shared_ptr<stTalkstruct>> mydb_npctalk_map;
    static inline HashMap<BdfRow> mydb_canghai_map;
    static inline std::vector<BdfRow> mydb_moshi_Array;
    static inline HashMap<BdfRow> mydb_honourRank_map;
    static inline std::vector<BdfRow> mydb_honourRank_Array;
    static inline HashMap<std::shared_ptr<stWorldMapInfo>> m_WorldMapIDHash;
    static inline HashMap<std::vector<Point>> mydb_blockpoint_map;

    // --- accessors ---
    static BdfRow mydb_drugbuff_get(const HashKey& buffId);
    static BdfRow mydb_questChoose_get(const HashKey& id);
    static BdfRow mydb_monster_data_get(int64_t monId);
    static std::string mydb_monster_name_get(int64_t monId);
    static int mydb_monster_dress_get(int64_t monId);
    static std::string mydb_monster_drop_get(int64_t monId);
    static int mydb_monster_level_get(int64_t monId);
    static bool mydb_isBoss_get(int64_t monId);
    static BdfRow mydb_playerAb_get(int64_t level);
    static std::shared_ptr<stWorldMapInfo> m_WorldMapIDHash_get(const HashKey& mapId);
    static BdfRow mydb_artsoul_get(const HashKey& level, const HashKey& job);
    static BdfRow mydb_clientboss_get(const HashKey& monIdAndRealMapId);
    static BdfRow mydb_monster_info_get(std::string_view monId, std::string_view mapId);
    static std::string mydb_monster_xfxmove_get(std::string_view monId, std::string_view mapId);
    static std::string mydb_monster_fly_mapstr2_get(const HashKey& monIdAndRealMapId);
    static const std::vector<BdfRow>& mydb_guildconfig_get();
    static BdfRow mydb_bossScoreItem_get(const HashKey& id);
    static BdfRow mydb_lunhuiobj_get(const HashKey& jobRoadPro);
    static BdfRow mydb_dailyCharge_get(const HashKey& id);
    static BdfRow mydb_time_activity_get(const HashKey& id);
    static std::optional<Point> mydb_headPoint_numdrop_get(const HashKey& idAndType);
    static BdfRow mydb_yunCelebration_get(const HashKey& id);
    static BdfRow mydb_yunMergeSer_get(const HashKey& id);
    static BdfRow mydb_yunFestival_get(const HashKey& id);
    static BdfRow mydb_yunHundredSer_get(const HashKey& id);
    static BdfRow mydb_yunWonderful_get(const HashKey& id);
    static BdfRow mydb_yunOpenSer_get(const HashKey& id);
    static BdfRow mydb_canghai_get(const HashKey& mapId);
    static BdfRow mydb_heroMagic_get(const HashKey& jobAndSex);
    static BdfRow mydb_rewardHall_getBySerId(int64_t serId);
    static BdfRow mydb_rewardHall_getByAwardId(int64_t awardId);
    static BdfRow mydb_honourRank_get(const HashKey& id);
    static BdfRow mydb_activenpc_get(const HashKey& luaNpcId);
    static BdfRow mydb_tasknpc_talk_lst(int64_t npcId);
    static BdfRow mydb_getmapui_config_get(int64_t mapId);
    static BdfRow mydb_herosummon_get(const HashKey& id);
    static BdfRow mydb_herosummon_getByHeroId(const HashKey& heroId);
    // The main player's job is passed in by the caller (Game.mainPlayer.m_nJob).
    static std::vector<EquipSyn> mydb_eqsyn_get_fftype(std::string_view fftype, int mainPlayerJob);
    static std::vector<BdfRow> mydb_moshi_get_id(std::string_view id, int mainPlayerJob);
    static BdfRow mydb_imgAlertdata_get(int64_t taskId, int64_t status);

    // --- records built on first lookup ---
    static std::shared_ptr<stItemBase> mydb_item_base_map_get(int64_t id);
    static std::shared_ptr<stItemEffect> mydb_effect_base_map_get(int64_t id);
    static std::shared_ptr<stMagicBase> mydb_magic_map_get(std::string_view skillIdAndLevel);
    static std::shared_ptr<stBuffInfoData> mydb_magicbuff_tbl_map_get(std::string_view buffIdAndLevel);
    static uint32_t getQualityColor(int quality);
    // The name colour of an item's `namecolor` text: "1" to "6", else the colour of 1.
    static uint32_t nameColorOf(std::string_view namecolor);

    // --- the data lists, open for tests and fuzzing ---
    // Safe-zone polygons: parts split at ",", each "mapid#x1&y1&x2&y2..."
    // (what follows a second "#" is not read). Empty parts are skipped; a
    // part without "#" or without a map id is dropped with a log line; a
    // lone last x makes a last vertex with y 0.
    static HashMap<std::vector<Point>> parseBlockPoints(std::string_view text);
    // The script command and map name of a boss row (see mydb_monster_fly_mapstr2_get).
    static std::string routeText(const BdfRow& bossRow);
};

} // namespace client
