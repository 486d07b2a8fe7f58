/*
 * Puts the database into a known state with direct SQL, then drives the requisition screen through
 * the session and reads back the boxes and rows that result. Setup stocks three bags on top of the
 * base fixture's state, and a test may insert further requisitions before opening the screen.
 * Opening it also marks where the unread messages begin; the box readers share and advance that
 * mark, so the order in which they are called decides what each one returns.
 */
#include "requisicoes_fixture.h"

#include "bloodbank/f_requisicao.h"

#include <QJsonDocument>

#include <cstdio>

namespace shelltest {

void RequisicoesTest::SetUp()
{
    CadastroTest::SetUp();
    InsereBolsa(QStringLiteral("B0000000004"), QStringLiteral("CH"));
    InsereBolsa(QStringLiteral("B0000000005"), QStringLiteral("CH"));
    InsereBolsa(QStringLiteral("B0000000006"), QStringLiteral("CH"));
}

void RequisicoesTest::TearDown()
{
    // Printed before the base teardown, while the session can still be read; `user` is tested
    // because a failure may come before a session exists.
    if (HasFailure() && user)
        std::fprintf(stderr, "mensagens:\n%s\n", qPrintable(user->messages().join(QLatin1Char('\n'))));
    CadastroTest::TearDown();
}

void RequisicoesTest::InsereBolsa(const QString &Codigo, const QString &Componente, const QString &Validade)
{
    Executa(QStringLiteral("INSERT INTO BS_BOLSA (CD_BOLSA, CD_ORIGEM, DT_ENTRADA, DT_VALIDADE, VOLUME, CD_ABORH, "
                           "CD_TIPO_COMPONENTE, FLG_STATUS) VALUES (:B, 1, '2026-01-02', CAST(:V AS DATE), 250, "
                           "'O+', :C, 'E')"),
            {{QStringLiteral("B"), Codigo}, {QStringLiteral("C"), Componente}, {QStringLiteral("V"), Validade}});
}

void RequisicoesTest::InsereRequisicao(int Unidade, int Numero, const QString &Data, const QString &Status,
                                       const QStringList &Componentes, const QList<std::pair<QString, QString>> &Bolsas)
{
    // Each row starts from a copy of this key, so its bindings hold only the parameters its own
    // statement names.
    const QVariantMap chave = {{QStringLiteral("U"), Unidade}, {QStringLiteral("N"), Numero}};
    QVariantMap cabecalho = chave;
    cabecalho.insert(QStringLiteral("D"), Data);
    cabecalho.insert(QStringLiteral("S"), Status);
    Executa(QStringLiteral("INSERT INTO BS_REQUISICAO (CD_UNIDADE, CD_REQUISICAO, DATA_PEDIDO, HORA_PEDIDO, "
                           "NMATRICULA, FLG_STATUS_REQ, FLG_PEDIDO_AMOSTRA) VALUES (:U, :N, CAST(:D AS DATE), "
                           "'09:00:00', 1, :S, 'P')"),
            cabecalho);
    for (const QString &componente : Componentes) {
        QVariantMap linha = chave;
        linha.insert(QStringLiteral("C"), componente);
        Executa(QStringLiteral("INSERT INTO BS_REQ_COMPONENTE (CD_UNIDADE, CD_REQUISICAO, CD_TIPO_COMPONENTE, QTD) "
                               "VALUES (:U, :N, :C, 1)"),
                linha);
    }
    // Each bag goes in without a status and is then moved to the one asked for. For
    // {"B0000000004", "I"} the update sets DATA_INSTALACAO to today and leaves DATA_EXCLUSAO null;
    // with "D" it is the other way round.
    for (const auto &[bolsa, situacao] : Bolsas) {
        QVariantMap linha = chave;
        linha.insert(QStringLiteral("B"), bolsa);
        Executa(QStringLiteral("INSERT INTO BS_REQ_BOLSA (CD_UNIDADE, CD_REQUISICAO, CD_BOLSA, FLG_FILTRO) "
                               "VALUES (:U, :N, :B, 'N')"),
                linha);
        // The insert alone already leaves the line as a reservation.
        if (situacao == u"R")
            continue;
        linha.insert(QStringLiteral("S"), situacao);
        Executa(QStringLiteral("UPDATE BS_REQ_BOLSA SET FLG_STATUS_BOLSA = :S, DATA_INSTALACAO = CASE WHEN :S = "
                               "'I' THEN CURRENT_DATE END, DATA_EXCLUSAO = CASE WHEN :S <> 'I' THEN CURRENT_DATE END "
                               "WHERE CD_UNIDADE = :U AND CD_REQUISICAO = :N AND CD_BOLSA = :B"),
                linha);
    }
}

void RequisicoesTest::Abre()
{
    ASSERT_NO_FATAL_FAILURE(AbreDoMenu(QStringLiteral("Bs_Requisicao"), QStringLiteral("frmRequisicoes")));
    m_caixasVistas = user->messages().size();
}

void RequisicoesTest::NaTela(const std::function<void(TfrmRequisicoes &)> &passo)
{
    NaSessao([&] {
        try {
            passo(*frmRequisicoes());
        } catch (const std::exception &) {
            // refused after its message, as the page's handler would be
        }
    });
}

QStringList RequisicoesTest::Caixas()
{
    // The list is copied and the mark moved before any OK is sent, so a box raised by an answer is
    // left for the next call. With five messages and a mark of 3, two texts are returned and OK is
    // answered twice.
    const QStringList todas = user->messages();
    const QStringList novas = todas.mid(m_caixasVistas);
    m_caixasVistas = todas.size();
    for (qsizetype i = 0; i < novas.size(); ++i)
        user->answer(QStringLiteral("OK"));
    return novas;
}

// Moving the mark to the end also skips earlier boxes not yet read, so call Caixas() first if
// their texts matter.
bool RequisicoesTest::Escolhe(const QString &Botao)
{
    // The question is the last box shown: what its answer brings is read by Caixas().
    m_caixasVistas = user->messages().size();
    return user->answer(Botao);
}

QString RequisicoesTest::IconeDaUltimaCaixa() const
{
    return user->properties(QStringLiteral("MessageBox.icon")).value("icon").toString();
}

QString RequisicoesTest::Valor(const QString &Sql)
{
    // Takes the first row only; a query that finds no row gives an empty string, unlike the
    // "<null>" of a NULL column.
    return Consulta(Sql).value(0);
}

QString RequisicoesTest::Situacao(const QString &Bolsa)
{
    return Valor(QStringLiteral("SELECT FLG_STATUS FROM BS_BOLSA WHERE CD_BOLSA = '%1'").arg(Bolsa));
}

} // namespace shelltest
