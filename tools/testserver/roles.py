"""The role book of a scenario (the scenario's "roles" key): the answers of the
login road that carry the name of the player's own role, so that a role made
on the role-creation screen is the one that enters the map.

- role creation (300): the role comes back with the name, job and sex the
  client sent: the creation answer (301, code 0) and the account's new role
  list (304) holding that role;
- role choice (263): the answer (264) names the chosen role and points at this
  server's game port;
- game login (261): the login answer (262) and the map entry (513) under the
  name the client logs in with;
- the map confirmed (521): the player's own look (552: job and sex) when the
  book knows the role's (a role made here, or one of "looks"), so that the
  player plays the job chosen on the screens (the client takes the job from
  the server, not from its role list).

The scenario's own replies to these messages should be left out: both would
answer. Replies to the same message that the scenario still has (the bag after
261, for one) are written after these.

The value is an object; every key is optional:
  {"map": 1000, "map_file": 1000, "player": 5001, "start": [47, 22], "map_name": "...",
   "created_level": 1, "created_map": 3, "create_time": 1600000000,
   "ids": {"role name": "0100000000000000"},
   "looks": {"role name": {"job": 2, "sex": 1}}}
"ids" are the ids of the roles the scenario's own role lists (260) hold, and
"looks" their jobs and sexes; a created role gets a new id and keeps the job
and sex it was made with.
"""

import asyncio

import packets

DEFAULT = {
    "map": 1000,
    "player": 5001,
    "start": [47, 22],
    "map_name": "银杏村",
    "created_level": 1,
    "created_map": 3,
    "create_time": 1600000000,
    "ids": {},
    "looks": {},
}


class RoleBook:
    def __init__(self, server, spec, game_port):
        self.server = server
        self.cfg = dict(DEFAULT)
        self.cfg.update(spec if isinstance(spec, dict) else {})
        self.game_port = game_port
        self.next_id = 3
        self.ids = dict(self.cfg["ids"])  # role name -> its 8-byte id (hex)
        self.looks = {name: dict(look) for name, look in self.cfg["looks"].items() if isinstance(look, dict)}
        self.entered = None  # the role of the last game login

    def _id_of(self, name):
        if name not in self.ids:
            self.ids[name] = "%02x00000000000000" % (self.next_id % 256)
            self.next_id += 1
        return self.ids[name]

    def entered_id(self):
        """The id of the role of the last game login, or None."""
        return self.ids.get(self.entered) if self.entered else None

    def send(self, conn, items):
        """Messages [(number, fields), ...] to the client, in one write."""
        if conn is None or conn.closed:
            return
        out = []
        for number, fields in items:
            body = self.server.registry.encode_body(number, fields)
            out.append(packets.Outgoing(packets.encode_plain(body), number, self.server.registry.lookup(number).name))
        asyncio.ensure_future(self._write(conn, out))

    async def _write(self, conn, out):
        try:
            await self.server._write(conn, out, "roles")
        except Exception as e:  # the client went away
            self.server.recorder.write({"event": "roles", "note": "send failed: %s" % e})

    def on_message(self, conn, number, fields):
        fields = fields or {}
        if number == 300:
            self._create(conn, fields)
        elif number == 263:
            name = fields.get("szName", "")
            self.send(conn, [(264, {"szName": name, "ip": "7f000001", "port": self.game_port,
                                    "dwUserOnlyId": self._id_of(name)})])
        elif number == 261:
            name = fields.get("szPlayerName", "")
            self.entered = name
            x, y = self.cfg["start"]
            self.send(conn, [
                (262, {}),
                (513, {"location": {"mapid": self.cfg["map"], "ncurx": x, "ncury": y},
                       "dwTmpId": self.cfg["player"], "dwMapFileID": self.cfg.get("map_file", self.cfg["map"]),
                       "szName": name, "szMapName": self.cfg["map_name"],
                       "dwPlayerCreateTime": self.cfg["create_time"]}),
            ])

        elif number == 521 and self.entered in self.looks:
            look = self.looks[self.entered]
            # The look keeps the guild the world's player leads (the world answers first).
            world = getattr(self.server, "world", None)
            clan = world.guilds.own_id() if world is not None else 0
            # On the war's map the player stands in its camp (the war's score bar reads it).
            camp = world.battle.camp() if world is not None else 0
            self.send(conn, [(552, {"dwTmpId": self.cfg["player"], "crettype": 1, "feature": {
                "btCretType": 1, "dwClanId": clan, "btClanMaster": 3 if clan else 0, "btBattleCamp": camp,
                "Feature": {"job": look.get("job", 1), "sex": look.get("sex", 1)}}})])

    def _create(self, conn, fields):
        info = fields.get("playerinfo") or {}
        name = info.get("szName", "")
        feature = info.get("Feature") or {}
        account = fields.get("szAccount", "")
        role_id = self._id_of(name)
        self.looks[name] = {"job": feature.get("job", 1), "sex": feature.get("sex", 1)}
        role = {"szName": name, "nlevel": self.cfg["created_level"], "mapid": self.cfg["created_map"],
                "Feature": {"sex": feature.get("sex", 1), "job": feature.get("job", 1)},
                "dwUserOnlyId": role_id, "lastlogintime": 300}
        self.send(conn, [
            (301, {"errorcode": 0, "szPlayerName": name, "szAccount": account, "dwUserOnlyId": role_id}),
            (304, {"nCurrSelPlayer": 0, "roles": [role]}),
        ])
