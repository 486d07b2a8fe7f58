#pragma once
// What the tests of the requisition screen share: the development run's administrator
// (unit 1) with the screen opened from the menu, on the demo database (requisition 1 of
// unit 1 finalised: B0000000001 installed, B0000000002 back in stock) plus bags of its own
// in stock, and readers of the boxes the page got and of the rows the database holds.

#include "cadastro_fixture.h"

#include <functional>

class TfrmRequisicoes;

namespace shelltest {

class RequisicoesTest : public CadastroTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The demo's requisition 1 of unit 1.
    QStringList Demonstracao() const override
    {
        return {QStringLiteral("db/demo/10-demo.sql"), QStringLiteral("db/demo/23-requisicoes.sql")};
    }

    // A bag in stock of that component, expiring on `Validade` ("yyyy-MM-dd").
    void InsereBolsa(const QString &Codigo, const QString &Componente,
                     const QString &Validade = QStringLiteral("2030-01-01"));
    // A requisition of the unit requested on `Data` ("yyyy-MM-dd") for patient 1, with one
    // component line of each component given, and lines holding the bags with their status
    // (written as the screen writes them: reserved first, then changed).
    void InsereRequisicao(int Unidade, int Numero, const QString &Data, const QString &Status,
                          const QStringList &Componentes = {}, const QList<std::pair<QString, QString>> &Bolsas = {});

    // The administrator's session with the screen shown.
    void Abre();
    // Runs `passo` on the screen in the session; a refusal thrown there (an abort after a
    // message) is swallowed, as the page's dispatcher does.
    void NaTela(const std::function<void(TfrmRequisicoes &)> &passo);
    // Texts of the boxes shown since the last call, each closed with its OK.
    QStringList Caixas();
    // Answers the question on top with that button; its text is not one of Caixas().
    bool Escolhe(const QString &Botao);
    // The icon of the last box ("alert", "information", "error").
    QString IconeDaUltimaCaixa() const;
    // One value of the database ("<null>" for NULL).
    QString Valor(const QString &Sql);
    QString Situacao(const QString &Bolsa);

private:
    qsizetype m_caixasVistas = 0;
};

} // namespace shelltest
