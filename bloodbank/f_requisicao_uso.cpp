// The requisition's bag use: the page that installs, discards or returns the reserved
// bags one at a time, each change (and each undo) written at once with the bag lines
// alone; "Voltar" with no reservation left offers the finalisation, which the
// requisition's save writes. A finalised requisition is reopened here, written at once.
#include "bloodbank/f_requisicao.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "core/registers/u_estados_tela.h"
#include "core/routines/u_mensagens.h"
#include "core/search/u_pesquisa_campo.h"
#include "core/routines/u_trata_erros.h"
#include "platform/data/error.h"
#include "platform/web/session.h"

namespace {

QDate DataDe(const data::DataSet &Linhas, const char *Coluna)
{
    return Linhas.fieldByName(QLatin1String(Coluna))->asDate();
}

} // namespace

void TfrmRequisicoes::CriaPaginaUso()
{
    tsUso = pgcPrincipal->addSheet(QStringLiteral("tsUso"), QStringLiteral("   Uso"));
    tsUso->add<web::Label>(QStringLiteral("lblTituloUso"), QStringLiteral("Instalação / Desprezo de Bolsas"));
    auto *faixa = tsUso->add<web::Panel>(QStringLiteral("pnPacienteUso"));
    faixa->setLayout(web::Layout::Row);
    for (const auto &[coluna, rotulo] : {std::pair{"NMATRICULA", "Paciente"},
                                         {"NOME", "Nome do Paciente"},
                                         {"PACIENTE_IDADE", "Idade"},
                                         {"SEXO", "Sexo"},
                                         {"PACIENTE_PESO", "Peso"},
                                         {"CD_REQUISICAO", "Requisição"}}) {
        web::DBEdit *campo =
            Pagina().Campo(*faixa, QLatin1String(coluna), QString::fromUtf8(rotulo), TagControle::SomenteLeitura,
                           QStringLiteral("dbeUso_") + QLatin1String(coluna));
        // The name reads after the patient's number, under its caption.
        campo->setLabelHidden(QLatin1String(coluna) == QLatin1String("NOME"));
    }
    Pagina().Data(*faixa, QStringLiteral("DATANASCIMENTO"), QStringLiteral("Nascimento"), TagControle::SomenteLeitura,
                  QStringLiteral("dbeUso_DATANASCIMENTO"));

    auto *botoes = tsUso->add<web::Panel>(QStringLiteral("pnBotoesUso"));
    botoes->setLayout(web::Layout::Row);
    // Out of the Tab order, each button has a letter of its own: Alt+I installs, Alt+D
    // discards, Alt+C confirms either, Alt+N cancels it, Alt+L undoes a line's use, Alt+V
    // goes back, Alt+F finalises.
    btnVoltar = Botao(*botoes, QStringLiteral("btnVoltar"), QStringLiteral("&Voltar"), -1, -1);
    btnCancelarInstalacao = Botao(*botoes, QStringLiteral("btnCancelarInstalacao"),
                                  QStringLiteral("Cance&lar Instalação / Desprezar "), 6, -1);
    btnDesprezarBolsa = Botao(*botoes, QStringLiteral("btnDesprezarBolsa"), QStringLiteral("&Desprezar Bolsa"), 2, -1);
    btnInstalarBolsa = Botao(*botoes, QStringLiteral("btnInstalarBolsa"), QStringLiteral("&Instalar Bolsa"), 0, -1);

    tsUso->add<web::Label>(QStringLiteral("lblBolsasReservadas"), QStringLiteral(".: Bolsas reservadas"));
    dbgInstalarDesprezarBolsas = tsUso->add<web::DBGrid>(QStringLiteral("dbgInstalarDesprezarBolsas"), dsReqB);
    dbgInstalarDesprezarBolsas->setTag(TagControle::SempreHabilitado);
    dbgInstalarDesprezarBolsas->setReadOnly(true);
    dbgInstalarDesprezarBolsas->setRowSelect(true);
    for (const auto &[campo, titulo] : {std::pair{"FLG_STATUS_BOLSA", "Situação"},
                                        {"CD_BOLSA", "Código da Bolsa"},
                                        {"CD_TIPO_COMPONENTE", "Componente"},
                                        {"CD_ABORH", "ABO Rh"},
                                        {"VOLUME", "Volume"},
                                        {"DT_VALIDADE", "Validade"}})
        dbgInstalarDesprezarBolsas->addColumn(QLatin1String(campo), QString::fromUtf8(titulo), 100);
    dbgInstalarDesprezarBolsas->columnsChanged();

    pgInstalacaoDesprezo = tsUso->add<web::PageControl>(QStringLiteral("pgInstalacaoDesprezo"));
    auto pagina = [this](const char *Nome, const QString &Titulo) {
        web::TabSheet *folha = pgInstalacaoDesprezo->addSheet(QLatin1String(Nome), Titulo);
        if (!Titulo.isEmpty())
            folha->add<web::Label>(QStringLiteral("lblTitulo_") + QLatin1String(Nome), Titulo);
        return folha;
    };
    auto combo = [this](web::Container &Onde, const QString &Nome, const QString &Campo, const QString &Rotulo,
                        const QList<std::pair<QString, QString>> &Itens, int Tag) {
        auto *rotulo = Onde.add<web::Label>(QStringLiteral("lbl_") + Nome, Rotulo);
        auto *c = Onde.add<TUniVelantriDBComboBox>(Nome, dsReqB, Campo);
        for (const auto &[texto, valor] : Itens)
            c->AddItems(texto, valor);
        c->setTag(Tag);
        rotulo->setFocusControl(c);
        return c;
    };

    // The current line, read-only.
    tsStatusBolsa = pagina("tsStatusBolsa", QString());
    web::Panel *visto = Pagina().Linha(*tsStatusBolsa, "pnStatusBolsa");
    for (const auto &[coluna, rotulo] : {std::pair{"DATA_INSTALACAO", "Data Instalação"},
                                         {"HORA_INSTALACAO", "Hora Instalação"},
                                         {"VOLUME_UTILIZADO", "Volume Utilizado"},
                                         {"FLG_FILTRO", "Utilizou Filtro"},
                                         {"FUNC_INSTALOU", "Responsável pela Entrega / Instalação"},
                                         {"FUNC_REC_INST", "Responsável pelo Recebimento"},
                                         {"OBSERVACAO", "Observação"},
                                         {"DATA_EXCLUSAO", "Data Desprezo"},
                                         {"HORA_EXCLUSAO", "Hora Desprezo"},
                                         {"FUNC_EXCLUSAO", "Responsável pelo Desprezo"},
                                         {"DE_TIPO_EXCLUSAO", "Tipo de Exclusão / Desprezo"},
                                         {"DE_MOTIVO_EXCLUSAO", "Motivo"}})
        TPaginaRegistro(dsReqB).Campo(*visto, QLatin1String(coluna), QString::fromUtf8(rotulo),
                                      TagControle::SomenteLeitura,
                                      QStringLiteral("dbeStatus_") + QLatin1String(coluna));
    dbcStatusBolsa = combo(*visto, QStringLiteral("dbcStatusBolsa"), QStringLiteral("FLG_STATUS_BOLSA"),
                           QStringLiteral("Status da Bolsa"),
                           {{QStringLiteral("Instalada"), QStringLiteral("I")},
                            {QStringLiteral("Desprezada"), QStringLiteral("D")},
                            {QStringLiteral("Estoque"), QStringLiteral("E")},
                            {QStringLiteral("Reservada"), QStringLiteral("R")}},
                           1);

    tsInstalacao = pagina("tsInstalacao", QStringLiteral("Instalação da Bolsa selecionada"));
    web::Panel *quando = Pagina().Linha(*tsInstalacao, "pnQuandoInstalou");
    dbeDATA_INSTALACAO =
        TPaginaRegistro(dsReqB).Data(*quando, QStringLiteral("DATA_INSTALACAO"), QStringLiteral("Data de Instalação"));
    dbeHORA_INSTALACAO =
        TPaginaRegistro(dsReqB).Campo(*quando, QStringLiteral("HORA_INSTALACAO"), QStringLiteral("Horário"));
    dbeVOLUME_UTILIZADO =
        TPaginaRegistro(dsReqB).Campo(*quando, QStringLiteral("VOLUME_UTILIZADO"), QStringLiteral("Volume Utilizado"));
    web::Panel *instalou = Pagina().Linha(*tsInstalacao, "pnInstalou");
    dbeCD_FUNC_INSTALOU = TPaginaRegistro(dsReqB).Campo(*instalou, QStringLiteral("CD_FUNC_INSTALOU"),
                                                        QStringLiteral("Responsável pela Entrega / Instalação"));
    btnBusca_RespEntrega = Pagina().BotaoBusca(*instalou, QStringLiteral("btnBusca_RespEntrega"),
                                               QStringLiteral("Pesquisar funcionários"));
    dbeFUNC_INSTALOU = TPaginaRegistro(dsReqB).Descricao(*instalou, QStringLiteral("FUNC_INSTALOU"),
                                                         QStringLiteral("Nome do Responsável pela Instalação"));
    web::Panel *recebeu = Pagina().Linha(*tsInstalacao, "pnRecebeuInstalacao");
    dbeCD_FUNC_REC_INST = TPaginaRegistro(dsReqB).Campo(*recebeu, QStringLiteral("CD_FUNC_REC_INST"),
                                                        QStringLiteral("Responsável pelo Recebimento"));
    btnBusca_RespReceb =
        Pagina().BotaoBusca(*recebeu, QStringLiteral("btnBusca_RespReceb"), QStringLiteral("Pesquisar funcionários"));
    dbeFUNC_REC_INST = TPaginaRegistro(dsReqB).Descricao(*recebeu, QStringLiteral("FUNC_REC_INST"),
                                                         QStringLiteral("Nome do Responsável pelo Recebimento"));
    web::Panel *filtro = Pagina().Linha(*tsInstalacao, "pnFiltro");
    dbcFLG_FILTRO =
        combo(*filtro, QStringLiteral("dbcFLG_FILTRO"), QStringLiteral("FLG_FILTRO"), QStringLiteral("Utilizou Filtro"),
              {{QStringLiteral("S"), QStringLiteral("S")}, {QStringLiteral("N"), QStringLiteral("N")}}, 0);
    dbeOBSERVACAO = TPaginaRegistro(dsReqB).Campo(*filtro, QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"));
    web::Panel *confirma = Pagina().Linha(*tsInstalacao, "pnConfirmaInstalacao");
    btnConfirmarInstalacao =
        Botao(*confirma, QStringLiteral("btnConfirmarInstalacao"), QStringLiteral("&Confirmar"), 3, -1);
    btnCancelarConfirInstalacao =
        Botao(*confirma, QStringLiteral("btnCancelarConfirInstalacao"), QStringLiteral("Ca&ncelar"), 6, -1);

    tsDesprezo = pagina("tsDesprezo", QStringLiteral("Desprezo da Bolsa selecionada"));
    web::Panel *desprezo = Pagina().Linha(*tsDesprezo, "pnQuandoDesprezou");
    dbeDATA_EXCLUSAO = TPaginaRegistro(dsReqB).Data(*desprezo, QStringLiteral("DATA_EXCLUSAO"), QStringLiteral("Data"));
    dbeHORA_EXCLUSAO =
        TPaginaRegistro(dsReqB).Campo(*desprezo, QStringLiteral("HORA_EXCLUSAO"), QStringLiteral("Hora"));
    dbeCD_FUNC_EXCLUSAO = TPaginaRegistro(dsReqB).Campo(*desprezo, QStringLiteral("CD_FUNC_EXCLUSAO"),
                                                        QStringLiteral("Responsável pelo Desprezo"));
    btnBusca_RespDesprezo = Pagina().BotaoBusca(*desprezo, QStringLiteral("btnBusca_RespDesprezo"),
                                                QStringLiteral("Pesquisar funcionários"));
    dbeFUNC_EXCLUSAO = TPaginaRegistro(dsReqB).Descricao(*desprezo, QStringLiteral("FUNC_EXCLUSAO"),
                                                         QStringLiteral("Nome do Responsável pelo Desprezo"));
    web::Panel *motivo = Pagina().Linha(*tsDesprezo, "pnMotivo");
    dbeCD_TIPO_EXCLUSAO = TPaginaRegistro(dsReqB).Campo(*motivo, QStringLiteral("CD_TIPO_EXCLUSAO"),
                                                        QStringLiteral("Tipo de Exclusão / Desprezo"));
    btnBusca_TipoExclusao = Pagina().BotaoBusca(*motivo, QStringLiteral("btnBusca_TipoExclusao"),
                                                QStringLiteral("Pesquisar tipos de exclusão"));
    dbeDE_TIPO_EXCLUSAO = TPaginaRegistro(dsReqB).Descricao(*motivo, QStringLiteral("DE_TIPO_EXCLUSAO"),
                                                            QStringLiteral("Descrição do Tipo de Exclusão"));
    dbeCD_MOTIVO_EXCLUSAO =
        TPaginaRegistro(dsReqB).Campo(*motivo, QStringLiteral("CD_MOTIVO_EXCLUSAO"), QStringLiteral("Motivo"));
    btnBusca_Motivo = Pagina().BotaoBusca(*motivo, QStringLiteral("btnBusca_Motivo"),
                                          QStringLiteral("Pesquisar motivos de exclusão"));
    dbeDE_MOTIVO_EXCLUSAO = TPaginaRegistro(dsReqB).Descricao(*motivo, QStringLiteral("DE_MOTIVO_EXCLUSAO"),
                                                              QStringLiteral("Descrição do Motivo"));
    web::Panel *destino = Pagina().Linha(*tsDesprezo, "pnDestino");
    dbeOBSERVACAO_D =
        TPaginaRegistro(dsReqB).Campo(*destino, QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"),
                                      TagControle::Nenhuma, QStringLiteral("dbeOBSERVACAO_D"));
    dbcFLG_STATUS_BOLSA = combo(*destino, QStringLiteral("dbcFLG_STATUS_BOLSA"), QStringLiteral("FLG_STATUS_BOLSA"),
                                QStringLiteral("Status da Bolsa"),
                                {{QStringLiteral("Desprezar / Excluir "), QStringLiteral("D")},
                                 {QStringLiteral("Devolver para o Estoque"), QStringLiteral("E")}},
                                0);
    web::Panel *confirmaDesprezo = Pagina().Linha(*tsDesprezo, "pnConfirmaDesprezo");
    btnConfirmaDesprezo =
        Botao(*confirmaDesprezo, QStringLiteral("btnConfirmaDesprezo"), QStringLiteral("&Confirmar"), 3, -1);
    btnCancelaDesprezo =
        Botao(*confirmaDesprezo, QStringLiteral("btnCancelaDesprezo"), QStringLiteral("Ca&ncelar"), 6, -1);

    tsRegOcorrencia = pagina("tsRegOcorrencia", QStringLiteral("Finalização da Requisição"));
    dbeREG_OCORRENCIA =
        Pagina().Campo(*tsRegOcorrencia, QStringLiteral("REG_OCORRENCIA"), QStringLiteral("Ocorrências"));
    dbeREG_OCORRENCIA->setCharCase(web::CharCase::Normal);
    web::Panel *finaliza = Pagina().Linha(*tsRegOcorrencia, "pnFinaliza");
    btnFinalizarRegOcorrencia =
        Botao(*finaliza, QStringLiteral("btnFinalizarRegOcorrencia"), QStringLiteral("&Finalizar"), 3, -1);
    btnCancelarRegOcorrencia =
        Botao(*finaliza, QStringLiteral("btnCancelarRegOcorrencia"), QStringLiteral("Ca&ncelar"), 6, -1);

    // Bag use is an edit state of the screen: its buttons work there and only there.
    for (web::BitButton *b : {btnVoltar, btnCancelarInstalacao, btnDesprezarBolsa, btnInstalarBolsa,
                              btnConfirmarInstalacao, btnCancelarConfirInstalacao, btnConfirmaDesprezo,
                              btnCancelaDesprezo, btnFinalizarRegOcorrencia, btnCancelarRegOcorrencia})
        b->setTag(TagControle::BotaoDaEdicao);
}

// ---- entering and leaving ----

void TfrmRequisicoes::MostraUso(bool Mostra)
{
    tsUso->setVisible(Mostra);
    tsCadastro->setVisible(!Mostra);
    tsVisualizar->setVisible(!Mostra);
    pgcPrincipal->setActivePage(Mostra ? tsUso : tsCadastro);
    // The save bar: bag use writes each line at once; only the finalisation saves.
    btnSalvar->setVisible(!Mostra);
    btnCancelar->setVisible(!Mostra);
}

void TfrmRequisicoes::EntraUso()
{
    try {
        CarregaRequisicao(NumeroDaLista());
        MostraUso(true);
        pgInstalacaoDesprezo->setActivePage(tsStatusBolsa);
        ModoEdicao(this);
        pnNavegar->setVisible(false);
        dbgInstalarDesprezarBolsas->setFocus();
    } catch (const web::Abort &) {
        throw;
    } catch (const std::exception &e) {
        Mensagem(QStringLiteral("Não foi possível realizar Instalação/Desprezo!\n\nErro: ") + TextoDaExcecao(e),
                 TipoMensagem::Informacao);
        Edicao().close();
        cdsReqC->close();
        cdsReqB->close();
        dm()->cdsPaciente->close();
    }
}

void TfrmRequisicoes::btnInstalarClick()
{
    if (!TemRequisicaoNaLista() || !Edicao().isActive() || Edicao().isEmpty())
        return;
    if (Finalizada()) {
        if (Confirmacao(QStringLiteral("Esta Requisição já está finalizada! Deseja reabrí-la?")) != 6)
            return;
        if (dm()->VerificaPermissaoBotao(QStringLiteral("Bs_Bloq_Reabertura"), uMM()->US_CODIGO.toInt(),
                                         QStringLiteral("BLQ"))) {
            Mensagem(QStringLiteral("Você não tem permissão para reabrir requisições finalizadas!"),
                     TipoMensagem::Alerta);
            return;
        }
        // Reopened at once: the requisition is open from now on, whatever is done next.
        EditaRegistro(Edicao());
        Edicao().fieldByName(QStringLiteral("FLG_STATUS_REQ"))->setValue(QStringLiteral("A"));
        GravaRegistro(Edicao());
        if (AplicaAtualizacoes({&Edicao()}) != 0)
            return;
        cdsLista->edit();
        cdsLista->fieldByName(QStringLiteral("FLG_STATUS_REQ"))->setValue(QStringLiteral("A"));
        cdsLista->post();
    }
    EntraUso();
}

// ---- install, discard, return and their undo ----

void TfrmRequisicoes::btnInstalarBolsaClick()
{
    if (cdsReqB->isEmpty() || SituacaoDaLinha() != u"R") {
        Mensagem(QStringLiteral("Esta Bolsa já foi lançada!"), TipoMensagem::Informacao);
        return;
    }
    cdsReqB->edit();
    cdsReqB->fieldByName(QStringLiteral("FLG_STATUS_BOLSA"))->setValue(QStringLiteral("I"));
    data::Field *volume = cdsReqB->fieldByName(QStringLiteral("VOLUME_UTILIZADO"));
    if (volume->isNull())
        volume->setValue(cdsReqB->fieldByName(QStringLiteral("VOLUME"))->value());
    pgInstalacaoDesprezo->setActivePage(tsInstalacao);
    dbeDATA_INSTALACAO->setFocus();
}

void TfrmRequisicoes::btnDesprezarBolsaClick()
{
    if (cdsReqB->isEmpty() || SituacaoDaLinha() != u"R") {
        Mensagem(QStringLiteral("Esta Bolsa já foi lançada!"), TipoMensagem::Informacao);
        return;
    }
    cdsReqB->edit();
    cdsReqB->fieldByName(QStringLiteral("FLG_STATUS_BOLSA"))->setValue(QStringLiteral("D"));
    pgInstalacaoDesprezo->setActivePage(tsDesprezo);
    dbeDATA_EXCLUSAO->setFocus();
}

bool TfrmRequisicoes::GravaLinhaBolsa()
{
    // The save posts the line being edited; refused, the line is put back as it was before
    // the save, still being edited with what was typed.
    return AplicaAtualizacoes({cdsReqB}) == 0;
}

void TfrmRequisicoes::ConfereLancamento()
{
    const data::Field *situacao = cdsReqB->fieldByName(QStringLiteral("FLG_STATUS_BOLSA"));
    // A line keeps the record it was loaded with; only a status taken now is checked.
    if (situacao->asString() == situacao->oldValue().toString())
        return;
    const auto recusa = [this](web::TabSheet *Pagina, web::Control *Foco, const QString &Texto, TipoMensagem Tipo) {
        pgInstalacaoDesprezo->setActivePage(Pagina);
        Mensagem(Texto, Tipo);
        Foco->setFocus();
        throw data::Abort();
    };
    if (situacao->asString() == u"I") {
        const QDate instalacao = DataDe(*cdsReqB, "DATA_INSTALACAO");
        if (!instalacao.isValid())
            recusa(tsInstalacao, dbeDATA_INSTALACAO, QStringLiteral("Informe a data da instalação da bolsa!"),
                   TipoMensagem::Informacao);
        const QDate validade = DataDe(*cdsReqB, "DT_VALIDADE");
        if (validade.isValid() && validade < instalacao)
            recusa(tsInstalacao, dbeDATA_INSTALACAO,
                   QStringLiteral("Esta bolsa já estava vencida na data da aplicação!"), TipoMensagem::Erro);
    } else if ((situacao->asString() == u"D" || situacao->asString() == u"E") &&
               !DataDe(*cdsReqB, "DATA_EXCLUSAO").isValid()) {
        recusa(tsDesprezo, dbeDATA_EXCLUSAO, QStringLiteral("Informe a data do desprezo da bolsa!"),
               TipoMensagem::Informacao);
    }
}

void TfrmRequisicoes::btnConfirmarInstalacaoClick()
{
    if (!cdsReqB->isEditing())
        return;
    // The line's checks run as it is posted, inside the save.
    if (GravaLinhaBolsa())
        pgInstalacaoDesprezo->setActivePage(tsStatusBolsa);
}

void TfrmRequisicoes::btnCancelarConfirInstalacaoClick()
{
    if (cdsReqB->isEditing())
        cdsReqB->cancel();
    pgInstalacaoDesprezo->setActivePage(tsStatusBolsa);
}

void TfrmRequisicoes::btnCancelarInstalacaoClick()
{
    // A finalised requisition never holds a reserved bag: it is reopened first.
    if (Finalizada()) {
        Mensagem(QStringLiteral("Esta requisição está finalizada! Reabra-a para cancelar a instalação ou o desprezo."),
                 TipoMensagem::Informacao);
        return;
    }
    if (cdsReqB->isEmpty() || SituacaoDaLinha() == u"R") {
        Mensagem(QStringLiteral("Não é possível CANCELAR porque esta Bolsa ainda NÃO foi lançada!"),
                 TipoMensagem::Informacao);
        return;
    }
    if (Confirmacao(QStringLiteral("Deseja realmente cancelar a Instalação / Desprezo desta Bolsa?")) != 6)
        return;
    cdsReqB->edit();
    cdsReqB->fieldByName(QStringLiteral("FLG_STATUS_BOLSA"))->setValue(QStringLiteral("R"));
    // The volume used and the filter stay: they were typed for this bag.
    for (const char *coluna :
         {"DATA_INSTALACAO", "HORA_INSTALACAO", "OBSERVACAO", "CD_FUNC_INSTALOU", "CD_FUNC_REC_INST", "DATA_EXCLUSAO",
          "HORA_EXCLUSAO", "CD_FUNC_EXCLUSAO", "CD_TIPO_EXCLUSAO", "CD_MOTIVO_EXCLUSAO"})
        cdsReqB->fieldByName(QLatin1String(coluna))->clear();
    // Refused (a returned bag that left the stock meanwhile): the line stays as saved.
    if (!GravaLinhaBolsa() && cdsReqB->isEditing())
        cdsReqB->cancel();
    pgInstalacaoDesprezo->setActivePage(tsStatusBolsa);
}

// ---- leaving and finalising ----

void TfrmRequisicoes::btnVoltarClick()
{
    // A line still being installed or discarded is posted first: refused, the user stays
    // on its page to complete it.
    GravaRegistro(*cdsReqB);
    btnSalvar->setVisible(true);
    btnCancelar->setVisible(true);
    bool reservada = false;
    for (cdsReqB->first(); !cdsReqB->eof() && !reservada; cdsReqB->next())
        reservada = SituacaoDaLinha() == u"R";
    if (reservada ||
        Confirmacao(QStringLiteral("Todas as Bolsas já foram lançadas! Deseja FINALIZAR esta requisição?")) != 6) {
        btnCancelarClick();
        return;
    }
    EditaRegistro(Edicao());
    Edicao().fieldByName(QStringLiteral("FLG_STATUS_REQ"))->setValue(QStringLiteral("F"));
    HabilitaBotoesUso(false);
    pgInstalacaoDesprezo->setActivePage(tsRegOcorrencia);
    dbeREG_OCORRENCIA->setFocus();
}

void TfrmRequisicoes::HabilitaBotoesUso(bool Habilita)
{
    for (web::BitButton *b : {btnVoltar, btnCancelarInstalacao, btnDesprezarBolsa, btnInstalarBolsa})
        b->setEnabled(Habilita);
}

void TfrmRequisicoes::btnFinalizarRegOcorrenciaClick()
{
    btnSalvarClick();
}

void TfrmRequisicoes::btnCancelarRegOcorrenciaClick()
{
    btnCancelarClick();
}

// ---- the edit pages' searches ----

void TfrmRequisicoes::btnBusca_RespEntregaClick()
{
    dbeCD_FUNC_INSTALOU->setFocus();
    PesquisaCampo(QStringLiteral("Funcionários"), QStringLiteral("CADFUNC"), QStringLiteral("CD_FUNC"),
                  QStringLiteral("NOME"), *cdsReqB->fieldByName(QStringLiteral("CD_FUNC_INSTALOU")),
                  QStringLiteral("TfrmFuncionarios"));
}

void TfrmRequisicoes::btnBusca_RespRecebClick()
{
    dbeCD_FUNC_REC_INST->setFocus();
    PesquisaCampo(QStringLiteral("Funcionários"), QStringLiteral("CADFUNC"), QStringLiteral("CD_FUNC"),
                  QStringLiteral("NOME"), *cdsReqB->fieldByName(QStringLiteral("CD_FUNC_REC_INST")),
                  QStringLiteral("TfrmFuncionarios"));
}

void TfrmRequisicoes::btnBusca_RespDesprezoClick()
{
    dbeCD_FUNC_EXCLUSAO->setFocus();
    PesquisaCampo(QStringLiteral("Funcionários"), QStringLiteral("CADFUNC"), QStringLiteral("CD_FUNC"),
                  QStringLiteral("NOME"), *cdsReqB->fieldByName(QStringLiteral("CD_FUNC_EXCLUSAO")),
                  QStringLiteral("TfrmFuncionarios"));
}

void TfrmRequisicoes::btnBusca_TipoExclusaoClick()
{
    dbeCD_TIPO_EXCLUSAO->setFocus();
    PesquisaCampo(QStringLiteral("Tipos de Exclusão de Bolsas"), QStringLiteral("BS_TIPO_EXCLUSAO"),
                  QStringLiteral("CD_TIPO_EXCLUSAO"), QStringLiteral("DE_TIPO_EXCLUSAO"),
                  *cdsReqB->fieldByName(QStringLiteral("CD_TIPO_EXCLUSAO")), QStringLiteral("TfrmTipo_Exclusao"));
}

void TfrmRequisicoes::btnBusca_MotivoClick()
{
    dbeCD_MOTIVO_EXCLUSAO->setFocus();
    PesquisaCampo(QStringLiteral("Motivos para Exclusão de Bolsas"), QStringLiteral("BS_MOTIVO_EXCLUSAO"),
                  QStringLiteral("CD_MOTIVO_EXCLUSAO"), QStringLiteral("DE_MOTIVO_EXCLUSAO"),
                  *cdsReqB->fieldByName(QStringLiteral("CD_MOTIVO_EXCLUSAO")), QStringLiteral("TfrmMotivo_Exclusao"));
}
