// The session's audit rows: one per row a provider applied (Log), and the free-text rows
// of entry into and exit from the module and of notes. Each row is written on the log
// connection by itself and committed at once, outside any save, so it stays when the save
// that wrote it is rolled back.
#include "core/data/u_dm_principal.h"

#include "core/shell/MainModule.h"
#include "core/data/u_auditoria.h"

QString PalavraAcao(TAcao acao)
{
    static const char *const palavras[] = {"INCLUIU", "ALTEROU", "EXCLUIU", "EXECUTOU", "ENTROU",
                                           "SAIU",    "SQL",     "ERRO",    "MSG"};
    return QString::fromLatin1(palavras[int(acao)]);
}

void Tdm::Log_SQL(const QString &Usuario, const QString &Log, TAcao Acao)
{
    qrLog->paramByName(QStringLiteral("USUARIO")).setValue(Usuario);
    qrLog->paramByName(QStringLiteral("ACAO")).setValue(PalavraAcao(Acao));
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
    Log_SQL(Usuario,
            QStringLiteral("ENTROU NO MÓDULO ") + Modulo + QStringLiteral(" (Web) -> ") + Unidade_Codigo + "-" +
                Unidade_Nome,
            TAcao::acMsg);
}

void Tdm::Log_Logout_Modulo(const QString &, const QString &Usuario, const QString &Unidade_Nome,
                            const QString &Unidade_Codigo, const QString &Modulo)
{
    Log_SQL(Usuario,
            QStringLiteral("SAIU DO MÓDULO ") + Modulo + QStringLiteral(" (Web) -> ") + Unidade_Codigo + "-" +
                Unidade_Nome,
            TAcao::acMsg);
}

// The key columns of a table as the log lists them, read once per table and session.
QStringList Tdm::ColunasChaveLog(const QString &Tabela)
{
    if (const auto it = m_chavesLog.constFind(Tabela); it != m_chavesLog.cend())
        return *it;
    qrPK->close();
    qrPK->paramByName(QStringLiteral("TABELA")).setValue(Tabela);
    qrPK->open();
    QStringList colunas;
    for (qrPK->first(); !qrPK->eof(); qrPK->next())
        colunas << qrPK->fieldByName(QStringLiteral("CAMPO"))->asString().trimmed();
    qrPK->close();
    m_chavesLog.insert(Tabela, colunas);
    return colunas;
}

void Tdm::Log(const QString &Usuario, const QString &Tabela, data::UpdateKind UpdateKind, data::DataSet &DataSet)
{
    if (!TemMudancaLog(UpdateKind, DataSet))
        return;
    const QString tabela = Tabela.trimmed().toUpper();
    const QStringList &secretas = uMM()->Config().ColunasSecretasLog;
    const QString chave = LinhaChaveLog(ColunasChaveLog(tabela), UpdateKind, DataSet, secretas);
    static const TAcao acoes[] = {TAcao::acAlterou, TAcao::acIncluiu, TAcao::acExcluiu};
    qrLog->paramByName(QStringLiteral("USUARIO")).setValue(Usuario.left(30));
    qrLog->paramByName(QStringLiteral("ACAO")).setValue(PalavraAcao(acoes[int(UpdateKind)]));
    qrLog->paramByName(QStringLiteral("TABELA")).setValue(tabela);
    qrLog->paramByName(QStringLiteral("LOG")).setValue(CorpoLog(chave, UpdateKind, DataSet, secretas));
    qrLog->execSQL();
}

QString Tdm::NewValueString(const data::Field &Campo)
{
    if (!Campo.isNull())
        return Campo.asString();
    const QVariant antigo = Campo.oldValue();
    return antigo.isNull() ? QString() : antigo.toString();
}
