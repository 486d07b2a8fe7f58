// The session's free-text audit rows: entry into and exit from the module, notes. Each
// row is written on the log connection by itself and committed at once, outside any save.
#include "core/u_dm_principal.h"

QString PalavraAcao(TAcao acao)
{
    // The action's numeric value is the index, so the words must stay in the order of TAcao and
    // cover each of its values.
    static const char *const palavras[] = {"INCLUIU", "ALTEROU", "EXCLUIU", "EXECUTOU", "ENTROU",
                                           "SAIU",    "SQL",     "ERRO",    "MSG"};
    return QString::fromLatin1(palavras[int(acao)]);
}

void Tdm::Log_SQL(const QString &Usuario, const QString &Log, TAcao Acao)
{
    // The one qrLog serves every row, so all four parameters are set each time; otherwise a value
    // from the previous row would be written again.
    qrLog->paramByName(QStringLiteral("USUARIO")).setValue(Usuario);
    qrLog->paramByName(QStringLiteral("ACAO")).setValue(PalavraAcao(Acao));
    // Free-text rows belong to no table: the column is written as null.
    qrLog->paramByName(QStringLiteral("TABELA")).clear();
    qrLog->paramByName(QStringLiteral("LOG")).setValue(Log + QStringLiteral(" (Web)"));
    qrLog->execSQL();
}

void Tdm::Log_SQL_Simples(const QString &Usuario, const QString &Log)
{
    Log_SQL(Usuario, Log, TAcao::acSQL);
}

void Tdm::Log_Login_Modulo(const QString &, const QString &Usuario, const QString &Unidade_Nome,
                           const QString &Unidade_Codigo, const QString &Modulo)
{
    // The row is stored as a message, so an entry is told from other messages by the opening words
    // of its text. The unit follows the arrow as code, "-" and name.
    Log_SQL(Usuario, QStringLiteral("ENTROU NO MÓDULO ") + Modulo + QStringLiteral(" (Web) -> ") + Unidade_Codigo + "-"
                         + Unidade_Nome,
            TAcao::acMsg);
}

void Tdm::Log_Logout_Modulo(const QString &, const QString &Usuario, const QString &Unidade_Nome,
                            const QString &Unidade_Codigo, const QString &Modulo)
{
    Log_SQL(Usuario, QStringLiteral("SAIU DO MÓDULO ") + Modulo + QStringLiteral(" (Web) -> ") + Unidade_Codigo + "-"
                         + Unidade_Nome,
            TAcao::acMsg);
}
