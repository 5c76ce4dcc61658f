/*
 * Holds the whole menu tree as one constant flat table and answers questions about it. Rows are
 * linked by text: each names its parent, and that name is resolved by searching the table again,
 * so nothing stores a level or a child list. The depth is found by climbing those parent names
 * with the lookup by name, and the tag joins a row's number to that depth. The table is the only
 * state and is not changed once built, so the functions can be called in any order after it
 * exists.
 */
#include "shell/principal/MenuPrincipal.h"

namespace zov::shell {

namespace {

using A = AcaoMenu;

// Menu numbers: an item that opens a numbered screen carries that screen's number (the items of the
// arrays Menu_318, Menu_384, Menu_338 and Menu_364 the number of the window they open); the menus of
// the menu bar after "Informações" carry 901 to 908, the tools of "Configurações" that open no
// numbered screen 911 to 917, the items of "Registros" 921 to 937 and those of "Mostrar" 941 to 943.
// Separators, sub-menu headings and the pop-up menu carry none.
const std::vector<ItemMenu> kMenus = {
    // Informações
    {"Menu_304(0)", nullptr, "&Informações", nullptr, 304, A::Submenu, nullptr},
    {"Menu_Frm00314", "Menu_304(0)", "&Município", nullptr, 314, A::Entrada, "frmFrm00314"},
    {"Menu_Frm00305", "Menu_304(0)", "Dados da Prefeitura", nullptr, 305, A::Entrada, "frmFrm00305"},
    {"Menu_Frm00445", "Menu_304(0)", "Responsável pelo Abastecimento", nullptr, 445, A::Entrada,
     "frmFrm00445"},
    {"Menu_Frm00446", "Menu_304(0)", "Responsável pelo Serviço", nullptr, 446, A::Entrada, "frmFrm00446"},
    {"Menu_N1", "Menu_304(0)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_Frm00309", "Menu_304(0)", "&Combustível e Lubrificantes", nullptr, 309, A::Entrada, "frmFrm00309"},
    {"Menu_Frm00311", "Menu_304(0)", "&Secretarias", nullptr, 311, A::Entrada, "frmFrm00311"},
    {"Menu_Frm00379", "Menu_304(0)", "Contratos com Postos", nullptr, 379, A::Entrada, "frmFrm00379"},
    {"Menu_Frm00308", "Menu_304(0)", "&Motoristas", nullptr, 308, A::Entrada, "frmFrm00308"},
    {"Menu_Frm00307", "Menu_304(0)", "&Veículos", nullptr, 307, A::Entrada, "frmFrm00307"},
    {"Menu_Frm00443", "Menu_304(0)", "Veículos Locados", nullptr, 443, A::Entrada, "frmFrm00443"},
    {"Menu_Frm00444", "Menu_304(0)", "Veículos Cedidos", nullptr, 444, A::Entrada, "frmFrm00444"},
    {"Menu_Frm00310", "Menu_304(0)", "&Natureza de Viagens", nullptr, 310, A::Entrada, "frmFrm00310"},
    {"Menu_Frm00312", "Menu_304(0)", "&Tipos de Serviços", nullptr, 312, A::Entrada, "frmFrm00312"},
    {"Menu_Frm00313", "Menu_304(0)", "&Peças de Reposição", nullptr, 313, A::Entrada, "frmFrm00313"},
    {"Menu_Frm00381", "Menu_304(0)", "&Fornecedor/Serviços", nullptr, 381, A::Entrada, "frmFrm00381"},
    {"Menu_Frm00416", "Menu_304(0)", "Coordenador de Transporte", nullptr, 416, A::Entrada, "frmFrm00416"},
    {"Menu_N2", "Menu_304(0)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_Frm00427", "Menu_304(0)", "&Escala de Ambulâncias", nullptr, 427, A::Entrada, "frmFrm00427"},
    // Controle de Viagens
    {"Menu_304(1)", nullptr, "Controle de &Viagens", nullptr, 901, A::Submenu, nullptr},
    {"Menu_318(0)", "Menu_304(1)", "Viagem do Veículo", nullptr, 318, A::Entrada, "frmFrm00318"},
    {"Menu_318(1)", "Menu_304(1)", "Retorno da Viagem", nullptr, 319, A::Entrada, "frmFrm00319"},
    // Lançamentos
    {"Menu_304(2)", nullptr, "&Lançamentos", nullptr, 902, A::Submenu, nullptr},
    {"Menu_Frm00406", "Menu_304(2)", "Limite Mensal de Abastecimento por Valor", nullptr, 406, A::Entrada,
     "frmFrm00406"},
    {"Menu_N4", "Menu_304(2)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_Frm00322", "Menu_304(2)", "Lançar Abastecimento", nullptr, 322, A::Entrada, "frmFrm00322"},
    {"Menu_N5", "Menu_304(2)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_Frm00324", "Menu_304(2)", "Manutenção de Veículo", nullptr, 324, A::Entrada, "frmFrm00324"},
    {"Menu_N6", "Menu_304(2)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_Frm00326", "Menu_304(2)", "Outros Serviços", nullptr, 326, A::Entrada, "frmFrm00326"},
    {"Menu_N7", "Menu_304(2)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_Frm00411", "Menu_304(2)", "Distribuição de Abastecimento", nullptr, 411, A::Entrada,
     "frmFrm00411"},
    {"Menu_N8", "Menu_304(2)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_Frm00417", "Menu_304(2)", "Ordem de Serviços", nullptr, 417, A::Entrada, "frmFrm00417"},
    {"Menu_Frm00423", "Menu_304(2)", "Multas do Veículo", nullptr, 423, A::Entrada, "frmFrm00423"},
    // Consulta
    {"Menu_304(3)", nullptr, "&Consulta", nullptr, 903, A::Submenu, nullptr},
    {"Menu_Frm00409", "Menu_304(3)", "Consulta de Abastecimentos", nullptr, 409, A::Entrada, "frmFrm00409"},
    {"Menu_N9", "Menu_304(3)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_Frm00432", "Menu_304(3)", "Consulta Troca de Óleo", nullptr, 432, A::Entrada, "frmFrm00432"},
    {"Menu_Rel00434", "Menu_304(3)", "Relatório de Troca de Óleo", nullptr, 434, A::Relatorio, "frmRel00434"},
    {"Menu_N10", "Menu_304(3)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_Frm00433", "Menu_304(3)", "Consulta Troca de Pneu", nullptr, 433, A::Entrada, "frmFrm00433"},
    {"Menu_Frm437", "Menu_304(3)", "Relatório de Troca de Pneu", nullptr, 437, A::Relatorio, "frmFrm437"},
    // Impressão
    {"Menu_304(4)", nullptr, "Im&pressão", nullptr, 904, A::Submenu, nullptr},
    {"Menu_N11", "Menu_304(4)", "Relatórios Auxiliares", nullptr, 0, A::Submenu, nullptr},
    {"Menu_Rel00328", "Menu_N11", "Relação de Secretarias", nullptr, 328, A::Relatorio, "frmRel00328"},
    {"Menu_Rel00329", "Menu_N11", "Relação de Veículos", nullptr, 329, A::Relatorio, "frmRel00329"},
    {"Menu_Rel00330", "Menu_N11", "Relação de Motoristas", nullptr, 330, A::Relatorio, "frmRel00330"},
    {"Menu_Rel00331", "Menu_N11", "Relação das Naturezas de Viagens", nullptr, 331, A::Relatorio,
     "frmRel00331"},
    {"Menu_N12", "Menu_N11", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_Rel00332", "Menu_N11", "Relação de Tipos de Serviços", nullptr, 332, A::Relatorio, "frmRel00332"},
    {"Menu_Rel00333", "Menu_N11", "Relação de Peças de Reposição", nullptr, 333, A::Relatorio, "frmRel00333"},
    {"Menu_Rel00334", "Menu_N11", "Relação de Combustível e Lubrificantes", nullptr, 334, A::Relatorio,
     "frmRel00334"},
    {"Menu_N13", "Menu_304(4)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_N14", "Menu_304(4)", "Contratos com Postos", nullptr, 0, A::Submenu, nullptr},
    {"Menu_384(0)", "Menu_N14", "&Contratos Cadastrados", nullptr, 384, A::Relatorio, "frmRel00384"},
    {"Menu_384(1)", "Menu_N14", "&Contratos à vencer", nullptr, 378, A::Relatorio, "frmRel00378"},
    {"Menu_384(2)", "Menu_N14", "Abastecimentos por Contrato", nullptr, 402, A::Relatorio, "frmRel00402"},
    {"Menu_N15", "Menu_304(4)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_N16", "Menu_304(4)", "Controle de Viagens", nullptr, 0, A::Submenu, nullptr},
    {"Menu_338(0)", "Menu_N16", "&Protocolo de Saída", nullptr, 338, A::Relatorio, "frmRel00338"},
    {"Menu_338(1)", "Menu_N16", "&Saída por Período", nullptr, 339, A::Relatorio, "frmRel00339"},
    {"Menu_338(2)", "Menu_N16", "Protocolo de &Retorno", nullptr, 340, A::Relatorio, "frmRel00340"},
    {"Menu_338(3)", "Menu_N16", "&Retorno por Período", nullptr, 341, A::Relatorio, "frmRel00341"},
    {"Menu_N17", "Menu_304(4)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_N18", "Menu_304(4)", "Manutenção de Veículos", nullptr, 0, A::Submenu, nullptr},
    {"Menu_364(0)", "Menu_N18", "Ficha de Cadastro de Veículo", nullptr, 364, A::Relatorio, "frmRel00364"},
    {"Menu_364(1)", "Menu_N18", "&Distribuição de Abastecimento", nullptr, 414, A::Relatorio, "frmRel00414"},
    {"Menu_364(2)", "Menu_N18", "Ordem de Serviços", nullptr, 419, A::Relatorio, "frmRel00419"},
    {"Menu_364(3)", "Menu_N18", "Autorização de Abastecimento", nullptr, 395, A::Relatorio, "frmRel00395"},
    {"Menu_364(4)", "Menu_N18", "Requisição de Abastecimento", nullptr, 343, A::Relatorio, "frmRel00343"},
    {"Menu_364(5)", "Menu_N18", "Reposição de Peças", nullptr, 345, A::Relatorio, "frmRel00345"},
    {"Menu_364(6)", "Menu_N18", "Reposição de Peças por Veículo", nullptr, 359, A::Relatorio, "frmRel00359"},
    {"Menu_364(7)", "Menu_N18", "Reposição de Peças por Secretaria", nullptr, 377, A::Relatorio,
     "frmRel00377"},
    {"Menu_364(8)", "Menu_N18", "Reposição de Peças Resumido", nullptr, 441, A::Relatorio, "frmRel00441"},
    {"Menu_364(9)", "Menu_N18", "Requisição de Serviços", nullptr, 347, A::Relatorio, "frmRel00347"},
    {"Menu_364(10)", "Menu_N18", "Relação de Serviços por Veículo", nullptr, 362, A::Relatorio,
     "frmRel00362"},
    {"Menu_364(11)", "Menu_N18", "Consumo de Lubrificantes por Veículo", nullptr, 396, A::Relatorio,
     "frmRel00396"},
    {"Menu_364(12)", "Menu_N18", "Controle Individual de Veículo", nullptr, 350, A::Relatorio, "frmRel00350"},
    {"Menu_364(13)", "Menu_N18", "Demonstrativo de Multas", nullptr, 424, A::Relatorio, "frmRel00424"},
    {"Menu_364(14)", "Menu_N18", "Relação de Licenciamento Mensal", nullptr, 426, A::Relatorio,
     "frmRel00426"},
    {"Menu_N19", "Menu_304(4)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_Rel00401", "Menu_304(4)", "Abastecimento por Secretaria", nullptr, 401, A::Relatorio,
     "frmRel00401"},
    {"Menu_Rel00400", "Menu_304(4)", "Consumo Geral Combustível e Lubrificante", nullptr, 400, A::Relatorio,
     "frmRel00400"},
    {"Menu_Rel00392", "Menu_304(4)", "&Demonstrativo de Consumo Acumulado", nullptr, 392, A::Relatorio,
     "frmRel00392"},
    {"Menu_Rel00393", "Menu_304(4)", "&Demonstrativo de Consumo do Mês", nullptr, 393, A::Relatorio,
     "frmRel00393"},
    {"Menu_Rel00349", "Menu_304(4)", "Relatório de Despesa", nullptr, 349, A::Relatorio, "frmRel00349"},
    {"Menu_Rel00351", "Menu_304(4)", "Consumo Geral por Veículo", nullptr, 351, A::Relatorio, "frmRel00351"},
    {"Menu_Rel00355", "Menu_304(4)", "Consumo Geral por Secretaria", nullptr, 355, A::Relatorio,
     "frmRel00355"},
    // T C E
    {"Menu_304(5)", nullptr, "&T C E", nullptr, 905, A::Submenu, nullptr},
    {"Menu_Frm00453", "Menu_304(5)", "Gerar Arquivos do SIM", nullptr, 453, A::Entrada, "frmFrm00453"},
    {"Menu_Frm00451", "Menu_304(5)", "Consulta Crítica", nullptr, 451, A::Entrada, "frmFrm00451"},
    {"Menu_N20", "Menu_304(5)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_Frm00449", "Menu_304(5)", "Consulta Veículos Geral", nullptr, 449, A::Entrada, "frmFrm00449"},
    {"Menu_Frm00450", "Menu_304(5)", "Consulta Veiculo Locado", nullptr, 450, A::Entrada, "frmFrm00450"},
    {"Menu_Frm00454", "Menu_304(5)", "Consulta Veículo Cedido", nullptr, 454, A::Entrada, "frmFrm00454"},
    {"Menu_Frm00455", "Menu_304(5)", "Consulta Finalidade do Veiculo", nullptr, 455, A::Entrada,
     "frmFrm00455"},
    {"Menu_N21", "Menu_304(5)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_Frm00456", "Menu_304(5)", "Consulta Abastecimento", nullptr, 456, A::Entrada, "frmFrm00456"},
    {"Menu_Frm00458", "Menu_304(5)", "Consulta Manutenção", nullptr, 458, A::Entrada, "frmFrm00458"},
    // Configurações
    {"Menu_304(6)", nullptr, "Con&figurações", nullptr, 906, A::Submenu, nullptr},
    {"Menu_Frm00422", "Menu_304(6)", "Suporte Remoto", nullptr, 422, A::Programa, "REMOTO"},
    {"Menu_Frm00440", "Menu_304(6)", "Atualizar Valor no Abastecimento", nullptr, 440, A::Modal,
     "frmFrm00440"},
    {"Menu_Frm00438", "Menu_304(6)", "Atualizar Contrato nos Veículos", nullptr, 438, A::Modal,
     "frmFrm00438"},
    {"Menu_Frm00390", "Menu_304(6)", "Importar Dados", nullptr, 390, A::Modal, "frmFrm00390"},
    {"Menu_Frm00388", "Menu_304(6)", "Mudar secretaria", nullptr, 388, A::Modal, "frmFrm00388"},
    {"Menu_Consulta", "Menu_304(6)", "C&onstrução de consultas", nullptr, 911, A::NaoModal, "frmSeleQueries"},
    {"Menu_Repara", "Menu_304(6)", "&Reparação", nullptr, 912, A::Comando, "ReparaBD"},
    {"Menu_Info", "Menu_304(6)", "&Informações sobre o BD", nullptr, 913, A::NaoModal, "frmInfoDB"},
    {"Menu_ConfImp", "Menu_304(6)", "Configurar Impressora", nullptr, 914, A::Comando, "ConfiguraImpressora"},
    {"Menu_Senhas", "Menu_304(6)", "Criar Usuário do Sistema", nullptr, 915, A::Modal, "frmSenhas"},
    {"Menu_Mudadata", "Menu_304(6)", "Mudar formato da data", nullptr, 916, A::Modal, "MudaData"},
    {"Menu_N22", "Menu_304(6)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_Frm00405", "Menu_304(6)", "Apagar todos os abastecimentos", nullptr, 405, A::Modal, "frmFrm00405"},
    {"Menu_Frm00374", "Menu_304(6)", "&Atualizar Secretaria no Abastecimento", nullptr, 374, A::Modal,
     "frmFrm00374"},
    {"Menu_N23", "Menu_304(6)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_Frm00369", "Menu_304(6)", "&Novo Exercício", nullptr, 369, A::Modal, "frmFrm00369"},
    {"Menu_Frm00371", "Menu_304(6)", "&Mudar Unidade Gestora", nullptr, 371, A::Modal, "frmFrm00371"},
    {"Menu_N24", "Menu_304(6)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_Frmcompa", "Menu_304(6)", "&Backup / Restauração", nullptr, 917, A::Modal, "frmCompactador"},
    {"Menu_Frm00389", "Menu_304(6)", "Enviar e Receber Backup", nullptr, 389, A::Programa, "FTP"},
    // Registros
    {"Menu_304(7)", nullptr, "&Registros", nullptr, 907, A::Submenu, nullptr},
    {"Menu_Salva", "Menu_304(7)", "&Gravar", "Ctrl+S", 921, A::Comando, "SalvaDados"},
    {"Menu_Cancela", "Menu_304(7)", "&Cancelar", "Ctrl+A", 922, A::Comando, "CancelaAlteracoes"},
    {"Menu_Inclui", "Menu_304(7)", "&Incluir", "Ctrl+I", 923, A::Comando, "IncluiRegistro"},
    {"Menu_Exclui", "Menu_304(7)", "&Excluir", "Ctrl+E", 924, A::Comando, "ExcluiRegistro"},
    {"Menu_N25", "Menu_304(7)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_ApagaCol", "Menu_304(7)", "Apagar co&luna", "Ctrl+L", 925, A::Comando, "ApagaColunas"},
    {"Menu_Procura", "Menu_304(7)", "&Procurar", "Ctrl+P", 926, A::Modal, "frmProcura"},
    {"Menu_Filtra", "Menu_304(7)", "&Filtrar", "Ctrl+F", 927, A::Comando, "FiltraRegistros"},
    {"Menu_Total", "Menu_304(7)", "&Totalizar", "Ctrl+T", 928, A::Comando, "TotalizaTela"},
    {"Menu_Grafa", "Menu_304(7)", "G&rafar", "Ctrl+G", 929, A::Comando, "GraficoTela"},
    {"Menu_Imprime", "Menu_304(7)", "I&mprimir", nullptr, 930, A::Comando, "ImprimeForm"},
    {"Menu_ConfGraf", "Menu_304(7)", "Co&nfigurar", nullptr, 931, A::Modal, "frmConfGraf"},
    {"Menu_Ortog", "Menu_304(7)", "&Ortografia", nullptr, 932, A::Comando, "CorrigeOrtografia"},
    {"Menu_Repeticao", "Menu_304(7)", "&Repetir campos", "F3", 933, A::Comando, "LigaDesligaRepeticao"},
    {"Menu_N26", "Menu_304(7)", "-", nullptr, 0, A::Separador, nullptr},
    {"Menu_Primeiro", "Menu_304(7)", "Primeir&o", "F5", 934, A::Comando, "Navega0"},
    {"Menu_Anterior", "Menu_304(7)", "&Anterior", "F6", 935, A::Comando, "Navega1"},
    {"Menu_Seguinte", "Menu_304(7)", "&Seguinte", "F7", 936, A::Comando, "Navega2"},
    {"Menu_Ultimo", "Menu_304(7)", "&Ultimo", "F8", 937, A::Comando, "Navega3"},
    // Mostrar
    {"Menu_304(8)", nullptr, "&Mostrar", nullptr, 908, A::Submenu, nullptr},
    {"Menu_Barra", "Menu_304(8)", "&Barra de ferramentas", nullptr, 941, A::Comando, "BarraFerramentas"},
    {"Menu_Ajuda", "Menu_304(8)", "&Ajuda ativa", nullptr, 942, A::Comando, "AjudaAtiva"},
    {"Menu_Browse", "Menu_304(8)", "Em &grade", "F9", 943, A::Comando, "AlternaGrade"},
    // The browse grid's pop-up menu
    {kMenuGrade, nullptr, "PropGrades", nullptr, 0, A::Submenu, nullptr},
    {"Menu_Grd_ApgCol", kMenuGrade, "&Apagar colunas", nullptr, 0, A::Comando, "ApagaColunas"},
    {"Menu_Grd_Filtra", kMenuGrade, "&Filtrar", nullptr, 0, A::Comando, "FiltraRegistros"},
    {"Menu_Grd_Graf", kMenuGrade, "&Grafar", nullptr, 0, A::Comando, "GraficoTela"},
    {"Menu_Grd_Imp", kMenuGrade, "&Imprimir", nullptr, 0, A::Comando, "ImprimeForm"},
    {"Menu_Grd_Procura", kMenuGrade, "&Procurar", nullptr, 0, A::Modal, "frmProcura"},
    {"Menu_Grd_Constroi", kMenuGrade, "&Remontar a grade", nullptr, 0, A::Comando, "RemontaGrade"},
    {"Menu_Grd_Tot", kMenuGrade, "&Totalizar a coluna", nullptr, 0, A::Comando, "TotalizaTela"},
};

} // namespace

// Hands out the table itself, not a copy, so callers walk the very rows that the lookup by name
// points into. Order carries meaning here: a caller that creates items in one pass finds each
// parent already made, and the rows under one parent appear in the order they are listed. When
// adding a row, put it after its parent's row and among its siblings at the place where it should
// be shown.
const std::vector<ItemMenu>& TabelaMenuPrincipal() {
    // The vector is filled at run time, during the initialisation of this source's globals,
    // because its type is not a compile-time constant. Code that runs from another source's global
    // initialiser could therefore reach it before its rows exist. Ask for it once main has
    // started.
    return kMenus;
}

// Searches from the top and stops at the first match, so if two rows shared a name the later one
// could not be reached, and children naming it would be attached to the first. Names must
// therefore stay unique across the menu bar and the pop-up together. That is why commands present
// in both have two names: "Menu_Filtra" and "Menu_Grd_Filtra" both run "FiltraRegistros". The
// caller does not own the row returned and must not delete it; it stays valid as long as the table
// does.
const ItemMenu* ItemMenuPorNome(const QString& nome) {
    // The loop variable has to be a reference. With a copy, the address returned below would be
    // that of a local that is gone when the function ends. As the vector is constant it does not
    // reallocate, so a pointer to one of its rows can be kept.
    for (const ItemMenu& item : kMenus) {
        // The whole name is compared, upper and lower case apart and with the index in brackets:
        // "Menu_318(0)" and "Menu_318(1)" are different rows, and "Menu_318" alone finds neither.
        // The names are plain ASCII, so reading them as Latin-1 is exact and needs no temporary
        // QString for each row. The captions hold accented letters in UTF-8 and could not be
        // compared this way. An empty name matches no row.
        if (nome == QLatin1String(item.nome)) return &item;
    }
    // Reached after the whole table was read without a match. The climb in ProfundidadeMenu uses
    // this null as its end, so a name that is not found must stay an ordinary result and not
    // become an assertion or an exception.
    return nullptr;
}

// Counts levels by climbing from the item to its root. "Menu_Rel00328" starts at 1, its parent
// "Menu_N11" makes 2, that one's parent "Menu_304(4)" makes 3, and the climb ends there because
// that row has no parent. Headings without a menu number, such as "Menu_N11", count as a level
// like the others. The item passed need not be a row of the table, since only its parent's name is
// looked up.
int ProfundidadeMenu(const ItemMenu& item) {
    // The item itself is the first level, so a row without a parent gives 1 and the result is not
    // below 1.
    int profundidade = 1;
    // Each step is a fresh search of the table, cheap for a tree this shallow. The null test
    // before each lookup matters, as a root row has no parent name to search for. A parent name
    // that matches no row also ends the climb, and the item then counts as if it hung from a root:
    // a misspelt parent gives a smaller depth, not an error. The loop has no guard against a
    // cycle; it ends because each parent stands earlier in the table than its child.
    for (const ItemMenu* pai = item.pai ? ItemMenuPorNome(QLatin1String(item.pai)) : nullptr; pai;
         pai = pai->pai ? ItemMenuPorNome(QLatin1String(pai->pai)) : nullptr)
        ++profundidade;
    return profundidade;
}

// Builds the text by which an item's right is asked for, so both halves matter: changing a row's
// number, or moving it to another level, changes its tag and with it the key handed to the rights
// check. The number comes from the row's own field and not from its name: "Menu_364(2)" has number
// 419 and lies under "Menu_N18" and "Menu_304(4)", which gives "419|3".
QString TagMenu(const ItemMenu& item) {
    // Separators, numberless headings and the pop-up's rows leave here with the empty text, before
    // any climb is made. Two rows with the same target can differ in this: "Menu_Procura" gives
    // "926|2", while "Menu_Grd_Procura", which opens the same "frmProcura", gives nothing. A
    // caller has to treat the empty text as no tag at all, not as a key.
    if (item.numero <= 0) return {};
    // QString::number writes plain digits whatever the system's language, with no grouping mark,
    // so the same row gives the same tag on every machine. "Menu_318(1)" gives "319|2".
    return QString::number(item.numero) + QLatin1Char('|') + QString::number(ProfundidadeMenu(item));
}

} // namespace zov::shell
