"""Fails when an object of the client other than the HTTP client's own talks
to libcurl: every request must go through platform::HttpClient, whose address
rule (https, plain http only to listed hosts, checked on every redirect) is
the client's one. Reads the undefined symbols of the built objects with nm.

    http_client_only.py BUILD_SRC_DIR
"""

import os
import subprocess
import sys

# The transfer calls: an object that makes a request of its own needs one of them.
TRANSFER = ("curl_easy_init", "curl_easy_perform", "curl_easy_setopt", "curl_multi_add_handle", "curl_multi_perform")
OWN = os.path.join("platform.dir", "Http.cpp.o")


def objects(root):
    for folder, _, files in os.walk(root):
        for f in files:
            if f.endswith(".o"):
                yield os.path.join(folder, f)


def main():
    root = sys.argv[1]
    found = sorted(objects(root))
    if not any(p.endswith(OWN) for p in found):
        print("http_client_only: no %s under %s (not built?)" % (OWN, root))
        return 2
    offenders = {}
    for i in range(0, len(found), 200):
        batch = found[i:i + 200]
        out = subprocess.run(["nm", "-u", "-A", *batch], capture_output=True, text=True).stdout
        for line in out.splitlines():
            path, _, symbol = line.rpartition(":")
            name = symbol.split()[-1] if symbol.split() else ""
            if name in TRANSFER and not path.endswith(OWN):
                offenders.setdefault(path, set()).add(name)
    for path, names in sorted(offenders.items()):
        print("%s calls libcurl itself (%s): send it through platform::HttpClient" % (path, ", ".join(sorted(names))))
    return 1 if offenders else 0


if __name__ == "__main__":
    sys.exit(main())
