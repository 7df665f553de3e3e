"""The test server's world message tables against the protocol's sizes and
the compact encoding of masked appearances."""

import os
import struct
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "testserver"))

import tables  # noqa: E402
from fields import FieldError  # noqa: E402

# Message number: (class, bytes of the fixed fields after cmd and subcmd).
BODIES = {
    514: ("AvaterInSightCreationDecoder", 254), 515: ("AvaterInSightDecreationDecoder", 6),
    516: ("stCretFeatureEx", 8), 542: ("AvaterMoveEncoder", 13), 543: ("AvaterMoveDecoder", 19),
    545: ("AvatarMapMoveDecoder", 12), 552: ("AvaterIconDecoder", 118),
    562: ("AvatorMagicEncoder", 20), 563: ("AvatorMagicDecoder", 19),
    564: ("LifeOrMagicChangeDecoder", 29), 572: ("AvaterstMapCreateMonster", 26),
    573: ("AvaterstMapCreatePlayer", 41), 574: ("stMapCreatePet", 74),
    575: ("stNewCreatureChangeFeature", 13), 582: ("CretLifestateChangeDecoder", 7),
    662: ("AvatorSpellDecoder", 25), 663: ("AvaterBeatenDecoder", 34),
    664: ("AvatorNextHitEffectDecoder", 14), 670: ("MapMagicEventAdd", 16),
    671: ("MapMagicEventDel", 12), 676: ("AvatarSpellChangeDecoder", 17),
    679: ("stCretPkModelEnDecoder", 1), 683: ("stCretSafeZoneTypeDecoder", 4),
    685: ("stCretPetDie", 5),
    566: ("GoldChangeDecoder", 9), 567: ("ExperienceUpDecoder", 16), 568: ("GradeUpDecoder", 25),
    569: ("ChatMessageEnDecoder", 143), 571: ("AvatorAbilityDecoder", 348),
    576: ("AvatarBaseAbilityDecoder", 122), 583: ("stCretNGValueChange", 16),
    585: ("stCretBaseAbility", 176), 603: ("AvatarguildJiFenDecoder", 8),
    620: ("AvatarUseItemEncoder", 16), 648: ("stTipMsg", 4),
    655: ("stCretChuanNeigongzhifasong", 12), 656: ("stCretChuanNeiGongAddExp", 4),
    657: ("AvatarguildgongxianDecoder", 8), 666: ("AvatarSetSkillShortCutsEnDeCoder", 19),
    667: ("AvatarDelSkillShortCutsEnDeCoder", 17), 669: ("MapItemEventDel", 12),
    672: ("AvatarPickItemEndecoder", 13), 681: ("stSkillSetCmd", 6),
    687: ("stCretGetAbility", 176), 694: ("stCretBindGoldChangeCmd", 9),
    696: ("MapItemEventAdd", 33), 774: ("SHItemArrangeEncoder", 1),
    789: ("AvatarUseItemDecoder", 9),
}

RECORDS = {
    "stARpgAbility": 172, "stSimpleFeature": 15, "stCretFeature": 113,
    "NewFeatureCretType": 5, "NewCreatureFeature": 129, "stCretLocation": 10,
    "stCretFeatureEXItem": 12, "stShortCuts": 16,
}


class WorldTablesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.reg = tables.load()

    def test_every_message_has_its_name_and_fixed_size(self):
        for number, (name, body) in BODIES.items():
            with self.subTest(number=number):
                table = self.reg.lookup(number)
                self.assertIsNotNone(table)
                self.assertEqual(table.name, name)
                self.assertEqual(table.fixed_size(self.reg), body)
                # An all-default encoding is the number bytes and the fixed part
                # (a text tail adds at least its zero byte).
                extra = 1 if number in (569, 648) else 0
                self.assertEqual(len(self.reg.encode_body(number)), 2 + body + extra)

    def test_record_sizes(self):
        for name, size in RECORDS.items():
            with self.subTest(record=name):
                self.assertEqual(self.reg.record_table(name).fixed_size(self.reg), size)

    def test_masked_appearance_is_compact_and_in_bit_order(self):
        body = self.reg.encode_body(572, {"dwTmpId": 9, "feature": {
            "szShowName": "abc", "btClanMaster": 2, "dwClanId": 0x01020304}})
        mask, count = struct.unpack_from("<Ii", body, 2 + 18)
        self.assertEqual(mask, 0x1000018)
        self.assertEqual(count, 3)
        self.assertEqual(body[2 + 26:].hex(), "04030201" "02" "03616263")
        self.assertEqual(self.reg.decode_body(body)["feature"],
                         {"dwClanId": 0x01020304, "btClanMaster": 2, "szShowName": "abc"})

    def test_masked_appearance_edges(self):
        # Unknown bits select nothing; a zero mask carries no tail whatever nCount says.
        for mask in (1 << 31, 0xF8000000, 0):
            with self.subTest(mask=mask):
                body = self.reg.encode_body(575, {"mask": mask, "nCount": 7})
                self.assertEqual(len(body), 2 + 13)
        # A name sent in five bytes of which two are zero: the next field follows all five.
        fixed = self.reg.encode_body(575, {"mask": (1 << 24) | (1 << 25), "nCount": 2})[:2 + 13]
        decoded = self.reg.decode_body(fixed + b"\x05abc\0\0" + struct.pack("<i", 61))
        self.assertEqual(decoded["feature"], {"szShowName": "abc", "nLevel": 61})
        with self.assertRaises(FieldError):
            self.reg.decode_body(fixed + b"\x05abc")
        with self.assertRaises(FieldError):
            self.reg.encode_body(575, {"feature": {"nosuchfield": 1}})

    def test_chat_line_text_tail(self):
        body = self.reg.encode_body(569, {"btChatType": 198, "str": "abc"})
        self.assertEqual(struct.unpack_from("<i", body, 2 + 139)[0], 4)
        self.assertEqual(len(body), 149)      # the message's _size
        self.assertEqual(body[-4:], b"abc\0")
        self.assertEqual(body[2 + 4], 198)


if __name__ == "__main__":
    unittest.main()
