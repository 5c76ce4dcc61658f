#!/usr/bin/env python3
"""Every file the program writes for the user goes through its one writer (ArquivoAoLado).

QSaveFile is not such a writer: its commit goes on when the system refuses to put the file on the
disk, and it never puts the folder's rename there. Lists each line of src/ and apps/ that names it.
Exit status 1 when there is any.

  verifica-gravador.py         checks src/ and apps/ of the tree
  verifica-gravador.py PASTA   checks PASTA's src/ and apps/ instead
"""
import glob
import os
import re
import sys

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROIBIDO = re.compile(r"\bQSaveFile\b")


def main():
    raiz = sys.argv[1] if len(sys.argv) > 1 else RAIZ
    achados = 0
    for pasta in ("src", "apps"):
        for arq in sorted(glob.glob(os.path.join(raiz, pasta, "**", "*.*"), recursive=True)):
            if not arq.endswith((".cpp", ".h")):
                continue
            for n, linha in enumerate(open(arq, encoding="utf-8"), 1):
                if PROIBIDO.search(linha):
                    achados += 1
                    print(f"{os.path.relpath(arq, raiz)}:{n}: QSaveFile em vez de platform::ArquivoAoLado")
    return 1 if achados else 0


if __name__ == "__main__":
    sys.exit(main())
