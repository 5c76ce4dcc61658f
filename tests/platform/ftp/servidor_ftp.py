"""A throw-away FTP server for the tests: serves one folder to one user on 127.0.0.1.

Prints the port it listens on, then serves until killed. With --tls it offers explicit TLS
(AUTH TLS) with the given certificate and key, without requiring it. With --corta N every file
fetched (RETR) is sent N bytes short while SIZE and listings still give its whole size, as a
transfer cut on the way would arrive. With --guarda N every file received (STOR) keeps only its
first N bytes while the server still confirms the whole upload, as a full disk or a quota that
drops the rest would. With --lista-tambem NOME (repeatable) every folder's listing also holds NOME,
as a server may list a name with folder parts ("../fora.dll"). With --apelido NOME ARQUIVO
(repeatable) every folder's listing also holds NOME, served as that folder's file ARQUIVO, as a
server whose file system takes longer names than the local one would serve it.
"""
import argparse
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

p = argparse.ArgumentParser()
p.add_argument("pasta")
p.add_argument("usuario")
p.add_argument("senha")
p.add_argument("--tls", nargs=2, metavar=("CERTIFICADO", "CHAVE"))
p.add_argument("--corta", type=int, default=0, metavar="BYTES")
p.add_argument("--guarda", type=int, default=0, metavar="BYTES")
p.add_argument("--lista-tambem", action="append", default=[], metavar="NOME")
p.add_argument("--apelido", nargs=2, action="append", default=[], metavar=("NOME", "ARQUIVO"))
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
if a.guarda:
    class Limitado:
        """A file being received that keeps only its first a.guarda bytes, dropping the rest."""

        def __init__(self, arquivo):
            self._arquivo = arquivo
            self._guardados = 0

        def write(self, dados):
            resto = max(0, a.guarda - self._guardados)
            self._arquivo.write(dados[:resto])
            self._guardados += min(resto, len(dados))
            return len(dados)

        def __getattr__(self, nome):
            return getattr(self._arquivo, nome)

    class SistemaLimitado(AbstractedFS):
        def open(self, filename, mode):
            arquivo = super().open(filename, mode)
            return Limitado(arquivo) if "w" in mode or "a" in mode else arquivo

    tratador.abstracted_fs = SistemaLimitado
if a.lista_tambem:
    class SistemaQueListaMais(tratador.abstracted_fs):
        def listdir(self, path):
            return super().listdir(path) + list(a.lista_tambem)

    tratador.abstracted_fs = SistemaQueListaMais
if a.apelido:
    apelidos = dict(a.apelido)

    class SistemaComApelidos(tratador.abstracted_fs):
        def _real(self, path):
            pasta, nome = os.path.split(path)
            return os.path.join(pasta, apelidos[nome]) if nome in apelidos else path

        def listdir(self, path):
            return super().listdir(path) + list(apelidos)

        def ftp2fs(self, ftppath):
            return self._real(super().ftp2fs(ftppath))

        def stat(self, path):
            return super().stat(self._real(path))

        def lstat(self, path):
            return super().lstat(self._real(path))

    tratador.abstracted_fs = SistemaComApelidos
tratador.authorizer = autorizador
tratador.auth_failed_timeout = 0.05  # seconds; the default 3 s only slows the tests
logging.basicConfig(stream=sys.stderr, level=logging.DEBUG)  # every command, to check what went in clear
servidor = FTPServer(("127.0.0.1", 0), tratador)
print(servidor.address[1], flush=True)
servidor.serve_forever()
