#!/usr/bin/env python3
"""check_world.py BINARY SCENE WxH day|night [--seconds S]

Runs compose.py on one world at one screen size, by day or by night. For the night it first asks the
program where the sun is on that screen and swipes it down at 0.5 s, as a child does; the listing is
then taken once the night has settled. Exits as compose.py does: 1 when it finds any problem."""
import json, os, subprocess, sys, tempfile, argparse

ap = argparse.ArgumentParser()
ap.add_argument("binary"); ap.add_argument("scene"); ap.add_argument("size"); ap.add_argument("when")
ap.add_argument("--seconds", type=float)
a = ap.parse_args()
here = os.path.dirname(os.path.abspath(__file__))
compose = [sys.executable, os.path.join(here, "compose.py"), a.binary, a.scene, a.size]
with tempfile.TemporaryDirectory() as d:
    if a.when == "day":
        sys.exit(subprocess.run(compose + ["--seconds", str(a.seconds or 3.0)]).returncode)
    out = subprocess.run([a.binary, "--headless", "--scene", a.scene, "--size", a.size, "--frames", "2",
                          "--seed", "7", "--data-dir", d, "--list-objects"], capture_output=True, text=True)
    sun = next((json.loads(l) for l in out.stdout.splitlines()
                if l.startswith("{") and json.loads(l).get("path") == "sun"), None)
    if not sun or "screen" not in sun:
        sys.exit(f"{a.scene}: no sun to swipe: {out.stderr.strip()[-300:]}")
    x, y = sun["screen"]
    h = int(a.size.split("x")[1])
    script = os.path.join(d, "night.txt")
    with open(script, "w") as f:
        f.write(f"0.5 swipe {x:.0f} {y:.0f} {x:.0f} {max(0.0, y - 0.25 * h):.0f} 0.3\n")
    sys.exit(subprocess.run(compose + ["--seconds", str(a.seconds or 6.0), "--input", script]).returncode)
