#include "core/u_gera_chave.h"

#include "core/u_dm_principal.h"
#include "platform/data/database.h"
#include "platform/data/error.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "tables/u_classe_pk.h"
#include "tables/u_classe_rdbdatabase.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <optional>

namespace {

// Sessions that keep meeting each other give up after this many reads, or once the
// waits together took the connection's lock timeout (a competitor that holds the row that
// long is not about to let go); the caller's save then fails with the 6191 text instead
// of spinning or hanging.
constexpr int MaxTentativas = 25;

const QString Erro6191 = QStringLiteral("[Server error: 6191] Erro ao gerar identificador de registro!");

struct Comando {
    data::Database &banco;

    using Parametros = std::initializer_list<std::pair<const char *, QVariant>>;

    // Runs the statement with its parameters, in the active transaction (or its own).
    static void Executa(fb::Statement &st, const QString &sql, Parametros parametros)
    {
        st.prepare(sql);
        for (const auto &[nome, valor] : parametros)
            st.setParam(QString::fromLatin1(nome), valor);
        st.execute();
    }
    qint64 Executa(const QString &sql, Parametros parametros) const
    {
        fb::Statement st(banco.connection(), banco.transaction());
        Executa(st, sql, parametros);
        const qint64 linhas = st.rowsAffected();
        st.close();
        return linhas;
    }
    // The first column of the first row; std::nullopt when there is no row.
    std::optional<QVariant> Valor(const QString &sql, Parametros parametros) const
    {
        fb::Statement st(banco.connection(), banco.transaction());
        Executa(st, sql, parametros);
        std::optional<QVariant> valor;
        if (st.next())
            valor = st.value(0);
        st.close();
        return valor;
    }
};

// Names read from the catalogue go into the seed query as identifiers: only plain ones
// are taken, and they are quoted.
bool IdentificadorSimples(const QString &nome)
{
    static const QRegularExpression simples(QStringLiteral("^[A-Z][A-Z0-9_$]{0,62}$"));
    return simples.match(nome).hasMatch();
}

QString Aspas(const QString &identificador)
{
    return u'"' + QString(identificador).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The first number of a key name: after the table's highest key when the name is a table
// with a one-column primary key, else 1.
int Semente(const Comando &c, const QString &tabela)
{
    const std::optional<QVariant> total = c.Valor(TRdbdatabase::Class().Get_SQL(11), {{"TABELA", tabela}});
    if (!total || total->isNull() || total->toInt() != 1)
        return 1;
    const QString coluna =
        c.Valor(TRdbdatabase::Class().Get_SQL(12), {{"TABELA", tabela}}).value_or(QVariant()).toString().trimmed();
    if (!IdentificadorSimples(tabela) || !IdentificadorSimples(coluna))
        return 1;
    const std::optional<QVariant> maximo =
        c.Valor(QStringLiteral("SELECT MAX(%1) FROM %2").arg(Aspas(coluna), Aspas(tabela)), {});
    return !maximo || maximo->isNull() ? 1 : maximo->toInt() + 1;
}

// Another session's work in the way: read again and retry.
bool OutraSessao(const fb::Error &e)
{
    return e.isUpdateConflict() || e.isLockTimeout() || e.isDeadlock() || e.isUniqueViolation();
}

// One try: the number, or std::nullopt when another session moved the row meanwhile.
std::optional<int> Tenta(const Comando &c, const QString &tabela)
{
    const std::optional<QVariant> id = c.Valor(TPk::Class().Get_SQL(3), {{"TABELA", tabela}});
    if (!id) {
        const int numero = Semente(c, tabela);
        c.Executa(QStringLiteral("INSERT INTO PK (TABELA, ID) VALUES (:TABELA, :ID)"),
                  {{"TABELA", tabela}, {"ID", numero}});
        return numero;
    }
    if (id->isNull()) {
        if (c.Executa(QStringLiteral("UPDATE PK SET ID = 1 WHERE TABELA = :TABELA AND ID IS NULL"),
                      {{"TABELA", tabela}}) == 1)
            return 1;
        return std::nullopt;
    }
    const int atual = id->toInt();
    if (c.Executa(QStringLiteral("UPDATE PK SET ID = :NOVO WHERE TABELA = :TABELA AND ID = :ATUAL"),
                  {{"NOVO", atual + 1}, {"TABELA", tabela}, {"ATUAL", atual}}) == 1)
        return atual + 1;
    return std::nullopt;
}

} // namespace

int GeraChave(data::Database &Banco, const QString &Tabela)
{
    const QString tabela = Tabela.toUpper();
    const Comando c{Banco};
    const int espera = Banco.connection().params().lockTimeoutSeconds;
    QElapsedTimer relogio;
    relogio.start();
    try {
        for (int tentativa = 0; tentativa < MaxTentativas; ++tentativa) {
            try {
                if (const std::optional<int> numero = Tenta(c, tabela))
                    return *numero;
            } catch (const fb::Error &e) {
                if (!OutraSessao(e) || (espera > 0 && relogio.elapsed() >= espera * 1000LL))
                    throw;
            }
        }
        throw data::Error(QStringLiteral("Outras sessões alteraram a chave %1 em todas as %2 tentativas.")
                              .arg(tabela)
                              .arg(MaxTentativas));
    } catch (const fb::Error &e) {
        throw data::Error(Erro6191 + QStringLiteral("\r-> ") + e.message());
    } catch (const data::Error &e) {
        throw data::Error(Erro6191 + QStringLiteral("\r-> ") + e.message());
    }
}

int GeraChave(const QString &Tabela)
{
    return GeraChave(*dm()->Conexao, Tabela);
}
