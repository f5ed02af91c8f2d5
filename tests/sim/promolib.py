"""Configuration documents for the start-up tests: the bundled one with some values changed,
written beside the bundled pictures, and helpers that read the game's analytics log."""
import json
import os
import shutil
import tempfile
import xml.etree.ElementTree as ET

from simlib import CONTENT

CONFIG = os.path.join(CONTENT, "config")
BUNDLED = os.path.join(CONFIG, "AdsetupXML.xml")


def bundled_text():
    with open(BUNDLED, encoding="utf-8") as f:
        return f.read()


def file_url(path):
    return "file://" + os.path.abspath(path)


class Documents:
    """A folder holding the bundled pictures; `write(name, **changes)` writes the bundled
    document with attributes changed (`{"AdId_Details": {"MenuAdActive": "0"}}`; a value of
    None removes the attribute, an element given None goes) and answers its file:// address."""

    def __enter__(self):
        self.dir = tempfile.TemporaryDirectory()
        for name in os.listdir(CONFIG):
            if name.endswith(".png"):
                shutil.copy(os.path.join(CONFIG, name), self.dir.name)
        return self

    def __exit__(self, *exc):
        self.dir.cleanup()

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def write(self, name, changes=None, text=None):
        if text is None:
            root = ET.fromstring(bundled_text())
            for element, attributes in (changes or {}).items():
                node = root.find(element)
                if attributes is None:
                    root.remove(node)
                    continue
                for key, value in attributes.items():
                    if value is None:
                        node.attrib.pop(key, None)
                    else:
                        node.set(key, value)
            text = ET.tostring(root, encoding="unicode")
        with open(self.path(name), "w", encoding="utf-8") as f:
            f.write(text)
        return file_url(self.path(name))


def analytics_lines(data_dir):
    path = os.path.join(data_dir, "analytics.jsonl")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def event_names(state):
    return [e["names"] for e in state["events"]]


def first_dump(dumps, predicate):
    """The first dump for which predicate holds, or None."""
    for d in dumps:
        if predicate(d):
            return d
    return None
