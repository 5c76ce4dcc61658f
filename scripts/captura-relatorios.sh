#!/usr/bin/env bash
# Writes every report of the report benchmark on the generated municipality (seed 1, scale 0.1,
# year 2026) into OUT as text: NAME.txt is `pdftotext -layout` of its PDF, NAME.criterios its
# criteria and what the run gave (pages, no data, error), NAME.paginas the PDF's page count. Every
# page carries the same fixed issue date, so two captures of the same data compare with
# `diff -r OUT1 OUT2`: a layout change shows as a difference.
#
#   scripts/captura-relatorios.sh OUT [BUILD]     (BUILD: the build folder, build/ by default)
set -euo pipefail
if [ $# -lt 1 ]; then
    echo "Uso: $0 PASTA_DE_SAIDA [PASTA_DO_BUILD]" >&2
    exit 2
fi
saida=$1
build=${2:-$(dirname "$0")/../build}
pdfs=$(mktemp -d)
trap 'rm -rf "$pdfs"' EXIT
"$build/tests/bench_relatorios" --captura --escala 0.1 --saida "$pdfs" >/dev/null
mkdir -p "$saida"
for criterios in "$pdfs"/*.txt; do
    nome=$(basename "$criterios" .txt)
    cp "$criterios" "$saida/$nome.criterios"
    if [ -s "$pdfs/$nome.pdf" ]; then # a run with no data writes no pages
        pdftotext -layout "$pdfs/$nome.pdf" "$saida/$nome.txt"
        pdfinfo "$pdfs/$nome.pdf" | awk '/^Pages:/ { print $2 }' >"$saida/$nome.paginas"
    fi
done
echo "$(ls "$pdfs"/*.txt | wc -l) relatórios em $saida"
