#pragma once
// What the tests of the bag labels and the blood-bank reports share: the development run's
// administrator in the first unit, a print screen opened from the menu, its PDF read back
// with poppler, and the rows the tests build for themselves (bags of an origin of their
// own, requisitions with their lines, donors and donations), dated far from the demo's rows
// so a period or the origin keeps them apart.

#include "cadastro_fixture.h"

#include "tests/report/pdf_probe.h"

#include <QVariantMap>

namespace shelltest {

class RelatoriosBs : public CadastroTest {
protected:
    // The origin of the tests' own bags.
    static constexpr int OrigemTeste = 90;

    void SetUp() override;

    // The message box on top: its text, then closed with its OK; empty when none shows.
    QString FechaCaixa();

    // A bag of the tests' origin in stock; dates "yyyy-MM-dd".
    void Bolsa(const QString &Codigo, const QString &Aborh, const QString &Componente, const QString &Entrada,
               const QString &Validade, double Volume = 250);
    // The bag discarded from stock on that date, with exclusion type and motive.
    void Descarta(const QString &Codigo, const QString &Data, int Tipo = 1, int Motivo = 1);
    // A patient of the register with that sex (empty: none recorded).
    void Paciente(int Numero, const QString &Nome, const QString &Sexo);
    // A requisition of the unit for the patient, requested on that date.
    void Requisicao(int Unidade, int Numero, int Paciente, const QString &Data);
    // A line of the requisition holding the bag with that status, with more columns of
    // BS_REQ_BOLSA by name.
    void Linha(int Unidade, int Numero, const QString &Bolsa, const QString &Status, const QVariantMap &Mais = {});
    void Doador(int Codigo, const QString &Nome);
    void Doacao(int Unidade, int Codigo, int Doador, const QString &Data, const QString &Hora, const QString &Situacao);
};

} // namespace shelltest
