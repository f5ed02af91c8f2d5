"""A small HTTP server on 127.0.0.1 for tests of downloads: good and broken documents and pictures.

In a Python test:

    with loopback.Server() as server:
        server.add("/doc.xml", body=b"<BriskoGames/>", content_type="text/xml")
        run(script, "--config-url", server.url("/doc.xml"))

As a program (for tests in other languages), it prints "PORT <n>" on a line and serves until it
is stopped (a signal, or its standard input closing):

    python3 loopback.py

Every route answers GET. Routes built in (more with `add`):

    /ok.txt            200, "hello"
    /status/N          status N with a short body (404, 500, ...)
    /silent            accepts the connection and never sends the headers
    /trickle           headers at once, then one byte every 0.2 s for a minute
    /bytes/N           200 with N bytes of "x"
    /truncated         says 1000 bytes, sends 10 and closes
    /loop              redirects to itself
    /redirect/N        N redirects, then /ok.txt
    /to-file           redirects to file:///etc/hostname
    /pic.png           a real 4x2 PNG
    /pic-cut.png       that PNG cut in half
    /pic.jpg           a real 16x16 grey JPEG
    /not-a-picture.png text served as image/png
    /huge.png          a PNG header claiming 60000x60000 pixels, and an end
"""
import http.server
import os
import socketserver
import struct
import sys
import threading
import time
import zlib


def png(width, height, rgba=(255, 0, 0, 255)):
    """A PNG of one colour, made with the standard library."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    row = b"\x00" + bytes(rgba) * width
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(row * height))
            + chunk(b"IEND", b""))


def flat_jpeg(width, height):
    """A grey baseline JPEG, made by hand: one Huffman code each for a zero DC difference and
    for the end of a block, which is all that every 8x8 block holds."""
    def segment(marker, payload):
        return bytes([0xFF, marker]) + struct.pack(">H", len(payload) + 2) + payload
    one_code = bytes([1] + [0] * 15) + b"\x00"
    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    bits = "00" * blocks
    bits += "1" * (-len(bits) % 8)
    data = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8)).replace(b"\xff", b"\xff\x00")
    return (b"\xff\xd8" + segment(0xDB, b"\x00" + b"\x01" * 64)
            + segment(0xC0, struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00")
            + segment(0xC4, b"\x00" + one_code + b"\x10" + one_code)
            + segment(0xDA, b"\x01\x01\x00\x00\x3f\x00") + data + b"\xff\xd9")


def png_claiming(width, height):
    """A PNG whose header claims the size, with no pixels after it but an end."""
    good = png(1, 1)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    ihdr = b"IHDR" + header
    return (good[:8] + struct.pack(">I", 13) + ihdr + struct.pack(">I", zlib.crc32(ihdr))
            + good[33:])


class Route:
    def __init__(self, status=200, body=b"", content_type="application/octet-stream",
                 headers=None, handler=None):
        self.status = status
        self.body = body if isinstance(body, bytes) else body.encode()
        self.content_type = content_type
        self.headers = headers or {}
        self.handler = handler  # handler(request) writes the whole answer itself


def _silent(request):
    request.server.stopping.wait(120)
    request.close_connection = True


def _trickle(request):
    request.send_response(200)
    request.send_header("Content-Type", "text/plain")
    request.send_header("Content-Length", "300")
    request.end_headers()
    for _ in range(300):
        if request.server.stopping.wait(0.2):
            return
        try:
            request.wfile.write(b"x")
            request.wfile.flush()
        except OSError:
            return


def _truncated(request):
    request.send_response(200)
    request.send_header("Content-Type", "text/plain")
    request.send_header("Content-Length", "1000")
    request.end_headers()
    request.wfile.write(b"0123456789")
    request.wfile.flush()
    request.close_connection = True


def _redirect(location):
    return Route(302, b"", "text/plain", {"Location": location})


class _Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        self.server.requested.append(path)
        route = self.server.routes.get(path) or self.server.dynamic(path)
        if route is None:
            route = Route(404, b"not found", "text/plain")
        if route.handler:
            route.handler(self)
            return
        self.send_response(route.status)
        self.send_header("Content-Type", route.content_type)
        self.send_header("Content-Length", str(len(route.body)))
        for name, value in route.headers.items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(route.body)

    def log_message(self, *args):
        pass


class _HttpServer(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 128  # many transfers start at once

    def dynamic(self, path):
        parts = path.strip("/").split("/")
        if len(parts) == 2 and parts[1].isdigit():
            n = int(parts[1])
            if parts[0] == "status":
                return Route(n, f"status {n}", "text/plain")
            if parts[0] == "bytes":
                return Route(200, b"x" * n, "text/plain")
            if parts[0] == "redirect":
                return _redirect("/ok.txt" if n <= 1 else f"/redirect/{n - 1}")
        return None


class Server:
    """The server on a free loopback port, in a thread of this process."""

    def __init__(self):
        self.httpd = _HttpServer(("127.0.0.1", 0), _Handler)
        self.httpd.routes = {}
        self.httpd.requested = []
        self.httpd.stopping = threading.Event()
        self.port = self.httpd.server_address[1]
        picture = png(4, 2)
        self.add("/ok.txt", body=b"hello", content_type="text/plain")
        self.add("/silent", handler=_silent)
        self.add("/trickle", handler=_trickle)
        self.add("/truncated", handler=_truncated)
        self.routes["/loop"] = _redirect("/loop")
        self.routes["/to-file"] = _redirect("file:///etc/hostname")
        self.add("/pic.png", body=picture, content_type="image/png")
        self.add("/pic-cut.png", body=picture[:len(picture) // 2], content_type="image/png")
        self.add("/pic.jpg", body=flat_jpeg(16, 16), content_type="image/jpeg")
        self.add("/not-a-picture.png", body=b"<html>no picture here</html>",
                 content_type="image/png")
        self.add("/huge.png", body=png_claiming(60000, 60000), content_type="image/png")
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    @property
    def routes(self):
        return self.httpd.routes

    @property
    def requested(self):
        """Every path asked for, in order."""
        return self.httpd.requested

    def add(self, path, body=b"", status=200, content_type="application/octet-stream",
            headers=None, handler=None):
        """Serves `body` (bytes or text) at `path`, or lets `handler(request)` answer."""
        self.httpd.routes[path] = Route(status, body, content_type, headers, handler)

    def url(self, path):
        return f"http://127.0.0.1:{self.port}{path}"

    def start(self):
        self.thread.start()
        return self

    def stop(self):
        self.httpd.stopping.set()
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join()

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()


def main():
    server = Server().start()
    print(f"PORT {server.port}", flush=True)
    try:
        sys.stdin.read()  # until the test closes the pipe or stops the program
    except KeyboardInterrupt:
        pass
    server.stop()


if __name__ == "__main__":
    main()
