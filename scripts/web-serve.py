#!/usr/bin/env python3
"""Serves the web build (build/web) for a browser on this machine or a phone on the same network.

usage: web-serve.py FOLDER [PORT] [--bind ADDRESS]   (port 8080, every address by default)
Files go out gzip-compressed to browsers that take it, never cached, with the WebAssembly type.
"""
import argparse
import functools
import gzip
import http.server
import io
import socket


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not path.endswith(
                (".html", ".js", ".wasm", ".data")):
            return super().send_head()
        try:
            with open(path, "rb") as f:
                body = gzip.compress(f.read(), compresslevel=6)
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, fmt, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description="Serves the web build.")
    parser.add_argument("folder")
    parser.add_argument("port", nargs="?", type=int, default=8080)
    parser.add_argument("--bind", default="", help="address to listen on (default: every address)")
    options = parser.parse_args()
    handler = functools.partial(Handler, directory=options.folder)
    server = http.server.ThreadingHTTPServer((options.bind, options.port), handler)
    port = server.server_address[1]
    print(f"web-serve: http://localhost:{port}/", flush=True)
    if not options.bind:
        # The machine's own addresses, as a phone on the same network would open them.
        try:
            addresses = {info[4][0] for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET)}
        except OSError:
            addresses = set()
        for address in sorted(addresses - {"127.0.0.1", "127.0.1.1"}):
            print(f"web-serve: http://{address}:{port}/ (same network)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
