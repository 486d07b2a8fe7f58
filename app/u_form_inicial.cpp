#include "app/u_form_inicial.h"

#include "core/u_trata_erros.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/error.h"

#include <QDebug>

namespace {

// Written before the server starts, only read by sessions afterwards.
fb::ConnectionParams &banco()
{
    static fb::ConnectionParams params;
    return params;
}

QString VersaoServidor()
{
    try {
        fb::Connection conexao(banco());
        const QString versao = conexao.serverVersion().trimmed();
        conexao.close();
        return versao;
    } catch (const fb::Error &e) {
        // The details stay in the server's log; the page gets a plain sentence.
        qWarning().noquote() << "Conexão com o banco de saúde falhou:" << OcultaSegredos(e.message());
        return QStringLiteral("Não foi possível conectar ao banco de dados.");
    }
}

} // namespace

void TFormInicial::DefineBanco(const fb::ConnectionParams &params)
{
    banco() = params;
}

TFormInicial::TFormInicial()
{
    setName(QStringLiteral("MainForm"));
    setText(QStringLiteral("Banco de Sangue"));
    lblTitulo = add<web::Label>(QStringLiteral("lblTitulo"));
    lblTitulo->setText(QStringLiteral("Banco de Sangue"));
    lblVersaoFirebird = add<web::Label>(QStringLiteral("lblVersaoFirebird"));
    lblVersaoFirebird->setText(VersaoServidor());
}
