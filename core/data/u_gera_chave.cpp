#include "core/data/u_gera_chave.h"

#include "core/data/u_dm_principal.h"
#include "core/data/u_escopo_transacao.h"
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
// of spinning or hanging. Each conflict means another session's save took its number and
// went through: sessions saving in one unit at the same moment queue on the row and each
// retry moves one place on, so the count must outlast a queue of every session at once
// (50 sessions saving requisitions together needed more than 25).
constexpr int MaxTentativas = 200;
// Codes typed by hand ahead of the counter are stepped over, this many in a row at most: a
// table filled that far ahead is a mistake to report, not to walk through.
constexpr int MaxOcupadas = 1000;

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

// Names read from the catalogue go into the seed and look-up queries as identifiers: only
// plain ones are taken, and they are quoted.
bool IdentificadorSimples(const QString &nome)
{
    static const QRegularExpression simples(QStringLiteral("^[A-Z][A-Z0-9_$]{0,62}$"));
    return simples.match(nome).hasMatch();
}

QString Aspas(const QString &identificador)
{
    return u'"' + QString(identificador).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The one-column primary key of the table a key name names.
struct ChaveDaTabela {
    QString coluna;
    bool texto = false; // CHAR or VARCHAR (codes typed by users may hold letters); else a number
};

// The key column when the name is a table whose primary key is one column; std::nullopt
// for any other name ("BS_REQ-7" is no table).
std::optional<ChaveDaTabela> Chave(const Comando &c, const QString &tabela)
{
    const std::optional<QVariant> total = c.Valor(TRdbdatabase::Class().Get_SQL(TRdbdatabase::ContaColunasDaChave), {{"TABELA", tabela}});
    if (!total || total->isNull() || total->toInt() != 1)
        return std::nullopt;
    const QString coluna =
        c.Valor(TRdbdatabase::Class().Get_SQL(TRdbdatabase::ColunaDaChave), {{"TABELA", tabela}}).value_or(QVariant()).toString().trimmed();
    if (!IdentificadorSimples(tabela) || !IdentificadorSimples(coluna))
        return std::nullopt;
    // Catalogue type numbers of the text columns: 14 CHAR, 37 VARCHAR.
    const int tipo = c.Valor(QStringLiteral("SELECT F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF "
                                            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                            "WHERE RF.RDB$RELATION_NAME = :TABELA AND RF.RDB$FIELD_NAME = :CAMPO"),
                             {{"TABELA", tabela}, {"CAMPO", coluna}})
                         .value_or(QVariant())
                         .toInt();
    return ChaveDaTabela{coluna, tipo == 14 || tipo == 37};
}

// The first number of a key name: after the table's highest key when the name is a table
// with a one-column key, else 1. In a text key only codes made of digits count (up to nine,
// so that they are integers): letter codes such as "CH" or "A+" are no number to follow.
int Semente(const Comando &c, const QString &tabela, const std::optional<ChaveDaTabela> &chave)
{
    if (!chave)
        return 1;
    const QString coluna = Aspas(chave->coluna);
    const QString sql = chave->texto
        ? QStringLiteral("SELECT MAX(CAST(TRIM(%1) AS BIGINT)) FROM %2 WHERE TRIM(%1) SIMILAR TO "
                         "'[0-9]{1,9}'")
              .arg(coluna, Aspas(tabela))
        : QStringLiteral("SELECT MAX(%1) FROM %2").arg(coluna, Aspas(tabela));
    const std::optional<QVariant> maximo = c.Valor(sql, {});
    return !maximo || maximo->isNull() ? 1 : maximo->toInt() + 1;
}

// Whether the table already holds the key: a code typed by hand ahead of the counter.
bool Existe(const Comando &c, const QString &tabela, const ChaveDaTabela &chave, int numero)
{
    return c
        .Valor(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :CHAVE").arg(Aspas(tabela), Aspas(chave.coluna)),
               {{"CHAVE", chave.texto ? QVariant(QString::number(numero)) : QVariant(numero)}})
        .has_value();
}

// Another session's work in the way: read again and retry.
bool OutraSessao(const fb::Error &e)
{
    return e.isUpdateConflict() || e.isLockTimeout() || e.isDeadlock() || e.isUniqueViolation();
}

// One try: the number, or std::nullopt when another session moved the row meanwhile.
std::optional<int> Tenta(const Comando &c, const QString &tabela, const std::optional<ChaveDaTabela> &chave)
{
    const std::optional<QVariant> id = c.Valor(TPk::Class().Get_SQL(TPk::IdDaTabela), {{"TABELA", tabela}});
    if (!id) {
        const int numero = Semente(c, tabela, chave);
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

// The next number of the counter, past the sessions in the way.
int Sorteia(const Comando &c, const QString &tabela, const std::optional<ChaveDaTabela> &chave)
{
    const int espera = c.banco.connection().params().lockTimeoutSeconds;
    QElapsedTimer relogio;
    relogio.start();
    for (int tentativa = 0; tentativa < MaxTentativas; ++tentativa) {
        try {
            if (const std::optional<int> numero = Tenta(c, tabela, chave))
                return *numero;
        } catch (const fb::Error &e) {
            if (!OutraSessao(e) || (espera > 0 && relogio.elapsed() >= espera * 1000LL))
                throw;
        }
    }
    throw data::Error(QStringLiteral("Outras sessões alteraram a chave %1 em todas as %2 tentativas.")
                          .arg(tabela)
                          .arg(MaxTentativas));
}

} // namespace

int GeraChave(data::Database &Banco, const QString &Tabela)
{
    const QString tabela = Tabela.toUpper();
    const Comando c{Banco};
    try {
        // In an undone scope there is no transaction left to draw in.
        TEscopoTransacao::ExigeVivo(Banco);
        const std::optional<ChaveDaTabela> chave = Chave(c, tabela);
        for (int ocupadas = 0; ocupadas < MaxOcupadas; ++ocupadas) {
            const int numero = Sorteia(c, tabela, chave);
            if (!chave || !Existe(c, tabela, *chave, numero))
                return numero;
        }
        throw data::Error(
            QStringLiteral("As %1 chaves seguintes de %2 já existem na tabela.").arg(MaxOcupadas).arg(tabela));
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
