"""The client's command line as a new user meets it, with the built client
(PLAY_EXE): --help prints the flags and touches nothing, an unknown flag is
refused with the usage, a window without a display ends with code 2 instead of
running on SDL's offscreen fallback, and a refused settings file ends the
start with its reason. Each run has a home folder of its own."""

import os
import subprocess
import tempfile
import unittest

EXE = os.environ.get("PLAY_EXE", "")
RUN_TIMEOUT_S = 120


@unittest.skipUnless(EXE and os.access(EXE, os.X_OK), "PLAY_EXE names no built client")
class ClientCommandLineTest(unittest.TestCase):
    def run_client(self, *args, **env):
        home = tempfile.mkdtemp(prefix="client-home-")
        run_env = {k: v for k, v in os.environ.items()
                   if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER") and not k.startswith("XDG_")}
        run_env.update({"HOME": home}, **env)
        p = subprocess.run([EXE, *args], env=run_env, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                           timeout=RUN_TIMEOUT_S)
        return p, home

    def test_help_prints_the_flags_and_exits_without_writing_anything(self):
        p, home = self.run_client("--help")
        self.assertEqual(p.returncode, 0, p.stderr[-2000:])
        for flag in ("--settings FILE", "--set KEY=VALUE", "--headless", "--frames N", "--screenshot FILE",
                     "--input FILE", "--help"):
            self.assertIn(flag, p.stdout)
        self.assertEqual(os.listdir(home), [], "no folder of the game was made")

    def test_an_unknown_flag_is_refused_with_the_usage(self):
        p, home = self.run_client("--headles", "--frames", "1")
        self.assertEqual(p.returncode, 2)
        self.assertIn("unknown option --headles", p.stderr)
        self.assertIn("usage: client", p.stderr)

    def test_a_window_without_a_display_ends_with_code_2(self):
        p, _ = self.run_client("--frames", "1")
        self.assertEqual(p.returncode, 2, p.stderr[-2000:])
        self.assertIn("no display to open a window on", p.stderr)
        # A driver chosen on purpose is kept: the scripts' dummy window runs.
        p, _ = self.run_client("--frames", "1", SDL_VIDEODRIVER="dummy")
        self.assertEqual(p.returncode, 0, p.stderr[-2000:])

    def test_a_refused_settings_file_ends_the_start_with_its_reason(self):
        fd, path = tempfile.mkstemp(suffix=".json")
        with os.fdopen(fd, "w") as f:
            f.write("{ not json")
        self.addCleanup(os.remove, path)
        p, _ = self.run_client("--headless", "--frames", "1", "--settings", path)
        self.assertEqual(p.returncode, 2)
        self.assertIn(path, p.stderr)


if __name__ == "__main__":
    unittest.main()
