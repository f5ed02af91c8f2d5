"""The configuration document and its pictures over real HTTP on loopback: every failure of a
download still leads to the menu within the timeouts and 5 s, and changes no value."""
import json
import os
import tempfile
import unittest

import loopback
from promolib import bundled_text, first_dump
from simlib import CONTENT, obj, run

TOTAL_TIMEOUT = 3  # seconds; the settings below shorten the shipped 20 s for the test's sake


def settings_file(folder):
    with open(os.path.join(CONTENT, "settings.json")) as f:
        settings = json.load(f)
    settings.update(connectTimeoutSeconds=2, totalTimeoutSeconds=TOTAL_TIMEOUT)
    path = os.path.join(folder, "settings.json")
    with open(path, "w") as f:
        json.dump(settings, f)
    return path


def document(**attributes):
    """The bundled document with some attributes replaced, as bytes."""
    text = bundled_text()
    for name, value in attributes.items():
        start = text.index(f' {name}="') + len(name) + 3
        text = text[:start] + value + text[text.index('"', start):]
    return text.encode()


class Network(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.settings = settings_file(cls.folder.name)
        cls.server = loopback.Server().start()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.folder.cleanup()

    def start(self, path, script="frames 1\n" + "wait 0.25\ndump\n" * 48, env=None):
        return run(script, "--settings", self.settings, "--config-url", self.server.url(path),
                   online=True, env=env)

    def test_a_failed_download_sets_nothing_and_the_menu_follows(self):
        for path in ("/status/404", "/status/500", "/silent", "/trickle", "/bytes/300000",
                     "/truncated", "/loop", "/to-file"):
            with self.subTest(path):
                r = self.start(path)
                menu = first_dump(r.dumps, lambda d: d["scene"] == "MainMenu")
                self.assertIsNotNone(menu, r.stderr[-400:])
                self.assertLessEqual(menu["t"], TOTAL_TIMEOUT + 5 + 0.3)
                self.assertGreaterEqual(menu["t"], 5)
                for d in r.dumps:
                    self.assertNotIn("config", d)
                self.assertIn("configuration: download of", r.stderr)

    def test_broken_pictures_fall_back_and_a_good_one_arrives_by_a_relative_address(self):
        self.server.add("/docs/broken-pictures.xml", content_type="text/xml", body=document(
            MenuAdImageurl="/not-a-picture.png", ExitAdImgUrl="../huge.png",
            MoreGamesImageUrl1="../pic.png", MoreGamesImageUrl2="/pic-cut.png",
            MoreGamesIcon_1_Url="/status/404", MoreGamesIcon_2_Url="/silent"))
        r = self.start("/docs/broken-pictures.xml",
                       "wait 15.5\ndump\nkey back\nframes 1\ndump\npress No\npress CloseMenuAd\n"
                       "press MoreGames\nwait 0.6\ndump\n")
        advert, exit_page, more = r.dumps
        self.assertEqual(obj(advert, "MenuAdImage")["image"], "dummyMenuAd")
        self.assertEqual(obj(exit_page, "ExitAdImage")["image"], "dummyExitAd")
        self.assertEqual(obj(more, "MoreGamesImg1")["image"], "pic.png")
        self.assertNotIn("image", obj(more, "MoreGamesImg2"))
        config = more["config"]
        self.assertNotIn("moreGamesIcon1Sprite", config)
        self.assertNotIn("moreGamescon2Sprite", config)
        # "../pic.png" read against the document's own address, /docs/broken-pictures.xml.
        self.assertEqual(config["MoreGamesImgUrl1"], "../pic.png")
        self.assertIn("/pic.png", self.server.requested)
        self.assertIn("/huge.png", self.server.requested)

    def test_a_jpeg_picture_arrives_and_without_its_reader_only_jpegs_are_missing(self):
        # SDL_image, which reads JPEG, is loaded with the first one: where it cannot be loaded
        # that is said once, and the PNG pictures still arrive.
        self.server.add("/docs/jpeg.xml", content_type="text/xml", body=document(
            MoreGamesImageUrl1="/pic.jpg", MoreGamesImageUrl2="/pic.png",
            MoreGamesIcon_1_Url="/pic.jpg"))
        script = "wait 15.5\nkey back\nframes 1\npress No\npress CloseMenuAd\npress MoreGames\n" \
                 "wait 0.6\ndump\n"
        more = self.start("/docs/jpeg.xml", script).last()
        self.assertEqual(obj(more, "MoreGamesImg1")["image"], "pic.jpg")
        self.assertEqual(obj(more, "MoreGamesImg2")["image"], "pic.png")
        with tempfile.TemporaryDirectory() as libs:
            with open(os.path.join(libs, "libSDL2_image-2.0.so.0"), "w") as f:
                f.write("not a library")
            r = self.start("/docs/jpeg.xml", script, env={"LD_LIBRARY_PATH": libs})
        more = r.last()
        self.assertNotIn("image", obj(more, "MoreGamesImg1"))
        self.assertEqual(obj(more, "MoreGamesImg2")["image"], "pic.png")
        self.assertEqual(r.stderr.count("pictures: cannot load libSDL2_image-2.0.so.0"), 1,
                         r.stderr)


if __name__ == "__main__":
    unittest.main()
