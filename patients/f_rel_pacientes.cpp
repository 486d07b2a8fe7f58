/*
 * Builds the patient listing screen and turns its choices into a printed report. Escolhas()
 * gathers the controls for MontaConsultaRelPacientes, and CarregaDados() runs the resulting
 * statement into cdsRel, which the four reports share. Printing and layout design both take that
 * path and close cdsRel when they end. The index of cmbMODELO steers the rest: the fields made
 * before cdsRel opens, the filters left enabled, the questions asked and the report Modelo()
 * picks. Code that changes a tick also calls the method that follows from it, so the dependent
 * controls stay in step.
 */
#include "patients/f_rel_pacientes.h"

#include "core/data/u_dm_principal.h"
#include "core/registers/u_configura_formulario.h"
#include "core/routines/u_cores.h"
#include "core/routines/u_datas.h"
#include "core/registers/u_pagina_registro.h"
#include "core/routines/u_mensagens.h"
#include "core/shell/MainModule.h"
#include "core/shell/u_registro_telas.h"
#include "patients/f_filtros_avancados.h"
#include "patients/u_modelos_pacientes.h"
#include "tables/u_classe_base.h"

#include <QDate>
#include <QScopeGuard>

namespace {

// Shown while no advanced condition is held. Escolhas() compares the label with this text to
// decide whether m_avancado is sent, so the label must hold exactly this string whenever the
// filter is off.
const QString SemFiltroAvancado = QStringLiteral("[...]");

// Both ends are included: Numeros(0, 130) gives 131 entries. A position equals its number only
// when de is 0; in Numeros(1, 12) position 0 holds "1". Escolhas() therefore reads these combos by
// text, not by index. A de above ate gives an empty list.
QStringList Numeros(int de, int ate)
{
    QStringList l;
    for (int i = de; i <= ate; ++i)
        l << QString::number(i);
    return l;
}

// The letters in the register's order of old: "X" stands before "W".
QStringList Letras()
{
    QStringList l;
    for (char c = 'A'; c <= 'Z'; ++c)
        l << QString(QChar(c));
    // In the plain alphabet W is at 22 and X at 23, so the move puts X at 22 and pushes W to 23:
    // V, X, W, Y, Z.
    l.move(l.indexOf(QStringLiteral("X")), l.indexOf(QStringLiteral("W")));
    return l;
}

// The label's name swaps the three letters "cmb" for "lbl": cmbIDADE_DE gets lblIDADE_DE. Nome
// must carry a prefix of that length, or the label's name loses part of the word.
web::ComboBox *Combo(web::Container &Onde, const QString &Nome, const QStringList &Itens, const QString &Rotulo)
{
    auto *rotulo = Onde.add<web::Label>(QStringLiteral("lbl") + Nome.mid(3), Rotulo);
    auto *c = Onde.add<web::ComboBox>(Nome);
    c->setItems(Itens);
    rotulo->setFocusControl(c);
    return c;
}

// Works as Combo(), but cuts the two letters of "ed": edAREA_DE gets lblAREA_DE.
web::Edit *Edit(web::Container &Onde, const QString &Nome, const QString &Rotulo, const QString &Mascara = {})
{
    auto *rotulo = Onde.add<web::Label>(QStringLiteral("lbl") + Nome.mid(2), Rotulo);
    auto *e = Onde.add<web::Edit>(Nome);
    e->setInputMask(Mascara);
    rotulo->setFocusControl(e);
    return e;
}

web::CheckBox *Caixa(web::Container &Onde, const QString &Nome, const QString &Legenda)
{
    auto *c = Onde.add<web::CheckBox>(Nome);
    c->setText(Legenda);
    return c;
}

} // namespace

TfrmRel_Pacientes::TfrmRel_Pacientes()
{
    setName(QStringLiteral("frmRel_Pacientes"));
    setText(QStringLiteral(".: Listagem de Pacientes"));
    setSize(760, 600);

    cdsRel = create<data::ClientDataSet>(QStringLiteral("cdsRel"));
    ppReport1 = create<TRelatorioTela>(QStringLiteral("ppReport1"));
    ppReport2 = create<TRelatorioTela>(QStringLiteral("ppReport2"));
    ppReport5 = create<TRelatorioTela>(QStringLiteral("ppReport5"));
    ppReport4 = create<TRelatorioTela>(QStringLiteral("ppReport4"));
    for (TRelatorioTela *r : {ppReport1, ppReport2, ppReport5, ppReport4})
        r->AdicionaPipeline(QStringLiteral("ppDBPipeline1"), *cdsRel);
    // Models 0 to 2 print the columns of the patient table with the detailed age beside
    // them; the duplicates take the query's own columns.
    // A model's fields never outlive its print: the next model may read other columns.
    cdsRel->events().beforeOpen.connect([this](data::DataSet &ds) {
        ds.clearFields();
        // Tested when the dataset opens, not when the screen is built, so the fields match the
        // model chosen at that moment. CarregaDados() builds the statement and loads it in one
        // call, which keeps columns and fields on the same model.
        if (cmbMODELO->itemIndex() < 3) {
            TClasse_Base::AddFields(ds);
            TClasse_Base::AddFieldsCalculated(ds, QStringLiteral("IDADE_DETALHADA"), TFieldType::ftString, 30);
        }
    });
    cdsRel->events().onCalcFields.connect([this](data::DataSet &ds) { CalculaIdade(ds); });

    gbFiltros = add<web::GroupBox>(QStringLiteral("gbFiltros"));
    gbFiltros->setText(QStringLiteral(" Filtros: "));
    auto faixa = [this](const QString &linha, const QString &caixa, const QString &legenda) {
        auto *l = TPaginaRegistro::Linha(*gbFiltros, linha);
        auto *c = Caixa(*l, caixa, legenda);
        return std::pair{l, c};
    };
    auto [l1, c1] = faixa(QStringLiteral("pnMatricula"), QStringLiteral("cbNMATRICULA"), QStringLiteral("Matrícula"));
    cbNMATRICULA = c1;
    edNMATRICULA_DE = Edit(*l1, QStringLiteral("edNMATRICULA_DE"), QStringLiteral("de"));
    edNMATRICULA_ATE = Edit(*l1, QStringLiteral("edNMATRICULA_ATE"), QStringLiteral("até"));
    auto [l2, c2] = faixa(QStringLiteral("pnIdade"), QStringLiteral("cbIDADE"), QStringLiteral("Pacientes com idade"));
    cbIDADE = c2;
    cmbIDADE_DE = Combo(*l2, QStringLiteral("cmbIDADE_DE"), Numeros(0, 130), QStringLiteral("de"));
    cmbIDADE_ATE = Combo(*l2, QStringLiteral("cmbIDADE_ATE"), Numeros(0, 130), QStringLiteral("até"));
    auto [l3, c3] =
        faixa(QStringLiteral("pnMes"), QStringLiteral("cbMES"), QStringLiteral("Pacientes nascidas no mês"));
    cbMES = c3;
    cmbMES_DE = Combo(*l3, QStringLiteral("cmbMES_DE"), Numeros(1, 12), QStringLiteral("de"));
    cmbMES_ATE = Combo(*l3, QStringLiteral("cmbMES_ATE"), Numeros(1, 12), QStringLiteral("até"));
    auto [l4, c4] =
        faixa(QStringLiteral("pnLetra"), QStringLiteral("cbLETRA"), QStringLiteral("Pacientes com nome da letra"));
    cbLETRA = c4;
    cmbLETRA_DE = Combo(*l4, QStringLiteral("cmbLETRA_DE"), Letras(), QStringLiteral("de"));
    cmbLETRA_ATE = Combo(*l4, QStringLiteral("cmbLETRA_ATE"), Letras(), QStringLiteral("até"));
    auto [l5, c5] = faixa(QStringLiteral("pnSetor"), QStringLiteral("cbSETOR"), QStringLiteral("Pacientes por Setor"));
    cbSETOR = c5;
    edSEGMENTO_DE = Edit(*l5, QStringLiteral("edSEGMENTO_DE"), QStringLiteral("Segmento de"), QStringLiteral("99"));
    edSEGMENTO_ATE = Edit(*l5, QStringLiteral("edSEGMENTO_ATE"), QStringLiteral("até"), QStringLiteral("99"));
    // Each pair of the sector on a line of its own: a pair never breaks across lines.
    auto *area = TPaginaRegistro::Linha(*gbFiltros, QStringLiteral("pnSetorArea"));
    edAREA_DE = Edit(*area, QStringLiteral("edAREA_DE"), QStringLiteral("Área de"), QStringLiteral("9999"));
    edAREA_ATE = Edit(*area, QStringLiteral("edAREA_ATE"), QStringLiteral("até"), QStringLiteral("9999"));
    auto *micro = TPaginaRegistro::Linha(*gbFiltros, QStringLiteral("pnSetorMicroarea"));
    edMICRO_DE = Edit(*micro, QStringLiteral("edMICRO_DE"), QStringLiteral("Microárea de"), QStringLiteral("99"));
    edMICRO_ATE = Edit(*micro, QStringLiteral("edMICRO_ATE"), QStringLiteral("até"), QStringLiteral("99"));

    auto *l6 = TPaginaRegistro::Linha(*gbFiltros, QStringLiteral("pnCombos"));
    cmbSEXO = Combo(*l6, QStringLiteral("cmbSEXO"), {QStringLiteral("Todos"), QStringLiteral("M"), QStringLiteral("F")},
                    QStringLiteral("Sexo"));
    cmbSITUACAO = Combo(*l6, QStringLiteral("cmbSITUACAO"),
                        {QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")},
                        QStringLiteral("Situação"));
    cmbOBITO =
        Combo(*l6, QStringLiteral("cmbOBITO"),
              {QStringLiteral("Todos"), QStringLiteral("Vivos"), QStringLiteral("Mortos")}, QStringLiteral("Óbito"));
    cmbTIPO = Combo(*l6, QStringLiteral("cmbTIPO"),
                    {QStringLiteral("Todos"), QStringLiteral("Residente"), QStringLiteral("Flutuante")},
                    QStringLiteral("Tipo"));
    for (web::ComboBox *c : {cmbSEXO, cmbSITUACAO, cmbOBITO, cmbTIPO})
        c->setItemIndex(0);

    auto *l7 = TPaginaRegistro::Linha(*gbFiltros, QStringLiteral("pnCondicoes"));
    cbDIABETICO = Caixa(*l7, QStringLiteral("cbDIABETICO"), QStringLiteral("Diabetes"));
    cbINSULINA = Caixa(*l7, QStringLiteral("cbINSULINA"), QStringLiteral("Insulinodependente"));
    cbHIPERTENSO = Caixa(*l7, QStringLiteral("cbHIPERTENSO"), QStringLiteral("Hipertensos"));
    cbMENTAL = Caixa(*l7, QStringLiteral("cbMENTAL"), QStringLiteral("Transtorno Mental"));
    cbGESTANTE = Caixa(*l7, QStringLiteral("cbGESTANTE"), QStringLiteral("Gestantes"));
    cbTODOS = Caixa(*gbFiltros, QStringLiteral("cbTODOS"), QStringLiteral("TODOS OS PACIENTES"));

    auto *pnAvancado = TPaginaRegistro::Linha(*this, QStringLiteral("pnFiltroAvancado"));
    cbFILTRO_AVANCADO = Caixa(*pnAvancado, QStringLiteral("cbFILTRO_AVANCADO"), QStringLiteral("Filtro Avançado:"));
    lbFiltro_Avancado = pnAvancado->add<web::Label>(QStringLiteral("lbFiltro_Avancado"), SemFiltroAvancado);

    auto *pnEscolhas = TPaginaRegistro::Linha(*this, QStringLiteral("pnEscolhas"));
    cmbORDEM =
        Combo(*pnEscolhas, QStringLiteral("cmbORDEM"), OrdensRelPacientes(), QStringLiteral("Ordem de Impressão:"));
    // Positions follow OrdensRelPacientes(). cmbMODELOChange() also sets fixed ones, 0 for the
    // duplicates and 4 for the grouped list, so reordering that list means changing the numbers in
    // both places.
    cmbORDEM->setItemIndex(1);
    // The order of these items is a contract: 0 to 2 are the plain lists, 3 and 4 the duplicates.
    // The test against 3 recurs in the beforeOpen handler, cmbMODELOChange() and
    // btnImprimirClick(), and Modelo() switches on the same numbers, so a new model cannot simply
    // be inserted between them.
    cmbMODELO =
        Combo(*pnEscolhas, QStringLiteral("cmbMODELO"),
              {QStringLiteral("Relação Simples (Matrícula, Nome, Idade, Data Nascimento, Familia)"),
               QStringLiteral("Relação de Endereços com Telefone"), QStringLiteral("Relação Agrupada por Bairro"),
               QStringLiteral("Relação de Pacientes Possivelmente Duplicados"),
               QStringLiteral("Relação de Pacientes Provavelmente Duplicados")},
              QStringLiteral("Escolha o Modelo do Relatório:"));
    cmbMODELO->setItemIndex(0);

    pnBotoes = add<TUniVelantriPanel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    btnImprimir = pnBotoes->add<web::Button>(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    btnImprimir->setWaitMask(QStringLiteral("Aguarde ..."));
    btnImprimir->setDefault(true);
    btnLayout = pnBotoes->add<web::Button>(QStringLiteral("btnLayout"), QStringLiteral("Layout"));
    btnCancelar = pnBotoes->add<web::Button>(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnCancelar->setModalResult(web::ModalResult::Cancel);
    btnCancelar->setCancel(true);

    // These calls come after the controls are created, because each one puts its line in the
    // unticked state at once. Within a list the controls alternate "de" and "até", which
    // MostraFaixa() relies on to choose a combo's first or last item.
    LigaFaixa(cbNMATRICULA, {edNMATRICULA_DE, edNMATRICULA_ATE});
    LigaFaixa(cbIDADE, {cmbIDADE_DE, cmbIDADE_ATE});
    LigaFaixa(cbMES, {cmbMES_DE, cmbMES_ATE});
    LigaFaixa(cbLETRA, {cmbLETRA_DE, cmbLETRA_ATE});
    LigaFaixa(cbSETOR, {edSEGMENTO_DE, edSEGMENTO_ATE, edAREA_DE, edAREA_ATE, edMICRO_DE, edMICRO_ATE});
    shown().connect([this] { UniFormShow(); });
    closed().connect([this] { cdsRel->close(); });
    cmbMODELO->changedByUser().connect([this] { cmbMODELOChange(); });
    cbTODOS->changedByUser().connect([this] { cbTODOSClick(); });
    cbFILTRO_AVANCADO->changedByUser().connect([this] { cbFILTRO_AVANCADOClick(); });
    btnImprimir->clicked().connect([this] { btnImprimirClick(); });
    btnLayout->clicked().connect([this] { btnLayoutClick(); });
}

void TfrmRel_Pacientes::LigaFaixa(web::CheckBox *Caixa, const QList<web::Control *> &Controles)
{
    m_faixas.append({Caixa, Controles});
    Caixa->changedByUser().connect([this, Caixa] { MostraFaixa(Caixa); });
    MostraFaixa(Caixa);
}

// Brings a range's controls in line with its box. A box with no entry in m_faixas, such as
// cbDIABETICO, matches nothing and the call has no effect, which lets cbTODOSClick() pass its
// whole list of boxes through here.
void TfrmRel_Pacientes::MostraFaixa(web::CheckBox *Caixa)
{
    for (const auto &[caixa, controles] : m_faixas) {
        if (caixa != Caixa)
            continue;
        const bool marcada = caixa->isChecked();
        // Position decides the end of the range: cmbIDADE_DE is at 0 and gets item 0, "0";
        // cmbIDADE_ATE is at 1 and gets item 130, "130". Unticked combos go to -1, no choice.
        // Edits are emptied on ticking as well as unticking, so a number typed earlier does not
        // come back.
        for (qsizetype i = 0; i < controles.size(); ++i) {
            web::Control *c = controles[i];
            c->setEnabled(marcada);
            c->setColor(marcada ? QColor(Qt::white) : CorFaceBotao);
            if (auto *combo = dynamic_cast<web::ComboBox *>(c))
                // A ticked range starts over the whole list: first to last.
                combo->setItemIndex(marcada ? (i % 2 == 0 ? 0 : int(combo->items().size()) - 1) : -1);
            else
                c->setText(QString());
        }
    }
}

void TfrmRel_Pacientes::UniFormShow()
{
    ConfiguraFormulario(this);
    RegistraModelosPacientes();
    ppReport1->CarregaModelo(ModeloPaciente(QStringLiteral("rpt_rel_pacientes_1.xml")));
    ppReport2->CarregaModelo(ModeloPaciente(QStringLiteral("rpt_rel_pacientes_2.xml")));
    ppReport5->CarregaModelo(ModeloPaciente(QStringLiteral("rpt_rel_pacientes_5.xml")));
    ppReport4->CarregaModelo(ModeloPaciente(QStringLiteral("rpt_rel_pacientes_4.xml")));
    // Each showing starts from the simple list, whatever was chosen before. The change method is
    // called directly so that the filter group, the advanced filter and the order are enabled to
    // match.
    cmbMODELO->setItemIndex(0);
    cmbMODELOChange();
}

void TfrmRel_Pacientes::cmbMODELOChange()
{
    const int m = cmbMODELO->itemIndex();
    if (m >= 3) {
        cbTODOS->setChecked(true);
        cbTODOSClick();
        gbFiltros->setEnabled(false);
        cbFILTRO_AVANCADO->setChecked(false);
        cbFILTRO_AVANCADOClick();
        cbFILTRO_AVANCADO->setEnabled(false);
        lbFiltro_Avancado->setEnabled(false);
        cmbORDEM->setItemIndex(0);
        cmbORDEM->setEnabled(false);
        return;
    }
    gbFiltros->setEnabled(true);
    cbFILTRO_AVANCADO->setEnabled(true);
    lbFiltro_Avancado->setEnabled(true);
    cmbORDEM->setEnabled(m != 2);
    if (m == 2)
        cmbORDEM->setItemIndex(4);
}

void TfrmRel_Pacientes::cbTODOSClick()
{
    const bool todos = cbTODOS->isChecked();
    // Ticking clears the boxes and their ranges. Unticking only enables the controls again; it
    // does not bring the earlier ticks back.
    if (todos)
        for (web::CheckBox *c : {cbNMATRICULA, cbIDADE, cbMES, cbLETRA, cbSETOR, cbDIABETICO, cbINSULINA, cbHIPERTENSO,
                                 cbMENTAL, cbGESTANTE}) {
            c->setChecked(false);
            MostraFaixa(c);
        }
    // The four combos keep their choice, which still applies to the print.
    for (web::Control *c : std::initializer_list<web::Control *>{cbNMATRICULA, cbIDADE, cbMES, cbLETRA, cbSETOR,
                                                                 cbDIABETICO, cbINSULINA, cbHIPERTENSO, cbMENTAL,
                                                                 cbGESTANTE, cmbSEXO, cmbSITUACAO, cmbOBITO, cmbTIPO})
        c->setEnabled(!todos);
}

void TfrmRel_Pacientes::cbFILTRO_AVANCADOClick()
{
    // The old conditions go first, on ticking as well as unticking. Each tick thus starts from
    // none, and a dialog left without conditions leaves the label at SemFiltroAvancado.
    m_avancado.clear();
    lbFiltro_Avancado->setText(SemFiltroAvancado);
    if (!cbFILTRO_AVANCADO->isChecked())
        return;
    auto *filtro = dynamic_cast<TfrmFiltro_Avancado *>(Tela(QStringLiteral("TfrmFiltro_Avancado")));
    if (!filtro)
        return;
    filtro->Tabela = QStringLiteral("CADSOCIAL");
    filtro->showModal();
    m_avancado = filtro->Condicoes();
    if (!m_avancado.isEmpty())
        lbFiltro_Avancado->setText(TextoDasCondicoes(m_avancado));
}

TEscolhasRelPacientes TfrmRel_Pacientes::Escolhas() const
{
    TEscolhasRelPacientes e;
    e.Modelo = cmbMODELO->itemIndex();
    e.Sexo = cmbSEXO->itemIndex();
    e.Situacao = cmbSITUACAO->itemIndex();
    e.Obito = cmbOBITO->itemIndex();
    e.Tipo = cmbTIPO->itemIndex();
    // An unticked box gives no range at all, while a ticked one gives a range even when both texts
    // are empty, so the statement builder can tell the two apart. The texts go out as they stand
    // in the controls, unconverted.
    const auto faixa = [](const web::CheckBox *c, const web::Control *de, const web::Control *ate) {
        return c->isChecked() ? std::optional<TFaixaTexto>(TFaixaTexto{de->text(), ate->text()}) : std::nullopt;
    };
    e.Matricula = faixa(cbNMATRICULA, edNMATRICULA_DE, edNMATRICULA_ATE);
    e.Idade = faixa(cbIDADE, cmbIDADE_DE, cmbIDADE_ATE);
    e.Mes = faixa(cbMES, cmbMES_DE, cmbMES_ATE);
    e.Letra = faixa(cbLETRA, cmbLETRA_DE, cmbLETRA_ATE);
    // One box covers the three sector levels: ticking it gives three ranges, each from its own
    // pair of edits.
    e.Segmento = faixa(cbSETOR, edSEGMENTO_DE, edSEGMENTO_ATE);
    e.Area = faixa(cbSETOR, edAREA_DE, edAREA_ATE);
    e.Micro = faixa(cbSETOR, edMICRO_DE, edMICRO_ATE);
    e.Diabetico = cbDIABETICO->isChecked();
    e.Insulina = cbINSULINA->isChecked();
    e.Hipertenso = cbHIPERTENSO->isChecked();
    e.Mental = cbMENTAL->isChecked();
    e.Gestante = cbGESTANTE->isChecked();
    if (lbFiltro_Avancado->text() != SemFiltroAvancado)
        e.Avancado = m_avancado;
    e.Ordem = cmbORDEM->itemIndex();
    const data::ClientDataSet *ua = dm()->cdsUA;
    // When cdsUA is closed or has no such column, Unidade goes out as an empty QVariant instead of
    // failing here.
    const data::Field *unidade = ua->isActive() ? ua->findField(QStringLiteral("CD_UNIDADE")) : nullptr;
    e.Unidade = unidade ? unidade->value() : QVariant();
    return e;
}

// The members of TModelo are filled in their order of declaration: report, origin, title, print
// name. The last three are all strings, so a swap would compile unnoticed. Stored layouts are
// found by origin, so renaming one parts it from the layouts already saved.
TfrmRel_Pacientes::TModelo TfrmRel_Pacientes::Modelo() const
{
    switch (cmbMODELO->itemIndex()) {
    case 1:
        return {ppReport2, QStringLiteral("R_PAC2"), QStringLiteral("Relação com Endereços"),
                QStringLiteral("rpt_rel_pacientes_2")};
    case 2:
        return {ppReport5, QStringLiteral("R_PAC5"), QStringLiteral("Relação por Bairro"),
                QStringLiteral("rpt_rel_pacientes_5")};
    // Both duplicates models share one report and one origin, and so the same stored layout.
    case 3:
    case 4:
        return {ppReport4, QStringLiteral("R_PAC4"), QStringLiteral("Relação de Duplicados"),
                QStringLiteral("rpt_rel_pacientes_4")};
    // Takes model 0 and also -1, when nothing is chosen, so each index leads to a report that
    // exists.
    default:
        return {ppReport1, QStringLiteral("R_PAC1"), QStringLiteral("Relação Simples"),
                QStringLiteral("rpt_rel_pacientes_1")};
    }
}

bool TfrmRel_Pacientes::CarregaDados(QStringList &Descricoes)
{
    const TConsultaRelPacientes consulta = MontaConsultaRelPacientes(Escolhas());
    // A refused choice comes back as text in Erro. The message is shown here, so a caller that
    // gets false just stops; cdsRel has not been touched at that point.
    if (!consulta.Erro.isEmpty()) {
        MostraMensagem(consulta.Erro, TipoMensagem::Alerta);
        return false;
    }
    Descricoes = consulta.Descricoes;
    cdsRel->close();
    dm()->Carrega(*cdsRel, consulta.Sql, consulta.Parametros);
    return true;
}

void TfrmRel_Pacientes::btnImprimirClick()
{
    // Runs on each way out, be it a refused question, an empty result or a database exception, so
    // the rows are not held after the print.
    const auto fecha = qScopeGuard([this] { cdsRel->close(); });
    const QString linha2 = QStringLiteral("\n\nEssa operação pode demorar alguns minutos.\n\n");
    if (cbTODOS->isChecked() &&
        Confirmacao(
            QStringLiteral("Você optou por imprimir uma listagem com TODOS os pacientes cadastrados no sistema!") +
            linha2 + QStringLiteral("Deseja realmente continuar?")) != int(web::ModalResult::Yes))
        return;
    // Only the ranges and the advanced filter count as important. A list narrowed by "Gestantes"
    // or by sex alone still gets the question.
    const bool algumFiltro = cbNMATRICULA->isChecked() || cbIDADE->isChecked() || cbMES->isChecked() ||
        cbLETRA->isChecked() || cbSETOR->isChecked() || cbFILTRO_AVANCADO->isChecked();
    if (!algumFiltro && cmbMODELO->itemIndex() < 3 &&
        Confirmacao(QStringLiteral("Você não escolheu nenhum filtro importante!") + linha2 +
                    QStringLiteral("Deseja continuar mesmo assim?")) != int(web::ModalResult::Yes))
        return;
    QStringList descricoes;
    if (!CarregaDados(descricoes))
        return;
    if (cdsRel->isEmpty()) {
        MostraMensagem(QStringLiteral("Nada a imprimir"), TipoMensagem::Informacao);
        return;
    }
    const TModelo m = Modelo();
    const QString filtro = TextoDoFiltro(descricoes);
    // The filter label of the model, in the built-in template and in any stored layout
    // that keeps its name.
    for (const QString &rotulo : {QStringLiteral("ppFiltro"), QStringLiteral("ppFiltro2"), QStringLiteral("ppFiltro5")})
        m.Relatorio->Relatorio.hooks().onBeforePrint(rotulo, [filtro](report::Component *c, report::Band *) {
            // The text is captured by value because the hook runs later, during the print.
            if (c)
                c->setText(filtro);
        });
    m.Relatorio->Imprime(m.NomeImpressao, m.Origem);
}

// The rows the layout is designed over, loaded without the print's questions.
void TfrmRel_Pacientes::btnLayoutClick()
{
    const auto fecha = qScopeGuard([this] { cdsRel->close(); });
    QStringList descricoes;
    if (!CarregaDados(descricoes))
        return;
    const TModelo m = Modelo();
    uMM()->AbrirGerenciadorLayout(this, m.Origem, m.Titulo, m.Relatorio->Relatorio, m.Relatorio->Relatorio);
}

void TfrmRel_Pacientes::CalculaIdade(data::DataSet &Dados)
{
    data::Field *detalhada = Dados.findField(QStringLiteral("IDADE_DETALHADA"));
    const data::Field *nascimento = Dados.findField(QStringLiteral("DATANASCIMENTO"));
    // The fields depend on the model's columns, so a row set lacking either one is left as it is.
    if (!detalhada || !nascimento)
        return;
    // Without a birth date the age is null rather than a text. Otherwise it is counted up to the
    // current day, read again for each row, with both dates passed as text.
    detalhada->setValue(nascimento->isNull()
                            ? QVariant()
                            : QVariant(IdadeExtenso(nascimento->asString(),
                                                    QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))));
}
