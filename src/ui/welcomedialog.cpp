/*
 * Builds one shared welcome screen on demand, chooses its background while the layout loads, and
 * then lets script messages show or hide it. The installation's own picture wins when its file
 * exists, and is queued with the asset manager if it is not held yet. Otherwise the application id
 * picks one of two pictures and the matching arrangement. configure only fills the id list, so it
 * has to run before LoadokInit to affect the picture. The button reports to the scripts and then
 * closes the dialog.
 */
#include "ui/welcomedialog.h"

#include <algorithm>

#include "com/ostrel/deviceInfo.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "engine/AssetManager.h"
#include "engine/SystemUtil.h"
#include "engine/VzFilter.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/display/Image.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace client {

welcomedialog& welcomedialog::getme()
{
    if (!instance) {
        instance = std::make_shared<welcomedialog>();
        // Hands over the way to drop the static pointer; once that has run, the next getme builds
        // a new dialog.
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName("welcomedialog");
        bits::build("welcomedialog", instance);
        instance->setDialogName("welcomedialog");
    }
    return *instance;
}

void welcomedialog::registerMaker()
{
    LuaScript::registerDialog("welcomedialog", []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
}

void welcomedialog::LoadokInit()
{
    VzDialog::LoadokInit();
    setNoCloseBtn(true);
    if (auto b = getButton(2)) b->addActionListener([this](platform::Event&) { confirm(); });
    if (auto a = getAnimation(4)) a->setTouchable(false);
    if (auto l = getLabel(1)) l->setNativeFilter({VzFilter::nameNativeFilter});
    placeBackground();
}

void welcomedialog::configure(const platform::Settings& s)
{
    // Cleared first, so a missing or non-array setting leaves no wide editions instead of the
    // previous list.
    wideEditionAppIds.clear();
    const auto ids = s.get("welcome.wideEditionAppIds");
    if (!ids.is_array()) return;
    for (const auto& id : ids)
        if (id.is_string()) wideEditionAppIds.push_back(id.get<std::string>());
}

bool welcomedialog::wideEdition(const std::string& appId)
{
    return !appId.empty() && std::find(wideEditionAppIds.begin(), wideEditionAppIds.end(), appId) != wideEditionAppIds.end();
}

void welcomedialog::placeBackground()
{
    auto* am = AssetManager::current();
    // An installation may bring its own background as a file.
    if (am && platform::fileExists(SystemUtil::getme().applicationDirectory() / kOwnBackgroundFile)) {
        if (auto own = am->getTexture(kOwnBackground)) {
            showOwnBackground(own);
        } else {
            // The load may finish after the dialog is gone, so the callback holds it weakly and
            // checks it again before use. Until then, and when the load yields no texture, the
            // layout's own picture stays.
            std::weak_ptr<welcomedialog> self = instance;
            am->enqueue(std::string(kOwnBackgroundFile));
            am->loadQueue(nullptr, [self] {
                auto d = self.lock();
                auto* m = AssetManager::current();
                if (d && !d->disposed() && m)
                    if (auto t = m->getTexture(kOwnBackground)) d->showOwnBackground(t);
            });
        }
        return;
    }
    // Otherwise the edition decides: the wide editions' picture stands on the
    // right and the greeting moves to the left.
    const bool wide = wideEdition(deviceInfo::getAppID());
    auto picture = getPanel(5);
    auto greeting = getLabel(1);
    if (picture) {
        picture->setBgImage(wide ? "welcom_wcl1" : "welcom_wcl", "1");
        // In a dialog 800 wide, a picture 300 wide goes to x = 800 - 300 - 20 = 480 for a wide
        // edition, and to x = 20 otherwise.
        picture->setPosition(wide ? width() - picture->width() - 20 : 20, picture->y());
    }
    if (greeting) greeting->setPosition(wide ? 40 : 330, greeting->y());
}

void welcomedialog::showOwnBackground(const std::shared_ptr<platform::Texture>& texture)
{
    // The first texture stays; index 0 puts it behind the other children, and panel 5 is hidden so
    // that it does not cover it.
    if (ownBackground_) return;
    ownBackground_ = platform::Image::create(texture);
    ownBackground_->readjustSize();
    ownBackground_->setTouchable(false);
    addChildAt(ownBackground_, 0);
    if (auto picture = getPanel(5)) picture->setVisible(false);
}

void welcomedialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    // Only the part before the first comma counts, so "1,5" shows the screen; codes other than 1
    // and 2 change nothing.
    const int code = bits::leadingInt(bits::cut(fields[0], ',')[0]);
    if (code == 1) setVisible(true);
    else if (code == 2) setVisible(false);
}

void welcomedialog::confirm()
{
    LuaScript::sendLuaPack("HuangYingJieMian_QianDuan", "", 1, true);
    LuaScript::script("findnpc`4`22`22");
    control::getme().ClosethisDialog(this);
}

} // namespace client
