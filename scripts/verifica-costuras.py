#!/usr/bin/env python3
"""The program never sets a seam, and every process-wide seam is declared where a reader looks.

A seam (zov::Costura, src/engine/Costura.h) is set only by a test, through Costura::EmTeste. Lists
each line of src/ and apps/ that calls EmTeste (Costura.h, which defines it, aside), and each
process-wide seam declared outside a library's Costuras.h (a `Costura<...>` at namespace scope or
static). Exit status 1 when there is any.
"""
import glob
import os
import re
import sys

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFINICAO = os.path.join("src", "engine", "Costura.h")

CHAMADA = re.compile(r"\bEmTeste\s*\(")
# A seam of the process: "inline Costura<...> Nome" or "static Costura<...> Nome" (a member of an
# object is declared without either).
GLOBAL = re.compile(r"^\s*(?:inline|static|extern)\b[^;(]*\bCostura\s*<")


def main():
    faltas = []
    for raiz in ("src", "apps"):
        for arq in sorted(glob.glob(os.path.join(RAIZ, raiz, "**", "*.*"), recursive=True)):
            if not arq.endswith((".h", ".cpp")):
                continue
            relativo = os.path.relpath(arq, RAIZ)
            if relativo == DEFINICAO:
                continue
            for n, linha in enumerate(open(arq, encoding="utf-8"), 1):
                codigo = linha.split("//", 1)[0]
                if CHAMADA.search(codigo):
                    faltas.append(f"{relativo}:{n}: o programa define uma costura: {linha.strip()}")
                if GLOBAL.search(codigo) and os.path.basename(arq) != "Costuras.h":
                    faltas.append(f"{relativo}:{n}: costura do processo fora de Costuras.h: {linha.strip()}")
    for f in faltas:
        print(f)
    return 1 if faltas else 0


if __name__ == "__main__":
    sys.exit(main())
