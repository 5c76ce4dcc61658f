#!/usr/bin/env python3
"""A period check and the join of a row set's condition with the user's filter are written once.

A period's dates are compared only in core/base/Periodo.cpp (core::ConfereDatas, core::PeriodoValido;
the report windows refuse through reports/comum/ChecagemPeriodo.h). The user's filter is joined to
a condition only through core::JuntaCondicoes and core::AplicaFiltro; a report body joins through
output::CorpoConsulta::ComFiltro. The filter button is hidden only by the report window base
(output::TelaRelatorioBase: SemFiltro, CriterioNaCaixa, a definition without the user's filter).
Lists each line of src/ and apps/ that compares a period's dates or
joins a filter by hand; exit status 1 when there is any.
"""
import glob
import os
import re
import sys

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# An end date compared with a start date: "fim < inicio", "DataFinal < DataInicial", "inicio > fim".
PERIODO = re.compile(
    r"\b[\w.>-]*(?:[Ff]im|[Ff]inal)\w*(?:\(\))?\s*<=?\s*[\w.>-]*(?:[Ii]nicio|[Ii]nicial)\w*"
    r"|\b[\w.>-]*(?:[Ii]nicio|[Ii]nicial)\w*(?:\(\))?\s*>=?\s*[\w.>-]*(?:[Ff]im|[Ff]inal)\w*"
    # Two dates read from boxes and compared: "DataDoCampo(DATA2) < DataDoCampo(DATA1)".
    r"|\bData\w*\([^()]*\)\s*[<>]=?\s*Data\w*\(")
# A filter glued to a condition with a bare And/Or, or put in place of a statement's WHERE.
JUNCAO = re.compile(
    r"filtro\w*\s*\+\s*(?:QStringLiteral\()?\"\s*\(?\s*(?:and|or)\b"
    r"|\b(?:and|or)\s*\(?\s*\"\)?\s*\+\s*[\w.>-]*filtro"
    r"|ClausulaWhere,\s*[\w.>-]*filtro", re.I)
# A report body joins through CorpoConsulta::ComFiltro, never with the core functions directly.
JUNCAO_RELATORIO = re.compile(r"\b(?:JuntaCondicoes|AplicaFiltro)\s*\(")

# The filter button hidden by a window of its own.
BOTAO_FILTRO = re.compile(r"\bbotFiltra->(?:hide\(\)|setVisible\(\s*false)")

KIT_PERIODO = {"src/core/base/Periodo.cpp"}
KIT_JUNCAO = {"src/core/base/Condicoes.cpp"}
KIT_BOTAO = {"src/output/TelaRelatorioBase.cpp"}


def linhas_de_codigo(caminho):
    with open(caminho, encoding="utf-8", errors="replace") as f:
        for numero, linha in enumerate(f, 1):
            codigo = linha.split("//", 1)[0]
            if codigo.strip():
                yield numero, codigo


def main():
    faltas = []
    for pasta in ("src", "apps"):
        for caminho in sorted(glob.glob(os.path.join(RAIZ, pasta, "**", "*.*"), recursive=True)):
            if not caminho.endswith((".cpp", ".h")):
                continue
            relativo = os.path.relpath(caminho, RAIZ).replace(os.sep, "/")
            relatorio = relativo.startswith("src/reports/")
            for numero, codigo in linhas_de_codigo(caminho):
                if relativo not in KIT_PERIODO and PERIODO.search(codigo):
                    faltas.append(f"{relativo}:{numero}: período comparado fora de core::ConfereDatas: {codigo.strip()}")
                if relativo not in KIT_JUNCAO and JUNCAO.search(codigo):
                    faltas.append(f"{relativo}:{numero}: filtro juntado à mão: {codigo.strip()}")
                if relativo not in KIT_BOTAO and BOTAO_FILTRO.search(codigo):
                    faltas.append(f"{relativo}:{numero}: botão de filtro escondido fora da janela base: {codigo.strip()}")
                if relatorio and JUNCAO_RELATORIO.search(codigo):
                    faltas.append(f"{relativo}:{numero}: relatório junta o filtro fora de CorpoConsulta::ComFiltro: "
                                  f"{codigo.strip()}")
    for falta in faltas:
        print(falta)
    return 1 if faltas else 0


if __name__ == "__main__":
    sys.exit(main())
