/*
 * Hides a pipeline's secret columns by renumbering the rest: the constructor keeps the original
 * index of each column that passes Secreta, and fieldName and value translate a shown index
 * through that list.
 */
#include "core/data/u_pipeline_sem_segredos.h"

#include <QStringList>

bool TPipelineSemSegredos::Secreta(const QString &coluna)
{
    // The national register's credentials and the certificate; any password column (a
    // user's SENHA, the settings row's release passwords) goes with them.
    static const QStringList secretas = {QStringLiteral("CNS_USUARIO"), QStringLiteral("CNS_SENHA"),
                                         QStringLiteral("CR_ARQUIVO"),  QStringLiteral("CR_SENHA"),
                                         QStringLiteral("CR_ID"),       QStringLiteral("CR_CPF_CNPJ")};
    return secretas.contains(coluna, Qt::CaseInsensitive) ||
        coluna.contains(QLatin1String("SENHA"), Qt::CaseInsensitive);
}

TPipelineSemSegredos::TPipelineSemSegredos(report::Pipeline &origem) : m_origem(origem)
{
    // Columns NOME, CR_SENHA, UF leave m_colunas as {0, 2}, so shown index 1 reads UF.
    for (int i = 0, n = origem.fieldCount(); i < n; ++i)
        if (!Secreta(origem.fieldName(i)))
            m_colunas.push_back(i);
}

QString TPipelineSemSegredos::fieldName(int index) const
{
    return index >= 0 && index < fieldCount() ? m_origem.fieldName(m_colunas[std::size_t(index)]) : QString();
}

QVariant TPipelineSemSegredos::value(int index) const
{
    // The range is tested before the cast, since -1 would become a huge std::size_t.
    return index >= 0 && index < fieldCount() ? m_origem.value(m_colunas[std::size_t(index)]) : QVariant();
}
