/*
 * Maps query kinds to SQL on the single table TIPO_ANEXO and supplies its rules and key to the
 * class macro.
 */
#include "tables/u_classe_tipo_anexo.h"

namespace {
const QString Base = QStringLiteral("SELECT * FROM TIPO_ANEXO");

const TRegrasCampo Regras = {
    TRegraCampo::Padrao("ID_TIPO_ANEXO", "ID_TIPO_ANEXO", QString(), true),
    TRegraCampo::Padrao("DE_TIPO_ANEXO", "DE_TIPO_ANEXO", QString(), false, QString(), QString(), 40),
    TRegraCampo::Padrao("FLAG_ORIGEM", "FLAG_ORIGEM", QString(), false, QString(), QString(), 1)};
const QStringList Chaves = {"ID_TIPO_ANEXO"};
const QStringList Juntadas = {};
} // namespace

QString TTipo_anexo::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE ID_TIPO_ANEXO IS NULL";
    case 2: return Base + " WHERE ID_TIPO_ANEXO = :ID_TIPO_ANEXO";
    // Kinds 3 and 4 carry their FLAG_ORIGEM value in the text, so they take no parameter. Kind
    // numbers are private to a class: 4 is a LIKE search in TTipologr.
    case 3: return Base + " WHERE FLAG_ORIGEM = 'P'";
    case 4: return Base + " WHERE FLAG_ORIGEM = 'F'";
    case 5: return Base + " WHERE DE_TIPO_ANEXO LIKE :DE_TIPO_ANEXO ";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TTipo_anexo, Regras, Chaves, Juntadas)
