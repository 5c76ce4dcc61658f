#!/usr/bin/env python3
"""Every CMake target declares the library targets whose headers it includes.

Reads the CMakeLists.txt files of src/, apps/ and tests/, maps each library folder to its target,
and lists, per target, the libraries whose headers its sources include but that its DEPENDS (or
target_link_libraries) do not name. Exit status 1 when any is missing.

The SQL dialect includes the engine's header-only DbError.h, and the flush and rename of
src/engine/disco the header-only seam template Costura.h, while the engine links both; those
includes are allowed so that the targets form no cycle.
"""
import glob
import os
import re
import sys

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PERMITIDOS = {("zov_engine_dialect", "zov_engine"), ("zov_engine_disco", "zov_engine")}


def alvos():
    resultado = {}
    for cm in sorted(glob.glob(os.path.join(RAIZ, "*/**/CMakeLists.txt"), recursive=True)):
        pasta = os.path.dirname(cm)
        texto = open(cm, encoding="utf-8").read()
        for m in re.finditer(r"(zov_add_library|zov_add_test|zov_add_program|add_executable)\((\w+)(.*?)\)\s*$",
                             texto, re.S | re.M):
            tipo, nome, corpo = m.groups()
            dep = re.search(r"DEPENDS(.*?)(?:LABELS|LONGOS|\bQT\b|$)", corpo, re.S)
            fontes = re.findall(r"([\w/]+\.(?:cpp|h))", corpo)
            resultado[nome] = [pasta, set(dep.group(1).split()) if dep else set(), fontes, tipo]
        for m in re.finditer(r"target_link_libraries\((\w+)\s+(?:PRIVATE|PUBLIC)(.*?)\)", texto, re.S):
            if m.group(1) in resultado:
                resultado[m.group(1)][1].update(m.group(2).split())
    return resultado


def main():
    todos = alvos()
    raizes = [os.path.join(RAIZ, r) + os.sep for r in ("src", "tests")]
    biblioteca = {}
    for n, (p, _, _, t) in todos.items():
        for r in raizes:
            if t == "zov_add_library" and p.startswith(r):
                biblioteca[p[len(r):]] = n
    faltas = 0
    for nome, (pasta, deps, fontes, tipo) in sorted(todos.items()):
        if tipo == "zov_add_library":
            arquivos = glob.glob(os.path.join(pasta, "*.cpp")) + glob.glob(os.path.join(pasta, "*.h"))
        else:
            arquivos = [os.path.join(pasta, f) for f in fontes]
        incluidas = set()
        for arq in arquivos:
            if os.path.exists(arq):
                incluidas.update(re.findall(r'#include "([\w/]+)/\w+\.h"', open(arq, encoding="utf-8").read()))
        precisa = {biblioteca[i] for i in incluidas if i in biblioteca and biblioteca[i] != nome}
        falta = sorted(a for a in precisa - deps if (nome, a) not in PERMITIDOS)
        if falta:
            faltas += 1
            print(f"{nome}: inclui cabeçalhos de {', '.join(falta)} sem declarar a dependência")
    return 1 if faltas else 0


if __name__ == "__main__":
    sys.exit(main())
