"""The HTTP side of the test server: scripted service answers and static files.

Routes come from the scenario:
    "http": {
      "static": "content",                     folder served by path (the content server)
      "routes": {
        "/getUpdate.php": {"json": {"content": "http://127.0.0.1:$http_port/"}},
        "/getNotice.php": {"text": "...", "delay_ms": 3000},
        "/broken.php":    {"status": 500, "text": "oops"},
        "/moved.php":     {"location": "http://localhost:$http_port/x"}
      }
    }
A route answers whatever the query; "delay_ms" holds the answer back (timeout
tests); "location" makes it a redirect there (status 302 unless given). Unknown paths, and files outside the static folder, get 404. The
launcher's update service and content server are update_service.py ("update").
"""

import json
import mimetypes
import os
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

import login_routes

MAX_RECORDED_BODY = 4096


class Route:
    def __init__(self, path, route):
        if not isinstance(route, dict):
            raise ValueError("http route %s: an answer is an object" % path)
        known = {"json", "text", "status", "delay_ms", "content_type", "versioned", "location"}
        unknown = set(route) - known
        if unknown:
            raise ValueError("http route %s: unknown keys %s" % (path, ", ".join(sorted(unknown))))
        if "json" in route and "text" in route:
            raise ValueError("http route %s: give json or text, not both" % path)
        self.versioned = bool(route.get("versioned", False))
        self.answer_json = route.get("json")
        if "json" in route:
            self.body = json.dumps(route["json"], ensure_ascii=False).encode("utf-8")
            self.content_type = "application/json; charset=utf-8"
        else:
            text = route.get("text", "")
            if not isinstance(text, str):
                raise ValueError("http route %s: text must be a text" % path)
            self.body = text.encode("utf-8")
            self.content_type = "text/plain; charset=utf-8"
        self.content_type = route.get("content_type", self.content_type)
        self.location = route.get("location")
        if self.location is not None and not isinstance(self.location, str):
            raise ValueError("http route %s: location must be a text" % path)
        self.status = route.get("status", 302 if self.location is not None else 200)
        self.delay_ms = route.get("delay_ms", 0)
        if not isinstance(self.status, int) or not 100 <= self.status <= 599:
            raise ValueError("http route %s: status %r" % (path, self.status))
        if not isinstance(self.delay_ms, (int, float)) or self.delay_ms < 0:
            raise ValueError("http route %s: delay_ms %r" % (path, self.delay_ms))


class _Server(ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A client that exits drops its kept-alive connection: no fault.
        if isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            return
        super().handle_error(request, client_address)


class HttpService:
    """Serves on its own threads; every request is reported through on_request
    (called on the server thread; the caller hands it over to its loop)."""

    def __init__(self, host, port, on_request):
        self.routes = {}
        # The world's payment service answers its paths unless a route does.
        self.payment = None
        self.static_root = None
        self.update = None
        self.on_request = on_request
        service = self

        class Handler(BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"
            # Headers and body go out in separate writes: with Nagle's rule
            # the body's last segment would wait for the client's delayed
            # acknowledgement (about 40 ms) on every answer of a kept-alive
            # connection.
            disable_nagle_algorithm = True

            def do_GET(self):
                service._answer(self, b"")

            def do_POST(self):
                try:
                    length = int(self.headers.get("Content-Length") or 0)
                except ValueError:
                    length = 0
                body = self.rfile.read(length) if length > 0 else b""
                service._answer(self, body)

            def log_message(self, fmt, *args):
                pass  # requests go to the record, not to stderr

        self.server = _Server((host, port), Handler)
        self.server.daemon_threads = True
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)

    def configure(self, routes, static_root, variables=None, update=None):
        """Checks and takes the scenario's answers; raises ValueError on a bad one."""
        self.routes = {path: Route(path, login_routes.expand(route, variables or {}) if isinstance(route, dict) else route)
                       for path, route in (routes or {}).items()}
        self.static_root = os.path.realpath(static_root) if static_root else None
        self.update = update
        if update is not None:
            update.fallback_root = self.static_root

    def start(self):
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()

    def _answer(self, handler, request_body):
        url = urllib.parse.urlsplit(handler.path)
        path = url.path
        route = self.routes.get(path)
        if route is None and self.payment is not None and self.payment.handles(path):
            status, ctype, body = self.payment.answer(handler.command, path, url.query, request_body)
            self._reply(handler, url, request_body, status, ctype, body, None)
            return
        if self.update is not None and self.update.handles(path, route is not None):
            record = {"http": handler.command, "path": path, "query": url.query}

            def put(status):
                record["status"] = status
                self.on_request(dict(record))
            self.update.serve(handler, url, put)
            return
        if route is not None:
            if route.delay_ms:
                time.sleep(route.delay_ms / 1000.0)
            status, ctype, body = route.status, route.content_type, route.body
            location = route.location
            if route.versioned and login_routes.unchanged(route.answer_json, url.query):
                body = b"nochange"
        else:
            status, ctype, body = self._static(path)
            location = None
        self._reply(handler, url, request_body, status, ctype, body, location)

    def _reply(self, handler, url, request_body, status, ctype, body, location):
        record = {"http": handler.command, "path": url.path, "query": url.query, "status": status}
        # Which credentials came along (never their values).
        for header in ("Authorization", "Cookie"):
            if handler.headers.get(header) is not None:
                record.setdefault("credentials", []).append(header.lower())
        if request_body:
            record["body"] = request_body[:MAX_RECORDED_BODY].decode("utf-8", errors="backslashreplace")
        # A text answer too (the login service's lists), so that the client's
        # tests can fill the screens with what the roads were given.
        if (ctype.startswith("application/json") or ctype.startswith("text/")) and len(body) <= MAX_RECORDED_BODY:
            record["answer"] = body.decode("utf-8", errors="backslashreplace")
        try:
            handler.send_response(status)
            handler.send_header("Content-Type", ctype)
            handler.send_header("Content-Length", str(len(body)))
            if location is not None:
                handler.send_header("Location", location)
            handler.end_headers()
            handler.wfile.write(body)
            handler.wfile.flush()
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up waiting (a timeout test); nothing to tell
        # Reported once the answer is out: a scenario whose last step is this
        # request may end the server at once, and the answer must not be lost.
        self.on_request(record)

    def _static(self, path):
        not_found = (404, "text/plain; charset=utf-8", b"not found")
        if self.static_root is None:
            return not_found
        relative = urllib.parse.unquote(path).lstrip("/")
        full = os.path.realpath(os.path.join(self.static_root, relative))
        # A path that climbs out of the folder is unknown, not an error of ours.
        if os.path.commonpath([full, self.static_root]) != self.static_root or not os.path.isfile(full):
            return not_found
        with open(full, "rb") as f:
            data = f.read()
        ctype = mimetypes.guess_type(full)[0] or "application/octet-stream"
        return 200, ctype, data
