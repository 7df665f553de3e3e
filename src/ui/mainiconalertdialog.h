#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "ui/control.h"

namespace client {

// One row of the invitation list: its kind, record and index in the HUD's list.
class mainiconalertcell : public VzPanel {
public:
    void setinfo(int kind, const control::Invitation& record, size_t index);
    // The row's text (markup; names escaped).
    static std::string textOf(int kind, const control::Invitation& record);
    int kind = -1;
    control::Invitation record;
    size_t index = 0;
};

// The list of several pending invitations of one kind (0 friend requests,
// 1 guild invitations, 2 team invitations), each with accept and refuse.
class mainiconalertdialog : public VzDialog {
public:
    static inline std::shared_ptr<mainiconalertdialog> instance;
    static mainiconalertdialog& getme();

    void setInfo(int kind);
    void Reflst() { setInfo(kind_); }
    void onClose() override;
    void answer(size_t row, bool accept);
    int kind() const { return kind_; }
    const std::vector<std::shared_ptr<mainiconalertcell>>& rows() const { return rows_; }

private:
    void LoadokInit() override;
    int kind_ = -1;
    std::vector<std::shared_ptr<mainiconalertcell>> rows_;
};

} // namespace client
