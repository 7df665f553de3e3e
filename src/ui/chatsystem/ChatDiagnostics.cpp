/*
 * Supplies two test tools for the chat commands. placeTestPlayers builds creation messages for the
 * cells around the main player, registers them as creatures and starts a repeating timer that
 * changes their motions; the ids, the timer and the random generator sit in one shared static that
 * resetTestPlayers clears. checkUi queues the texture packs and layouts for background loading,
 * and its completion callback passes the picture names and layouts to unusedPictureReport and
 * writes the resulting lines to a file.
 */
#include "ui/chatsystem/ChatDiagnostics.h"

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

#include "MsgDefines/AvaterInSightCreationDecoder.h"
#include "StructDefines/stSimpleFeature.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "engine/AssetManager.h"
#include "platform/Files.h"
#include "platform/Gb2312.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace client::chatcmd {

namespace {

constexpr const char* kTag = "chat";

struct TestPlayers {
    std::vector<std::string> ids;
    // Zero means that no timer has been started.
    platform::Timers::Id motions = 0;
    std::mt19937 random{std::random_device{}()};
};

TestPlayers& testPlayers()
{
    // Built on first use, which is also when the random generator is seeded.
    static TestPlayers t;
    return t;
}

template <size_t N>
int pick(const int (&list)[N], std::mt19937& random)
{
    // The distribution includes both ends, hence N - 1 as the last index.
    return list[std::uniform_int_distribution<size_t>(0, N - 1)(random)];
}

void moveTestPlayers()
{
    TestPlayers& t = testPlayers();
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    // Each id is looked up again on every tick, so a creature that has since gone is skipped,
    // though its id stays in the list.
    for (const std::string& id : t.ids)
        if (auto c = CreatureManager::Get(id)) c->SetMotionFrame(testMotion(draw(t.random)));
}

} // namespace

// The limits are strict, so 0.8 itself gives 3 and not 6. A uniform draw gives 6, 3 and 1 a fifth
// of the time each and 0 the remaining two fifths; 0.5, for example, gives 1.
int testMotion(double r)
{
    if (r > 0.8) return 6;
    if (r > 0.6) return 3;
    if (r > 0.4) return 1;
    return 0;
}

const std::vector<std::string>& testPlayerIds() { return testPlayers().ids; }

// Forgets the ids and cancels the timer, but does not remove the creatures from CreatureManager.
// The timer is cancelled only while a Runtime is installed, so this may also be called without
// one.
void resetTestPlayers()
{
    TestPlayers& t = testPlayers();
    if (t.motions && platform::Runtime::installed()) platform::Runtime::get().timers().cancel(t.motions);
    t.motions = 0;
    t.ids.clear();
}

void placeTestPlayers()
{
    if (!Game::hasMainPlayer()) return;
    const MainPlayer& me = Game::mainPlayer();
    // Without a loaded map object the main player's own map id is used.
    const int map = gamemap::ins ? gamemap::ins->mapId() : me.m_nMapId;
    TestPlayers& t = testPlayers();
    stSimpleFeature look;
    look.SetValue("sex", int64_t(1));
    look.SetValue("job", int64_t(1));
    look.SetValue("hair", int64_t(0));
    look.SetValue("dwFaceId", int64_t(1));
    look.SetValue("weapon", int64_t(0));
    look.SetValue("dress", int64_t(0));
    // One appearance record is packed once and shared by all the messages; dress and weapon are
    // varied later, on the created player.
    const Bytes lookBytes = look.GetData();
    for (int y = me.m_nMapY - kTestPlayerReach; y <= me.m_nMapY + kTestPlayerReach; ++y) {
        for (int x = me.m_nMapX - kTestPlayerReach; x <= me.m_nMapX + kTestPlayerReach; ++x) {
            auto m = StructBase::getMsg<AvaterInSightCreationDecoder>();
            m->cmd(AvaterInSightCreationDecoder::value);
            // The id follows from the cell: x 20, y 30 gives 100000 + 3000 + 20 = 103020. Within
            // one square the columns differ by at most 10, so no two of its cells share an id, and
            // repeating the command on the same cell gives the same id again.
            const int64_t id = kTestPlayerBaseId + int64_t(y) * 100 + x;
            m->location.SetValue("mapid", int64_t(map));
            m->location.SetValue("ncurx", int64_t(x));
            m->location.SetValue("ncury", int64_t(y));
            m->location.SetValue("ncurz", int64_t(0));
            m->SetValue("dwTmpId", id);
            m->SetValue("szExtShowName", std::string());
            m->SetValue("szShowName", "test" + std::to_string(x) + "_" + std::to_string(y));
            m->SetValue("lifestate", int64_t(0));
            m->SetValue("lvl", int64_t(50));
            for (const char* k : {"nNowHp", "nMaxHp", "nNowMp", "nMaxMp", "nMaxNG", "nNowNG"}) m->SetValue(k, int64_t(100));
            m->feature.SetValue("btCretType", int64_t(1));
            m->feature.SetValue("Feature", lookBytes);
            for (const char* k : {"nTitleId", "btBattleCamp", "dwLightEffect", "n_bo_AllFeature", "colortype"})
                m->feature.SetValue(k, int64_t(0));
            m->feature.SetValue("nLevel", int64_t(50));
            m->SetValue("bCreate", true);
            // The nested records are read back from the message's bytes, as a
            // received one is.
            const Bytes bytes = m->GetData();
            m->read(ByteSpan(bytes));
            auto c = CreatureManager::AddCreature(*m);
            // The message goes back before the check on c, so it is returned even when no creature
            // was made. m is empty from here on.
            StructBase::putMsg(std::move(m));
            if (!c) continue;
            // Only a Player has the dress and weapon setters; another kind of creature keeps the
            // appearance from the message.
            if (auto* p = dynamic_cast<Player*>(c.get())) {
                p->set_m_nDress(pick(kTestPlayerDresses, t.random));
                p->set_m_nWeaponID(pick(kTestPlayerWeapons, t.random));
            }
            c->set_m_nDir(0);
            // Repeating the command over cells already filled meets the same ids, and listing one
            // twice would give its creature two motions per tick.
            if (std::find(t.ids.begin(), t.ids.end(), c->m_szTmpID) == t.ids.end()) t.ids.push_back(c->m_szTmpID);
        }
    }
    platform::Timers& timers = platform::Runtime::get().timers();
    // A timer that is still active is kept, so repeating the command does not add a second one.
    // The interval is 1000 ms.
    if (!t.motions || !timers.active(t.motions)) t.motions = timers.every(1000, moveTestPlayers);
}

// ---------------------------------------------------------------- unused pictures

namespace {

// Removes from pictures the first of url's indexes ("1,11,21") whose picture
// is there; a picture without indexes, or with a nine-slice rule ("#..."),
// is the url itself.
void useFirst(std::set<std::string>& pictures, const std::string& url, const std::string& indexes)
{
    if (url.empty()) return;
    if (indexes.empty() || indexes[0] == '#') {
        pictures.erase(url);
        return;
    }
    // With url "btn" and indexes "1,11,21" the names tried are "btn_1", "btn_11" and "btn_21". The
    // first one found is erased and ends the search, so the later ones are left for other uses to
    // remove.
    std::stringstream in(indexes);
    for (std::string i; std::getline(in, i, ',');)
        if (pictures.erase(url + "_" + i)) return;
}

} // namespace

std::vector<std::string> unusedPictureReport(std::map<std::string, std::vector<std::string>> atlases,
                                             const std::vector<std::shared_ptr<pugi::xml_document>>& layouts)
{
    std::map<std::string, std::set<std::string>> left;
    // The sets start with every picture and lose those a layout uses; what remains is the report.
    // They also merge repeated names and give the name order.
    for (auto& [name, pictures] : atlases) left[name] = std::set<std::string>(pictures.begin(), pictures.end());
    std::vector<std::string> report;
    for (const auto& doc : layouts) {
        // A null document, or one without a "dialog" root, is passed over without a report line.
        const pugi::xml_node d = doc ? doc->child("dialog") : pugi::xml_node();
        if (!d) continue;
        const std::string atlas = d.attribute("atlas").as_string();
        // A layout's pictures are looked for only in the atlas it names, so a picture of the same
        // name in another atlas is not marked as used.
        auto it = left.find(atlas);
        if (it == left.end()) {
            report.push_back("UI:未找到 " + atlas);
            continue;
        }
        std::set<std::string>& pictures = it->second;
        useFirst(pictures, d.attribute("closebtnimage").as_string(), d.attribute("closebtnimageiedx").as_string());
        useFirst(pictures, d.attribute("bgimageurl").as_string(), d.attribute("bgimageidx").as_string());
        useFirst(pictures, d.attribute("titleimage").as_string(), "");
        for (pugi::xml_node item : d.child("controls").children("item")) {
            useFirst(pictures, item.attribute("bgimageurl").as_string(), item.attribute("bgimageidx").as_string());
            const std::string type = item.attribute("type").as_string();
            // These control types have a second picture besides their background, each under its
            // own attribute names.
            if (type == "button" || type == "tabbutton")
                useFirst(pictures, item.attribute("frontimage").as_string(), item.attribute("frontimageidx").as_string());
            else if (type == "joystick")
                useFirst(pictures, item.attribute("joybtnimage").as_string(), item.attribute("joybtnimageidx").as_string());
            else if (type == "sliderbar")
                useFirst(pictures, item.attribute("scrollbtnurl").as_string(), item.attribute("scrollbtnidx").as_string());
        }
    }
    for (const auto& [atlas, pictures] : left)
        for (const std::string& p : pictures) report.push_back("资源未调用:" + atlas + " " + p);
    return report;
}

namespace {

// The name is taken by value to be lowered, so "A.XML" matches ".xml"; ext itself must be in lower
// case. A name that consists of the extension alone does not match.
bool endsWith(std::string name, const std::string& ext)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}

// Cuts at the last dot, so "a.b.xml" gives "a.b"; a name without a dot comes back whole.
std::string baseName(const std::string& file) { return file.substr(0, file.rfind('.')); }

} // namespace

// Returns once the files are queued; done runs later, from the load's completion callback.
void checkUi(std::function<void(const std::vector<std::string>&)> done)
{
    AssetManager& am = AssetManager::getme();
    const auto& s = am.services();
    // Relative to the application folder: it is joined to that folder for listing, but queued as
    // it stands.
    const std::string textures = s.platformFolder + "/textures/";
    std::vector<std::string> layoutNames;
    size_t queued = 0;
    for (const std::string& f : platform::listFolder(s.applicationDir / textures))
        if (endsWith(f, ".vmpk")) am.enqueue(textures + f), ++queued;
    for (const std::string& f : platform::listFolder(s.applicationDir / "assets/ui"))
        if (endsWith(f, ".xml")) {
            am.enqueue("assets/ui/" + f);
            // Kept without the extension, as this is the name getXml is asked for in the callback.
            layoutNames.push_back(baseName(f));
            ++queued;
        }
    platform::logInfo(kTag, "checking the interface pictures of " + std::to_string(queued) + " files");
    // Every atlas at once is far more than a frame's decoding: the files are
    // read and decoded in the background, and the game goes on meanwhile.
    am.loadQueue(nullptr, [layoutNames, done] {
        // Fetched again because the manager may have gone by the time loading ends. In that case
        // nothing is written and done is not called.
        AssetManager* m = AssetManager::current();
        if (!m) return;
        std::map<std::string, std::vector<std::string>> atlases;
        std::vector<std::string> names;
        m->getTextureAtlasNames("ui_", names);
        for (const std::string& n : names)
            if (auto a = m->getTextureAtlas(n)) atlases[n] = a->names();
        std::vector<std::shared_ptr<pugi::xml_document>> layouts;
        for (const std::string& n : layoutNames)
            if (auto doc = m->getXml(n)) layouts.push_back(doc);
        const std::vector<std::string> report = unusedPictureReport(std::move(atlases), layouts);
        const std::filesystem::path file = m->services().userStorageDir / kUiReportFile;
        // Removing the old report first keeps a failed write from leaving it behind as if it were
        // the new one.
        if (platform::fileExists(file)) platform::removePath(file);
        std::string text;
        // A line that GB2312 cannot hold is written in its UTF-8 form rather than lost.
        for (const std::string& line : report) text += platform::utf8ToGb2312(line).value_or(line) + "\n";
        if (!m->services().userStorageDir.empty()) {
            if (!platform::writeFile(file, text).ok) platform::logWarn(kTag, "the interface report could not be written");
        }
        // The lines are handed over even if the file was not written.
        if (done) done(report);
    }, AssetManager::Decode::InBackground);
}

} // namespace client::chatcmd
