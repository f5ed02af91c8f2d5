"""Drives `slipstream sim` with a script and hands back every state it printed."""
import json
import os
import subprocess
import tempfile

BIN = os.environ.get("SLIPSTREAM_BIN", "slipstream")


class SimResult:
    def __init__(self, code, dumps, stderr):
        self.code = code
        self.dumps = dumps
        self.stderr = stderr

    def last(self):
        return self.dumps[-1]


def run(script, *args, data_dir=None, check=True, timeout=600, online=False, env=None):
    """Runs the sim on `script` (text) and returns its exit code, dumps and standard error.
    Runs are offline unless asked otherwise, so that the start-up reads no configuration and
    opens the menu 5 s after the start, with no advert over it. `env` adds to the environment."""
    if not online and "--offline" not in args:
        args = (*args, "--offline")
    own_dir = None
    if data_dir is None:
        own_dir = tempfile.TemporaryDirectory()
        data_dir = own_dir.name
    try:
        proc = subprocess.run(
            [BIN, "sim", "--data-dir", data_dir, *args],
            input=script, capture_output=True, text=True, timeout=timeout,
            env=dict(os.environ, **env) if env else None)
    finally:
        if own_dir:
            own_dir.cleanup()
    dumps = [json.loads(line) for line in proc.stdout.splitlines() if line.strip()]
    if check and proc.returncode != 0:
        raise AssertionError(f"sim exited {proc.returncode}: {proc.stderr}")
    return SimResult(proc.returncode, dumps, proc.stderr)


def obj(state, name):
    """The first active object whose path ends with /name, or None."""
    for o in state["objects"]:
        if o["path"].endswith("/" + name):
            return o
    return None


def text(state, name):
    o = obj(state, name)
    return o.get("text") if o else None


def sounds(state, slot):
    return [s for s in state["sounds"] if s.get("slot") == slot]


CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


class ContentWith:
    """A content folder like the shipped one with some level files replaced:
    `with ContentWith({2: {...}}) as content: run(script, "--content", content, ...)`."""

    def __init__(self, levels):
        self.levels = levels

    def __enter__(self):
        self.dir = tempfile.TemporaryDirectory()
        root = self.dir.name
        for name in os.listdir(CONTENT):
            if name != "levels":
                os.symlink(os.path.join(CONTENT, name), os.path.join(root, name))
        os.mkdir(os.path.join(root, "levels"))
        for name in os.listdir(os.path.join(CONTENT, "levels")):
            with open(os.path.join(CONTENT, "levels", name)) as src, \
                    open(os.path.join(root, "levels", name), "w") as dst:
                dst.write(src.read())
        for n, level in self.levels.items():
            with open(os.path.join(root, "levels", f"level{n:02d}.json"), "w") as f:
                json.dump(level, f)
        return root

    def __exit__(self, *exc):
        self.dir.cleanup()


def open_track(length=3000):
    """A level with nothing on the track but the finish."""
    return {"length": length, "fog": {"color": "#203040"}, "finishGate": length - 60,
            "finishLine": length - 40}
