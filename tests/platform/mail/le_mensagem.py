#!/usr/bin/env python3
"""Prints as JSON what Python's email package reads from a saved message: the decoded headers,
the body and, for every attachment, its name, type, Content-ID and SHA-256."""
import email
import email.policy
import hashlib
import json
import sys

with open(sys.argv[1], "rb") as f:
    m = email.message_from_binary_file(f, policy=email.policy.default)
partes = []
corpo = None
for p in m.walk():
    if p.is_multipart():
        continue
    if p.get_filename():
        dados = p.get_payload(decode=True)
        partes.append({"nome": p.get_filename(), "tipo": p.get_content_type(),
                       "cid": p.get("Content-ID"), "sha256": hashlib.sha256(dados).hexdigest(),
                       "tamanho": len(dados)})
    elif corpo is None:
        corpo = p.get_content()
print(json.dumps({
    "assunto": str(m["Subject"]), "de": str(m["From"]), "para": str(m["To"]),
    "cc": str(m["Cc"]) if m["Cc"] else None, "tipo": m.get_content_type(),
    "data": str(m["Date"]), "corpo": corpo, "anexos": partes,
    "defeitos": [str(d) for d in m.defects]}, ensure_ascii=False))
