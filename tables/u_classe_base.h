#pragma once
// TClasse_Base: the common base of the table classes, the data dictionary of the
// health database. A table class knows the SQL texts with which its table is read
// (by query kind), the display and validation rules of its columns and which of its
// columns identify a row when a change is written back.
//
// Table classes hold no state and are never instantiated by callers: each class has
// exactly one immutable object, reached through its static Class() accessor, and a
// caller that needs "a table class" holds a `const TClasse_Base&` (or a TClasse
// pointer) and calls the virtual class operations on it. The objects are safe to use
// from every session thread at once.
//
// Operations a class does not provide raise EAbstractError ("Abstract Error"), as an
// abstract class method would.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace data {
class DataSet;
}

// Raised by a class operation that the class does not provide.
class EAbstractError : public std::logic_error {
public:
    EAbstractError() : std::logic_error("Abstract Error") {}
};

// One column rule: what a class states about one column. A property left unset
// (std::nullopt) is not written by the rule, so the field keeps its value; the
// standard form (TRegraCampo::Padrao) writes every property but the size, which it
// writes only for text columns.
struct TRegraCampo {
    QString chave; // the column name in upper case
    std::optional<QString> displayLabel;
    std::optional<QString> editMask;
    std::optional<QString> customConstraint;
    std::optional<QString> constraintErrorMessage;
    std::optional<bool> required;
    std::optional<int> size;
    std::optional<QString> defaultExpression;

    // The standard rule: label, mask, constraint, message, required, size (-1: none)
    // and an emptied default expression.
    static TRegraCampo Padrao(const QString &chave, const QString &label, const QString &mascara, bool obrigatorio,
                              const QString &restricao = {}, const QString &mensagem = {}, int tamanho = -1);
    // The standard rule whose label is the column name itself, with no constraint.
    static TRegraCampo Simples(const QString &chave, bool obrigatorio = false, int tamanho = -1,
                               const QString &mascara = {});
};

// Edit masks that recur in the rules.
inline const QString MascaraData = QStringLiteral("!99/99/9999;1;_");
inline const QString MascaraHora = QStringLiteral("!99:99;1;_");
inline const QString MascaraCep = QStringLiteral("99999\\-999;1;_");
inline const QString MascaraFone = QStringLiteral("!\\(999\\)9999-9999;1;_");
inline const QString MascaraCnpj = QStringLiteral("!99.999.999/9999-99;1;_");
using TRegrasCampo = QList<TRegraCampo>;

// The query kinds every table class answers the same way (Get_SQL). Any other
// number is a class's own kind and keeps its number; so may 3 in a class that is not
// a small lookup table, and 1 in the few classes whose kind 1 is not the empty set.
namespace TipoSQL {
inline constexpr int Base = 0;      // every row of the class's base query
inline constexpr int Vazio = 1;     // a condition no row meets: the empty dataset before an insert
inline constexpr int PorChave = 2;  // the row of the key given in named parameters
inline constexpr int Descricao = 3; // the small lookup tables: rows whose description is LIKE the parameter
inline constexpr int Todos = 9;     // every row again
} // namespace TipoSQL

// Field kinds that AddFieldsCalculated can create.
enum class TFieldType { ftString, ftInteger, ftBoolean, ftFloat, ftCurrency, ftBCD, ftDateTime };

class TClasse_Base {
public:
    TClasse_Base(const TClasse_Base &) = delete;
    TClasse_Base &operator=(const TClasse_Base &) = delete;
    virtual ~TClasse_Base() = default;

    // The class name ("TCaduni"), for messages and the test of every kind.
    virtual QString ClassName() const = 0;

    // --- virtual class operations, in slot order ---
    // 1. Apply the column rules to every field of a closed dataset, in the order of
    //    its field definitions, through this class's SetFieldProperty.
    virtual void SetFieldsProperties(data::DataSet &CDS) const;
    // 2. Apply the rule named strLookupField (exact, case-sensitive) to the field
    //    strFieldName; a name that matches no rule changes nothing.
    virtual void SetFieldProperty(data::DataSet &CDS, const QString &strFieldName, const QString &strLookupField) const;
    // 3. Update flags of every field of a delta dataset about to be written: every
    //    field written, key columns also where/key, joined columns never written.
    virtual void SetProviderFlags(data::DataSet &sqlDS) const;
    // 4. The SQL text of a query kind; a kind the class does not define gives "".
    virtual QString Get_SQL(int TipoSQL) const;
    // 5. No class provides it.
    virtual QString Get_SQLRel(const QVariant &Parametros) const;

    // Kinds whose text ends in an open clause that the caller completes (they are
    // not complete statements on their own).
    virtual QList<int> TiposCompletadosPeloChamador() const { return {}; }

    // --- static class operations of the base ---
    // Refresh the field definitions and create the fields that do not exist yet.
    static void AddFields(data::DataSet &CDS);
    // Add an internally calculated field unless the dataset has one of that name.
    static void AddFieldsCalculated(data::DataSet &CDS, const QString &FieldName, TFieldType FieldType, int Size);

protected:
    TClasse_Base() = default;

    // The standard implementations the classes call from their overrides.
    // Runs SetFieldProperty(CDS, NAME, NAME) for every field definition, upper-cased.
    void AplicaRegrasPadrao(data::DataSet &CDS) const;
    // Applies `regras` to every field definition by its upper-cased name: the inline
    // form of the classes whose rules cannot be borrowed.
    static void AplicaRegrasProprias(const TRegrasCampo &regras, data::DataSet &CDS);
    // Applies the first rule of `regras` whose key equals strLookupField to the field
    // strFieldName (the dataset's field-not-found error when it has none); false when
    // no rule has that key, and then nothing is changed.
    static bool AplicaRegra(const TRegrasCampo &regras, data::DataSet &CDS, const QString &strFieldName,
                            const QString &strLookupField);
    // AplicaRegra, and a field whose name matches no rule is made not required.
    static void AplicaRegraOuDispensa(const TRegrasCampo &regras, data::DataSet &CDS, const QString &strFieldName,
                                      const QString &strLookupField);
    // Every field [pfInUpdate], `chaves` [pfInUpdate, pfInWhere, pfInKey], `juntadas` [].
    // A named field the dataset lacks raises the dataset's field-not-found error.
    static void AplicaFlags(data::DataSet &sqlDS, const QStringList &chaves, const QStringList &juntadas);
};

// What a caller holds to mean "a table class".
using TClasse = const TClasse_Base *;

// Declares, inside a table class, its one class object, its name and the private
// constructor that keeps anyone else from making another.
#define TCLASSE_OBJETO(Nome)                                                                                           \
public:                                                                                                                \
    static const Nome &Class()                                                                                         \
    {                                                                                                                  \
        static const Nome classe;                                                                                      \
        return classe;                                                                                                 \
    }                                                                                                                  \
    QString ClassName() const override                                                                                 \
    {                                                                                                                  \
        return QStringLiteral(#Nome);                                                                                  \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    Nome() = default;

// Declares the four operations that a standard table class provides.
#define TCLASSE_PADRAO(Nome)                                                                                           \
    TCLASSE_OBJETO(Nome)                                                                                               \
                                                                                                                       \
public:                                                                                                                \
    void SetFieldsProperties(data::DataSet &CDS) const override;                                                       \
    void SetFieldProperty(data::DataSet &CDS, const QString &strFieldName, const QString &strLookupField)              \
        const override;                                                                                                \
    void SetProviderFlags(data::DataSet &sqlDS) const override;                                                        \
    QString Get_SQL(int TipoSQL) const override;

// Defines, in a class's unit, the three rule and flag operations of a standard class
// from its rule list and its key and joined columns. The _DISPENSA form is for the
// classes in which a field without a rule is made not required.
#define TCLASSE_REGRAS_COM(Nome, aplica, regras, chaves, juntadas)                                                     \
    void Nome::SetFieldsProperties(data::DataSet &CDS) const                                                           \
    {                                                                                                                  \
        AplicaRegrasPadrao(CDS);                                                                                       \
    }                                                                                                                  \
    void Nome::SetFieldProperty(data::DataSet &CDS, const QString &strFieldName, const QString &strLookupField) const  \
    {                                                                                                                  \
        aplica(regras, CDS, strFieldName, strLookupField);                                                             \
    }                                                                                                                  \
    void Nome::SetProviderFlags(data::DataSet &sqlDS) const                                                            \
    {                                                                                                                  \
        AplicaFlags(sqlDS, chaves, juntadas);                                                                          \
    }
#define TCLASSE_REGRAS_PADRAO(Nome, regras, chaves, juntadas)                                                          \
    TCLASSE_REGRAS_COM(Nome, AplicaRegra, regras, chaves, juntadas)
#define TCLASSE_REGRAS_DISPENSA(Nome, regras, chaves, juntadas)                                                        \
    TCLASSE_REGRAS_COM(Nome, AplicaRegraOuDispensa, regras, chaves, juntadas)
