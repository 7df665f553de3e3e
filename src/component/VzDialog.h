#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/ActionGate.h"
#include "component/VzContentPanel.h"
#include "component/VzPanel.h"

namespace client {

class VzButton;
class VzCheckBox;
class VzLabel;
class VzAnimation;
class VzComboBox;

// The base of every window: a component that owns a content panel with every
// control of its layout (reachable by layout id), a close button and two title
// images. It loads its atlas before its first show, puts itself on the UI root
// its name chooses, tells the UI manager's open and close hooks, and takes the
// server's dialog script messages.
//
// A feature dialog keeps its one object in a static `instance`:
//
//     std::shared_ptr<bag> bag::instance;
//     bag& bag::getme() {
//         if (!instance) {
//             instance = std::make_shared<bag>();
//             instance->bindInstance([] { instance.reset(); });
//             VzUIManager::createdialog("bag", instance);
//         }
//         return *instance;
//     }
//
// Close() empties that slot, so the next getme() builds a new dialog.
class VzDialog : public VzComponent {
public:
    VzDialog();
    ~VzDialog() override;

    // The names of the shown dialogs that close when the modal cover is tapped.
    static std::map<std::string, std::string> SpaceCloseOpenLst;
    // The registered dialogs of SpaceCloseOpenLst, in name order, for the
    // modal cover's tap. A name whose dialog is gone is dropped from the list.
    static std::vector<std::shared_ptr<VzDialog>> spaceCloseDialogs();
    static const std::vector<std::string> NPC_DIALOG;
    // Hides the HUD's modal cover (set by the HUD; none in tests).
    static std::function<void()> hideModalCover;

    // ---- lookup of controls through the content table
    std::shared_ptr<VzComponent> getComponent(int id) override;
    template <class T> std::shared_ptr<T> getTyped(int id) { return std::dynamic_pointer_cast<T>(getComponent(id)); }
    std::shared_ptr<VzButton> getButton(int id);
    std::shared_ptr<VzLabel> getLabel(int id);
    std::shared_ptr<VzPanel> getPanel(int id);
    std::shared_ptr<VzCheckBox> getCheckbox(int id);
    std::shared_ptr<VzAnimation> getAnimation(int id);
    // Kinds defined by other parts of the kit: the caller includes their header.
    template <class T = VzComboBox> std::shared_ptr<T> getComboBox(int id) { return getTyped<T>(id); }
    template <class T = VzTab> std::shared_ptr<T> getTab(int id) { return getTyped<T>(id); }
    template <class T = VzTabButton> std::shared_ptr<T> getTabButton(int id) { return getTyped<T>(id); }
    template <class T = VzTouchSheet> std::shared_ptr<T> getTouchSheet(int id) { return getTyped<T>(id); }
    template <class T = VzListBox> std::shared_ptr<T> getListBox(int id) { return getTyped<T>(id); }
    template <class T = VzSliderBar> std::shared_ptr<T> getSliderBar(int id) { return getTyped<T>(id); }
    template <class T = VzEdit> std::shared_ptr<T> getEdit(int id) { return getTyped<T>(id); }
    template <class T = VzProgressBar> std::shared_ptr<T> getProgressbar(int id) { return getTyped<T>(id); }

    // ---- building and dressing
    // The name also chooses the dialog's holds: a dialog made again under a
    // name waits for what the last one of that name asked.
    void setDialogName(const std::string& name);
    const std::string& DialogName() const { return _name; }
    void setAtlas(const std::string& name) override;
    void setBgImage(const std::string& bgname, const std::string& star = "", bool boautosize = false) override;
    void setNoCloseBtn(bool flag);
    virtual bool hasCloseBtn() const { return !m_nocloebtn; }
    void setCloseBtn(const std::string& btnBg, const std::string& btnBgIdx, int btnX = 0, int btnY = 0);
    std::shared_ptr<VzButton> getCloseBtn() const { return m_closebtn; }
    void CloseBtntoTop();
    void setTitleImage(const std::string& name, float y);
    void setTitleNameImage(const std::string& name, float y);
    // Runs once every control exists; overrides call the base first.
    virtual void LoadokInit();
    const std::shared_ptr<VzContentPanel>& ContentPanel() const { return _contentpanel; }
    void addtexture() override;
    void setWidth(float w) override;
    void setHeight(float h) override;

    // ---- showing, hiding, closing
    // Shows or hides with the routing of the dialog's name.
    void setVisible(bool v) override;
    bool isloading() const { return _waitVisible; }
    void stopLoadTime();
    // The close button's handler; hides the dialog.
    virtual void onClose();
    // Runs the close button's handler; false when it was this class's own
    // (the dialog only hidden), true when the dialog's class has a close of
    // its own.
    bool runOwnClose();
    // Destroys the dialog: close hooks, class slot, cached layout, registry, disposal.
    virtual void Close();
    // Moves a control of the content panel onto the dialog, above the titles.
    void UppertoTop(const std::shared_ptr<VzComponent>& control);
    // Lets Close() empty the class's single-object slot.
    void bindInstance(std::function<void()> clearSlot) { clearInstance_ = std::move(clearSlot); }

    // ---- requests
    // The dialog's actions that wait for their replies (claims, buys, hand-ins):
    // a reply handler releases its action. A hold lasts until its reply or
    // the timeout, whether the dialog is hidden, closed or made again.
    const std::shared_ptr<ActionGate>& actionGate() const { return gate_; }
    // Binds a button to one of the dialog's actions.
    void gateButton(const std::shared_ptr<VzButton>& b, const ActionGate::Key& key);
    // A button whose every tap asks the server: bound to `key`, a tap runs
    // `send` only while the action is free, and the action is then held
    // (at least minGapMs, and until its reply or the timeout unless the
    // request gets no reply of its own: awaitReply false).
    void requestButton(const std::shared_ptr<VzButton>& b, const ActionGate::Key& key, std::function<void()> send,
                       int minGapMs = 0, bool awaitReply = true);

    // ---- hooks
    virtual void OnScriptMsg(const std::vector<std::string>& /*fields*/) {}
    virtual void titleFinish() {}
    virtual void EventRate(int /*rate*/) {}

    // ---- server commands
    void OnMsgBefore(const std::vector<std::string>& fields);
    void addComtoDialog(const std::vector<std::string>& fields);

    platform::DisplayObjectContainer::Ptr removeChild(platform::DisplayObject* child, bool dispose = false) override;
    platform::DisplayObjectContainer::Ptr removeChildAt(int index, bool dispose = false) override;
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<VzDialog>(); }
    void dispose() override;

    bool needSpaceClose = false;
    bool nComplete = true;
    bool isclosing = false;
    std::string xmlName;
    std::string m_nLuastr;
    int e_switch = 0;
    const std::shared_ptr<platform::Image>& titleImage() const { return m_titleimage; }
    const std::shared_ptr<platform::Image>& titleNameImage() const { return m_titlenameimage; }
    const std::shared_ptr<platform::Image>& topImage() const { return m_topImage; }

private:
    void countTitleCondition();
    void placeCloseBtn();
    void placeTitleImage();
    void placeTitleNameImage();
    void onTextureAdded(const std::string& atlas);
    void stopListening();

    std::string _name;
    bool _waitVisible = false;
    bool openHooksRan_ = false; // the waiting show ran the open hooks at its request
    std::shared_ptr<platform::Image> m_titleimage, m_titlenameimage, m_topImage;
    std::string m_titleimagename, m_titlenameimagename;
    bool m_nocloebtn = false;
    bool baseCloseRan_ = false;
    std::shared_ptr<VzButton> m_closebtn;
    std::string m_closeBg, m_closeIdx;
    int m_btnX = 0, m_btnY = 0;
    std::shared_ptr<VzContentPanel> _contentpanel;
    std::function<void()> clearInstance_;
    std::shared_ptr<ActionGate> gate_ = std::make_shared<ActionGate>();
    int restoredListener_ = 0;
    int addedListener_ = 0;
};

} // namespace client
