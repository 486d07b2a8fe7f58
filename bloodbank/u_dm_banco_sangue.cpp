/*
 * Creates the session's blood-bank datasets and attaches the rules a row follows from its creation
 * to its save. The constructor makes the query, provider and client dataset of each table first,
 * because key rules, defaults and lookups are all hung on those objects. The queries then stay
 * without a connection until LigaConexao ties them to the main one, through dmBS() or just before
 * a save. Most rules are event handlers that outlive the function attaching them, so what they
 * capture must last as long as the datasets.
 */
#include "bloodbank/u_dm_banco_sangue.h"

#include "bloodbank/u_change_banco_sangue.h"
#include "core/data/u_change_principal.h"
#include "core/data/u_dm_principal.h"
#include "core/routines/u_fonetica.h"
#include "core/data/u_provedores.h"
#include "platform/data/database.h"
#include "platform/data/error.h"
#include "platform/data/querydataset.h"
#include "platform/web/session.h"
#include "tables/u_classe_Bs_aborh.h"
#include "tables/u_classe_Bs_bolsa.h"
#include "tables/u_classe_Bs_origem.h"
#include "tables/u_classe_Bs_req_bolsa.h"
#include "tables/u_classe_Bs_req_componente.h"
#include "tables/u_classe_Bs_requisicao.h"
#include "tables/u_classe_Bs_tipo_atendimento.h"
#include "tables/u_classe_Bs_tipo_cirurgia.h"
#include "tables/u_classe_Bs_tipo_componente.h"
#include "tables/u_classe_Bs_tipo_exclusao.h"
#include "tables/u_classe_Bs_tipo_requisicao.h"
#include "tables/u_classe_bs_doacao.h"
#include "tables/u_classe_bs_doador.h"
#include "tables/u_classe_bs_motivo_exclusao.h"
#include "tables/u_classe_cadfunc.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

// The field is used without a null check, so a column given a default must be among the fields of
// every load of that dataset.
void Define(data::DataSet &ds, const char *campo, const QVariant &valor)
{
    ds.fieldByName(QString::fromLatin1(campo))->setValue(valor);
}

// The current health unit of the session.
QVariant UnidadeAtual()
{
    // The handlers call this when a row is created, not when they are attached: the constructor
    // runs before the main data module exists, so dm() would come too early there.
    const data::ClientDataSet *ua = dm()->cdsUA;
    const data::Field *unidade = ua->isActive() ? ua->findField(QStringLiteral("CD_UNIDADE")) : nullptr;
    // A closed dataset or a missing column yields a null value, which leaves the new row without a
    // unit.
    return unidade ? unidade->value() : QVariant();
}

// The lookup of each code field, attached again after every open (the fields are new).
struct TLigacao {
    // Only the pointer is kept, and it is read again at each open, so it must refer to a string
    // literal or other text that lasts as long as the dataset.
    const char *campo;
    TChange_principal::TFieldNotifyEvent consulta;
};

void Liga(data::ClientDataSet &cds, std::initializer_list<TLigacao> ligacoes)
{
    // The list is copied into a vector because an initializer_list does not own its elements: they
    // are gone after the call to Liga, while the handler runs at later opens.
    cds.events().afterOpen.connect([ligacoes = std::vector<TLigacao>(ligacoes)](data::DataSet &ds) {
        for (const TLigacao &l : ligacoes)
            TChange_principal::AtribuiOnChange(ds, QString::fromLatin1(l.campo), l.consulta);
    });
}

} // namespace

TdmBS::TdmBS()
{
    setName(QStringLiteral("dmBS"));
    CriaConjuntos();
    CriaRegrasDeChave();
    CriaPadroes();
    CriaConsultas();
}

void TdmBS::CriaConjuntos()
{
    // The queries are made on a stand-in and left on no connection until LigaConexao: a
    // save that comes first fails with the provider's "Missing connection".
    data::Database banco;
    // Makes the set of objects for one table from a base name: "Bolsa" gives the client dataset
    // cdsBolsa. With comCds false only the query and provider are made, and no save handling is
    // attached here.
    const auto conjunto = [&](const char *nome, const TClasse_Base &classe, const char *tabela, bool comCds = true) {
        TDataSetClasse ds = CriaProvedor(*this, QString::fromLatin1(nome), classe, QString::fromLatin1(tabela), banco,
                                         TRetornoProvedor::DevolveAoCliente);
        if (comCds) {
            ds.cds = create<data::ClientDataSet>(QStringLiteral("cds") + QString::fromLatin1(nome));
            // The client dataset refers to its provider by name, so the provider has to be created
            // and named first.
            ds.cds->setProviderName(ds.dsp->name());
            LigaGravacao(*ds.cds, *ds.dsp);
        }
        return ds;
    };
    // In the module's order, by table.
    Aborh = conjunto("Aborh", TBs_aborh::Class(), "BS_ABORH");
    Bolsa = conjunto("Bolsa", TBs_bolsa::Class(), "BS_BOLSA");
    Doacao = conjunto("Doacao", TBs_doacao::Class(), "BS_DOACAO");
    Doador = conjunto("Doador", TBs_doador::Class(), "BS_DOADOR");
    Motivo = conjunto("Motivo", TBs_motivo_exclusao::Class(), "BS_MOTIVO_EXCLUSAO");
    Origem = conjunto("Origem", TBs_origem::Class(), "BS_ORIGEM");
    Req = conjunto("Req", TBs_requisicao::Class(), "BS_REQUISICAO");
    ReqC = conjunto("ReqC", TBs_req_componente::Class(), "BS_REQ_COMPONENTE", false);
    ReqB = conjunto("ReqB", TBs_req_bolsa::Class(), "BS_REQ_BOLSA", false);
    TpAte = conjunto("TpAte", TBs_tipo_atendimento::Class(), "BS_TIPO_ATENDIMENTO");
    TpCiru = conjunto("TpCiru", TBs_tipo_cirurgia::Class(), "BS_TIPO_CIRURGIA");
    TpCompo = conjunto("TpCompo", TBs_tipo_componente::Class(), "BS_TIPO_COMPONENTE");
    TpExc = conjunto("TpExc", TBs_tipo_exclusao::Class(), "BS_TIPO_EXCLUSAO");
    TpReq = conjunto("TpReq", TBs_tipo_requisicao::Class(), "BS_TIPO_REQUISICAO");
    Func = conjunto("Func", TCadfunc::Class(), "CADFUNC");

    // These members are copies of the pointers in the table sets, so cdsBolsa and Bolsa.cds are
    // the same object. The other setup steps go through them, which is why they are filled here.
    cdsAborh = Aborh.cds, cdsBolsa = Bolsa.cds, cdsDoacao = Doacao.cds, cdsDoador = Doador.cds;
    cdsMotivo = Motivo.cds, cdsOrigem = Origem.cds, cdsReq = Req.cds, cdsTpAte = TpAte.cds;
    cdsTpCiru = TpCiru.cds, cdsTpCompo = TpCompo.cds, cdsTpExc = TpExc.cds, cdsTpReq = TpReq.cds;
    cdsFunc = Func.cds;
    dspReqC = ReqC.dsp, dspReqB = ReqB.dsp;
    // banco is a local variable that is destroyed when this function returns; the queries must let
    // go of it before then or they would point to a dead object.
    for (base::Component *c : components())
        if (auto *sql = dynamic_cast<data::QueryDataSet *>(c))
            sql->setDatabase(nullptr);
    // A screen that reached a dataset without dmBS() still saves on the main connection.
    for (data::ClientDataSet *cds : {cdsAborh, cdsBolsa, cdsDoacao, cdsDoador, cdsMotivo, cdsOrigem, cdsReq, cdsTpAte,
                                     cdsTpCiru, cdsTpCompo, cdsTpExc, cdsTpReq, cdsFunc})
        cds->applyEvents().beforeApplyUpdates.connect([this](data::DataSet &) { LigaConexao(); });
}

void TdmBS::CriaPadroes()
{
    cdsBolsa->events().onNewRecord.connect([](data::DataSet &ds) { Define(ds, "FLG_STATUS", QStringLiteral("E")); });
    cdsDoacao->events().onNewRecord.connect([](data::DataSet &ds) {
        // The unit has to be on the row by the time it is saved, because it is part of the name
        // the donation number is drawn under: unit 3 draws from "BS_DOACAO-3".
        Define(ds, "CD_UNIDADE", UnidadeAtual());
        // A placeholder: the key rule for donations replaces it at the save whatever it holds,
        // unlike the registers below, where only a 0 is replaced.
        Define(ds, "CD_DOACAO", 0);
        Define(ds, "DT_DOACAO", QDate::currentDate());
        Define(ds, "FLG_SITUACAO", QStringLiteral("I"));
    });
    cdsDoador->events().onNewRecord.connect([](data::DataSet &ds) {
        Define(ds, "CD_DOADOR", 0);
        Define(ds, "DATAMATRICULA", QDateTime::currentDateTime());
    });
    // The phonetic key follows the name on every post, so name searches find the donor.
    cdsDoador->events().beforePost.connect([](data::DataSet &ds) {
        // Done before the post, while the row can still be changed. The value is overwritten each
        // time, so a renamed donor does not keep the key of the old name.
        Define(ds, "NOME_FONETICO", Fonetica(ds.fieldByName(QStringLiteral("NOME"))->asString(), false));
    });
    cdsFunc->events().onNewRecord.connect([](data::DataSet &ds) {
        // Staff keys are drawn at every insert, so a number typed over this 0 does not survive the
        // save.
        Define(ds, "CD_FUNC", 0);
        Define(ds, "FLG_ATIVO", QStringLiteral("S"));
    });
    // A key of 0 is drawn at the save (a typed one stays).
    for (const auto &[cds, chave] :
         {std::pair{cdsMotivo, "CD_MOTIVO_EXCLUSAO"}, std::pair{cdsOrigem, "CD_ORIGEM"},
          std::pair{cdsTpAte, "CD_TIPO_ATENDIMENTO"}, std::pair{cdsTpCiru, "CD_TIPO_CIRURGIA"},
          std::pair{cdsTpExc, "CD_TIPO_EXCLUSAO"}, std::pair{cdsTpReq, "CD_TIPO_REQUISICAO"}}) {
        // The handler outlives the loop, so it captures its own copy of the pointer; the literal
        // behind it lasts for the whole program.
        const char *campo = chave;
        cds->events().onNewRecord.connect([campo](data::DataSet &ds) { Define(ds, campo, 0); });
    }
    // A blood type may be saved without a code, which the save then draws: the column's
    // NOT NULL must not stop the post before the save.
    cdsAborh->events().afterOpen.connect(
        [](data::DataSet &ds) { ds.fieldByName(QStringLiteral("CD_ABORH"))->setRequired(false); });
    // The code is text, so the default is the string "0" and not a number. Left as it is, it is
    // replaced at the save; a typed "CH" would stay.
    cdsTpCompo->events().onNewRecord.connect(
        [](data::DataSet &ds) { Define(ds, "CD_TIPO_COMPONENTE", QStringLiteral("0")); });
    cdsReq->events().onNewRecord.connect([](data::DataSet &ds) {
        Define(ds, "CD_UNIDADE", UnidadeAtual());
        // Replaced at the save by a number from the unit's own sequence, so CD_UNIDADE must be
        // filled by then. Component and bag lines still at 0 in the same save receive that number
        // as well.
        Define(ds, "CD_REQUISICAO", 0);
        Define(ds, "FLG_PEDIDO_AMOSTRA", QStringLiteral("P"));
        Define(ds, "FLG_STATUS_REQ", QStringLiteral("A"));
        for (const char *flag : {"FLG_REC_TRANSFUSAO_ANT", "FLG_NESTE_HOSPITAL", "FLG_NESTA_INTERNACAO"})
            Define(ds, flag, QStringLiteral("N"));
        Define(ds, "DATA_PEDIDO", QDate::currentDate());
        Define(ds, "HORA_PEDIDO", QTime::currentTime());
    });
}

// Nothing is looked up at this point: Liga only registers handlers, and the lookups reach the
// fields when each dataset opens.
void TdmBS::CriaConsultas()
{
    using C = TChange_banco_sangue;
    Liga(*cdsBolsa,
         {{"CD_ORIGEM", C::CD_ORIGEM_OnChange},
          {"CD_ABORH", C::CD_ABORH_OnChange},
          {"CD_TIPO_COMPONENTE", C::CD_TIPO_COMPONENTE_OnChange},
          {"CD_TIPO_EXCLUSAO", C::CD_TIPO_EXCLUSAO_OnChange},
          {"CD_MOTIVO_EXCLUSAO", C::CD_MOTIVO_EXCLUSAO_OnChange}});
    Liga(*cdsDoacao, {{"CD_DOADOR", C::CD_DOADOR_OnChange}});
    Liga(*cdsDoador,
         {{"CD_LOGRADOURO", C::CD_LOGRADOURO_OnChange},
          {"CD_BAIRRO", C::CD_BAIRRO_OnChange},
          {"CD_MUNICIPIO", C::CD_MUNICIPIO_OnChange}});
    // CD_FUNC_ENTREGOU and CD_FUNC_RECEBEU share one handler, so a change to CD_FUNC_OnChange
    // affects both.
    Liga(*cdsReq,
         {{"NMATRICULA", C::NMATRICULA_OnChange},
          {"CD_HOSPITAL", C::CD_HOSPITAL_OnChange},
          {"CD_MEDICO", C::CD_MEDICO_OnChange},
          {"CD_TIPO_REQUISICAO", C::CD_TIPO_REQUISICAO_OnChange},
          {"CD_TIPO_ATENDIMENTO", C::CD_TIPO_ATENDIMENTO_OnChange},
          {"CD_TIPO_CIRURGIA", C::CD_TIPO_CIRURGIA_OnChange},
          {"CD_FUNC_ENTREGOU", C::CD_FUNC_OnChange},
          {"CD_FUNC_RECEBEU", C::CD_FUNC_OnChange}});
    // The staff rows keep a field for every column whatever a load brings, and the
    // municipality lookup of the general registers fills MUNICIPIO and UF.
    cdsFunc->events().beforeOpen.connect([](data::DataSet &ds) { TCadfunc::AddFields(ds); });
    // The fields are added before the open and the lookup is attached after it, so CD_MUNICIPIO
    // exists by then. This uses the general handler, while the donor's CD_MUNICIPIO uses the blood
    // bank's own.
    Liga(*cdsFunc, {{"CD_MUNICIPIO", TChange_principal::CD_MUNICIPIO_OnChange}});
}

void TdmBS::LigaConexao()
{
    // Each dmBS() call and each save comes through here, so after the first success the call has
    // to cost nothing.
    if (m_ligado)
        return;
    data::Database *principal = dm()->Conexao;
    // Reaches the queries that are components of the module at this moment. One created after the
    // first successful call would stay without a connection, so new tables belong in
    // CriaConjuntos.
    for (base::Component *c : components())
        if (auto *sql = dynamic_cast<data::QueryDataSet *>(c))
            sql->setDatabase(principal);
    // Set last: if reaching the main module throws, the flag stays false and the next call tries
    // again.
    m_ligado = true;
}

TdmBS *dmBS()
{
    web::Session *s = web::Session::current();
    // Without a current session the result is null and no module is made. Otherwise the module
    // comes back already tied to the connection, so the caller can save right away.
    TdmBS *modulo = s ? s->module<TdmBS>() : nullptr;
    if (modulo)
        modulo->LigaConexao();
    return modulo;
}
