#!/usr/bin/env python3
"""The program never sets a seam, and every process-wide seam is declared where a reader looks.

A seam (zov::Costura, src/engine/Costura.h) is set only by a test, through Costura::EmTeste. Lists
each line of src/ and apps/ that calls EmTeste (Costura.h, which defines it, aside), and each
process-wide seam declared outside a library's Costuras.h: a `Costura<...>` variable at namespace
scope (named or anonymous namespace, with or without inline/static/extern), or a static one in a
class or a function. A seam of one object, a plain member of a class or struct, is allowed. Exit
status 1 when there is any.

  verifica-costuras.py                  checks src/ and apps/ of the tree
  verifica-costuras.py --exemplos PASTA checks the check: runs it over PASTA's src/ and apps/, whose
                                        lines that must be reported end with the comment
                                        "// apanhada"; exit status 1 when it reports another line
                                        or misses one
"""
import glob
import os
import re
import sys

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFINICAO = os.path.join("src", "engine", "Costura.h")
MARCA = "// apanhada"

CHAMADA = re.compile(r"\bEmTeste\s*\(")
COSTURA = re.compile(r"\bCostura\s*<")
ESTATICA = re.compile(r"\b(?:inline|static|extern)\b")
# What opens a scope whose declarations are of the namespace: a namespace (named, anonymous,
# inline) or a linkage block.
NAMESPACE = re.compile(r"^(?:inline\s+)?namespace\b|^extern\s*\"[^\"]*\"$")
# What opens a class: class, struct or union, after a template's header.
CLASSE = re.compile(r"^(?:typedef\s+)?(?:class|struct|union)\b")


def sem_comentarios_nem_textos(texto):
    """The text with its comments, texts, characters and preprocessor lines made blanks; the line
    ends stay, so that a position keeps its line."""
    saida = []
    i, n = 0, len(texto)
    inicio_de_linha = True
    while i < n:
        c = texto[i]
        if inicio_de_linha and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and texto[i] != "\n":
                if texto[i] == "\\" and i + 1 < n and texto[i + 1] == "\n":
                    saida.append(" \n")
                    i += 2
                    continue
                saida.append(" ")
                i += 1
            continue
        if c == "/" and texto.startswith("//", i):
            fim = texto.find("\n", i)
            fim = n if fim < 0 else fim
            saida.append(" " * (fim - i))
            i = fim
            continue
        if c == "/" and texto.startswith("/*", i):
            fim = texto.find("*/", i + 2)
            fim = n if fim < 0 else fim + 2
            saida.append(re.sub(r"[^\n]", " ", texto[i:fim]))
            i = fim
            continue
        bruto = c == "R" and re.match(r'R"([^ ()\\\t\n]{0,16})\(', texto[i:i + 20])
        if bruto and (i == 0 or not (texto[i - 1].isalnum() or texto[i - 1] == "_")):
            fecho = ")" + bruto.group(1) + '"'
            fim = texto.find(fecho, i + bruto.end())
            fim = n if fim < 0 else fim + len(fecho)
            saida.append('"' + re.sub(r"[^\n]", " ", texto[i + 1:fim - 1]) + '"')
            i = fim
            continue
        if c in "\"'":
            j = i + 1
            while j < n and texto[j] != c and texto[j] != "\n":
                j += 2 if texto[j] == "\\" else 1
            fim = min(j + 1, n)
            saida.append(c + " " * (fim - i - 2) + c if fim - i >= 2 else c)
            i = fim
            continue
        saida.append(c)
        inicio_de_linha = c == "\n" or (inicio_de_linha and c in " \t")
        i += 1
    return "".join(saida)


def sem_modelo(cabeca):
    """The statement without its leading template header(s) (`template <...>`)."""
    while True:
        m = re.match(r"\s*template\s*<", cabeca)
        if not m:
            return cabeca.strip()
        nivel, i = 1, m.end()
        while i < len(cabeca) and nivel:
            nivel += {"<": 1, ">": -1}.get(cabeca[i], 0)
            i += 1
        cabeca = cabeca[i:]


def declara_costura(cabeca):
    """The offset in cabeca of the `Costura` of a variable it declares (`Costura<...> Nome`, maybe
    with an initialiser), or -1: a type alias, a parameter, a function's result declare none."""
    cabeca = cabeca.rstrip()
    if re.match(r"\s*(?:typedef|using|friend|return)\b", cabeca):
        return -1
    for m in COSTURA.finditer(cabeca):
        if cabeca.count("(", 0, m.start()) > cabeca.count(")", 0, m.start()):
            continue  # a parameter
        nivel, i = 1, m.end()
        while i < len(cabeca) and nivel:
            nivel += {"<": 1, ">": -1}.get(cabeca[i], 0)
            i += 1
        if nivel == 0 and re.match(r"\s*[A-Za-z_]\w*\s*(?:=|\[|$)", cabeca[i:]):
            return m.start()
    return -1


def costuras_do_processo(codigo):
    """The offsets of the process-wide seams declared in codigo (comments and texts blank):
    tracks the scope each brace opens (namespace, class or any other block) and looks at each
    statement, up to its `;` or its block's `{`."""
    escopos = ["namespace"]  # the file's own scope is the global namespace
    achadas = []
    inicio = 0
    for i, c in enumerate(codigo):
        if c not in ";{}":
            continue
        cabeca = codigo[inicio:i]
        escopo = escopos[-1]
        if c in ";{":
            tipo = None
            if c == "{":
                nua = sem_modelo(cabeca)
                tipo = "namespace" if NAMESPACE.match(nua) else "classe" if CLASSE.match(nua) else "bloco"
            if tipo in (None, "bloco"):
                onde = declara_costura(cabeca)
                if onde >= 0 and (escopo == "namespace" or ESTATICA.search(cabeca[:onde])):
                    achadas.append(inicio + onde)
            if c == "{":
                escopos.append(tipo)
        elif len(escopos) > 1:
            escopos.pop()
        inicio = i + 1
    return achadas


def faltas_em(raiz):
    """(file, line, message, the line) of every fault under raiz's src/ and apps/."""
    faltas = []
    for pasta in ("src", "apps"):
        for arq in sorted(glob.glob(os.path.join(raiz, pasta, "**", "*.*"), recursive=True)):
            if not arq.endswith((".h", ".cpp")):
                continue
            relativo = os.path.relpath(arq, raiz)
            if relativo == DEFINICAO:
                continue
            texto = open(arq, encoding="utf-8").read()
            linhas = texto.split("\n")
            codigo = sem_comentarios_nem_textos(texto)
            for n, linha in enumerate(codigo.split("\n"), 1):
                if CHAMADA.search(linha):
                    faltas.append((relativo, n, "o programa define uma costura", linhas[n - 1].strip()))
            if os.path.basename(arq) != "Costuras.h":
                for onde in costuras_do_processo(codigo):
                    n = codigo.count("\n", 0, onde) + 1
                    faltas.append((relativo, n, "costura do processo fora de Costuras.h", linhas[n - 1].strip()))
    return faltas


def confere_exemplos(pasta):
    """The check over the samples in pasta reports exactly their lines marked `// apanhada`."""
    achadas = {(r, n) for r, n, _, _ in faltas_em(pasta)}
    marcadas = set()
    for raiz in ("src", "apps"):
        for arq in sorted(glob.glob(os.path.join(pasta, raiz, "**", "*.*"), recursive=True)):
            for n, linha in enumerate(open(arq, encoding="utf-8"), 1):
                if linha.rstrip().endswith(MARCA):
                    marcadas.add((os.path.relpath(arq, pasta), n))
    if not marcadas:
        print(f"{pasta}: nenhuma linha marcada '{MARCA}'")
        return 1
    for r, n in sorted(marcadas - achadas):
        print(f"{r}:{n}: não foi apontada")
    for r, n in sorted(achadas - marcadas):
        print(f"{r}:{n}: apontada sem marca")
    return 1 if achadas != marcadas else 0


def main(argumentos):
    if argumentos[:1] == ["--exemplos"] and len(argumentos) == 2:
        return confere_exemplos(argumentos[1])
    if argumentos:
        print(__doc__)
        return 2
    faltas = faltas_em(RAIZ)
    for relativo, n, mensagem, linha in faltas:
        print(f"{relativo}:{n}: {mensagem}: {linha}")
    return 1 if faltas else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
