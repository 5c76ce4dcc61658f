#include "reports/lists/CorpoVeiculos.h"

#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "output/EstadoSaida.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

#include <QDate>
#include <QDateTime>

namespace zov::reports {

using output::Formato;

namespace {

const QString kData = QStringLiteral("99/99/9999");
const QString kKm = QStringLiteral("999.999.999.999");

// The footer of the vehicles list (mm).
const ModeloRodape kRodape = {259, 1.32, 193.91, 260, 194, 106, 1.32, 40};

// A date joined to its label as the short date; empty when there is no date, so that neither the
// label nor the date is printed.
QString DataComRotulo(const QString& rotulo, const QVariant& v) {
    QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    if (output::EhNulo(v) || !d.isValid())
        return {};
    return rotulo + d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString Chave(const QVariant& v) {
    return v.toString().trimmed().toUpper();
}

} // namespace

CorpoVeiculos::CorpoVeiculos() = default;

QString CorpoVeiculos::Titulo(const QString& tipoCarro) {
    switch (tipoCarro.isEmpty() ? u' ' : tipoCarro.at(0).unicode()) {
    case u'1': return QStringLiteral("RELAÇÃO DE VEÍCULOS OFICIAIS");
    case u'2': return QStringLiteral("RELAÇÃO DE VEÍCULOS CONTRATADOS");
    case u'3': return QStringLiteral("RELAÇÃO DE VEÍCULOS CEDIDOS");
    case u'4': return QStringLiteral("RELAÇÃO DE VEÍCULOS SUBSTITUÍDOS");
    case u'5': return QStringLiteral("RELAÇÃO DE VEÍCULOS SUBSTITUTOS");
    default: return QStringLiteral("RELAÇÃO DE VEÍCULOS");
    }
}

int CorpoVeiculos::AbreConsulta() {
    // The rows are chosen by the three criteria alone, in description order (the window offers no
    // filter).
    QStringList condicoes;
    engine::Parametros valores;
    if (!secretaria.isEmpty()) {
        condicoes << QStringLiteral("[codigo secretaria] = ?");
        valores << secretaria.left(2);
    }
    if (!tipoCarro.isEmpty()) {
        condicoes << QStringLiteral("left(tipo_carro,1) = ?");
        valores << tipoCarro.left(1);
    }
    condicoes << QStringLiteral("ATIVO = ?");
    valores << ativo;
    const QString sql = QStringLiteral("select * from veiculo where ") + condicoes.join(QStringLiteral(" AND ")) +
                        QStringLiteral(" order by descricao_v");
    vgQueryAtual = sql;
    vgRsRel = Banco().OpenRecordset(sql, valores, engine::dbOpenDynaset);
    vgLinhas.Le(*vgRsRel);
    vgQReg = 0;
    m_quantidade = vgLinhas.Quantidade();
    if (m_quantidade > 0)
        LeTabelasAuxiliares();
    return m_quantidade;
}

void CorpoVeiculos::LeTabelasAuxiliares() {
    engine::Database& bd = Banco();
    m_combustiveis.clear();
    m_secretarias.clear();
    m_km.clear();
    m_contratos.clear();
    for (auto rs = bd.OpenRecordset(QStringLiteral("SELECT Codigo_c, Descricao FROM Combustivel"), engine::dbOpenSnapshot);
         !rs->Eof(); rs->MoveNext())
        m_combustiveis.insert(Chave(rs->Fields(0).Value()), rs->Fields(1).Value().toString());
    for (auto rs = bd.OpenRecordset(QStringLiteral("SELECT [Codigo secretaria], Descricao FROM Secretaria"),
                                    engine::dbOpenSnapshot);
         !rs->Eof(); rs->MoveNext())
        m_secretarias.insert(Chave(rs->Fields(0).Value()), rs->Fields(1).Value().toString());
    // The highest odometer among each vehicle's fill-ups (the first row of its fill-ups in
    // descending Kmrodados), read for every vehicle at once.
    for (auto rs = bd.OpenRecordset(QStringLiteral("SELECT Veiculo, Max(Kmrodados) AS Km FROM Abastecimento GROUP BY Veiculo"),
                                    engine::dbOpenSnapshot);
         !rs->Eof(); rs->MoveNext())
        m_km.insert(Chave(rs->Fields(0).Value()), rs->Fields(1).Value());
    for (auto rs = bd.OpenRecordset(
             QStringLiteral("SELECT Codigo_v, Numero_contrato FROM Veiculo_contrato ORDER BY Codigo_v, Numero_contrato"),
             engine::dbOpenSnapshot);
         !rs->Eof(); rs->MoveNext())
        m_contratos[Chave(rs->Fields(0).Value())] << rs->Fields(1).Value().toString();
}

QVariant CorpoVeiculos::Campo(int i, const char* nome) const {
    return vgLinhas.Valor(i, QString::fromLatin1(nome));
}

void CorpoVeiculos::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    vgPosLin = AjustaAlturaTexto(kTopo);
    BlocoTitulo(s, Titulo(tipoCarro), vgDataEmissao.date(), pagina);
    Regua(s, 1.32, 22.88, 194.7, 22.88);
    Rodape(s, kRodape);
}

bool CorpoVeiculos::CabeLinha() const {
    return Cabe(kReserva, kLimite);
}

double CorpoVeiculos::Linha(output::SaidaRelatorio& s, int i) {
    // A page that begins inside the last row holds only the closing line (vgLinhaPagina 1).
    if (vgLinhaPagina == 0) {
        Bloco(s, i);
        ++vgQReg;
        if (i + 1 < m_quantidade)
            return 0;
        if (!Cabe(kFecho, kLimite)) {
            vgLinhaPagina = 1;
            return 0;
        }
    }
    Fecho(s);
    vgLinhaPagina = 0;
    return 0;
}

void CorpoVeiculos::Bloco(output::SaidaRelatorio& s, int i) {
    const QString codigo = Chave(Campo(i, "Codigo_v"));
    const auto L = [](double mm) { return Formato().Limite(mm); };
    // A text typed into its registry is cut 1 mm before the next item of its line starts.
    const auto Ate = [](double x, double proximo) { return Formato().Limite(proximo - x - 1); };
    // The character page (text print, text export) sets the parts of a row apart itself: the
    // secretariat's line keeps its secretariat (cut to 40 characters) and its state there whole.
    const bool paginaDeCaracteres = s.Estado().modoTexto || s.Estado().exporta == output::Exporta::Texto;
    double y = vgPosLin;

    s.ImprimeItem(QStringLiteral("Veículo:"), 1.05, y, L(13));
    s.ImprimeItem(Campo(i, "Codigo_v"), 15.87, y, L(7));
    s.ImprimeItem(Campo(i, "Descricao_v"), 23.28, y, Ate(23.28, 118.51));
    s.ImprimeItem(QStringLiteral("Placa:"), 118.51, y, L(10));
    s.ImprimeItem(Campo(i, "Placa"), 128.04, y, Ate(128.04, 143.91));
    s.ImprimeItem(QStringLiteral("Chassi:"), 143.91, y, L(11));
    s.ImprimeItem(Campo(i, "Chassi"), 155.55, y, L(50));

    const QVariant tipo = Campo(i, "Tipo");
    s.ImprimeItem(QStringLiteral("Proprietário:"), 1.05, y + 4.23, L(17));
    s.ImprimeItem(Campo(i, "Proprietario"), 23.28, y + 4.23, L(63));
    s.ImprimeItem(QStringLiteral("Tipo:"), 89.94, y + 4.23, L(8));
    s.ImprimeItem(output::EhNulo(tipo) ? QVariant() : QVariant(tipo.toString().mid(4)), 98.41, y + 4.23, L(26));
    s.ImprimeItem(QStringLiteral("Combustível:"), 128.04, y + 4.23, L(19));
    s.ImprimeItem(m_combustiveis.value(Chave(Campo(i, "Codigo_c"))), 147.08, y + 4.23, L(49));

    s.ImprimeItem(QStringLiteral("Ano Fabricação:"), 1.05, y + 8.46, L(22));
    s.ImprimeItem(Campo(i, "Anofab"), 23.28, y + 8.46, L(10));
    s.ImprimeItem(QStringLiteral("Ano Modelo:"), 32.8, y + 8.46, L(19));
    s.ImprimeItem(Campo(i, "Anomodelo"), 51.85, y + 8.46, L(10));
    s.ImprimeItem(QStringLiteral("Cap. Passageiro:"), 61.37, y + 8.46, L(24));
    s.ImprimeItem(Campo(i, "Capacidade"), 85.71, y + 8.46, L(10), QStringLiteral("9999"));
    s.ImprimeItem(QStringLiteral("Cor:"), 99.47, y + 8.46, L(6));
    s.ImprimeItem(Campo(i, "Cor"), 107.93, y + 8.46, L(47));
    s.ImprimeItem(QStringLiteral("Data Seguro:"), 157.67, y + 8.46, L(18));
    s.ImprimeItem(Campo(i, "Dtseguro"), 176.71, y + 8.46, L(25), kData);

    // Without fill-ups the vehicle's own odometer.
    const auto km = m_km.constFind(codigo);
    s.ImprimeItem(QStringLiteral("KM Rodados:"), 1.05, y + 12.69, L(20));
    s.ImprimeItem(km != m_km.constEnd() ? *km : Campo(i, "Odometro"), 23.28, y + 12.69, L(24), kKm);
    s.ImprimeItem(QStringLiteral("Secretaria:  ") +
                      m_secretarias.value(Chave(Campo(i, "Codigo secretaria"))).left(40) +
                      QStringLiteral("  Conservação:  ") + Campo(i, "Conservacao").toString(),
                  40, y + 12.69, paginaDeCaracteres ? L(200) : Ate(40, 157.67));
    s.ImprimeItem(QStringLiteral("Cadastro:"), 157.67, y + 12.69, L(15));
    s.ImprimeItem(Campo(i, "Cadastro"), 176.71, y + 12.69, L(25), kData);

    s.ImprimeItem(QStringLiteral("Contrato de Abastecimento:  ") + m_contratos.value(codigo).join(QStringLiteral(", ")),
                  1.05, y + 17.12, L(200));
    s.ImprimeItem(Campo(i, "Numero_contrato"), 40, y + 17.12, L(87));
    s.ImprimeItem(QStringLiteral("Marca:  ") + Campo(i, "Marca").toString(), 128.04, y + 17.12, L(100));

    // A fixed 4 mm, then the sixth row.
    y += 4;
    s.ImprimeItem(QStringLiteral("Contrato Proprietario:  ") + Campo(i, "Numero_contrato_proprietario").toString(), 1.05,
                  y + 17.12, L(150));
    s.ImprimeItem(DataComRotulo(QStringLiteral("Data Início:  "), Campo(i, "Data_incio")), 65, y + 17.12, L(100));
    s.ImprimeItem(DataComRotulo(QStringLiteral("Data Termino:  "), Campo(i, "Data_final")), 105, y + 17.12, L(100));
    s.ImprimeItem(QStringLiteral("Renavam:  ") + Campo(i, "Renavam").toString(), 150, y + 17.12, L(100));

    if (imprimeObservacao) {
        s.ImprimeItem(QStringLiteral("OBS:   ") + Campo(i, "Observacao").toString(), 1.05, y + 21.3, L(200));
        Regua(s, 1.05, y + 25.67, 194.44, y + 25.67);
        vgPosLin = ProximoBloco(y, 26.67);
    } else {
        Regua(s, 1.05, y + 21.67, 194.44, y + 21.67);
        vgPosLin = ProximoBloco(y, 21.67);
    }
}

// Where the next block begins, yQuarto being this block's place after its fixed 4 mm. In text print
// the block takes whole lines of the page, the 4 mm counted in: a height of 4 mm plus whole lines
// put the next block's first row on this block's last line ("Contrato Proprietario" and the next
// vehicle's row on one line, a conservation state written over).
double CorpoVeiculos::ProximoBloco(double yQuarto, double altura) const {
    if (vgModo.exporta == output::Exporta::Nenhum && vgModo.tipoImpressao == 1)
        return yQuarto - 4 + AjustaAlturaTexto(4 + altura);
    return yQuarto + AjustaAlturaTexto(altura);
}

void CorpoVeiculos::Fecho(output::SaidaRelatorio& s) {
    s.ImprimeItem(QStringLiteral("Quantidade:  ") + QString::number(m_quantidade), 1.05, vgPosLin,
                  Formato().Peso(700).Limite(100));
    s.ImprimeItem(QStringLiteral("ATIVO = ") + ativo, 194, vgPosLin, Formato().Peso(700).Limite(106).Direita());
}

} // namespace zov::reports
