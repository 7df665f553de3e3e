#pragma once
#include <functional>
#include <memory>
#include <string>

#include "component/VzDialog.h"
#include "platform/display/Image.h"

namespace client {

class VzLabel;

// The login notice (layout "notice", on the top layer): the operator's text
// as markup of the kit's subset, at most once per run. Buttons 1 and 2 close it.
class noticedialog : public VzDialog {
public:
    static inline std::shared_ptr<noticedialog> instance;
    static noticedialog& getme();
    static inline bool haveshowed = false;

    void LoadokInit() override;
    void setNotice(const std::string& text);
    std::shared_ptr<VzLabel> textField() const { return text_; }

private:
    std::shared_ptr<VzLabel> text_;
    bool built_ = false;
};

// The advertisement after the notice (layout "addialog"): one picture; a tap
// opens its page (when it has one) and closes the dialog.
class AdvertisementDialog : public VzDialog {
public:
    static inline std::shared_ptr<AdvertisementDialog> instance;
    static AdvertisementDialog& getme();
    static inline std::string updataUrl;
    static constexpr const char* PICTURE = "ad_brov_1";

    void LoadokInit() override;
    void Adshow(const std::string& url = "");
    void onTap();
    void dispose() override;
    std::shared_ptr<platform::Image> picture() const { return picture_; }

private:
    void setPicture(std::shared_ptr<platform::Texture> texture);
    std::shared_ptr<platform::Image> picture_;
    bool built_ = false;
};

} // namespace client
