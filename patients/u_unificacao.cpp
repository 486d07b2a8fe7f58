/*
 * Composes UPDATE, INSERT and DELETE statements from the lists of tables and columns that refer to
 * a register row, and runs them through dm(). SQL takes no parameter for a table or column name,
 * so names read from the lists or the catalogue pass through IdentificadorSQL before entering the
 * text. Rows that need more than a new code are rewritten while they still hold the outgoing one,
 * since MoveReferencias replaces the value they are found by. The outgoing row is deleted last,
 * just before Confirma.
 */
#include "patients/u_unificacao.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_escopo_transacao.h"
#include "core/data/u_identificadores_sql.h"
#include "core/routines/u_texto.h"
#include "patients/u_referencias_cadastro.h"
#include "platform/data/clientdataset.h"
#include "platform/data/field.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUnificacao, "bs.unificacao")

namespace {

QString Tabela(const TReferenciaCadastro &r)
{
    return IdentificadorSQL(r.Tabela);
}

QString Coluna(const TReferenciaCadastro &r)
{
    return IdentificadorSQL(r.Coluna);
}

// Every reference to Sai takes Fica (the rows of a kind of their own are the caller's).
void MoveReferencias(const QList<TReferenciaCadastro> &Referencias, const QVariant &Sai, const QVariant &Fica)
{
    // With Sai 12 and Fica 30, a reference gives one UPDATE that sets its column to 30 where it
    // holds 12; a table without such rows stays as it was. Patients' items are skipped because
    // their CD_ITEM is built from the medicine's code and would still carry the old one.
    for (const TReferenciaCadastro &r : Referencias)
        if (r.Reescrita != TReescrita::ItemDoPaciente)
            dm()->ExecutarComando(QStringLiteral("UPDATE ") + Tabela(r) + QStringLiteral(" SET ") + Coluna(r) +
                                      QStringLiteral(" = :FICA WHERE ") + Coluna(r) + QStringLiteral(" = :SAI"),
                                  {{QStringLiteral("FICA"), Fica}, {QStringLiteral("SAI"), Sai}});
}

// The audit row of an operation that was committed. The operation stands whatever happens
// here, so a failure only goes to the log.
void Audita(const QString &Texto)
{
    // The callers have already called Confirma, so an exception let out of here would report as
    // failed an operation that can no longer be undone.
    try {
        dm()->Log_SQL(uMM()->US_LOGIN, Texto, TAcao::acExecutou);
    } catch (const std::exception &e) {
        qCWarning(lcUnificacao).noquote() << "linha de auditoria não gravada:" << Texto << e.what();
    }
}

// The columns of RUAS but its key, as the catalogue lists them: a copy under a new code
// takes every column the table has.
QStringList OutrasColunasDeRuas()
{
    data::ClientDataSet &colunas = dm()->ConjuntoDeTrabalho(QStringLiteral("cdsColunasRuas"));
    // The catalogue pads names with blanks, hence the TRIM before IdentificadorSQL gets them. The
    // key is left out because the caller supplies it as :NOVO.
    dm()->Carrega(colunas,
                  QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) AS CAMPO FROM RDB$RELATION_FIELDS "
                                 "WHERE RDB$RELATION_NAME = 'RUAS' AND RDB$FIELD_NAME <> 'CD_LOGRADOURO' "
                                 "ORDER BY RDB$FIELD_POSITION"));
    QStringList lista;
    for (colunas.first(); !colunas.eof(); colunas.next())
        lista << IdentificadorSQL(colunas.fieldByName(QStringLiteral("CAMPO"))->asString());
    colunas.close();
    return lista;
}

} // namespace

void UnificaBairros(const QString &Sai, const QString &Fica)
{
    TEscopoTransacao escopo;
    // The references move first, so the delete does not take away a neighbourhood that listed rows
    // still name. The delete goes by Sai alone, so the two codes must differ.
    MoveReferencias(ReferenciasBairro(), Sai, Fica);
    dm()->ExecutarComando(QStringLiteral("DELETE FROM REGIAO WHERE CD_BAIRRO = :SAI"), {{QStringLiteral("SAI"), Sai}});
    escopo.Confirma();
    Audita(QStringLiteral("UNIFICOU O BAIRRO %1 NO BAIRRO %2").arg(Sai, Fica));
}

void UnificaLogradouros(int Sai, int Fica, const TEnderecoLogradouro &Endereco)
{
    TEscopoTransacao escopo;
    // The SET list and the bound values grow together. With Cep and Bairro given and Municipio
    // null, the list ends as ENDERECO = :ENDERECO, CEP = :CEP, CD_BAIRRO = :CD_BAIRRO.
    QStringList copia = {QStringLiteral("ENDERECO = :ENDERECO")};
    QVariantMap valores = {{QStringLiteral("ENDERECO"), Endereco.Endereco}, {QStringLiteral("SAI"), Sai}};
    const std::pair<const char *, const QVariant &> opcionais[] = {
        {"CEP", Endereco.Cep}, {"CD_BAIRRO", Endereco.Bairro}, {"CD_MUNICIPIO", Endereco.Municipio}};
    for (const auto &[coluna, valor] : opcionais) {
        // A null leaves the column out, so the rows keep the value they had instead of being
        // blanked.
        if (valor.isNull())
            continue;
        copia << QLatin1String(coluna) + QStringLiteral(" = :") + QLatin1String(coluna);
        valores.insert(QLatin1String(coluna), valor);
    }
    // Must run before MoveReferencias: afterwards these rows would no longer match :SAI, and
    // selecting by the kept code would also overwrite rows that were on that street from the
    // start.
    for (const TReferenciaCadastro &r : ReferenciasLogradouro())
        if (r.Reescrita == TReescrita::CodigoEEndereco)
            dm()->ExecutarComando(QStringLiteral("UPDATE ") + Tabela(r) + QStringLiteral(" SET ") +
                                      copia.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + Coluna(r) +
                                      QStringLiteral(" = :SAI"),
                                  valores);
    MoveReferencias(ReferenciasLogradouro(), Sai, Fica);
    dm()->ExecutarComando(QStringLiteral("DELETE FROM RUAS WHERE CD_LOGRADOURO = :SAI"),
                          {{QStringLiteral("SAI"), Sai}});
    escopo.Confirma();
    Audita(QStringLiteral("UNIFICOU O LOGRADOURO %1 NO LOGRADOURO %2").arg(Sai).arg(Fica));
}

void TrocaCodigoLogradouro(int Antigo, int Novo)
{
    TEscopoTransacao escopo;
    const QString colunas = OutrasColunasDeRuas().join(QStringLiteral(", "));
    // Changing 5 to 9 inserts a row 9 with the other columns of row 5; one string serves both
    // column lists, so each value lands in its own column. The copy comes first so that the
    // references moved next have a row to point to.
    dm()->ExecutarComando(QStringLiteral("INSERT INTO RUAS (CD_LOGRADOURO, ") + colunas +
                              QStringLiteral(") SELECT :NOVO, ") + colunas +
                              QStringLiteral(" FROM RUAS WHERE CD_LOGRADOURO = :ANTIGO"),
                          {{QStringLiteral("NOVO"), Novo}, {QStringLiteral("ANTIGO"), Antigo}});
    MoveReferencias(ReferenciasLogradouro(), Antigo, Novo);
    dm()->ExecutarComando(QStringLiteral("DELETE FROM RUAS WHERE CD_LOGRADOURO = :ANTIGO"),
                          {{QStringLiteral("ANTIGO"), Antigo}});
    escopo.Confirma();
    Audita(QStringLiteral("TROCOU O CÓDIGO DO LOGRADOURO %1 PARA %2").arg(Antigo).arg(Novo));
}

void UnificaMedicamentos(int Sai, int Fica)
{
    TEscopoTransacao escopo;
    for (const TReferenciaCadastro &r : ReferenciasMedicamento()) {
        if (r.Reescrita != TReescrita::ItemDoPaciente)
            continue;
        // The items are read inside the scope: what another session adds meanwhile waits
        // for it or is seen.
        data::ClientDataSet &itens = dm()->ConjuntoDeTrabalho(QStringLiteral("cdsItensUnificacao"));
        dm()->Carrega(itens,
                      QStringLiteral("SELECT NMATRICULA, CD_ITEM, CADPRO FROM ") + Tabela(r) +
                          QStringLiteral(" WHERE ") + Coluna(r) + QStringLiteral(" = :SAI"),
                      {{QStringLiteral("SAI"), Sai}});
        for (itens.first(); !itens.eof(); itens.next()) {
            const QVariant matricula = itens.fieldByName(QStringLiteral("NMATRICULA"))->value();
            const QString item = itens.fieldByName(QStringLiteral("CD_ITEM"))->asString();
            // The kept code is appended without padding: CADPRO 10.20 with Fica 45 gives 102045,
            // and a CADPRO without digits gives just 45.
            const QString novo =
                ApenasDigitos(itens.fieldByName(QStringLiteral("CADPRO"))->asString()) + QString::number(Fica);
            // Keeps the item code as read: the UPDATE below changes CD_ITEM, so it needs the old
            // value to find the row.
            const QVariantMap chave = {{QStringLiteral("NMATRICULA"), matricula}, {QStringLiteral("CD_ITEM"), item}};
            // Asked again for each item, so it also sees what earlier turns wrote. If two items of
            // one patient lead to the same new code, the first is rewritten and the second is then
            // found repeated and deleted.
            const bool jaTem =
                !dm()->LeValores(QStringLiteral("SELECT 1 AS TEM FROM ") + Tabela(r) +
                                     QStringLiteral(" WHERE NMATRICULA = :NMATRICULA AND CD_ITEM = :NOVO"),
                                 {{QStringLiteral("NMATRICULA"), matricula}, {QStringLiteral("NOVO"), novo}})
                     .isEmpty();
            if (jaTem) {
                dm()->ExecutarComando(QStringLiteral("DELETE FROM ") + Tabela(r) +
                                          QStringLiteral(" WHERE NMATRICULA = :NMATRICULA AND CD_ITEM = :CD_ITEM"),
                                      chave);
                continue;
            }
            QVariantMap troca = chave;
            troca.insert(QStringLiteral("FICA"), Fica);
            troca.insert(QStringLiteral("NOVO"), novo);
            dm()->ExecutarComando(QStringLiteral("UPDATE ") + Tabela(r) + QStringLiteral(" SET ") + Coluna(r) +
                                      QStringLiteral(" = :FICA, CD_ITEM = :NOVO WHERE NMATRICULA = :NMATRICULA AND "
                                                     "CD_ITEM = :CD_ITEM"),
                                  troca);
        }
        itens.close();
    }
    MoveReferencias(ReferenciasMedicamento(), Sai, Fica);
    dm()->ExecutarComando(QStringLiteral("DELETE FROM CADEST_OUTROS WHERE CD_MEDICAMENTO = :SAI"),
                          {{QStringLiteral("SAI"), Sai}});
    escopo.Confirma();
    Audita(QStringLiteral("UNIFICOU O MEDICAMENTO %1 NO MEDICAMENTO %2").arg(Sai).arg(Fica));
}
