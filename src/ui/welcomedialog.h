#pragma once
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "platform/display/Image.h"

namespace client {

namespace platform {
class Settings;
}

// The welcome screen of a new character: the server's scripts show ("1")
// and hide ("2") it; its one button tells the scripts and walks the player
// to the first NPC.
class welcomedialog : public VzDialog {
public:
    static inline std::shared_ptr<welcomedialog> instance;
    static welcomedialog& getme();
    // Lets the script channel make the screen by name.
    static void registerMaker();

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void confirm();

    // A background file of the installation's own, in the application folder.
    static constexpr const char* kOwnBackgroundFile = "welcom_wc_si.png";
    static constexpr const char* kOwnBackground = "welcom_wc_si";
    // The application ids of the editions whose background is "welcom_wcl1"
    // (the setting welcome.wideEditionAppIds; none by default).
    static inline std::vector<std::string> wideEditionAppIds;
    static bool wideEdition(const std::string& appId);
    static void configure(const platform::Settings& s);
    bool ownBackgroundShown() const { return bool(ownBackground_); }

private:
    void LoadokInit() override;
    void placeBackground();
    void showOwnBackground(const std::shared_ptr<platform::Texture>& texture);
    std::shared_ptr<platform::Image> ownBackground_;
};

} // namespace client
