/*
 * Sets up donors of differing sex and fitness, drives the search page of the donor and donation
 * screens, and reads donations back from the database. SetUp must run first, as the searches act
 * on its session and count on its donors.
 */
#include "doadores_fixture.h"

#include <QDate>

namespace shelltest {

void DoadoresTest::SetUp()
{
    RegistrosBs::SetUp();
    // The demo donor (1, a man, fit) and one donor of every other kind.
    Executa(QStringLiteral(
        "INSERT INTO BS_DOADOR (CD_DOADOR, NOME, NOME_FONETICO, SEXO, DATANASCIMENTO, STATUS) VALUES "
        "(2, 'MARIA APARECIDA LIMA', 'MARIA APARESIDA LIMA', 'F', '1985-04-10', 'APTO                ')"));
    // This status carries trailing blanks while donor 4's does not, so the tests meet both stored
    // forms.
    Executa(
        QStringLiteral("INSERT INTO BS_DOADOR (CD_DOADOR, NOME, NOME_FONETICO, SEXO, DATANASCIMENTO, STATUS) VALUES "
                       "(3, 'MARCOS TEMPORARIO', 'MARKOS TENPORARIO', 'M', '1990-01-20', 'INAPTO TEMPORARIO   ')"));
    Executa(
        QStringLiteral("INSERT INTO BS_DOADOR (CD_DOADOR, NOME, NOME_FONETICO, SEXO, DATANASCIMENTO, STATUS) VALUES "
                       "(4, 'MARIA DEFINITIVA', 'MARIA DEFINITIVA', 'F', '1975-09-30', 'INAPTO DEFINITIVO')"));
    Executa(QStringLiteral("INSERT INTO BS_DOADOR (CD_DOADOR, NOME, NOME_FONETICO, DATANASCIMENTO, STATUS) VALUES "
                           "(5, 'SEM SEXO INFORMADO', 'SEN SEKSO INFORMADO', '2000-02-02', 'APTO')"));
    // Keys 2 to 5 were written by hand, so the counter is moved up to match; otherwise the next
    // saved donor could be given a key already taken.
    Executa(QStringLiteral("UPDATE PK SET ID = 5 WHERE TABELA = 'BS_DOADOR'"));
}

// A failed ASSERT returns only from this helper; a caller that must stop has to check for the
// fatal failure itself.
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
    // Only this criterion is typed; the page's other fields keep what they held.
    ASSERT_TRUE(user->type(QStringLiteral("edCodigoReq"), Numeros));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
}

QStringList DoadoresTest::Doacoes(bool Novas)
{
    // With Novas, unit 1's donations up to 5 are left out: its number 6 is listed, and so is
    // number 3 of another unit.
    return Consulta(QStringLiteral("SELECT CD_UNIDADE, CD_DOACAO, DT_DOACAO, CD_DOADOR, FLG_SITUACAO, DT_PROXIMA, "
                                   "OBSERVACAO FROM BS_DOACAO %1 ORDER BY 1, 2")
                        .arg(Novas ? QStringLiteral("WHERE CD_UNIDADE <> 1 OR CD_DOACAO > 5") : QString()));
}

QString DoadoresTest::Dia(int Dias, const char *Formato)
{
    // Counted from today, so -1 is yesterday; calls on either side of midnight differ by a day.
    return QDate::currentDate().addDays(Dias).toString(QLatin1String(Formato));
}

} // namespace shelltest
