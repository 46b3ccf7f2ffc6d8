#!/usr/bin/env python3
"""A small HTTP server on 127.0.0.1 for the engine's HTTP tests.

usage: http_test_server.py ROOT   (prints the chosen port on the first line of standard output)

GET  /files/NAME        the file ROOT/NAME (404 when missing); honours "Range: bytes=N-" with 206
GET  /status/CODE       answers CODE with a short body
GET  /redirect/PATH     302 to /PATH
GET  /auth              401 with a Basic challenge unless the credentials are user:secret
GET  /inspect?QUERY     200, the body tells the request line and the User-Agent header
GET  /empty             200 with no body
GET  /slow              200, then one byte every 100 ms for a minute
POST /echo              200, the body is the request's body
"""
import base64
import http.server
import os
import sys
import time

ROOT = ""
GOOD_AUTH = "Basic " + base64.b64encode(b"user:secret").decode()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass

    def reply(self, code, body=b"", headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path
        if path.startswith("/files/"):
            return self.send_file(path[len("/files/"):].split("?")[0])
        if path.startswith("/status/"):
            return self.reply(int(path[len("/status/"):]), b"error page body")
        if path.startswith("/redirect/"):
            return self.reply(302, b"", [("Location", "/" + path[len("/redirect/"):])])
        if path == "/auth":
            if self.headers.get("Authorization") == GOOD_AUTH:
                return self.reply(200, b"welcome")
            return self.reply(401, b"who are you", [("WWW-Authenticate", 'Basic realm="tests"')])
        if path.startswith("/inspect"):
            text = "%s %s\nUser-Agent: %s\n" % (self.command, path, self.headers.get("User-Agent"))
            return self.reply(200, text.encode())
        if path == "/empty":
            return self.reply(200)
        if path == "/slow":
            self.send_response(200)
            self.send_header("Content-Length", "600")
            self.end_headers()
            try:
                for _ in range(600):
                    self.wfile.write(b"x")
                    self.wfile.flush()
                    time.sleep(0.1)
            except OSError:
                pass
            return
        self.reply(404, b"no such thing")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        if self.path == "/echo":
            return self.reply(200, body)
        self.reply(404, b"no such thing")

    def send_file(self, name):
        full = os.path.join(ROOT, name)
        if ".." in name.split("/") or not os.path.isfile(full):
            return self.reply(404, b"no such file")
        with open(full, "rb") as f:
            data = f.read()
        wanted = self.headers.get("Range", "")
        if wanted.startswith("bytes=") and wanted.endswith("-"):
            start = int(wanted[len("bytes="):-1])
            rest = data[start:]
            return self.reply(206, rest, [("Content-Range", "bytes %d-%d/%d" % (start, len(data) - 1, len(data)))])
        self.reply(200, data)


def main():
    global ROOT
    ROOT = sys.argv[1]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
