/*
 * Leads the player through the guide steps configured for a task. setCurTask copies the task's
 * steps into a queue whose front is the current step, and dialogAddGuild finds that step's
 * component in its dialog and listens for a tap on it. A stage frame listener runs updata, which
 * waits out the delay and then has draw place the arrow or the reveal of a new function. A tap
 * ends in completeStep, which pops the front and attaches the next step; closing the attached
 * dialog drops the whole queue. isGuiding gates the ticking, and last_ prevents needless
 * redrawing.
 */
#include "ui/guildManager.h"

#include <algorithm>
#include <cctype>

#include "component/VzButton.h"
#include "component/VzDialog.h"
#include "component/VzLabel.h"
#include "component/VzTabButton.h"
#include "component/VzTouchSheet.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/BdfRow.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "engine/moveto.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/guideCavens.h"
#include "ui/guildPluge.h"

namespace client {

namespace {

constexpr const char* kTag = "guildManager";

// Goes through unsigned char because std::tolower is undefined for negative char values.
std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

Game* game() { return Game::getme(); }

void callHud(const std::string& action)
{
    if (guildManager::hudAction) guildManager::hudAction(action);
}

void quest(const std::string& call)
{
    if (guildManager::questPanel) guildManager::questPanel(call);
}

// Null while no asset manager is current or the picture cannot be found; drawReveal asks again on
// later ticks.
std::shared_ptr<platform::Texture> guidePicture(const std::string& name)
{
    auto* am = AssetManager::current();
    return am ? am->getTextureInAtlas(guildPluge::ATLAS, name) : nullptr;
}

} // namespace

std::unique_ptr<guildManager> guildManager::self;

// Reads one configuration row; taskid and guideType decide later whether setCurTask picks the
// step.
GuideStep GuideStep::of(const BdfRow& r)
{
    GuideStep s;
    s.taskid = int(r.getInt("taskid"));
    s.guideType = int(r.getInt("guideType"));
    s.dialog = r.getText("dialog");
    s.daley = int(r.getInt("daley"));
    s.compType = r.getText("compType");
    s.compIndex = r.getText("compIndex");
    s.text = r.getText("text");
    s.arrow = r.getText("arrow");
    s.isforce = int(r.getInt("isforce"));
    s.complete = int(r.getInt("complete"));
    s.isicon = int(r.getInt("isicon"));
    s.param1 = r.getText("param1");
    s.param2 = r.getText("param2");
    return s;
}

guildManager& guildManager::Instance()
{
    if (!self) {
        // The table is read once per instance, so changed configuration shows after reset.
        self = std::make_unique<guildManager>();
        for (const BdfRow& r : mydb_gamecfg::mydb_guildconfig_get()) self->table.push_back(GuideStep::of(r));
        // The frame listener is added here and not on later calls, so a stage engine must be
        // current when the instance is first made.
        if (auto* e = StageEngine::current())
            e->addStageEnterFrameListener(StageListenerKey(self.get(), 0), [](const StageTimerData&) {
                if (self) self->updata();
            }, 16);
    }
    return *self;
}

void guildManager::reset()
{
    // The listeners are keyed by the instance's address, so they are removed while it still
    // exists.
    if (self)
        if (auto* e = StageEngine::current()) e->removeStageEnterFrameListeners(self.get());
    self.reset();
    isGuiding = false;
    guildPluge::reset();
}

// ---------------------------------------------------------------- selecting

void guildManager::setCurTask(int tid)
{
    // The first call just records the task, so a task already running then gets no guide. With
    // calls 5, 5, 7 the first stores 5, the second returns as unchanged and the third loads the
    // steps of task 7.
    ++count;
    if (tid == curTask) return;
    curTask = tid;
    if (count == 1) return;
    steps.clear();
    dialogNames.clear();
    for (const GuideStep& s : table)
        if (s.taskid == tid && s.guideType == 1) {
            // Steps keep the order of the table. dialogNames is not shortened as steps complete,
            // so closeOthers spares the dialogs of the whole task.
            steps.push_back(s);
            dialogNames.push_back(s.dialog);
        }
    if (steps.empty()) return;
    delay_ = steps.front().daley;
    attachTo(steps.front().dialog);
}

void guildManager::attachTo(const std::string& dialogName)
{
    if (auto d = VzUIManager::creategetmeDialog(dialogName)) dialogAddGuild(d);
}

void guildManager::openDialog(const std::string& name)
{
    // Opening a dialog matters just when the current step belongs to it; the step's delay then
    // starts afresh.
    if (steps.empty() || steps.front().dialog != name) return;
    delay_ = steps.front().daley;
    attachTo(name);
}

void guildManager::closeDialog(const std::string& name)
{
    // Closing the attached dialog abandons the remaining steps too. completeStep clears the name
    // after the last step, so closing the dialog later has no effect here.
    if (!attachedName_.empty() && name == attachedName_) closeForceGuide();
}

// ---------------------------------------------------------------- attaching

void guildManager::dialogAddGuild(const std::shared_ptr<VzDialog>& d)
{
    if (!d || d->isclosing || steps.empty()) return;
    // A copy, not a reference: runMustdo pops the front of the queue while it still works with
    // this step's data.
    const GuideStep step = steps.front();
    attached_ = d;
    attachedName_ = d->DialogName();
    // The kinds below set at most one of these flags, and draw chooses its way of placing the
    // arrow by them.
    pointStep_ = sheetStep_ = revealStep_ = false;
    revealFrame_ = 0;
    guildPluge::Instance().setTouchable(true);
    const std::string kind = lower(step.compType);
    // compIndex holds parts separated by #, whose meaning depends on the kind. The first part
    // serves as the component id for most of them.
    const auto f = bits::cut(step.compIndex, '#');
    const int id = bits::leadingInt(f[0]);
    // target_ is a weak reference, so the guide does not keep a closed dialog's components alive.
    auto setTarget = [this](std::shared_ptr<VzComponent> c) { target_ = c; };
    if (kind == "button") {
        if (step.compIndex == "close") {
            d->CloseBtntoTop();
            setTarget(d->getCloseBtn());
        } else {
            setTarget(d->getButton(id));
        }
    } else if (kind == "mainicon") {
        // Main icons are looked up through the HUD's hook, not in the dialog; without the hook
        // there is no target.
        setTarget(hudIcon ? hudIcon(id) : nullptr);
    } else if (kind == "panel") {
        setTarget(d->getPanel(id));
    } else if (kind == "label") {
        setTarget(d->getLabel(id));
    } else if (kind == "tabbutton") {
        setTarget(d->getTabButton(id));
    } else if (kind == "touchsheet") {
        sheetStep_ = true;
        guildPluge::Instance().setTouchable(false);
        auto sheet = d->getTouchSheet(id);
        std::shared_ptr<VzComponent> row;
        // The parts are sheet id, row and optional child of the row: 3#2#1 means child 1 of row 2
        // in sheet 3, and a plain 3 means its row 0. Indices out of range find nothing.
        const int i = f.size() > 1 ? bits::leadingInt(f[1]) : 0;
        if (sheet && i >= 0 && i < sheet->getContentNumChild()) {
            auto child = std::dynamic_pointer_cast<VzComponent>(sheet->getContentChild(i));
            if (child && f.size() > 2) {
                const int j = bits::leadingInt(f[2]);
                child = j >= 0 && j < child->numChildren() ? std::dynamic_pointer_cast<VzComponent>(child->getChildAt(j)) : nullptr;
            }
            row = child;
        }
        if (row) setTarget(row);
    } else if (kind == "point") {
        pointStep_ = true;
        // A point has no component of its own, so the dialog itself is listened to.
        setTarget(d);
        px_ = float(bits::leadingInt(f[0]));
        py_ = f.size() > 1 ? float(bits::leadingInt(f[1])) : 0;
        // Six parts give the point and then a rectangle: 400#300#380#280#60#40 points at (400,
        // 300) with a 60 by 40 area at (380, 280). With another number of parts the rectangle
        // counts as absent.
        if (f.size() == 6) rx_ = float(bits::leadingInt(f[2])), ry_ = float(bits::leadingInt(f[3])),
                           rw_ = float(bits::leadingInt(f[4])), rh_ = float(bits::leadingInt(f[5]));
        else rx_ = -1, ry_ = -1, rw_ = 0, rh_ = 0;
    } else if (kind == "mustdo") {
        runMustdo(step.compIndex);
    } else if (kind == "showalert") {
        showAlert(step);
    } else if (kind == "openfun_1") {
        revealStep_ = true;
        // isicon 0 looks for both ends in the dialog's buttons, another value among the HUD icons.
        // With 12#5 the function of button 12 is revealed and its picture flies to where button 5
        // stands.
        auto find = [&](int n) -> std::shared_ptr<VzComponent> {
            if (step.isicon == 0) return d->getButton(n);
            return hudIcon ? hudIcon(n) : nullptr;
        };
        auto button = find(id);
        setTarget(button);
        auto dest = f.size() > 1 ? find(bits::leadingInt(f[1])) : nullptr;
        // Without a place to fly to the step does not start: this call sets neither the listener
        // nor isGuiding.
        if (!dest) return;
        const auto p = dest->localToGlobal({0, 0});
        destX_ = p.x, destY_ = p.y;
        // Counted down once per drawReveal call: 240 calls go by and the next one starts the
        // flight.
        flyCountdown_ = 240;
        revealButton_ = button;
    }
    auto target = target_.lock();
    if (!target) {
        platform::logWarn(kTag, "引导配置出错！未能在【" + d->DialogName() + "】上找到id是【" + step.compIndex + "的" +
                                    step.compType + "组件!");
        return;
    }
    // A step can be attached again, by openDialog or after its delay. Adding a second listener to
    // the same target would let one tap complete two steps, so the listener moves just when the
    // target changes.
    if (listened_.lock() != target) {
        if (auto old = listened_.lock()) old->removeEventListener(VzEvent::Triggered, listenerId_);
        listenerId_ = target->addEventListener(VzEvent::Triggered, [this](platform::Event& e) {
            // Stays empty when the event carries no touch; onTargetTap then skips its position
            // test.
            std::optional<std::pair<float, float>> at;
            if (const auto* t = e.dataAs<platform::Touch>()) at = std::pair{t->globalX, t->globalY};
            onTargetTap(at);
        });
        listened_ = target;
    }
    Cur_GuideDialog = d->DialogName();
    // Set last, once a target exists, since this is what lets updata run the step.
    isGuiding = true;
}

// ---------------------------------------------------------------- ticking and drawing

void guildManager::updata()
{
    // An alert step stops the countdown as well as the drawing until its alert is answered.
    if (!isGuiding || alertPause_) return;
    // With a delay of 3 two ticks return early, and the third reaches 0, attaches again and draws.
    // With a delay of 0 the first tick gives -1 and draws at once; later ticks stay negative and
    // keep drawing.
    --delay_;
    if (delay_ == 0) {
        // The target is looked up again after the wait, in case the dialog replaced its components
        // meanwhile.
        if (!steps.empty()) attachTo(steps.front().dialog);
    } else if (delay_ > 0) {
        return;
    }
    // Tested after attaching, because a mustdo step removes itself from the queue there.
    if (steps.empty()) {
        isGuiding = false;
        return;
    }
    draw();
}

// Keeps the character from walking or questing on by itself during a guide. Auto attack ends just
// on request, and through its setter, unlike the two plain flags.
void guildManager::stopAuto(bool attack)
{
    if (!Game::hasMainPlayer()) return;
    MainPlayer& me = Game::mainPlayer();
    me.m_boAutoQuest = false;
    me.m_boAutoRoad = false;
    if (attack && me.m_boAutoAttack) me.set_m_boAutoAttack(false);
}

void guildManager::resumeQuest()
{
    // A quest run already going on is left alone.
    if (Game::hasMainPlayer() && Game::mainPlayer().m_boAutoQuest) return;
    quest("useRunticText");
}

// Describes what a step looks like on screen. draw and drawReveal add position or frame and skip
// their work when the result equals last_.
guildManager::Drawn guildManager::recordOf(const GuideStep& s) const
{
    Drawn r;
    r.arrow = s.arrow, r.text = s.text, r.compType = s.compType, r.compIndex = s.compIndex, r.isforce = s.isforce;
    return r;
}

void guildManager::clearLayer()
{
    // Without a Game there is no guide layer, so just the arrow is closed.
    if (auto* g = game()) g->cleanGuildLayer();
    else guildPluge::Instance().Close();
}

void guildManager::closeOthers()
{
    auto root = VzUIManager::UIRoot();
    if (!root) return;
    bool hid = false;
    // A copy of the child list, because closing a dialog may change the root's children during the
    // loop.
    const auto kids = root->children();
    // Starts at 1, so the root's first child is left out.
    for (size_t i = 1; i < kids.size(); ++i) {
        auto d = std::dynamic_pointer_cast<VzDialog>(kids[i]);
        if (!d || d->disposed()) continue;
        const std::string& n = d->DialogName();
        if (n == "control" || std::find(dialogNames.begin(), dialogNames.end(), n) != dialogNames.end()) continue;
        if (n == "chatDialog") {
            // The chat dialog is hidden rather than closed, and does not count for the background
            // panel below.
            d->setVisible(false);
            continue;
        }
        d->Close();
        hid = true;
    }
    if (hid && control::instance) control::instance->setBGpanelVisible(false);
}

void guildManager::draw()
{
    // Repeated on every drawing tick, so automatic questing cannot restart under the guide.
    stopAuto(false);
    const GuideStep& s = steps.front();
    guildPluge& arrow = guildPluge::Instance();
    arrow.setDegree(s.arrow);
    arrow.setText(s.text);
    // Copied out because completeStep needs the value after it has popped the step.
    complete_ = s.complete;
    auto d = attached_.lock();
    if (!d || !d->stage() || steps.empty()) return;
    auto target = target_.lock();
    Drawn rec = recordOf(s);
    // Tested before the kinds, so a reveal step is drawn as a reveal only if isforce is not 1. A
    // forced step puts its arrow on the guide layer in stage coordinates; the others add it to the
    // dialog, the target or the target's parent in local ones.
    if (s.isforce == 1) {
        // Runs on each tick, even when nothing is redrawn, so dialogs opened later are closed too.
        closeOthers();
        float x, y, w, h;
        if (pointStep_) {
            const auto p = d->localToGlobal({rx_, ry_});
            x = p.x, y = p.y, w = rw_, h = rh_;
            rec.x = rx_, rec.y = ry_, rec.w = rw_, rec.h = rh_;
        } else {
            if (!target || !target->stage()) return;
            const auto p = target->localToGlobal({0, 0});
            x = p.x, y = p.y, w = target->width(), h = target->height();
            // Stage coordinates are part of the record, so a target that moves or changes size is
            // drawn again.
            rec.x = x, rec.y = y, rec.w = w, rec.h = h;
        }
        if (last_ && *last_ == rec) return;
        clearLayer();
        guildPluge& a = guildPluge::Instance(); // a closed arrow is made again
        a.setDegree(s.arrow);
        a.setText(s.text);
        // Repeats the setting from dialogAddGuild, which is lost when clearing the layer closed
        // the old arrow.
        a.setTouchable(!sheetStep_);
        if (auto* g = game()) {
            g->showGuildLayer();
            g->GuildLayerAddChild(guideCavens::getCavens(x, y, w, h));
        }
        if (sheetStep_) {
            // The arrow points at the middle of one edge, the top by default. For a row at (100,
            // 200) of size 80 by 40 that is (140, 200); bottom gives (140, 240), left (100, 220)
            // and right (180, 220).
            float ax = x + w / 2, ay = y;
            if (s.arrow == "bottom") ay = y + h;
            else if (s.arrow == "left") ax = x, ay = y + h / 2;
            else if (s.arrow == "right") ax = x + w, ay = y + h / 2;
            a.setPoint(int(ax), int(ay), 0, 0, 0, 0);
        } else if (pointStep_) {
            const auto p = d->localToGlobal({px_, py_});
            a.setPoint(int(p.x), int(p.y), int(rx_), int(ry_), int(rw_), int(rh_));
        } else {
            a.setLocal(int(w), int(h), int(x), int(y));
        }
        // Added after the cavens, so the arrow lies in front of it.
        if (auto* g = game()) g->GuildLayerAddChild(a.sharedFromThis());
        a.show();
        stopAuto(true);
    } else if (pointStep_) {
        if (last_ && *last_ == rec) return;
        arrow.setPoint(int(px_), int(py_), int(rx_), int(ry_), int(rw_), int(rh_));
        d->addChild(arrow.sharedFromThis());
        arrow.show();
    } else if (revealStep_) {
        drawReveal(*d);
        // Leaves before the bookkeeping at the end, since drawReveal keeps last_ and the draw
        // count itself.
        return;
    } else if (sheetStep_) {
        if (last_ && *last_ == rec) return;
        if (!target || !target->parent()) return;
        // The arrow joins the row's parent, so the row's own x and y are already in the right
        // coordinates.
        float ax = target->x() + target->width() / 2, ay = target->y();
        if (s.arrow == "bottom") ay += target->height();
        else if (s.arrow == "left") ax = target->x(), ay += target->height() / 2;
        else if (s.arrow == "right") ax = target->x() + target->width(), ay += target->height() / 2;
        arrow.setPoint(int(ax), int(ay), 0, 0, 0, 0);
        target->parent()->addChild(arrow.sharedFromThis());
        arrow.show();
    } else {
        if (last_ && *last_ == rec) return;
        if (!target) return;
        arrow.setLocal(int(target->width()), int(target->height()));
        target->addChild(arrow.sharedFromThis());
        arrow.show();
    }
    // Reached only after real drawing; the early returns above leave the old record, so the next
    // tick tries again.
    last_ = rec;
    ++draws_;
}

void guildManager::drawReveal(VzDialog&)
{
    // Once below zero it stays there, so this branch is taken on each further tick; jjflyGuildnext
    // ignores the repeats while the picture flies.
    if (--flyCountdown_ < 0) {
        jjflyGuildnext();
        return;
    }
    Drawn rec = recordOf(steps.front());
    // The frame number makes successive records differ although the step stays the same, which
    // keeps the effects moving.
    rec.frame = revealFrame_ + 1;
    if (last_ && *last_ == rec) return;
    if (revealFrame_ < 404) ++revealFrame_;
    Game* g = game();
    if (g && g->GuideBtn()) g->GuideBtn()->setVisible(false);
    auto button = std::dynamic_pointer_cast<VzButton>(revealButton_.lock());
    const float W = float(Brov_Main::StageWidth), H = float(Brov_Main::StageHeight);
    // The icon copy marks the reveal as built: the first pass makes the pictures and labels, later
    // passes just update them.
    if (!iconCopy_) {
        // The atlas is queued on first need and may arrive after the pictures are made; the later
        // passes fill in missing textures.
        if (auto* am = AssetManager::current(); am && !am->getTextureAtlas(guildPluge::ATLAS)) {
            const std::string dir = SystemUtil::current() ? SystemUtil::current()->platDir() : "res_and";
            am->enqueue("assets/" + dir + "/textures/" + std::string(guildPluge::ATLAS) + ".vmpk");
            am->loadQueue();
        }
        if (g) {
            g->GuildLayerRemoveChilds();
            g->showGuildLayer();
            g->GuildLayerAddChild(guideCavens::getCavens(1, 1, 1, 1));
        }
        iconCopy_ = platform::Image::create(button ? button->upState() : nullptr);
        iconCopy_->readjustSize();
        iconCopy_->setPosition((W - iconCopy_->width()) / 2, (H - iconCopy_->height()) / 2);
        // The copy stays hidden until the flight, but its centred place already serves placeReveal
        // as the reference for the layout. The real button is hidden as well and returns when the
        // flight ends.
        iconCopy_->setVisible(false);
        if (button) button->setVisible(false);
        const auto& s = steps.front();
        // Back to front: base, its looping effect, the function's picture and
        // its name, the new-function effect, the description's base.
        for (const std::string& name :
             {std::string("guider_main_icon_di_1"), loopName(revealFrame_), "guider_main_" + s.param1 + "_1",
              "guider_main_" + s.param2 + "_1", newFunName(revealFrame_), std::string("guider_main_des_di_1")}) {
            auto img = platform::Image::create(guidePicture(name));
            img->readjustSize();
            img->setName(name);
            revealPictures_.push_back(img);
        }
        revealDesc_ = std::make_shared<VzLabel>();
        revealDesc_->setFontName("msyh");
        revealDesc_->setFontsize(20);
        revealDesc_->setTextColor(0xCCCCCC);
        revealDesc_->setAutoSize(platform::TextAutoSize::Horizontal);
        revealDesc_->setVAlign("center");
        revealDesc_->setHtmlText(s.text);
        revealTapLine_ = std::make_shared<VzLabel>();
        revealTapLine_->setSize(1024, 30);
        revealTapLine_->setFontName("msyh");
        revealTapLine_->setFontsize(20);
        revealTapLine_->setTextColor(0xCCCCCC);
        revealTapLine_->setText(bits::text("clicknextstep", 0));
        // Needs all six pictures, and sizes the description to its base, so it comes after
        // everything is made.
        placeReveal();
        addRevealToLayer();
    } else if (!flying_ && revealPictures_.size() > 4) {
        setRevealPicture(1, loopName(revealFrame_));
        setRevealPicture(4, newFunName(revealFrame_));
        // Pictures made before their atlas was in take their textures now.
        for (auto& img : revealPictures_)
            if (!img->texture())
                if (auto t = guidePicture(img->name())) {
                    img->setTexture(t);
                    img->readjustSize();
                }
        // Called on each pass because a newly set texture changes a picture's size and so its
        // centring.
        placeReveal();
        // The guide layer was cleared under the reveal: the pictures go back on it.
        if (!iconCopy_->parent()) addRevealToLayer();
    }
    stopAuto(true);
    last_ = rec;
    ++draws_;
}

std::string guildManager::loopName(int counter)
{
    // Each picture stands for 12 counts and the run repeats every 84. Count 30 gives 30 / 12 = 2;
    // results 0 and 1 both show picture 1, so it stays twice as long as the others.
    const int n = (counter / 12) % 7;
    return "guider_main_icon_di_mc_" + std::to_string(n == 0 ? 1 : n);
}

std::string guildManager::newFunName(int counter)
{
    // Runs once and stops: counts 0 to 23 show picture 1, count 24 picture 2, and from 84 on
    // picture 7 remains.
    return "guider_main_addnewFunIcon_" + std::to_string(std::clamp(counter / 12, 1, 7));
}

void guildManager::setRevealPicture(size_t i, const std::string& name)
{
    if (i >= revealPictures_.size() || revealPictures_[i]->name() == name) return;
    // The name is set even if the texture is not in yet, because drawReveal finds late textures by
    // it. An older texture stays visible until then.
    revealPictures_[i]->setName(name);
    if (auto t = guidePicture(name)) {
        revealPictures_[i]->setTexture(t);
        revealPictures_[i]->readjustSize();
    }
}

void guildManager::placeReveal()
{
    if (!iconCopy_ || revealPictures_.size() < 6) return;
    const float W = float(Brov_Main::StageWidth), H = float(Brov_Main::StageHeight);
    const float ix = iconCopy_->x(), iy = iconCopy_->y(), iw = iconCopy_->width(), ih = iconCopy_->height();
    // The layout hangs on the icon's middle and lower edge. On a 1000 by 600 stage an 80 by 80
    // icon sits at (460, 260), so midX is 500 and bottom 340: the base ends at y 400, the
    // description starts at 370 and the tap line at 450.
    const float midX = ix + iw / 2, bottom = iy + ih;
    auto& base = *revealPictures_[0];
    base.setPosition(midX - base.width() / 2, bottom + 60 - base.height());
    revealPictures_[1]->setPosition(ix - 170, iy - 200);
    auto& fun = *revealPictures_[2];
    fun.setPosition(W / 2 + 16 - fun.width() / 2, H / 2 - 34 - fun.height() / 2);
    revealPictures_[3]->setPosition(fun.x() + 150, fun.y() + 30);
    auto& fresh = *revealPictures_[4];
    fresh.setPosition(W / 2 - fresh.width() / 2, H / 2 - 200 - fresh.height() / 2);
    auto& desBase = *revealPictures_[5];
    desBase.setPosition(midX - desBase.width() / 2, bottom + 30);
    if (revealDesc_) {
        revealDesc_->setSize(desBase.width(), desBase.height());
        revealDesc_->setPosition(midX - revealDesc_->width() / 2, bottom + 30);
    }
    if (revealTapLine_) revealTapLine_->setPosition(midX - revealTapLine_->width() / 2, bottom + 110);
}

void guildManager::addRevealToLayer()
{
    Game* g = game();
    if (!g) return;
    for (auto& img : revealPictures_)
        if (img) g->GuildLayerAddChild(img);
    if (revealDesc_) g->GuildLayerAddChild(revealDesc_);
    if (revealTapLine_) g->GuildLayerAddChild(revealTapLine_);
    // Added last, so the icon lies in front; drawReveal tests its parent to notice that the layer
    // was cleared.
    g->GuildLayerAddChild(iconCopy_);
}

void guildManager::jjflyGuildnext()
{
    // Does nothing before the reveal is built, and lets one flight run at a time.
    if (!iconCopy_ || flying_) return;
    flying_ = true;
    iconCopy_->setVisible(true);
    // The function's picture and its name hide; the looping effect goes.
    for (size_t i = 2; i < revealPictures_.size() && i < 4; ++i) revealPictures_[i]->setVisible(false);
    if (revealPictures_.size() > 1) revealPictures_[1]->removeFromParent();
    moveto(*iconCopy_, destX_, destY_, 550, [this] {
        // The real button appears as its flying copy is taken away.
        if (auto b = revealButton_.lock()) b->setVisible(true);
        clearLayer();
        revealPictures_.clear();
        revealDesc_.reset();
        revealTapLine_.reset();
        // Lets the next reveal step build its own pictures, as drawReveal tests this pointer.
        iconCopy_.reset();
        flying_ = false;
        revealStep_ = false;
        isGuiding = false;
        // Comes last, since it may attach another step, whose flags would be overwritten by the
        // resets above.
        completeStep();
    });
}

// ---------------------------------------------------------------- completing

void guildManager::onTargetTap(std::optional<std::pair<float, float>> at)
{
    if (steps.empty() || !isGuiding) return;
    auto target = target_.lock();
    // The target may be larger than the spot pointed at, as with a whole dialog for a point step,
    // so a tap outside the visible rectangle is ignored. The test uses the target's coordinates
    // and counts the edges as inside: a 60 wide area at x 380 accepts 380 to 440.
    if (guildPluge::exists() && guildPluge::Instance().visibleRect && at && target) {
        const auto p = target->globalToLocal({at->first, at->second});
        const auto& r = *guildPluge::Instance().visibleRect;
        if (p.x < r.x || p.y < r.y || p.x > r.x + r.w || p.y > r.y + r.h) return;
    }
    completeStep();
}

void guildManager::completeStep()
{
    // Popped first, so that the front is already the following step when attachTo is called below.
    if (!steps.empty()) steps.pop_front();
    if (guildPluge::exists()) guildPluge::Instance().Close();
    // Removed before the next step is attached, so a late tap on the old target cannot complete
    // the new step.
    if (auto old = listened_.lock()) old->removeEventListener(VzEvent::Triggered, listenerId_);
    listened_.reset();
    Cur_GuideDialog.clear();
    clearLayer();
    isGuiding = false;
    if (!steps.empty()) {
        attachTo(steps.front().dialog);
    } else {
        attached_.reset();
        attachedName_.clear();
        // complete 0 hands control back to the quest after the last step; other values leave the
        // player where the guide ended.
        if (complete_ == 0) resumeQuest();
    }
    complete_ = 0;
}

// Carries out a HUD action that needs no tap and moves straight on. An unknown action does nothing
// but is still removed from the queue, so it cannot block the following steps.
void guildManager::runMustdo(const std::string& action)
{
    if (action == "showIcons") {
        callHud("changebarpanel(true)");
    } else if (action == "showEqpanel") {
        callHud("changebarpanel(true)");
        if (control::instance) control::instance->panel(186)->setVisible(true);
    } else if (action == "topIcons") {
        callHud("MustShowtopicons");
    }
    if (!steps.empty()) steps.pop_front();
    Cur_GuideDialog.clear();
    isGuiding = false;
    if (!steps.empty()) attachTo(steps.front().dialog);
    else resumeQuest();
}

void guildManager::showAlert(const GuideStep& s)
{
    if (alertdialogmanager::isOpen()) {
        // Another alert is open: this one does not show, so the guide does
        // not pause for it; the step waits for its dialog's next showing.
        platform::logInfo(kTag, "an alert step met another open alert; it waits");
        return;
    }
    // Set before the alert opens, because its callback is what clears the flag.
    alertPause_ = true;
    // Four or more parts, as in 1#2#3#4, mean that confirming also starts the quest panel's flight
    // and uses up the step. With fewer parts the step stays at the front of the queue.
    const bool flies = bits::cut(s.compIndex, '#').size() >= 4;
    alertdialogmanager::setAlertDialog(nullptr, s.text, bits::text("system", 8), [this, flies] {
        if (flies) {
            quest("isCurTask=0");
            quest("useflyticText");
            if (!steps.empty()) steps.pop_front();
            if (guildPluge::exists()) guildPluge::Instance().Close();
            Cur_GuideDialog.clear();
        }
        alertPause_ = false;
        clearLayer();
        isGuiding = false;
    }, "", nullptr, 0, 3, bits::text("system", 151), true);
    // If no alert opened after all, its callback will not run, and the pause would hold updata
    // back for good.
    if (!alertdialogmanager::isOpen()) alertPause_ = false;
}

// Breaks the guide off instead of advancing it: the remaining steps are dropped and the quest is
// not resumed.
void guildManager::closeForceGuide()
{
    clearLayer();
    if (control::instance) control::instance->setBGpanelVisible(false);
    isGuiding = false;
    if (guildPluge::exists()) guildPluge::Instance().Close();
    if (auto old = listened_.lock()) old->removeEventListener(VzEvent::Triggered, listenerId_);
    listened_.reset();
    steps.clear();
    dialogNames.clear();
    if (iconCopy_) {
        // drawReveal hid the real button; without this it would stay invisible when a reveal is
        // cut short.
        if (auto b = revealButton_.lock()) b->setVisible(true);
        iconCopy_.reset();
        revealPictures_.clear();
    }
}

} // namespace client
