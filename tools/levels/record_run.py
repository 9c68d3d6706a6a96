#!/usr/bin/env python3
"""Finds an input script that plays a level from its start to its end, and writes tests/runs/<scene>.txt.

It holds right and run, and adds jumps one at a time (and, where something carried is in the way, lets go of
run for a moment to throw it): it plays the level headless, finds the first frame
where the run goes wrong (the player dies, or stops moving right), and tries jumps a little before that
frame until the run gets further. Re-run it after a change of the level or of the player's movement:

    python3 tools/levels/record_run.py WUQ1-1 [--program build/release/pimbo] [--frames 4000]

The script's first lines "# frames N" and "# rank R" say how many frames the recorded check runs (the
finish plus a margin for the closing sequence) and the rank the run ends with.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RIGHT, RUN, JUMP = "<Keyboard>/rightArrow", "<Keyboard>/shift", "<Keyboard>/space"
# Frames before the trouble a jump starts, and frames the jump key is held, tried in this order.
LEADS = [8, 12, 16, 20, 4, 26, 32, 40, 2]
HOLDS = [24, 12, 40]


class Runner:
    def __init__(self, program, scene, work):
        self.program, self.scene, self.work = program, scene, work
        self.cache = {}

    def script(self, jumps):
        lines = ["0 press %s" % RIGHT, "0 press %s" % RUN]
        for start, hold in sorted(jumps):
            if hold == 0:  # let go of run for a moment: what the player carries is thrown
                lines += ["%d release %s" % (start, RUN), "%d press %s" % (start + 3, RUN)]
            else:
                lines += ["%d press %s" % (start, JUMP), "%d release %s" % (start + hold, JUMP)]
        return "\n".join(lines) + "\n"

    def state(self, jumps, frames):
        key = (tuple(sorted(jumps)), frames)
        if key in self.cache:
            return self.cache[key]
        path = os.path.join(self.work, "run.txt")
        with open(path, "w") as f:
            f.write(self.script(jumps))
        prefs = os.path.join(self.work, "prefs")
        os.makedirs(prefs, exist_ok=True)
        for name in os.listdir(prefs):
            os.remove(os.path.join(prefs, name))
        dump = os.path.join(self.work, "state.json")
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        subprocess.run([self.program, "--headless", "--scene", self.scene, "--input", path, "--frames", str(frames),
                        "--prefs", prefs, "--dump-state", dump], env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        with open(dump) as f:
            d = json.load(f)
        level = d.get("level") or {}
        players = d.get("players") or []
        lives = (d.get("globals") or {}).get("lives", 0)
        x, y = players[0]["position"] if players else (None, None)
        result = {"finished": bool(level.get("finished")), "x": x, "y": y, "lives": lives, "scene": d.get("scene"),
                  "rank": level.get("currentRank")}
        self.cache[key] = result
        return result


def failed(s, start_lives, scene):
    # A player that is gone has died (its death object replaces it).
    return s["lives"] < start_lives or s["scene"] != scene or s["x"] is None or s["y"] < -2.0


def trouble_frame(r, jumps, total, scene, start_lives):
    """The first frame by which the run has died, or from which the player no longer gets further right."""
    end = r.state(jumps, total)
    if end["finished"]:
        return None, end
    lo, hi = 1, total
    if failed(end, start_lives, scene):
        while lo < hi:
            mid = (lo + hi) // 2
            if failed(r.state(jumps, mid), start_lives, scene):
                hi = mid
            else:
                lo = mid + 1
        best = r.state(jumps, max(1, lo - 1))["x"] or 0
    else:
        best = end["x"] or 0
        while lo < hi:
            mid = (lo + hi) // 2
            if stalled(r, jumps, mid, best):
                hi = mid
            else:
                lo = mid + 1
    # A player standing at an obstacle (nudged back and forth, or until something kills it there) got
    # stuck when it first got there.
    while lo > 30 and stalled(r, jumps, lo - 30, best):
        lo -= 30
    return lo, end


def stalled(r, jumps, frame, best):
    s = r.state(jumps, frame)
    return s["x"] is not None and s["x"] >= best - 0.05


def progress(r, jumps, total, scene, start_lives):
    """How far right the run gets before its trouble, with the trouble frame and the end state."""
    frame, end = trouble_frame(r, jumps, total, scene, start_lives)
    if frame is None:
        return float("inf"), frame, end
    before = r.state(jumps, max(1, frame - 1))
    return (before["x"] or 0), frame, end


LOOK_AHEAD = 90
# A second jump this many frames after the first (a wall jump, or a jump off a block just reached).
SECOND = [14, 20, 28, 36, 46]


def candidates(jumps, frame):
    def free(start):
        return start >= 1 and all(abs(start - j) >= 4 for j, _ in jumps)

    for lead in LEADS:
        for hold in HOLDS:
            if free(frame - lead):
                yield jumps + [(frame - lead, hold)]
    def pairs(base):
        for lead in LEADS + [50, 60]:
            for hold in HOLDS:
                for gap in SECOND:
                    for hold2 in HOLDS:
                        a, b = frame - lead, frame - lead + gap
                        if free(a) and free(b) and hold < gap:
                            yield base + [(a, hold), (b, hold2)]

    yield from pairs(jumps)
    # Something carried can be in the way (no wall jumps while carrying): throw it first.
    for throw_lead in (40, 70, 100):
        if not free(frame - throw_lead):
            continue
        thrown = jumps + [(frame - throw_lead, 0)]
        for lead in LEADS:
            for hold in HOLDS:
                if free(frame - lead):
                    yield thrown + [(frame - lead, hold)]
        yield from pairs(thrown)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scene")
    ap.add_argument("--program", default=os.path.join(ROOT, "build", "release", "pimbo"))
    ap.add_argument("--frames", type=int, default=4000)
    ap.add_argument("--margin", type=int, default=420, help="frames after the finish for the closing sequence")
    args = ap.parse_args()
    work = tempfile.mkdtemp(prefix="record-run-")
    r = Runner(args.program, args.scene, work)
    start_lives = r.state([], 1)["lives"]
    jumps = []
    for _ in range(200):
        reach, frame, end = progress(r, jumps, args.frames, args.scene, start_lives)
        if end["finished"]:
            break
        print("trouble at frame %d (x %.2f)" % (frame, reach), file=sys.stderr)
        best = None
        for trial in candidates(jumps, frame):
            # A quick look a while past the trouble first; the whole run only for a promising trial.
            s = r.state(trial, frame + LOOK_AHEAD)
            if s["finished"] or (not failed(s, start_lives, args.scene) and s["x"] > reach + 1.0):
                x, _, e = progress(r, trial, args.frames, args.scene, start_lives)
                if x > reach + 0.5 or e["finished"]:
                    best = trial
                    break
        if not best:
            print(r.script(jumps), file=sys.stderr)
            sys.exit("no jump gets past frame %d; the level may need a look (the script so far is above)" % frame)
        jumps = best
    else:
        sys.exit("gave up")
    lo, hi = 1, args.frames
    while lo < hi:
        mid = (lo + hi) // 2
        if r.state(jumps, mid)["finished"]:
            hi = mid
        else:
            lo = mid + 1
    out = os.path.join(ROOT, "tests", "runs", args.scene + ".txt")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        f.write("# frames %d\n" % (lo + args.margin))
        f.write("# rank %s\n" % r.state(jumps, lo + args.margin)["rank"])
        f.write("# Plays %s from its start to its end; the level is finished at frame %d.\n" % (args.scene, lo))
        f.write("# Made by tools/levels/record_run.py %s; run it again after the level changes.\n" % args.scene)
        f.write(r.script(jumps))
    print("wrote", os.path.relpath(out, ROOT), "- finished at frame", lo)


if __name__ == "__main__":
    main()
