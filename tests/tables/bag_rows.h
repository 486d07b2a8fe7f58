#pragma once
// Small SQL steps on bags (BS_BOLSA) and requisition lines (BS_REQ_BOLSA) shared by the
// tests of the bag's status. Statements run in `t`, or each in a transaction of its own.
#include "platform/firebird/statement.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace bagrows {

inline void Exec(fb::Connection &c, const QString &sql, fb::Transaction *t = nullptr)
{
    fb::Statement st(c, sql, t);
    st.execute();
}

// The server's message of a statement that must fail, or nothing when it ran.
inline std::optional<QString> Fails(fb::Connection &c, const QString &sql, fb::Transaction *t = nullptr)
{
    try {
        Exec(c, sql, t);
    } catch (const fb::Error &e) {
        return e.message();
    }
    return std::nullopt;
}

inline QVariant Value(fb::Connection &c, const QString &sql)
{
    fb::Statement st(c, sql);
    st.execute();
    const QVariant v = st.next() ? st.value(0) : QVariant();
    st.close();
    return v;
}

inline QVariant Bag(fb::Connection &c, const QString &column, const QString &bag = QStringLiteral("B1"))
{
    return Value(c, QStringLiteral("SELECT %1 FROM BS_BOLSA WHERE CD_BOLSA = '%2'").arg(column, bag));
}

// Lines of the bag in one status (R: reservations holding it).
inline int Lines(fb::Connection &c, const QString &status, const QString &bag = QStringLiteral("B1"))
{
    return Value(c,
                 QStringLiteral("SELECT COUNT(*) FROM BS_REQ_BOLSA WHERE CD_BOLSA = '%1' AND FLG_STATUS_BOLSA = '%2'")
                     .arg(bag, status))
        .toInt();
}

inline QString NewLine(int requisicao, const QString &bag = QStringLiteral("B1"))
{
    return QStringLiteral("INSERT INTO BS_REQ_BOLSA (CD_UNIDADE, CD_REQUISICAO, CD_BOLSA) VALUES (1, %1, '%2')")
        .arg(requisicao)
        .arg(bag);
}

// The assignments that give a line `status` with the date that status needs (an
// installation or a discard date, as the screens write them).
inline QString StatusWithItsDate(const QString &status)
{
    QString assignments = QStringLiteral("FLG_STATUS_BOLSA = '%1'").arg(status);
    if (status == u"I")
        assignments += QStringLiteral(", DATA_INSTALACAO = CURRENT_DATE");
    else if (status == u"D")
        assignments += QStringLiteral(", DATA_EXCLUSAO = CURRENT_DATE");
    return assignments;
}

inline QString SetLine(int requisicao, const QString &assignments)
{
    return QStringLiteral("UPDATE BS_REQ_BOLSA SET %1 WHERE CD_UNIDADE = 1 AND CD_REQUISICAO = %2")
        .arg(assignments)
        .arg(requisicao);
}

} // namespace bagrows
