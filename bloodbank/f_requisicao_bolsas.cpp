// The requisition's reservation of bags: the grid of bag lines while the requisition is
// edited, its keys and searches, the lookups of its codes and the checks of a line. The
// checks are the early warning; the database's triggers decide, inside the save, whether
// the bag really is in stock (two sessions may pass these checks for one bag).
#include "bloodbank/f_requisicao.h"
#include "core/registers/u_estados_tela.h"

#include "bloodbank/f_pesquisa_bolsa.h"
#include "bloodbank/u_change_banco_sangue.h"
#include "bloodbank/u_recusas_requisicao.h"
#include "core/data/u_dm_principal_buscas.h"
#include "core/registers/u_lista_grid.h"
#include "core/search/u_pesquisa_campo.h"
#include "core/shell/u_registro_telas.h"
#include "platform/data/error.h"

namespace {

// A code of a bag line looked up in its table: the columns fetched fill the fields named,
// a code not found is refused with the message and takes the focus back.
struct TConsultaLinha {
    const char *campo, *tabela, *chave;
    bool inteira;
    const char *colunas, *destinos, *mensagem;
};

const TConsultaLinha ConsultasLinha[] = {
    {"CD_BOLSA", "BS_BOLSA", "CD_BOLSA", false, "CD_ABORH,CD_TIPO_COMPONENTE,VOLUME,FLG_STATUS,DT_VALIDADE",
     "CD_ABORH,CD_TIPO_COMPONENTE,VOLUME,FLG_STATUS,DT_VALIDADE", "Bolsa não encontrada!"},
    {"CD_TIPO_EXCLUSAO", "BS_TIPO_EXCLUSAO", "CD_TIPO_EXCLUSAO", true, "DE_TIPO_EXCLUSAO", "DE_TIPO_EXCLUSAO",
     "Tipo de Exclusão não encontrado!"},
    {"CD_MOTIVO_EXCLUSAO", "BS_MOTIVO_EXCLUSAO", "CD_MOTIVO_EXCLUSAO", true, "DE_MOTIVO_EXCLUSAO", "DE_MOTIVO_EXCLUSAO",
     "Motivo de Exclusão não encontrada!"},
    {"CD_FUNC_PREPARO", "CADFUNC", "CD_FUNC", true, "NOME", "FUNC_PREPARO", "Funcionário não encontrado!"},
    {"CD_FUNC_RECEBEU", "CADFUNC", "CD_FUNC", true, "NOME", "FUNC_RECEBEU", "Funcionário não encontrado!"},
    {"CD_FUNC_INSTALOU", "CADFUNC", "CD_FUNC", true, "NOME", "FUNC_INSTALOU", "Funcionário não encontrado!"},
    {"CD_FUNC_EXCLUSAO", "CADFUNC", "CD_FUNC", true, "NOME", "FUNC_EXCLUSAO", "Funcionário não encontrado!"},
};

} // namespace

void TfrmRequisicoes::CriaPaginaBolsas()
{
    tsBolsas = pgcCadastro->addSheet(QStringLiteral("tsBolsas"), QStringLiteral(" Reserva de Bolsas "));
    tsBolsas->add<web::Label>(QStringLiteral("lblBolsas"), QStringLiteral("   Bolsas Reservadas e Preparadas"));
    auto *editores = tsBolsas->add<web::Panel>(QStringLiteral("pnEditoresBolsas"));
    editores->setVisible(false);
    auto editor = [&](const char *Coluna) {
        return TPaginaRegistro(dsReqB).Campo(*editores, QLatin1String(Coluna), QString(), TagControle::Nenhuma,
                                             QStringLiteral("ed") + QLatin1String(Coluna));
    };
    edCD_BOLSA = editor("CD_BOLSA");
    edVOLUME_UTILIZADO = editor("VOLUME_UTILIZADO");
    edPROVA_COMPATIBILIDADE = editor("PROVA_COMPATIBILIDADE");
    // The preparation's date and time are typed as dates and times are: masked, completed.
    edDATA_PREPARO = TPaginaRegistro(dsReqB).Data(*editores, QStringLiteral("DATA_PREPARO"), QString(),
                                                  TagControle::Nenhuma, QStringLiteral("edDATA_PREPARO"));
    edHORA_PREPARO = TPaginaRegistro(dsReqB).Hora(*editores, QStringLiteral("HORA_PREPARO"), QString(),
                                                  TagControle::Nenhuma, QStringLiteral("edHORA_PREPARO"));
    edCD_FUNC_PREPARO = editor("CD_FUNC_PREPARO");

    auto *botoes = tsBolsas->add<web::Panel>(QStringLiteral("pnBotoesBolsas"));
    botoes->setLayout(web::Layout::Row);
    sbBolsas_Responsavel =
        Botao(*botoes, QStringLiteral("sbBolsas_Responsavel"), QStringLiteral("[F4] - Responsável"), 4, -1);
    sbBolsas_Bolsa = Botao(*botoes, QStringLiteral("sbBolsas_Bolsa"), QStringLiteral("[F2] - Bolsa"), 4, -1);
    sbBolsas_Excluir = Botao(*botoes, QStringLiteral("sbBolsas_Excluir"), QStringLiteral("[Delete] - Excluir"), 2, -1);
    sbBolsas_Incluir = Botao(*botoes, QStringLiteral("sbBolsas_Incluir"), QStringLiteral("[Insert] - Incluir"), 0, -1);
    for (web::BitButton *b : {sbBolsas_Responsavel, sbBolsas_Bolsa, sbBolsas_Excluir, sbBolsas_Incluir})
        b->setTag(TagControle::BotaoDaEdicao);

    dbgBolsas = tsBolsas->add<web::DBGrid>(QStringLiteral("dbgBolsas"), dsReqB);
    dbgBolsas->setF2ToScreen(true); // F2 searches the line's code
    dbgBolsas->setTag(TagControle::GradeDaEdicao);
    dbgBolsas->addColumn(QStringLiteral("CD_BOLSA"), QStringLiteral("Bolsa"), 110).editor = edCD_BOLSA;
    for (const auto &[campo, titulo] : {std::pair{"CD_TIPO_COMPONENTE", "Componente"},
                                        {"CD_ABORH", "ABO Rh"},
                                        {"VOLUME", "Volume"},
                                        {"DT_VALIDADE", "Validade"}})
        dbgBolsas->addColumn(QLatin1String(campo), QString::fromUtf8(titulo), 80).readOnly = true;
    dbgBolsas->addColumn(QStringLiteral("VOLUME_UTILIZADO"), QStringLiteral("Volume Utilizado"), 90).editor =
        edVOLUME_UTILIZADO;
    dbgBolsas->addColumn(QStringLiteral("PROVA_COMPATIBILIDADE"), QStringLiteral("Prova Compatibilidade"), 110).editor =
        edPROVA_COMPATIBILIDADE;
    dbgBolsas->addColumn(QStringLiteral("DATA_PREPARO"), QStringLiteral("Data Preparo "), 90).editor = edDATA_PREPARO;
    dbgBolsas->addColumn(QStringLiteral("HORA_PREPARO"), QStringLiteral("Hora Preparo"), 70).editor = edHORA_PREPARO;
    dbgBolsas->addColumn(QStringLiteral("CD_FUNC_PREPARO"), QStringLiteral("Responsável"), 80).editor =
        edCD_FUNC_PREPARO;
    dbgBolsas->addColumn(QStringLiteral("FUNC_PREPARO"), QStringLiteral("Nome"), 200).readOnly = true;
    dbgBolsas->columnsChanged();
}

// ---- the lines' dataset ----

void TfrmRequisicoes::cdsReqBAfterOpen()
{
    const QString grade = NomeGrid(*this, *dbgBolsas);
    for (const TConsultaLinha &c : ConsultasLinha) {
        data::Field *campo = cdsReqB->findField(QLatin1String(c.campo));
        if (!campo)
            continue;
        campo->setOrigin(grade);
        campo->events().onChange.connect([&c](data::Field &f) {
            ValidaCodigo(QString::fromUtf8(c.tabela), QString::fromUtf8(c.chave), QString::fromUtf8(c.colunas),
                         QString::fromUtf8(c.destinos), QString::fromUtf8(c.mensagem),
                         c.inteira ? QStringLiteral("I") : QStringLiteral("S"), f, QStringLiteral("N"));
        });
    }
    if (data::Field *recebeu = cdsReqB->findField(QStringLiteral("CD_FUNC_REC_INST")))
        recebeu->events().onChange.connect([](data::Field &f) { TChange_banco_sangue::CD_FUNC_OnChange(f); });
}

QString TfrmRequisicoes::BolsaDaLinha() const
{
    return cdsReqB->fieldByName(QStringLiteral("CD_BOLSA"))->asString().trimmed();
}

QString TfrmRequisicoes::SituacaoDaLinha() const
{
    return cdsReqB->fieldByName(QStringLiteral("FLG_STATUS_BOLSA"))->asString();
}

void TfrmRequisicoes::cdsReqBBeforeInsert()
{
    DescartaLinhaEmBranco(*cdsReqC, QStringLiteral("CD_TIPO_COMPONENTE"));
    GravaRegistro(*cdsReqC);
    if (!cdsReqC->isActive() || cdsReqC->isEmpty()) {
        Mensagem(QStringLiteral("É necessário informar os componentes solicitados antes de incluir as Bolsas!"),
                 TipoMensagem::Alerta);
        throw data::Abort();
    }
}

void TfrmRequisicoes::cdsReqBNewRecord()
{
    m_bolsaNaEdicao.clear();
    cdsReqB->fieldByName(QStringLiteral("CD_UNIDADE"))->setValue(UnidadeAtual());
    cdsReqB->fieldByName(QStringLiteral("CD_REQUISICAO"))
        ->setValue(Edicao().fieldByName(QStringLiteral("CD_REQUISICAO"))->value());
    cdsReqB->fieldByName(QStringLiteral("FLG_STATUS_BOLSA"))->setValue(QStringLiteral("R"));
    cdsReqB->fieldByName(QStringLiteral("FLG_FILTRO"))->setValue(QStringLiteral("N"));
}

// Each failure is told as an alert and leaves the line unposted for correction.
void TfrmRequisicoes::cdsReqBBeforePost()
{
    const auto recusa = [this](const QString &Texto) {
        Mensagem(Texto, TipoMensagem::Alerta);
        throw data::Abort();
    };
    const QString bolsa = BolsaDaLinha();
    if (bolsa.isEmpty())
        throw data::Abort();
    ConfereLancamento();
    // A new line, or a line that took another bag, is checked as a new reservation.
    const bool novaBolsa = cdsReqB->state() == data::DataSetState::Insert || bolsa != m_bolsaNaEdicao;
    if (novaBolsa && cdsReqB->state() != data::DataSetState::Insert && SituacaoDaLinha() != u"R")
        recusa(RecusaRequisicao::SoReservadasTrocadas);
    if (novaBolsa) {
        const QString situacao = cdsReqB->fieldByName(QStringLiteral("FLG_STATUS"))->asString();
        if (situacao == u"R")
            recusa(QStringLiteral("Esta Bolsa já está RESERVADA para outra Requisição! Selecione outra Bolsa!"));
        if (situacao == u"D")
            recusa(QStringLiteral("Esta Bolsa já foi DESPREZADA! Selecione outra Bolsa!"));
        if (situacao == u"I")
            recusa(QStringLiteral("Esta Bolsa já foi INSTALADA em outra Requisição! Selecione outra Bolsa!"));
        const QDate validade = cdsReqB->fieldByName(QStringLiteral("DT_VALIDADE"))->asDate();
        const QDate pedido = Edicao().fieldByName(QStringLiteral("DATA_PEDIDO"))->asDate();
        if (validade.isValid() && pedido.isValid() && validade < pedido)
            recusa(QStringLiteral("Esta Bolsa está vencida! Selecione outra Bolsa!"));
    }
    GravaRegistro(*cdsReqC);
    // Looked up without moving the component grid's cursor.
    const QVariant componente = cdsReqB->fieldByName(QStringLiteral("CD_TIPO_COMPONENTE"))->value();
    if (componente.isNull() ||
        cdsReqC->lookup(QStringLiteral("CD_TIPO_COMPONENTE"), componente, QStringLiteral("CD_TIPO_COMPONENTE"))
            .isNull())
        recusa(QStringLiteral("Esta Bolsa não é compatível com os componentes solicitados nesta Requisição!"));
    m_bolsaNaEdicao = bolsa;
}

// ---- the grid's buttons and keys ----

bool TfrmRequisicoes::RequisicaoEmEdicao() const
{
    return Edicao().isActive() && (Edicao().isEditing() || Edicao().changeCount() > 0);
}

bool TfrmRequisicoes::ReservaEditavel() const
{
    return RequisicaoEmEdicao() && !tsUso->isVisible();
}

void TfrmRequisicoes::sbBolsas_BolsaClick()
{
    // The bag of an installed, discarded or returned line is the record of what happened
    // to that very bag: it is never replaced.
    const bool linhaGravada =
        cdsReqB->isActive() && !cdsReqB->isEmpty() && cdsReqB->state() != data::DataSetState::Insert;
    if (linhaGravada && SituacaoDaLinha() != u"R") {
        Mensagem(RecusaRequisicao::SoReservadasTrocadas, TipoMensagem::Alerta);
        return;
    }
    auto *dialogo = dynamic_cast<TfrmPesq_Bolsa *>(RegistroTelas().Instancia(QStringLiteral("TfrmPesq_Bolsa")));
    if (!dialogo || dialogo->showModal() != web::ModalResult::Ok)
        return;
    const QString escolhida = dialogo->cdsPesquisa->fieldByName(QStringLiteral("CD_BOLSA"))->asString();
    if (cdsReqB->isEmpty() && !cdsReqB->isEditing())
        cdsReqB->append();
    else
        EditaRegistro(*cdsReqB);
    cdsReqB->fieldByName(QStringLiteral("CD_BOLSA"))->setValue(escolhida);
    dbgBolsas->refreshCurrentRow();
    dbgBolsas->setFocus();
}

void TfrmRequisicoes::sbBolsas_ResponsavelClick()
{
    if (cdsReqB->isEmpty() && !cdsReqB->isEditing())
        cdsReqB->append();
    else
        EditaRegistro(*cdsReqB);
    PesquisaCampo(QStringLiteral("Funcionários"), QStringLiteral("CADFUNC"), QStringLiteral("CD_FUNC"),
                  QStringLiteral("NOME"), *cdsReqB->fieldByName(QStringLiteral("CD_FUNC_PREPARO")),
                  QStringLiteral("TfrmFuncionarios"));
}

void TfrmRequisicoes::sbBolsas_IncluirClick()
{
    cdsReqB->append();
    dbgBolsas->setFocus();
}

void TfrmRequisicoes::sbBolsas_ExcluirClick()
{
    if (cdsReqB->state() == data::DataSetState::Insert) {
        cdsReqB->cancel();
    } else if (!cdsReqB->isEmpty()) {
        if (SituacaoDaLinha() != u"R") {
            Mensagem(RecusaRequisicao::SoReservadasExcluidas, TipoMensagem::Alerta);
            return;
        }
        cdsReqB->deleteRecord();
    }
    dbgBolsas->refresh();
}

void TfrmRequisicoes::dbgBolsasKeyDown(web::KeyEvent &Tecla)
{
    if (!ReservaEditavel())
        return;
    switch (Tecla.key) {
    case web::Key::F2: sbBolsas_BolsaClick(); break;
    case web::Key::F4: sbBolsas_ResponsavelClick(); break;
    case web::Key::Insert: sbBolsas_IncluirClick(); break;
    case web::Key::Delete: sbBolsas_ExcluirClick(); break;
    case web::Key::Up: GravaRegistro(*cdsReqB); break;
    case web::Key::Down:
        GravaRegistro(*cdsReqB);
        if (cdsReqB->recNo() == cdsReqB->recordCount())
            cdsReqB->append();
        break;
    default: return;
    }
    Tecla.handled = true;
}
