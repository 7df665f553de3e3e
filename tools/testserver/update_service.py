"""The update service and content server of the launcher, served from a folder.

Scenario:
    "http": {
      "update": {
        "folder": "updates/demo",      files of the offered update, by manifest path
        "ver": "7",                    the update version ("Ver") and the manifest's "ver"
        "content_base": "/update/",    where the content server's files lie (default)
        "rate_bytes_per_s": 200000,    hold the files back to this speed (0: at once)
        "stop_mid_file": {"path": "assets/ui/a.bin", "times": 1},
                                       announce the whole file, send half, close
        "stall_file": {"path": "assets/ui/b.bin", "at": 0.5},
                                       send that part of the file, then hold the
                                       rest back for good (screenshots mid-download)
        "answer": {...}                answer of /getUpdate.php in place of the usual one
        "redirects": {"assets/ui/a.bin": "http://localhost:$http_port/update/assets/ui/a.bin"}
                                       answer these content paths (or
                                       "filesversion.json") with a 302 there;
                                       $http_port is this server's port
      }
    }
or on the command line: server.py --update DIR [--update-ver V], which
overrides the scenario: its update check answers even where the scenario
has a "/getUpdate.php" route of its own (the demo scenario's).

- /getUpdate.php: "nochange" when the query's "ver" is the update version,
  else {"Ver": ver, "content": "http://<host>/update/"}.
- <content_base>filesversion.json: the remote manifest of the folder, made
  when asked: {"ver": ver, "files": {path: {"crc": crc32, "size": n}}}.
- <content_base><path>: the file (the query, the client's CRC, is not read);
  a file the update folder does not hold comes from the scenario's static
  folder (the content server's other files: maps, the load-worker module).
Paths that climb out of the folders get 404.
"""

import json
import os
import threading
import time
import urllib.parse
import zlib

CHUNK = 16384


class UpdateService:
    def __init__(self, spec, base_dir, over_route=False):
        if not isinstance(spec, dict):
            raise ValueError("http update: an object")
        known = {"folder", "ver", "content_base", "rate_bytes_per_s", "stop_mid_file", "stall_file", "answer",
                 "redirects"}
        unknown = set(spec) - known
        if unknown:
            raise ValueError("http update: unknown keys %s" % ", ".join(sorted(unknown)))
        folder = spec.get("folder")
        if not isinstance(folder, str):
            raise ValueError("http update: folder must be a text")
        self.folder = os.path.realpath(os.path.join(base_dir, folder))
        if not os.path.isdir(self.folder):
            raise ValueError("http update: no folder %s" % self.folder)
        self.ver = str(spec.get("ver", "1"))
        self.base = spec.get("content_base", "/update/")
        if not (isinstance(self.base, str) and self.base.startswith("/") and self.base.endswith("/")):
            raise ValueError("http update: content_base must start and end with /")
        self.rate = spec.get("rate_bytes_per_s", 0)
        if not isinstance(self.rate, (int, float)) or self.rate < 0:
            raise ValueError("http update: rate_bytes_per_s %r" % self.rate)
        stop = spec.get("stop_mid_file")
        self.stop_path, self.stop_times = None, 0
        if stop is not None:
            if not isinstance(stop, dict) or not isinstance(stop.get("path"), str):
                raise ValueError("http update: stop_mid_file needs a path")
            self.stop_path, self.stop_times = stop["path"], int(stop.get("times", 1))
        stall = spec.get("stall_file")
        self.stall_path, self.stall_at = None, 1.0
        if stall is not None:
            if not isinstance(stall, dict) or not isinstance(stall.get("path"), str):
                raise ValueError("http update: stall_file needs a path")
            self.stall_path, self.stall_at = stall["path"], float(stall.get("at", 0.5))
        self.answer = spec.get("answer")
        self.redirects = spec.get("redirects", {})
        if not isinstance(self.redirects, dict) or not all(isinstance(v, str) for v in self.redirects.values()):
            raise ValueError("http update: redirects maps paths to addresses")
        self.lock = threading.Lock()
        self.fallback_root = None  # the static folder, set by the HTTP service
        self.over_route = over_route  # answers /getUpdate.php in place of a scenario's route

    def handles(self, path, has_route):
        return (path == "/getUpdate.php" and (self.over_route or not has_route)) or path.startswith(self.base)

    def manifest(self):
        files = {}
        for dirpath, dirnames, filenames in os.walk(self.folder):
            dirnames.sort()
            for name in sorted(filenames):
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, self.folder).replace(os.sep, "/")
                with open(full, "rb") as f:
                    data = f.read()
                files[rel] = {"crc": zlib.crc32(data) & 0xFFFFFFFF, "size": len(data)}
        return json.dumps({"ver": self.ver, "files": files}, ensure_ascii=False).encode("gb2312")

    def _file(self, relative):
        for root in (self.folder, self.fallback_root):
            if root is None:
                continue
            full = os.path.realpath(os.path.join(root, relative))
            if os.path.commonpath([full, root]) != root or not os.path.isfile(full):
                continue
            with open(full, "rb") as f:
                return f.read()
        return None

    def serve(self, handler, url, record):
        """Answers one request; returns the status for the record."""
        path = url.path
        query = urllib.parse.parse_qs(url.query, keep_blank_values=True)
        if path == "/getUpdate.php":
            if self.answer is not None:
                body = json.dumps(self.answer, ensure_ascii=False).encode("utf-8")
            elif query.get("ver", [""])[0] == self.ver:
                body = b"nochange"
            else:
                host = handler.headers.get("Host", "127.0.0.1")
                body = json.dumps({"Ver": self.ver, "content": "http://%s%s" % (host, self.base)}).encode("utf-8")
            return self._send(handler, 200, "text/plain; charset=utf-8", body, record)
        relative = urllib.parse.unquote(path[len(self.base):])
        if relative in self.redirects:
            port = str(handler.server.server_address[1])
            location = self.redirects[relative].replace("$http_port", port)
            return self._send(handler, 302, "text/plain", b"moved", record, location=location)
        if relative == "filesversion.json":
            return self._send(handler, 200, "application/json", self.manifest(), record)
        data = self._file(relative)
        if data is None:
            return self._send(handler, 404, "text/plain", b"not found", record)
        cut = False
        with self.lock:
            if self.stop_path == relative and self.stop_times > 0:
                self.stop_times -= 1
                cut = True
        stall = self.stall_at if relative == self.stall_path else None
        return self._send(handler, 200, "application/octet-stream", data, record, cut, stall)

    def _send(self, handler, status, ctype, body, record, cut=False, stall=None, location=None):
        # The request is reported once its answer is out (or, for a stalled
        # file, once the stall begins): a scenario that ends on this request
        # must not stop the server before the answer went out.
        reported = False
        try:
            handler.send_response(status)
            handler.send_header("Content-Type", ctype)
            handler.send_header("Content-Length", str(len(body)))
            if location is not None:
                handler.send_header("Location", location)
            if cut:
                handler.send_header("Connection", "close")
            handler.end_headers()
            limit = len(body) // 2 if cut else len(body)
            if stall is not None:
                limit = int(len(body) * min(max(stall, 0.0), 1.0))
            sent = 0
            while sent < limit:
                piece = body[sent:min(limit, sent + CHUNK)]
                handler.wfile.write(piece)
                handler.wfile.flush()
                sent += len(piece)
                if self.rate and sent < limit:
                    time.sleep(len(piece) / float(self.rate))
            if stall is not None:
                record(status)
                reported = True
                while True:
                    time.sleep(3600)
            if cut:
                handler.close_connection = True
                handler.wfile.flush()
                handler.connection.shutdown(2)
        except (BrokenPipeError, ConnectionResetError, OSError):
            pass
        if not reported:
            record(status)
        return status
