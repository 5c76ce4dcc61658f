#!/usr/bin/env python3
"""Prints as JSON what Python's email package reads from a saved message: the decoded headers,
the raw Subject line, the Message-ID, the body and its type and, for every attachment, its name,
type, Content-ID and SHA-256, the name as the Content-Type's name= parameter gives it (RFC 2047
decoded, what older mail readers use) and the raw Content-Disposition."""
import email
import email.header
import email.policy
import email.utils
import hashlib
import json
import sys

with open(sys.argv[1], "rb") as f:
    bruto = f.read()
m = email.message_from_bytes(bruto, policy=email.policy.default)


def cru(p):
    return email.message_from_bytes(p.as_bytes(), policy=email.policy.compat32)


def nome_do_tipo(p):
    valor = cru(p).get_param("name")
    if valor is None:
        return None
    valor = email.utils.collapse_rfc2231_value(valor)
    return str(email.header.make_header(email.header.decode_header(valor)))


partes = []
corpo = None
tipo_corpo = None
for p in m.walk():
    if p.is_multipart():
        continue
    if p.get_filename():
        dados = p.get_payload(decode=True)
        partes.append({"nome": p.get_filename(), "tipo": p.get_content_type(),
                       "cid": p.get("Content-ID"), "sha256": hashlib.sha256(dados).hexdigest(),
                       "tamanho": len(dados), "nome_tipo": nome_do_tipo(p),
                       "disposicao": cru(p)["Content-Disposition"]})
    elif corpo is None:
        corpo = p.get_content()
        tipo_corpo = p.get_content_type()
print(json.dumps({
    "assunto": str(m["Subject"]), "de": str(m["From"]), "para": str(m["To"]),
    "cc": str(m["Cc"]) if m["Cc"] else None, "tipo": m.get_content_type(),
    "data": str(m["Date"]), "message_id": str(m["Message-ID"]) if m["Message-ID"] else None,
    "assunto_bruto": email.message_from_bytes(bruto, policy=email.policy.compat32)["Subject"],
    "corpo": corpo, "tipo_corpo": tipo_corpo, "anexos": partes,
    "defeitos": [str(d) for d in m.defects]}, ensure_ascii=False))
