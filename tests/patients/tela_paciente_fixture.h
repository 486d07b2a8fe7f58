#pragma once
// What the tests of the patient screen share: the demo's patients (db/demo/26-pacientes.sql:
// one woman registered twice under two spellings, valid and invalid documents, insurers
// with plans) over the address and medicine rows, the screen opened from the menu by the
// administrator, its search boxes, a new patient's mandatory fields, and readers of the
// session's datasets and of the photo database.

#include "pacientes_fixture.h"

#include <QMap>

namespace shelltest {

class TelaPaciente : public CadastrosPaciente {
protected:
    QStringList Demonstracao() const override
    {
        return {QStringLiteral("db/demo/10-demo.sql"), QStringLiteral("db/demo/25-enderecos-medicamentos.sql"),
                QStringLiteral("db/demo/26-pacientes.sql")};
    }
    // The administrator's session (unit 1) with the patient screen from the menu.
    void AbrePacientes();
    // Empties the nine search boxes, types those given (box name -> text) and presses
    // "Pesquisa".
    void PesquisaPor(const QMap<QString, QString> &Caixas);
    // The list's patient numbers, in the list's order.
    QStringList Matriculas() const;
    // "Inserir", then the three mandatory fields typed (each left, its checks run); the
    // questions of the duplicate checks, if any, answered No.
    void IncluiPaciente(const QString &Nome, const QString &Nascimento, const QString &Mae);
    // "Salvar", answering the boxes that come (questions with Sim) until the success
    // message or another, which is returned (the success message included), answered.
    QString Salva();
    // A value of Tdm's dataset of that name (cdsPaciente, cdsPacUni, cdsPacFot) or the
    // screen's cdsPacUso, current row, read in the session; "<fechado>" when closed.
    QString Valor(const QString &DataSet, const QString &Coluna);
    // Rows of a query on the photo database, as Consulta.
    QStringList ConsultaFotos(const QString &Sql);
    // A statement on the photo database as its owner (a photo row or a trigger of a test).
    void ExecutaFotosComoDono(const QString &Sql);
    // A small JPEG picture (w x h).
    static QByteArray Jpeg(int Largura = 32, int Altura = 24);
    // Every message shown since the last call but the ones answered with Responde.
    QStringList Mensagens() { return NovasMensagens(); }
};

} // namespace shelltest
