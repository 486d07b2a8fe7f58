// One transaction around several statements and saves (TEscopoTransacao): inside a scope,
// saves, statements and keys join its transaction and commit nothing; the outermost scope
// commits everything; an exception, a save's errors or a part left without its Confirma
// undo everything, datasets included; outside a scope every save still commits alone.
// Another attachment of the database is what tells committed from pending.

#include "gravacao_fixture.h"

#include "core/data/u_escopo_transacao.h"
#include "core/data/u_gera_chave.h"
#include "tables/u_classe_cadmun.h"
#include "tables/u_classe_fotos.h"
#include "tables/u_classe_ruas.h"

namespace gravacaotest {
namespace {

class EscopoTransacao : public GravacaoTest {
protected:
    // A new street named Nome pending in cdsLogradouro (keyed at save).
    static void RuaPendente(Tdm &d, const QString &Nome)
    {
        d.Carrega(*d.cdsLogradouro, TRuas::Class().Get_SQL(TipoSQL::Vazio));
        d.cdsLogradouro->append();
        Poe(*d.cdsLogradouro, "NOME", Nome);
        Poe(*d.cdsLogradouro, "CD_TIPOLOGR", 1);
        d.cdsLogradouro->post();
    }
    // A municipality the demo has (CAMPINAS), inserted again: its save is refused.
    static void MunicipioRepetido(Tdm &d)
    {
        d.Carrega(*d.cdsMunicipio, TCadmun::Class().Get_SQL(TipoSQL::Vazio));
        d.cdsMunicipio->append();
        Poe(*d.cdsMunicipio, "CD_MUNICIPIO", QStringLiteral("3509502"));
        Poe(*d.cdsMunicipio, "MUNICIPIO", QStringLiteral("DE NOVO"));
        d.cdsMunicipio->post();
    }
    static void MudaUf(const QString &Uf)
    {
        dm()->ExecutarComando(QStringLiteral("UPDATE CADMUN SET UF = :UF WHERE CD_MUNICIPIO = '3509502'"),
                              {{QStringLiteral("UF"), Uf}});
    }
    QString Uf() { return Linhas(QStringLiteral("SELECT UF FROM CADMUN WHERE CD_MUNICIPIO = '3509502'")).value(0); }
    QString Ruas(const QString &Nome)
    {
        return Linhas(QStringLiteral("SELECT COUNT(*) FROM RUAS WHERE NOME = '%1'").arg(Nome)).value(0);
    }
    QString ChaveRuas() { return Linhas(QStringLiteral("SELECT ID FROM PK WHERE TABELA = 'RUAS'")).value(0); }
    // Whether the session's main connection holds a transaction, and TuMM::TD says so.
    static QString Transacao()
    {
        return QStringLiteral("%1/%2").arg(dm()->Conexao->inTransaction()).arg(uMM()->TD != nullptr);
    }
};

TEST_F(EscopoTransacao, SavesStatementsAndKeysJoinAndOnlyTheOutermostCommits)
{
    QStringList vistoDeFora;
    int erros = -1;
    QString depois;
    NaSessao([&] {
        Tdm &d = *dm();
        TEscopoTransacao escopo;
        MudaUf(QStringLiteral("XX"));
        RuaPendente(d, QStringLiteral("RUA DO ESCOPO"));
        {
            TEscopoTransacao parte;
            erros = AplicaAtualizacoes({d.cdsLogradouro});
            parte.Confirma();
        }
        const int chave = GeraChave(QStringLiteral("RUAS"));
        vistoDeFora << Uf() << Ruas(QStringLiteral("RUA DO ESCOPO")) << ChaveRuas() << QString::number(chave)
                    << Transacao();
        escopo.Confirma();
        depois = Transacao();
    });
    EXPECT_EQ(erros, 0);
    // Nothing was committed while the scope was open, by the inner scope's Confirma neither.
    EXPECT_EQ(vistoDeFora, (QStringList{"SP", "0", "3", "5", "1/1"}));
    EXPECT_EQ(depois, QStringLiteral("0/0"));
    EXPECT_EQ(Uf(), QStringLiteral("XX"));
    EXPECT_EQ(Ruas(QStringLiteral("RUA DO ESCOPO")), QStringLiteral("1"));
    EXPECT_EQ(ChaveRuas(), QStringLiteral("5"));
}

// Whatever ends a scope badly undoes every part of it: the statements, the rows saved and
// the keys drawn, and the datasets saved inside come back pending, as before their save.
TEST_F(EscopoTransacao, AnythingThatEndsItBadlyUndoesEveryPart)
{
    enum class Fim { Excecao, ErroDeGravacao, ParteSemConfirmar, SemConfirmar };
    const struct {
        Fim fim;
        const char *nome;
    } casos[] = {{Fim::Excecao, "an exception"},
                 {Fim::ErroDeGravacao, "a save's refused row"},
                 {Fim::ParteSemConfirmar, "an inner part left without Confirma"},
                 {Fim::SemConfirmar, "the outermost left without Confirma"}};
    for (const auto &c : casos) {
        QString erro, transacao, rua;
        int pendentes = -1;
        NaSessao([&] {
            Tdm &d = *dm();
            try {
                TEscopoTransacao escopo;
                MudaUf(QStringLiteral("XX"));
                RuaPendente(d, QStringLiteral("RUA DESFEITA"));
                if (AplicaAtualizacoes({d.cdsLogradouro}) != 0)
                    throw std::logic_error("a rua deveria gravar");
                GeraChave(QStringLiteral("RUAS"));
                switch (c.fim) {
                case Fim::Excecao: throw std::runtime_error("falhou no meio");
                case Fim::ErroDeGravacao:
                    MunicipioRepetido(d);
                    if (AplicaAtualizacoes({d.cdsMunicipio}) == 0)
                        throw std::logic_error("o município deveria ser recusado");
                    break;
                case Fim::ParteSemConfirmar: {
                    TEscopoTransacao parte;
                    MudaUf(QStringLiteral("YY"));
                    break;
                }
                case Fim::SemConfirmar: break;
                }
                if (c.fim != Fim::SemConfirmar)
                    escopo.Confirma();
            } catch (const std::exception &e) {
                erro = QString::fromUtf8(e.what());
            }
            transacao = Transacao();
            pendentes = d.cdsLogradouro->changeCount();
            rua = Le(*d.cdsLogradouro, "CD_LOGRADOURO").toString() + u'|' + Le(*d.cdsLogradouro, "NOME").toString();
            d.cdsLogradouro->close();
            d.cdsMunicipio->close();
        });
        EXPECT_EQ(Uf(), QStringLiteral("SP")) << c.nome;
        EXPECT_EQ(Ruas(QStringLiteral("RUA DESFEITA")), QStringLiteral("0")) << c.nome;
        EXPECT_EQ(ChaveRuas(), QStringLiteral("3")) << c.nome;
        EXPECT_EQ(transacao, QStringLiteral("0/0")) << c.nome;
        // The street's dataset is back as before its save: the new row pending, key 0.
        EXPECT_EQ(pendentes, 1) << c.nome;
        EXPECT_EQ(rua, QStringLiteral("0|RUA DESFEITA")) << c.nome;
        switch (c.fim) {
        case Fim::Excecao: EXPECT_EQ(erro, QStringLiteral("falhou no meio")); break;
        case Fim::ErroDeGravacao:
        case Fim::ParteSemConfirmar:
            // The outermost Confirma refuses a scope already undone.
            EXPECT_TRUE(erro.startsWith(QStringLiteral("A operação foi desfeita"))) << c.nome << erro.toStdString();
            break;
        case Fim::SemConfirmar: EXPECT_TRUE(erro.isEmpty()) << erro.toStdString(); break;
        }
    }
}

// Once undone, a scope runs nothing more: outside its transaction each statement would
// commit alone, half of an operation the user was told did not happen.
TEST_F(EscopoTransacao, AnUndoneScopeRefusesEveryFurtherStatement)
{
    QStringList resultados;
    NaSessao([&] {
        Tdm &d = *dm();
        TEscopoTransacao escopo;
        MunicipioRepetido(d);
        resultados << QString::number(AplicaAtualizacoes({d.cdsMunicipio}));
        const auto tenta = [&](const std::function<void()> &passo) {
            try {
                passo();
                resultados << QStringLiteral("rodou");
            } catch (const EEscopoDesfeito &) {
                resultados << QStringLiteral("recusado");
            } catch (const data::Error &e) {
                resultados << (e.message().startsWith(QStringLiteral("[Server error: 6191]")) ? QStringLiteral("6191")
                                                                                                : e.message());
            }
        };
        tenta([] { MudaUf(QStringLiteral("XX")); });
        tenta([] { ExecutaSQLErro(QStringLiteral("UPDATE CADMUN SET UF = 'XX'")); });
        resultados << QString::number(ExecutaSQL(QStringLiteral("UPDATE CADMUN SET UF = 'XX'")));
        resultados << QString::number(ExecutaScripts({QStringLiteral("UPDATE CADMUN SET UF = 'XX'")}));
        tenta([] { GeraChave(QStringLiteral("RUAS")); });
        tenta([&] {
            RuaPendente(d, QStringLiteral("RUA RECUSADA"));
            AplicaAtualizacoes({d.cdsLogradouro});
        });
        tenta([] { TEscopoTransacao parte; });
        d.cdsLogradouro->close();
        d.cdsMunicipio->close();
    });
    EXPECT_EQ(resultados,
              (QStringList{"1", "recusado", "recusado", "0", "0", "6191", "recusado", "recusado"}));
    EXPECT_EQ(Uf(), QStringLiteral("SP"));
    EXPECT_EQ(Ruas(QStringLiteral("RUA RECUSADA")), QStringLiteral("0"));
    EXPECT_EQ(ChaveRuas(), QStringLiteral("3"));
}

// Outside a scope nothing changed: each save and statement commits on its own at once, and
// a scope that came and went leaves the next save as it was.
TEST_F(EscopoTransacao, OutsideAScopeEverySaveAndStatementCommitsAlone)
{
    QStringList vistoDeFora;
    NaSessao([&] {
        Tdm &d = *dm();
        {
            TEscopoTransacao escopo;
            escopo.Confirma();
        }
        MudaUf(QStringLiteral("XX"));
        vistoDeFora << Uf() << Transacao();
        RuaPendente(d, QStringLiteral("RUA AVULSA"));
        vistoDeFora << QString::number(AplicaAtualizacoes({d.cdsLogradouro}));
        vistoDeFora << Ruas(QStringLiteral("RUA AVULSA")) << Transacao();
        MunicipioRepetido(d);
        vistoDeFora << QString::number(AplicaAtualizacoes({d.cdsMunicipio})) << Transacao();
        d.cdsMunicipio->close();
    });
    EXPECT_EQ(vistoDeFora, (QStringList{"XX", "0/0", "0", "1", "0/0", "1", "0/0"}));
    // The refused save undid only itself.
    EXPECT_EQ(Ruas(QStringLiteral("RUA AVULSA")), QStringLiteral("1"));
}

// The photo database keeps its own transaction: a scope over the main connection neither
// holds nor undoes what a save there committed.
TEST_F(EscopoTransacao, OnlyTheMainConnectionJoins)
{
    int erros = -1;
    QString fotoDentro;
    NaSessao([&] {
        Tdm &d = *dm();
        try {
            TEscopoTransacao escopo;
            MudaUf(QStringLiteral("XX"));
            d.cdsGet_Foto->setCommandText(TFotos::Class().Get_SQL(TipoSQL::Vazio));
            d.cdsGet_Foto->OpenSetDataTo(*d.cdsPacFot);
            d.cdsPacFot->append();
            Poe(*d.cdsPacFot, "NMATRICULA", 9);
            d.cdsPacFot->post();
            erros = AplicaAtualizacoesFotos({d.cdsPacFot});
            fotoDentro = Linhas(QStringLiteral("SELECT COUNT(*) FROM FOTOS WHERE NMATRICULA = 9"), &bancos->fotos)
                             .value(0);
            throw std::runtime_error("desfaz o principal");
        } catch (const std::runtime_error &) {
        }
        d.cdsPacFot->close();
    });
    EXPECT_EQ(erros, 0);
    EXPECT_EQ(fotoDentro, QStringLiteral("1"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM FOTOS WHERE NMATRICULA = 9"), &bancos->fotos),
              QStringList{"1"});
    EXPECT_EQ(Uf(), QStringLiteral("SP"));
}

} // namespace
} // namespace gravacaotest
