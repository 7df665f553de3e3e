/*
 * Runs four growth pages of the character window on controls it finds by number in that window,
 * which each page only points to. Server figures come in through onMsg, onUpMsg, setinfo or
 * maichange and become texts, colours and bar values in the page's members; draw then copies them
 * to whatever controls exist. Without a window the members are still filled and draw does nothing.
 * Taps go the other way as script or upgrade requests, and the levels wait for the answer.
 * Callbacks for animation ends and for loading test m_alive before they touch the page. The page
 * with its own animation pack gives that pack back in dispose, not in its destructor.
 */
#include "ui/character/characterPages.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/BdfManager.h"
#include "engine/HashKey.h"
#include "engine/Sprintf.h"
#include "ui/character/AttributeTrack.h"
#include "ui/lua/LuaScript.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzDialog.h"
#include "component/VzLabel.h"
#include "component/VzProgressBar.h"
#include "engine/StageEngine.h"
#include "engine/AssetManager.h"
#include "engine/moveto.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "StructDefines/stItemBase.h"
#include "component/VzPanel.h"
#include "engine/SystemUtil.h"
#include "engine/VzFilter.h"

namespace client {

namespace {

// Serves as the pack's file name, the atlas key and the prefix of the picture names, so the three
// must change together.
constexpr const char* kAnimAtlas = "neigongmgc";

std::string gs(std::string_view section, int index)
{
    // A missing string gives an empty text, so callers can join the result without a null test.
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

// Halves round away from zero: 2.5 shows as 3 and -2.5 as -3.
std::string whole(double v) { return std::to_string(static_cast<int64_t>(std::llround(v))); }

// Reads leading digits and ignores what follows: "12x" gives 12 with ok true. Text without a
// number gives 0 and sets ok to false, which is how a caller tells it from a real zero.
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
        // The lead byte alone gives the length: 0x41 takes one byte, 0xE8 takes three. If the text
        // ends inside a character, substr returns the shorter rest and the loop still ends.
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::string line(const std::string& label, const std::string& value)
{
    // Builds one row of HTML text that ends with its own line break, so rows can simply be
    // appended. Label and value go in as they are, without escaping.
    return "<font size=\"22\" color=\"#ffffcc\">" + label + "</font><font size=\"22\" color=\"#74e60e\">" + value +
           "</font><br/>";
}

} // namespace

// Prepares the controls and starts loading the animation pack. The page works before the pack
// arrives: animationsLoaded fills in the two animations, either at once when the atlas is there or
// from the load callback.
neigongPanel::neigongPanel(VzDialog* window) : m_window(window)
{
    if (!m_window) return;
    for (int id : {62, 63, 172, 226, 228, 231, 236, 237})
        if (auto l = m_window->getLabel(id)) l->setNativeFilter({VzFilter::nameNativeFilter});
    for (int id : {62, 63, 70, 71, 72})
        if (auto l = m_window->getLabel(id)) l->setHVAlign("left");
    // The value and the rate grow sideways with their text.
    for (int id : {62, 63})
        if (auto l = m_window->getLabel(id)) l->setAutoSize(platform::TextAutoSize::Horizontal);
    // The comma keeps both calls under the one null test.
    if (auto b = m_window->getProgressbar(66)) b->setMaxValue(100), b->setValue(0);
    if (auto b = m_window->getButton(75))
        b->addEventListener(VzEvent::Triggered, [this](platform::Event&) { tapUpgrade(); });
    if (auto a = m_window->getAnimation(207)) {
        a->setVisible(false);
        a->setTouchable(false);
    }
    if (auto a = m_window->getAnimation(196)) a->setTouchable(false);
    // The page's animations come in their own pack, loaded with the page.
    AssetManager* am = AssetManager::current();
    if (!am) return;
    // The atlas may still be loaded from an earlier page, in which case nothing is queued.
    if (am->getTextureAtlas(kAnimAtlas)) {
        animationsLoaded();
        return;
    }
    am->enqueue(SystemUtil::getme().platPath(std::string("uishow/") + kAnimAtlas + ".vmpk"));
    // The queue may finish after the page is gone. The weak pointer expires when dispose resets
    // m_alive or the page is destroyed, so the raw this is not used after that.
    std::weak_ptr<bool> alive = m_alive;
    am->loadQueue([this, alive](double progress) {
        if (progress >= 1 && !alive.expired()) animationsLoaded();
    });
}

void neigongPanel::animationsLoaded()
{
    // Runs its work once. The flag is set only after the atlas is found, so a call that comes too
    // early changes nothing and a later one can still succeed.
    if (!m_window || m_animsReady) return;
    AssetManager* am = AssetManager::current();
    if (!am || !am->getTextureAtlas(kAnimAtlas)) return;
    m_animsReady = true;
    if (auto a = m_window->getAnimation(207)) {
        a->setVisible(false);
        a->setTouchable(false);
        a->setBgImage(std::string(kAnimAtlas) + ":neigong_upmgc", "8");
        a->playOnce(true);
    }
    if (auto a = m_window->getAnimation(196)) {
        a->setTouchable(false);
        a->setBgImage(std::string(kAnimAtlas) + ":neigong_bgmgc", "10");
        a->setDelay(100);
        a->start();
    }
}

// The frame listener holds a raw this, so it has to be off before the object goes.
neigongPanel::~neigongPanel() { listen(false); }

void neigongPanel::listen(bool on)
{
    // Asking for the state already in force does nothing, so fillStep and dispose may both switch
    // off without removing twice. The key made of this and 0 must be the same for adding and
    // removing.
    if (on == m_listening) return;
    m_listening = on;
    StageEngine* engine = StageEngine::current();
    if (!engine) return;
    if (on) engine->addStageEnterFrameListener(StageListenerKey(this, 0), [this] { fillStep(); });
    else engine->removeStageEnterFrameListener(StageListenerKey(this, 0));
}

void neigongPanel::setLevel(int level) { levelText = gs("system", 15) + "：" + std::to_string(level); }

// Takes the server's figures for the page. While m_boIsUp is set they are played as a fill by
// fillStep; otherwise the bar and its text are set at once. Either way the level text changes
// immediately.
void neigongPanel::onMsg(int level, double held, double needed, int rate, int value, int maxlvl)
{
    valueText = std::to_string(value);
    // The rate comes in ten-thousandths: divided, then scaled to a percentage
    // in reals and cut toward zero, as the server's own figures are worked
    // (2900 gives 28, the real quotient being just below 29).
    rateText = std::to_string(static_cast<int64_t>(static_cast<double>(rate) / 10000.0 * 100.0)) + "%";
    // A need of zero is replaced by the held amount, so the bar has a usable maximum: held 500 and
    // needed 0 show as 500/500.
    if (needed == 0) needed = held;
    m_clv = level;
    // Set by a tap or by a fill that reached the top. It stays set until fillStep settles on the
    // held amount. expText is left alone here because fillStep writes it on the next frame.
    if (m_boIsUp) {
        nRecordNowExp = held;
        startFill(needed, 0);
        setLevel(level);
    } else {
        nRecordMaxExp = needed;
        nRecordNowExp = held;
        bar.maxValue = needed;
        // Only the bar is capped. With 120 held of 100 needed the bar is full while the text reads
        // 120/100.
        bar.value = std::min(held, needed);
        setLevel(level);
        expText = whole(held) + "/" + whole(needed);
    }
    topShown = level >= maxlvl;
    draw();
}

// Starts the frame steps towards maxExp. The running value moves only when start has already
// reached maxExp; then it jumps to the top and the next step sends the upgrade request without a
// visible run. Otherwise the fill goes on from where the running value stood.
void neigongPanel::startFill(double maxExp, double start)
{
    listen(true);
    if (start >= maxExp) nRecordcurrExp = maxExp;
    nRecordMaxExp = maxExp;
}

// One frame of the fill: C is the running value, T the amount held and M the amount needed. It
// ends by settling on T, or by reaching M and asking for the upgrade; until then C grows by a
// hundredth of M, so with M = 1000 it gains 10 a frame.
void neigongPanel::fillStep()
{
    const double C = nRecordcurrExp, T = nRecordNowExp, M = nRecordMaxExp;
    // T equal to M is left to the next branch, since a bar that is exactly full must ask for the
    // upgrade. With T = 300 and M = 1000 the fill stops here once C reaches 300; with T = M = 1000
    // it passes on.
    if (C >= T && T != M) {
        bar.maxValue = M;
        bar.value = T;
        listen(false);
        expText = whole(T) + "/" + whole(M);
        m_boIsUp = false;
    } else if (C >= M) {
        bar.value = 0;
        // The listener goes off before the request is sent, so later frames cannot send it again.
        // m_boIsUp stays set so that the answer is played as a new fill.
        listen(false);
        m_boIsUp = true;
        AttributeTrack::upgradeRequest("characterDialog", 33, 5);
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
    // Taps during a running fill are dropped, so one fill leads to one request at most.
    if (m_listening) return;
    // A maximum of zero means no figures have come yet or none are needed, and nothing is filled
    // then. With 120 held of 100 needed the running value jumps to 100, and the next frame sends
    // the request.
    if (nRecordNowExp >= nRecordMaxExp && nRecordMaxExp != 0) {
        startFill(nRecordMaxExp, nRecordNowExp);
        m_bClickLevelUp = true;
    }
    // Set even when the amount held is too small, so the next onMsg plays as a fill instead of
    // jumping.
    m_boIsUp = true;
}

// Plays the level-up animation unless it is still running. If the flag is set but the animation
// has stopped without its end callback, it is started again; without an animation control the flag
// just stays set.
void neigongPanel::lvlupanim()
{
    auto a = m_window ? m_window->getAnimation(207) : nullptr;
    if (levelUpAnim && (!a || a->running())) return;
    levelUpAnim = true;
    if (a) {
        std::weak_ptr<bool> alive = m_alive;
        a->playOnce(true, [this, alive] {
            if (!alive.expired()) levelUpAnim = false;
        });
        a->start();
    }
}

// Ends the page for good; a second call does nothing. The listener is removed and m_alive reset
// before the atlas goes, so no frame step or late callback acts on the closed page.
void neigongPanel::dispose()
{
    if (m_disposed) return;
    m_disposed = true;
    listen(false);
    m_boIsUp = true;
    m_alive.reset();
    if (AssetManager* am = AssetManager::current(); am && am->getTextureAtlas(kAnimAtlas)) am->removeTextureAtlas(kAnimAtlas);
    // After a tap that started an upgrade, closing sends one more script call and asks again for
    // the upgradable state. The flag is cleared first so this happens once.
    if (m_bClickLevelUp) {
        m_bClickLevelUp = false;
        LuaScript::sendLuaPack("neigong_onekey", "characterDialog`33,5");
        AttributeTrack::upgradableQuery("control", 13);
    }
    // From here draw and lvlupanim find no window and leave the controls alone.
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
        // The maximum is given first, then the place on the bar as a ratio instead of the raw
        // value.
        b->setMaxValue(bar.maxValue);
        b->setPosition(bar.ratio());
    }
    if (auto p = m_window->getPanel(67)) p->setVisible(!topShown);
    if (auto p = m_window->getPanel(206)) p->setVisible(topShown);
}

// Turns "id=value" pieces joined by '*' into HTML rows. "1=100*3=20*4=10*13=5" gives a row for id
// 1 with 100, one range row "10 - 20" from ids 3 and 4, and a row for id 13 with 5. The order is
// fixed: ids 1 and 2, then the ranges, then ids above 12.
std::string revivepanel::formatProps(const std::string& props)
{
    if (props == "0" || props.empty()) return "";
    std::vector<std::pair<int, int>> pairs;
    size_t start = 0;
    while (start <= props.size()) {
        // After the last '*' find returns npos, which is cut to the text's length. start then
        // becomes length + 1 and ends the loop.
        const size_t end = std::min(props.find('*', start), props.size());
        const std::string p = props.substr(start, end - start);
        const size_t eq = p.find('=');
        if (eq != std::string::npos) {
            const int id = toInt(p.substr(0, eq));
            // Pieces without '=' or with an id of 0 or less are dropped. A value that is no number
            // counts as 0.
            if (id > 0) pairs.emplace_back(id, toInt(p.substr(eq + 1)));
        }
        start = end + 1;
    }
    std::string out;
    for (auto [id, v] : pairs) {
        if (id != 1 && id != 2) continue;
        // Spaces are put between the characters, so the label is split by UTF-8 character and not
        // by byte. Labels of other lengths are joined again unchanged.
        const auto c = chars(gs("luapropert", id));
        std::string label;
        if (c.size() == 2) label = c[0] + "         " + c[1];
        else if (c.size() == 3) label = c[0] + "  " + c[1] + "  " + c[2];
        else for (auto& ch : c) label += ch;
        out += line(label + ": ", std::to_string(v));
    }
    std::map<int, int> last;
    // For the ranges a repeated id counts with its last value, whereas the single rows before and
    // after print each repeat.
    for (auto [id, v] : pairs) last[id] = v;
    static constexpr int kMax[] = {3, 5, 7, 9, 11};
    for (int i = 0; i < 5; ++i) {
        // The odd id holds the maximum and the next id the minimum. A missing minimum reads as 0,
        // and a range without a positive maximum is left out: "4=10" alone prints no row.
        const int mx = last.count(kMax[i]) ? last[kMax[i]] : 0;
        const int mn = last.count(kMax[i] + 1) ? last[kMax[i] + 1] : 0;
        if (mx > 0) out += line(gs("itemshowpanel", 11 + i) + " ", std::to_string(mn) + " - " + std::to_string(mx));
    }
    for (auto [id, v] : pairs)
        if (id > 12) out += line(gs("luapropert", id) + ": ", std::to_string(v));
    return out;
}

revivepanel::revivepanel(VzDialog* window) : m_window(window)
{
    if (!m_window) return;
    VzDialog& w = *m_window;
    for (int id : {91, 92, 89, 90, 243, 160, 162, 163, 238, 241, 242, 245, 246, 121, 165, 120, 166})
        if (auto l = w.getLabel(id)) l->setNativeFilter({VzFilter::nameNativeFilter});
    for (int id : {243, 162, 163, 110, 112, 109, 121, 165, 120, 166})
        if (auto l = w.getLabel(id)) l->setHVAlign("left");
    // Horizontal auto-size makes each label as wide as its text; draw relies on that width to
    // centre labels 162 and 163.
    for (int id : {243, 162, 163, 110, 109, 121, 165, 120, 166})
        if (auto l = w.getLabel(id)) l->setAutoSize(platform::TextAutoSize::Horizontal);
    for (int id : {162, 163})
        if (auto l = w.getLabel(id)) {
            l->setFontName("msyh");
            l->m_TextField().setLeading(4);
        }
    if (auto a = w.getAnimation(277)) {
        a->setVisible(false);
        a->setTouchable(false);
        a->playOnce(true);
    }
    // The drawer waits below the page, which shows nothing past its own edges.
    if (auto page = w.getPanel(7)) page->setClipRect(platform::Rectangle{0, 0, page->width() + 2, page->height() + 8});
    if (auto b = w.getButton(127)) {
        b->setTextFieldXY(0, 4);
        b->addEventListener(VzEvent::Triggered, [this](platform::Event&) { toggleDrawer(); });
    }
    w.requestButton(w.getButton(93), kRebirthAction, [this] { upgrade(); });
    w.requestButton(w.getButton(124), kExchangeAction, [this] { exchange(); });
    // Fills only the members; the labels get them with the next draw, after onMsg or onUpMsg.
    drawerLevels();
}

revivepanel::~revivepanel() = default;

void revivepanel::upgrade() { AttributeTrack::upgradeRequest("characterDialog", 6, 6); }

void revivepanel::exchange() { LuaScript::sendLuaPack("zhuansheng_xiouweiduihuan", "characterDialog`7"); }

void revivepanel::toggleDrawer()
{
    auto b = m_window ? m_window->getButton(127) : nullptr;
    auto drawer = m_window ? m_window->getPanel(95) : nullptr;
    // isBuyShow still has the old state here and is flipped at the end. Only moving the drawer in
    // asks the server for its figures.
    if (!isBuyShow) {
        if (b) b->DisplayObject::setPosition(58, -58);
        if (drawer) moveto(*drawer, DRAWER_X, DRAWER_IN_Y);
        LuaScript::sendLuaPack("zhuansheng_mianban", "characterDialog`7");
    } else {
        if (b) b->DisplayObject::setPosition(58, -66);
        if (drawer) moveto(*drawer, DRAWER_X, DRAWER_OUT_Y);
    }
    isBuyShow = !isBuyShow;
}

void revivepanel::playRevive()
{
    auto a = m_window ? m_window->getAnimation(277) : nullptr;
    // A second call during playback is ignored, and the end callback clears the flag.
    if (reviveAnim && (!a || a->running())) return;
    reviveAnim = true;
    if (!a) return;
    std::weak_ptr<bool> alive = m_alive;
    a->playOnce(true, [this, alive] {
        if (!alive.expired()) reviveAnim = false;
    });
    a->start();
}

// Takes the rebirth answer, all as text. The numbers are parsed only for the comparison and the
// level, while the amounts are shown just as they came.
void revivepanel::onMsg(const std::string& lv, const std::string& nowprop, const std::string& nextprop,
                        const std::string& needxw, const std::string& havexw)
{
    MainPlayer& me = Game::mainPlayer();
    const int level = toInt(lv);
    // Compared with the player's old level, so this must come before ZSlevel is overwritten;
    // afterwards the two would be equal and the animation would not play.
    if (level > me.ZSlevel) playRevive();
    me.ZSlevel = level;
    m_nNowLevel = level;
    needText = needxw;
    heldText = havexw;
    bool okHeld = false, okNeed = false;
    const int held = toInt(havexw, &okHeld), need = toInt(needxw, &okNeed);
    // Both texts must start with a number. An empty amount gets the same colour as one that is too
    // small.
    heldColour = okHeld && okNeed && held >= need ? 0xFFCC00 : 0xFF3300;
    captionShown = level > 0;
    levelText = level > 0 ? gs("system", 227) + std::to_string(level) : "";
    nowText = formatProps(nowprop);
    nextText = formatProps(nextprop);
    // A next property of "0" marks the top level. formatProps turns the same "0" into an empty
    // text, so the test uses the raw value.
    topShown = nextprop == "0";
    drawerLevels();
    draw();
}

void revivepanel::onUpMsg(const std::string& xw, const std::string& have, const std::string& money)
{
    gainedText = xw;
    countText = have;
    goldText = money;
    drawerLevels();
    draw();
}

void revivepanel::drawerLevels()
{
    const int l = Game::mainPlayer().m_nLevel;
    // One level less, but not below 79: level 85 gives 84, and level 80 gives 79, which takes the
    // other colour. The level is read again on each answer because it belongs to the main player
    // and can change between them.
    const int after = std::max(79, l - 1);
    drawerLevel = std::to_string(l);
    drawerAfter = std::to_string(after);
    drawerAfterColour = after <= 79 ? 0xFF3300 : 0x74E60E;
}

void revivepanel::draw()
{
    if (!m_window) return;
    VzDialog& w = *m_window;
    auto text = [&w](int id, const std::string& t) {
        if (auto l = w.getLabel(id)) l->setText(t);
    };
    text(91, needText);
    text(92, heldText);
    if (auto l = w.getLabel(92)) l->setTextColor(heldColour);
    if (captionShown) text(243, levelText);
    if (auto l = w.getLabel(160)) l->setVisible(captionShown);
    // Each column's text as wide as it is, centred in its column.
    for (auto [labelId, colId, markup] : {std::tuple{162, 82, &nowText}, std::tuple{163, 83, &nextText}}) {
        auto l = w.getLabel(labelId);
        if (!l) continue;
        // The text goes in before the width is read, since the auto-sized label only then has its
        // new width. A column of 300 and a label of 181 give 59.5, cut to 59 to stay on whole
        // pixels.
        l->setHtmlText(*markup);
        if (auto col = w.getPanel(colId)) l->setX(std::trunc((col->width() - l->width()) / 2));
    }
    if (auto top = w.getPanel(205)) top->setVisible(topShown);
    auto next = w.getPanel(83);
    // Lays out the top level once. The next column is hidden at the end, so later draws skip this
    // block; without that the current column would sink another 30 with each draw.
    if (topShown && next && next->visible()) {
        if (auto arrows = w.getPanel(244)) arrows->setVisible(false);
        if (auto cur = w.getPanel(82)) {
            // The column is centred in its parent when that is a component with a width, otherwise
            // in the window: 800 wide with a column of 300 puts it at 250.
            const auto* holder = dynamic_cast<const VzComponent*>(cur->parent());
            const float pw = holder ? holder->width() : m_window->width();
            cur->setX(std::trunc((pw - cur->width()) / 2));
            cur->setY(cur->y() + 30);
        }
        next->setVisible(false);
        topLaidOut = true;
    }
    text(128, drawerLevel);
    text(129, drawerAfter);
    if (auto l = w.getLabel(129)) l->setTextColor(drawerAfterColour);
    text(110, gainedText);
    text(112, countText);
    text(109, goldText);
}

lunhuiPanel::lunhuiPanel(VzDialog* window) : m_window(window)
{
    if (!m_window) return;
    VzDialog& w = *m_window;
    // The materials of the exchange, shown with their names.
    for (auto [itemId, panelId, nameId] : {std::tuple{174, 331, 333}, std::tuple{175, 332, 335}}) {
        auto holder = w.getPanel(panelId);
        if (!holder) continue;
        auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
        box->init();
        box->isShowOpera = false;
        box->setSize(holder->width(), holder->height());
        box->setItemIdandCount(itemId, 1);
        // The box is held twice, by the panel for display and by m_items so that redrawItems can
        // reach it.
        holder->addChild(box);
        m_items.push_back(box);
        if (auto l = w.getLabel(nameId)) {
            auto base = mydb_gamecfg::mydb_item_base_map_get(itemId);
            l->setText(base ? base->showname() : std::string());
        }
    }
    if (auto l = w.getLabel(308)) {
        l->setNativeFilter({VzFilter::nameNativeFilter});
        l->setText("");
    }
    if (auto b = w.getProgressbar(307)) b->setShowtext(false);
    if (auto page = w.getPanel(282)) page->setClipRect(platform::Rectangle{-25, -20, 1100, 670});
    if (auto b = w.getButton(309)) {
        w.gateButton(b, kCultivateAction);
        b->addEventListener(VzEvent::Triggered, [this](platform::Event&) { cultivate(); });
    }
    w.requestButton(w.getButton(328), kExchangeAction, [this] { exchange(); });
    if (auto b = w.getButton(316)) b->addEventListener(VzEvent::Triggered, [this](platform::Event&) { toggleDrawer(); });
    draw();
}

lunhuiPanel::~lunhuiPanel() = default;

void lunhuiPanel::redrawItems()
{
    for (const auto& b : m_items)
        if (b->hasItem()) b->setItemIdandCount(int(b->getStitem().dwBaseID), 1);
}

void lunhuiPanel::cultivate()
{
    // The gate refuses a second request within the interval. Without a window there is no gate and
    // the request goes straight out.
    if (m_window && !m_window->actionGate()->enter(kCultivateAction, int(CULTIVATE_INTERVAL_MS), false)) return;
    AttributeTrack::upgradeRequest("characterDialog", 9, 11);
}

void lunhuiPanel::exchange() { LuaScript::sendLuaPack("LunhuiXiuWeiDuiHuan", "characterDialog`9"); }

void lunhuiPanel::toggleDrawer()
{
    drawerIn = !drawerIn;
    if (auto drawer = m_window ? m_window->getPanel(315) : nullptr)
        moveto(*drawer, drawer->x(), drawerIn ? DRAWER_IN_Y : DRAWER_OUT_Y);
}

// Takes the reincarnation figures and looks the stage up by job, road and layer. Pictures, beads
// and drawer texts change on each call; the stage columns and the bar depend on the rows found.
void lunhuiPanel::setinfo(int dao, int ceng, int clv, int nlv, int num, int barx)
{
    // Road and layer are kept in range for the pictures and beads, while the table key below uses
    // the values as they came. A layer of 8 lights six beads.
    roadPicture = "hero_lhtitle" + std::to_string(std::max(1, dao));
    beadsLit = std::clamp(ceng, 0, 6);
    layerPicture = "hero_lhceng" + std::to_string(std::max(0, ceng));
    drawerLevel = std::to_string(clv);
    drawerAfter = std::to_string(nlv);
    drawerGain = std::to_string(num);
    const int job = Game::mainPlayer().m_nJob;
    // Job 1, road 2, layer 3 give the key "1#2#3". The row's "next" holds road and layer without
    // the job, so "2#4" is looked up as "1#2#4".
    const std::string key = std::to_string(job) + "#" + std::to_string(dao) + "#" + std::to_string(ceng);
    const BdfRow row = mydb_gamecfg::mydb_lunhuiobj_get(HashKey(key));
    // Without a row the stage columns and the bar stay as they were.
    hasRow = static_cast<bool>(row);
    if (row) {
        const std::string next = row.getText("next");
        lastStage = next == "mmmax";
        if (!lastStage) {
            const BdfRow n = mydb_gamecfg::mydb_lunhuiobj_get(HashKey(std::to_string(job) + "#" + next));
            // The bar's maximum is the amount the next stage asks for. If that stage has no row,
            // its column and the bar keep their old values while the current column still changes.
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
    draw();
}

void lunhuiPanel::draw()
{
    if (!m_window) return;
    VzDialog& w = *m_window;
    if (!roadPicture.empty())
        if (auto p = w.getPanel(285)) p->setBgImage(roadPicture, "1");
    if (!layerPicture.empty())
        if (auto p = w.getPanel(299)) p->setBgImage(layerPicture, "1");
    // Beads light in this order of ids, while the locks are numbered in a row. With three lit,
    // 287, 288 and 291 run and locks 293 to 295 are hidden.
    static constexpr int kBeads[] = {287, 288, 291, 292, 290, 289};
    for (int i = 0; i < 6; ++i) {
        const bool lit = i < beadsLit;
        if (auto a = w.getAnimation(kBeads[i])) {
            // A running bead is left alone, so a redraw does not start its animation over.
            if (lit && !a->running()) a->start();
            if (!lit) a->stop();
            a->setVisible(lit);
        }
        if (auto lock = w.getPanel(293 + i)) lock->setVisible(!lit);
    }
    auto text = [&w](int id, const std::string& t) {
        if (auto l = w.getLabel(id)) l->setText(t);
    };
    text(323, drawerLevel);
    text(324, drawerAfter);
    text(326, drawerGain);
    // Stops here when the last lookup found no row, so the controls below keep what they showed.
    if (!hasRow) return;
    if (auto p = w.getPanel(314)) p->setVisible(!lastStage);
    if (auto p = w.getPanel(350)) p->setVisible(lastStage);
    text(313, nextNeigong);
    for (int id : {349, 348, 347}) text(id, nextAtk.empty() ? std::string() : nextAtk + "\n");
    if (auto l = w.getLabel(312)) l->setHtmlText(nowNeigong);
    for (int id : {344, 345, 346}) text(id, nowAtk + "\n");
    if (lastStage) {
        // Fixed positions rather than offsets, so repeated draws do not move the labels further.
        for (int id : {312, 344, 345, 346})
            if (auto l = w.getLabel(id)) l->setX(228);
        for (int id : {310, 340, 341, 343})
            if (auto l = w.getLabel(id)) l->setX(100);
    }
    if (auto b = w.getProgressbar(307)) {
        b->setMaxValue(bar.maxValue);
        b->setPosition(bar.ratio());
    }
    text(308, barText);
}

wuhunpanel::wuhunpanel(VzDialog* window) : m_window(window)
{
    if (!m_window) return;
    VzDialog& w = *m_window;
    if (auto frame = w.getPanel(394)) {
        // The selection frame lies over a part's panel and must let taps through to it.
        frame->setTouchable(false);
        if (auto first = w.getPanel(390)) frame->DisplayObject::setPosition(first->x(), first->y());
    }
    // The panels do not follow the track numbers: 391 is track 15 and 392 is track 14. draw holds
    // the same pairing for the frame and must agree with it.
    for (auto [panelId, track] : {std::pair{390, 13}, std::pair{391, 15}, std::pair{392, 14}, std::pair{393, 16}})
        if (auto p = w.getPanel(panelId)) {
            // A plain copy, because C++17 does not let a lambda capture a structured binding.
            const int t = track;
            p->addEventListener(VzEvent::Triggered, [this, t](platform::Event&) {
                if (helpShown) toggleHelp();
                select(t);
            });
        }
    if (auto b = w.getButton(385))
        b->addEventListener(VzEvent::Triggered, [this](platform::Event&) {
            if (helpShown) toggleHelp();
            if (tapFree("soul:upgrade")) upgrade();
        });
    if (auto b = w.getButton(381))
        b->addEventListener(VzEvent::Triggered, [this](platform::Event&) {
            if (helpShown) toggleHelp();
            if (tapFree("soul:buy1")) buy(1);
        });
    if (auto b = w.getButton(382))
        b->addEventListener(VzEvent::Triggered, [this](platform::Event&) {
            if (helpShown) toggleHelp();
            if (tapFree("soul:buy2")) buy(2);
        });
    if (auto b = w.getButton(421)) b->addEventListener(VzEvent::Triggered, [this](platform::Event&) { toggleHelp(); });
    // Any other tap on the page puts the help away.
    if (auto page = w.getPanel(374))
        page->addEventListener(VzEvent::Triggered, [this](platform::Event& e) {
            auto help = m_window ? m_window->getButton(421) : nullptr;
            // The help button's own listener already toggles. Without this test its tap, on
            // reaching the page, would toggle the help a second time and undo the first.
            if (help && e.target() == help.get()) return;
            if (helpShown) toggleHelp();
        });
    if (auto a = w.getAnimation(435)) {
        a->setVisible(false);
        a->setTouchable(false);
        a->playOnce(true);
    }
    if (auto l = w.getLabel(423)) {
        l->setHVAlign("left");
        l->setVAlign("top");
        l->setAutoSize(platform::TextAutoSize::Horizontal);
        l->setHtmlText(gs("uidescript", 949));
    }
    if (auto p = w.getPanel(422)) p->setVisible(false);
    draw();
}

wuhunpanel::~wuhunpanel() = default;

bool wuhunpanel::tapFree(const char* action)
{
    // No answer is awaited: each button goes at most once per interval.
    return m_window && m_window->actionGate()->enter(action, int(TAP_INTERVAL_MS), false);
}

// Maps both numberings to one part: the answer codes 21 to 24 and the tracks 13 to 16, which lie 8
// lower. Other codes give null, which callers must test. The pointer is to a member and lives as
// long as the page.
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

// Rebuilds the texts from the parts' present levels and the player's job, so the parts must be
// updated before the call. It ends in select, which refreshes the amounts and draws.
void wuhunpanel::setinfo()
{
    const int job = Game::mainPlayer().m_nJob;
    auto row = [job](const Part& p) { return mydb_gamecfg::mydb_artsoul_get(HashKey(p.yuan_lvl), HashKey(job)); };
    auto range = [](const BdfRow& r, const char* lo, const char* hi) {
        return std::to_string(r.getInt(lo)) + "-" + std::to_string(r.getInt(hi));
    };
    // A part without a row (level 0 has none) keeps its attribute texts.
    if (const BdfRow r = row(mgongji)) {
        attrTexts[0] = range(r, "MinDC", "MaxDC");
        attrTexts[1] = range(r, "MinMC", "MaxMC");
        attrTexts[2] = range(r, "MinSC", "MaxSC");
    }
    if (const BdfRow r = row(mfangyu)) {
        attrTexts[3] = range(r, "MinAC", "MaxAC");
        attrTexts[4] = range(r, "MinMAC", "MaxMAC");
    }
    if (const BdfRow r = row(mshengming)) attrTexts[5] = r.getText("HP");
    if (const BdfRow r = row(mneigong)) attrTexts[6] = r.getText("Neigong");
    // The third part comes second here, as in the order of the panels, dots and level labels.
    // Putting it in track order would show two levels under the wrong parts.
    levelTexts = {"Lv." + std::to_string(mgongji.yuan_lvl), "Lv." + std::to_string(mshengming.yuan_lvl),
                  "Lv." + std::to_string(mfangyu.yuan_lvl), "Lv." + std::to_string(mneigong.yuan_lvl)};
    select(curtype);
}

void wuhunpanel::select(int track)
{
    Part* p = part(track);
    // An unknown track leaves the selection and its texts as they were.
    if (!p) return;
    curtype = track;
    heldText = whole(p->yuan_exp);
    needText = whole(p->yuan_needexp);
    heldColour = p->yuan_exp >= p->yuan_needexp ? 0xFFCC00 : 0xCC2222;
    draw();
}

void wuhunpanel::upfresh()
{
    // Same order as levelTexts; draw pairs each dot with its panel by position.
    dots = {up_gongji, up_shengming, up_fangyu, up_neigong};
    draw();
}

void wuhunpanel::expchange()
{
    // All four marks are cleared before any request goes out, so an answer cannot have its mark
    // wiped by this loop.
    for (Part* p : {&mgongji, &mfangyu, &mshengming, &mneigong}) p->yuan_type = false;
    // The track is the code less 8: code 21 asks for track 13 and code 24 for track 16.
    for (int c = 21; c <= 24; ++c) AttributeTrack::pageRequest("characterDialog", c, c - 8);
}

// A negative number means no change, so a caller can update one figure and keep the other three.
// Zero is shown as a real value.
void wuhunpanel::maichange(int gcount, int gcost, int rcount, int rcost)
{
    auto fmt = [](int index, int v) {
        std::string f = gs("artsoulstr", index);
        // Without a format string the bare number is shown.
        if (f.empty()) return std::to_string(v);
        return client::sprintf(f, v);
    };
    if (gcount >= 0) goldCount = fmt(1, gcount);
    if (gcost >= 0) goldCost = fmt(2, gcost);
    if (rcount >= 0) rmbCount = fmt(3, rcount);
    if (rcost >= 0) rmbCost = fmt(4, rcost);
    draw();
}

void wuhunpanel::lvlupanim()
{
    auto a = m_window ? m_window->getAnimation(435) : nullptr;
    // Ignored while the animation runs; a set flag with a stopped animation does not block a new
    // start.
    if (levelUpAnim && (!a || a->running())) return;
    levelUpAnim = true;
    if (!a) return;
    std::weak_ptr<bool> alive = m_alive;
    a->playOnce(true, [this, alive] {
        if (!alive.expired()) levelUpAnim = false;
    });
    a->start();
}

void wuhunpanel::upgrade() { AttributeTrack::upgradeRequest("characterDialog", 25, curtype); }

void wuhunpanel::buy(int kind)
{
    // The whole call is the function's name; the argument text stays empty.
    LuaScript::sendLuaPack("WuHunSys_goumai,characterDialog`26," + std::to_string(kind), "");
}

void wuhunpanel::toggleHelp()
{
    helpShown = !helpShown;
    if (auto p = m_window ? m_window->getPanel(422) : nullptr) p->setVisible(helpShown);
}

void wuhunpanel::draw()
{
    if (!m_window) return;
    VzDialog& w = *m_window;
    auto text = [&w](int id, const std::string& t) {
        if (auto l = w.getLabel(id)) l->setText(t);
    };
    // These ids run in step with attrTexts, and the two lists below with levelTexts and dots; a
    // change of order in setinfo or upfresh needs the same change here.
    static constexpr int kAttr[] = {414, 415, 416, 417, 418, 419, 420};
    for (size_t i = 0; i < attrTexts.size(); ++i) text(kAttr[i], attrTexts[i]);
    static constexpr int kLevels[] = {431, 432, 433, 434};
    for (size_t i = 0; i < levelTexts.size(); ++i) text(kLevels[i], levelTexts[i]);
    static constexpr int kDots[] = {403, 404, 405, 406};
    for (size_t i = 0; i < dots.size(); ++i)
        if (auto p = w.getPanel(kDots[i])) p->setVisible(dots[i]);
    // The reverse of the pairing in the constructor; anything but 13, 14 and 15 falls to panel
    // 393.
    const int panelId = curtype == 13 ? 390 : curtype == 15 ? 391 : curtype == 14 ? 392 : 393;
    if (auto frame = w.getPanel(394))
        if (auto p = w.getPanel(panelId)) frame->DisplayObject::setPosition(p->x(), p->y());
    text(388, heldText);
    if (auto l = w.getLabel(388)) l->setTextColor(heldColour);
    text(389, needText);
    text(426, goldCount);
    text(428, goldCost);
    text(427, rmbCount);
    text(429, rmbCost);
}

} // namespace client
