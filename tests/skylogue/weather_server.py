#!/usr/bin/env python3
"""A weather service stand-in for the weather plug-in's tests: serves the Shift_JIS fixture pages
of a folder over HTTP on 127.0.0.1 only, and nothing else.

  weather_server.py PAGES_DIR LOG_FILE LIFETIME_SECONDS

Prints "PORT CLOSED_PORT PID" and returns at once; the server goes on in the background until it
is killed or its lifetime is over, whichever comes first. CLOSED_PORT is a port that was free a
moment ago and that nothing listens on (for a server that is down). Every request line goes to
LOG_FILE as it arrives.

Paths: /NAME.html serves PAGES_DIR/NAME.html; /big.html is normal.html with some 20 KB of filler
before its end tag; /stall.html sends its headers and the first 100 bytes, then nothing until the
client goes or the lifetime ends; anything else is a 404 page.
"""
import http.server
import os
import socket
import socketserver
import sys
import threading
import time

PAGES, LOG, LIFETIME = sys.argv[1], sys.argv[2], float(sys.argv[3])


def page(name):
    with open(os.path.join(PAGES, name), "rb") as f:
        return f.read()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def send_page(self, status, body):
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=Shift_JIS")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        with open(LOG, "a") as log:
            log.write("GET %s\n" % self.path)
        name = self.path.lstrip("/")
        if name == "big.html":
            normal = page("normal.html")
            end = normal.rindex(b"</HTML>")
            self.send_page(200, normal[:end] + b"<P>" + b"-" * 20000 + b"</P>\r\n" + normal[end:])
        elif name == "stall.html":
            body = page("normal.html")
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[:100])
            self.wfile.flush()
            self.connection.settimeout(1.0)
            while True:
                try:
                    if not self.connection.recv(1):
                        return
                except socket.timeout:
                    continue
                except OSError:
                    return
        elif "/" not in name and name.endswith(".html") and os.path.isfile(os.path.join(PAGES, name)):
            self.send_page(200, page(name))
        else:
            self.send_page(404, b"<HTML><BODY><H1>404 Not Found</H1></BODY></HTML>\r\n")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    closed_port = probe.getsockname()[1]
    probe.close()
    if os.fork() > 0:
        return
    os.setsid()
    print(server.server_address[1], closed_port, os.getpid(), flush=True)
    devnull = os.open(os.devnull, os.O_RDWR)
    for fd in (0, 1, 2):
        os.dup2(devnull, fd)

    def end_of_life():
        time.sleep(LIFETIME)
        os._exit(0)

    threading.Thread(target=end_of_life, daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
