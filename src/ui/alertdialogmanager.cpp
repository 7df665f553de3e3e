/*
 * Builds and drives a single message box whose state is held in statics: the open dialog, its two
 * callbacks, weak handles to its pieces and the countdown. setAlertDialog creates the box and
 * wires its buttons to press; with a positive time it also registers tick as a frame listener,
 * which rewrites the message until the time is up and then calls press itself. press runs the
 * chosen callback first and clears the shared state afterwards, whereas reset drops everything
 * without calling back. The dialog pointer doubles as the busy flag that turns further requests
 * away.
 */
#include "ui/alertdialogmanager.h"

#include "component/VzButton.h"
#include "component/VzDialog.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "engine/VzFilter.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace client {

namespace {
// start is in milliseconds of the runtime clock, length in seconds. message keeps the plain text,
// because tick rebuilds the whole label from it.
struct Countdown {
    int64_t start = 0;
    int length = 0;
    std::string tip;
    std::string message;
    std::weak_ptr<VzLabel> label;
};
// Weak handles: the box's display tree keeps the pieces alive, so a handle locks to null once its
// piece is gone.
struct Pieces {
    std::weak_ptr<VzPanel> cover, frame;
    std::weak_ptr<VzLabel> message;
    std::weak_ptr<VzButton> first, second;
};
Countdown g_countdown;
Pieces g_pieces;
// True while a callback runs; a second press during that time, for instance through cancel,
// returns without doing anything.
bool g_pressing = false;
// Only the address matters: it is the key under which the frame listener is added and removed
// again.
const int kCountdownOwner = 0;

std::string globalString(int index) {
    const std::string* s = BdfManager::getGlobalString("system", index);
    return s ? *s : std::string();
}

std::shared_ptr<VzButton> makeButton(const std::string& caption, float x, float y) {
    auto b = std::make_shared<VzButton>(std::nullopt, "", "ui_alert");
    b->setBgImage("alert_btn1", "1");
    b->setFontSize(26);
    b->setFontColor(0xFFFFCC);
    if (!caption.empty()) b->setText(caption);
    b->DisplayObject::setPosition(x, y);
    return b;
}
} // namespace

std::shared_ptr<VzDialog> alertdialogmanager::dialog;
alertdialogmanager::Callback alertdialogmanager::okfun;
alertdialogmanager::Callback alertdialogmanager::outfun;
bool alertdialogmanager::m_bOutIsOk = true;

// Example: 3725 gives h = 1, a rest of 125, so m = 2 and s = 5. Parts equal to 0 are left out, so
// 3600 shows the hours alone, and 0 or a negative value gives an empty text.
std::string alertdialogmanager::formatRemaining(int t) {
    if (t < 0) t = 0;
    const int h = t / 3600, m = (t % 3600) / 60, s = (t % 3600) % 60;
    std::string out;
    if (h > 0) out += std::to_string(h) + globalString(27);
    if (m > 0) out += std::to_string(m) + globalString(26);
    if (s > 0) out += std::to_string(s) + globalString(25);
    return out;
}

void alertdialogmanager::setAlertDialog(VzDialog* /*owner*/, const std::string& titleIn, const std::string& oneBtnNameIn,
                                        Callback oneBtnFun, const std::string& twoBtnName, Callback twoBtnFun,
                                        float bottomAlpha, int time, const std::string& timeTip, bool outIsOk) {
    // One box at a time: a request while one is open (also while it waits for
    // its atlas, or runs a button's callback) is dropped.
    if (dialog) {
        platform::logInfo("alert", "a box is open; dropped: " + titleIn);
        return;
    }
    const std::string title = titleIn.empty() ? globalString(29) : titleIn;
    const std::string oneBtnName = oneBtnNameIn.empty() ? globalString(8) : oneBtnNameIn;
    platform::Stage& stage = platform::Runtime::get().stage();
    const float sw = stage.stageWidth(), sh = stage.stageHeight();

    auto d = std::make_shared<VzDialog>();
    d->setName("alertdialog");
    d->setDialogName("alertdialog");
    d->setAtlas("ui_alert");
    d->setPosition(0, 0);
    d->setSize(sw, sh);
    // Takes the single slot before any piece exists, so isOpen is true from here on.
    dialog = d;

    auto cover = std::make_shared<VzPanel>();
    cover->setSize(sw, sh);
    d->addChild(cover);
    cover->setBgImage("alert_colorBg_scale9", "#25,25,50,50");
    cover->setAlpha(bottomAlpha);

    auto frame = std::make_shared<VzPanel>();
    // Centres the frame: a stage 1136 wide gives (1136 - 573) / 2 = 281.5.
    frame->setPosition((sw - SHOW_WIDTH) / 2, (sh - SHOW_HEIGTH) / 2);
    frame->setSize(SHOW_WIDTH, SHOW_HEIGTH);
    d->addChild(frame);
    frame->setBgImage("alert_bg", "1");

    auto ornament = std::make_shared<VzPanel>();
    ornament->setPosition(246, 7);
    ornament->setSize(81, 38);
    frame->addChild(ornament);
    ornament->setBgImage("alert_fhwztip", "1");

    auto label = std::make_shared<VzLabel>();
    label->setPosition(26, 64);
    label->setSize(522, 225);
    label->setWordWrap(true);
    label->setFontName("msyh");
    label->setFontsize(24);
    label->setTextColor(0xEADF9D);
    label->setNativeFilter({VzFilter::nameNativeFilter});
    label->m_TextField().setLeading(8);
    frame->addChild(label);
    label->setHtmlText(title);

    // Both must be stored before the test for the second button: twoBtnFun is moved from here, so
    // that test reads outfun instead.
    okfun = std::move(oneBtnFun);
    outfun = std::move(twoBtnFun);

    auto first = makeButton(oneBtnName, 70, 324);
    first->addActionListener([](platform::Event&) { press(true); });
    frame->addChild(first);
    std::shared_ptr<VzButton> second;
    // A caption with a null callback still gives a button; pressing it just closes the box, as
    // press skips an empty function.
    if (!outfun && twoBtnName.empty()) {
        first->DisplayObject::setPosition(201.5f, 324);
    } else {
        second = makeButton(twoBtnName, 338, 324);
        second->addActionListener([](platform::Event&) { press(false); });
        frame->addChild(second);
    }
    g_pieces = Pieces{cover, frame, label, first, second};

    if (time > 0) {
        g_countdown = Countdown{platform::Runtime::get().nowMs(), time, timeTip, title, label};
        m_bOutIsOk = outIsOk;
        StageEngine::getme().addStageEnterFrameListener(StageListenerKey(&kCountdownOwner), [] { tick(); });
    }
    d->setVisible(true);
}

void alertdialogmanager::tick() {
    if (!dialog) return;
    const int64_t passed = platform::Runtime::get().nowMs() - g_countdown.start;
    // Only whole seconds passed are subtracted: with length 10, 2999 ms give 10 - 2 = 8, and the
    // box is pressed once 10000 ms have passed.
    const int remaining = g_countdown.length - int(passed / 1000);
    if (remaining > 0) {
        if (auto label = g_countdown.label.lock())
            label->setHtmlText("<font color='#74e60e' size='26'>" + formatRemaining(remaining) + " <font size='24'>" +
                               g_countdown.tip + "</font></font><br>" + g_countdown.message);
        return;
    }
    press(m_bOutIsOk);
}

void alertdialogmanager::press(bool first) {
    if (!dialog || g_pressing) return; // each box is pressed once
    g_pressing = true;
    // The local copies keep the dialog and the function alive even if the callback calls reset,
    // which clears the statics.
    auto d = dialog;
    Callback fn = first ? okfun : outfun;
    // The cleanup sits in a destructor so that g_pressing is lowered on each way out of press;
    // left true, it would block the buttons of later boxes.
    struct Done {
        std::shared_ptr<VzDialog> d;
        // Also when the callback throws. A callback that took the box down
        // itself (a reset, a return to the login screen) leaves nothing to close.
        ~Done() {
            g_pressing = false;
            // After a reset the callback may even have opened a new box. The statics then belong
            // to that one and must not be cleared here.
            if (dialog != d) return;
            if (!d->disposed()) {
                d->setVisible(false);
                d->Close();
            }
            if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(&kCountdownOwner));
            g_countdown = Countdown{};
            // Inside out: the buttons and the message go before the frame that holds them, the
            // cover last.
            for (auto piece : {std::shared_ptr<VzComponent>(g_pieces.first.lock()), std::shared_ptr<VzComponent>(g_pieces.second.lock()),
                               std::shared_ptr<VzComponent>(g_pieces.message.lock()), std::shared_ptr<VzComponent>(g_pieces.frame.lock()),
                               std::shared_ptr<VzComponent>(g_pieces.cover.lock())})
                if (piece && !piece->disposed()) piece->removeFromParent(true);
            g_pieces = Pieces{};
            // Clearing the functions also frees what they captured. Releasing dialog last opens
            // the slot for the next request.
            okfun = outfun = nullptr;
            dialog.reset();
        }
    } done{d};
    // The callback runs while the box is still open.
    if (fn) fn();
}

void alertdialogmanager::cancel() {
    if (dialog) press(false);
}

std::shared_ptr<VzPanel> alertdialogmanager::cover() { return g_pieces.cover.lock(); }
std::shared_ptr<VzPanel> alertdialogmanager::frame() { return g_pieces.frame.lock(); }
std::shared_ptr<VzLabel> alertdialogmanager::message() { return g_pieces.message.lock(); }
std::shared_ptr<VzButton> alertdialogmanager::firstButton() { return g_pieces.first.lock(); }
std::shared_ptr<VzButton> alertdialogmanager::secondButton() { return g_pieces.second.lock(); }

// May run from inside a callback: press then finds dialog changed and leaves the rest alone.
void alertdialogmanager::reset() {
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(&kCountdownOwner));
    if (dialog && !dialog->disposed()) dialog->Close();
    dialog.reset();
    okfun = outfun = nullptr;
    g_countdown = Countdown{};
    g_pieces = Pieces{};
    g_pressing = false;
    m_bOutIsOk = true;
}

} // namespace client
