"""The demo world's friends, team mate and mail.

A scripted player stands beside the arrival cell. It accepts every team
invitation (10250 naming it): the player's look update (2/63) puts it in the
team as its captain, and the team information (10249) holds the player and
the scripted player. The player's friend list, blacklist and enemies (10/1)
are kept here: an add (10/3) puts the name on its list and is answered 10/4
code 0, a delete (10/10) takes it off and is answered 10/11 code 0, an agreed
friend request (10/6) adds the requester; an added friend opens the
add-friend window (its recommendations, 10/39, are three players). A few
seconds after entry a friend request (10/5) arrives and the new-mail count
(8/4) says two. The mailbox holds two mails, one with an item: the list
(8/1), a mail's detail (8/3), taking its item (8/7: the result 8/12 and the
item in the next free bag cell, 771) and deleting (8/8).
"""

import guild

MATE_ID = 9701
MATE_UID = "c525000000000000"
MATE_NAME = "[2区]小伙伴"
TEAM_ID = 77
REQUEST_AFTER_S = 2.0
REQUESTER = "[3区]求友者"
RECOMMENDED = [("推荐甲", 1, 1, 45), ("推荐乙", 2, 2, 52), ("[5区]推荐丙", 3, 1, 60)]
MAIL_ITEM = {"id": "a100000000000010", "base": 30001, "count": 3}
# The team mate's guild, one of the world's guilds (guild.py lists them all at
# entry): the relation list names it and the mate's sight carries its id, so
# the friends tab and the nearby-players page agree.
MATE_GUILD_ID = 2
MATE_GUILD = guild.NAMES[MATE_GUILD_ID - 1]


def _relation(name, level=40, job=1, sex=1, guild="", uid="0000000000000000"):
    return {"dwOnlyId": uid, "szName": name, "dwLevel": level, "btJob": job, "btSex": sex, "guildname": guild}


def _member(uid, name, job, sex, level):
    return {"dwOnlyId": uid, "szName": name, "job": job, "lvl": level, "HP": 100, "MaxHP": 100,
            "Feature": {"sex": sex, "job": job}, "btSex": sex}


class Social:
    def __init__(self, world):
        self.world = world
        self.lists = {0: [_relation(MATE_NAME, 48, 2, 2, MATE_GUILD, MATE_UID),
                          _relation("老朋友", 61, 3, 1, "", "c625000000000000")],
                      1: [_relation("捣乱者", 20, 1, 1)], 2: []}
        self.mails = [
            {"dwMailID": 7, "szSenderName": "系统", "szTitle": "开服奖励", "boRead": False, "boAccessory": True,
             "tSendTime": 1457352000, "boSystem": True,
             "szNotice": "欢迎来到本服，请收下<font color='#ffcc00'>开服奖励</font>。"},
            {"dwMailID": 9, "szSenderName": "老朋友", "szTitle": "好久不见", "boRead": False, "boAccessory": False,
             "tSendTime": 1457438400, "boSystem": False, "szNotice": "有空一起打怪<b>吗</b>？"},
        ]

    def _own(self):
        book = getattr(self.world.server, "roles", None)
        name = self.world.role_name(self.world.cfg.get("owner_name", "测试战士"))
        uid = (book.entered_id() if book is not None else None) or self.world.cfg["owner"]
        return name, uid

    def on_enter(self, player_cell):
        x, y = player_cell
        sight = {"dwTmpId": MATE_ID, "ncurx": x - 1, "ncury": y + 1, "nNowHp": 100, "nMaxHp": 100, "nNowMp": 50,
                 "nMaxMp": 50, "btDir": 2,
                 "feature": {"CretType": {"btCretType": 1, "dwCretTypeId": 0}, "dwClanId": MATE_GUILD_ID,
                             "btClanMaster": 0, "job": 2, "sex": 2, "dress": 0, "szShowName": MATE_NAME, "nLevel": 48,
                             "lifestate": 0}}
        self.world.later(REQUEST_AFTER_S, lambda: self.world.send([
            (2565, {"szName": REQUESTER, "szVerify": ""}), (2052, {"dwCount": 2})]))
        return [(573, sight)]

    def answer(self, number, f):
        if number == 10250 and f.get("szName") == MATE_NAME:
            name, uid = self._own()
            job, sex = self.world.role_look()
            # The new team reaches the player as its look update (team id and
            # captain flag), as it reaches everyone in sight.
            look = (575, {"dwTmpId": self.world.cfg["player"], "crettype": 1,
                          "feature": {"dwGroupId": TEAM_ID, "btGroupMaster": 1}})
            return [look, (10251, {"szInvitorName": name, "szMasterName": name, "dwGroupId": TEAM_ID, "boAllow": True,
                             "btErrorCode": 0}),
                    (10249, {"dwGroupId": TEAM_ID, "dwMasterId": uid,
                             "members": [_member(uid, name, job, sex, self.world.level), _member(MATE_UID, MATE_NAME, 2, 2, 48)]})]
        if number == 10249:
            return []
        if number == 2561:
            kind = f.get("btType", 0)
            return [(2562, {"btType": kind, "friendlist": list(self.lists.get(kind, []))})]
        if number == 2563:
            kind, name = f.get("btType", 0), f.get("szName", "")
            if kind in (0, 1) and name and all(e["szName"] != name for e in self.lists[kind]):
                self.lists[kind].append(_relation(name))
            answers = [(2564, {"btErrorCode": 0 if name else 3, "btType": kind, "szName": name})]
            if name and kind == 0:
                # As the game's scripts do after a friend is added: more to add.
                answers.append((2329, {"text": "luaopendialog_plus`ui.friend.addfriendsDialog"}))
            return answers
        if number == 2566:
            if f.get("boAgree") and f.get("szName"):
                self.lists[0].append(_relation(f["szName"], 33, 2, 1))
            return []
        if number == 2570:
            kind, name = f.get("btType", 0), f.get("szName", "")
            if kind in self.lists:
                self.lists[kind] = [e for e in self.lists[kind] if e["szName"] != name]
            return [(2571, {"btErrorCode": 0, "btType": kind, "szName": name})]
        if number == 2599:
            return [(2602, {"results": [{"_int64": "0000000000000000", "szName": n, "btJob": j, "btSex": s,
                                         "dwLevel": lv} for n, j, s, lv in RECOMMENDED]})]
        if number == 2049:
            return [(2050, {"bterrorcode": 0 if self.mails else 15,
                            "mails": [{k: m[k] for k in ("dwMailID", "szSenderName", "szTitle", "boRead",
                                                         "boAccessory", "tSendTime", "boSystem")}
                                      for m in self.mails]})]
        if number == 2051:
            mail = self._mail(f.get("dwMailID"))
            if mail is None:
                return [(2057, {"bterrorcode": 2})]
            mail["boRead"] = True
            items = [{"i64ItemID": MAIL_ITEM["id"], "dwBaseID": MAIL_ITEM["base"], "dwCount": MAIL_ITEM["count"],
                      "Location": {"btLocation": 3}}] if mail["boAccessory"] else []
            return [(2057, {"bterrorcode": 0, "dwMailID": mail["dwMailID"], "szSenderName": mail["szSenderName"],
                            "szTitle": mail["szTitle"], "szNotice": mail["szNotice"], "tSendTime": mail["tSendTime"],
                            "boRead": True, "boSystem": mail["boSystem"], "items": items})]
        if number == 2055:
            mail = self._mail(f.get("dwMailID"))
            if mail is None or not mail["boAccessory"]:
                return [(2060, {"bterrorcode": 2, "dwMailID": f.get("dwMailID", 0)})]
            mail["boAccessory"] = False
            return [(2060, {"bterrorcode": 0, "dwMailID": mail["dwMailID"]})] + self.world.into_bag(
                MAIL_ITEM["id"], MAIL_ITEM["base"], MAIL_ITEM["count"])
        if number == 2056:
            if f.get("bodeleteAll"):
                self.mails = [m for m in self.mails if m["boAccessory"]]
            else:
                gone = f.get("dwMailIDs0")
                self.mails = [m for m in self.mails if m["dwMailID"] != gone]
            return []
        return []

    def _mail(self, mail_id):
        for m in self.mails:
            if m["dwMailID"] == mail_id:
                return m
        return None
