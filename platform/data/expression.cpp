/*
 * Compiles a condition text into a tree of nodes and evaluates that tree against values fetched by
 * slot. Parser reads one token ahead and descends through one method per precedence level, from OR
 * down to single operands, building nodes that own their children. Names become slots while
 * parsing, so evaluation does no name lookup. Logic is two-valued: a null operand makes a
 * comparison false, and NOT then works on that plain boolean. The tree keeps no reference to the
 * parser or to the resolver, both of which may end after compile().
 */
#include "platform/data/expression.h"
#include "platform/data/error.h"
#include "platform/data/values.h"
#include "platform/text/date_text.h"
#include "platform/text/decimal_text.h"
#include <QRegularExpression>
#include <vector>

namespace data {

namespace {

using Node = std::unique_ptr<Expression>;

struct Literal : Expression {
    QVariant v;
    explicit Literal(QVariant value) : v(std::move(value)) {}
    QVariant eval(const Get &) const override { return v; }
};

struct Name : Expression {
    int slot;
    explicit Name(int s) : slot(s) {}
    QVariant eval(const Get &get) const override { return get(slot); }
};

// A text literal compared with a date, time or number is read as one.
QVariant coerce(const QVariant &literal, const QVariant &other)
{
    if (!values::isText(literal) || values::isNull(other) || values::isText(other))
        return literal;
    const QString t = literal.toString();
    switch (other.typeId()) {
    case QMetaType::QDate:
        if (auto d = text::parseDate(t); d.ok())
            return *d.value;
        break;
    case QMetaType::QTime:
        if (auto d = text::parseTime(t); d.ok())
            return *d.value;
        break;
    case QMetaType::QDateTime:
        if (auto d = text::parseDateTime(t); d.ok())
            return *d.value;
        break;
    default:
        if (values::isNumber(other))
            if (auto n = text::normalizeDecimal(t))
                return n->toDouble();
    }
    // Text that cannot be read as the other side's type stays text and goes to values::compare()
    // as it is.
    return literal;
}

enum class Op { Eq, Ne, Lt, Gt, Le, Ge };

// Compares two operands after bringing text to the other side's type. A null on either side gives
// false for every operator, so A <> 1 is false on a row where A is null.
struct Compare : Expression {
    Op op;
    Node a, b;
    bool ci;
    Compare(Op o, Node x, Node y, bool c) : op(o), a(std::move(x)), b(std::move(y)), ci(c) {}
    QVariant eval(const Get &get) const override
    {
        QVariant x = a->eval(get), y = b->eval(get);
        if (values::isNull(x) || values::isNull(y))
            return false;
        // Tried in both directions because the text may stand on either side. At most one changes:
        // with '10' against the number 9, x becomes 10.0 and the second call finds that y is no
        // text.
        x = coerce(x, y);
        y = coerce(y, x);
        const int c = values::compare(x, y, ci);
        switch (op) {
        case Op::Eq: return c == 0;
        case Op::Ne: return c != 0;
        case Op::Lt: return c < 0;
        case Op::Gt: return c > 0;
        case Op::Le: return c <= 0;
        case Op::Ge: return c >= 0;
        }
        return false;
    }
};

struct IsNull : Expression {
    Node a;
    bool negate;
    IsNull(Node x, bool n) : a(std::move(x)), negate(n) {}
    QVariant eval(const Get &get) const override { return values::isNull(a->eval(get)) != negate; }
};

// Matches text against a pattern turned into a regular expression once, at construction, so that
// testing many rows does not rebuild it. A null value gives false with LIKE and NOT LIKE alike.
struct Like : Expression {
    Node a;
    QRegularExpression re;
    bool negate;
    Like(Node x, const QString &pattern, bool n, bool ci) : a(std::move(x)), negate(n)
    {
        QString rx;
        // The characters are escaped one by one so that the pattern's own punctuation stays
        // literal: 'A.%' becomes A\..* and matches 'A.1' but not 'AB1'. Anchoring makes the
        // pattern cover the whole value.
        for (QChar c : pattern) {
            if (c == u'%')
                rx += QStringLiteral(".*");
            else if (c == u'_')
                rx += u'.';
            else
                rx += QRegularExpression::escape(QString(c));
        }
        re = QRegularExpression(QRegularExpression::anchoredPattern(rx),
                                ci ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption);
    }
    QVariant eval(const Get &get) const override
    {
        const QVariant v = a->eval(get);
        if (values::isNull(v))
            return false;
        return re.match(v.toString()).hasMatch() != negate;
    }
};

// Looks for the value among the items and stops at the first match. An item is read as the value's
// type, not the other way round. A null value gives false even with NOT; a null item is skipped,
// so 2 NOT IN (1, NULL) is true.
struct In : Expression {
    Node a;
    std::vector<Node> items;
    bool negate, ci;
    In(Node x, std::vector<Node> list, bool n, bool c) : a(std::move(x)), items(std::move(list)), negate(n), ci(c) {}
    QVariant eval(const Get &get) const override
    {
        const QVariant v = a->eval(get);
        if (values::isNull(v))
            return false;
        for (const auto &item : items) {
            const QVariant w = coerce(item->eval(get), v);
            if (!values::isNull(w) && values::compare(v, w, ci) == 0)
                return !negate;
        }
        return negate;
    }
};

struct Logic : Expression {
    bool isAnd;
    Node a, b;
    Logic(bool andOp, Node x, Node y) : isAnd(andOp), a(std::move(x)), b(std::move(y)) {}
    QVariant eval(const Get &get) const override
    {
        const bool x = a->eval(get).toBool();
        // The left side settles it when false for AND or true for OR; the right side is then not
        // evaluated.
        if (isAnd ? !x : x)
            return x;
        return b->eval(get).toBool();
    }
};

// Inverts a plain boolean, so null does not carry through: where A is null, NOT (A = 1) is true
// although A <> 1 is false.
struct Not : Expression {
    Node a;
    explicit Not(Node x) : a(std::move(x)) {}
    QVariant eval(const Get &get) const override { return !a->eval(get).toBool(); }
};

// A reserved word is a Word, a name an Ident; a bracketed name is an Ident even when it spells a
// reserved word, as in [IN].
struct Token {
    enum Kind { End, Ident, Word, Number, Text, Symbol } kind = End;
    QString text;
};

// Holds one token of lookahead in m_tok: a parse method starts with its first token there and
// leaves the token after its construct. m_resolve is a reference, so a parser must not outlive the
// call that supplied it.
class Parser {
public:
    Parser(const QString &text, const Expression::Resolve &resolve, bool ci)
        : m_text(text), m_resolve(resolve), m_ci(ci)
    {
        advance();
    }

    Node parse()
    {
        Node n = parseOr();
        if (m_tok.kind != Token::End)
            fail();
        return n;
    }

private:
    [[noreturn]] void fail() const
    {
        throw Error(ErrorCode::BadExpression, QStringLiteral("Invalid expression: %1").arg(m_text));
    }

    bool isWord(const char *w) const
    {
        return m_tok.kind == Token::Word && m_tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *s) const { return m_tok.kind == Token::Symbol && m_tok.text == QLatin1String(s); }
    void expectSymbol(const char *s)
    {
        if (!isSymbol(s))
            fail();
        advance();
    }

    void advance()
    {
        const int n = m_text.size();
        while (m_pos < n && m_text[m_pos].isSpace())
            ++m_pos;
        m_tok = Token();
        if (m_pos >= n)
            return;
        const QChar c = m_text[m_pos];
        if (c == u'\'') {
            QString s;
            for (++m_pos;; ++m_pos) {
                if (m_pos >= n)
                    fail();
                // A doubled quote is one quote of the text and a single one ends it: 'D''A' gives
                // D'A. Reaching the end of the input first is an error.
                if (m_text[m_pos] == u'\'') {
                    if (m_pos + 1 < n && m_text[m_pos + 1] == u'\'') {
                        s += u'\'';
                        ++m_pos;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                s += m_text[m_pos];
            }
            m_tok = {Token::Text, s};
        } else if (c == u'[') {
            const int end = m_text.indexOf(u']', m_pos);
            if (end < 0)
                fail();
            m_tok = {Token::Ident, m_text.mid(m_pos + 1, end - m_pos - 1)};
            m_pos = end + 1;
        } else if (c.isDigit() || (c == u'.' && m_pos + 1 < n && m_text[m_pos + 1].isDigit())) {
            int j = m_pos;
            while (j < n && (m_text[j].isDigit() || m_text[j] == u'.'))
                ++j;
            m_tok = {Token::Number, m_text.mid(m_pos, j - m_pos)};
            m_pos = j;
        } else if (c.isLetter() || c == u'_') {
            int j = m_pos;
            while (j < n && (m_text[j].isLetterOrNumber() || m_text[j] == u'_' || m_text[j] == u'$'))
                ++j;
            const QString w = m_text.mid(m_pos, j - m_pos);
            static const QStringList words = {"AND", "OR", "NOT", "IS", "NULL", "LIKE", "IN", "TRUE", "FALSE"};
            m_tok = {words.contains(w, Qt::CaseInsensitive) ? Token::Word : Token::Ident, w};
            m_pos = j;
        } else {
            // Longer symbols come before their own prefixes; with < first, <= would be read as two
            // tokens.
            for (const char *s : {"<>", "!=", "<=", ">=", "=", "<", ">", "(", ")", ","}) {
                const QLatin1String sym(s);
                if (QStringView(m_text).mid(m_pos).startsWith(sym)) {
                    m_tok = {Token::Symbol, sym};
                    m_pos += sym.size();
                    return;
                }
            }
            fail();
        }
    }

    Node parseOr()
    {
        Node n = parseAnd();
        while (isWord("OR")) {
            advance();
            // The tree grows to the left: A OR B OR C becomes (A OR B) OR C, and AND groups are
            // complete before they get here.
            n = std::make_unique<Logic>(false, std::move(n), parseAnd());
        }
        return n;
    }

    Node parseAnd()
    {
        Node n = parseNot();
        while (isWord("AND")) {
            advance();
            n = std::make_unique<Logic>(true, std::move(n), parseNot());
        }
        return n;
    }

    Node parseNot()
    {
        if (isWord("NOT")) {
            advance();
            // NOT takes the whole comparison after it but stops before AND: NOT A = 1 AND B = 2
            // means (NOT A = 1) AND B = 2.
            return std::make_unique<Not>(parseNot());
        }
        return parseCondition();
    }

    Node parseCondition()
    {
        Node left = parseOperand();
        if (isWord("IS")) {
            advance();
            bool negate = false;
            if (isWord("NOT")) {
                negate = true;
                advance();
            }
            if (!isWord("NULL"))
                fail();
            advance();
            return std::make_unique<IsNull>(std::move(left), negate);
        }
        bool negate = false;
        if (isWord("NOT")) {
            negate = true;
            advance();
        }
        if (isWord("LIKE")) {
            advance();
            // The pattern has to be a literal because its expression is built now, before there is
            // a row.
            if (m_tok.kind != Token::Text)
                fail();
            const QString pattern = m_tok.text;
            advance();
            return std::make_unique<Like>(std::move(left), pattern, negate, m_ci);
        }
        if (isWord("IN")) {
            advance();
            expectSymbol("(");
            std::vector<Node> items;
            // At least one item is required, since parseOperand() refuses the closing parenthesis
            // of an empty list.
            items.push_back(parseOperand());
            while (isSymbol(",")) {
                advance();
                items.push_back(parseOperand());
            }
            expectSymbol(")");
            return std::make_unique<In>(std::move(left), std::move(items), negate, m_ci);
        }
        if (negate)
            fail();
        // With parentheses and comma excluded, the symbols left are the comparison operators,
        // which is why the last branch below can take >= untested.
        if (m_tok.kind == Token::Symbol && m_tok.text != u"(" && m_tok.text != u")" && m_tok.text != u",") {
            const QString s = m_tok.text;
            advance();
            const Op op = s == u"="          ? Op::Eq
                : (s == u"<>" || s == u"!=") ? Op::Ne
                : s == u"<"                  ? Op::Lt
                : s == u">"                  ? Op::Gt
                : s == u"<="                 ? Op::Le
                                             : Op::Ge;
            return std::make_unique<Compare>(op, std::move(left), parseOperand(), m_ci);
        }
        return left; // a bare value (a boolean field, TRUE)
    }

    Node parseOperand()
    {
        if (isSymbol("(")) {
            advance();
            Node n = parseOr();
            expectSymbol(")");
            return n;
        }
        if (isSymbol("-"))
            fail();
        // Copied because advance() overwrites m_tok.
        Token t = m_tok;
        switch (t.kind) {
        case Token::Text: advance(); return std::make_unique<Literal>(t.text);
        case Token::Number: {
            advance();
            bool ok = false;
            // Whole numbers stay exact as 64-bit integers; one too large for that, such as
            // 9223372036854775808, falls through to double.
            if (!t.text.contains(u'.')) {
                const qint64 v = t.text.toLongLong(&ok);
                if (ok)
                    return std::make_unique<Literal>(v);
            }
            const double d = t.text.toDouble(&ok);
            if (!ok)
                fail();
            return std::make_unique<Literal>(d);
        }
        case Token::Word:
            if (isWord("NULL")) {
                advance();
                return std::make_unique<Literal>(QVariant());
            }
            if (isWord("TRUE")) {
                advance();
                return std::make_unique<Literal>(true);
            }
            if (isWord("FALSE")) {
                advance();
                return std::make_unique<Literal>(false);
            }
            fail();
        case Token::Ident: advance(); return std::make_unique<Name>(m_resolve(t.text));
        default: fail();
        }
    }

    QString m_text;
    const Expression::Resolve &m_resolve;
    bool m_ci;
    int m_pos = 0;
    Token m_tok;
};

} // namespace

std::unique_ptr<Expression> Expression::compile(const QString &text, const Resolve &resolve, bool caseInsensitive)
{
    return Parser(text, resolve, caseInsensitive).parse();
}

bool Expression::test(const Get &get) const
{
    return eval(get).toBool();
}

} // namespace data
