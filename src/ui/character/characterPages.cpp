#include "ui/character/characterPages.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/BdfManager.h"
#include "engine/HashKey.h"
#include "engine/Sprintf.h"
#include "ui/lua/LuaScript.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzDialog.h"
#include "component/VzLabel.h"
#include "component/VzProgressBar.h"
#include "engine/StageEngine.h"
#include "engine/VzFilter.h"

namespace client {

namespace {

std::string gs(std::string_view section, int index)
{
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

std::string whole(double v) { return std::to_string(static_cast<int64_t>(std::llround(v))); }

int toInt(const std::string& s, bool* ok = nullptr)
{
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (ok) *ok = end != s.c_str();
    return static_cast<int>(v);
}

// Splits a UTF-8 text into its characters.
std::vector<std::string> chars(const std::string& s)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::string line(const std::string& label, const std::string& value)
{
    return "<font size=\"22\" color=\"#ffffcc\">" + label + "</font><font size=\"22\" color=\"#74e60e\">" + value +
           "</font><br/>";
}

} // namespace

neigongPanel::neigongPanel(VzDialog* window) : m_window(window)
{
    if (!m_window) return;
    for (int id : {62, 63, 172, 226, 228, 231, 236, 237})
        if (auto l = m_window->getLabel(id)) l->setNativeFilter({VzFilter::nameNativeFilter});
    for (int id : {62, 63, 70, 71, 72})
        if (auto l = m_window->getLabel(id)) l->setHVAlign("left");
    if (auto b = m_window->getProgressbar(66)) b->setMaxValue(100), b->setValue(0);
    if (auto b = m_window->getButton(75))
        b->addEventListener(VzEvent::Triggered, [this](platform::Event&) { tapUpgrade(); });
    if (auto a = m_window->getAnimation(207)) {
        a->setVisible(false);
        a->setTouchable(false);
    }
    if (auto a = m_window->getAnimation(196)) a->setTouchable(false);
}

neigongPanel::~neigongPanel() { listen(false); }

void neigongPanel::listen(bool on)
{
    if (on == m_listening) return;
    m_listening = on;
    StageEngine* engine = StageEngine::current();
    if (!engine) return;
    if (on) engine->addStageEnterFrameListener(StageListenerKey(this, 0), [this] { fillStep(); });
    else engine->removeStageEnterFrameListener(StageListenerKey(this, 0));
}

void neigongPanel::setLevel(int level) { levelText = gs("system", 15) + "：" + std::to_string(level); }

void neigongPanel::onMsg(int level, double held, double needed, int rate, int value, int maxlvl)
{
    valueText = std::to_string(value);
    // The rate in ten-thousandths as a whole percentage, worked in integers
    // (2900 is 29%, not 28% from a real number just below 29).
    rateText = std::to_string(static_cast<int64_t>(rate) * 100 / 10000) + "%";
    if (needed == 0) needed = held;
    m_clv = level;
    if (m_boIsUp) {
        nRecordNowExp = held;
        startFill(needed, 0);
        setLevel(level);
    } else {
        nRecordMaxExp = needed;
        nRecordNowExp = held;
        bar.maxValue = needed;
        bar.value = std::min(held, needed);
        setLevel(level);
        expText = whole(held) + "/" + whole(needed);
    }
    topShown = level >= maxlvl;
    draw();
}

void neigongPanel::startFill(double maxExp, double start)
{
    listen(true);
    if (start >= maxExp) nRecordcurrExp = maxExp;
    nRecordMaxExp = maxExp;
}

void neigongPanel::fillStep()
{
    const double C = nRecordcurrExp, T = nRecordNowExp, M = nRecordMaxExp;
    if (C >= T && T != M) {
        bar.maxValue = M;
        bar.value = T;
        listen(false);
        expText = whole(T) + "/" + whole(M);
        m_boIsUp = false;
    } else if (C >= M) {
        bar.value = 0;
        listen(false);
        m_boIsUp = true;
        LuaScript::sendLuaPack("shuxingxitong_shengji", "characterDialog`33,5");
        expText = "0/" + whole(M);
    } else {
        bar.maxValue = M;
        bar.value = C;
        nRecordcurrExp = C + M / 100;
        expText = whole(nRecordcurrExp) + "/" + whole(M);
    }
    draw();
}

void neigongPanel::tapUpgrade()
{
    if (m_listening) return;
    if (nRecordNowExp >= nRecordMaxExp && nRecordMaxExp != 0) {
        startFill(nRecordMaxExp, nRecordNowExp);
        m_bClickLevelUp = true;
    }
    m_boIsUp = true;
}

void neigongPanel::lvlupanim()
{
    if (levelUpAnim) return;
    levelUpAnim = true;
    if (auto a = m_window ? m_window->getAnimation(207) : nullptr) {
        a->setVisible(true);
        a->playOnce(true, [this] { levelUpAnim = false; });
    }
}

void neigongPanel::dispose()
{
    if (m_disposed) return;
    m_disposed = true;
    listen(false);
    m_boIsUp = true;
    if (m_bClickLevelUp) {
        m_bClickLevelUp = false;
        LuaScript::sendLuaPack("neigong_onekey", "characterDialog`33,5");
        LuaScript::sendLuaPack("shuxingxitong_huoqukeshengji", "control`13");
    }
    m_window = nullptr;
}

void neigongPanel::draw()
{
    if (!m_window) return;
    if (auto l = m_window->getLabel(62)) l->setText(valueText);
    if (auto l = m_window->getLabel(63)) l->setText(rateText);
    if (auto l = m_window->getLabel(172)) l->setText(expText);
    if (auto l = m_window->getLabel(226)) l->setText(levelText);
    if (auto b = m_window->getProgressbar(66)) {
        b->setMaxValue(bar.maxValue);
        b->setPosition(bar.ratio());
    }
    if (auto p = m_window->getPanel(67)) p->setVisible(!topShown);
    if (auto p = m_window->getPanel(206)) p->setVisible(topShown);
}

std::string revivepanel::formatProps(const std::string& props)
{
    if (props == "0" || props.empty()) return "";
    std::vector<std::pair<int, int>> pairs;
    size_t start = 0;
    while (start <= props.size()) {
        const size_t end = std::min(props.find('*', start), props.size());
        const std::string p = props.substr(start, end - start);
        const size_t eq = p.find('=');
        if (eq != std::string::npos) {
            const int id = toInt(p.substr(0, eq));
            if (id > 0) pairs.emplace_back(id, toInt(p.substr(eq + 1)));
        }
        start = end + 1;
    }
    std::string out;
    for (auto [id, v] : pairs) {
        if (id != 1 && id != 2) continue;
        const auto c = chars(gs("luapropert", id));
        std::string label;
        if (c.size() == 2) label = c[0] + "         " + c[1];
        else if (c.size() == 3) label = c[0] + "  " + c[1] + "  " + c[2];
        else for (auto& ch : c) label += ch;
        out += line(label + ": ", std::to_string(v));
    }
    std::map<int, int> last;
    for (auto [id, v] : pairs) last[id] = v;
    static constexpr int kMax[] = {3, 5, 7, 9, 11};
    for (int i = 0; i < 5; ++i) {
        const int mx = last.count(kMax[i]) ? last[kMax[i]] : 0;
        const int mn = last.count(kMax[i] + 1) ? last[kMax[i] + 1] : 0;
        if (mx > 0) out += line(gs("itemshowpanel", 11 + i) + " ", std::to_string(mn) + " - " + std::to_string(mx));
    }
    for (auto [id, v] : pairs)
        if (id > 12) out += line(gs("luapropert", id) + ": ", std::to_string(v));
    return out;
}

void revivepanel::onMsg(const std::string& lv, const std::string& nowprop, const std::string& nextprop,
                        const std::string& needxw, const std::string& havexw)
{
    MainPlayer& me = Game::mainPlayer();
    const int level = toInt(lv);
    if (level > me.ZSlevel) reviveAnim = true;
    me.ZSlevel = level;
    m_nNowLevel = level;
    needText = needxw;
    heldText = havexw;
    bool okHeld = false, okNeed = false;
    const int held = toInt(havexw, &okHeld), need = toInt(needxw, &okNeed);
    heldColour = okHeld && okNeed && held >= need ? 0xFFCC00 : 0xFF3300;
    captionShown = level > 0;
    levelText = level > 0 ? gs("system", 227) + std::to_string(level) : "";
    nowText = formatProps(nowprop);
    nextText = formatProps(nextprop);
    topShown = nextprop == "0";
    drawerLevels();
}

void revivepanel::onUpMsg(const std::string& xw, const std::string& have, const std::string& money)
{
    gainedText = xw;
    countText = have;
    goldText = money;
    drawerLevels();
}

void revivepanel::drawerLevels()
{
    const int l = Game::mainPlayer().m_nLevel;
    const int after = std::max(79, l - 1);
    drawerLevel = std::to_string(l);
    drawerAfter = std::to_string(after);
    drawerAfterColour = after <= 79 ? 0xFF3300 : 0x74E60E;
}

void lunhuiPanel::setinfo(int dao, int ceng, int clv, int nlv, int num, int barx)
{
    roadPicture = "hero_lhtitle" + std::to_string(std::max(1, dao));
    beadsLit = std::clamp(ceng, 0, 6);
    layerPicture = "hero_lhceng" + std::to_string(std::max(0, ceng));
    drawerLevel = std::to_string(clv);
    drawerAfter = std::to_string(nlv);
    drawerGain = std::to_string(num);
    const int job = Game::mainPlayer().m_nJob;
    const std::string key = std::to_string(job) + "#" + std::to_string(dao) + "#" + std::to_string(ceng);
    const BdfRow row = mydb_gamecfg::mydb_lunhuiobj_get(HashKey(key));
    if (!row) return;
    const std::string next = row.getText("next");
    lastStage = next == "mmmax";
    if (!lastStage) {
        const BdfRow n = mydb_gamecfg::mydb_lunhuiobj_get(HashKey(std::to_string(job) + "#" + next));
        if (n) {
            nextNeigong = n.getText("Neigong");
            nextAtk = std::to_string(n.getInt("MinATK")) + "-" + std::to_string(n.getInt("MaxATK"));
            bar.maxValue = static_cast<double>(n.getInt("xiuweizhi"));
            bar.value = barx;
            barText = std::to_string(barx) + "/" + std::to_string(n.getInt("xiuweizhi"));
        }
    } else {
        nextNeigong.clear();
        nextAtk.clear();
        // The last stage needs nothing more: the bar (maximum 0) draws full.
        bar.maxValue = 0;
        bar.value = barx;
        barText = std::to_string(barx) + "/0";
    }
    nowNeigong = row.getText("Neigong");
    nowAtk = std::to_string(row.getInt("MinATK")) + "-" + std::to_string(row.getInt("MaxATK"));
}

wuhunpanel::Part* wuhunpanel::part(int code)
{
    switch (code) {
    case 21: case 13: return &mgongji;
    case 22: case 14: return &mfangyu;
    case 23: case 15: return &mshengming;
    case 24: case 16: return &mneigong;
    default: return nullptr;
    }
}

void wuhunpanel::setinfo()
{
    levelTexts = {"Lv." + std::to_string(mgongji.yuan_lvl), "Lv." + std::to_string(mshengming.yuan_lvl),
                  "Lv." + std::to_string(mfangyu.yuan_lvl), "Lv." + std::to_string(mneigong.yuan_lvl)};
    select(curtype);
}

void wuhunpanel::select(int track)
{
    Part* p = part(track);
    if (!p) return;
    curtype = track;
    heldText = whole(p->yuan_exp);
    needText = whole(p->yuan_needexp);
    heldColour = p->yuan_exp >= p->yuan_needexp ? 0xFFCC00 : 0xCC2222;
}

void wuhunpanel::expchange()
{
    for (Part* p : {&mgongji, &mfangyu, &mshengming, &mneigong}) p->yuan_type = false;
    for (int c = 21; c <= 24; ++c)
        LuaScript::sendLuaPack("shuxingxitong_minabandakai", "characterDialog`" + std::to_string(c) + "," + std::to_string(c - 8));
}

void wuhunpanel::maichange(int gcount, int gcost, int rcount, int rcost)
{
    auto fmt = [](int index, int v) {
        std::string f = gs("artsoulstr", index);
        if (f.empty()) return std::to_string(v);
        return client::sprintf(f, v);
    };
    if (gcount >= 0) goldCount = fmt(1, gcount);
    if (gcost >= 0) goldCost = fmt(2, gcost);
    if (rcount >= 0) rmbCount = fmt(3, rcount);
    if (rcost >= 0) rmbCost = fmt(4, rcost);
}

void wuhunpanel::upgrade() { LuaScript::sendLuaPack("shuxingxitong_shengji", "characterDialog`25," + std::to_string(curtype)); }

} // namespace client
