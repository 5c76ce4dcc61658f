"""A throw-away FTP server for the tests: serves one folder to one user on 127.0.0.1.

Prints the port it listens on, then serves until killed. With --tls it offers explicit TLS
(AUTH TLS) with the given certificate and key, without requiring it. With --corta N every file
fetched (RETR) is sent N bytes short while SIZE and listings still give its whole size, as a
transfer cut on the way would arrive.
"""
import argparse
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

p = argparse.ArgumentParser()
p.add_argument("pasta")
p.add_argument("usuario")
p.add_argument("senha")
p.add_argument("--tls", nargs=2, metavar=("CERTIFICADO", "CHAVE"))
p.add_argument("--corta", type=int, default=0, metavar="BYTES")
a = p.parse_args()

autorizador = DummyAuthorizer()
autorizador.add_user(a.usuario, a.senha, a.pasta, perm="elradfmwMT")
if a.tls:
    from pyftpdlib.handlers import TLS_FTPHandler
    tratador = TLS_FTPHandler
    tratador.certfile = a.tls[0]
    tratador.keyfile = a.tls[1]
else:
    tratador = FTPHandler
if a.corta:
    class Cortador(tratador):
        def ftp_RETR(self, file):
            try:
                with self.run_as_current_user(self.fs.open, file, "rb") as fd:
                    dados = fd.read()
            except OSError as err:
                self.respond("550 %s." % err.strerror)
                return None
            self.push_dtp_data(dados[:max(0, len(dados) - a.corta)], cmd="RETR")
            return file

    tratador = Cortador
tratador.authorizer = autorizador
tratador.auth_failed_timeout = 0.05  # seconds; the default 3 s only slows the tests
logging.basicConfig(stream=sys.stderr, level=logging.DEBUG)  # every command, to check what went in clear
servidor = FTPServer(("127.0.0.1", 0), tratador)
print(servidor.address[1], flush=True)
servidor.serve_forever()
