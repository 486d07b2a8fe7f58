#include "tables/u_classe_usuario_unidade.h"

namespace {
const QString Base = QStringLiteral(
        "SELECT UU.CODIGO, UU.CD_UNIDADE, UN.NOMEFANTASIA FROM USUARIO_UNIDADE UU LEFT JOIN "
        "CADUNI UN ON UN.CD_UNIDADE = UU.CD_UNIDADE");

const TRegrasCampo Regras = {
    [] {
        TRegraCampo r;
        r.chave = QStringLiteral("CODIGO");
        r.displayLabel = QStringLiteral("Cód.Usuário");
        r.customConstraint = QStringLiteral("VALUE IS NOT NULL");
        r.constraintErrorMessage = QStringLiteral("O Código do Usuário é obrigatório!");
        r.required = true;
        r.defaultExpression = QStringLiteral("0");
        return r;
    }(),
    [] {
        TRegraCampo r;
        r.chave = QStringLiteral("CD_UNIDADE");
        r.displayLabel = QStringLiteral("Cód.Unidade");
        r.customConstraint = QStringLiteral("VALUE IS NOT NULL");
        r.constraintErrorMessage = QStringLiteral("O Código da Unidade é obrigatório!");
        r.required = true;
        return r;
    }()
};

const QStringList Chaves = {"CODIGO", "CD_UNIDADE"};
const QStringList Juntadas = {"NOMEFANTASIA"};
} // namespace

QString TUsuario_Unidade::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0: return Base;
    case 1: return Base + " WHERE UU.CODIGO IS NULL";
    case 2: return Base + " WHERE UU.CODIGO = :CODIGO";
    case 3: return QStringLiteral(
            "SELECT CD_UNIDADE, NOMEFANTASIA, CAST('N' AS VARCHAR(1)) AS PERMISSAO FROM CADUNI WHERE "
            "(FLG_ATIVO = 'S') OR (FLG_ATIVO IS NULL) ");
    case 4: return Base + " WHERE UU.CODIGO = :CODIGO AND UU.CD_UNIDADE = :CD_UNIDADE";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TUsuario_Unidade, Regras, Chaves, Juntadas)
