#include "ui/welcomedialog.h"

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "engine/AssetManager.h"
#include "engine/VzFilter.h"
#include "platform/display/Image.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace client {

welcomedialog& welcomedialog::getme()
{
    if (!instance) {
        instance = std::make_shared<welcomedialog>();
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
    // The edition's own background when the application folder has one.
    auto* am = AssetManager::current();
    if (am && am->getTexture("welcom_wc_si")) {
        auto img = platform::Image::create(am->getTexture("welcom_wc_si"));
        img->readjustSize();
        addChildAt(img, 0);
    } else {
        setBgImage("welcom_wcl", "1", true);
    }
}

void welcomedialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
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
