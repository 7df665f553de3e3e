#pragma once
#include <functional>
#include <memory>
#include <string>

namespace client {

class VzButton;
class VzDialog;
class VzLabel;
class VzPanel;

// The single alert box: a message in a framed box over a full-stage cover,
// one or two buttons with a callback each, and an optional countdown that
// presses a button by itself. Only one box exists at a time: a request while
// one is open (also while it waits for its atlas) is dropped, nothing waits.
// A press runs its callback while the box is still open, then closes the box,
// so an alert asked for from inside a callback is dropped too.
class alertdialogmanager {
public:
    using Callback = std::function<void()>;

    static constexpr int SHOW_WIDTH = 573;
    static constexpr int SHOW_HEIGTH = 422;

    // Empty title: global string "system" 29; empty oneBtnName: "system" 8. A
    // second button exists when it has a caption or a callback. time > 0 runs a
    // countdown of that many seconds that presses the first button (outIsOk)
    // or the second.
    static void setAlertDialog(VzDialog* owner = nullptr, const std::string& title = "", const std::string& oneBtnName = "",
                               Callback oneBtnFun = nullptr, const std::string& twoBtnName = "",
                               Callback twoBtnFun = nullptr, float bottomAlpha = 1, int time = 0,
                               const std::string& timeTip = "", bool outIsOk = true);
    // Presses the second button of the open box (the back key); nothing without one.
    static void cancel();
    static bool isOpen() { return dialog != nullptr; }

    // "1<h>", "2<m>5<s>": the parts above 0 with their unit texts.
    static std::string formatRemaining(int seconds);

    static std::shared_ptr<VzDialog> dialog;
    static Callback okfun;
    static Callback outfun;
    static bool m_bOutIsOk;

    // The pieces of the open box (nullptr when none), for tests and the guide.
    static std::shared_ptr<VzPanel> cover();
    static std::shared_ptr<VzPanel> frame();
    static std::shared_ptr<VzLabel> message();
    static std::shared_ptr<VzButton> firstButton();
    static std::shared_ptr<VzButton> secondButton();

    // Closes any open box without calling back (tests).
    static void reset();

private:
    static void press(bool first);
    static void tick();
};

} // namespace client
