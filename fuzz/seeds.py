"""Writes the seed corpus of one fuzz target into a folder, from content/ and fuzz/seeds/.

    python3 fuzz/seeds.py TARGET FOLDER
"""
import glob
import json
import os
import shutil
import sqlite3
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")


def copy(pattern, folder):
    for path in glob.glob(os.path.join(CONTENT, pattern)):
        shutil.copy(path, folder)


def looks(folder):
    """Every look object of the default looks, and of the levels and vehicles."""
    found = []

    def walk(node):
        if isinstance(node, dict):
            if "look" in node and isinstance(node["look"], dict):
                found.append(node["look"])
            for v in node.values():
                walk(v)
        elif isinstance(node, list):
            for v in node:
                walk(v)

    with open(os.path.join(CONTENT, "art", "defaults.json")) as f:
        for section in json.load(f).values():
            if isinstance(section, dict):
                found.extend(v for v in section.values() if isinstance(v, dict))
    for path in glob.glob(os.path.join(CONTENT, "levels", "*.json")) + \
            [os.path.join(CONTENT, "vehicles.json")]:
        with open(path) as f:
            walk(json.load(f))
    for i, look in enumerate(found):
        with open(os.path.join(folder, f"look{i:03d}.json"), "w") as f:
            json.dump(look, f)


def store(folder):
    """A store as the game writes it (the table's text must be exactly the game's)."""
    path = os.path.join(folder, "seed.sqlite3")
    if os.path.exists(path):
        return
    db = sqlite3.connect(path)
    db.executescript(
        "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, "
        "kind TEXT NOT NULL CHECK (kind IN ('int', 'string')), int_value INTEGER, "
        "text_value TEXT, CHECK ((kind = 'int' AND int_value IS NOT NULL AND text_value IS NULL) "
        "OR (kind = 'string' AND text_value IS NOT NULL AND int_value IS NULL)));"
        "PRAGMA user_version = 1;"
        "INSERT INTO entries VALUES ('totalCoins', 'int', 250, NULL), "
        "('vehiclePurchased', 'string', NULL, '100000000000000'), ('k', 'string', NULL, 'x');")
    db.commit()
    db.close()


def main(target, folder):
    os.makedirs(folder, exist_ok=True)
    if target == "level":
        copy("levels/*.json", folder)
    elif target == "vehicles":
        copy("vehicles.json", folder)
    elif target == "ui":
        copy("ui/*.json", folder)
    elif target == "look":
        looks(folder)
    elif target == "store":
        store(folder)
    for path in glob.glob(os.path.join(ROOT, "fuzz", "seeds", target, "*")):
        shutil.copy(path, folder)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
