/*
 * Builds the list of guide rows for a level and carries out what a tapped row asks for. The
 * constructor copies the page and parses the guide text once into all_; lvlChange then filters
 * that into shown_ and rebuilds the row views from it. A tap hands the row's action text to
 * runAction, which is static and needs no panel.
 */
#include "questMsg/StrongerGuidePanel.h"

#include <algorithm>
#include <exception>

#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzTouchSheet.h"
#include "platform/Log.h"
#include "platform/display/Sprite.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"
#include "ui/character/AttributeTrack.h"
#include "ui/treasure/treasuredialog.h"

namespace client {

namespace {

constexpr int kSheet = 244, kTitle = 109, kBody = 110;
constexpr int kStyle = 2;

// Pairs the argument of an "openui" action with the name of the dialog it opens.
struct Opened {
    const char* action;
    const char* dialog;
};
constexpr Opened kDialogs[] = {{"duanzaoui", "forgingDialog"},
                               {"shenluui", "godfurnaceDialog"},
                               {"shenyiui", "shenyiDialog"},
                               {"zhuanshengui", "characterDialog"},
                               {"gangqiangzhuangbei", "bossChallengeDialog"}};

// A null label is skipped, so a row template without that label still gives a usable row.
void markup(const std::shared_ptr<VzLabel>& l, const std::string& text, bool wrap)
{
    if (!l) return;
    l->setHVAlign("topleft");
    l->setWordWrap(wrap);
    l->setHtmlText(text);
}

} // namespace

StrongerGuidePanel::StrongerGuidePanel(VzPanel& tmp, std::shared_ptr<VzPanel> cellPanel) : cell_(std::move(cellPanel))
{
    page_ = std::make_shared<VzPanel>();
    page_->clone(tmp);
    page_->setPosition(0, 0);
    sheet_ = bits::find<VzTouchSheet>(*page_, kSheet);
    if (sheet_) sheet_->setStyle(kStyle);
    // Records are parted by '+' and fields by a backquote, in the order level, title, body,
    // action. Missing trailing fields stay empty, and an empty action makes the row's tap do
    // nothing.
    for (const std::string& record : bits::cut(bits::text("strongerguide", 1), '+')) {
        const auto f = bits::cut(record, '`');
        Row r;
        r.lvl = bits::leadingInt(f[0]);
        if (f.size() > 1) r.tital = f[1];
        if (f.size() > 2) r.body = f[2];
        if (f.size() > 3) r.script = f[3];
        all_.push_back(std::move(r));
    }
}

// Keeps the entries whose level is at most lv: with lv 30, entries of level 10 and 30 are shown
// and one of level 31 is not.
void StrongerGuidePanel::lvlChange(int lv)
{
    shown_.clear();
    for (const Row& r : all_)
        if (r.lvl <= lv) shown_.push_back(r);
    // The sort is stable, so entries of equal level keep the order of the guide text.
    std::stable_sort(shown_.begin(), shown_.end(), [](const Row& a, const Row& b) { return a.lvl < b.lvl; });
    if (!sheet_) return;
    sheet_->Clear(true);
    rowViews_.clear();
    auto box = platform::Sprite::create();
    for (size_t i = 0; i < shown_.size(); ++i) {
        auto row = std::make_shared<VzPanel>();
        if (cell_) bits::cloneRow(*row, *cell_);
        row->setVisible(true);
        markup(bits::find<VzLabel>(*row, kTitle), shown_[i].tital, false);
        markup(bits::find<VzLabel>(*row, kBody), shown_[i].body, true);
        // The listener gets its own copy of the action, because the next lvlChange clears shown_
        // while an old row may still exist.
        const std::string action = shown_[i].script;
        row->addEventListener(VzEvent::Triggered, [action](platform::Event&) { runAction(action); });
        row->setPosition(0, kRowStep * float(i));
        box->addChild(row);
        rowViews_.push_back(row);
    }
    sheet_->addChild(box);
    sheet_->setStyle(kStyle);
}

void StrongerGuidePanel::runAction(const std::string& script)
{
    if (script.empty()) return;
    // "openui%shenyiui" gives the verb "openui" and the argument "shenyiui". An unknown verb or
    // argument does nothing.
    const auto f = bits::cut(script, '%');
    const std::string arg = f.size() > 1 ? f[1] : std::string();
    if (f[0] == "openui") {
        if (arg == "gangqiangzhuangbei2") {
            treasuredialog::checkOpen();
            return;
        }
        for (const Opened& o : kDialogs) {
            if (arg != o.action) continue;
            if (control::instance) control::instance->setBGpanelVisible(true);
            // Stays false when the dialog refuses to open and when opening throws, so both cases
            // end in the same alert, with the background panel hidden again.
            bool ok = false;
            try {
                // The wing dialog asks for its page before it shows.
                if (arg == "shenyiui") AttributeTrack::pageRequest("shenyiDialog", 1, 9);
                ok = hud::showDialog(o.dialog);
            } catch (const std::exception& e) {
                platform::logError("StrongerGuidePanel", std::string("opening ") + o.dialog + ": " + e.what());
            }
            if (!ok) {
                alertdialogmanager::setAlertDialog(nullptr, bits::text("system", 213));
                if (control::instance) control::instance->setBGpanelVisible(false);
            }
            return;
        }
    } else if (f[0] == "findNpc") {
        LuaScript::excuteScript(std::vector<std::string>{"findnpc", arg, "0", "0", ""});
    }
}

} // namespace client
