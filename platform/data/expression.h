#pragma once
// The small condition language of filters and field constraints:
//   comparisons = <> != < > <= >=, IS [NOT] NULL, [NOT] LIKE ('%' and '_'), [NOT] IN (...),
//   AND, OR, NOT, parentheses; 'text' (quote doubled inside), numbers with '.', TRUE/FALSE,
//   names plain or in [brackets]. Comparisons with null are false, as in SQL.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace data {

class Expression {
public:
    // Names are resolved once, at compile time, to slots the getter reads; resolve throws
    // when a name is unknown. A syntax error throws data::Error.
    using Resolve = std::function<int(const QString &name)>;
    using Get = std::function<QVariant(int slot)>;

    static std::unique_ptr<Expression> compile(const QString &text, const Resolve &resolve,
                                               bool caseInsensitive = false);
    virtual ~Expression() = default;
    bool test(const Get &get) const;
    virtual QVariant eval(const Get &get) const = 0;
};

} // namespace data
