"""The free-gift popup: its labels, the tasks done for good, and what each task pays."""
import json
import os
import tempfile
import unittest

from simlib import CONTENT, obj, run

with open(os.path.join(CONTENT, "settings.json")) as f:
    SETTINGS = json.load(f)

OPEN = "wait 5.1\npress FreeGift\nwait 0.5\n"
TASKS = ("Like", "Share", "Subscribe")


def button(state, name):
    o = obj(state, "freeGiftPopUp/popup/" + name)
    return o and o["interactable"]


def marked(state, name):
    return obj(state, "popup/" + name + "/" + name[0].lower() + name[1:] + "Done") is not None


def coins(state):
    return state["prefs"]["totalCoins"]


class Popup(unittest.TestCase):
    def test_the_menu_button_opens_it_with_its_labels_and_close_hides_it(self):
        shut, shown, closed = run("wait 5.1\ndump\npress FreeGift\nwait 0.5\ndump\n"
                                  "press CloseBtn\nwait 0.1\ndump\n").dumps
        self.assertIsNone(obj(shut, "freeGiftPopUp"))
        self.assertIsNotNone(obj(shown, "freeGiftPopUp"))
        self.assertEqual([obj(shown, n)["text"] for n in
                          ("likeText", "shareText", "subscribeText", "videoText")],
                         ["Like and Earn 1000 Coins.", "Share and Earn 1000 Coins.",
                          "Subscribe and Earn 1000 Coins.", "Watch and Earn 500 Coins."])
        for name in TASKS + ("WatchVideo", "ShareMenu", "CloseBtn"):
            self.assertTrue(button(shown, name), name)
        for name in TASKS:
            self.assertFalse(marked(shown, name), name)
        self.assertIsNone(obj(closed, "freeGiftPopUp"))
        self.assertIsNotNone(obj(closed, "menuPage"))


class SocialTasks(unittest.TestCase):
    def test_like_is_done_for_good_and_pays_once_however_quickly_pressed_twice(self):
        with tempfile.TemporaryDirectory() as data:
            done = run(OPEN + "press Like\npress Like\nwait 0.1\ndump\n", data_dir=data).last()
            again = run(OPEN + "dump\n", data_dir=data).last()
        for state in (done, again):
            self.assertFalse(button(state, "Like"))
            self.assertTrue(marked(state, "Like"))
            for other in ("Share", "Subscribe"):
                self.assertTrue(button(state, other), other)
                self.assertFalse(marked(state, other), other)
            self.assertEqual(state["prefs"]["isFbLike"], "true")
            self.assertEqual(state["prefs"]["isShare"], "false")
            self.assertEqual(coins(state), 1000)
        self.assertEqual([o["url"] for o in done["opened"]], [SETTINGS["socialPageUrl"]])
        self.assertEqual([t["text"] for t in done["toasts"]], ["1000Coins Added Successfully."])

    def test_each_task_opens_its_page_or_shares_and_pays_its_label(self):
        state = run(OPEN + "press Share\npress Subscribe\nwait 0.1\ndump\n").last()
        self.assertEqual(coins(state), 2000)
        self.assertEqual([o["url"] for o in state["opened"]], [SETTINGS["videoChannelUrl"]])
        self.assertEqual(len(state["shared"]), 1)
        self.assertIn("PLAY THIS AWESOME GAME", state["shared"][0]["text"])
        for name in ("Share", "Subscribe"):
            self.assertFalse(button(state, name), name)
            self.assertTrue(marked(state, name), name)
        self.assertTrue(button(state, "Like"))

    def test_only_exactly_true_counts_as_done(self):
        state = run("pref-str isFbLike True\npref-str isSubscribe true \n" + OPEN + "dump\n").last()
        self.assertTrue(button(state, "Like"))
        self.assertFalse(marked(state, "Like"))
        self.assertTrue(button(state, "Subscribe"))

    def test_share_menu_shares_but_leaves_the_share_task_open(self):
        state = run(OPEN + "press ShareMenu\nwait 0.1\ndump\n").last()
        self.assertEqual(len(state["shared"]), 1)
        self.assertEqual(state["prefs"]["sharedone"], 1)
        self.assertEqual(state["prefs"]["isShare"], "false")
        self.assertTrue(button(state, "Share"))
        self.assertFalse(marked(state, "Share"))
        self.assertEqual(coins(state), 0)


class VideoTask(unittest.TestCase):
    def watch(self, result):
        return run("ad AdNetB rewardedVideo ready\nad AdNetB latency 0\nad-result " + result + "\n" + OPEN +
                   "press WatchVideo\nwait 6\ndump\n").last()

    def test_a_finished_video_pays_the_label_once(self):
        state = self.watch("finished")
        self.assertEqual(state["ads"][-1]["network"], "AdNetB")
        self.assertEqual(state["ads"][-1]["result"], "finished")
        self.assertEqual(coins(state), 500)
        self.assertEqual([t["text"] for t in state["toasts"]], ["500Coins Added Successfully."])
        self.assertTrue(button(state, "WatchVideo"))

    def test_a_skipped_video_pays_nothing_and_a_later_free_coins_video_only_its_own(self):
        state = self.watch("skipped")
        self.assertEqual(state["ads"][-1]["result"], "skipped")
        self.assertEqual(coins(state), 0)
        # The popup's mark lapses: a free-coins video later pays only its own 200.
        later = run("ad AdNetB rewardedVideo ready\nad AdNetB latency 0\nad-result skipped\n"
                    "wait 8\npress FreeGift\nwait 0.5\npress WatchVideo\nwait 6\n"
                    "ad-result finished\npress CloseBtn\npress WatchVideo50\nwait 6\ndump\n",
                    online=True).last()
        self.assertEqual([a["result"] for a in later["ads"] if a["kind"] == "rewarded"],
                         ["skipped", "finished"])
        self.assertEqual(coins(later), 200)


if __name__ == "__main__":
    unittest.main()
