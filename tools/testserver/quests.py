"""The demo's main quest (the world's "quest" key, optional) and the talks of
its NPCs.

When the player enters the world the quest list (2311) brings one main quest
in progress whose target text walks to the scarecrow; the first kill
completes it (2307, status 2) with a target text that leads back to the NPC.

A visit of an NPC (1064) is answered with its talk (2309): the quest's NPC
says its plain words, or, once the quest is completed, offers the hand-in
with the quest's rewards; any other NPC of the world says its own words (the
recycling NPC 86's talk routes to the recycling panel on the client). The
hand-in (2305 naming the quest's function) is answered with the quest handed
in (2308, status 3) and the next quest (2306).

  {"quest": {"id": 1001, "name": "初入江湖", "npc": 103, "npc_name": "老兵", "status": 1,
             "target": "...", "done": "...", "rewards": [[30001, 5], ...],
             "next": {"id": 1002, "name": "...", "target": "..."}}}
"""

DEFAULT = {
    "id": 1001,
    "name": "初入江湖",
    # The status on entering: 2 enters with the quest completed (its NPC
    # offers the hand-in), 3 with it handed in.
    "status": 1,
    "npc": 103,
    "npc_name": "老兵",
    "target": "击败<font color='#ff6600'>稻草人</font>(0/1)<br>"
              "<a href=\"event:findpoint`3`49`22\"><u>前往稻草人</u></a>",
    "done": "击败<font color='#ff6600'>稻草人</font>(1/1)<br>"
            "<a href=\"event:findpoint`3`45`20\"><u>回去找老兵</u></a>",
    "talk": "年轻人,江湖险恶,先去试试身手吧。",
    "finish_talk": "干得不错!这些是给你的奖励,收下吧。",
    "rewards": [[30001, 5], [30002, 3], [10004, 1], [10301, 2]],
    "next": {"id": 1002, "name": "再试身手",
             "target": "击败<font color='#ff6600'>森林鸡</font>(0/2)<br>"
                       "<a href=\"event:findpoint`3`53`27\"><u>前往森林</u></a>"},
    # The other NPCs' words by their type id.
    "words": {"86": "把用不上的装备交给我,可以换取经验。"},
}


def _attr(text):
    """A text as a single-quoted XML attribute value."""
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace("'", "&apos;"))


class MainQuest:
    def __init__(self, spec):
        self.cfg = dict(DEFAULT)
        self.cfg.update(spec if isinstance(spec, dict) else {})
        self.completed = False
        self.handed_in = False

    def function(self):
        return "hand_%d" % self.cfg["id"]

    def on_enter(self):
        """The quest list of a player entering the world; status 3 enters with
        the quest handed in (no quest list, and kills complete nothing)."""
        self.completed = self.cfg["status"] in (2, 3)
        self.handed_in = self.cfg["status"] == 3
        if self.handed_in:
            return []
        record = {"id": self.cfg["id"], "questtype": 0, "queststatus": self.cfg["status"],
                  "questname": self.cfg["name"], "endnpcid": self.cfg["npc"], "dis": "初来乍到,先试试身手~~",
                  "targetdis": self.cfg["done"] if self.completed else self.cfg["target"],
                  "jiangli": "<j>" + "".join("<i id='%d' co='%d'/>" % (i, c) for i, c in self.cfg["rewards"])
                             + "</j>"}
        return [(2311, {"infos": [record]})]

    def on_kill(self):
        """The first kill completes the quest."""
        if self.completed:
            return []
        self.completed = True
        return [(2307, {"id": self.cfg["id"], "queststatus": 2, "targetdis": self.cfg["done"]})]

    def talk(self, npc_type):
        """The talk document of an NPC of that type id."""
        if npc_type == self.cfg["npc"]:
            name = _attr(self.cfg["npc_name"])
            if self.completed and not self.handed_in:
                items = "".join("<i id='%d' co='%d'/>" % (i, c) for i, c in self.cfg["rewards"])
                return ("<r npcname='%s' text='%s' id='%d'><quest><q qid='%d' ty='0' f='questfinish' text='%s'>"
                        "<j>%s</j></q><e qid='%d' f='%s'/></quest></r>"
                        % (name, _attr(self.cfg["talk"]), npc_type, self.cfg["id"],
                           _attr(self.cfg["finish_talk"]), items, self.cfg["id"], self.function()))
            return "<r npcname='%s' text='%s' id='%d'/>" % (name, _attr(self.cfg["talk"]), npc_type)
        words = self.cfg["words"].get(str(npc_type), "")
        return "<r npcname='' text='%s' id='%d'/>" % (_attr(words), npc_type)

    def on_select(self, funcname):
        """The hand-in: the quest goes and the next one comes."""
        if funcname != self.function() or not self.completed or self.handed_in:
            return []
        self.handed_in = True
        nxt = self.cfg["next"]
        record = {"id": nxt["id"], "questtype": 0, "queststatus": 1, "questname": nxt["name"],
                  "endnpcid": self.cfg["npc"], "targetdis": nxt["target"]}
        return [(2308, {"id": self.cfg["id"], "queststatus": 3}), (2306, {"info": record})]
