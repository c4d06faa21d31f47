#!/usr/bin/python3
"""Serves the published page (publish_page.py) as a player's web server should:
a file's .br or .gz copy when the browser takes that encoding, with the
original's type; the versioned files cached for good, the rest checked again.

  serve_page.py --dir build/web/page [--port 8080]"""
import argparse
import functools
import http.server
import os
import re
import threading

TYPES = {".wasm": "application/wasm", ".data": "application/octet-stream", ".js": "text/javascript",
         ".html": "text/html; charset=utf-8", ".webmanifest": "application/manifest+json",
         ".png": "image/png", ".ico": "image/x-icon"}
ENCODINGS = ((".br", "br"), (".gz", "gzip"))
VERSIONED = re.compile(r"\.[0-9a-f]{12}\.")


def cache_control(name):
    """Versioned files never change; the page and its worker name the current ones, so
    they are checked on every launch; icons and the manifest may be a little old."""
    if VERSIONED.search(name):
        return "public, max-age=31536000, immutable"
    if name in ("index.html", "service-worker.js"):
        return "no-cache"
    return "public, max-age=86400"


class PageHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404)
            return None
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        chosen, encoding = path, None
        for suffix, name in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                chosen, encoding = path + suffix, name
                break
        f = open(chosen, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", cache_control(os.path.basename(path)))
        self.end_headers()
        return f


def make_server(folder, port):
    """Port 0 takes a free one (server.server_address[1])."""
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(PageHandler, directory=folder))


def start(folder, port=0):
    """A server on its own thread."""
    server = make_server(folder, port)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    make_server(args.dir, args.port).serve_forever()


if __name__ == "__main__":
    main()
