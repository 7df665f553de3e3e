/*
 * Shows the map-loading dialog and keeps its bar, percentage label and running figure in step.
 * getme builds the single instance; startloading shows it at 0 and starts the runner, setValue
 * moves everything as progress comes in, and stoploading hides it again. Progress is stored as a
 * whole percentage, whatever maximum the caller works with. The runner is a repeating timer that
 * may first have to wait for its atlas, and runs_ tells a late atlas load whether its start still
 * counts.
 */
#include "ui/login/loadmap.h"

#include <cmath>
#include <random>

#include "component/VzLabel.h"
#include "component/VzProgressBar.h"
#include "component/VzUIManager.h"
#include "core/Game.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/SystemUtil.h"
#include "engine/VzFilter.h"
#include "platform/Runtime.h"

namespace client {

loadmap& loadmap::getme() {
    if (!instance) {
        instance = std::make_shared<loadmap>();
        instance->setDialogName("loadmap");
        // Named in the display tree, where scripted roads and bots wait on it.
        instance->setName("loadmap");
        // instance is assigned before this call because building reaches startRunner, which takes
        // its weak pointer from instance. The built_ test below builds the dialog only if this
        // call has not.
        VzUIManager::createdialog("loginmap", instance);
        if (!instance->built_) instance->LoadokInit();
    }
    return *instance;
}

loadmap::~loadmap() { stopRunner(); }

void loadmap::LoadokInit() {
    if (built_) return;
    built_ = true;
    VzDialog::LoadokInit();
    if (tipIndex < 0) {
        static std::mt19937 gen{std::random_device{}()};
        // A draw in [0, 1) times 20, cut to an int, gives 0 to 19: 0.37 gives 7. tipIndex is
        // static, so a dialog built again keeps the tip.
        tipIndex = int(20 * std::uniform_real_distribution<double>(0.0, 1.0)(gen));
    }
    for (int id : {3, 5})
        if (auto l = std::dynamic_pointer_cast<VzLabel>(getComponent(id))) l->setNativeFilter({VzFilter::nameNativeFilter});
    if (auto l = std::dynamic_pointer_cast<VzLabel>(getComponent(5))) {
        const std::string* tip = BdfManager::getGlobalString("maploadtips", tipIndex);
        // The operator's tip is shown as markup of the kit's subset, never formatted.
        l->setHtmlText(tip ? *tip : std::string());
    }
    if (auto l = std::dynamic_pointer_cast<VzLabel>(getComponent(3))) l->setText("");
    _maxValue = 100;
    setValue(0);
    startRunner();
}

std::string loadmap::tipText() const {
    auto l = std::dynamic_pointer_cast<VzLabel>(const_cast<loadmap*>(this)->getComponent(5));
    return l ? l->text() : std::string();
}

// Without its atlas the runner waits for the atlas's load to complete.
void loadmap::startRunner() {
    // Cancels the old timer and raises runs_. The load callback below captures the new number, so
    // any start or stop before the atlas arrives makes that callback do nothing.
    stopRunner();
    auto* am = AssetManager::current();
    if (am && !am->getTextureAtlas(RUNNER_ATLAS)) {
        am->enqueue(SystemUtil::getme().platPath(std::string("textures/") + RUNNER_ATLAS + ".vmpk"));
        std::weak_ptr<loadmap> self = instance;
        am->loadQueue(nullptr, [self, run = runs_] {
            auto me = self.lock();
            if (me && !me->disposed() && me->runs_ == run) me->runRunner();
        });
        return;
    }
    runRunner();
}

void loadmap::runRunner() {
    if (auto runner = getComponent(4)) runner->setAtlas(RUNNER_ATLAS);
    frame_ = 1;
    if (!platform::Runtime::installed()) return;
    if (timer_) platform::Runtime::get().timers().cancel(timer_);
    std::weak_ptr<loadmap> self = instance;
    timer_ = platform::Runtime::get().timers().every(RUNNER_MS, [self] {
        auto me = self.lock();
        if (!me) return;
        // The frame is raised after it is drawn, so after picture 11 it stands at 12 and the next
        // tick wraps it to 1. At 30 ms a tick, one cycle takes 330 ms.
        if (me->frame_ > FRAME_MAX) me->frame_ = 1;
        if (auto runner = me->getComponent(4)) runner->setBgImage("char_loding_" + std::to_string(me->frame_), "1");
        ++me->frame_;
    });
}

void loadmap::stopRunner() {
    if (timer_ && platform::Runtime::installed()) platform::Runtime::get().timers().cancel(timer_);
    timer_ = 0;
    frame_ = 1;
    ++runs_;
}

void loadmap::startloading() {
    setVisible(true);
    _maxValue = 100;
    setValue(0);
    startRunner();
}

void loadmap::stoploading() {
    // The bar is filled first, then setVisible(false) drops the head text and returns the bar to 0
    // for the next load.
    setValue(_maxValue);
    setVisible(false);
    if (Game* game = Game::getme()) game->clearBackGround();
    stopRunner();
}

void loadmap::setMaxValue(double n) {
    _maxValue = n;
    setValue(_value);
}

void loadmap::setValue(double n, const std::string& text) {
    // A maximum of 0 or less counts as 100. The share is rounded down and held within 0 to 100: 37
    // of 150 gives 24, and 200 of 150 gives 100.
    const double m = _maxValue > 0 ? _maxValue : 100;
    _value = int(std::min(100.0, std::max(0.0, std::floor(n / m * 100))));
    auto bar = std::dynamic_pointer_cast<VzProgressBar>(getComponent(2));
    if (bar) {
        bar->setMaxValue(100);
        bar->setValue(_value);
    }
    const std::string pct = std::to_string(_value) + "%";
    if (auto l = std::dynamic_pointer_cast<VzLabel>(getComponent(3)))
        l->setHtmlText(!text.empty() ? text + pct : !_headstr.empty() ? _headstr + pct : pct);
    // The runner stands 160 left of the filled end: a bar at x 100 and 600 wide puts it at 240 for
    // 50%.
    if (auto runner = getComponent(4); runner && bar) runner->setX(bar->x() + bar->width() * float(_value) / 100 - 160);
}

std::string loadmap::progressText() const {
    auto l = std::dynamic_pointer_cast<VzLabel>(const_cast<loadmap*>(this)->getComponent(3));
    return l ? l->text() : std::string();
}

float loadmap::runnerX() const {
    auto r = const_cast<loadmap*>(this)->getComponent(4);
    return r ? r->x() : 0;
}

void loadmap::setVisible(bool v) {
    if (!v) {
        // The head text goes first, since setValue would otherwise write it into the label again.
        _headstr.clear();
        setValue(0); // the bar with the label
    }
    VzDialog::setVisible(v);
}

} // namespace client
