#include "shell/tela/EstadoBotoes.h"

namespace zov::shell {

namespace {

bool EhEntrada(int tipo) {
    return tipo == TipoTela::EntradaComGrade || tipo == TipoTela::EntradaSimples;
}

// A record is shown: an entry window or the query grid at rest on a set that holds records and is
// not past its last one.
bool RegistroMostrado(const EntradasBotoes& e) {
    return (EhEntrada(e.tipo) || e.tipo == TipoTela::GradeConsulta) &&
           e.situacao == SituacaoTela::Navegando && !e.eof && e.quantidade > 0;
}

} // namespace

int MarcaSomenteLeitura(int situacao, bool noRegistro, bool temAlteracao) {
    if (situacao == SituacaoTela::Incluindo) return 0;
    return noRegistro && temAlteracao ? 0 : -1;
}

EstadoBotoes CalculaBotoes(const EntradasBotoes& e) {
    const bool E = EhEntrada(e.tipo);
    const bool R = RegistroMostrado(e);
    const bool F = E && e.temFiltroDoUsuario;
    const bool grade = e.tipo == TipoTela::EntradaComGrade;
    const bool emBrowse = e.emBrowse != 0;
    const bool repousa = e.situacao == SituacaoTela::Navegando;

    EstadoBotoes s;
    if (E) {
        s.aplicaMarca = true;
        s.marcaSomenteLeitura =
            MarcaSomenteLeitura(e.situacao, e.quantidade > 0 && !e.bof && !e.eof, e.temAlteracao);
    }
    const bool gravando = E && !repousa && e.situacao != SituacaoTela::Ocupada;
    s.Salva = gravando || e.tipo == TipoTela::Grafico;
    s.Cancela = gravando;
    s.Exclui = grade && R && e.temExclusao;
    s.Inclui = grade && repousa && e.temInclusao && !emBrowse;
    s.Procura = grade && R && e.quantidade > 1 && e.temProcura;
    s.Ortografia = E && !emBrowse;
    s.Repeticao = grade && e.repeticao > -10;
    s.RepeticaoPressionada = e.repeticao >= -10 && e.repeticao != 0;
    s.Navegacao = grade && R && e.quantidade > 1;
    if (e.tipo == TipoTela::GradeConsulta) {
        s.Filtra = true;
    } else if (grade) {
        s.Filtra = (R || F) && e.temFiltro;
    }
    s.Browse = grade && e.caracteristica == CaracteristicaTela::Entrada && repousa && e.temBrowse;
    s.BrowsePressionado = s.Browse && emBrowse;
    s.Total = R && (emBrowse || e.tipo == TipoTela::GradeConsulta);
    // The print command opens windows that preview and export (PDF among them) as well as print:
    // a station without a printer needs it too.
    s.Imprime = (R && E) || e.tipo == TipoTela::InformacaoBanco || e.tipo == TipoTela::Grafico ||
                (R && e.tipo == TipoTela::GradeConsulta);
    s.ConfiguraGrafico = e.tipo == TipoTela::Grafico;
    s.Consulta = e.tipo != TipoTela::ListaConsultas;
    s.SeletorOrdem = R && grade && e.temIndicePadrao;
    s.AtualizaIndices = e.atualizaIndices && R && grade;
    // The database information window is opened from its menu item whenever it is not the active one.
    s.Info = e.tipo != TipoTela::InformacaoBanco;
    s.ComandosDoBanco = e.reparoHabilitado;
    s.ConfiguraImpressora = e.temImpressora;
    s.OrdemServicoVisivel = e.ordemServicoPermitida;
    // The change of unit and the backup/restore are the buttons of two of the database-wide items:
    // the first reopens the databases, the second may replace the file under any open window (its
    // typing, its record sets), so both wait, as their items do, until no data window is open.
    s.Botao[1] = s.Botao[2] = s.ComandosDoBanco;
    s.Botao[3] = !s.Inclui;
    // The edit lock's button is offered wherever a record rests: beside the insert command of a window
    // with a grid, and on the one record of a single-record window, which has no insert at all.
    s.Botao[4] = s.Inclui || (e.tipo == TipoTela::EntradaSimples && R);
    return s;
}

int ColunasSelecionadas(int selInicio, int selFim) {
    return selInicio >= 0 ? selFim - selInicio + 1 : 0;
}

EstadoMenuGrade CalculaMenuGrade(const EntradasMenuGrade& e) {
    const int selecionadas = ColunasSelecionadas(e.selInicio, e.selFim);
    EstadoMenuGrade m;
    m.ApgCol = selecionadas >= 1 && e.apagaColVisivel;
    m.Procura = e.procuraVisivel && e.tipo == TipoTela::EntradaComGrade && e.temRegistros;
    m.Constroi = e.colunasVisiveis != e.colunas;
    m.Tot = selecionadas == 1 && e.totalVisivel;
    m.Filtra = e.filtraVisivel;
    m.Graf = e.grafaVisivel;
    m.Imp = e.imprimeVisivel;
    return m;
}

} // namespace zov::shell
