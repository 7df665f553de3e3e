"""The config container builder: refuses bad sources with the file and the place."""
import json
import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "config"))
import build_config  # noqa: E402


class BuildConfigTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.src = self.dir.name
        os.makedirs(os.path.join(self.src, "tables"))
        self.strings({"system": {"0": "确定"}})

    def tearDown(self):
        self.dir.cleanup()

    def strings(self, data, raw=None):
        with open(os.path.join(self.src, "strings.json"), "w", encoding="utf-8") as f:
            f.write(raw if raw is not None else json.dumps(data, ensure_ascii=False))

    def table(self, name, text):
        with open(os.path.join(self.src, "tables", name + ".tsv"), "w", encoding="utf-8", newline="") as f:
            f.write(text)

    def error_of(self):
        with self.assertRaises(build_config.BuildError) as cm:
            build_config.build(self.src, self.src)
        return str(cm.exception)

    def test_bad_sources_name_file_and_place(self):
        cases = [
            ("id:number\n1\n", "t.tsv:1"),
            ("id:int\tname:text\n1\n", "t.tsv:2: 1 cells for 2 columns"),
            ("id:int\nabc\n", "t.tsv:2: column 'id': 'abc' is not a whole number"),
            ("id:int\n4294967296\n", "does not fit 32 bits"),
            ("id:int\tid:text\n", "appears twice"),
            ("rate:real\nx\n", "is not a number"),
            ("name:text\n\ud55c\n", "has no GB2312 form"),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                for f in os.listdir(os.path.join(self.src, "tables")):
                    os.remove(os.path.join(self.src, "tables", f))
                self.table("t", text)
                self.assertIn(expected, self.error_of())

    def test_bad_strings(self):
        for raw, expected in [
            ('{"a": {"1": "x", "1": "y"}}', "appears twice"),
            ('{"a": {"one": "x"}}', "is not a whole number"),
            ('{"a": {"01": "x", "1": "y"}}', "has index 1 twice"),
            ('{"a": {"1": 5}}', "must be a string"),
            ('{"a": ', "strings.json:1"),
        ]:
            with self.subTest(raw=raw):
                self.strings(None, raw)
                self.assertIn(expected, self.error_of())

    def test_container_layout(self):
        self.table("t", "id:int\tname:text\tx:real\n1\t甲\t0.5\n\n\t\t\n")
        data = build_config.build(self.src, self.src)["tables.bdf"]
        magic, version, flags, size, crc = struct.unpack_from("<4sHHII", data, 0)
        self.assertEqual((magic, version, flags, size), (b"BDFC", 1, 0, len(data)))
        self.assertEqual(crc, zlib.crc32(data[16:]) & 0xFFFFFFFF)
        table_count, table_dir = struct.unpack_from("<II", data, 40)
        self.assertEqual(table_count, 1)
        _, cols, _, rows, stride, rows_off, presence_off = struct.unpack_from("<7I", data, table_dir)
        self.assertEqual((cols, rows, stride), (3, 3, 16))
        self.assertEqual(data[presence_off], 0b101, "the blank line is an empty row")
        # The third row's cells are all empty: the int and real empty marks.
        iv, tv = struct.unpack_from("<iI", data, rows_off + 2 * stride)
        self.assertEqual((iv, tv), (-(2 ** 31), 0))

    def test_output_is_deterministic_and_check_mode_reports_stale(self):
        self.table("t", "id:int\n1\n")
        out = os.path.join(self.src, "out")
        self.assertEqual(build_config.main(["--src", self.src, "--out", out]), 0)
        self.assertEqual(build_config.main(["--check", "--src", self.src, "--out", out]), 0)
        self.table("t", "id:int\n2\n")
        self.assertEqual(build_config.main(["--check", "--src", self.src, "--out", out]), 1)


class SampleTablesTest(unittest.TestCase):
    def test_the_calendar_rows_liveness_reads_with_its_caption(self):
        # The rows show the liveness column as it stands: a bare "10" under
        # an activity's count tells the player nothing.
        folder = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "src", "config", "tables")
        for name in ("clientdb_daily_activity_tbl.tsv", "clientdb_time_activity_tbl.tsv"):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                rows = [line.split("\t") for line in f.read().splitlines() if line.strip()]
            col = [h.split(":")[0] for h in rows[0]].index("liveness")
            for row in rows[1:]:
                with self.subTest(table=name, row=row[0]):
                    self.assertFalse(row[col].strip().isdigit(), row[col])


if __name__ == "__main__":
    unittest.main()
