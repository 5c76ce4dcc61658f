#!/usr/bin/python3
# Writes the dBASE III files of the import tests with an independent writer (python3-dbf).
# Usage: escreve_dbf.py FOLDER
import datetime
import os
import sys

import dbf

D = datetime.date
pasta = sys.argv[1]


def tabela(nome, campos, linhas, codepage='cp850'):
    t = dbf.Table(os.path.join(pasta, nome), campos, dbf_type='db3', codepage=codepage)
    t.open(dbf.READ_WRITE)
    for linha in linhas:
        t.append(linha)
    t.close()


tabela('ABASTECI.DBF', 'DATA D; NUM_ABAS C(9); N_AUTORIZA C(10); VEICULO C(3); KM_RODADOS N(10,0); KM_MES N(8,0)', [
    (D(2026, 1, 5), '01.05.001', '0000012345', '001', 123456, 310),
    (D(2026, 1, 5), '01.05.002', '', '002', None, None),
    (D(2026, 1, 6), '01.06.001', 'A1', '001', 9999999999, 12345678),
    (D(2026, 2, 10), '02.10.009', '', '003', 1, 1),
    (D(2026, 2, 10), '02.10.010', '', '003', 2, 2),
])
tabela('I_ABASTE.DBF', 'DATA D; NUM_ABAS C(9); VEICULO C(3); TIPO C(1); CODIGO C(3); QTD_POSTA N(10,3); TOTAL N(12,2); SECRETARIA C(2)', [
    (D(2026, 1, 5), '01.05.001', '001', 'C', '001', 1.5, 10.0, '01'),
    (D(2026, 1, 5), '01.05.001', '001', 'L', '002', 2.25, 20.0, '02'),
    (D(2026, 1, 5), '01.05.001', '001', 'C', '003', 999999.999, 30.0, '03'),
    (D(2026, 1, 9), '01.09.001', '002', 'C', '001', 1, 5.55, '04'),
])
tabela('combusti.dbf', 'CODIGO C(3); TIPO C(1); DESCRICAO C(40)', [
    ('001', 'C', 'GASOLINA ÇÃO'), ('002', 'L', 'ÓLEO 20W'), ('003', '', ''),
])
tabela('MOTORIST.DBF', 'CODIGO C(4); NOME C(40); APELIDO C(20); ENDERECO C(40); BAIRRO C(20); DT_NASCI D; IDENTI C(15); '
       'CPF C(14); HABILITA C(15); CATEGORIA C(3); REGISTRO C(15); DTHABILITA D; DT_EXPEDI D; DTEXSAUDE D; OBSERV C(60)', [
    ('007', 'JOÃO DA SILVA', 'JÃO', 'RUA A', 'CENTRO', D(1970, 2, 28), '123', '111.222.333-44', 'H1', 'AB', 'R1',
     D(2020, 1, 1), D(2020, 1, 2), D(2027, 1, 3), 'NENHUMA'),
    ('12', 'ANA', '', '', '', None, '', '', '', '', '', None, None, None, ''),
    ('0099', 'BIA', '', '', '', None, '', '', '', '', '', None, None, None, ''),
])
tabela('MUNICIPI.DBF', 'CODIGO C(3); DESCRICAO C(40)', [('041', 'SÃO JOSÉ'), ('100', '')])
tabela('NATUREZA.DBF', 'CODIGO C(3); DESCRICAO C(40)', [('001', 'VIAGEM À CAPITAL')])
tabela('PECAS.DBF', 'CODIGO C(4); TIPO C(1); DESCRICAO C(40)', [('0001', 'P', 'PNEU'), ('0002', 'R', 'FILTRO')])
tabela('REPOSICA.DBF', 'DATA D; NUM_REPO C(9); VEICULO C(3)', [
    (D(2026, 3, 1), '03.01.001', '001'), (D(2026, 3, 1), '03.01.002', '002')])
tabela('I_REPOSI.DBF', 'DATA D; NUM_REPO C(9); VEICULO C(3); TIPO C(1); CODIGO C(4); QTD_PECA N(8,2); TOTAL N(12,2); SECRETARIA C(2)', [
    (D(2026, 3, 1), '03.01.001', '001', 'P', '0001', 4, 400.0, '01'),
    (D(2026, 3, 1), '03.01.001', '001', 'R', '0002', 1, 35.5, '01'),
    (D(2026, 3, 1), '09.09.999', '009', 'R', '0002', 1, 1.0, '01'),
])
tabela('RETORNO.DBF', 'DATA_RETOR D; NUM_MOV C(9); VEICULO C(3); KMRETORNO N(10,0)', [
    (D(2026, 4, 2), '04.01.001', '001', 5000)])
tabela('SECRETAR.DBF', 'CODIGO C(2); DESCRICAO C(60); RESPONSA C(40); MATRICULA C(10)', [
    ('01', 'SAÚDE', 'MARIA JOSÉ', '123'), ('02', 'EDUCAÇÃO', '', '')])
tabela('SERVICOS.DBF', 'DATA D; NUM_SERV C(9); VEICULO C(3)', [(D(2026, 5, 3), '05.03.001', '001')])
tabela('I_SERVIC.DBF', 'DATA D; NUM_SERV C(9); VEICULO C(3); TIPO C(1); CODIGO C(4); TOTAL N(12,2); SECRETARIA C(2)', [
    (D(2026, 5, 3), '05.03.001', '001', 'L', '0002', 12.5, '01'),
    (D(2026, 5, 3), '05.03.001', '001', 'X', '0003', 7.5, '01'),
])
tabela('T_SERVIC.DBF', 'CODIGO C(4); TIPO C(1); DESCRICAO C(40)', [
    ('0001', 'C', 'PNEU'), ('0002', 'L', 'LAVAGEM'), ('0003', 'S', 'MOTOR'), ('0004', 'Z', 'OUTRO')])
tabela('USUARIOP.DBF', 'NOME_USU C(60); ENDE_USU C(50); BAIRRO_USU C(20); MUNICI_USU C(30); UF_USU C(2); CEP_USU C(8); '
       'FONE_USU C(14); FAX_USU C(14); CGC_USU C(18); RESPON_USU C(50); RESPON_CON C(50); LEI C(50); EXERCICIO C(4); '
       'NUMERACAO C(1); ESCRITORIO C(60); LOGOMARCA C(60); ORGAO_USU C(1); CODIGO_USU C(3)', [
    ('PREFEITURA DE SÃO JOSÉ', 'PRAÇA', 'CENTRO', 'SÃO JOSÉ', 'PB', '58000123', '1', '2', '01.234.567/0001-89', 'GESTOR',
     'CONTADOR', 'LEI 1', '2026', 'A', 'ESC', 'LOGO', '2', '041'),
    ('CÂMARA', '', '', '', '', '12345678', '', '', '', '', '', '', '2026', 'M', '', '', '9', '042'),
])
tabela('VEICULO.DBF', 'CODIGO C(3); DESCRICAO C(40); PROPRIETA C(40); PLACA C(9); CHASSI C(20); MARCA C(20); TIPO C(1); '
       'COMBUSTIVO C(3); ANOFAB C(4); ANOMODELO C(4); CAPACIDADE N(4,0); COR C(20); DTSEGURO D; ODOMETRO N(12,0); '
       'KM_RODADOS N(12,0); SECRETARIA C(2); CADASTRO D', [
    ('001', 'AMBULÂNCIA', 'PREFEITURA', 'ABC-1234', 'CH1', 'FIAT', '1', '001', '2020', '2021', 5, 'BRANCA', D(2026, 6, 30),
     123456789012, 1000, '01', D(2020, 1, 1)),
    ('002', 'TRATOR', '', '', '', '', '', '002', '', '', None, '', None, None, None, '02', None),
])
tabela('VIAGENS.DBF', 'DT_SAIDA D; NUM_MOV C(9); VEICULO C(3); MOTORISTA C(4); NATUREZA C(3); KMSAIDA N(10,0); PERCUSO C(80)', [
    (D(2026, 4, 1), '04.01.001', '001', '007', '001', 4900, 'IDA À CAPITAL'),
    (D(2026, 4, 1), '04.01.002', '002', '0099', '001', 10, ''),
])
# Special files: an empty one, one in the Windows code page, one that is not a known name, one cut short.
vazia = os.path.join(pasta, 'vazia')
os.makedirs(vazia, exist_ok=True)
pasta_original = pasta
pasta = vazia
tabela('SECRETAR.DBF', 'CODIGO C(2); DESCRICAO C(60); RESPONSA C(40); MATRICULA C(10)', [])
tabela('NATUREZA.DBF', 'CODIGO C(3); DESCRICAO C(40)', [('002', 'AÇÃO SOCIAL')], codepage='cp1252')
tabela('OUTRO.DBF', 'CODIGO C(3)', [('001',)])
tabela('MUNICIPI.DBF', 'CODIGO C(3); DESCRICAO C(40)', [('001', 'A'), ('002', 'B'), ('003', 'C')])
caminho = os.path.join(vazia, 'MUNICIPI.DBF')
with open(caminho, 'rb') as f:
    bytes_ = f.read()
with open(caminho, 'wb') as f:
    f.write(bytes_[:-50])

# A file that lacks one field of its mapping (MATRICULA).
pasta = os.path.join(pasta_original, 'sem_campo')
os.makedirs(pasta, exist_ok=True)
tabela('SECRETAR.DBF', 'CODIGO C(2); DESCRICAO C(60); RESPONSA C(40)', [('01', 'SAÚDE', 'ANA')])

# Trips whose route is a memo: python3-dbf ends the memo file inside the last memo's block, without
# padding it to 512 bytes.
pasta = os.path.join(pasta_original, 'memo')
os.makedirs(pasta, exist_ok=True)
tabela('VIAGENS.DBF', 'DT_SAIDA D; NUM_MOV C(9); VEICULO C(3); MOTORISTA C(4); NATUREZA C(3); KMSAIDA N(10,0); PERCUSO M', [
    (D(2026, 4, 1), '04.01.001', '001', '0007', '001', 4900, 'IDA À CAPITAL'),
    (D(2026, 4, 2), '04.02.001', '002', '0099', '001', 10, 'VOLTA'),
])

# Drivers whose observations are a memo (the code page of the table, line breaks kept, one memo
# longer than a block, one empty).
longa = 'LINHA ' + 'X' * 600 + ' FIM'
tabela('MOTORIST.DBF', 'CODIGO C(4); NOME C(40); APELIDO C(20); ENDERECO C(40); BAIRRO C(20); DT_NASCI D; IDENTI C(15); '
       'CPF C(14); HABILITA C(15); CATEGORIA C(3); REGISTRO C(15); DTHABILITA D; DT_EXPEDI D; DTEXSAUDE D; OBSERV M', [
    ('0001', 'ANA', '', '', '', None, '', '', '', '', '', None, None, None, 'USA ÓCULOS\r\nSÓ DIRIGE DE DIA'),
    ('0002', 'BIA', '', '', '', None, '', '', '', '', '', None, None, None, ''),
    ('0003', 'CAIO', '', '', '', None, '', '', '', '', '', None, None, None, longa),
])
