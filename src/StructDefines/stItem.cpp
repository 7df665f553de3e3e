/*
 * Converts an item between its fixed-size byte record and plain members, and derives names,
 * property sums and a score from them. readFrom() unpacks a temporary Record, looks up the table
 * rows through getbase() and splits equipment properties into two lists; data() packs the members
 * back. The property getters work on Nonpareils, while updataXLprops() turns XL_Nonpareils into
 * texts grouped by type. Derived texts and the score are cached, so code that changes an item has
 * to drop or mark the cached values it affects.
 */
#include "StructDefines/stItem.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "core/mydb_gamecfg.h"
#include "engine/BaseFunctions.h"

namespace client {

namespace {

constexpr int kUnionBytes = stItem::NONPAREIL_TYPE_MAXCOUNT * stNpProperty::SIZE; // 240

// Entries from these sources go to XL_Nonpareils when a record is read; other entries go to
// Nonpareils.
bool isRefineSource(int source)
{
    return source == stItem::NP_GMCREATE || source == stItem::NP_STRENGPROPERTY || source == stItem::NP_QUESTREWARD;
}

bool isEnchantSource(int source) { return source == 9 || source == 10 || source == 11; }

// The leading whole number of a text ("" and words give 0).
int leadingInt(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    // Starting from 0 matters: from_chars leaves v untouched when it finds no number. It stops at
    // the first non-digit, so "12ab" gives 12, and it does not accept a leading plus, hence the
    // skip below.
    long long v = 0;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    if (b != e && *b == '+') ++b;
    std::from_chars(b, e, v);
    return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

} // namespace

stItem::Record::Record()
{
    AddProperty("i64ItemID", TYPE_INT64);
    AddProperty("dwBaseID", TYPE_INT);
    // Passing the member links it to this slot, so data() can fill rec.Location and find it in the
    // packed bytes.
    AddProperty("Location", TYPE_BYTES, Location.size(), &Location);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("nValue", TYPE_INT);
    AddProperty("nMaxValue", TYPE_INT);
    AddProperty("boIdent", TYPE_BOOL);
    AddProperty("nDura", TYPE_INT);
    AddProperty("nMaxDura", TYPE_INT);
    AddProperty("dwCount", TYPE_INT);
    AddProperty("btBinding", TYPE_DWORD);
    AddProperty("btBornFrom", TYPE_BYTE);
    AddProperty("dwMakerOnlyId", TYPE_INT);
    AddProperty("szMaker", TYPE_STRING, 48);
    AddProperty("dwEffId", TYPE_DWORD);
    AddProperty("btQuality", TYPE_BYTE);
    AddProperty("btStrengCount", TYPE_BYTE);
    AddProperty("btStrengKongCount", TYPE_INT);
    AddProperty("dwLuaData", TYPE_BYTES, 28);
    AddProperty("dwExpireTime", TYPE_DWORD);
    AddProperty("nInsureTimes", TYPE_INT);
    AddProperty("btStrengCount2", TYPE_BYTE);
    AddProperty("ExtensionProperty", TYPE_BYTES, 251);
    AddProperty("btNpPropertyCount", TYPE_BYTE);
    AddProperty("UnionData", TYPE_BYTES, kUnionBytes);
}

stItem::stItem() { getbase(); }

stItem::stItem(ByteSpan data) { read(data); }

int stItem::read(ByteSpan data)
{
    // Checked before anything is changed, so a short input leaves the item as it was. Bytes beyond
    // SIZE are ignored, and the returned SIZE tells the caller how far to move on.
    if (data.size() < static_cast<size_t>(SIZE))
        throw StructError("item record needs " + std::to_string(SIZE) + " bytes, " + std::to_string(data.size()) +
                          " left");
    readFrom(data.first(SIZE));
    return SIZE;
}

void stItem::readFrom(ByteSpan data)
{
    m_scriptId.reset();
    m_showname.reset();
    auto rec = std::make_unique<Record>();
    rec->read(data);

    i64ItemID = rec->GetInt64("i64ItemID");
    dwBaseID = static_cast<int>(rec->GetInt("dwBaseID"));
    location.read(rec->Location);
    dwCount = static_cast<int>(rec->GetInt("dwCount"));
    btBinding = static_cast<uint32_t>(rec->GetInt("btBinding"));
    dwEffId = static_cast<uint32_t>(rec->GetInt("dwEffId"));
    btQuality = static_cast<int>(rec->GetInt("btQuality"));
    btStrengCount = static_cast<int>(rec->GetInt("btStrengCount"));
    btStrengKongCount0 = static_cast<int>(rec->GetInt("btStrengKongCount"));
    const Bytes& lua = rec->GetBytes("dwLuaData");
    std::copy_n(lua.begin(), std::min(lua.size(), dwLuaData.size()), dwLuaData.begin());
    btSoulCount = static_cast<int>(rec->GetInt("btStrengCount2"));
    btNpPropertyCount = static_cast<int>(rec->GetInt("btNpPropertyCount"));

    // Needs dwBaseID and dwEffId from above, and must run before the union block is decoded,
    // because the item type in ItemBase decides how that block is read.
    getbase();

    Nonpareils.clear();
    XL_Nonpareils.clear();
    m_rawUnion.clear();
    const Bytes unionData = rec->GetBytes("UnionData");
    if (ItemBase && ItemBase->type == ITEM_TYPE_EQUIP) {
        // The count comes from the record, so it is limited to what the block can hold; otherwise
        // subspan would reach past its end.
        const int entries = std::clamp(btNpPropertyCount, 0, static_cast<int>(NONPAREIL_TYPE_MAXCOUNT));
        for (int i = 0; i < entries; ++i) {
            const stNpProperty p(ByteSpan(unionData).subspan(static_cast<size_t>(i) * stNpProperty::SIZE,
                                                            stNpProperty::SIZE));
            const cNpProperty e(static_cast<int>(p.GetInt("ntNpFrom")), static_cast<int>(p.GetInt("btNpType")),
                                static_cast<int>(p.GetInt("dwNpNum")));
            (isRefineSource(e.ntNpFrom) ? XL_Nonpareils : Nonpareils).push_back(e);
        }
        // The count covers both lists. With 5 entries of which 2 come from refine sources, it
        // stays 5 while Nonpareils holds 3, so counted loops over Nonpareils are bounded by the
        // list size too.
        btNpPropertyCount = entries;
        if (entries > 0) m_xlStale = true;
    } else if (btNpPropertyCount != 0) {
        // For other items the block is not interpreted, merely kept so that data() can write the
        // same bytes back.
        m_rawUnion.assign(unionData.begin(), unionData.end());
    }
    m_scoreStale = true;
}

void stItem::cloneitem(const stItem& other)
{
    if (&other == this) return;
    m_scriptId.reset();
    m_showname.reset();
    i64ItemID = other.i64ItemID;
    dwBaseID = other.dwBaseID;
    location = other.location;
    nLocationID = other.nLocationID;
    dwCount = other.dwCount;
    btBinding = other.btBinding;
    dwEffId = other.dwEffId;
    btQuality = other.btQuality;
    btStrengCount = other.btStrengCount;
    btStrengKongCount0 = other.btStrengKongCount0;
    dwLuaData = other.dwLuaData;
    btSoulCount = other.btSoulCount;
    btNpPropertyCount = other.btNpPropertyCount;
    Nonpareils = other.Nonpareils;
    XL_Nonpareils = other.XL_Nonpareils;
    m_rawUnion = other.m_rawUnion;
    // XL_Props_Str is not copied; the mark makes updataXLprops() rebuild it from the copied list.
    m_xlStale = true;
    getbase();
}

Bytes stItem::data() const
{
    Record rec;
    rec.SetValue("i64ItemID", i64ItemID);
    rec.SetValue("dwBaseID", dwBaseID);
    location.writeTo(rec.Location);
    rec.SetValue("dwCount", dwCount);
    rec.SetValue("btBinding", btBinding);
    rec.SetValue("dwEffId", dwEffId);
    rec.SetValue("btQuality", btQuality);
    rec.SetValue("btStrengCount", btStrengCount);
    rec.SetValue("btStrengKongCount", btStrengKongCount0);
    rec.SetValue("dwLuaData", dwLuaData);
    rec.SetValue("btStrengCount2", btSoulCount);
    if (ItemBase && ItemBase->type == ITEM_TYPE_EQUIP) {
        // Both lists go back, extra properties first, and the count says how
        // many entries the block really carries.
        Bytes entries;
        entries.reserve(kUnionBytes);
        int written = 0;
        for (const auto* list : {&Nonpareils, &XL_Nonpareils}) {
            for (const cNpProperty& e : *list) {
                if (written == NONPAREIL_TYPE_MAXCOUNT) break;
                stNpProperty p;
                p.SetValue("ntNpFrom", e.ntNpFrom);
                p.SetValue("btNpType", e.btNpType);
                p.SetValue("dwNpNum", e.dwNpNum);
                entries.insert(entries.end(), p.GetData().begin(), p.GetData().end());
                ++written;
            }
        }
        rec.SetValue("UnionData", entries);
        rec.SetValue("btNpPropertyCount", written);
    } else {
        rec.SetValue("btNpPropertyCount", btNpPropertyCount);
        if (!m_rawUnion.empty()) rec.SetValue("UnionData", m_rawUnion);
    }
    return rec.GetData();
}

void stItem::Clear()
{
    ItemBase.reset();
    ItemEffectBase.reset();
    m_scriptId.reset();
    nLocationID = 0;
    i64ItemID = {};
    location = {};
    dwLuaData = {};
    // An empty text counts as a known name, so showname() returns it without asking ItemBase.
    m_showname = std::string();
    Nonpareils.clear();
    XL_Nonpareils.clear();
    m_rawUnion.clear();
    XL_Props_Str.clear();
    m_xlStale = true;
}

void stItem::getbase()
{
    ItemBase = mydb_gamecfg::mydb_item_base_map_get(dwBaseID);
    // An effect id on the item itself wins over the one of its base row; with neither, a row left
    // from an earlier id is dropped.
    if (dwEffId != 0)
        ItemEffectBase = mydb_gamecfg::mydb_effect_base_map_get(dwEffId);
    else if (ItemBase && ItemBase->effectid() != 0)
        ItemEffectBase = mydb_gamecfg::mydb_effect_base_map_get(ItemBase->effectid());
    else
        ItemEffectBase.reset();
    m_showname.reset();
    m_scoreStale = true;
}

std::string stItem::getItemId() const { return BaseFunctions::ReadInt64Str(i64ItemID); }

std::string stItem::getItemId2() const { return BaseFunctions::ReadInt64Str2(i64ItemID); }

const std::string& stItem::szI64IDstr()
{
    // Built on first use and reused until the item is read, cloned or cleared. The returned
    // reference points into this cache, so it should not be held across those calls.
    if (!m_scriptId) m_scriptId = getItemId2();
    return *m_scriptId;
}

std::string stItem::name() const { return ItemBase ? ItemBase->showname() : std::string(); }

const std::string& stItem::showname()
{
    if (!m_showname) m_showname = name();
    return *m_showname;
}

uint32_t stItem::getShowColor() const { return ItemBase ? ItemBase->namecolor : 0xFFFFFF; }

void stItem::markChanged()
{
    m_scoreStale = true;
    m_showname.reset();
}

// --- extra properties ---

namespace {
// The server sends each add-on as a full int; their sum is kept in range instead of wrapping.
int clampedSum(long long sum)
{
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

int stItem::getextproperty(int type, int source) const
{
    // The count can be larger than this list, since it may include refine entries, and a negative
    // count is taken as 0.
    const size_t counted = std::min(Nonpareils.size(), static_cast<size_t>(std::max(0, btNpPropertyCount)));
    long long sum = 0;
    for (size_t i = 0; i < counted; ++i) {
        const cNpProperty& e = Nonpareils[i];
        if (e.btNpType != type) continue;
        // Source 0 accepts every entry of the type, so entries of 10 and 5 add up to 15. Another
        // source also takes in the NP_GMCREATE and NP_QUESTREWARD entries.
        if (source == 0 || e.ntNpFrom == source || e.ntNpFrom == NP_GMCREATE || e.ntNpFrom == NP_QUESTREWARD)
            sum += e.dwNpNum;
    }
    return clampedSum(sum);
}

// Unlike getextproperty(), this matches the source exactly, so 0 is no wildcard here.
int stItem::getproperty(int type, int source) const
{
    const size_t counted = std::min(Nonpareils.size(), static_cast<size_t>(std::max(0, btNpPropertyCount)));
    long long sum = 0;
    for (size_t i = 0; i < counted; ++i)
        if (Nonpareils[i].btNpType == type && Nonpareils[i].ntNpFrom == source) sum += Nonpareils[i].dwNpNum;
    return clampedSum(sum);
}

// The second argument is ignored: the three enchant sources are summed together.
int stItem::getFMproperty(int type, int) const
{
    const size_t counted = std::min(Nonpareils.size(), static_cast<size_t>(std::max(0, btNpPropertyCount)));
    long long sum = 0;
    for (size_t i = 0; i < counted; ++i)
        if (Nonpareils[i].btNpType == type && isEnchantSource(Nonpareils[i].ntNpFrom)) sum += Nonpareils[i].dwNpNum;
    return clampedSum(sum);
}

int stItem::convertExtValue(int code, int source) const
{
    // Code 24 has its own property type, which getLuaType() does not map. For the rest, code 1
    // reads type 3 and code 31 reads type 4, the matching minimum.
    if (code == 24) return getextproperty(NONPAREIL_TYPE_GodWeapon, source);
    if ((code >= 1 && code <= 23) || (code >= 31 && code <= 35)) return getextproperty(getLuaType(code), source);
    return 0;
}

int stItem::convertZYExtValue(int code, int source) const
{
    if ((code >= 1 && code <= 23) || (code >= 31 && code <= 35)) return getproperty(getLuaType(code), source);
    return 0;
}

int stItem::converFMtExtValue(int code, int source) const
{
    if ((code >= 1 && code <= 23) || (code >= 31 && code <= 35)) return getFMproperty(getLuaType(code), source);
    return 0;
}

int stItem::getFumoActNum() const
{
    const size_t counted = std::min(Nonpareils.size(), static_cast<size_t>(std::max(0, btNpPropertyCount)));
    int n = 0;
    for (size_t i = 0; i < counted; ++i) {
        const cNpProperty& e = Nonpareils[i];
        if (!isEnchantSource(e.ntNpFrom)) continue;
        // These are the maximum types of the pairs in updataXLprops(), so an enchantment stored as
        // maximum and minimum counts once.
        if (e.btNpType == 3 || e.btNpType == 5 || e.btNpType == 7 || e.btNpType == 9 || e.btNpType == 11) ++n;
    }
    return n;
}

int stItem::getNonpareil(int type) const
{
    // Takes the first match from whatever source and does not add up duplicates, unlike the
    // summing getters.
    for (const cNpProperty& e : Nonpareils)
        if (e.btNpType == type) return e.dwNpNum;
    return 0;
}

void stItem::setNonpareil(int type, int value, int source)
{
    markChanged();
    for (cNpProperty& e : Nonpareils) {
        if (e.btNpType == type) {
            e.dwNpNum = value;
            e.ntNpFrom = source;
            return;
        }
    }
    // At the limit a new type is dropped without notice, while the loop above can still replace an
    // existing one. Refine entries included in the count use up room as well.
    if (btNpPropertyCount >= NONPAREIL_GROW_MAX) return;
    Nonpareils.emplace_back(source, type, value);
    ++btNpPropertyCount;
}

void stItem::setNonpareilByNow(int type, int amount)
{
    markChanged();
    const size_t counted = std::min(Nonpareils.size(), static_cast<size_t>(std::max(0, btNpPropertyCount)));
    for (size_t i = 0; i < counted; ++i) {
        if (Nonpareils[i].btNpType == type) {
            Nonpareils[i].dwNpNum += amount;
            return;
        }
    }
    // No counted entry has this type. A list longer than the count has a slot to reuse: with 3
    // entries and a count of 2, index 2 is overwritten and the count becomes 3. Otherwise the
    // amount is not stored.
    if (btNpPropertyCount >= 0 && static_cast<size_t>(btNpPropertyCount) < Nonpareils.size()) {
        Nonpareils[static_cast<size_t>(btNpPropertyCount)] = cNpProperty(0, type, amount);
        ++btNpPropertyCount;
    }
}

void stItem::clearNonpareil()
{
    m_scoreStale = true;
    Nonpareils.clear();
    btNpPropertyCount = 0;
}

void stItem::clearNtypePro(int)
{
    // Only the luck entries are ever zeroed, whatever type is asked for.
    m_scoreStale = true;
    const size_t counted = std::min(Nonpareils.size(), static_cast<size_t>(std::max(0, btNpPropertyCount)));
    for (size_t i = 0; i < counted; ++i)
        if (Nonpareils[i].btNpType == NONPAREIL_TYPE_Lucky) Nonpareils[i].dwNpNum = 0;
}

// --- refine value lists ---

void stItem::updataXLprops()
{
    if (!m_xlStale) return;
    m_xlStale = false;
    XL_Props_Str.clear();
    for (const cNpProperty& e : XL_Nonpareils) {
        const std::string key = std::to_string(e.btNpType);
        auto it = XL_Props_Str.find(key);
        if (it == XL_Props_Str.end()) it = XL_Props_Str.emplace(key, stItem_XL_Props_data(e.btNpType)).first;
        it->second.addp(std::to_string(e.dwNpNum));
    }
    static constexpr std::pair<int, int> kPairs[] = {{3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}};
    for (const auto& [maxType, minType] : kPairs) {
        auto maxIt = XL_Props_Str.find(std::to_string(maxType));
        if (maxIt == XL_Props_Str.end()) continue;
        auto minIt = XL_Props_Str.find(std::to_string(minType));
        // A maximum without any minimum has nothing to pair with: it keeps its
        // own values.
        if (minIt == XL_Props_Str.end()) continue;
        stItem_XL_Props_data newMax(maxType), newMin(minType);
        const size_t n = minIt->second.plength();
        for (size_t i = 0; i < n; ++i) {
            // Both groups receive the same joined text: a minimum of 2 and a maximum of 5 become
            // "2-5" under either key.
            std::string text = minIt->second.getp();
            text += "-";
            text += maxIt->second.getp();
            newMax.addp(text);
            newMin.addp(text);
        }
        maxIt->second.dispose();
        minIt->second.dispose();
        maxIt->second = std::move(newMax);
        minIt->second = std::move(newMin);
    }
}

// --- equipment score ---

int stItem::getEquipScore(int job)
{
    if (!ItemBase || (ItemBase->type != ITEM_TYPE_EQUIP && ItemBase->type != ITEM_TYPE_ORCSOUL)) return 0;
    if (!m_scoreStale) return m_score;
    m_scoreStale = false;
    if (!ItemEffectBase) {
        m_score = 0;
        return 0;
    }
    const stItemEffect& E = *ItemEffectBase;
    auto x = [this](int code) -> int64_t { return convertExtValue(code); };
    // Codes 1 to 5 give the item's own maxima and 31 to 35 the minima, each added to the effect
    // row's value. The sums are 64-bit so that weighting large values does not overflow.
    const int64_t dcMax = x(1) + E.maxdc, dcMin = x(31) + E.mindc;
    const int64_t mcMax = x(2) + E.maxmc, mcMin = x(32) + E.minmc;
    const int64_t scMax = x(3) + E.maxsc, scMin = x(33) + E.minsc;
    const int64_t acMax = x(4) + E.maxac, acMin = x(34) + E.minac;
    const int64_t macMax = x(5) + E.maxmac, macMin = x(35) + E.minmac;
    const int64_t hp = x(7) + E.maxhp, mp = x(8) + E.maxmp;
    const int64_t luck = x(6), hit = x(9), dodge = x(10), crit = x(11), critResi = x(12), critDmg = x(13);
    const int64_t tough = x(14), pen = x(15), reduce = x(16);
    // Floored, so a negative value rounds down as a positive one does.
    auto per100000 = [](int64_t v) { return v >= 0 ? v / 100000 : -((-v + 99999) / 100000); };
    // For example, 250000 counts as 2 and -1 counts as -1.
    const int64_t luck2 = per100000(x(23)), god = per100000(x(24));

    int64_t attack = 0;
    switch (job) {
    // Job 0 takes the best minimum and the best maximum separately, so they may come from
    // different attack kinds. For job 1, a range of 10 to 20 gives 5 * 10 + 10 * 20 = 250; an
    // unlisted job adds no attack.
    case 0: attack = 5 * std::max({dcMin, mcMin, scMin}) + 10 * std::max({dcMax, mcMax, scMax}); break;
    case 1: attack = 5 * dcMin + 10 * dcMax; break;
    case 2: attack = 5 * mcMin + 10 * mcMax; break;
    case 3: attack = 5 * scMin + 10 * scMax; break;
    default: break;
    }
    const int64_t total = attack + 5 * acMin + 10 * acMax + 5 * macMin + 10 * macMax + hp + mp + 4 * hit + 4 * dodge +
                          6 * crit + 6 * critResi + 5 * critDmg + 5 * tough + 40 * pen + 40 * reduce + 200 * luck +
                          1500 * luck2 + 6000 * god;
    // Keeps the low 32 bits as a signed number and then drops the sign, so -300 becomes 300.
    // INT32_MIN is handled apart because its absolute value does not fit an int.
    const int32_t cut = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(total)));
    m_score = cut == INT32_MIN ? INT32_MAX : std::abs(cut);
    return m_score;
}

// --- numberings and property strings ---

int stItem::getLuaType(int code)
{
    // Index 0 is a filler, since codes start at 1. Code 1 gives 3, code 7 gives 1 and code 23
    // gives 29.
    static constexpr int kTypes[] = {0,  3,  5,  7,  9,  11, 17, 1,  2,  13, 14, 22,
                                     23, 24, 25, 26, 27, 28, 15, 16, 19, 20, 21, 29};
    if (code >= 1 && code <= 23) return kTypes[code];
    // The minimum types: 31 to 35 become 4, 6, 8, 10 and 12.
    if (code >= 31 && code <= 35) return 4 + (code - 31) * 2;
    if (code >= 40 && code <= 49) return code - 10;
    return -1;
}

int stItem::propertyValueByType(std::string_view text, int type)
{
    // Needed because leadingInt() turns a word into 0, so type 0 would match a key that is not a
    // number.
    if (type <= 0) return 0;
    size_t start = 0;
    // Walks pairs written as type=value and split by '*', and the first match wins: "3=10*4=7"
    // with type 4 gives 7. After the last pair, start lies past the end, which stops the loop.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('*', start), text.size());
        const std::string_view pair = text.substr(start, end - start);
        const size_t eq = pair.find('=');
        if (eq != std::string_view::npos && leadingInt(pair.substr(0, eq)) == type)
            return leadingInt(pair.substr(eq + 1));
        start = end + 1;
    }
    return 0;
}

int stItem::propertyValue(std::string_view text, int code, bool max)
{
    int type = 0;
    // Code 1 means type 3 for the maximum and type 4 for the minimum. Codes 6 to 22 have one type,
    // so max makes no difference to them.
    if (code >= 1 && code <= 5)
        type = max ? 1 + code * 2 : 2 + code * 2;
    else if (code >= 6 && code <= 22)
        type = getLuaType(code);
    // A code outside both ranges leaves type at 0, for which the result is 0.
    return propertyValueByType(text, type);
}

} // namespace client
