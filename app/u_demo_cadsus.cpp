/*
 * Reads a login and a client certificate from plain files and stores them in one settings row with
 * a single UPDATE. Le turns each file into bytes, and the files are checked before the database is
 * opened, so an incomplete folder costs no connection.
 */
#include "app/u_demo_cadsus.h"

#include "app/u_config_servidor.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QDir>
#include <QFile>

namespace {

// A file that cannot be opened reads as empty, the same as an empty one; the caller decides which
// files it cannot do without.
QByteArray Le(const QDir &pasta, const char *nome)
{
    QFile f(pasta.filePath(QLatin1String(nome)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void PreencheDemonstracaoCadsus(const TConfigServidor &config, const QString &pasta)
{
    const QDir origem(pasta);
    const QList<QByteArray> credenciais = Le(origem, "credenciais.txt").split('\n');
    const QByteArray pfx = Le(origem, "cliente.pfx");
    // split gives one element even for empty input, so a missing credenciais.txt has size 1 and
    // stops here.
    if (credenciais.size() < 2 || pfx.isEmpty())
        return;
    fb::Connection conexao(config.ConexaoAdministrador(config.BancoSaude));
    fb::Transaction t(conexao);
    t.begin();
    fb::Statement st(conexao, &t);
    // The condition on CR_ARQUIVO makes a second run change nothing, since the first filled that
    // column.
    st.prepare(QStringLiteral(
        "UPDATE DADOSMUNICIPIOS SET CNS_USUARIO = :USUARIO, CNS_SENHA = :SENHA, CR_ARQUIVO = :ARQUIVO, CR_SENHA = "
        ":SENHA_PFX, CR_ID = :ID, CR_VENCIMENTO = :VENCIMENTO, CR_CPF_CNPJ = '11222333000181' WHERE CONT = 1 AND "
        "CR_ARQUIVO IS NULL"));
    st.setParam(QStringLiteral("USUARIO"), QString::fromUtf8(credenciais.at(0).trimmed()));
    st.setParam(QStringLiteral("SENHA"), QString::fromUtf8(credenciais.at(1).trimmed()));
    st.setParam(QStringLiteral("ARQUIVO"), pfx);
    st.setParam(QStringLiteral("SENHA_PFX"), QString::fromUtf8(Le(origem, "senha.txt")));
    st.setParam(QStringLiteral("ID"), QString::fromUtf8(Le(origem, "cliente.id").trimmed()));
    st.setParam(QStringLiteral("VENCIMENTO"), QString::fromUtf8(Le(origem, "cliente.data").trimmed()));
    st.execute();
    t.commit();
}
