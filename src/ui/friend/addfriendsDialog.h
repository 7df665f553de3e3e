#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzPanel.h"

namespace client {

class stFindYiJianResult;

// One recommended player: picture, name and level, with its add button.
class friendsIcon : public VzPanel {
public:
    void setInfo(const stFindYiJianResult& entry);
    std::string name;
    std::function<void(friendsIcon&)> handle;
};

// The recommended friends (asked for once per instance, whoever builds it),
// each with an add button, add all and add by name.
class addfriendsDialog : public VzDialog {
public:
    static constexpr int SHEET = 16, FACE_TEMPLATE = 19, BTN_ADD_ALL = 9, BTN_ADD_NAME = 25, EDIT_NAME = 26,
                         BTN_HIDDEN = 8;
    static constexpr int FACE_PICTURE = 14, FACE_NAME = 13, FACE_LEVEL = 15, FACE_ADD = 18, FACE_HIDDEN = 22;
    static constexpr int FACES_A_ROW = 5, FACE_PITCH_X = 343, FACE_PITCH_Y = 120;

    static inline std::shared_ptr<addfriendsDialog> instance;
    static addfriendsDialog& getme();
    static void registerMaker();

    void LoadokInit() override;
    void onClose() override;

    void Rec_Lst(const std::vector<std::shared_ptr<stFindYiJianResult>>& list);
    void Rec_AddFriends() {}
    void addAll();
    void addByName();

    const std::vector<std::string>& names() const { return name_lst; }
    const std::vector<std::shared_ptr<friendsIcon>>& faces() const { return m_faces; }

private:
    std::vector<std::string> name_lst;
    std::vector<std::shared_ptr<friendsIcon>> m_faces;
    std::string cur_friendsObj;
};

} // namespace client
