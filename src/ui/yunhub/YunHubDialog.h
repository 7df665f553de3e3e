#pragma once
// The frame the server-run event hubs share: the tab list built from the
// server's list of running kinds, the selection, clearing of kinds no longer
// listed, the remaining-time countdown, the red dots, the kind pictures and
// the per-kind definition cache. A hub is this frame plus its spec (the
// names and numbers in which the hubs differ) and its kinds.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "engine/BdfRow.h"
#include "engine/HashKey.h"
#include "engine/HashMap.h"
#include "ui/yunhub/AwardDefs.h"
#include "ui/yunhub/KindPictures.h"
#include "ui/yunhub/YunHubCells.h"

namespace client {

namespace platform {
class Image;
}

// What differs between the hubs.
struct HubSpec {
    enum class Pictures { Files, Atlases };
    std::string className;  // the reply target of every call
    std::string layout;
    BdfRow (*row)(const HashKey&) = nullptr;
    const HashMap<BdfRow>* table = nullptr;
    std::string listFn, timeFn, redFn;
    Pictures pictures = Pictures::Files;
    bool festivalFamily = false; // YunActTabCell, description panel
    std::string cellButton;      // the festival family's tab picture
    bool closesOnCover = false;
    std::vector<int> outlinedLabels;
    // The celebration hub's differences: its tab cell, its list's ids, no
    // picture image of the frame, its countdown label and its "hh:mm:ss".
    // A hub without a time function has no sub-command 98 and no time query.
    enum class Tabs { Default, Celebration };
    Tabs tabs = Tabs::Default;
    int listId = 5, templateId = 7;
    bool pictureImage = true;
    int countdownLabel = 23;
    bool clockTime = false;
};

class YunHubDialog : public VzDialog {
public:
    static constexpr int LIST_ID = 5, TEMPLATE_ID = 7, PICTURE_PANEL = 11;
    static constexpr int COUNTDOWN_PANEL = 21, BESIDE_LABEL = 22, COUNTDOWN_LABEL = 23;
    static constexpr int DES_PANEL = 60, TITLE_LABEL = 63, DES_LABEL = 64;
    static constexpr float ROW_HEIGHT = 78;

    explicit YunHubDialog(HubSpec spec);
    ~YunHubDialog() override;

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    // The red dots: "99" (or the HUD's code) then "id=flag" fields.
    void showRedTip(const award::Fields& fields);
    // The selected kind's opening again (its call and the time query).
    void refreshCurAct();
    void onClose() override;
    void dispose() override;

    // Hours, minutes and seconds with their unit words, unpadded; a unit
    // only when it or a larger one is not 0.
    static std::string formatTime(int64_t seconds, const std::string& h, const std::string& m, const std::string& s);
    // Two-digit hours, minutes and seconds joined by ":" (100 hours: "100:00:00").
    static std::string formatClock(int64_t seconds);
    std::string formatTime(int64_t seconds) const { return formatTime(seconds, m_sHour, m_sMinute, m_sSecond); }
    // The top-up dialog, opened by the local script command; when it cannot
    // open, the alert "system" 213 shows and the modal cover hides.
    static void openTopUp();

    // ---- state, for the hubs' kinds and for tests
    const HubSpec& spec() const { return spec_; }
    std::shared_ptr<YunHubTabCell> cell(const std::string& kind) const;
    std::vector<std::shared_ptr<YunHubTabCell>> cellsInOrder() const;
    std::shared_ptr<YunHubTabCell> currentCell() const { return m_cCurCell; }
    std::string currentKind() const;
    int currentKindNumber() const;
    bool countdownRunning() const;
    double residueTime() const { return m_residueTime; }
    // The picture names loaded for a kind.
    std::vector<std::string> loadedOps(const std::string& kind) const { return pictures_.loaded(kind); }
    const std::shared_ptr<platform::Image>& activeOp() const { return m_cActiveOp; }

protected:
    // The hub's argument text of a sub-command: "Class`text".
    std::string arg(const std::string& subText) const { return spec_.className + "`" + subText; }
    // True when the call went out (a claim waiting for its answer does not).
    bool call(const std::string& fn, const std::string& subText) const;
    // The frame's own asks (the list, the time, the red dots) spend and claim
    // nothing: they go out every time, past the gate of the claims.
    void ask(const std::string& fn, const std::string& subText) const;
    void callRedDots() const { ask(spec_.redFn, "99"); }
    // The hub closes (as its close button does).
    void closeHub() { onClose(); }
    // Expires when the hub is disposed (for callbacks that may outlive it).
    std::weak_ptr<bool> aliveFlag() const { return alive_; }
    // The definition cache of the festival family: the selected kind's
    // definitions replaced when the payload brings some; its description shown.
    void setActData(const award::Fields& fields, award::DefinitionCache& cache);
    void showDes(const award::DefinitionCache& cache);
    // The selected kind's remaining-time countdown (a hub whose kind carries
    // its own time starts it; the frame's sub-command 98 does too).
    void startCountDown(double seconds);
    void removeCountDown();
    // The kind's time ran out (or came as 0): the list once per expiry.
    void timeOver(const std::string& kind, bool fromZero);
    // A picture file of the picture folder into an image of the hub's own,
    // recorded for the kind like the frame's pictures.
    void loadJpgOp(const std::shared_ptr<platform::Image>& image, const std::string& name, const std::string& kind);

    // ---- the kinds, by the hub
    // The kind's opening: its own call; the frame then sends the time query.
    virtual void initCurCell(int kind) = 0;
    // Clears what the kind built (rows, items, timers).
    virtual void removeUnusedActByKey(int kind) = 0;
    // Clears every kind (the hub is disposed).
    virtual void clearAllKinds() = 0;
    // Whether a reply of this sub-command belongs to the kind.
    virtual bool kindTakes(int kind, int sub) const = 0;
    // A reply of one of the hub's sub-commands for the selected kind.
    virtual void onKindMsg(int sub, const award::Fields& fields) = 0;
    // The sub-commands the hub's kinds reply with.
    virtual bool isKindSub(int sub) const = 0;
    // A reply of a kind whose page keeps itself whatever tab is selected (a
    // shop and its countdown): taken with no tab or another tab selected.
    virtual bool takesUnselected(int /*sub*/) const { return false; }

private:
    void initCells(const award::Fields& f);
    void onCell(YunHubTabCell& cell);
    void resetCurCell();
    void removeUnusedActs();
    void showCountDown(const award::Fields& f);
    void countdownTick();
    void hideRedTip();
    // The frame's picture of the kind (shown while the kind is selected).
    void loadPicture(const std::string& name, const std::string& kind);
    void clearCells();

    HubSpec spec_;
    std::shared_ptr<VzListBox> list_;
    HashMap<std::shared_ptr<YunHubTabCell>> m_cells;
    std::shared_ptr<YunHubTabCell> m_cCurCell;
    double m_residueTime = 0;
    double m_beginTime = 0;
    std::string m_countdownKind;
    bool m_countdownFromZero = false;
    // The kind whose countdown ran out and asked for the list; a reply of 0
    // seconds for it does not ask again until a new period (more than 0) comes.
    std::string m_expiredKind;
    std::string m_sHour, m_sMinute, m_sSecond;
    std::shared_ptr<platform::Image> m_cActiveOp;
    yunhub::KindPictures pictures_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // The payload being handed out, for the definition cache to share.
    std::shared_ptr<const award::Fields> m_payload;
    // True while a kind's opening runs: its queries are asks, not claims.
    bool opening_ = false;
    void openKind(int kind);
    const award::Fields* payloadOf(const award::Fields& f) const;
};

} // namespace client
