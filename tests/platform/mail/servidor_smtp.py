#!/usr/bin/env python3
"""SMTP server for the mail client's tests, on 127.0.0.1 only.

Every accepted message is saved into --pasta as N.eml, with N.json holding the envelope and the
user that logged in. Prints "PRONTO <port>" when it listens and runs until stdin closes.
"""
import argparse
import json
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


class Guarda:
    def __init__(self, pasta):
        self.pasta = pasta
        self.n = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("recusa"):
            return "550 5.1.1 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.n += 1
        base = os.path.join(self.pasta, str(self.n))
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        with open(base + ".json", "w") as f:
            json.dump({"de": envelope.mail_from, "para": envelope.rcpt_tos,
                       "usuario": getattr(session, "usuario", None),
                       "tls": session.ssl is not None}, f)
        return "250 Message accepted for delivery"


def porta_livre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--pasta", required=True)
    a.add_argument("--usuario")
    a.add_argument("--senha")
    a.add_argument("--cert")
    a.add_argument("--chave")
    a.add_argument("--auth-sem-tls", action="store_true")
    o = a.parse_args()

    def autentica(server, session, envelope, mechanism, auth_data):
        # The client sends the single-byte (ISO-8859-1) form of its texts.
        ok = (auth_data.login.decode("latin-1") == o.usuario
              and auth_data.password.decode("latin-1") == o.senha)
        if ok:
            session.usuario = o.usuario
        return AuthResult(success=ok)

    contexto = None
    if o.cert:
        contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contexto.load_cert_chain(o.cert, o.chave)
    porta = porta_livre()
    extras = {}
    if o.usuario:
        extras["authenticator"] = autentica
        extras["auth_require_tls"] = not o.auth_sem_tls
    c = Controller(Guarda(o.pasta), hostname="127.0.0.1", port=porta, tls_context=contexto,
                   require_starttls=False, **extras)
    c.start()
    print("PRONTO", porta, flush=True)
    sys.stdin.read()
    c.stop()


if __name__ == "__main__":
    main()
