"""The test server's team mate, friend lists and mailbox (social.py), without sockets."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testserver"))

import social  # noqa: E402
import tables  # noqa: E402
import world  # noqa: E402


def make_world():
    w = world.World(None, {"social": True})
    w.sent = []
    w.later_calls = []
    w.send = lambda items: w.sent.extend(items)
    w.later = lambda s, fn: w.later_calls.append(fn)
    return w


class SocialServerTest(unittest.TestCase):
    def setUp(self):
        self.w = make_world()
        self.s = self.w.social
        self.registry = tables.load()

    def encodable(self, answers):
        for number, fields in answers:
            self.registry.encode_body(number, fields)
        return answers

    def test_the_mate_stands_by_the_arrival_and_accepts_an_invitation_with_both_in_the_team(self):
        self.assertEqual(self.s.on_enter((47, 22))[0][0], 573)
        self.w.later_calls.pop()()
        self.assertEqual([n for n, _ in self.w.sent], [2565, 2052])
        self.assertEqual(self.s.answer(10250, {"szName": "别人"}), [])
        answers = self.encodable(self.s.answer(10250, {"szName": social.MATE_NAME}))
        self.assertEqual([n for n, _ in answers], [575, 10251, 10249])
        # The player's own look: in the team, as its captain.
        look = answers[0][1]
        self.assertEqual((look["dwTmpId"], look["feature"]), (self.w.cfg["player"], {"dwGroupId": social.TEAM_ID, "btGroupMaster": 1}))
        team = answers[2][1]
        self.assertEqual([m["szName"] for m in team["members"]], ["测试战士", social.MATE_NAME])
        self.assertEqual(team["dwMasterId"], team["members"][0]["dwOnlyId"])

    def test_the_players_team_row_has_the_roles_own_job_sex_and_level(self):
        # The row said a level-80 warrior for a level-12 mage.
        import roles

        class Server:
            pass
        server = Server()
        server.roles = roles.RoleBook(server, {}, 0)
        server.roles.send = lambda conn, items: None
        server.roles.on_message(None, 300, {"playerinfo": {"szName": "新法师", "Feature": {"job": 2, "sex": 2}}})
        server.roles.on_message(None, 261, {"szPlayerName": "新法师"})
        w = world.World(server, {"social": True, "level": 12})
        w.level += 1  # a level gained on the way
        team = w.social.answer(10250, {"szName": social.MATE_NAME})[-1][1]
        me = team["members"][0]
        self.assertEqual((me["szName"], me["job"], me["lvl"], me["btSex"], me["Feature"]), ("新法师", 2, 13, 2, {"sex": 2, "job": 2}))
        self.encodable([(10249, team)])

    def test_friends_are_added_deleted_and_listed_by_kind(self):
        names = lambda kind: [e["szName"] for e in self.s.answer(2561, {"btType": kind})[0][1]["friendlist"]]
        self.assertEqual(len(names(0)), 2)
        self.assertEqual(self.encodable(self.s.answer(2563, {"btType": 0, "szName": "新朋友"}))[0][1]["btErrorCode"], 0)
        self.assertIn("新朋友", names(0))
        self.s.answer(2566, {"szName": social.REQUESTER, "boAgree": True})
        self.assertIn(social.REQUESTER, names(0))
        self.assertEqual(self.s.answer(2570, {"btType": 0, "szName": "新朋友"})[0][0], 2571)
        self.assertNotIn("新朋友", names(0))
        self.assertEqual(names(1), ["捣乱者"])
        self.assertEqual(len(self.encodable(self.s.answer(2599, {}))[0][1]["results"]), 3)
        self.encodable(self.s.answer(2561, {"btType": 0}))

    def test_a_mails_item_is_taken_once_into_the_bag(self):
        mails = self.encodable(self.s.answer(2049, {}))[0][1]["mails"]
        self.assertEqual([(m["dwMailID"], m["boAccessory"]) for m in mails], [(7, True), (9, False)])
        detail = self.encodable(self.s.answer(2051, {"dwMailID": 7}))[0][1]
        self.assertEqual(len(detail["items"]), 1)
        taken = self.encodable(self.s.answer(2055, {"dwMailID": 7}))
        self.assertEqual([n for n, _ in taken], [2060, 771])
        self.assertEqual(taken[0][1]["bterrorcode"], 0)
        self.assertIn(social.MAIL_ITEM["id"], self.w.bag)
        self.assertEqual(self.s.answer(2055, {"dwMailID": 7})[0][1]["bterrorcode"], 2, "taken once")
        self.s.answer(2056, {"bodeleteAll": False, "dwMailIDs0": 9})
        self.assertEqual([m["dwMailID"] for m in self.s.answer(2049, {})[0][1]["mails"]], [7])


if __name__ == "__main__":
    unittest.main()
