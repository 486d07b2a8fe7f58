#include "doadores_fixture.h"

#include "core/u_fonetica.h"

#include <QDate>

namespace shelltest {

void DoadoresTest::SetUp()
{
    RegistrosBs::SetUp();
    // The demo donor (1, a man, fit) and one donor of every other kind.
    Executa(QStringLiteral(
        "INSERT INTO BS_DOADOR (CD_DOADOR, NOME, NOME_FONETICO, SEXO, DATANASCIMENTO, STATUS) VALUES "
        "(2, 'MARIA APARECIDA LIMA', 'MARIA APARESIDA LIMA', 'F', '1985-04-10', 'APTO                ')"));
    Executa(
        QStringLiteral("INSERT INTO BS_DOADOR (CD_DOADOR, NOME, NOME_FONETICO, SEXO, DATANASCIMENTO, STATUS) VALUES "
                       "(3, 'MARCOS TEMPORARIO', 'MARKOS TENPORARIO', 'M', '1990-01-20', 'INAPTO TEMPORARIO   ')"));
    Executa(
        QStringLiteral("INSERT INTO BS_DOADOR (CD_DOADOR, NOME, NOME_FONETICO, SEXO, DATANASCIMENTO, STATUS) VALUES "
                       "(4, 'MARIA DEFINITIVA', 'MARIA DEFINITIVA', 'F', '1975-09-30', 'INAPTO DEFINITIVO')"));
    Executa(QStringLiteral("INSERT INTO BS_DOADOR (CD_DOADOR, NOME, NOME_FONETICO, DATANASCIMENTO, STATUS) VALUES "
                           "(5, 'SEM SEXO INFORMADO', 'SEN SEKSO INFORMADO', '2000-02-02', 'APTO')"));
    Executa(QStringLiteral("UPDATE PK SET ID = 5 WHERE TABELA = 'BS_DOADOR'"));
    // The donations other parts of the demo add are left out: the tests start from the
    // demo donor's five and count on from there.
    Executa(QStringLiteral("DELETE FROM BS_DOACAO WHERE CD_UNIDADE <> 1 OR CD_DOACAO > 5"));
    Executa(QStringLiteral("UPDATE OR INSERT INTO PK (TABELA, ID) VALUES ('BS_DOACAO-1', 5) MATCHING (TABELA)"));
    // The patients' phonetic keys as the register writes them (the demo's are typed by
    // hand), so the duplicate checks meet them.
    for (const QString &paciente : Consulta(QStringLiteral("SELECT NMATRICULA, NOME FROM CADSOCIAL")))
        Executa(QStringLiteral("UPDATE CADSOCIAL SET NOME_FONETICO = :CHAVE WHERE NMATRICULA = :NMATRICULA"),
                {{QStringLiteral("CHAVE"), Fonetica(paciente.section(u'|', 1), false)},
                 {QStringLiteral("NMATRICULA"), paciente.section(u'|', 0, 0).toInt()}});
    // The demo's donation dates follow the day its database was made, and a cached
    // database may have been made on an earlier day: they move to today's, the overdue
    // scheduled donation (4) ten days ago.
    const QStringList atraso = Consulta(
        QStringLiteral("SELECT (CURRENT_DATE - 10) - DT_DOACAO FROM BS_DOACAO WHERE CD_UNIDADE = 1 AND CD_DOACAO = 4"));
    ASSERT_EQ(atraso.size(), 1);
    Executa(QStringLiteral("UPDATE BS_DOACAO SET DT_DOACAO = DT_DOACAO + CAST(:DIAS AS INTEGER), "
                           "DT_PROXIMA = DT_PROXIMA + CAST(:DIAS AS INTEGER) "
                           "WHERE CD_UNIDADE = 1 AND CD_DOACAO <= 5"),
            {{QStringLiteral("DIAS"), atraso.first().toInt()}});
}

void DoadoresTest::PesquisaDoadores(const QString &Nome, const QString &Nascimento, const QString &Situacao)
{
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    ASSERT_TRUE(user->type(QStringLiteral("edNome"), Nome));
    ASSERT_TRUE(user->type(QStringLiteral("edNascimento"), Nascimento));
    ASSERT_TRUE(user->pick(QStringLiteral("cmbSituacao"), Situacao));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
}

void DoadoresTest::PesquisaDoacoes(const QString &Numeros)
{
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    ASSERT_TRUE(user->type(QStringLiteral("edCodigoReq"), Numeros));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
}

QStringList DoadoresTest::Doacoes(bool Novas)
{
    return Consulta(QStringLiteral("SELECT CD_UNIDADE, CD_DOACAO, DT_DOACAO, CD_DOADOR, FLG_SITUACAO, DT_PROXIMA, "
                                   "OBSERVACAO FROM BS_DOACAO %1 ORDER BY 1, 2")
                        .arg(Novas ? QStringLiteral("WHERE CD_UNIDADE <> 1 OR CD_DOACAO > 5") : QString()));
}

QString DoadoresTest::Dia(int Dias, const char *Formato)
{
    return QDate::currentDate().addDays(Dias).toString(QLatin1String(Formato));
}

} // namespace shelltest
