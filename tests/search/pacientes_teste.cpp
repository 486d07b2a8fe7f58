/*
 * Fills CADSOCIAL for the search tests: one routine inserts a patient with whatever extra columns
 * the case names, the other rewrites the phonetic key of every row already in the table. Both
 * derive NOME_FONETICO from the name through the same Fonetica call, so stored keys agree in form,
 * and each commits its own transaction at the end.
 */
#include "pacientes_teste.h"

#include "core/routines/u_fonetica.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <vector>

namespace searchtest {

void InserePaciente(fb::Connection &saude, const Paciente &p)
{
    QStringList colunas = {QStringLiteral("NMATRICULA"), QStringLiteral("NOME"), QStringLiteral("NOME_FONETICO")};
    QStringList marcas = {QStringLiteral(":NMATRICULA"), QStringLiteral(":NOME"), QStringLiteral(":NOME_FONETICO")};
    // Column names become part of the SQL text and only the values are bound: an entry RG adds RG
    // and :RG. A key must not repeat one of the three fixed columns.
    for (auto it = p.outros.begin(); it != p.outros.end(); ++it) {
        colunas << it.key();
        marcas << QLatin1Char(':') + it.key();
    }
    fb::Transaction t(saude);
    t.begin();
    fb::Statement st(saude, &t);
    st.prepare(QStringLiteral("INSERT INTO CADSOCIAL (%1) VALUES (%2)")
                   .arg(colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
    const QString nome = QString::fromUtf8(p.nome);
    st.setParam(QStringLiteral("NMATRICULA"), p.numero);
    st.setParam(QStringLiteral("NOME"), nome);
    st.setParam(QStringLiteral("NOME_FONETICO"), Fonetica(nome, false));
    for (auto it = p.outros.begin(); it != p.outros.end(); ++it)
        st.setParam(it.key(), it.value());
    st.execute();
    t.commit();
}

void AjustaChavesFoneticas(fb::Connection &saude)
{
    fb::Transaction t(saude);
    t.begin();
    fb::Statement le(saude, &t);
    le.prepare(QStringLiteral("SELECT NMATRICULA, NOME FROM CADSOCIAL"));
    le.execute();
    // The names are held in memory so the reading cursor is closed before the first update.
    std::vector<std::pair<int, QString>> nomes;
    while (le.next())
        nomes.emplace_back(le.value(0).toInt(), le.value(1).toString());
    le.close();
    fb::Statement grava(saude, &t);
    grava.prepare(QStringLiteral("UPDATE CADSOCIAL SET NOME_FONETICO = :CHAVE WHERE NMATRICULA = :N"));
    for (const auto &[numero, nome] : nomes) {
        grava.setParam(QStringLiteral("CHAVE"), Fonetica(nome, false));
        grava.setParam(QStringLiteral("N"), numero);
        grava.execute();
    }
    t.commit();
}

} // namespace searchtest
