#include "registers_fixture.h"

#include "reports/f_impressao.h"

#include <QJsonDocument>
#include <QProcess>

namespace shelltest {

void RegistrosBs::AbreDoMenu(const QString &Acao, const QString &Tela)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), Acao));
    ASSERT_EQ(user->topForm(), Tela);
}

void RegistrosBs::PesquisaDescricao(const QString &Texto)
{
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    ASSERT_TRUE(user->type(QStringLiteral("edNome"), Texto));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
}

TCaixa RegistrosBs::Caixa() const
{
    return {user->text(QStringLiteral("MessageBox")),
            user->properties(QStringLiteral("MessageBox.icon")).value("icon").toString(),
            user->text(QStringLiteral("MessageBox.text"))};
}

QString RegistrosBs::Imprime()
{
    const QString tela = user->topForm();
    if (!user->click(tela + QStringLiteral(".btnImprimir")) || user->topForm() != u"frmImpressao")
        return {};
    QString arquivo;
    NaSessao([&] { arquivo = frmImpressao()->Arquivo; });
    user->click(QStringLiteral("frmImpressao.btnSair"));
    QProcess pdf;
    pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!pdf.waitForFinished(-1))
        return {};
    QStringList linhas;
    for (const QString &linha : QString::fromUtf8(pdf.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!linha.trimmed().isEmpty())
            linhas << linha.simplified();
    return linhas.join(QLatin1Char('\n'));
}

QStringList RegistrosBs::Linhas(const QString &Tabela, const QString &Chave, const QString &Descricao)
{
    return Consulta(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY 1").arg(Chave, Descricao, Tabela));
}

} // namespace shelltest
