#pragma once
// What the tests of the bag search and the bag traceability share: the administrator's
// session (unit 1) on the demo database, more bags of the stock, and requisitions of any
// unit holding them. Statuses other than "E" come as the database makes them: a line of a
// requisition reserves or installs its bag, the stock discards one that no line holds.

#include "cadastro_fixture.h"

namespace shelltest {

class BolsasTest : public CadastroTest {
protected:
    static void SetUpTestSuite() { Registro(); }
    // The demo's requisition is undone (its lines first, as a delete of the screen does):
    // these tests start from the demo's three bags in stock.
    void SetUp() override;

    // A bag in stock, origin 1, entered on 2026-12-02.
    void InsereBolsa(const QString &Codigo, const QString &Aborh, const QString &Componente);
    // The bag discarded from stock ("D").
    void DescartaBolsa(const QString &Codigo);
    // A requisition of the unit requested at that moment ("yyyy-MM-dd", "HH:mm:ss").
    void InsereRequisicao(int Unidade, int Numero, const QString &Data, const QString &Hora);
    // A line of the requisition holding the bag with that status ("E": already returned).
    void InsereLinha(int Unidade, int Numero, const QString &Bolsa, const QString &Status);
    // A date column of a bag as the screens show it ("dd/mm/yyyy"): the demo's bags are
    // dated from the day the demo database was built.
    QString DataDaBolsa(const QString &Bolsa, const QString &Coluna);
    // Cells of one column of the grid's page.
    QStringList Coluna(const QString &Grade, int Indice) const;
};

} // namespace shelltest
