#pragma once
// The layout manager's tests: the print tests' session (impressao_fixture.h) with a package
// password of the tests, the manager opened over the list screen, and the packages the
// tests make: written by the report object itself, or put together file by file.

#include "impressao_fixture.h"

#include "reports/u_config_layout.h"

namespace impressaotest {

// What a hand-made package holds.
struct ConteudoPacote {
    QString formName = QStringLiteral("LIS_USUARIOS");
    QString reportName = QStringLiteral("repLista");
    QByteArray modelo = LayoutArmazenado().xml(); // the template, REPORTNAME + ".RTM"
    bool comCabecalho = true;
    QString senha; // empty: the tests' package password
};

class GerenciadorTest : public ImpressaoTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static TConfigLayout Config();
    // The manager of the list screen's origin LIS_USUARIOS over the list screen.
    void Abre();
    // Answers the name prompt with `texto` (OK).
    bool Responde(const QString &texto);
    // The stored layouts: NOME|DESCRICAO|ORIGEM|FLG_PADRAO, by description and key.
    QStringList Linhas();
    QByteArray LayoutDe(const QString &nome);
    void GravaLayoutDescrito(const QString &nome, const QString &descricao, const QString &padrao,
                             const QByteArray &layout = LayoutArmazenado().xml());
    // A package made of files, in the test's folder; its bytes.
    QByteArray Pacote(const ConteudoPacote &conteudo);
    // The files of a package, extracted into a new folder of the test (empty when refused).
    QString Extrai(const QString &pacote);
    // The folders extractions of the session left in its cache folder.
    QStringList PastasDeExtracao() const;
    QString PastaDoTeste() const;
};

} // namespace impressaotest
