#pragma once
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client {

class itembox;

// The level-up gift: the items the server grants for reaching a level, for
// the player's sex and job (global string "levelupeq" 0), the level in
// picture digits and a claim button.
class levelUpDialog : public VzDialog {
public:
    static constexpr double ITEM_SCALE = 0.8;
    static constexpr int ITEM_GAP = -8, LEVEL_NUM_GAP = 34;
    static constexpr int DIGITS = 10, ITEMS = 11, CLAIM = 12;

    static inline std::shared_ptr<levelUpDialog> instance;
    static levelUpDialog& getme();
    static void registerMaker();

    void setInfo(const std::string& level);
    void claim();
    void onClose() override;
    const std::vector<std::shared_ptr<itembox>>& items() const { return items_; }
    const std::string& level() const { return m_szLevel; }
    // The digit pictures' names, in order.
    std::vector<std::string> digitPictures() const;

private:
    void LoadokInit() override;
    std::string m_szLevel;
    std::vector<std::shared_ptr<itembox>> items_;
};

// The coming-soon preview: the level at which the next feature opens, with
// that feature's pictures; closes at once on a level without a preview row.
class comingsoondialog : public VzDialog {
public:
    static constexpr int LEVEL = 10, BODY = 11, TITLE = 12, PICTURE = 13, CLOSE = 14, OK = 15;
    static inline std::shared_ptr<comingsoondialog> instance;
    static comingsoondialog& getme();
    void onClose() override;

private:
    void LoadokInit() override;
};

// The full-package tip beside the HUD: two reward items, and a button that
// claims them on a full-package installation or opens the download page.
class downloadfullpackage : public VzDialog {
public:
    static constexpr int ITEMS = 10, ACTION = 11, DETAILS_BUTTON = 12, DETAILS = 13, DETAILS_CLOSE = 14;
    static constexpr const char* kClaimKey = "download_gift";
    static inline std::shared_ptr<downloadfullpackage> instance;
    static inline std::string m_szUrl;
    static downloadfullpackage& getme();
    static void registerMaker();

    void showlog(const std::string& address, const std::string& items);
    void setbutton();
    void action();
    int mode() const { return m_nMode; }
    const std::vector<std::shared_ptr<itembox>>& slots() const { return slots_; }

private:
    void LoadokInit() override;
    int m_nMode = 0;
    std::vector<std::shared_ptr<itembox>> slots_;
};

} // namespace client
