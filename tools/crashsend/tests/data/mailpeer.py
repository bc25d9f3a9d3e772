#!/usr/bin/python3
"""Mail servers for the crash reporter's tests, on 127.0.0.1 or the loopback address in MAILPEER_HOST.

mailpeer.py sink PORT OUTDIR [CERT KEY]  an SMTP server (offering STARTTLS with CERT and KEY) that
                                         writes each message it accepts to OUTDIR/N.eml and its
                                         envelope to OUTDIR/N.env
mailpeer.py script PORT LOG REPLY...     answers each line it receives with the next reply (the first
                                         one greets), logs every received line to LOG; a reply "DROP"
                                         closes the connection, one "DATA" replies 354 and then drops
                                         it after the first line of the message
"""
import asyncio
import logging
import os
import socket
import ssl
import sys

HOST = os.environ.get("MAILPEER_HOST", "127.0.0.1")


def sink(port, outdir, cert=None, key=None):
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import SMTP

    class Handler:
        count = 0

        async def handle_DATA(self, server, session, envelope):
            Handler.count += 1
            base = os.path.join(outdir, str(Handler.count))
            with open(base + ".env", "w") as f:
                f.write(envelope.mail_from + "\n" + "\n".join(envelope.rcpt_tos) + "\n")
                f.write("tls\n" if session.ssl else "plain\n")
            with open(base + ".eml.tmp", "wb") as f:
                f.write(envelope.original_content)
            os.rename(base + ".eml.tmp", base + ".eml")
            return "250 OK"

    # A client that refuses the certificate is a case the tests make on purpose.
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    context = None
    if cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(cert, key)
    controller = Controller(Handler(), hostname=HOST, port=port, tls_context=context,
                            require_starttls=context is not None)
    controller.start()
    open(os.path.join(outdir, "ready"), "w").close()
    try:
        while True:
            asyncio.run(asyncio.sleep(3600))
    finally:
        controller.stop()


def script(port, log, replies):
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind((HOST, port))
    listener.listen(1)
    open(log + ".ready", "w").close()
    conn, _ = listener.accept()
    lines = open(log, "w")
    reader = conn.makefile("rb")
    in_data = False
    for i, reply in enumerate(replies):
        if i > 0:
            line = reader.readline()
            if not line:
                break
            lines.write(line.decode("utf-8", "replace"))
            lines.flush()
        if reply == "DROP":
            break
        if reply == "DATA":
            conn.sendall(b"354 go ahead\r\n")
            in_data = True
            break
        conn.sendall(reply.encode() + b"\r\n")
    if in_data:
        line = reader.readline()
        lines.write(line.decode("utf-8", "replace"))
    else:
        # Keep reading what the client still sends until it closes.
        while True:
            line = reader.readline()
            if not line:
                break
            lines.write(line.decode("utf-8", "replace"))
    lines.close()
    conn.close()


if __name__ == "__main__":
    if sys.argv[1] == "sink":
        sink(int(sys.argv[2]), sys.argv[3], *sys.argv[4:6])
    else:
        script(int(sys.argv[2]), sys.argv[3], sys.argv[4:])
