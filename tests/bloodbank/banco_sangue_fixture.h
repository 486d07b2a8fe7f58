#pragma once
// The blood bank's data tests: a settled session of the demo's receptionist (login
// "recepcao", unit 1) and what they do through the session's blood-bank data module as a
// screen would: load a dataset by a table class's query kind, add or change rows, save.

#include "cadastro_fixture.h"

#include "bloodbank/u_dm_banco_sangue.h"

#include <QVariantMap>

class TClasse_Base;

namespace bstest {

// A client dataset of the module, named by its member.
using Conjunto = data::ClientDataSet *TdmBS::*;

// What a save left: its errors and the key the saved row shows afterwards.
struct Gravado {
    int erros = -1;
    QString chave;
};

class BancoSangueTest : public shelltest::CadastroTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The numbering tests go on from the demo's donations and requisition.
    QStringList Demonstracao() const override
    {
        return {QStringLiteral("db/demo/10-demo.sql"), QStringLiteral("db/demo/22-doacoes.sql"),
                QStringLiteral("db/demo/23-requisicoes.sql")};
    }

    // Loads the dataset with the class's query of that kind (load path of the screens).
    static void Carrega(data::ClientDataSet &cds, const TClasse_Base &classe, int tipo, const QVariantMap &params = {});
    // In the session: the empty set of the class, one row appended (new-record defaults)
    // with these values, posted and saved alone; the row's key column read back.
    Gravado Insere(Conjunto cds, const TClasse_Base &classe, const QString &chave, const QVariantMap &valores);
    // In the session: the row of the key loaded (kind 2), deleted and saved.
    int Exclui(Conjunto cds, const TClasse_Base &classe, const QVariantMap &chave);
    // The audit rows of one table: "USUARIO|ACAO|LOG", oldest first.
    QStringList Auditoria(const QString &tabela);

};

// A client dataset for the requisition's component or bag lines ("cdsReqC", "cdsReqB"),
// saving through the module's dspReqC or dspReqB as the requisition screen's do; made once
// per session.
data::ClientDataSet &LinhasDaRequisicao(const QString &nome);

} // namespace bstest
