"""The game killed with SIGKILL at random moments, some of them in the middle of writing a save, always starts again
with its last completed save, which is whole, and clears away what it was writing when it was killed."""

import ctypes
import hashlib
import json
import os
import random
import select
import shutil
import signal
import struct
import subprocess
import time

from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

from support import BUILD, CHECKOUT, ProgramTest

KILLS = 8
PROFILE = "Default"

# A seasoned player at the menu, who has seen every lesson, so that a run starts at once.
SETUP = """
include seasoned_player
wait until channel.loggedIn within 20s
"""

# Each round earns a coin and saves, so that every save differs from the one before by its coins.
ROUND = """
give coins 1
save profile
wait 2 frames
"""

# Saves in the menu, then in a run, then in the menu again, until it is killed.
VICTIM = """
wait for menu within 60s
remember start = profile.coins
repeat round up to 200 times until profile.coins >= start + 40
start run
wait until run.state == "RUNNING" within 60s
repeat round up to 200 times until profile.coins >= start + 80
hunt for 2s
quit run
leave results within 2m
repeat round up to 100000 times until false
"""

# Before a kill aimed at a write: each file is then held half-written long enough for the kill to come in the middle.
HOLD_WRITES = """
hold writes halfway 300ms
remember holding = 1
print holding
"""

CHECK = """
wait for menu within 60s
print profile.coins
"""


class FileCreations:
    """Tells, through inotify, of each file that is created in a folder."""

    CREATE = 0x100

    def __init__(self, folder):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0 or self.libc.inotify_add_watch(self.fd, bytes(folder), self.CREATE) < 0:
            raise OSError(ctypes.get_errno(), "inotify")

    def close(self):
        os.close(self.fd)

    def wait(self, seconds):
        """The names created within so many seconds; none if there were none."""
        if not select.select([self.fd], [], [], seconds)[0]:
            return []
        data = os.read(self.fd, 65536)
        names = []
        at = 0
        while at < len(data):
            _, _, _, length = struct.unpack_from("iIII", data, at)
            names.append(data[at + 16:at + 16 + length].rstrip(b"\0").decode())
            at += 16 + length
        return names


def unpack_lzf(data):
    """The inverse of liblzf's lzf_compress."""
    out = bytearray()
    at = 0
    while at < len(data):
        control = data[at]
        at += 1
        if control < 32:
            out += data[at:at + control + 1]
            at += control + 1
            continue
        length = control >> 5
        back = ((control & 0x1F) << 8) + 1
        if length == 7:
            length += data[at]
            at += 1
        back += data[at]
        at += 1
        for _ in range(length + 2):
            out.append(out[-back])
    return bytes(out)


def read_save(path):
    """The document in a save file, or an AssertionError that tells how it is damaged."""
    file = path.read_bytes()
    (size,) = struct.unpack_from("<I", file, 0)
    encoded = file[4:4 + size]
    assert len(encoded) == size, f"{path.name} is cut short"
    version, length = struct.unpack_from("<iI", encoded, 0)
    at = 8 + length
    assert encoded[8:at] == str(version).encode(), f"{path.name} has a damaged header"
    digest = encoded[at + 4:at + 36].decode()
    (length,) = struct.unpack_from("<I", encoded, at + 36)
    ciphertext = encoded[at + 40:at + 40 + length]
    assert len(ciphertext) == length and hashlib.md5(ciphertext).hexdigest().upper() == digest, \
        f"{path.name} does not match its checksum"
    salt = f"embers.{len(PROFILE)}.under.the.old.mountain".encode()
    key = hashlib.pbkdf2_hmac("sha1", PROFILE.encode(), salt, 100, 32)
    decryptor = Cipher(algorithms.AES(key[:16]), modes.CBC(key[16:])).decryptor()
    unpadder = padding.PKCS7(128).unpadder()
    packed = unpadder.update(decryptor.update(ciphertext) + decryptor.finalize()) + unpadder.finalize()
    return json.loads(unpack_lzf(packed).decode("utf-8-sig"))


def coins_of(document):
    return int(document["userProfile"]["sc"].split(":")[0])


class Killing(ProgramTest):
    def setUp(self):
        super().setUp()
        shutil.copytree(CHECKOUT / "tests/play/shared", self.folder / "play/shared")
        self.user = self.folder / "user"
        self.chance = random.Random(16)

    def drive(self, name, script, **options):
        return subprocess.Popen([BUILD / "gorvland-drive", self.write(f"play/{name}.play", script), "--user-dir",
                                 self.user], cwd=self.folder, env=self.environment, text=True,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, **options)

    def play(self, name, script):
        game = self.drive(name, script)
        output, errors = game.communicate(timeout=600)
        self.assertEqual(game.returncode, 0, errors)
        return output

    def kill_at_random(self, mid_save):
        """Starts the victim and kills it, with all it has started, after a random while; if `mid_save`, at the first
        moment after that while at which it starts writing a file, which it holds half-written a while. Says whether it
        was killed in mid-write."""
        creations = FileCreations(self.user)
        self.addCleanup(creations.close)
        game = self.drive("victim", (HOLD_WRITES if mid_save else "") + VICTIM, start_new_session=True)
        self.addCleanup(game.kill)
        # What the game writes as it starts, before the script holds its writes, is not aimed at.
        while mid_save and game.stdout.readline() not in ("holding: 1\n", ""):
            pass
        time.sleep(self.chance.uniform(1, 6))
        # What was created while it slept is long written: only a write that starts from now on is aimed at.
        while creations.wait(0):
            pass
        while mid_save and not any(name.startswith(".writing") for name in creations.wait(1)):
            self.assertIsNone(game.poll(), f"the game ended before it was killed: {game.stderr.read()}")
        os.killpg(game.pid, signal.SIGKILL)
        game.communicate(timeout=60)
        return bool(self.unfinished_writes())

    def unfinished_writes(self):
        return list(self.user.rglob(".writing-*"))

    def last_completed_save(self):
        """Both slots must be whole; the one with more coins holds the later save."""
        documents = [read_save(self.user / f"{PROFILE}_{slot}.sav") for slot in (0, 1)]
        json.loads((self.user / "preferences.json").read_text())
        return max(documents, key=coins_of)

    def test_every_kill_leaves_a_whole_save_that_the_next_launch_starts_from(self):
        self.write("play/round.play", ROUND)
        self.play("setup", SETUP)
        first = before = coins_of(self.last_completed_save())
        cut_short = 0
        for kill in range(KILLS):
            with self.subTest(kill=kill):
                mid_save = kill % 2 == 1
                cut_short += self.kill_at_random(mid_save) and mid_save
                saved = coins_of(self.last_completed_save())
                self.assertGreaterEqual(saved, before, "a later launch lost progress that an earlier one had saved")
                self.assertIn(f"profile.coins: {saved}\n", self.play("check", CHECK))
                self.assertFalse(self.unfinished_writes(), "what the kill left half-written is still there")
                before = saved
        self.assertGreater(before, first, "the victims saved nothing")
        self.assertGreater(cut_short, 0, "no kill aimed at a write came in the middle of it")
