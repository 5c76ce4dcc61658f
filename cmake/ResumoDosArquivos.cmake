# cmake -DSAIDA=<header> -DNOME=<macro> -DARQUIVOS=<file|file|...> -P ResumoDosArquivos.cmake
# Writes a header that defines NOME as the SHA-256 of the files' names and contents, so that code
# compiled with it knows which version of those sources it was built from. The header is rewritten
# only when the digest changes: what includes it is not rebuilt for nothing.
string(REPLACE "|" ";" arquivos "${ARQUIVOS}")
list(SORT arquivos)
set(texto "")
foreach(arquivo IN LISTS arquivos)
  file(SHA256 "${arquivo}" resumo)
  get_filename_component(nome "${arquivo}" NAME)
  string(APPEND texto "${nome} ${resumo}\n")
endforeach()
string(SHA256 total "${texto}")
file(WRITE "${SAIDA}.novo" "#pragma once\n#define ${NOME} \"${total}\"\n")
file(COPY_FILE "${SAIDA}.novo" "${SAIDA}" ONLY_IF_DIFFERENT)
file(REMOVE "${SAIDA}.novo")
