#include "questMsg/NpcTalkDocument.h"

#include <sstream>

#include <pugixml.hpp>

#include "engine/VzXmlParse.h"

namespace client {

namespace {

// The server's text is parsed as plain XML: pugixml reads no DTD, fetches
// nothing and expands only the five predefined entities and character
// references, so a document cannot grow or reach outside itself.
constexpr unsigned kParse = pugi::parse_default;

bool parse(pugi::xml_document& doc, std::string_view xml)
{
    if (xml.size() > NpcTalkDocument::kMaxBytes) return false;
    if (!doc.load_buffer(xml.data(), xml.size(), kParse, pugi::encoding_utf8)) return false;
    // One root element, as a well-formed document has.
    int roots = 0;
    for (pugi::xml_node c = doc.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) ++roots;
    if (roots != 1) return false;
    // Depth limit, without recursion.
    std::vector<std::pair<pugi::xml_node, int>> stack{{doc.document_element(), 1}};
    while (!stack.empty()) {
        auto [n, depth] = stack.back();
        stack.pop_back();
        if (depth > NpcTalkDocument::kMaxDepth) return false;
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element) stack.emplace_back(c, depth + 1);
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
    if (!parse(doc, xml)) throw std::invalid_argument("not a well-formed talk document");
    const pugi::xml_node root = doc.document_element();
    NpcTalkDocument t;
    t.npcname = root.attribute("npcname").value();
    t.words = root.attribute("text").value();
    t.id = intOf(root, "id");

    std::string des3, luastr;
    // Every q below the root in document order.
    std::vector<pugi::xml_node> options;
    {
        std::vector<pugi::xml_node> stack;
        for (pugi::xml_node c = root.last_child(); c; c = c.previous_sibling())
            if (c.type() == pugi::node_element) stack.push_back(c);
        while (!stack.empty()) {
            pugi::xml_node n = stack.back();
            stack.pop_back();
            if (std::string_view(n.name()) == "q") options.push_back(n);
            for (pugi::xml_node c = n.last_child(); c; c = c.previous_sibling())
                if (c.type() == pugi::node_element) stack.push_back(c);
        }
    }
    t.content.des1 = t.words;
    for (const pugi::xml_node& q : options) {
        t.content.des2 += q.attribute("tt").value();
        des3 += std::string(q.attribute("t").value()) + "<br>";
        luastr += "lua#" + std::string(q.attribute("f").value()) + "%";
        if (*q.attribute("isn").value()) t.forActivityPanel = true;
        if (t.quest) continue;
        const int qid = intOf(q, "qid"), ty = intOf(q, "ty");
        if (qid <= 0 || !(ty == 0 || ty == 3 || ty == 4)) continue;
        QuestOption o;
        o.qid = qid;
        o.type = ty;
        o.mode = modeOf(q.attribute("f").value());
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
