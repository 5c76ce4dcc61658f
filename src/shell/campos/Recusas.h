#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace zov::shell {

// The status-line texts of a key or a paste that a box or a grid cell refuses (shown with a beep
// through platform::LinhaEstado), one wording for the boxes and the cells alike.

// The window property set by a window whose edit lock F2 does not open (only the tool bar's
// Alterar does): its clerk is not told to press F2.
inline constexpr char kTravaSemF2[] = "travaSemF2";
// Typed into a record that the edit lock keeps from being changed; janela: the window typed into, or
// a control of it.
inline QString TextoRegistroTravado(const QWidget* janela = nullptr) {
    const QWidget* w = janela;
    while (w && !w->property(kTravaSemF2).toBool()) w = w->parentWidget();
    return w ? QStringLiteral("Registro travado: clique em Alterar, na barra de ferramentas, para editar")
             : QStringLiteral("Registro travado: tecle F2 ou Alterar para editar");
}
// The edit lock open: what is typed is kept.
inline QString TextoEdicaoLiberada() {
    return QStringLiteral("Edição liberada: o registro pode ser alterado");
}
// An item row pending in a grid, whose record the grid's entry saved already: Save stores the row,
// Cancel drops the row alone.
inline QString TextoItemEmEdicao() {
    return QStringLiteral("Item em edição: o registro já está gravado; Gravar grava o item, Cancelar descarta só o item");
}
// The header saved by a click into its item grid: what it held is stored now, before any item.
inline QString TextoGravadoParaItens() {
    return QStringLiteral("Registro gravado ao entrar nos itens: cada item é gravado ao sair da linha ou em Gravar");
}
// Cancelar's question with an item row pending: the row alone is dropped; the record stays stored as
// it is. cabecalhoGravado: the entry into the items saved the header (TextoGravadoParaItens said so),
// so what was changed in it then is stored and stays; otherwise nothing of the header was saved then.
inline QString TextoConfirmaCancelamentoItem(bool cabecalhoGravado) {
    const QString pergunta = QStringLiteral("Descartar as alterações feitas neste item? Só o item é descartado: o "
                                            "registro continua gravado como está");
    return pergunta + (cabecalhoGravado ? QStringLiteral(", com o que foi alterado nele antes de entrar nos itens.")
                                        : QStringLiteral("."));
}
// The window property holding why the record shown cannot be altered whatever the edit lock (a
// distribution whose fill-ups were generated); empty or unset when it can.
inline constexpr char kMotivoSemAlteracao[] = "motivoSemAlteracao";
// The window property set when the user's group may not alter the window's records: no F2 opens
// them, and a clerk is told so rather than asked for F2.
inline constexpr char kSemDireitoAlteracao[] = "semDireitoAlteracao";
inline QString TextoSemDireitoAlteracao() {
    return QStringLiteral("Sem permissão para alterar os registros desta janela");
}
// That reason, for a control of the window (or the window itself); empty when none. The record's
// own reason comes before the group's lack of the right.
inline QString MotivoSemAlteracao(const QWidget* controle) {
    for (const QWidget* w = controle; w; w = w->parentWidget()) {
        const QVariant motivo = w->property(kMotivoSemAlteracao);
        if (motivo.isValid()) return motivo.toString();
    }
    for (const QWidget* w = controle; w; w = w->parentWidget())
        if (w->property(kSemDireitoAlteracao).toBool()) return TextoSemDireitoAlteracao();
    return {};
}
// The box or column a text names: its caption without a closing colon or question mark
// ("Contratação:", "Pago?"), so that the sentence reads on, or "O campo" when it has none.
inline QString NomeNaRecusa(const QString& campo) {
    QString nome = campo.trimmed();
    while (nome.endsWith(u':') || nome.endsWith(u'?')) nome = nome.chopped(1).trimmed();
    return nome.isEmpty() ? QStringLiteral("O campo") : nome;
}
// Whether the noun that heads a caption is feminine, so that the words after it agree with it:
// "Data Validade", "Qtd. Posta", "Logomarca", "Descrição" are; "Nº Habilitação", "Tipo de
// Pagamento", "Exa. Saúde", "Órgão", "Litros/Unidade" are not.
inline bool LegendaFeminina(const QString& campo) {
    const QString palavra = NomeNaRecusa(campo).section(QRegularExpression(QStringLiteral("[ /]")), 0, 0).toLower().remove(u'.');
    static const QStringList femininas = {QStringLiteral("qtd"), QStringLiteral("qtde"), QStringLiteral("dt"),
                                          QStringLiteral("cor"), QStringLiteral("lei"), QStringLiteral("uf"),
                                          QStringLiteral("ordem")};
    static const QStringList masculinas = {QStringLiteral("dia"), QStringLiteral("mapa"), QStringLiteral("sistema"),
                                           QStringLiteral("programa"), QStringLiteral("problema"),
                                           QStringLiteral("motorista"), QStringLiteral("exa")}; // "Exa." is "exame"
    if (femininas.contains(palavra)) return true;
    if (masculinas.contains(palavra)) return false;
    for (const char* fim : {"a", "ção", "cao", "são", "dade", "gem", "ie", "ise"})
        if (palavra.endsWith(QString::fromUtf8(fim))) return true;
    return false;
}
// A date box or cell holding a text that is no day of the calendar ("31/02/2026").
// Its example is a day of the unit's working year; without one, the form alone.
QString TextoDataInvalida(const QString& campo, const QString& texto);
// A box of digits and literals left unfilled ("0831" in "99999-9999").
inline QString TextoIncompleto(const QString& campo, const QString& mascara) {
    return QStringLiteral("%1 %2! Digite todos os algarismos do formato %3.")
        .arg(NomeNaRecusa(campo), LegendaFeminina(campo) ? QStringLiteral("incompleta") : QStringLiteral("incompleto"),
             mascara);
}
// A time of day kept as text ("99:99") that no clock shows ("25:75").
inline QString TextoHoraInvalida(const QString& campo, const QString& texto) {
    return QStringLiteral("%1: %2 não é uma hora válida! Digite a hora e os minutos, de 00:00 a 23:59, como 14:30.")
        .arg(NomeNaRecusa(campo), texto);
}
// A text longer than the box or the field holds.
inline QString TextoNaoCabe(const QString& campo, int tamanho) {
    return QStringLiteral("%1 aceita no máximo %2 caracteres: o texto não foi aceito").arg(NomeNaRecusa(campo), QString::number(tamanho));
}
// A number within the mask that the field's type cannot hold (a whole-number field of 32 bits under
// a mask of ten digits): the row is not written.
inline QString TextoNumeroNaoCabe(const QString& campo, const QString& texto) {
    return QStringLiteral("%1: %2 é maior do que o campo guarda: digite um valor menor").arg(NomeNaRecusa(campo), texto);
}
// A key typed past the end of a cell: what the cell holds is kept, the key is not.
inline QString TextoTeclaNaoCabe(const QString& campo, int tamanho) {
    return QStringLiteral("%1 aceita no máximo %2 caracteres: a tecla digitada não foi aceita")
        .arg(NomeNaRecusa(campo), QString::number(tamanho));
}
// Typing that reached the end of the box: what was typed up to there is kept, the rest is not.
inline QString TextoCortado(const QString& campo, int tamanho, const QString& mantido) {
    return QStringLiteral("%1: texto cortado em %2 caracteres: \"%3\"").arg(NomeNaRecusa(campo), QString::number(tamanho), mantido);
}
// A whole value (a paste) the box's mask does not take: the box keeps what it had.
// A key typed into a fixed list that begins no item of it: the box keeps its item.
inline QString TextoForaDaLista(const QString& campo, const QString& procurado) {
    return QStringLiteral("%1: nenhum item da lista começa com \"%2\": escolha um com as setas ou F4")
        .arg(NomeNaRecusa(campo), procurado);
}

inline QString TextoForaDaMascara(const QString& campo, const QString& mascara) {
    return QStringLiteral("%1 aceita só o formato %2: o valor não foi aceito").arg(NomeNaRecusa(campo), mascara);
}
// A key the box's mask does not take at the caret (a third decimal, a digit past a code's width, a
// letter where a digit goes): only that key is refused, what was typed before it stays.
inline QString TextoTeclaForaDaMascara(const QString& campo, const QString& mascara) {
    return QStringLiteral("%1 aceita só o formato %2: a tecla digitada não foi aceita").arg(NomeNaRecusa(campo), mascara);
}

} // namespace zov::shell
