#include "questMsg/NpcTalkDocument.h"

#include <cstring>

#include <pugixml.hpp>

#include "engine/VzXmlParse.h"

namespace client {

namespace {

// The server's text is parsed as plain XML: pugixml reads no DTD, fetches
// nothing and expands only the five predefined entities and character
// references, so a document cannot grow or reach outside itself.
constexpr unsigned kParse = pugi::parse_default;

// Parses the document and checks that it has one root element.
bool load(pugi::xml_document& doc, std::string_view xml)
{
    if (!doc.load_buffer(xml.data(), xml.size(), kParse, pugi::encoding_utf8)) return false;
    int roots = 0;
    for (pugi::xml_node c = doc.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) ++roots;
    return roots == 1;
}

bool has(std::string_view s, std::string_view w) { return s.find(w) != std::string_view::npos; }

int intOf(const pugi::xml_node& n, const char* attr) { return VzXmlParse::getIntFromXmlString(n.attribute(attr)); }

// Collects the sink for pugixml's printing into a string.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// The one walk of a talk document (pugixml's own, without recursion, so any
// depth is safe): every q option in document order and the entries of the
// root's quest lists.
struct TalkWalk : pugi::xml_tree_walker {
    NpcTalkDocument& t;
    std::string des3, luastr;
    // The root child being walked is a quest list.
    bool inQuestList = false;
    bool firstOption = true;

    TalkWalk(NpcTalkDocument& doc, size_t size) : t(doc) {
        des3.reserve(size / 4);
        luastr.reserve(size / 2);
    }

    bool for_each(pugi::xml_node& n) override {
        const int d = depth();
        // With these parse flags only elements have names (text and CDATA
        // nodes have none; comments, declarations and doctypes are not kept).
        const char* name = n.name();
        if (!*name) return true;
        if (d == 0) inQuestList = std::strcmp(name, "quest") == 0;
        const bool entry = d == 1 && inQuestList;
        if (name[0] == 'q' && !name[1]) option(n);
        if (entry) {
            // The hand-in function: the "f" of the last list entry with a qid above 0.
            const char *qid = nullptr, *f = nullptr;
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
                const char* an = a.name();
                if (an[0] == 'f' && !an[1]) {
                    if (!f) f = a.value();
                } else if (an[0] == 'q' && an[1] == 'i' && an[2] == 'd' && !an[3]) {
                    if (!qid) qid = a.value();
                }
            }
            if (qid && VzXmlParse::getIntFromXmlString(qid) > 0) t.questFunction = f ? f : "";
        }
        return true;
    }

    void option(const pugi::xml_node& q) {
        // One pass over the option's attributes. Of a repeated name the last
        // counts, but the words are the first "text", as a lookup by name finds it.
        const char *tt = nullptr, *caption = nullptr, *f = nullptr, *isn = nullptr, *qid = nullptr, *ty = nullptr,
                   *text = nullptr;
        for (pugi::xml_attribute a = q.first_attribute(); a; a = a.next_attribute()) {
            const char* an = a.name();
            const char** slot = nullptr;
            switch (an[0]) {
            case 't':
                if (!an[1]) slot = &caption;
                else if (!an[2]) slot = an[1] == 't' ? &tt : an[1] == 'y' ? &ty : nullptr;
                else if (an[1] == 'e' && an[2] == 'x' && an[3] == 't' && !an[4]) slot = &text;
                break;
            case 'f':
                if (!an[1]) slot = &f;
                break;
            case 'i':
                if (an[1] == 's' && an[2] == 'n' && !an[3]) slot = &isn;
                break;
            case 'q':
                if (an[1] == 'i' && an[2] == 'd' && !an[3]) slot = &qid;
                break;
            default: break;
            }
            if (slot && (slot != &text || !text)) *slot = a.value();
        }
        if (tt) t.content.des2 += tt;
        if (caption) des3 += caption;
        des3 += "<br>";
        luastr += "lua#";
        if (f) luastr += f;
        luastr += '%';
        if (isn && *isn) t.forActivityPanel = true;
        if (t.quest || !qid || !*qid) return;
        const int id = VzXmlParse::getIntFromXmlString(qid), type = ty ? VzXmlParse::getIntFromXmlString(ty) : 0;
        if (id <= 0 || !(type == 0 || type == 3 || type == 4)) return;
        NpcTalkDocument::QuestOption o;
        o.qid = id;
        o.type = type;
        o.mode = NpcTalkDocument::modeOf(f ? f : "");
        t.words = text ? text : "";
        // The reward list: the option's one j element, when it has an element inside.
        pugi::xml_node j = q.child("j");
        if (j && !j.next_sibling("j") &&
            j.find_child([](const pugi::xml_node& c) { return c.type() == pugi::node_element; })) {
            StringWriter out;
            j.print(out, "", pugi::format_raw);
            o.rewards = std::move(out.out);
        }
        t.quest = std::move(o);
    }
};

} // namespace

NpcTalkDocument::Mode NpcTalkDocument::modeOf(std::string_view f)
{
    Mode m = Mode::Plain;
    if (has(f, "questfinish")) m = Mode::HandIn;
    if (has(f, "queststart")) m = Mode::Accept;
    if (has(f, "exit")) m = Mode::Plain;
    return m;
}

NpcTalkDocument NpcTalkDocument::read(std::string_view xml)
{
    pugi::xml_document doc;
    if (!load(doc, xml)) throw std::invalid_argument("not a well-formed talk document");
    pugi::xml_node root = doc.document_element();
    NpcTalkDocument t;
    t.npcname = root.attribute("npcname").value();
    t.words = root.attribute("text").value();
    t.id = intOf(root, "id");
    t.content.des1 = t.words;
    TalkWalk walk(t, xml.size());
    root.traverse(walk);
    if (walk.des3.size() > 4) walk.des3.resize(walk.des3.size() - 4);
    if (walk.luastr.size() > 4) walk.luastr.pop_back();
    t.content.des3 = std::move(walk.des3);
    t.content.luastr = std::move(walk.luastr);
    return t;
}

std::vector<RewardItem> NpcTalkDocument::readRewards(std::string_view xml)
{
    std::vector<RewardItem> out;
    pugi::xml_document doc;
    if (!load(doc, xml)) return out;
    for (pugi::xml_node i = doc.document_element().child("i"); i; i = i.next_sibling("i"))
        out.push_back({intOf(i, "id"), intOf(i, "co")});
    return out;
}

} // namespace client
