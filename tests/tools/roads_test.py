"""The roads of scripts/play walked headless with a built client (PLAY_EXE):
a road that arrives with its kill and pick-up, a road that arrives at its last
screen, and roads that cannot arrive, which exit non-zero naming the step that
was not met. Each run has its own output folder, so the runs may go side by
side with other tests."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
EXE = os.environ.get("PLAY_EXE", "")
# A walk that never arrives ends with its until's limit; a whole road takes a
# few minutes on a loaded machine with a sanitizer client.
ROAD_TIMEOUT_S = 900


@unittest.skipUnless(EXE and os.access(EXE, os.X_OK), "PLAY_EXE names no built client")
class RoadsTest(unittest.TestCase):
    def play(self, **env):
        out = tempfile.mkdtemp(prefix="road-")
        run_env = dict(os.environ)
        for k in ("DISPLAY", "WAYLAND_DISPLAY"):
            run_env.pop(k, None)
        run_env.update({"PLAY_EXE": EXE, "PLAY_OUT": out, "CLIENT_LOG": "info"}, **env)
        p = subprocess.run([os.path.join(ROOT, "scripts", "play")], cwd=ROOT, env=run_env, stdin=subprocess.DEVNULL,
                           capture_output=True, text=True, timeout=ROAD_TIMEOUT_S)
        return p.returncode, p.stdout, p.stderr, out

    def road_file(self, text):
        fd, path = tempfile.mkstemp(prefix="road-", suffix=".input")
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            f.write(text)
        self.addCleanup(os.remove, path)
        return path

    def test_a_fighting_road_arrives_with_its_kill_and_pick_up(self):
        code, out, err, folder = self.play(PLAY_ROAD="staff")
        self.assertEqual(code, 0, err[-3000:])
        self.assertIn("play: arrived (scripts/play-staff-road.input)", out)
        seen = [line for line in out.splitlines() if line.startswith("play: seen: map ")]
        self.assertTrue(seen, out)
        self.assertNotIn("nothing picked up", seen[-1])
        # The kill is the experience the server sent (the bar shows 0 again
        # when a kill fills it).
        with open(os.path.join(folder, "play-record.jsonl"), encoding="utf-8") as f:
            sent = [e.get("number") for e in map(json.loads, f) if e.get("dir") == "out"]
        self.assertIn(567, sent)
        self.assertTrue(os.path.getsize(os.path.join(folder, "play.png")) > 0)

    def test_a_screen_road_arrives_at_its_last_screen(self):
        # The social road ends on an open mail; it fights nowhere.
        code, out, err, _ = self.play(PLAY_ROAD="social")
        self.assertEqual(code, 0, err[-3000:])
        self.assertIn("play: arrived (scripts/play-social-road.input)", out)
        self.assertIn("tools/testserver/scenarios/social.json", out, "the road names its scenario")

    def test_a_road_that_cannot_arrive_names_its_step(self):
        # Both stop at the launcher's update alert, long before the map: one
        # waits for a screen that never shows, one asks for a kill.
        cases = [
            ("until simplealertbox.confirm 60000\n#arrive \"从未出现的画面\" 3000\n", 3,
             ":2: until \"从未出现的画面\" 3000"),
            ("until simplealertbox.confirm 60000\n# the arrival\n#arrive kill\n", 1,
             ":3 (#arrive kill): it did not reach the map"),
        ]
        for text, want_code, step in cases:
            with self.subTest(step=step):
                road = self.road_file(text)
                code, out, err, folder = self.play(PLAY_INPUT=road)
                self.assertEqual(code, want_code, err[-3000:])
                self.assertIn("play: the road did not arrive at " + road + step, err)
                self.assertTrue(os.path.exists(os.path.join(folder, "play.png")), "the screen where it stopped")


if __name__ == "__main__":
    unittest.main()
