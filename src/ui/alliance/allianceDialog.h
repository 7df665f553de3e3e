#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzPanel.h"

namespace client {

class allianceDialog;

// One guild row of the alliance dialog: zone, guild, master and count, the
// master id for its buttons; its type decides which buttons it shows.
class alliancecell : public VzPanel {
public:
    static constexpr int TYPE_ALLIANCE = 0, TYPE_ALLY = 1, TYPE_APPLY = 2;
    alliancecell(allianceDialog& owner, int type) : owner_(owner), type_(type) {}
    void build(VzPanel& tmpl);
    // Fills the four texts and the master id from a row text by the type.
    void setInfo(const std::string& text);
    void reset();
    const std::string& masterId() const { return masterId_; }
    std::string guildName() const;
    int type() const { return type_; }

private:
    allianceDialog& owner_;
    int type_;
    std::string masterId_;
};

// The guild alliance of the cross-server boss event: all guilds (apply),
// the own guild's ally (release) and the requests received (agree, refuse).
// Every request is a script call; every answer a dialog script message.
class allianceDialog : public VzDialog {
public:
    static inline std::shared_ptr<allianceDialog> instance;
    static allianceDialog& getme();
    // The HUD's red-dot call.
    static void registerCalls();
    ~allianceDialog() override;

    static constexpr int GUILD_MAX = 5;
    static constexpr float GUILD_H = 102;
    static constexpr int kApplyLockMs = 1000;

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void selectTab(int tab);
    int tab() const { return tab_; }
    void page(int delta);
    int pageOf(int tab) const { return tab == 2 ? page2_ : page0_; }
    int pageCount(int tab) const;
    const std::vector<std::string>& list(int tab) const { return tab == 2 ? list2_ : list0_; }
    void showRed(bool on);
    // Takes the apply lock: false while it is closed.
    bool isCanAlliance();
    const std::vector<std::shared_ptr<alliancecell>>& rows(int tab) const { return tab == 2 ? rows2_ : rows0_; }
    const std::shared_ptr<alliancecell>& allyRow() const { return ally_; }

    void apply(const alliancecell& row);
    void release();
    void respond(const alliancecell& row, bool agree);
    void onClose() override;

private:
    void LoadokInit() override;
    void call(int tab);
    void draw();
    void buildRows(int tab);

    int tab_ = 0;
    std::vector<std::string> list0_, list2_;
    int page0_ = 1, page2_ = 1;
    std::vector<std::shared_ptr<alliancecell>> rows0_, rows2_;
    std::shared_ptr<alliancecell> ally_;
    std::shared_ptr<VzPanel> template_;
};

} // namespace client
