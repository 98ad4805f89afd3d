#!/usr/bin/python3
"""A download server for the update check's tests: Python's own HTTP server on a free port of
127.0.0.1, over TLS when given a certificate, that answers every GET with one kind of reply.
Prints its port on the first line of its output, then serves until it is stopped."""

import argparse
import http.server
import ssl
import sys
import time
import zlib

# A deflate block header whose type is the reserved one: no decompressor takes it.
INVALID_DEFLATE_BLOCK = b"\xff" * 16
# Long enough for the client to take in what came before it on its own.
SLOW_LINK_PAUSE_S = 0.3


def gzip_of(body, end):
    """The body as a gzip stream: whole with Z_FINISH, open for more with Z_FULL_FLUSH."""
    compressor = zlib.compressobj(wbits=16 + zlib.MAX_WBITS)
    return compressor.compress(body) + compressor.flush(end)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        mode, value = self.server.answer
        if mode == "redirect":
            self.send_response(302)
            self.send_header("Location", value)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        body = value.encode("latin-1")
        if mode == "body":
            self.send_whole(body, {})
        elif mode == "cut-body":
            # The length promises twice what comes before the connection is closed.
            self.send_response(200)
            self.send_header("Content-Length", str(2 * len(body)))
            self.end_headers()
            self.wfile.write(body)
            self.close_connection = True
        elif mode == "gzip":
            self.send_whole(gzip_of(body, zlib.Z_FINISH), {"Content-Encoding": "gzip"})
        elif mode == "broken-gzip":
            # The text decompresses whole; after a pause, as on a slow link, the stream goes on
            # with a block no decompressor can read, as when a proxy damages the end of a
            # compressed reply.
            compressed = gzip_of(body, zlib.Z_FULL_FLUSH)
            self.send_response(200)
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(compressed) + len(INVALID_DEFLATE_BLOCK)))
            self.end_headers()
            self.wfile.write(compressed)
            self.wfile.flush()
            time.sleep(SLOW_LINK_PAUSE_S)
            self.wfile.write(INVALID_DEFLATE_BLOCK)

    def send_whole(self, body, headers):
        self.send_response(200)
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("mode", choices=["body", "redirect", "cut-body", "gzip", "broken-gzip"])
    parser.add_argument("value", help="the body's text, or the address redirected to")
    parser.add_argument("--tls", nargs=2, metavar=("CERTIFICATE", "KEY"))
    arguments = parser.parse_args()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.answer = (arguments.mode, arguments.value)
    if arguments.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(*arguments.tls)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
