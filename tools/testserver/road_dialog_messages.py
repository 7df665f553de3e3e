#!/usr/bin/env python3
"""Collects the dialog script messages the test server sent on the roads.

    road_dialog_messages.py [--out tests/ui/road_dialog_messages.json] RECORD...

Each RECORD is the --record file of a road's run (scripts/play writes
out/play-record.jsonl; the server puts the text of every script message, 2329,
into its "out" lines). The output maps each dialog's name to the payloads of
the "opendialog`NAME`..." commands it was sent, in the order they came, each
text once: the dialog tests build every registered dialog and fill it with
these, so the dialogs show what they show on the roads.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def collect(paths):
    dialogs = {}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for line in f:
                try:
                    entry = json.loads(line)
                except ValueError:
                    continue
                text = entry.get("text")
                if entry.get("dir") != "out" or entry.get("number") != 2329 or not text:
                    continue
                fields = text.split("`")
                if fields[0] != "opendialog" or len(fields) < 2 or not fields[1] or fields[1] == "control":
                    continue
                seen = dialogs.setdefault(fields[1], [])
                if text not in seen:
                    seen.append(text)
    return dialogs


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--out", default=os.path.join(ROOT, "tests/ui/road_dialog_messages.json"))
    p.add_argument("records", nargs="+")
    args = p.parse_args()
    dialogs = collect(args.records)
    with open(args.out, "w", encoding="utf-8") as f:
        json.dump(dialogs, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write("\n")
    print("%d dialogs, %d messages" % (len(dialogs), sum(len(v) for v in dialogs.values())), file=sys.stderr)


if __name__ == "__main__":
    main()
