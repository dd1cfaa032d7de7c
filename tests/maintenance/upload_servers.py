#!/usr/bin/env python3
"""Local servers for the upload tests, on 127.0.0.1 with a free port printed on the first line.

http DIR: takes multipart POSTs and keeps the part "bild" as DIR/<its file name> (with its content type in
DIR/<name>.type); a request path starting with /fail answers 500.
ftp DIR USER PASSWORD: an FTP server with DIR as the user's home, where DIR/bilder exists.
"""
import os
import sys
from email.parser import BytesParser
from email.policy import default
from http.server import BaseHTTPRequestHandler, HTTPServer


def serve_http(folder):
    class Handler(BaseHTTPRequestHandler):
        def do_POST(self):
            if self.path.startswith("/fail"):
                self.send_response(500)
                self.end_headers()
                return
            body = self.rfile.read(int(self.headers["Content-Length"]))
            head = b"Content-Type: " + self.headers["Content-Type"].encode() + b"\r\n\r\n"
            message = BytesParser(policy=default).parsebytes(head + body)
            for part in message.iter_parts():
                if part.get_param("name", header="content-disposition") != "bild":
                    continue
                name = os.path.basename(part.get_filename())
                with open(os.path.join(folder, name), "wb") as out:
                    out.write(part.get_payload(decode=True))
                with open(os.path.join(folder, name + ".type"), "w") as out:
                    out.write(part.get_content_type())
            self.send_response(200)
            self.end_headers()
            self.wfile.write(b"ok")

        def log_message(self, *args):
            pass

    server = HTTPServer(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


def serve_ftp(folder, user, password):
    import logging
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer
    logging.getLogger("pyftpdlib").setLevel(logging.ERROR)
    os.makedirs(os.path.join(folder, "bilder"), exist_ok=True)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, folder, perm="elradfmw")
    handler = FTPHandler
    handler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    if sys.argv[1] == "http":
        serve_http(sys.argv[2])
    else:
        serve_ftp(sys.argv[2], sys.argv[3], sys.argv[4])
