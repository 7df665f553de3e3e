"""The login web service's own answers, beside the scripted routes:

    "/getServerList.php": {"json": {"Ver": "3", "server_list": [...]}, "versioned": true}
    "/getNotice.php":     {"json": {"Ver": "2", ...}, "versioned": true}

A "versioned" route answers "nochange" when the request's "ver" already is
the answer's "Ver", as the operator's service does; "servers": N makes a
list of N servers (ids 1..N, all on the game port, state 101) in place of
"server_list".
"""

import urllib.parse


def expand(route, variables):
    """Fills in a generated server list; returns the route description to give to Route."""
    route = dict(route)
    count = route.pop("servers", None)
    if count is not None:
        if not isinstance(count, int) or count < 0:
            raise ValueError("servers must be a whole number")
        host = variables.get("host", "127.0.0.1")
        answer = dict(route.get("json") or {})
        answer["server_list"] = [
            {"server_id": i, "tid": i, "server_name": "测试%d服" % i,
             "server_address": "%s:%s" % (host, variables.get("game_port", 0)),
             "server_status": 101, "tradeid": 1}
            for i in range(1, count + 1)]
        route["json"] = answer
    return route


def unchanged(answer_json, query):
    """True when the request already holds the answer's version."""
    if not isinstance(answer_json, dict) or "Ver" not in answer_json:
        return False
    asked = urllib.parse.parse_qs(query, keep_blank_values=True).get("ver", [None])[0]
    return asked is not None and asked == str(answer_json["Ver"])
