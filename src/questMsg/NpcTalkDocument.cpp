#include "questMsg/NpcTalkDocument.h"

#include <cstring>
#include <sstream>

#include <pugixml.hpp>

#include "engine/VzXmlParse.h"

namespace client {

namespace {

// The server's text is parsed as plain XML: pugixml reads no DTD, fetches
// nothing and expands only the five predefined entities and character
// references, so a document cannot grow or reach outside itself.
constexpr unsigned kParse = pugi::parse_default;

// Parses and checks the document; with `options`, also collects every q
// element below the root in document order (one walk serves both).
bool parse(pugi::xml_document& doc, std::string_view xml, std::vector<pugi::xml_node>* options = nullptr)
{
    if (xml.size() > NpcTalkDocument::kMaxBytes) return false;
    if (!doc.load_buffer(xml.data(), xml.size(), kParse, pugi::encoding_utf8)) return false;
    // One root element, as a well-formed document has.
    int roots = 0;
    for (pugi::xml_node c = doc.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) ++roots;
    if (roots != 1) return false;
    // A walk in document order without recursion or a stack; the depth is
    // limited.
    const pugi::xml_node root = doc.document_element();
    pugi::xml_node n = root;
    int depth = 1;
    for (;;) {
        if (n != root && options && n.type() == pugi::node_element && std::string_view(n.name()) == "q")
            options->push_back(n);
        if (pugi::xml_node c = n.first_child()) {
            if (++depth > NpcTalkDocument::kMaxDepth) return false;
            n = c;
            continue;
        }
        while (n != root && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (n == root) break;
        n = n.next_sibling();
    }
    return true;
}

bool has(std::string_view s, std::string_view w) { return s.find(w) != std::string_view::npos; }

int intOf(const pugi::xml_node& n, const char* attr) { return VzXmlParse::getIntFromXmlString(n.attribute(attr)); }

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
    std::vector<pugi::xml_node> options;
    if (!parse(doc, xml, &options)) throw std::invalid_argument("not a well-formed talk document");
    const pugi::xml_node root = doc.document_element();
    NpcTalkDocument t;
    t.npcname = root.attribute("npcname").value();
    t.words = root.attribute("text").value();
    t.id = intOf(root, "id");

    std::string des3, luastr;
    des3.reserve(xml.size() / 4);
    luastr.reserve(xml.size() / 2);
    t.content.des1 = t.words;
    for (const pugi::xml_node& q : options) {
        // One pass over the option's attributes.
        const char *tt = "", *caption = "", *f = "", *isn = "", *qid = "", *ty = "";
        for (pugi::xml_attribute a = q.first_attribute(); a; a = a.next_attribute()) {
            const char* name = a.name();
            switch (name[0]) {
            case 't':
                if (!name[1]) caption = a.value();
                else if (name[1] == 't' && !name[2]) tt = a.value();
                else if (name[1] == 'y' && !name[2]) ty = a.value();
                break;
            case 'f':
                if (!name[1]) f = a.value();
                break;
            case 'i':
                if (std::strcmp(name, "isn") == 0) isn = a.value();
                break;
            case 'q':
                if (std::strcmp(name, "qid") == 0) qid = a.value();
                break;
            default: break;
            }
        }
        t.content.des2 += tt;
        des3 += caption;
        des3 += "<br>";
        luastr += "lua#";
        luastr += f;
        luastr += '%';
        if (*isn) t.forActivityPanel = true;
        if (t.quest || !*qid) continue;
        const int id = VzXmlParse::getIntFromXmlString(qid), type = VzXmlParse::getIntFromXmlString(ty);
        if (id <= 0 || !(type == 0 || type == 3 || type == 4)) continue;
        QuestOption o;
        o.qid = id;
        o.type = type;
        o.mode = modeOf(f);
        t.words = q.attribute("text").value();
        std::vector<pugi::xml_node> js;
        for (pugi::xml_node j = q.child("j"); j; j = j.next_sibling("j")) js.push_back(j);
        if (js.size() == 1 && js.front().find_child([](const pugi::xml_node& c) { return c.type() == pugi::node_element; })) {
            std::ostringstream out;
            js.front().print(out, "", pugi::format_raw);
            o.rewards = out.str();
        }
        t.quest = std::move(o);
    }
    if (des3.size() > 4) des3.resize(des3.size() - 4);
    if (luastr.size() > 4) luastr.pop_back();
    t.content.des3 = std::move(des3);
    t.content.luastr = std::move(luastr);

    for (pugi::xml_node list = root.child("quest"); list; list = list.next_sibling("quest"))
        for (pugi::xml_node e = list.first_child(); e; e = e.next_sibling())
            if (e.type() == pugi::node_element && intOf(e, "qid") > 0) t.questFunction = e.attribute("f").value();
    return t;
}

std::vector<RewardItem> NpcTalkDocument::readRewards(std::string_view xml)
{
    std::vector<RewardItem> out;
    pugi::xml_document doc;
    if (!parse(doc, xml)) return out;
    for (pugi::xml_node i = doc.document_element().child("i"); i; i = i.next_sibling("i"))
        out.push_back({intOf(i, "id"), intOf(i, "co")});
    return out;
}

} // namespace client
