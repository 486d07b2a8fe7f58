/*
 * Drives a session through the simulated page and reads back what came of it, from the page, the
 * printed PDF and the health database. AbreDoMenu signs in first and leaves the wanted screen on
 * top; the other page steps then act on it through user. Database reads open a transaction of
 * their own on a given connection, so they see only what has been committed. A fatal check ends
 * just the step it is in, so a test that must stop with it wraps the call in
 * ASSERT_NO_FATAL_FAILURE.
 */
#include "cadastro_fixture.h"

#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "reports/f_impressao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace shelltest {

void CadastroTest::IniciaAdministrador()
{
    config.ModoDesign = true;
    Inicia(QUrlQuery());
    ASSERT_TRUE(user->click(QStringLiteral("btnok")));
}

void CadastroTest::AbreDoMenu(const QString &Acao, const QString &Tela)
{
    // Without the wrapper, a failed sign-in would end only IniciaAdministrador and the menu click
    // would still be tried.
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), Acao));
    ASSERT_EQ(user->topForm(), Tela);
}

QString CadastroTest::Imprime()
{
    const QString tela = user->topForm();
    // The name is read before the click, because the viewer takes the top place once it shows.
    if (!user->click(tela + QStringLiteral(".btnImprimir")) || user->topForm() != u"frmImpressao")
        return {};
    QString arquivo;
    // The path is taken inside the session and before btnSair, while the viewer is still open.
    NaSessao([&] { arquivo = frmImpressao()->Arquivo; });
    user->click(QStringLiteral("frmImpressao.btnSair"));
    return arquivo;
}

QString CadastroTest::Texto(const QString &Pdf)
{
    QProcess pdf;
    pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Pdf, QStringLiteral("-")});
    // No time limit; a pdftotext that could not start also ends here, with an empty text.
    if (!pdf.waitForFinished(-1))
        return {};
    QStringList linhas;
    for (const QString &linha : QString::fromUtf8(pdf.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!linha.trimmed().isEmpty())
            linhas << linha.simplified();
    return linhas.join(QLatin1Char('\n'));
}

bool CadastroTest::NaPagina(const QString &Folha, const QString &Paginas) const
{
    // The page control's "active" holds the id of the page shown, so the two ids are compared.
    return user->properties(Paginas).value("active").toInt() == user->properties(Folha).value("id").toInt();
}

void CadastroTest::Pesquisa(const QString &Texto)
{
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    ASSERT_TRUE(user->type(QStringLiteral("edLogin"), Texto));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
}

QStringList CadastroTest::Lista() const
{
    QStringList linhas;
    for (const QStringList &l : user->gridRows(QStringLiteral("dbgLista")))
        linhas << l.join(QLatin1Char('|'));
    return linhas;
}

QString CadastroTest::Estilo(const QString &Grade, int Linha, int Coluna, const char *Chave) const
{
    // Walks rows[Linha].c[Coluna][Chave]; a missing row, cell or key ends as an empty string.
    return user->properties(Grade)
        .value("rows")
        .toArray()
        .at(Linha)
        .toObject()
        .value("c")
        .toArray()
        .at(Coluna)
        .toObject()
        .value(QLatin1String(Chave))
        .toString();
}

QStringList CadastroTest::Consulta(const QString &Sql)
{
    return ConsultaEm(bancos->saude.connection(), Sql);
}

QStringList CadastroTest::ConsultaEm(fb::Connection &Conexao, const QString &Sql)
{
    fb::Transaction t(Conexao);
    t.begin();
    fb::Statement st(Conexao, &t);
    st.prepare(Sql);
    st.execute();
    QStringList linhas;
    while (st.next()) {
        QStringList colunas;
        // NULL and empty text stay apart: 5, NULL and '' give "5|<null>|".
        for (int i = 0; i < st.columnCount(); ++i)
            colunas << (st.value(i).isNull() ? QStringLiteral("<null>") : st.value(i).toString());
        linhas << colunas.join(QLatin1Char('|'));
    }
    t.commit();
    return linhas;
}

QStringList CadastroTest::DireitosNoBanco(int Titular)
{
    return Consulta(QStringLiteral("SELECT OPCAO, INC, ALT, EXC FROM PERMISSAO WHERE CODIGO = %1 AND MODULO = 'BS' "
                                   "ORDER BY OPCAO")
                        .arg(Titular));
}

void CadastroTest::DigitaESai(const QString &Campo, const QString &Texto)
{
    ASSERT_TRUE(user->type(Campo, Texto));
    // The exit event is built by hand, with the next sequence number and the ids of the form and
    // the field.
    const QJsonObject saida{{"seq", double(user->nextSeq())},
                            {"form", user->properties(user->topForm()).value("id")},
                            {"control", user->properties(Campo).value("id")},
                            {"type", "exit"}};
    ASSERT_TRUE(user->sendRaw(QJsonDocument(saida).toJson(QJsonDocument::Compact))) << "the session gave no answer";
}

void CadastroTest::Responde(const QString &Texto, const QString &Botao)
{
    EXPECT_EQ(user->lastMessage(), Texto);
    // The box is answered even when its text differs, so it does not stay open over the next
    // steps.
    EXPECT_TRUE(user->answer(Botao)) << Texto.toStdString();
}

} // namespace shelltest
