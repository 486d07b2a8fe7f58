/*
 * Adds a grid to a container, sets it to read-only row selection and fills its columns in the
 * given order, calling columnsChanged once at the end.
 */
#include "patients/u_grade_historico.h"

web::DBGrid *GradeSomenteLeitura(web::Container &Onde, const QString &Nome, web::DataSource *Fonte,
                                 std::initializer_list<TColunaGrade> Colunas)
{
    auto *grade = Onde.add<web::DBGrid>(Nome, Fonte);
    grade->setReadOnly(true);
    grade->setRowSelect(true);
    for (const TColunaGrade &c : Colunas)
        grade->addColumn(QLatin1String(c.Campo), QString::fromUtf8(c.Titulo), c.Largura);
    grade->columnsChanged();
    return grade;
}
