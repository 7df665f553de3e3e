/*
 * Shows how far the stored experience would raise the player, what refining it costs and how long
 * is left, and sends the refine request. LoadokInit asks for the state and starts a frame
 * callback; OnScriptMsg fills the labels from the answer and restarts the countdown. A finished
 * refining brings no figures that are read here, so it leads to a new request for the state. The
 * frame callback holds a bare pointer to the dialog and has to be removed before the dialog goes.
 */
#include "ui/active/yunexplvlDialog.h"

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/BaseFunctions.h"
#include "engine/StageEngine.h"
#include "engine/StageListenerKey.h"
#include "engine/VzFilter.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr const char* kName = "yunexplvlDialog";
// Together with the dialog's address this names the frame callback, so adding and removing must
// use the same key.
constexpr int kFrameKey = 1;

int64_t nowMs()
{
    StageEngine* e = StageEngine::current();
    return e ? e->clock().nowMs() : 0;
}

// The whole text must be a number that fits: "120" gives 120, while "12a", an empty text or an
// overflow gives 0.
int64_t number(std::string_view s)
{
    int64_t v = 0;
    const char* e = s.data() + s.size();
    auto r = std::from_chars(s.data(), e, v);
    return r.ec == std::errc() && r.ptr == e ? v : 0;
}

} // namespace

yunexplvlDialog& yunexplvlDialog::getme()
{
    if (!instance) {
        // The instance is stored before the layout is built, so a getme call made during the build
        // finds this dialog and does not start a second one.
        instance = std::make_shared<yunexplvlDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build("yunexpdialog", instance);
    }
    return *instance;
}

yunexplvlDialog::~yunexplvlDialog()
{
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

void yunexplvlDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    if (auto l = getLabel(EXP)) l->setNativeFilter({VzFilter::nameNativeFilter});
    for (int id : {COUNTDOWN, COST})
        if (auto l = getLabel(id)) {
            l->setHVAlign("left");
            l->setAutoSize(platform::TextAutoSize::Horizontal);
        }
    // A refining spends; it waits for its answer (2).
    requestButton(getButton(REFINE), "refine", [this] { refine(); });
    showCountdown();
    LuaScript::sendLuaPack("jingyanlianzhi_sys", "yunexplvlDialog`1,0");
    if (StageEngine* e = StageEngine::current()) {
        ticking_ = true;
        e->addStageEnterFrameListener(StageListenerKey(this, kFrameKey), [this] { frame(); });
    }
}

void yunexplvlDialog::refine() { LuaScript::sendLuaPack("jingyanlianzhi_sys", "yunexplvlDialog`2,1"); }

void yunexplvlDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const auto f = bits::cut(fields[0], '+');
    int sub = 0;
    if (!bits::exactInt(f[0], sub)) return;
    // The answer to a refining frees the button and asks for the state again, as count, experience
    // and cost may have changed.
    if (sub == 2) {
        actionGate()->release("refine");
        LuaScript::sendLuaPack("jingyanlianzhi_sys", "yunexplvlDialog`1,0");
        return;
    }
    if (sub != 1) return;
    // A short message yields empty texts for its absent fields and does not read past the end.
    auto at = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
    if (auto l = getLabel(COUNT)) l->setText(at(1));
    if (auto b = getButton(REFINE)) {
        // A count outside 1 to 4 leaves the button's record id as it was.
        static const std::pair<const char*, int> ids[] = {{"4", 180}, {"3", 181}, {"2", 182}, {"1", 183}};
        for (const auto& [count, id] : ids)
            if (at(1) == count) b->setRecordID(id);
    }
    if (auto l = getLabel(EXP)) l->setText(at(2));
    if (auto l = getLabel(COST)) {
        l->setText(at(3));
        const int64_t money = Game::hasMainPlayer() ? Game::mainPlayer().m_dwMoney : 0;
        l->setTextColor(number(at(3)) <= money ? 0x00FF00 : 0xFF0000);
    }
    if (auto l = getLabel(LEVEL)) l->setText(std::to_string(reachableLevel(number(at(2)))));
    // Seconds and start time belong together: the time left is counted from the arrival of this
    // message.
    m_nSeconds = number(at(4));
    m_nStartMs = nowMs();
}

int yunexplvlDialog::reachableLevel(int64_t experience)
{
    if (!Game::hasMainPlayer()) return 0;
    const MainPlayer& p = Game::mainPlayer();
    int level = p.m_nLevel;
    // The first step is what the current level still lacks. At level 10 with 400 of 1000 and 2000
    // stored, 600 are used up and 1400 remain. Level 11 needing 900 leaves 500, level 12 needing
    // 1500 uses up the rest, and the result is 12.
    int64_t surplus = experience - (p.baseability.GetInt("i64MaxExp") - p.baseability.GetInt("i64NowExp"));
    while (surplus > 0) {
        ++level;
        const BdfRow row = mydb_gamecfg::mydb_playerAb_get(level);
        const int64_t need = row ? row.getInt("exp") : 0;
        // A missing row or a need of 0 would leave the surplus unchanged and the loop without an
        // end.
        if (need <= 0) break;
        surplus -= need;
    }
    return level;
}

void yunexplvlDialog::frame()
{
    // From 60 the counter passes 60 frames before it falls below 0, so the label is redrawn on
    // every 61st.
    if (--m_nFrames >= 0) return;
    m_nFrames = 60;
    showCountdown();
}

void yunexplvlDialog::showCountdown()
{
    // Worked out from the clock and not counted down, so slow frames cause no drift: 90 seconds
    // with 12500 ms gone leaves 90 - 12 = 78. Past the end it stays at 0.
    int64_t left = m_nSeconds - (nowMs() - m_nStartMs) / 1000;
    if (left < 0) left = 0;
    if (auto l = getLabel(COUNTDOWN)) l->setText(BaseFunctions::secondtofulltime(left));
}

void yunexplvlDialog::stopTicking()
{
    // The flag lets onClose and dispose both call this; the second call finds nothing to remove.
    if (ticking_)
        if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kFrameKey));
    ticking_ = false;
}

void yunexplvlDialog::onClose()
{
    stopTicking();
    control::getme().ClosethisDialog(this);
}

// The back key closes with Close, which never runs onClose: the callback
// goes with the dialog whichever way it closes.
void yunexplvlDialog::dispose()
{
    stopTicking();
    VzDialog::dispose();
}

} // namespace client
