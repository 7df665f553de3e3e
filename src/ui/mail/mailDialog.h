#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzPanel.h"
#include "network/StructBase.h"

namespace client {

class stMailSummary;
class stMailDetail;

// One row of the mail list, cloned from the layout's row template.
class mailpanel : public VzPanel {
public:
    static constexpr float DATE_RIGHT = 34;

    void setValue(const stMailSummary& mail);
    // Attachments taken: the read icon.
    void setAcced();
    void setRead();
    void setSelected(bool on);
    bool isSelected() const { return m_selected; }
    // Sends the delete request of this row's mail.
    void deleted() const;

    uint32_t m_dwMailID = 0;
    bool m_bIsAccessory = false;
    bool m_unread = false;
    std::function<void(mailpanel&)> handle;

private:
    void showState(bool read);
    bool m_selected = false;
};

// The mailbox: the list, the mail being read with its attachments and the
// take, delete and clear buttons. Its static ProcessMsg takes every message
// of command group 8 and keeps the HUD's new-mail icon current.
//
// The list is paged (PAGE_ROWS a page) over the whole list reply, so no mail
// falls out of it, and take all covers every mail of the reply. Clearing
// the mailbox asks first when mails still hold attachments, naming them.
class mailDialog : public VzDialog {
public:
    static constexpr int LIST = 9, BTN_TAKE_ALL = 10, BTN_CLEAR = 11, BTN_TAKE = 12, BTN_DELETE = 47;
    static constexpr int READ_SHEET = 24, BODY = 25, STRIP = 49, ROW_TEMPLATE = 28;
    static constexpr int ROW_NORMAL = 42, ROW_SELECTED = 43, ROW_BOX = 44, ROW_TITLE = 29, ROW_SENDER = 31,
                         ROW_DATE = 32, ROW_STATE = 45;
    static constexpr int BTN_PREV = 50, BTN_NEXT = 51, PAGE_LABEL = 52;
    static constexpr float ROW_HEIGHT = 110;
    static constexpr int ITEM_WIDTH = 102, ITEM_GAP = 20;
    static constexpr int PAGE_ROWS = 50;
    static constexpr const char* MAILEVENT_FRESHREAD = "MAILEVENT_FRESHREAD";

    static inline std::shared_ptr<mailDialog> instance;
    static mailDialog& getme();
    static void Init();
    static void reset();
    static void ProcessMsg(int ncmd, const Bytes& pbuf);

    // The date text of a send time: "2016.3.7" in local time.
    static std::string dateText(uint32_t seconds);

    void LoadokInit() override;
    void onClose() override;

    void addMail(const std::vector<const stMailSummary*>& mails);
    void readMail(const stMailDetail& detail);
    void selsect(mailpanel& row);
    void takeAll();
    void takeOpen();
    // The answer to a take of that mail came.
    void takeAnswered(uint32_t id);
    void deleteSelected();
    void clearAll();
    void showPage(int page);

    int unreadCount() const { return m_unread; }
    uint32_t openMailId() const { return m_openMail; }
    int page() const { return m_page; }
    int pageCount() const;
    const std::vector<std::shared_ptr<mailpanel>>& rows() const { return m_rows; }
    size_t mailCount() const { return m_mails.size(); }

private:
    // What the dialog keeps of a listed mail (the reply is cleared at once).
    struct Mail {
        uint32_t id = 0;
        std::string sender, title;
        uint32_t sent = 0;
        bool read = false, accessory = false;
        bool taken = false; // its attachments were taken: the read icon, unread or not
    };
    static constexpr const char* kTakeAll = "takeAll";
    static std::string takeKey(uint32_t id);
    bool take(uint32_t id);
    void onTaken(uint32_t mailId);
    void onDetail(const stMailDetail& detail);
    void clearReading();
    Mail* mail(uint32_t id);
    std::shared_ptr<mailpanel> rowOf(uint32_t id);

    std::vector<Mail> m_mails;
    std::vector<std::shared_ptr<mailpanel>> m_rows;
    std::weak_ptr<mailpanel> m_selected;
    uint32_t m_selectedId = 0;
    uint32_t m_openMail = 0;
    int m_unread = 0;
    int m_page = 1;
};

} // namespace client
