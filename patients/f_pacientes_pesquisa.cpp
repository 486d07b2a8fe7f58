// The patient screen's list page: the search by its nine boxes, the list's colours and the
// loading of the chosen patient with its companions.
#include "patients/f_pacientes.h"

#include "core/search/f_pesquisa_paciente.h"
#include "core/shell/u_dm_listas.h"
#include "core/data/u_dm_principal.h"
#include "core/registers/u_lista_grid.h"
#include "core/routines/u_mensagens.h"
#include "patients/u_pesquisa_pacientes.h"
#include "patients/u_comum_pacientes.h"
#include "patients/u_numero_paciente.h"
#include "tables/u_classe_cadsocial_caduni.h"
#include "tables/u_classe_cadsocial_continuo.h"
#include "tables/u_classe_cadsocial_historico.h"
#include "tables/u_classe_caduni_psf.h"
#include "tables/u_classe_fotos.h"
#include "tables/u_classe_planos.h"

// ---- search ----

bool TfrmPaciente::ConferePesquisa()
{
    // Text made only of blanks counts as no number, so the search then falls through to the other
    // boxes. The method does more than check: it may empty boxes, move the focus or change the
    // page.
    const QString numero = edPaciente->text().trimmed();
    if (!numero.isEmpty()) {
        // A number wins: the other boxes are emptied, so the list shows what was asked.
        if (!NumeroPaciente(numero)) {
            // A rejected number stops here, before the other boxes are emptied, so what the user
            // typed in them survives the mistake.
            Mensagem(MensagemMatriculaInvalida, TipoMensagem::Alerta);
            edPaciente->setFocus();
            return false;
        }
        for (web::Edit *e : {edNome, edMae, edMunicipal, edSegmento, edArea, edMicroarea, edFamilia})
            e->setText(QString());
        edNascimento->clear();
        return true;
    }
    // A date that is typed but not valid must stop here, because CarregaLista tests only for an
    // empty box before it takes the date into the filter.
    if (!edNascimento->isEmpty() && !edNascimento->isValid()) {
        Mensagem(QStringLiteral("Data inválida!"), TipoMensagem::Erro);
        edNascimento->setFocus();
        return false;
    }
    bool algum = !edNascimento->isEmpty();
    // The texts are trimmed, so a name box holding only spaces is no criterion. One filled box of
    // the seven, or the date, is enough.
    for (const web::Edit *e : {edNome, edMae, edMunicipal, edSegmento, edArea, edMicroarea, edFamilia})
        algum = algum || !e->text().trimmed().isEmpty();
    if (!algum) {
        Mensagem(QStringLiteral("Preencha pelo menos um parâmetro para a pesquisa!"), TipoMensagem::Informacao);
        pgcPrincipal->setActivePage(tsVisualizar);
        return false;
    }
    return true;
}

// Builds the filter straight from the boxes and checks nothing itself, so it relies on
// ConferePesquisa having passed. The text argument is ignored.
void TfrmPaciente::CarregaLista(const QString &)
{
    TFiltroPacientes filtro;
    filtro.Matricula = NumeroPaciente(edPaciente->text());
    filtro.Nome = edNome->text().trimmed();
    filtro.Mae = edMae->text().trimmed();
    filtro.UsoMunicipal = edMunicipal->text().trimmed();
    filtro.Segmento = edSegmento->text().trimmed();
    filtro.Area = edArea->text().trimmed();
    filtro.Microarea = edMicroarea->text().trimmed();
    filtro.Familia = edFamilia->text().trimmed();
    // With an empty box the filter's date keeps its initial value instead of taking a date from a
    // blank control.
    if (!edNascimento->isEmpty())
        filtro.Nascimento = edNascimento->date();
    filtro.Flutuantes = tag() == 3;
    filtro.UnidadeCadastro = UnidadeCadastro();
    // The SQL and its parameters come from the same filter and must be passed on as a pair.
    const TConsultaPaciente consulta = ConsultaPacientes(filtro);
    dm()->Carrega(*cdsLista, consulta.Sql, consulta.Parametros);
}

// Leads from a query parameter back to the box it was typed in and that box's label. NOME_FONETICO
// and NOME both give edNome, letter case is ignored, and an unknown name gives an empty result.
TCampoDigitado TfrmPaciente::CampoDaPesquisa(const QString &Parametro) const
{
    const struct {
        const char *parametro;
        web::Control *campo;
        const char *rotulo;
    } campos[] = {{"NMATRICULA", edPaciente, "Matrícula"},  {"NOME_FONETICO", edNome, "Nome"},
                  {"NOME", edNome, "Nome"},                 {"MAE", edMae, "Mãe"},
                  {"DATANASCIMENTO", edNascimento, "Nascimento"}, {"USOMUN", edMunicipal, "Uso Municipal"},
                  {"SEGMENTO", edSegmento, "Segmento"},     {"AREA", edArea, "Área"},
                  {"MICROAREA", edMicroarea, "Microárea"},  {"FAMILIA", edFamilia, "Família"}};
    for (const auto &c : campos)
        if (Parametro.compare(QLatin1String(c.parametro), Qt::CaseInsensitive) == 0)
            return {c.campo, QString::fromUtf8(c.rotulo)};
    return {};
}

void TfrmPaciente::PesquisaMatricula(const QVariant &Numero)
{
    edPaciente->setText(Numero.toString());
    btnPesquisaClick();
}

// Leaving the box empty does nothing, so the user can move on to the other boxes. With a number in
// it, leaving the box starts the search.
void TfrmPaciente::edPacienteExit()
{
    if (edPaciente->text().trimmed().isEmpty())
        return;
    btnPesquisaClick();
}

void TfrmPaciente::btnPesquisa_MatriculaClick()
{
    TfrmPesq_Paciente *pesquisa = frmPesq_Paciente();
    for (web::Button *b : {pesquisa->btnNovo, pesquisa->btnNovoFlutuante, pesquisa->btnFichaCadastral,
                           pesquisa->btnTrocarProntuario})
        b->setVisible(false);
    // An Ok on an empty list leaves no row to take the number from, so it is treated like a cancel
    // and the focus goes to the name box.
    if (pesquisa->showModal() == web::ModalResult::Ok && TemLinhas(*pesquisa->cdsLista)) {
        PesquisaMatricula(pesquisa->cdsLista->fieldByName(ColunaMatricula)->value());
        return;
    }
    edNome->setFocus();
}

// The first matching test wins, so the order is the priority: a row with OBITO "T" and ATIVO "F"
// is red, not grey. Values are read from the current record of cdsLista, which must therefore
// stand on the row being drawn. Rows that match nothing keep the style they came with.
void TfrmPaciente::dbgListaDrawCell(const web::CellDraw &, web::CellStyle &Estilo)
{
    const auto valor = [this](const char *coluna) {
        return cdsLista->fieldByName(QLatin1String(coluna))->asString();
    };
    const QColor branco(0xFF, 0xFF, 0xFF);
    if (valor("OBITO") == u"T") {
        Estilo.fontColor = branco;
        Estilo.background = QColor(0xFF, 0x00, 0x00);
    } else if (valor("GESTANTE") == u"T") {
        Estilo.fontColor = branco;
        Estilo.background = QColor(0xFF, 0x80, 0x40);
    } else if (valor("ATIVO") == u"T" && valor("ESUS_SITUACAO") == u"M") {
        Estilo.fontColor = branco;
        Estilo.background = QColor(0xA6, 0xCA, 0xF0);
    } else if (valor("ATIVO") == u"F") {
        Estilo.fontColor = QColor(0x80, 0x80, 0x80);
        Estilo.background = branco;
    }
}

// ---- loading ----

void TfrmPaciente::CarregaFotos(const QString &Sql, const QVariantMap &Parametros)
{
    // The photos live in the photo database: they come through its own reader.
    dm()->CarregaFoto(*dm()->cdsPacFot, Sql, Parametros);
}

void TfrmPaciente::MostraRegistro()
{
    Tdm &d = *dm();
    if (!TemLinhas(Edicao()))
        return;
    const QVariant numero = Campo(ColunaMatricula).value();
    const QVariantMap paciente = {{ColunaMatricula, numero}};
    // Closed before the test, so that for a patient without an area ConfereSetor finds no sector
    // rows instead of those of the patient shown before.
    d.cdsValidaPSF->close();
    if (!Campo(QStringLiteral("AREA")).isNull())
        d.Carrega(*d.cdsValidaPSF, TCaduni_psf::Class().Get_SQL(TCaduni_psf::PorSetor),
                  {{QStringLiteral("SEGMENTO"), Campo(QStringLiteral("SEGMENTO")).value()},
                   {QStringLiteral("AREA"), Campo(QStringLiteral("AREA")).value()}});
    d.Carrega(*cdsPacUso, TCadsocial_continuo::Class().Get_SQL(TipoSQL::PorChave), paciente);
    TdmLista &listas = *dmLista();
    // The plans must be loaded before AjustaPlano runs at the end, since it decides by whether
    // this set has rows.
    d.Carrega(*listas.cdsLisPlano, TPlanos::Class().Get_SQL(TipoSQL::PorChave),
              {{QStringLiteral("CD_CONVENIO"), cdsLista->fieldByName(QStringLiteral("CD_CONVENIO"))->value()}});
    CarregaFotos(TFotos::Class().Get_SQL(TipoSQL::PorChave), paciente);
    MostraFotos();
    // This set is narrowed to the registering unit, while cdsLisProntPac below is loaded from the
    // same table class by the patient number alone.
    d.Carrega(*d.cdsPacUni, TCadsocial_caduni::Class().Get_SQL(TCadsocial_caduni::DoPacienteNaUnidade),
              {{ColunaMatricula, numero}, {QStringLiteral("CD_UNIDADE"), UnidadeCadastro()}});
    d.Carrega(*listas.cdsLisProntPacExc, TCadsocial_historico::Class().Get_SQL(TipoSQL::PorChave), paciente);
    d.Carrega(*listas.cdsLisProntPac, TCadsocial_caduni::Class().Get_SQL(TipoSQL::PorChave), paciente);
    AjustaPlano();
}

// Applies the flags of the loaded photo record to both images. Column names are put together from
// a base and the photo number, such as AJUSTAR1 or CENTER2.
void TfrmPaciente::MostraFotos()
{
    const data::ClientDataSet &fotos = *dm()->cdsPacFot;
    for (int foto : {1, 2}) {
        const auto marcado = [&](const char *coluna) {
            // A closed or empty set, or a missing column, counts as not marked, so a patient
            // without photos resets both images.
            const data::Field *f = fotos.isActive() && !fotos.isEmpty()
                ? fotos.findField(QLatin1String(coluna) + QString::number(foto))
                : nullptr;
            return f && f->asString() == u"S";
        };
        ImagemFoto(foto).setStretch(marcado("AJUSTAR"));
        // The class has to be removed as well as added, because the image control stays the same
        // from one patient to the next.
        if (marcado("CENTER"))
            ImagemFoto(foto).addStyleClass(QStringLiteral("centralizada"));
        else
            ImagemFoto(foto).removeStyleClass(QStringLiteral("centralizada"));
    }
}

void TfrmPaciente::AjustaPlano()
{
    const data::ClientDataSet &planos = *dmLista()->cdsLisPlano;
    if (!planos.isActive())
        return;
    const bool temPlanos = !planos.isEmpty();
    dblCD_PLANO->setVisible(temPlanos);
    lblPlano->setVisible(temPlanos);
    // The agreement box shrinks to 165 when the plan box is shown and widens to 344 when it is
    // hidden.
    dbeCONVENIO->setSize(temPlanos ? 165 : 344, dbeCONVENIO->height());
    // The plan is cleared only while editing, so just viewing a patient leaves the record
    // untouched.
    if (!temPlanos && Editando())
        Campo(QStringLiteral("CD_PLANO")).clear();
}

// Returns true when work on the patient may go on. Without an area, or without loaded sector rows,
// there is nothing to ask.
bool TfrmPaciente::ConfereSetor()
{
    Tdm &d = *dm();
    data::ClientDataSet &servem = *d.cdsValidaPSF;
    if (Campo(QStringLiteral("AREA")).isNull() || !servem.isActive() || servem.isEmpty())
        return true;
    // The serving unit with the lowest code says whether other units are warned.
    servem.first();
    bool serve = false;
    const bool avisa = servem.fieldByName(QStringLiteral("FLG_AVISO_PSF"))->asString() == u"S";
    // Only the first row's flag counts, but every row's unit can match. With rows for units 3 and
    // 7, the flag "S" on 3 and the current unit 7, serve becomes true and no question appears.
    for (; avisa && !servem.eof(); servem.next())
        serve = serve || servem.fieldByName(QStringLiteral("CD_UNIDADE"))->asInteger() == UnidadeAtual().toInt();
    if (!avisa || serve) {
        // Once the set is closed, a further call returns true at the first test, so the question
        // is not repeated until MostraRegistro loads the set again.
        servem.close();
        return true;
    }
    if (Confirmacao(QStringLiteral("Este paciente não faz parte do setor de responsabilidade desta Unidade!\r"
                                   "Deseja realmente continuar?")) == 6) {
        servem.close();
        return true;
    }
    servem.close();
    // A refusal also closes the patient's own record, so the caller must not go on using its
    // fields after false.
    Edicao().close();
    return false;
}
