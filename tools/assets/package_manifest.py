#!/usr/bin/env python3
"""Writes the packaged file manifest "filesversion.json" of the application
folder: every file under assets/ that the application ships, by its path from
the application folder, with its CRC-32 and size, and the version "ver".

    package_manifest.py [--app DIR] [--ver 0]

The launcher's update worker compares the content server's manifest with it
(a file that the server offers with the packaged CRC is never fetched). The
file is a build output: written only when its content changes.
"""

import argparse
import json
import os
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SKIP_FOLDERS = {"src", ".built"}  # the readable sources and the build records are not shipped


def manifest(app, ver):
    files = {}
    for folder in ("assets", "workerswfs"):
        add_folder(files, app, os.path.join(app, folder))
    return json.dumps({"ver": ver, "files": files}, ensure_ascii=False, indent=0, sort_keys=True).encode("gb2312")


def add_folder(files, app, top):
    for dirpath, dirnames, filenames in os.walk(top):
        dirnames[:] = sorted(d for d in dirnames if not (dirpath == top and d in SKIP_FOLDERS) and d != "__pycache__")
        for name in sorted(filenames):
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, app).replace(os.sep, "/")
            with open(full, "rb") as f:
                data = f.read()
            files[rel] = {"crc": zlib.crc32(data) & 0xFFFFFFFF, "size": len(data)}


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--app", default=ROOT)
    p.add_argument("--ver", default="0")
    args = p.parse_args(argv)
    data = manifest(args.app, args.ver)
    out = os.path.join(args.app, "filesversion.json")
    try:
        with open(out, "rb") as f:
            if f.read() == data:
                return 0
    except OSError:
        pass
    tmp = out + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
