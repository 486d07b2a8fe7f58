// AplicaAtualizacoes and its variants: everything of one call is saved or nothing is, and
// the datasets come back exactly as they were, whatever failed on the way.

#include "gravacao_fixture.h"

#include "core/data/u_provedores.h"
#include "platform/data/provider.h"
#include "platform/web/module.h"
#include "tables/u_classe_cadest_outros.h"
#include "tables/u_classe_cadmun.h"
#include "tables/u_classe_fotos.h"
#include "tables/u_classe_ruas.h"
#include "tables/u_classe_tipo_anexo.h"

namespace gravacaotest {
namespace {

using Save = GravacaoTest;

// What a dataset shows: its pending changes and, per row, the values of some fields.
QString Estado(data::ClientDataSet &ds, const QStringList &campos)
{
    if (!ds.isActive())
        return QStringLiteral("fechado");
    QStringList linhas{QString::number(ds.changeCount())};
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList valores;
        for (const QString &c : campos)
            valores << ds.fieldByName(c)->asString();
        linhas << valores.join(QLatin1Char(','));
    }
    return linhas.join(QLatin1Char(';'));
}

// A new street (keyed at save), a municipality the database already has, a new
// attachment type: the second refuses its row.
void TresDatasets(Tdm &d)
{
    d.Carrega(*d.cdsLogradouro, TRuas::Class().Get_SQL(1));
    d.cdsLogradouro->append();
    Poe(*d.cdsLogradouro, "NOME", QStringLiteral("RUA NOVA"));
    Poe(*d.cdsLogradouro, "CD_TIPOLOGR", 1);
    d.cdsLogradouro->post();
    d.Carrega(*d.cdsMunicipio, TCadmun::Class().Get_SQL(1));
    d.cdsMunicipio->append();
    Poe(*d.cdsMunicipio, "CD_MUNICIPIO", QStringLiteral("3509502"));
    Poe(*d.cdsMunicipio, "MUNICIPIO", QStringLiteral("CAMPINAS DE NOVO"));
    d.cdsMunicipio->post();
    d.Carrega(*d.cdsTipAnex, TTipo_anexo::Class().Get_SQL(1));
    d.cdsTipAnex->append();
    Poe(*d.cdsTipAnex, "DE_TIPO_ANEXO", QStringLiteral("LAUDO"));
    d.cdsTipAnex->post();
}

TEST_F(Save, ThreeDatasetsWithTheSecondFailingLeaveNothingSavedAndEverythingPending)
{
    int erros = -1;
    QStringList antes, depois;
    bool emTransacao = true, td = true;
    NaSessao([&] {
        Tdm &d = *dm();
        TresDatasets(d);
        const TListaDataSets lista{d.cdsLogradouro, d.cdsMunicipio, d.cdsTipAnex};
        for (data::ClientDataSet *ds : lista)
            antes << Estado(*ds, {ds->fields().first()->fieldName()});
        erros = AplicaAtualizacoes(lista);
        for (data::ClientDataSet *ds : lista)
            depois << Estado(*ds, {ds->fields().first()->fieldName()});
        emTransacao = d.Conexao->inTransaction();
        td = uMM()->TD != nullptr;
    });
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(depois, antes);
    EXPECT_EQ(antes, (QStringList{"1;0", "1;3509502", "1;0"}));
    EXPECT_FALSE(emTransacao);
    EXPECT_FALSE(td);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM RUAS WHERE NOME = 'RUA NOVA'")), QStringList{"0"});
    EXPECT_EQ(Linhas(QStringLiteral("SELECT ID FROM PK WHERE TABELA = 'RUAS'")), QStringList{"3"});
    // The third was never sent: its key name was not even created.
    EXPECT_TRUE(Linhas(QStringLiteral("SELECT ID FROM PK WHERE TABELA = 'TIPO_ANEXO'")).isEmpty());
    // The street's audit row stays: it was written outside the save.
    const QStringList ruas = TextosLog(QStringLiteral("RUAS"));
    ASSERT_EQ(ruas.size(), 1);
    EXPECT_TRUE(ruas.first().startsWith(QStringLiteral("recepcao|INCLUIU| -> New PK: CD_LOGRADOURO=4\r\n")));
    EXPECT_FALSE(user->messages().isEmpty());
}

// Not only a refused row: any exception on the way puts everything back before it goes on.
TEST_F(Save, AnExceptionThatIsNotARowErrorAlsoRestoresAndRollsBack)
{
    QString erro;
    QStringList antes, depois;
    bool emTransacao = true, td = true;
    NaSessao([&] {
        Tdm &d = *dm();
        TresDatasets(d);
        d.cdsMunicipio->cancelUpdates();
        const auto ligacao = d.cdsLogradouro->applyEvents().afterApplyUpdates.connect(
            [](data::DataSet &) { throw std::runtime_error("handler failed"); });
        const TListaDataSets lista{d.cdsTipAnex, d.cdsLogradouro};
        for (data::ClientDataSet *ds : lista)
            antes << Estado(*ds, {ds->fields().first()->fieldName()});
        try {
            AplicaAtualizacoes(lista);
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
        d.cdsLogradouro->applyEvents().afterApplyUpdates.disconnect(ligacao);
        for (data::ClientDataSet *ds : lista)
            depois << Estado(*ds, {ds->fields().first()->fieldName()});
        emTransacao = d.Conexao->inTransaction();
        td = uMM()->TD != nullptr;
    });
    EXPECT_EQ(erro, QStringLiteral("handler failed"));
    EXPECT_EQ(depois, antes);
    EXPECT_FALSE(emTransacao);
    EXPECT_FALSE(td);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM TIPO_ANEXO")), QStringList{"0"});
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM RUAS WHERE NOME = 'RUA NOVA'")), QStringList{"0"});
}

// What a dataset shows, read without moving its cursor (an edit under way stays unposted):
// state, position, the current row's field, every visible row and the pending changes.
QString Tela(data::ClientDataSet &ds, const QString &campo)
{
    QStringList linhas{QStringLiteral("estado %1 linha %2 pendentes %3 atual %4")
                           .arg(int(ds.state()))
                           .arg(ds.recNo())
                           .arg(ds.changeCount())
                           .arg(ds.fieldByName(campo)->asString())};
    const data::Field &chave = *ds.fields().first();
    for (int i = 0; i < ds.viewRowCount(); ++i)
        linhas << ds.valueAt(i, chave).toString() + QLatin1Char(',') + ds.valueAt(i, *ds.fieldByName(campo)).toString();
    return linhas.join(QLatin1Char(';'));
}

// A save that fails halfway gives the dataset back as the user left it: the row saved
// before the failure pending again, the refused delete pending again (the failure had
// brought the row back), and the edit under way on another row with what was typed.
TEST_F(Save, AFailedSaveGivesBackPendingRowsAndTheEditUnderWay)
{
    int erros = -1;
    QString antes, depois;
    NaSessao([&] {
        Tdm &d = *dm();
        for (int cd = 901; cd <= 905; ++cd)
            ExecutaSQLErro(QStringLiteral("INSERT INTO CADEST_OUTROS (CD_MEDICAMENTO, DISC1, UNID1, FLG_ATIVO) "
                                          "VALUES (:CD, :DISC1, 'CX', 'S')"),
                           {{"CD", cd}, {"DISC1", QStringLiteral("MEDICAMENTO %1").arg(cd)}});
        d.Carrega(*d.cdsOutMed,
                  TCadest_outros::Class().Get_SQL(TipoSQL::Base) +
                      QStringLiteral("WHERE OP.CD_MEDICAMENTO > 900 ORDER BY OP.CD_MEDICAMENTO"));
        data::ClientDataSet &ds = *d.cdsOutMed;
        const QString campo = QStringLiteral("DISC1");
        ds.edit();
        Poe(ds, "DISC1", QStringLiteral("ALTERADO"));
        ds.post();
        ds.next();
        ds.deleteRecord(); // 902, which another session deletes first: the save's delete fails
        ExecutaSQLErro(QStringLiteral("DELETE FROM CADEST_OUTROS WHERE CD_MEDICAMENTO = 902"));
        ds.next();
        ds.edit();
        Poe(ds, "DISC1", QStringLiteral("DIGITADO"));
        antes = Tela(ds, campo);
        erros = AplicaAtualizacoes({&ds});
        depois = Tela(ds, campo);
        ds.cancel();
    });
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(antes,
              QStringLiteral("estado 2 linha 3 pendentes 2 atual DIGITADO;901,ALTERADO;903,MEDICAMENTO 903;"
                             "904,MEDICAMENTO 904;905,MEDICAMENTO 905"));
    EXPECT_EQ(depois, antes);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT DISC1 FROM CADEST_OUTROS WHERE CD_MEDICAMENTO IN (901, 904) ORDER BY 1")),
              (QStringList{"MEDICAMENTO 901", "MEDICAMENTO 904"}));
}

TEST_F(Save, ClosedDatasetsAreSkippedAndATransactionTheCallerOpenedIsCommitted)
{
    int erros = -1;
    bool fechado = false;
    QString valor;
    NaSessao([&] {
        Tdm &d = *dm();
        d.Conexao->startTransaction();
        ExecutaSQL(QStringLiteral("UPDATE CADMUN SET UF = :UF WHERE CD_MUNICIPIO = '3509502'"), {{"UF", "XX"}});
        d.cdsLogradouro->close();
        d.Carrega(*d.cdsOutMed, QStringLiteral("SELECT * FROM CADEST_OUTROS WHERE 1 = 0"));
        erros = AplicaAtualizacoes({d.cdsLogradouro, d.cdsOutMed});
        fechado = !d.cdsLogradouro->isActive();
        valor = d.Conexao->inTransaction() ? QStringLiteral("aberta") : QStringLiteral("fechada");
    });
    EXPECT_EQ(erros, 0);
    EXPECT_TRUE(fechado);
    EXPECT_EQ(valor, QStringLiteral("fechada"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT UF FROM CADMUN WHERE CD_MUNICIPIO = '3509502'")), QStringList{"XX"});
}

// Every row is tried, errors are counted, and a failure no longer loses the rows that went
// through before it: they come back pending with the others.
TEST_F(Save, RetornoAndFotosTryEveryRowAndLoseNothingOnFailure)
{
    ExecutaFotos(QStringLiteral("INSERT INTO FOTOS (NMATRICULA, AJUSTAR1) VALUES (2, 'N')"));
    int erros = -1, errosFotos = -1, errosBons = -1;
    QString ruas, fotos, devolvido;
    NaSessao([&] {
        Tdm &d = *dm();
        d.Carrega(*d.cdsLogradouro, TRuas::Class().Get_SQL(1));
        for (const auto &[codigo, nome] :
             {std::pair{0, "RUA A"}, std::pair{1, "RUA REPETIDA"}, std::pair{0, "RUA C"}}) {
            d.cdsLogradouro->append();
            Poe(*d.cdsLogradouro, "CD_LOGRADOURO", codigo);
            Poe(*d.cdsLogradouro, "NOME", QString::fromLatin1(nome));
            Poe(*d.cdsLogradouro, "CD_TIPOLOGR", 1);
            d.cdsLogradouro->post();
        }
        data::DataPacket dados;
        erros = AplicaAtualizacoesRetorno({d.cdsLogradouro}, false, dados);
        ruas = Estado(*d.cdsLogradouro, {QStringLiteral("CD_LOGRADOURO"), QStringLiteral("NOME")});

        d.cdsGet_Foto->setCommandText(TFotos::Class().Get_SQL(1));
        d.cdsGet_Foto->OpenSetDataTo(*d.cdsPacFot);
        for (int numero : {1, 2, 3}) {
            d.cdsPacFot->append();
            Poe(*d.cdsPacFot, "NMATRICULA", numero);
            d.cdsPacFot->post();
        }
        errosFotos = AplicaAtualizacoesFotos({d.cdsPacFot});
        fotos = Estado(*d.cdsPacFot, {QStringLiteral("NMATRICULA")});

        // Without the bad row the same call saves and hands back the keys it gave.
        d.cdsLogradouro->locate(QStringLiteral("NOME"), QStringLiteral("RUA REPETIDA"));
        d.cdsLogradouro->deleteRecord();
        errosBons = AplicaAtualizacoesRetorno({d.cdsLogradouro}, true, dados);
        data::ClientDataSet copia;
        copia.setData(dados);
        devolvido = Estado(copia, {QStringLiteral("CD_LOGRADOURO"), QStringLiteral("NOME")});
    });
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(ruas, QStringLiteral("3;0,RUA A;1,RUA REPETIDA;0,RUA C"));
    EXPECT_EQ(errosFotos, 1);
    EXPECT_EQ(fotos, QStringLiteral("3;1;2;3"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT NMATRICULA FROM FOTOS ORDER BY 1"), &bancos->fotos), QStringList{"2"});
    EXPECT_EQ(errosBons, 0);
    EXPECT_EQ(devolvido, QStringLiteral("0;4,RUA A;5,RUA C"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT CD_LOGRADOURO, NOME FROM RUAS WHERE CD_LOGRADOURO > 3 ORDER BY 1")),
              (QStringList{"4|RUA A", "5|RUA C"}));
}

// A data module of its own (a patients module to come) saves as the others do once its
// datasets are made by the provider convention: a dataset loaded by the load path still
// saves through the provider it was bound to, and a row the database refuses is told to the
// user translated, or handed to a caller that asks for it.
class TdmTeste : public web::Module {
public:
    TdmTeste()
    {
        Ruas = CriaDataSetProvedor(*this, QStringLiteral("Ruas"), TRuas::Class(), QStringLiteral("RUAS"),
                                   *dm()->Conexao, TRetornoProvedor::DevolveAoCliente);
    }
    TDataSetClasse Ruas;
};

TEST_F(Save, ADataModuleOfItsOwnSavesThroughItsProvidersAndItsRefusalsAreTold)
{
    QStringList linhas;
    int erros = -1, errosPedidos = -1;
    TFalhasGravacao falhas;
    NaSessao([&] {
        auto *modulo = dm()->create<TdmTeste>(QStringLiteral("dmTeste"));
        data::ClientDataSet &ruas = *modulo->Ruas.cds;
        dm()->Carrega(ruas, TRuas::Class().Get_SQL(TipoSQL::Vazio));
        ruas.append();
        Poe(ruas, "CD_LOGRADOURO", 900);
        Poe(ruas, "CD_TIPOLOGR", 1);
        Poe(ruas, "NOME", QStringLiteral("RUA DO MODULO"));
        ruas.post();
        erros = AplicaAtualizacoes({&ruas});
        // The same key again: the database refuses it.
        dm()->Carrega(ruas, TRuas::Class().Get_SQL(TipoSQL::Vazio));
        ruas.append();
        Poe(ruas, "CD_LOGRADOURO", 900);
        Poe(ruas, "CD_TIPOLOGR", 1);
        ruas.post();
        AplicaAtualizacoes({&ruas});
        errosPedidos = AplicaAtualizacoes({&ruas}, falhas);
    });
    EXPECT_EQ(erros, 0);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT NOME FROM RUAS WHERE CD_LOGRADOURO = 900")), QStringList{"RUA DO MODULO"});
    // Told once, by the save that did not ask; the one that asked got it instead.
    const QStringList mensagens = user->messages();
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join('\n').toStdString();
    EXPECT_EQ(errosPedidos, 1);
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_EQ(falhas[0].Mensagem.Texto, mensagens[0]);
    EXPECT_EQ(falhas[0].Tipo, data::UpdateKind::Insert);
    EXPECT_FALSE(falhas[0].AlteradaPorOutraSessao);
    EXPECT_EQ(falhas[0].Valores.value(QStringLiteral("CD_LOGRADOURO")).toInt(), 900);
}

TEST_F(Save, ADatasetWhoseProviderCannotBeFoundFailsTheSaveAndKeepsItsRows)
{
    QString erro, estado;
    NaSessao([&] {
        Tdm &d = *dm();
        auto *orfao = d.create<data::ClientDataSet>(QStringLiteral("cdsOrfao"));
        d.Carrega(*orfao, TRuas::Class().Get_SQL(1));
        orfao->append();
        Poe(*orfao, "CD_LOGRADOURO", 900);
        Poe(*orfao, "CD_TIPOLOGR", 1);
        orfao->post();
        try {
            AplicaAtualizacoes({orfao});
        } catch (const data::Error &e) {
            erro = e.message();
        }
        estado = Estado(*orfao, {QStringLiteral("CD_LOGRADOURO")});
    });
    EXPECT_TRUE(erro.contains(QStringLiteral("Missing data provider"))) << erro.toStdString();
    EXPECT_EQ(estado, QStringLiteral("1;900"));
}

TEST_F(Save, SqlRunnersAndRecordStates)
{
    bool scripts = true, sqlRuim = true, sqlBom = false;
    QString errada;
    QStringList estados;
    NaSessao([&] {
        Tdm &d = *dm();
        scripts =
            ExecutaScripts({QStringLiteral("INSERT INTO TIPO_ANEXO (ID_TIPO_ANEXO, DE_TIPO_ANEXO) VALUES (1, :DE)"),
                            QStringLiteral("INSERT INTO TABELA_QUE_NAO_EXISTE VALUES (1)"),
                            QStringLiteral("INSERT INTO TIPO_ANEXO (ID_TIPO_ANEXO, DE_TIPO_ANEXO) VALUES (3, :DE)")},
                           {{"DE", "RAIO X"}});
        sqlRuim = ExecutaSQL(QStringLiteral("DELETE FROM TABELA_QUE_NAO_EXISTE"));
        // The value travels as a parameter: quotes are only text.
        sqlBom = ExecutaSQL(QStringLiteral("UPDATE TIPO_ANEXO SET DE_TIPO_ANEXO = :DE WHERE ID_TIPO_ANEXO = 1"),
                            {{"de", "O'BRIEN'); DELETE FROM PK; --"}});
        try {
            ExecutaSQLErro(QStringLiteral("DELETE FROM TABELA_QUE_NAO_EXISTE"));
        } catch (const std::exception &e) {
            errada = data::messageOf(e);
        }

        d.Carrega(*d.cdsTipAnex, TTipo_anexo::Class().Get_SQL(0));
        const auto estado = [&] { estados << QString::number(int(d.cdsTipAnex->state())); };
        GravaRegistro(*d.cdsTipAnex); // browse: nothing
        estado();
        EditaRegistro(*d.cdsTipAnex); // browse -> edit
        estado();
        GravaRegistro(*d.cdsTipAnex); // edit -> browse
        estado();
        d.cdsTipAnex->append();
        EditaRegistro(*d.cdsTipAnex); // insert stays insert
        estado();
        d.cdsTipAnex->cancel();
    });
    EXPECT_FALSE(scripts);
    EXPECT_FALSE(sqlRuim);
    EXPECT_TRUE(sqlBom);
    EXPECT_TRUE(errada.contains(QStringLiteral("TABELA_QUE_NAO_EXISTE"))) << errada.toStdString();
    EXPECT_EQ(Linhas(QStringLiteral("SELECT ID_TIPO_ANEXO, DE_TIPO_ANEXO FROM TIPO_ANEXO")),
              QStringList{"1|O'BRIEN'); DELETE FROM PK; --"});
    EXPECT_FALSE(Linhas(QStringLiteral("SELECT COUNT(*) FROM PK")).contains(QStringLiteral("0")));
    EXPECT_EQ(estados, (QStringList{"1", "2", "1", "3"}));
}

} // namespace
} // namespace gravacaotest
