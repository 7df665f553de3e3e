#include "ui/strengthensystem/PracticeBodyDialog.h"

#include <algorithm>
#include <charconv>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzProgressBar.h"
#include "engine/Sprintf.h"
#include "engine/StageEngine.h"
#include "engine/StageListenerKey.h"
#include "engine/VzFilter.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/strengthensystem/GrowthText.h"
#include "ui/hud/HudText.h"

namespace client {

namespace {

constexpr const char* kTag = "bodytraining";
constexpr int kRepeatTimer = 1;
constexpr const char* kGlows[] = {"lianti_white", "lianti_green", "lianti_blue", "lianti_purple", "lianti_orange"};
constexpr const char* kFrames = "1,2,3,4,5,6,7,8";
constexpr uint32_t kCaptionColour = 0xFFFFCC, kValueColour = 0x66CC00, kNoOrderColour = 0xFF9C00;

// The shown attributes in display order: caption index, the range's
// minimum and maximum codes (0 for a single value), the single code, and
// whether the value is in hundredths of a percent.
struct Shown {
    int caption, minCode, maxCode, code;
    bool percent;
};
constexpr Shown kShown[] = {
    {0, 4, 3, 0, false},  {1, 6, 5, 0, false},  {2, 8, 7, 0, false},   {3, 10, 9, 0, false},  {4, 12, 11, 0, false},
    {5, 0, 0, 22, true},  {7, 0, 0, 24, false}, {6, 0, 0, 23, false},  {9, 0, 0, 25, true},   {10, 0, 0, 27, true},
};

std::string font(uint32_t colour, const std::string& text)
{
    return "<font size='24' color='#" + hud::colourHex(colour) + "'>" + text + "</font>";
}

std::string field(const std::vector<std::string>& f, size_t at) { return at < f.size() ? f[at] : std::string(); }

void outline(VzLabel* l)
{
    if (l) l->setNativeFilter({VzFilter::nameNativeFilter});
}

} // namespace

PracticeBodyDialog& PracticeBodyDialog::getme()
{
    bits::makeSingle(instance, NAME, LAYOUT);
    return *instance;
}

PracticeBodyDialog::~PracticeBodyDialog() = default;

// ---------------------------------------------------------------- the grade rule

void PracticeBodyDialog::ShowNum(int64_t level)
{
    if (level <= 0) {
        pin = 1;
        jie = 0;
        return;
    }
    // Past grade 5 stage 8 there is neither a colour nor a glow: the top stays.
    if (level > int64_t(MAX_GRADE) * STAGES) level = int64_t(MAX_GRADE) * STAGES;
    pin = int(level / STAGES) + 1;
    jie = int(level % STAGES);
    if (jie == 0) {
        jie = STAGES;
        --pin;
    }
}

uint32_t PracticeBodyDialog::colourOf(int grade) { return Colour[size_t(std::clamp(grade, 1, MAX_GRADE) - 1)]; }

const char* PracticeBodyDialog::glowOf(int grade) { return kGlows[std::clamp(grade, 1, MAX_GRADE) - 1]; }

int64_t PracticeBodyDialog::number(std::string_view s)
{
    int64_t v = 0;
    const char* e = s.data() + s.size();
    const auto r = std::from_chars(s.data(), e, v);
    return !s.empty() && r.ec == std::errc() && r.ptr == e ? v : 0;
}

std::vector<std::pair<int, int64_t>> PracticeBodyDialog::levelsOf(std::string_view list)
{
    std::vector<std::pair<int, int64_t>> out;
    if (list.empty()) return out;
    std::vector<std::string> pairs = bits::cut(list, '-');
    bits::capList(pairs, MAX_PAIRS, kTag, "a point-level list");
    for (const std::string& p : pairs) {
        const std::vector<std::string> kv = bits::cut(p, '=');
        int part = 0;
        if (kv.size() != 2 || !bits::exactInt(kv[0], part)) continue;
        out.emplace_back(part, std::max<int64_t>(0, number(kv[1])));
    }
    return out;
}

std::string PracticeBodyDialog::attributeText(std::string_view list)
{
    if (list.empty()) return {};
    std::vector<std::string> pairs = bits::cut(list, '-');
    bits::capList(pairs, MAX_PAIRS, kTag, "an attribute list");
    // The last value of each code 0..27; a range end below 0 counts as missing.
    int64_t value[28];
    bool has[28] = {};
    for (const std::string& p : pairs) {
        const std::vector<std::string> kv = bits::cut(p, '=');
        int code = 0;
        int64_t v = 0;
        if (kv.size() != 2 || !bits::exactInt(kv[0], code) || code < 3 || code > 27) continue;
        const char* e = kv[1].data() + kv[1].size();
        const auto r = std::from_chars(kv[1].data(), e, v);
        if (kv[1].empty() || r.ec != std::errc() || r.ptr != e) continue;
        if (code <= 12) {
            has[code] = v >= 0;
            value[code] = v;
        } else if (code == 22 || code == 23 || code == 24 || code == 25 || code == 27) {
            has[code] = true;
            value[code] = v;
        }
    }
    std::string out;
    for (const Shown& s : kShown) {
        std::string text;
        if (s.code == 0) {
            if (!has[s.minCode] || !has[s.maxCode]) continue;
            text = std::to_string(value[s.minCode]) + "-" + std::to_string(value[s.maxCode]);
        } else {
            if (!has[s.code]) continue;
            text = s.percent ? growth::hundredths(value[s.code]) + "%" : std::to_string(value[s.code]);
        }
        out += font(kCaptionColour, bits::text("lianti", s.caption)) + font(kValueColour, text) + "<br>";
    }
    return out;
}

// ---------------------------------------------------------------- building

void PracticeBodyDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    if (auto b = getButton(CLOSE)) b->addActionListener([this](platform::Event&) { onClose(); });
    for (int part : PARTS) {
        if (auto b = getButton(POINT + part)) b->addActionListener([this, part](platform::Event&) { selectPoint(part); });
        if (auto a = getAnimation(GLOW + part)) {
            a->setVisible(false);
            a->setTouchable(false);
        }
    }
    if (auto a = getAnimation(MARK)) {
        a->setTouchable(false);
        if (auto p = getComponent(POINT)) a->setPosition(p->x() + (p->width() - a->width()) / 2, p->y() + (p->height() - a->height()) / 2);
        a->start();
    }
    for (int id : {EFFECT1, EFFECT2})
        if (auto a = getAnimation(id)) {
            a->setVisible(false);
            a->setTouchable(false);
        }
    for (int id : {ATTR, ATTR2})
        if (auto l = getLabel(id)) {
            l->setHVAlign("topleft");
            l->setAutoSize(platform::TextAutoSize::Both);
            l->m_TextField().setLeading(4);
        }
    growth::helpText(getLabel(HELP_TEXT).get(), bits::text("lianti", 12));
    if (auto l = getLabel(NOTE)) {
        l->setHAlign("left");
        l->setHtmlText(bits::text("lianti", 13));
    }
    for (int id : {TITLE, EXP_TEXT, ORDER, COST}) outline(getLabel(id).get());
    if (auto bar = getProgressbar(EXP_BAR)) {
        bar->setMaxValue(100);
        bar->setValue(0);
    }
    for (int id : {HELP_PANEL, ORDER_PANEL, MAX_PANEL, AUTOBUY_PANEL})
        if (auto p = getComponent(id)) p->setVisible(false);
    gateButton(getButton(TRAIN), kTrainAction);
    if (auto b = getButton(TRAIN)) b->addActionListener([this](platform::Event&) { train(); });
    if (auto b = getButton(AUTO)) b->addActionListener([this](platform::Event&) { toggleAuto(); });
    if (auto b = getButton(HELP))
        b->addActionListener([this](platform::Event&) {
            if (auto p = getComponent(HELP_PANEL)) {
                p->setVisible(!p->visible());
                if (p->visible() && p->parent()) p->parent()->setChildIndex(p.get(), p->parent()->numChildren() - 1);
            }
        });
    if (auto l = getLabel(ORDER))
        l->addEventListener(VzEvent::Triggered, [this](platform::Event&) {
            if (auto p = getComponent(ORDER_PANEL); p && order_) p->setVisible(true);
        });
    addEventListener(VzEvent::Triggered, [this](platform::Event& e) { hidePopups(dynamic_cast<const platform::DisplayObject*>(e.target())); });
}

void PracticeBodyDialog::hidePopups(const platform::DisplayObject* target)
{
    auto within = [target](const std::shared_ptr<VzComponent>& c) {
        return c && target && (target == c.get() || c->contains(target));
    };
    if (auto p = getComponent(HELP_PANEL); p && !within(getComponent(HELP))) p->setVisible(false);
    if (auto p = getComponent(ORDER_PANEL); p && !within(getComponent(ORDER))) p->setVisible(false);
}

// ---------------------------------------------------------------- the player's taps

void PracticeBodyDialog::selectPoint(int part)
{
    if (std::find(PARTS.begin(), PARTS.end(), part) == PARTS.end()) return;
    stopAuto();
    auto point = getComponent(POINT + part);
    if (auto a = getAnimation(MARK); a && point)
        a->setPosition(point->x() + (point->width() - a->width()) / 2, point->y() + (point->height() - a->height()) / 2);
    LuaScript::sendLuaPack("LianTiSystem", std::string(NAME) + "`1,0," + std::to_string(part) + ",0");
    part_ = part;
}

bool PracticeBodyDialog::autoBuy()
{
    if (costId_ != AUTOBUY_MATERIAL) return false;
    auto c = getCheckbox(AUTOBUY);
    return c && c->selected();
}

bool PracticeBodyDialog::train()
{
    // One step at a time, at least REPEAT_MS apart: the automatic run's next
    // step waits for the last one's answer like a tap does.
    if (!actionGate()->enter(kTrainAction, REPEAT_MS)) return false;
    LuaScript::sendLuaPack("LianTiSystem",
                           std::string(NAME) + "`2,1," + std::to_string(part_) + "," + (autoBuy() ? "1" : "0"));
    return true;
}

void PracticeBodyDialog::autoStep()
{
    // A step the gate gave up on, never answered, ends the run: repeating
    // into silence would only spend the player's material unseen.
    if (stepSent_ && actionGate()->gaveUp(kTrainAction)) {
        stopAuto();
        return;
    }
    if (train()) stepSent_ = true;
}

void PracticeBodyDialog::toggleAuto()
{
    if (auto_) stopAuto();
    else startAuto();
}

void PracticeBodyDialog::startAuto()
{
    if (auto_) return;
    auto_ = true;
    if (auto b = getButton(TRAIN)) {
        b->setTouchable(false);
        b->setBgImage("lianti_bbtt1", "1,21");
    }
    if (auto b = getButton(AUTO)) b->setText("停止");
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(StageListenerKey(this, kRepeatTimer), [this](const StageTimerData&) { autoStep(); },
                                      REPEAT_MS);
}

void PracticeBodyDialog::stopAuto()
{
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kRepeatTimer));
    if (!auto_) return;
    auto_ = false;
    stepSent_ = false;
    if (auto b = getButton(AUTO)) b->setText("自动练体");
    // At the maximum both buttons keep the look the maximum gave them.
    if (!max_) setButtons(true);
}

void PracticeBodyDialog::setButtons(bool usable)
{
    for (int id : {TRAIN, AUTO})
        if (auto b = getButton(id)) {
            b->setTouchable(usable);
            b->setBgImage(usable ? "lianti_bbtt" : "lianti_bbtt1", "1,21");
        }
}

// ---------------------------------------------------------------- replies

void PracticeBodyDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty() || fields[0].empty()) return;
    std::vector<std::string> f = bits::cut(fields[0], '+');
    bits::capList(f, MAX_FIELDS, kTag, "a body-training reply");
    const std::string& code = f[0];
    if (code == "1") stateReply(f);
    else if (code == "2") trainingReply(f);
}

void PracticeBodyDialog::stateReply(const std::vector<std::string>& f)
{
    // 1. the point glows; a missing list changes none
    for (const auto& [part, level] : levelsOf(field(f, 1))) {
        if (std::find(PARTS.begin(), PARTS.end(), part) == PARTS.end()) continue;
        auto a = getAnimation(GLOW + part);
        if (!a) continue;
        if (level == 0) {
            a->stop();
            a->setVisible(false);
            continue;
        }
        ShowNum(level);
        a->setBgImage(glowOf(pin), kFrames);
        a->setVisible(true);
        a->start();
    }
    // 2. the attribute texts, sized to their text and centred in their panels
    const std::pair<int, std::string> texts[] = {{ATTR, field(f, 4)}, {ATTR2, field(f, 9)}};
    for (const auto& [id, list] : texts)
        if (auto l = getLabel(id)) {
            l->setHtmlText(attributeText(list));
            if (auto* p = dynamic_cast<VzComponent*>(l->parent()))
                l->setPosition((p->width() - l->width()) / 2, (p->height() - l->height()) / 2);
        }
    // 3. the cost; only material 172 may be bought by the server
    const std::vector<std::string> cost = bits::cut(field(f, 7), '=');
    costId_ = int(number(cost[0]));
    const int64_t count = cost.size() > 1 ? number(cost[1]) : 0;
    if (auto p = getComponent(AUTOBUY_PANEL)) p->setVisible(costId_ == AUTOBUY_MATERIAL);
    if (auto l = getLabel(COST)) l->setText(bits::text("lianti_str", costId_) + "x" + std::to_string(count));
    // 4. the maximum
    max_ = field(f, 8) == "1";
    if (auto p = getComponent(MAX_PANEL)) p->setVisible(max_);
    if (auto p = getComponent(COST_PANEL)) p->setVisible(!max_);
    if (max_)
        if (auto p = getComponent(AUTOBUY_PANEL)) p->setVisible(false);
    // Below the maximum both buttons are usable, also during an automatic run;
    // a run that reaches the maximum goes on until a training reply ends it.
    setButtons(!max_);
    // 5. the title
    ShowNum(number(field(f, 2)));
    if (auto l = getLabel(TITLE))
        l->setText(sprintf(bits::text("lianti", 8), bits::text("lianti_Pin", pin), jie, bits::text("lianti_str", part_)));
    // 6. the experience
    needed_ = number(field(f, 6));
    if (auto bar = getProgressbar(EXP_BAR)) bar->setMaxValue(double(std::max<int64_t>(needed_, 1)));
    showExp(number(field(f, 5)));
    // 7. the order level
    const int64_t order = number(field(f, 3));
    order_ = order > 0;
    if (auto l = getLabel(ORDER)) {
        l->setFontsize(24);
        if (!order_) {
            l->setTextColor(kNoOrderColour);
            l->setText(bits::text("lianti_order", 0));
        } else {
            ShowNum(order);
            l->setTextColor(colourOf(pin));
            l->setText(sprintf(bits::text("lianti", 11), bits::text("lianti_Pin", pin), jie));
        }
    }
    if (!order_)
        if (auto p = getComponent(ORDER_PANEL)) p->setVisible(false);
}

void PracticeBodyDialog::showExp(int64_t now)
{
    if (auto bar = getProgressbar(EXP_BAR)) bar->setValue(double(std::clamp<int64_t>(now, 0, std::max<int64_t>(needed_, 1))));
    if (auto l = getLabel(EXP_TEXT)) l->setText(std::to_string(now) + "/" + std::to_string(needed_));
}

void PracticeBodyDialog::trainingReply(const std::vector<std::string>& f)
{
    actionGate()->release(kTrainAction);
    const std::string& result = field(f, 1);
    if (result == "0") {
        stopAuto();
    } else if (result == "1") {
        showExp(number(field(f, 2)));
    } else if (result == "2") {
        stopAuto();
        playSuccess();
    }
}

void PracticeBodyDialog::playSuccess()
{
    auto point = getComponent(POINT + part_);
    for (int id : {EFFECT1, EFFECT2}) {
        auto a = getAnimation(id);
        if (!a) continue;
        if (id == EFFECT1 && point)
            a->setPosition(point->x() + (point->width() - a->width()) / 2,
                           point->y() + (point->height() - a->height()) / 2);
        a->setVisible(true);
        std::weak_ptr<VzAnimation> weak = a;
        a->playOnce(true, [weak] {
            if (auto x = weak.lock()) x->setVisible(false);
        });
        a->start();
    }
}

void PracticeBodyDialog::dispose()
{
    // No train call may leave once the dialog is gone, whatever closed it.
    auto_ = false;
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    VzDialog::dispose();
}

void PracticeBodyDialog::onClose()
{
    stopAuto();
    control::getme().ClosethisDialog(this);
}

} // namespace client
