/*
 * Shows the player's VIP level, lets the levels' rewards be browsed and claimed, and fills the
 * privilege table. Server answers enter through OnScriptMsg, which stores the level, the browsing
 * limit and the claim states before showLevel hands a level to browse. browse redraws the reward
 * slots and sets m_cReword, the level that setClaimButton paints and onClaim sends. The privilege
 * columns are cloned from a template that exists once its tab page is built, so buildPrivileges
 * runs on that event as well as on a level answer.
 */
#include "ui/vip/vipDialog.h"

#include <algorithm>
#include <cstdlib>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzProgressBar.h"
#include "component/VzTab.h"
#include "component/IVzTabableComponent.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/Sprintf.h"
#include "platform/display/TouchEvent.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

// Layout ids of the three level pictures. The index also picks the entry of m_places and the
// suffix of the image name, so 25 goes with m_places[0] and "_1".
constexpr int kPictures[3] = {25, 26, 27};

// A null component is accepted and ignored, so callers can pass layout lookups unchecked. The
// second move of fn is reached only when the button branch did not run, so fn is still whole
// there.
void onTap(const std::shared_ptr<VzComponent>& c, std::function<void()> fn)
{
    if (auto b = std::dynamic_pointer_cast<VzButton>(c)) {
        b->addActionListener([fn = std::move(fn)](platform::Event&) { fn(); });
        return;
    }
    if (!c) return;
    c->setTouchable(true);
    c->addEventListener(VzEvent::Triggered, [fn = std::move(fn)](platform::Event&) { fn(); });
}

std::string numPic(int level) { return "vip_numH_" + std::to_string(level); }

} // namespace

// Without a template nothing is cloned, child 37 is not found and the column stays empty.
privilegepanel::privilegepanel(const std::shared_ptr<VzComponent>& tmpl, int level, int current) : m_nLevel(level)
{
    if (tmpl) bits::cloneRow(*this, *tmpl);
    setVisible(true);
    setTouchable(false);
    // The column of privilege names has level 0 and is never marked, not even for a player of
    // level 0.
    if (auto mark = bits::find<VzComponent>(*this, 35)) mark->setVisible(level != 0 && level == current);
    auto cells = bits::find<VzComponent>(*this, 37);
    if (!cells) return;
    const auto fields = bits::cut(bits::text("vipprivilge", level), ',');
    // The column's colour as a number ("0xffe9a0" or decimal).
    const uint32_t colour = uint32_t(std::strtoul(fields[0].c_str(), nullptr, 0));
    // Field 0 was the colour, so field i fills row i - 1. With "0xffe9a0,√,5" the tick stands in
    // the row at y 0 and the text "5" in the row at y 74.
    for (size_t i = 1; i < fields.size(); ++i) {
        const float rowY = float(i - 1) * 74;
        if (fields[i] == "√") {
            auto tick = std::make_shared<VzPanel>();
            tick->setSize(57, 59);
            tick->setBgImage("vip_tqg", "1");
            // Centres the 57 x 59 tick in a cell of 267 x 74: x is 105 and y is 7.5 below the
            // row's top.
            tick->setPosition((267 - 57) / 2.f, rowY + (74 - 59) / 2.f);
            cells->addChild(tick);
        } else {
            auto l = std::make_shared<VzLabel>();
            l->setSize(267, 30);
            l->setFontsize(24);
            l->setTextColor(colour);
            l->setHAlign("center");
            l->setText(fields[i]);
            l->setPosition(0, rowY + (74 - 30) / 2.f);
            cells->addChild(l);
        }
    }
}

bool privilegepanel::marked() const
{
    auto mark = bits::find<VzComponent>(*this, 35);
    return mark && mark->visible();
}

// The callback given to bindInstance drops the static pointer, after which the next getme builds a
// fresh dialog.
vipDialog& vipDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<vipDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(NAME);
        bits::build(LAYOUT, instance);
        instance->setDialogName(NAME);
    }
    return *instance;
}

void vipDialog::registerMaker()
{
    LuaScript::registerDialog(NAME, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
}

void vipDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    if (auto b = getButton(2)) b->setVisible(true);
    if (auto tab = getTab(TAB))
        tab->addEventListener(VzTab::TabComponentCreated, [this](platform::Event& e) {
            // A level answer may come before the page with the columns exists; building them here
            // catches up from the stored m_nNowVipLevel.
            if (VzTab::createdPageIndex(e) == 1) buildPrivileges();
        });
    if (auto bar = getProgressbar(BAR)) {
        bar->setMaxValue(100);
        bar->setValue(0);
    }
    if (auto l = getLabel(BAR_TEXT)) l->setText("0/100");
    for (size_t i = 0; i < 3; ++i)
        if (auto p = getPanel(kPictures[i])) {
            // The places must be read before the next loop scales and shifts the pictures, since
            // selectPicture returns a picture to them.
            m_places[i] = {p->x(), p->y()};
            const int id = kPictures[i];
            onTap(p, [this, id] { selectPicture(id); });
        }
    for (size_t i = 0; i < 3; ++i)
        if (auto p = getPanel(kPictures[i])) {
            p->setScale(SCALE_UNSELECTED);
            // At scale 0.8 a picture loses a fifth of its size. Moving it by a tenth of its width
            // keeps it centred, and by a fifth of its height keeps its lower edge in place: 100 x
            // 100 becomes 80 x 80, moved by 10 and 20.
            p->setPosition(m_places[i].x + p->width() / 10, m_places[i].y + p->height() / 5);
        }
    onTap(getButton(CLOSE), [this] {
        if (control::instance) control::instance->ClosethisDialog(this);
        else Close();
    });
    onTap(getButton(PREV), [this] { onPrev(); });
    onTap(getButton(NEXT), [this] { onNext(); });
    // A level's claim waits for its answer (2).
    requestButton(getButton(CLAIM), "claim", [this] { onClaim(); });
    onTap(getButton(CHARGE), [this] {
        control::getme().ClosethisDialog(this);
        LuaScript::openOrAlert("opendialog`ChongZhiDialog");
    });
    if (auto l = getLabel(DOUBLE_EXP)) {
        l->setHtmlText("<u>" + l->text() + "</u>");
        onTap(l, [this] { onDoubleExp(); });
    }
    if (auto p = getPanel(BROWSED)) p->setScale(1.15f);
    showLevel(0, 1000);
}

// Only the newly chosen and the previously chosen picture change; the third is already small.
// m_curId starts at -1, so the first call has no picture to shrink.
void vipDialog::selectPicture(int id)
{
    if (id == m_curId) return;
    for (size_t i = 0; i < 3; ++i) {
        auto p = getPanel(kPictures[i]);
        if (!p) continue;
        if (kPictures[i] == id) {
            p->setScale(SCALE_SELECTED);
            p->setPosition(m_places[i].x, m_places[i].y);
        } else if (kPictures[i] == m_curId) {
            p->setScale(SCALE_UNSELECTED);
            p->setPosition(m_places[i].x + p->width() / 10, m_places[i].y + p->height() / 5);
        }
    }
    m_curId = id;
}

void vipDialog::showLevel(int level, int remaining)
{
    m_nNextVipLevel = std::min(level + 1, MAX_LEVEL);
    selectPicture(26);
    if (auto p = getPanel(LEVEL_PIC)) p->setBgImage(numPic(level));
    if (auto l = getLabel(NEED)) l->setText(sprintf(bits::text("vip", 0), remaining));
    if (auto p = getPanel(NEXT_PIC)) p->setBgImage(numPic(m_nNextVipLevel));
    if (auto p = getPanel(NEXT_GROUP)) p->setVisible(level < MAX_LEVEL);
    // After a claim the browser stays on the claimed level when a new level answer redraws the
    // dialog. Otherwise it opens at the player's level, or at 1 for level 0, which has no reward
    // page.
    m_nShowVipLevel = m_iGetVipLv >= 0 ? m_iGetVipLv : level > 0 ? level : 1;
    browse(m_nShowVipLevel);
}

void vipDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    std::vector<std::string> f = bits::cut(fields[0], '+');
    int sub = 0;
    if (!bits::exactInt(f[0], sub)) return;
    // Example: "1+3+50+200+2+2+0" means level 3 with 50 of 200 experience, so 150 are still
    // needed. The pieces after the fourth are the claim states from level 1 up: here "2", "2" and
    // "0".
    if (sub == 1 && f.size() >= 4) {
        const int level = std::clamp(bits::leadingInt(f[1]), 0, MAX_LEVEL);
        const int exp = bits::leadingInt(f[2]), need = bits::leadingInt(f[3]);
        m_nNowVipLevel = level;
        // One level above the player's own may be browsed. This and m_cBtnArr must be set before
        // showLevel, because browse reads both.
        m_cMaxLevel = level + 1;
        m_cBtnArr.assign(f.begin() + 4, f.end());
        showLevel(level, need - exp);
        buildPrivileges();
        if (auto bar = getProgressbar(BAR)) {
            bar->setMaxValue(need);
            bar->setValue(exp);
        }
        if (auto l = getLabel(BAR_TEXT)) l->setText(std::to_string(exp) + "/" + std::to_string(need));
        setClaimButton(m_cReword);
    } else if (sub == 2) {
        actionGate()->release("claim");
        const size_t i = size_t(std::max(m_cReword - 1, 0));
        // Entries added by the resize are empty strings, which setClaimButton skips.
        if (m_cBtnArr.size() <= i) m_cBtnArr.resize(i + 1);
        m_cBtnArr[i] = "2";
        setClaimButton(m_cReword);
        setServerGlobalStringMsg(bits::text("system", 208), 6);
        LuaScript::sendLuaPack("vip_dengjijianglilingqu", "vipDialog`1,0");
    }
}

void vipDialog::browse(int v)
{
    const bool atStart = v <= 1;
    // For a player of level 3 the limit is 4, so the next button goes dead at 4. At level 1 it
    // stays live whatever the limit is.
    const bool atEnd = !atStart && (v >= MAX_LEVEL || v >= m_cMaxLevel);
    if (auto b = getButton(PREV)) {
        b->setBgImage(atStart ? "vip_LBbtn" : "vip_Lbtn", "1");
        b->setTouchable(!atStart);
    }
    if (auto b = getButton(NEXT)) {
        b->setBgImage(atEnd ? "vip_RBbtn" : "vip_Rbtn", "1");
        b->setTouchable(!atEnd);
    }
    // The clamp covers the drawing and m_cReword but not m_nShowVipLevel. That member is kept in
    // range by the untouchable buttons set above.
    v = std::clamp(v, 1, MAX_LEVEL);
    for (size_t i = 0; i < 3; ++i)
        if (auto p = getPanel(kPictures[i])) p->setBgImage("vip_lvbg" + std::to_string(v) + "_" + std::to_string(i + 1));
    if (auto p = getPanel(BROWSED)) {
        p->setBgImage(numPic(v) + "_1");
        // The picture is drawn enlarged, so its scaled width is what has to be centred.
        if (auto centre = getPanel(CENTRE)) p->setPosition((centre->width() - p->width() * p->scaleX()) / 2, p->y());
    }
    for (auto& b : m_rewards) b->dispose();
    for (auto& fr : m_frames) fr->removeFromParent();
    m_rewards.clear();
    m_frames.clear();
    // Reward lists exist per job from 1 to 3; without a main player job 1 is shown.
    const int job = std::clamp(Game::hasMainPlayer() ? Game::mainPlayer().m_nJob : 1, 1, 3);
    const std::string list = bits::text("vipReward" + std::to_string(job), v);
    if (auto holder = getPanel(REWARDS); holder && !list.empty()) {
        const auto entries = bits::cut(list, ',');
        for (size_t i = 0; i < entries.size(); ++i) {
            auto frame = std::make_shared<VzPanel>();
            frame->setSize(91, 91);
            frame->setBgImage("vip_itemBg", "1");
            // Frames are 91 wide and stand 110 apart, leaving a gap of 19.
            frame->setPosition(float(i) * 110, 0);
            auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
            box->init();
            box->isShowOpera = false;
            box->setNonpareilByIdx(entries[i]);
            auto& it = box->getStitem();
            it.btBinding = 1;
            // The slot stands in the middle of its frame.
            box->setPosition((frame->width() - box->width()) / 2, (frame->height() - box->height()) / 2);
            frame->addChild(box);
            holder->addChild(frame);
            m_frames.push_back(frame);
            m_rewards.push_back(box);
        }
    }
    m_cReword = v;
    setClaimButton(v);
    // The link shows on the player's own level. As v is at least 1 here, a player of level 0 does
    // not see it.
    if (auto l = getLabel(DOUBLE_EXP)) l->setVisible(v == m_nNowVipLevel);
}

// "0" can be claimed, "2" is greyed with its own caption, and other values are greyed with the
// claim caption. For a level with no state or an empty one the button keeps its present look.
void vipDialog::setClaimButton(int level)
{
    auto b = getButton(CLAIM);
    // For level 0 this wraps to a huge value, but the level < 1 test below returns before it is
    // used as an index.
    const size_t i = size_t(level - 1);
    if (!b || level < 1 || i >= m_cBtnArr.size() || m_cBtnArr[i].empty()) return;
    const std::string& s = m_cBtnArr[i];
    if (s == "0") {
        b->setBgImage("vip_btn", "1,21");
        b->setText(bits::text("btnText", 9));
        b->setFontColor(0xFFFFCC);
        b->setTouchable(true);
    } else {
        b->setBgImage("vip_btnGray", "1");
        b->setText(bits::text("btnText", s == "2" ? 1 : 9));
        b->setFontColor(0x999999);
        b->setTouchable(false);
    }
}

void vipDialog::onPrev() { browse(--m_nShowVipLevel); }
void vipDialog::onNext() { browse(++m_nShowVipLevel); }

// Remembers the level so that showLevel comes back to it. The answer with code 2 releases the
// "claim" gate and greys the button.
void vipDialog::onClaim()
{
    m_iGetVipLv = m_cReword;
    LuaScript::sendLuaPack("vip_dengjijianglilingqu", "vipDialog`2," + std::to_string(m_cReword));
}

void vipDialog::onDoubleExp()
{
    // The claim gets no answer of its own.
    if (!actionGate()->enter("doubleExp", ActionGate::kNoReplyHoldMs, false)) return;
    LuaScript::sendLuaPack("vip_shuangbeilingqu", "");
    if (auto l = getLabel(DOUBLE_EXP)) l->doClick();
}

void vipDialog::buildPrivileges()
{
    auto holder = getPanel(COLUMNS);
    if (!holder) return;
    // The template lives on the privilege page, built on its first selection.
    if (!m_columnTemplate)
        if ((m_columnTemplate = getPanel(COLUMN_TEMPLATE))) m_columnTemplate->removeFromParent();
    for (auto& c : m_columns) c->dispose();
    m_columns.clear();
    holder->removeChildren();
    // The cap of 10 keeps the third level at 12 or below, which is MAX_LEVEL. Level 0 gives
    // columns 0, 1, 2, 3; level 5 gives 0, 5, 6, 7; level 12 gives 0, 10, 11, 12 with the last one
    // marked.
    const int c = std::min(m_nNowVipLevel, 10);
    const int levels[4] = {0, c == 0 ? 1 : c, c == 0 ? 2 : c + 1, c == 0 ? 3 : c + 2};
    float x = 2;
    for (int i = 0; i < 4; ++i) {
        auto col = std::make_shared<privilegepanel>(m_columnTemplate, levels[i], m_nNowVipLevel);
        col->setPosition(x, 0);
        x += col->width() + 3;
        holder->addChild(col);
        m_columns.push_back(col);
    }
    // Title i belongs to levels[i + 1], as the column of names at index 0 gets no title here.
    const int titles[3] = {56, 57, 59};
    for (int i = 0; i < 3; ++i)
        if (auto l = getLabel(titles[i])) {
            std::string t = "VIP" + std::to_string(levels[i + 1]);
            if (levels[i + 1] == m_nNowVipLevel) t += "(" + bits::text("system", 228) + ")";
            l->setText(t);
        }
}

void vipDialog::dispose()
{
    for (auto& b : m_rewards) b->dispose();
    m_rewards.clear();
    m_frames.clear();
    for (auto& c : m_columns) c->dispose();
    m_columns.clear();
    // The template was taken out of its parent in buildPrivileges, so it is disposed by hand.
    if (m_columnTemplate) m_columnTemplate->dispose();
    m_columnTemplate.reset();
    VzDialog::dispose();
}

} // namespace client
