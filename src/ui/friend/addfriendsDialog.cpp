/*
 * Shows recommended players as a grid of cards and sends friend requests for them. Loading the
 * dialog asks the server for recommendations; the entries come in through Rec_Lst, which copies
 * the names and builds a card for each entry that is not null. A card's button, addAll and
 * addByName end in addFriend, which sends one request for one name. LoadokInit hides the template
 * that Rec_Lst clones, so a new card is made visible explicitly.
 */
#include "ui/friend/addfriendsDialog.h"

#include "component/VzButton.h"
#include "component/VzEdit.h"
#include "component/VzLabel.h"
#include "component/VzTouchSheet.h"
#include "engine/VzFilter.h"
#include "ui/DialogBits.h"
#include "ui/friend/MsgDef/RelationMessages.h"
#include "ui/friend/SocialBits.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr const char* kName = "addfriendsDialog";
constexpr const char* kLayout = "Addfriendsdialog";

void addFriend(const std::string& name) { social::askToAdd(RelationList::LIST_FRIEND, name); }

} // namespace

// The widgets are looked up by id inside the panel, so the card must have been cloned from the
// template first.
void friendsIcon::setInfo(const stFindYiJianResult& entry)
{
    name = entry.GetString("szName");
    if (auto l = bits::find<VzLabel>(*this, addfriendsDialog::FACE_NAME)) l->setText(name);
    if (auto l = bits::find<VzLabel>(*this, addfriendsDialog::FACE_LEVEL)) {
        l->setText(std::to_string(uint32_t(entry.GetInt("dwLevel"))));
        l->setNativeFilter({VzFilter::nameNativeFilter});
    }
    if (auto p = bits::find<VzPanel>(*this, addfriendsDialog::FACE_PICTURE)) {
        // Job 2 with sex 2 gives 2 + 3 = 5, so friend_icon_5; a look outside the table gives an
        // empty name and hides the picture.
        const std::string face = social::tripleFace("friend_icon_", int(entry.GetInt("btJob")), int(entry.GetInt("btSex")));
        if (!face.empty()) p->setBgImage(face, "1");
        p->setVisible(!face.empty());
    }
    if (auto p = bits::find<VzPanel>(*this, addfriendsDialog::FACE_HIDDEN)) p->setVisible(false);
}

addfriendsDialog& addfriendsDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<addfriendsDialog>();
        // Dropping the static pointer lets the next getme build a fresh dialog.
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build(kLayout, instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

void addfriendsDialog::registerMaker()
{
    auto maker = []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    };
    // The server shows this window by its class name ("ui.friend.addfriendsDialog",
    // from the client's dialog table) and by nothing else: a plain dialog
    // message finds it hidden (built by an add result) and closes it.
    LuaScript::registerDialog(kName, maker);
}

void addfriendsDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto b = getButton(BTN_ADD_ALL)) b->addActionListener([this](platform::Event&) { addAll(); });
    if (auto b = getButton(BTN_ADD_NAME)) b->addActionListener([this](platform::Event&) { addByName(); });
    if (auto b = getButton(BTN_HIDDEN)) b->setVisible(false);
    if (auto t = getPanel(FACE_TEMPLATE)) t->setVisible(false);
    if (auto s = getTouchSheet(SHEET)) {
        s->setStyle(VzTouchSheet::TOUCH_STYLE_VERTICAL);
        s->setCross(false);
    }
    stRelationAdvertiseFriend ask;
    ask.send();
    ask.Clear();
}

void addfriendsDialog::onClose() { Close(); }

void addfriendsDialog::Rec_Lst(const std::vector<std::shared_ptr<stFindYiJianResult>>& list)
{
    // Names are copied out as strings, so addAll does not depend on the message's entries staying
    // filled.
    name_lst.clear();
    for (const auto& e : list)
        if (e) name_lst.push_back(e->GetString("szName"));
    auto sheet = getTouchSheet(SHEET);
    if (sheet) sheet->Clear(true);
    m_faces.clear();
    auto tmpl = getPanel(FACE_TEMPLATE);
    auto content = std::make_shared<VzPanel>();
    int i = 0;
    for (const auto& e : list) {
        if (!e) continue;
        auto face = std::make_shared<friendsIcon>();
        if (tmpl) bits::cloneRow(*face, *tmpl);
        face->setVisible(true);
        face->setInfo(*e);
        // i counts only the entries that are not null, so the grid has no gaps: the eighth card, i
        // = 7, lands in column 2, row 1, at 686, 120.
        face->setPosition(float((i % FACES_A_ROW) * FACE_PITCH_X), float((i / FACES_A_ROW) * FACE_PITCH_Y));
        face->handle = [this](friendsIcon& f) {
            cur_friendsObj = f.name;
            addFriend(f.name);
        };
        // The button belongs to the face, so a shared pointer held by its listener would form a
        // cycle and keep the face alive.
        std::weak_ptr<friendsIcon> weak = face;
        if (auto b = bits::find<VzButton>(*face, FACE_ADD))
            b->addActionListener([weak](platform::Event& ev) {
                ev.stopPropagation();
                if (auto f = weak.lock(); f && f->handle) f->handle(*f);
            });
        content->addChild(face);
        m_faces.push_back(face);
        ++i;
    }
    if (sheet) sheet->addChild(content);
}

void addfriendsDialog::addAll()
{
    // One request a name.
    for (const auto& n : name_lst) addFriend(n);
}

void addfriendsDialog::addByName()
{
    if (auto e = getEdit(EDIT_NAME)) addFriend(e->text());
}

} // namespace client
