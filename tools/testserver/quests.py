"""The demo's main quest (the world's "quest" key, optional).

When the player enters the world the quest list (2311) brings one main quest
in progress whose target text walks to the scarecrow; the first kill
completes it (2307, status 2) with a target text that leads back to the NPC.

  {"quest": {"id": 1001, "name": "初入江湖", "npc": 103,
             "target": "...", "done": "..."}}
"""

DEFAULT = {
    "id": 1001,
    "name": "初入江湖",
    "npc": 103,
    "target": "击败<font color='#ff6600'>稻草人</font>(0/1)<br>"
              "<a href=\"event:findpoint`3`49`22\"><u>前往稻草人</u></a>",
    "done": "击败<font color='#ff6600'>稻草人</font>(1/1)<br>"
            "<a href=\"event:findpoint`3`45`20\"><u>回去找老兵</u></a>",
}


class MainQuest:
    def __init__(self, spec):
        self.cfg = dict(DEFAULT)
        self.cfg.update(spec if isinstance(spec, dict) else {})
        self.completed = False

    def on_enter(self):
        """The quest list of a player entering the world."""
        self.completed = False
        record = {"id": self.cfg["id"], "questtype": 0, "queststatus": 1, "questname": self.cfg["name"],
                  "endnpcid": self.cfg["npc"], "dis": "初来乍到,先试试身手~~", "targetdis": self.cfg["target"],
                  "jiangli": "<i id='30001' co='5'/>"}
        return [(2311, {"infos": [record]})]

    def on_kill(self):
        """The first kill completes the quest."""
        if self.completed:
            return []
        self.completed = True
        return [(2307, {"id": self.cfg["id"], "queststatus": 2, "targetdis": self.cfg["done"]})]
