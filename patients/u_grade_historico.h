#pragma once
// The list of a history or print screen: read-only, whole rows selected, its columns with
// the titles the screen gives (field, title, width in pixels).

#include "platform/web/containers.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"

#include <initializer_list>

struct TColunaGrade {
    const char *Campo;
    const char *Titulo; // UTF-8
    int Largura;
};

web::DBGrid *GradeSomenteLeitura(web::Container &Onde, const QString &Nome, web::DataSource *Fonte,
                                 std::initializer_list<TColunaGrade> Colunas);
