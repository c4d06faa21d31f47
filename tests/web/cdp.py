"""A small Chrome DevTools protocol client over --remote-debugging-pipe
(fd 3 carries commands to the browser, fd 4 its replies, NUL-separated JSON):
no WebSocket library needed."""
import json
import os
import select
import subprocess
import time


class BrowserError(Exception):
    pass


class Browser:
    def __init__(self, chromium, profile_dir, width, height, log_file=None, extra_args=(), audio_needs_gesture=False):
        """`extra_args` go to Chromium as they are (`--disable-webgl2`); with `audio_needs_gesture`
        the page's audio waits for the player's first gesture, as in a browser out of the box."""
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        args = [
            chromium, "--headless=new", "--ozone-platform=headless", "--no-sandbox", "--remote-debugging-pipe",
            # WebGL on the CPU: swiftshader, without losing the context as --use-gl=swiftshader does.
            "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
            *(() if audio_needs_gesture else ("--autoplay-policy=no-user-gesture-required",)),
            "--no-first-run", "--no-default-browser-check",
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows", "--mute-audio",
            f"--user-data-dir={profile_dir}", f"--window-size={width},{height}", *extra_args, "about:blank",
        ]

        def wire():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        # Headless needs no display; one that has gone away would cost the GL context.
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        self._proc = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=wire, stdin=subprocess.DEVNULL, env=env,
                                      stdout=log_file or subprocess.DEVNULL, stderr=log_file or subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next_id = 0
        self._events = []
        self.session = None

    def close(self):
        try:
            self.call("Browser.close", timeout=5, session=False)
        except BrowserError:
            pass
        try:
            self._proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._proc.kill()
            self._proc.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)

    def _read_message(self, timeout):
        deadline = time.monotonic() + timeout
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self._from_browser], [], [], left)
            if ready:
                chunk = os.read(self._from_browser, 1 << 20)
                if not chunk:
                    raise BrowserError("the browser closed its pipe")
                self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, timeout=30, session=True):
        """`session`: the page's (True), the browser's (False) or that of another target (its id)."""
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if isinstance(session, str):
            message["sessionId"] = session
        elif session and self.session:
            message["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            reply = self._read_message(max(0.0, deadline - time.monotonic()))
            if reply is None:
                raise BrowserError(f"{method}: no reply in {timeout} s")
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise BrowserError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            if "method" in reply:
                self._events.append(reply)

    def events(self, timeout=0.0):
        """Events received so far, and those arriving within `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while True:
            message = self._read_message(max(0.0, deadline - time.monotonic()))
            if message is None:
                break
            if "method" in message:
                self._events.append(message)
        taken, self._events = self._events, []
        return taken

    def open_page(self):
        target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        self.call("Runtime.enable")
        self.call("Page.enable")

    def evaluate(self, expression, timeout=30):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")
