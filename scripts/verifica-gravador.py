#!/usr/bin/env python3
"""Every file the program writes for the user goes through its one writer (platform::ArquivoAoLado).

The one writer writes beside the name, puts the file on the disk, renames it into place with the
engine's one rename (engine::Renomeia) and puts the folder on the disk; it refuses a folder, a
device or a pipe at the name with its cause. Any other way of writing or moving a file skips some
of that: a failed flush goes unseen, a stop leaves half a file under the name, a pipe or a device
at the name is replaced or blocks. This check lists each place of src/ and apps/ that writes or
moves a file another way:

  QSaveFile       its commit goes on when the system refuses the flush; no flush of the folder
  QSettings       its own write beside and rename, its failure silent
  rename          std::rename, ::rename, renameat, QFile::rename, QDir::rename: a move outside
                  the engine's one rename (QFile::rename even copies when the system refuses)
  copy            QFile::copy: a copy under a name that a stop can cut
  link            ::link, ::symlink: a file put under a name outside the writer
  fstream         std::ofstream, std::fstream: written in place, failures easily unread
  fopen           fopen, freopen, fdopen, popen for writing (a mode with w, a or +; a mode that is
                  not a literal counts as writing)
  QFile           a file (any device but a QBuffer in memory) opened WriteOnly, ReadWrite or
                  Append
  open            ::open, ::openat, ::creat for writing (O_WRONLY, O_RDWR, O_CREAT, O_APPEND,
                  O_TRUNC)

outside the places of PERMITIDOS, each of which says why it may. An entry of PERMITIDOS that
matches nothing is reported too, so that the list says only what is true. Comments are not read.
Exit status 1 when there is anything to report.

  verifica-gravador.py                  checks src/ and apps/ of the tree
  verifica-gravador.py PASTA            checks PASTA's src/ and apps/ instead
  verifica-gravador.py --exemplos PASTA checks the check: runs it over PASTA's src/ and apps/ with
                                        no allowed place, whose lines that must be reported end with
                                        the comment "// apanhada"; exit status 1 when it reports
                                        another line or misses one
"""
import glob
import os
import re
import sys

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MARCA = "// apanhada"

# The places that write or move files another way, by file and form, each with its reason.
PERMITIDOS = {
    # The writer itself: its temporary beside the name (O_CREAT | O_EXCL), the earlier file's
    # second name (link), a device written into, and the write that finds a failure's cause.
    ("src/platform/arquivo/ArquivoAoLado.cpp", "open"): "the one writer",
    ("src/platform/arquivo/ArquivoAoLado.cpp", "link"): "the one writer: the earlier file's second name",
    # The engine's one rename: every move of a file goes through it.
    ("src/engine/disco/Renomeia.cpp", "rename"): "the engine's one rename",
    # The backup's swap keeps a database's second name as a hard link (its own seam, Liga), or a
    # copy in the hidden work folder put on the disk and renamed into place by the one rename.
    ("src/admin/gestao/Backup.cpp", "link"): "a database's second name during the swap",
    ("src/admin/gestao/Backup.cpp", "copy"): "a work file in the hidden work folder, renamed by the one rename",
    # The adaptation copies the old database to "<.ANT>.novo", a work file put on the disk and
    # renamed onto the .ANT by the one rename (AdaptaBanco::Substitui).
    ("src/adapter/AdaptaBanco.cpp", "copy"): "a work file renamed into place by the one rename",
    # The adaptation's log: its heading is written by the one writer; the error lines are then
    # appended as they come, every write checked, so that a stop keeps every line written.
    ("src/adapter/LogAdapta.cpp", "open"): "a log appended line by line after its heading",
    # The audit log of the data folder is appended line by line (O_APPEND), every write checked.
    ("src/core/auditoria/ArquivoAuditoria.cpp", "open"): "the audit log, appended line by line",
    # Lock and queue files beside the databases, never a user's: the record locks (.LDB), the
    # numbering queue (.SEQ), and the owner file of a hidden work folder.
    ("src/engine/ArquivoTravas.cpp", "open"): "the record-lock file (.LDB)",
    ("src/core/bancos/FilaSequencial.cpp", "open"): "the numbering queue's lock file (.SEQ)",
    ("src/admin/backup/PastaTrabalho.cpp", "open"): "the owner file of a hidden work folder",
    # SQLite's journals, written by the engine's own file layer.
    ("src/engine/VfsConjunto.cpp", "open"): "a database journal of the engine",
    # A marker the engine creates once (O_CREAT | O_EXCL) for a set of databases committed
    # together: the engine's own file beside the databases, never a user's.
    ("src/engine/CommitConjunto.cpp", "open"): "the engine's marker of a joint commit",
    # The private copy of a database a query reads apart, in a temporary folder of its own.
    ("src/engine/CopiaPrivada.cpp", "QFile"): "a work copy in a private temporary folder",
    # A picture of the resource file unpacked for a control to load, in a file of the program's own
    # (NewOnly: nothing slipped under its name is written through).
    ("src/core/base/Recursos.cpp", "QFile"): "a work file of the program, not the user's",
    # A new unit's folder is made whole in a work folder beside its name and put in place by one
    # rename of the folder (QDir::rename is the system's rename for a folder, never a copy).
    ("src/admin/gestao/NovaUnidade.cpp", "rename"): "a folder made whole and renamed into place",
    # A print queue that is a file or a printer's port: jobs are appended one after another, as
    # the port takes them (the tests' stand-in for a queue).
    ("src/platform/saida/FilaImpressao.cpp", "QFile"): "a print queue's port, jobs appended",
}

FORMAS = [
    ("QSaveFile", re.compile(r"\bQSaveFile\b")),
    ("QSettings", re.compile(r"\bQSettings\b")),
    ("rename", re.compile(r"\brename(?:at2?)?\s*\(")),
    ("copy", re.compile(r"(?:\bQFile::|\.|->)copy\s*\(")),
    ("link", re.compile(r"(?<![\w.>])(?:::)?(?:sym)?link(?:at)?\s*\(")),
    ("fstream", re.compile(r"\bw?o?fstream\b")),
]
FOPEN = re.compile(r"\b(?:fopen|freopen|fdopen|popen)\s*\(([^;]*)")
TEXTO = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ABRE_QFILE = re.compile(r"(\w+)\s*(?:\.|->)\s*open\s*\(([^;]*)")
GRAVA_QFILE = re.compile(r"\b(?:WriteOnly|ReadWrite|Append)\b")
QBUFFER = re.compile(r"\bQBuffer\s*\*?\s*(\w+)")
ABRE_POSIX = re.compile(r"(?<![\w.>])(?:::)?(?:open(?:at)?|creat)\s*\(([^;]*)")
GRAVA_POSIX = re.compile(r"\bO_(?:WRONLY|RDWR|CREAT|APPEND|TRUNC)\b|\bcreat\s*\(")


def sem_comentarios(texto, textos=True):
    """The text with its comments made blanks, and with textos=False the insides of its texts and
    characters too (a name in a text is no call); the line ends and the length stay, so that a
    position keeps its line and is the same in both."""
    saida = []
    i, n = 0, len(texto)
    branco = lambda trecho: re.sub(r"[^\n]", " ", trecho)
    while i < n:
        c = texto[i]
        if texto.startswith("//", i):
            fim = texto.find("\n", i)
            fim = n if fim < 0 else fim
            saida.append(" " * (fim - i))
            i = fim
        elif texto.startswith("/*", i):
            fim = texto.find("*/", i + 2)
            fim = n if fim < 0 else fim + 2
            saida.append(branco(texto[i:fim]))
            i = fim
        elif texto.startswith('R"', i) and (i == 0 or not (texto[i - 1].isalnum() or texto[i - 1] == "_")):
            abre = texto.find("(", i)
            delimitador = texto[i + 2:abre]
            fim = texto.find(")" + delimitador + '"', abre)
            fim = n if fim < 0 else fim + len(delimitador) + 2
            saida.append(texto[i:fim] if textos else '"' + branco(texto[i + 1:fim - 1]) + '"')
            i = fim
        elif c in "\"'":
            j = i + 1
            while j < n and texto[j] != c and texto[j] != "\n":
                j += 2 if texto[j] == "\\" else 1
            trecho = texto[i:j + 1]
            saida.append(trecho if textos else c + branco(trecho[1:-1]) + trecho[-1:])
            i = j + 1
        else:
            saida.append(c)
            i += 1
    return "".join(saida)


def achados(texto):
    """(line, form) of each way of writing a file other than the one writer."""
    com_textos = sem_comentarios(texto)
    texto = sem_comentarios(texto, textos=False)
    linha = lambda pos: texto.count("\n", 0, pos) + 1
    resultado = []
    for forma, padrao in FORMAS:
        resultado += [(linha(m.start()), forma) for m in padrao.finditer(texto)]
    for m in FOPEN.finditer(texto):
        # The mode is read from the call as written, texts and all.
        modos = TEXTO.findall(com_textos[m.start(1):m.end(1)])
        if not modos or re.search(r"[wa+]", modos[-1]):
            resultado.append((linha(m.start()), "fopen"))
    buffers = set(QBUFFER.findall(texto))
    for m in ABRE_QFILE.finditer(texto):
        if m.group(1) not in buffers and GRAVA_QFILE.search(m.group(2)):
            resultado.append((linha(m.start()), "QFile"))
    for m in ABRE_POSIX.finditer(texto):
        if GRAVA_POSIX.search(m.group(0)):
            resultado.append((linha(m.start()), "open"))
    return sorted(set(resultado))


def arquivos(raiz):
    for pasta in ("src", "apps"):
        for arq in sorted(glob.glob(os.path.join(raiz, pasta, "**", "*.*"), recursive=True)):
            if arq.endswith((".cpp", ".h")):
                yield arq, os.path.relpath(arq, raiz).replace(os.sep, "/")


def verifica(raiz, permitidos):
    relatos = []
    usados = set()
    for arq, nome in arquivos(raiz):
        with open(arq, encoding="utf-8") as f:
            texto = f.read()
        for n, forma in achados(texto):
            if (nome, forma) in permitidos:
                usados.add((nome, forma))
            else:
                relatos.append((nome, n, forma))
    for nome, forma in sorted(set(permitidos) - usados):
        relatos.append((nome, 0, forma))
    return relatos


def exemplos(pasta):
    """The check run over samples: every marked line reported, no other."""
    esperados = set()
    for arq, nome in arquivos(pasta):
        with open(arq, encoding="utf-8") as f:
            for n, texto in enumerate(f, 1):
                if texto.rstrip().endswith(MARCA):
                    esperados.add((nome, n))
    relatados = {(nome, n) for nome, n, _ in verifica(pasta, {})}
    for nome, n in sorted(esperados - relatados):
        print(f"{nome}:{n}: devia ser relatada e não foi")
    for nome, n in sorted(relatados - esperados):
        print(f"{nome}:{n}: relatada sem ser gravação fora do gravador")
    return 1 if esperados != relatados or not esperados else 0


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--exemplos":
        return exemplos(sys.argv[2])
    raiz = sys.argv[1] if len(sys.argv) > 1 else RAIZ
    relatos = verifica(raiz, PERMITIDOS)
    for nome, n, forma in relatos:
        if n == 0:
            print(f"{nome}: PERMITIDOS permite '{forma}', que o arquivo já não usa: tire a entrada")
        else:
            print(f"{nome}:{n}: {forma} grava ou move um arquivo fora de platform::ArquivoAoLado")
    return 1 if relatos else 0


if __name__ == "__main__":
    sys.exit(main())
