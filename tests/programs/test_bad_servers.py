"""The whole loop of tests/play/whole_loop.play, played against servers that are not there and against servers that
answer nonsense: the game must get along without them."""

import concurrent.futures
import http.server
import os
import random
import shutil
import signal
import socket
import struct
import subprocess
import threading
import time

from support import BUILD, CHECKOUT, ProgramTest

# Under the sanitizers the loop takes several times as long as it does in a release build.
WHOLE_LOOP_TIME = 1800
SANITIZED = BUILD.name in ("sanitize", "threads")


class Nonsense(http.server.BaseHTTPRequestHandler):
    """Answers every request with random bytes: under a random status, without any status line, or not at all."""

    chance = random.Random(5)

    def answer(self):
        self.rfile.read(int(self.headers.get("Content-Length") or 0))
        body = self.chance.randbytes(self.chance.randrange(2000))
        kind = self.chance.randrange(10)
        if kind == 0:
            self.close_connection = True
            return
        if kind == 1:
            self.wfile.write(body)
            self.close_connection = True
            return
        self.send_response(self.chance.choice([200, 200, 200, 201, 204, 302, 404, 500]))
        self.send_header("Content-Type", self.chance.choice(["application/json", "text/html", "text/plain"]))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    do_GET = do_POST = do_PUT = do_DELETE = answer

    def log_message(self, *arguments):
        Nonsense.requests += 1

    requests = 0


class Drip(http.server.BaseHTTPRequestHandler):
    """Promises a reply and then sends it a byte a second, which no silence time-out catches."""

    def answer(self):
        self.rfile.read(int(self.headers.get("Content-Length") or 0))
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", "1000")
        self.end_headers()
        try:
            for _ in range(1000):
                self.wfile.write(b" ")
                self.wfile.flush()
                time.sleep(1)
        except OSError:
            pass

    do_GET = do_POST = do_PUT = do_DELETE = answer

    def log_message(self, *arguments):
        pass


class Reset(http.server.BaseHTTPRequestHandler):
    """Resets the connection, as a server's machine that has crashed under it would: every other time as soon as the
    request is in, and otherwise once the reply has begun."""

    requests = 0

    def answer(self):
        self.rfile.read(int(self.headers.get("Content-Length") or 0))
        Reset.requests += 1
        if Reset.requests % 2 == 0:
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b'{"result": ')
            self.wfile.flush()
        # A socket closed while it lingers for no time sends a reset in place of the usual goodbye.
        self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.connection.close()
        self.close_connection = True

    do_GET = do_POST = do_PUT = do_DELETE = answer

    def log_message(self, *arguments):
        pass


class BadServers(ProgramTest):
    def play_whole_loop(self, server, name):
        return self.run_program(BUILD / "gorvland-drive", CHECKOUT / "tests/play/whole_loop.play", "--server", server,
                                "--user-dir", self.folder / name, "--out", self.folder / "shots", timeout=WHOLE_LOOP_TIME)

    def test_the_whole_loop_passes_with_no_server_listening_and_with_one_that_answers_nonsense(self):
        with socket.socket() as closed:
            closed.bind(("127.0.0.1", 0))
            nobody = f"http://127.0.0.1:{closed.getsockname()[1]}"
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Nonsense)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        nonsense = f"http://127.0.0.1:{server.server_address[1]}"

        # Both at once, for each takes a while.
        with concurrent.futures.ThreadPoolExecutor() as pool:
            runs = {name: pool.submit(self.play_whole_loop, address, name)
                    for name, address in (("unreachable", nobody), ("nonsense", nonsense))}
        for name, run in runs.items():
            with self.subTest(name):
                self.assertEqual(run.result().returncode, 0, run.result().stderr)
        self.assertGreater(Nonsense.requests, 100)

    def test_a_server_that_drips_its_answers_lets_the_game_time_out_and_reach_the_menu(self):
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Drip)
        server.daemon_threads = True
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        # The menu comes some 5 s into the game's clock, at the loading bar's second plus the one budget that all the
        # start's requests share, however many it sends. The wall's clock runs further, some 17 s, as each reply that
        # drips, the title's own among them, holds the simulated clock's turn for a while; one that stood still while a
        # reply dripped would overrun it.
        script = self.write("drip.play", "wait for scene SC_Privacy\ntap privacy/accept\ntap agreement/accept\n"
                                         "wait for menu within 5s\n")
        address = f"http://127.0.0.1:{server.server_address[1]}"
        run = self.run_program(BUILD / "gorvland-drive", script, "--server", address, "--user-dir", self.folder / "drip",
                               timeout=600 if SANITIZED else 150)
        self.assertEqual(run.returncode, 0, run.stderr)

        # A machine so busy that the game gets no time at all for seconds on end, as one stopped now and then, still
        # sees the menu as soon by the game's clock: a turn held over a stall runs no further than the exchange's time.
        game = subprocess.Popen([BUILD / "gorvland-drive", script, "--server", address, "--user-dir",
                                 self.folder / "stalled"], cwd=self.folder, env=self.environment,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, start_new_session=True)
        self.addCleanup(self.end_group, game)
        # The driver plays the game in a process of its own, so the whole group is held.
        for pause in (1.5, 0.5, 0.5, 0.5):
            time.sleep(pause)
            os.killpg(game.pid, signal.SIGSTOP)
            time.sleep(5)
            os.killpg(game.pid, signal.SIGCONT)
        _, errors = game.communicate(timeout=600 if SANITIZED else 150)
        self.assertEqual(game.returncode, 0, errors)

    @staticmethod
    def end_group(process):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()

    def test_servers_that_reset_every_connection_let_the_game_play_on_and_keep_its_progress(self):
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Reset)
        server.daemon_threads = True
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        shutil.copytree(CHECKOUT / "tests/play/shared", self.folder / "play/shared")
        shutil.copy(CHECKOUT / "tests/play/hostile/shared/hostile_round.play", self.folder / "play/shared")
        # The round plays a run to its results and back, with no message piled on another, and keeps the games played.
        script = self.write("play/reset.play", "include seasoned_player\nremember games = profile.games\n"
                                               "include hostile_round\nrestart\ninclude hostile_round\n"
                                               "expect profile.games >= games + 2\n")
        address = f"http://127.0.0.1:{server.server_address[1]}"
        run = self.run_program(BUILD / "gorvland-drive", script, "--server", address, "--user-dir", self.folder / "reset",
                               timeout=1800 if SANITIZED else 600)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertGreater(Reset.requests, 10)
