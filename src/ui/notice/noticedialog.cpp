#include "ui/notice/noticedialog.h"

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzTouchSheet.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "engine/AssetManager.h"
#include "platform/Browser.h"

namespace client {

noticedialog& noticedialog::getme() {
    if (!instance) {
        instance = std::make_shared<noticedialog>();
        instance->setDialogName("noticedialog");
        instance->bindInstance([] { instance.reset(); });
        VzUIManager::createdialog("notice", instance);
        if (!instance->built_) instance->LoadokInit();
    }
    return *instance;
}

void noticedialog::LoadokInit() {
    if (built_) return;
    built_ = true;
    VzDialog::LoadokInit();
    for (int id : {1, 2})
        if (auto b = std::dynamic_pointer_cast<VzButton>(getComponent(id))) b->addActionListener([this](platform::Event&) { Close(); });
}

// The operator's markup goes through the kit's subset only: no scripts, no
// links (a label opens nothing); its size attributes follow the screen's scale.
void noticedialog::setNotice(const std::string& text) {
    if (haveshowed) return;
    haveshowed = true;
    auto sheet = std::dynamic_pointer_cast<VzTouchSheet>(getComponent(3));
    if (!sheet) return;
    // Only the sheet's content goes: its own background and content
    // container stay.
    sheet->Clear(true);
    text_ = std::make_shared<VzLabel>();
    text_->setWordWrap(true);
    text_->setSize(849, 40);
    text_->setFontName("msyh");
    text_->setFontsize(28);
    text_->setTextColor(0x000000);
    text_->setHAlign("left");
    text_->setAutoSize(platform::TextAutoSize::Vertical);
    text_->setHtmlText(text);
    sheet->addChild(text_);
    setVisible(true);
}

AdvertisementDialog& AdvertisementDialog::getme() {
    if (!instance) {
        instance = std::make_shared<AdvertisementDialog>();
        instance->setDialogName("AdvertisementDialog");
        instance->bindInstance([] { instance.reset(); });
        VzUIManager::createdialog("addialog", instance);
        if (!instance->built_) instance->LoadokInit();
    }
    return *instance;
}

void AdvertisementDialog::LoadokInit() {
    if (built_) return;
    built_ = true;
    VzDialog::LoadokInit();
    if (auto p = getComponent(1)) p->addEventListener(VzEvent::Triggered, [this](platform::Event&) { onTap(); });
}

void AdvertisementDialog::Adshow(const std::string& url) {
    if (!visible()) setVisible(true);
    // The picture is a loose file: set at once when loaded, else after loading.
    AssetManager* am = AssetManager::current();
    if (auto t = am ? am->getTexture(PICTURE) : nullptr) {
        setPicture(t);
    } else if (am) {
        std::weak_ptr<AdvertisementDialog> self = instance;
        am->enqueue(std::string("assets/icon/picture/") + PICTURE + ".jpg");
        am->loadQueue(nullptr, [self] {
            auto me = self.lock();
            AssetManager* m = AssetManager::current();
            if (!me || !m || me->disposed()) return;
            if (auto t = m->getTexture(PICTURE)) me->setPicture(t);
        });
    }
    setPosition(float(Brov_Main::StageWidth) / 2 - width() / 2, float(Brov_Main::StageHeight) / 2 - height() / 2);
    updataUrl = url;
}

void AdvertisementDialog::setPicture(std::shared_ptr<platform::Texture> texture) {
    auto panel = getComponent(1);
    if (!panel) return;
    if (!picture_) {
        picture_ = platform::Image::create();
        // The picture is what the player taps: the tap reaches the panel through it.
        panel->addChildAt(picture_, 0);
    }
    picture_->setTexture(std::move(texture));
    picture_->readjustSize();
}

// A page opens only on the player's tap.
void AdvertisementDialog::onTap() {
    if (!updataUrl.empty()) platform::openInBrowser(updataUrl);
    Close();
}

void AdvertisementDialog::dispose() {
    if (auto* am = AssetManager::current()) am->removeTexture(PICTURE);
    VzDialog::dispose();
}

} // namespace client
