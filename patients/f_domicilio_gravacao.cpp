// The household register's writes: the checks of a save and of a move, the question of a
// family too large to be one, the save, move and delete through u_gravacao_domicilio (each
// whole in one transaction with the members' patient rows), and the household's address
// history.
#include "patients/f_domicilio.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "core/registers/u_estados_tela.h"
#include "core/data/u_gravacao.h"
#include "core/routines/u_mensagens.h"
#include "core/shell/u_registro_telas.h"
#include "patients/u_gravacao_domicilio.h"
#include "tables/u_classe_domicilio.h"

#include <QDate>

namespace {

// Checks the household record and hands it to TGravacaoDomicilio. ConfereRegistro goes through the
// codes, the address, and then either the destination of a move or the member list, stopping with
// a message at the first failure. Grava asks about an unusually large family and returns zero when
// the write succeeds; AposGravar then sets the search to the codes now in the record. A move takes
// the same path with Remanejando() true: btnRemanejarClick opens the record and
// ConfereRemanejamento writes the destination codes into it.
const QString CodigoEmUso = QStringLiteral("Já existe uma família com o mesmo código!\rVerifique.");

// True when the lookup by key finds a household under these four codes. The codes go into the
// query as given, so callers pad them first: "7" must already be "07".
bool Ocupado(const TSetorFamilia &Setor)
{
    return !dm()->LeValores(TDomicilio::Class().Get_SQL(TipoSQL::PorChave), Setor.Parametros()).isEmpty();
}

} // namespace

// ---- save ----

bool TfrmDomicilio::ConfirmaMembros()
{
    // Only the answer 6 counts as agreement; any other result gives false and the caller stops
    // before writing.
    return Confirmacao(QStringLiteral("Você está prestes a atualizar o endereço desses ") + QString::number(QTD()) +
                       QStringLiteral(" pacientes selecionados, e esse número de membros parece ANORMAL para uma "
                                      "família. Confirma a atualização?")) == 6;
}

// Checks the destination of a move and, only when all of it holds, writes it into the record. A
// refusal here leaves the household under its current codes.
bool TfrmDomicilio::ConfereRemanejamento()
{
    const struct {
        web::Edit *edit;
        int digitos;
        bool fa;
        const char *aviso;
    } novos[] = {{edSegmentoNovo, 2, false, "Informe o novo segmento da família!"},
                 {edAreaNovo, 4, false, "Informe a nova área da família!"},
                 {edMicroAreaNovo, 2, true, "Informe a nova microárea da família!"},
                 {edFamiliaNovo, 4, false, "Informe o novo código da família!"}};
    for (const auto &n : novos) {
        if (n.edit->text().trimmed().isEmpty()) {
            Mensagem(QString::fromUtf8(n.aviso), TipoMensagem::Alerta);
            n.edit->setFocus();
            return false;
        }
        // Pads the edit in place, so area "12" becomes "0012". On an invalid code PreencheSetor
        // has already shown the message, cleared the edit and focused it, so nothing more is said
        // here.
        if (!PreencheSetor(*n.edit, n.digitos, n.fa))
            return false;
    }
    // Read after the loop, because only then do the edits hold the padded codes that the
    // comparison and the lookup need.
    const TSetorFamilia destino{edSegmentoNovo->text(), edAreaNovo->text(), edMicroAreaNovo->text(),
                                edFamiliaNovo->text()};
    // Compared with the household being moved (the search fields may name only part of it).
    if (destino == TSetorFamilia::Da(Edicao())) {
        Mensagem(QStringLiteral("Os campos Segmento, Area, Microarea e Família de destino não podem ser iguais aos de "
                                "origem!\rVerifique."),
                 TipoMensagem::Alerta);
        edSegmentoNovo->setFocus();
        return false;
    }
    // Comes after the comparison with the origin: the household's own row would otherwise be found
    // here and reported as another family.
    if (Ocupado(destino)) {
        Mensagem(CodigoEmUso, TipoMensagem::Alerta);
        edSegmentoNovo->setFocus();
        return false;
    }
    EditaRegistro(Edicao());
    Campo(QStringLiteral("SEGMENTO")).setValue(destino.Segmento);
    Campo(QStringLiteral("AREA")).setValue(destino.Area);
    Campo(QStringLiteral("MICROAREA")).setValue(destino.Microarea);
    Campo(QStringLiteral("FAMILIA")).setValue(destino.Familia);
    return true;
}

// Stops at the first blank field, in the order of the table; a value of spaces alone counts as
// blank. The street code is not required, so an address can be typed by hand.
bool TfrmDomicilio::ConfereEndereco()
{
    const struct {
        const char *coluna, *aviso;
        web::Control *campo;
    } endereco[] = {{"ENDERECO", "O endereço é obrigatório!", dbeENDERECO},
                    {"NUMERO", "O número do endereço é obrigatório!", dbeNUMERO},
                    {"CD_BAIRRO", "O bairro é obrigatório!", dbeCD_BAIRRO},
                    {"CD_MUNICIPIO", "O município é obrigatório!", dbeCD_MUNICIPIO}};
    for (const auto &e : endereco)
        if (Campo(QLatin1String(e.coluna)).asString().trimmed().isEmpty()) {
            Mensagem(QString::fromUtf8(e.aviso), TipoMensagem::Alerta);
            // A move's page has no way to the others: the message alone.
            if (!Remanejando())
                MostraPagina(tsFamilia, e.campo);
            return false;
        }
    return true;
}

bool TfrmDomicilio::ConfereRegistro()
{
    const bool inserindo = Edicao().state() == data::DataSetState::Insert;
    // The blank test has to come first, since PreencheSetor returns true for an empty code.
    if (!ConfereObrigatorios({{QStringLiteral("SEGMENTO"), QStringLiteral("O segmento é obrigatório!"), dbeSEGMENTO},
                              {QStringLiteral("AREA"), QStringLiteral("A área é obrigatória!"), dbeAREA},
                              {QStringLiteral("MICROAREA"), QStringLiteral("A microárea é obrigatória!"), dbeMICROAREA},
                              {QStringLiteral("FAMILIA"), QStringLiteral("A família é obrigatória!"), dbeFAMILIA}}))
        return false;
    // Only a new household is looked up. An existing one would find its own row under its codes,
    // and every later save would be refused.
    if (inserindo) {
        // The codes as they are stored, before anything is read by them.
        if (!PreencheSetor(*dbeSEGMENTO, 2, false) || !PreencheSetor(*dbeAREA, 4, false) ||
            !PreencheSetor(*dbeMICROAREA, 2, true) || !PreencheSetor(*dbeFAMILIA, 4, false))
            return false;
        if (Ocupado(TSetorFamilia::Da(Edicao()))) {
            Mensagem(CodigoEmUso, TipoMensagem::Alerta);
            MostraPagina(tsFamilia, dbeMICROAREA);
            return false;
        }
    }
    if (!ConfereEndereco())
        return false;
    // A move needs a valid destination but no members; any other save needs at least one row in
    // the member list.
    if (Remanejando()) {
        if (!ConfereRemanejamento())
            return false;
    } else if (!TemLinhas(*cdsMembros)) {
        Mensagem(QStringLiteral("Informe ao menos um membro da família!"), TipoMensagem::Alerta);
        MostraPagina(tsMembros, dbgMembros);
        return false;
    }
    // The date is set last, so a save refused by one of the checks above does not change it.
    EditaRegistro(Edicao());
    Campo(QStringLiteral("DT_ATUALIZACAO")).setValue(QDate::currentDate());
    return true;
}

// A nonzero result means nothing was written. The list passed in is not used: the writer takes the
// household and the two member sets directly. QTD leaves out members marked for removal, and a
// count equal to MembrosAnormais already asks the question.
int TfrmDomicilio::Grava(const TListaDataSets &)
{
    // Not now: the household stays posted on screen, for "Salvar" again or "Cancelar".
    if (QTD() >= MembrosAnormais && !ConfirmaMembros())
        return 1;
    return TGravacaoDomicilio(Edicao(), *cdsMembros, *cdsPacienteMembro).Grava();
}

void TfrmDomicilio::AposGravar()
{
    // The move's page is closed before the search is filled. After a move the record holds the
    // destination codes, so the search follows the family to its new place.
    if (Remanejando())
        MostraRemanejamento(false);
    // The family found again under the codes it was saved with.
    PoeSetorNaPesquisa(TSetorFamilia::Da(Edicao()).Parametros());
}

// ---- move ----

void TfrmDomicilio::btnRemanejarClick()
{
    if (!TemLinhas(Edicao())) {
        Mensagem(QStringLiteral("Nenhum registro foi selecionado!"), TipoMensagem::Informacao);
        return;
    }
    // edit() runs first inside the callback: if it throws, the steps that switch the screen to the
    // move are skipped.
    ComAlerta(QStringLiteral("Impossivel alterar registro!"), [this] {
        Edicao().edit();
        const TSetorFamilia atual = TSetorFamilia::Da(Edicao());
        // The destination starts as a copy of the current codes, so moving a family to another
        // micro-area means changing one edit. Left as they are, the four codes are refused by
        // ConfereRemanejamento.
        edSegmentoNovo->setText(atual.Segmento);
        edAreaNovo->setText(atual.Area);
        edMicroAreaNovo->setText(atual.Microarea);
        edFamiliaNovo->setText(atual.Familia);
        ModoEdicao(this);
        pnNavegar->setVisible(false);
        MostraRemanejamento(true);
        edSegmentoNovo->setFocus();
    });
}

// ---- delete ----

void TfrmDomicilio::btnExcluirClick()
{
    if (!TemLinhas(Edicao())) {
        Mensagem(QStringLiteral("Nenhum registro foi selecionado!"), TipoMensagem::Informacao);
        return;
    }
    if (Confirmacao(QStringLiteral("Deseja realmente excluir esta Família?\rO endereço dos integrantes também serão "
                                   "apagados.\r\rConfirma ?")) != 6)
        return;
    // A second question, asked only for a large family, after the general one has been accepted.
    if (QTD() >= MembrosAnormais && !ConfirmaMembros())
        return;
    // The search is run again only on a zero result; otherwise the household stays on screen.
    ComAlerta(Definicao().ErroExclusao, [this] {
        if (TGravacaoDomicilio(Edicao(), *cdsMembros, *cdsPacienteMembro).Exclui() == 0)
            btnPesquisaClick();
    });
}

// ---- print ----

void TfrmDomicilio::btnImprimirClick()
{
    if (!TemLinhas(Edicao())) {
        Mensagem(QStringLiteral("Não há nada para imprimir!"), TipoMensagem::Alerta);
        return;
    }
    repProntuario->Imprime(Definicao().NomeImpressao, Definicao().OrigemImpressao);
}

void TfrmDomicilio::btnLayoutClick()
{
    // The manager starts from the built-in template, whatever the last print loaded.
    repProntuario->RestauraModelo();
    uMM()->AbrirGerenciadorLayout(this, Definicao().OrigemImpressao, QStringLiteral("Domicílio"),
                                  repProntuario->Relatorio, repProntuario->Relatorio);
}

// ---- address history ----

void TfrmDomicilio::btnHistoricoClick()
{
    // Each row ties an edit of this screen to its message and to the name of the control that
    // receives the text on the history screen, so the names must match that screen's controls.
    const struct {
        web::Edit *edit;
        const char *aviso, *campo;
    } setor[] = {{edSegmento, "Informe um segmento!", "edSegmento"},
                 {edArea, "Informe uma área!", "edArea"},
                 {edMicroArea, "Informe uma microárea!", "edMicroArea"},
                 {edFamilia, "Informe uma família!", "edFamilia"}};
    for (const auto &s : setor)
        if (s.edit->text().trimmed().isEmpty()) {
            Mensagem(QString::fromUtf8(s.aviso), TipoMensagem::Alerta);
            s.edit->setFocus();
            return;
        }
    // The history of the household: the screen opened with the family's four codes.
    MostraTelaModal(QStringLiteral("TfrmPaciente_Historico_Endereco"), 1, QString(), [&](web::Form &tela) {
        // The callback reads the local table by reference, so it must run before this method
        // returns.
        for (const auto &s : setor)
            DefineTextoTela(tela, QLatin1String(s.campo), s.edit->text().trimmed());
    });
}
