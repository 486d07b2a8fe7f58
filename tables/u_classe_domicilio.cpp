#include "tables/u_classe_domicilio.h"

namespace {
const QString Base =
    QStringLiteral("SELECT D.*, B.DESCRICAO AS BAIRRO, M.MUNICIPIO, M.UF, P.NOME AS PACIENTE, "
                   "P.NCARTAO,P.DATANASCIMENTO, P.NMATRICULA FROM DOMICILIO D LEFT JOIN REGIAO B ON "
                   "B.CD_BAIRRO = D.CD_BAIRRO LEFT JOIN CADMUN M ON M.CD_MUNICIPIO = D.CD_MUNICIPIO LEFT "
                   "JOIN CADSOCIAL P ON P.NMATRICULA = D.CD_RESPONSAVEL ");

const TRegrasCampo Regras = {
    TRegraCampo::Padrao("SEGMENTO", "SEGMENTO", QString(), true, QString(), QString(), 2),
    TRegraCampo::Padrao("AREA", "AREA", QString(), true, QString(), QString(), 4),
    TRegraCampo::Padrao("MICROAREA", "MICROAREA", QString(), true, QString(), QString(), 2),
    TRegraCampo::Padrao("FAMILIA", "FAMILIA", QString(), true, QString(), QString(), 4),
    TRegraCampo::Padrao("CD_DOMICILIO", "CD_DOMICILIO", QString(), false, QString(), QString(), 10),
    TRegraCampo::Padrao("CD_LOGRADOURO", "CD_LOGRADOURO", QString(), false),
    TRegraCampo::Padrao("ENDERECO", "ENDERECO", QString(), false, QString(), QString(), 50),
    TRegraCampo::Padrao("NUMERO", "NUMERO", QString(), false, QString(), QString(), 7),
    TRegraCampo::Padrao("COMPLEMENTO", "COMPLEMENTO", QString(), false, QString(), QString(), 15),
    TRegraCampo::Padrao("CD_BAIRRO", "CD_BAIRRO", QString(), false, QString(), QString(), 5),
    TRegraCampo::Padrao("CD_MUNICIPIO", "CD_MUNICIPIO", QString(), false, QString(), QString(), 7),
    TRegraCampo::Padrao("CEP", "CEP", MascaraCep, false, QString(), QString(), 10),
    TRegraCampo::Padrao("FONE", "FONE", "!\\(99\\)#9999-9999;1;_", false, QString(), QString(), 14),
    TRegraCampo::Padrao("FONE2", "FONE2", "!\\(99\\)#9999-9999;1;_", false, QString(), QString(), 14),
    TRegraCampo::Padrao("CD_RESPONSAVEL", "CD_RESPONSAVEL", QString(), false),
    TRegraCampo::Padrao("TP_DOMICILIO", "TP_DOMICILIO", QString(), false, QString(), QString(), 20),
    TRegraCampo::Padrao("ST_MORADIA", "ST_MORADIA", QString(), false),
    TRegraCampo::Padrao("TP_LOCALIZACAO", "TP_LOCALIZACAO", QString(), false),
    TRegraCampo::Padrao("TP_ESCOAMENTO", "TP_ESCOAMENTO", QString(), false, QString(), QString(), 30),
    TRegraCampo::Padrao("TP_POSSE_TERRA", "TP_POSSE_TERRA", QString(), false, QString(), QString(), 20),
    TRegraCampo::Padrao("TP_ACESSO", "TP_ACESSO", QString(), false, QString(), QString(), 20),
    TRegraCampo::Padrao("TP_CONSTRUCAO", "TP_CONSTRUCAO", QString(), false, QString(), QString(), 30),
    TRegraCampo::Padrao("TP_ENERGIA", "TP_ENERGIA", QString(), false, QString(), QString(), 30),
    TRegraCampo::Padrao("TP_LIXO", "TP_LIXO", QString(), false, QString(), QString(), 30),
    TRegraCampo::Padrao("TP_AGUA_ABASTECIMENTO", "TP_AGUA_ABASTECIMENTO", QString(), false, QString(), QString(), 30),
    TRegraCampo::Padrao("TP_AGUA_TRATAMENTO", "TP_AGUA_TRATAMENTO", QString(), false, QString(), QString(), 30),
    TRegraCampo::Padrao("QT_HABITANTES", "QT_HABITANTES", QString(), false),
    TRegraCampo::Padrao("QT_COMODOS", "QT_COMODOS", QString(), false),
    TRegraCampo::Padrao("QT_ANIMAIS", "QT_ANIMAIS", QString(), false),
    TRegraCampo::Padrao("FLG_GATO", "FLG_GATO", QString(), false, QString(), QString(), 1),
    TRegraCampo::Padrao("FLG_CACHORRO", "FLG_CACHORRO", QString(), false, QString(), QString(), 1),
    TRegraCampo::Padrao("FLG_PASSARO", "FLG_PASSARO", QString(), false, QString(), QString(), 1),
    TRegraCampo::Padrao("FLG_CRIACAO", "FLG_CRIACAO", QString(), false, QString(), QString(), 1),
    TRegraCampo::Padrao("FLG_OUTRO_ANIMAL", "FLG_OUTRO_ANIMAL", QString(), false, QString(), QString(), 1),
    TRegraCampo::Padrao("FLG_RENDA", "FLG_RENDA", QString(), false, QString(), QString(), 3),
    TRegraCampo::Padrao("MES_RESIDE", "MES_RESIDE", QString(), false, QString(), QString(), 2),
    TRegraCampo::Padrao("ANO_RESIDE", "ANO_RESIDE", QString(), false),
    TRegraCampo::Padrao("FLG_PAC_ACAMADO", "FLG_PAC_ACAMADO", QString(), false, QString(), QString(), 1),
    TRegraCampo::Padrao("FLG_PAC_DEF_FISICO", "FLG_PAC_DEF_FISICO", QString(), false, QString(), QString(), 1),
    TRegraCampo::Padrao("FLG_PAC_DEF_MENTAL", "FLG_PAC_DEF_MENTAL", QString(), false, QString(), QString(), 1),
    TRegraCampo::Padrao("FLG_PAC_DESNUTRIDO", "FLG_PAC_DESNUTRIDO", QString(), false, QString(), QString(), 1),
    TRegraCampo::Padrao("FLG_PAC_HIPERTENSO", "FLG_PAC_HIPERTENSO", QString(), false, QString(), QString(), 1),
    TRegraCampo::Padrao("FLG_PAC_DIABETICO", "FLG_PAC_DIABETICO", QString(), false, QString(), QString(), 1),
    TRegraCampo::Padrao("FLG_PAC_DEP_QUIMICO", "FLG_PAC_DEP_QUIMICO", QString(), false, QString(), QString(), 1),
    TRegraCampo::Padrao("FLG_PAC_DESEMPREGADO", "FLG_PAC_DESEMPREGADO", QString(), false, QString(), QString(), 1),
    TRegraCampo::Padrao("FLG_PAC_ANALFABETO", "FLG_PAC_ANALFABETO", QString(), false, QString(), QString(), 1),
    TRegraCampo::Padrao("FLG_PAC_MENOR_6MESES", "FLG_PAC_MENOR_6MESES", QString(), false, QString(), QString(), 1),
    TRegraCampo::Padrao("FLG_PAC_MAIOR_70", "FLG_PAC_MAIOR_70", QString(), false, QString(), QString(), 1),
    TRegraCampo::Padrao("FLG_DOM_SAN_RUIM", "FLG_DOM_SAN_RUIM", QString(), false, QString(), QString(), 1),
    TRegraCampo::Padrao("FLG_DOM_PAC_COMODO", "FLG_DOM_PAC_COMODO", QString(), false, QString(), QString(), 1),
    TRegraCampo::Padrao("DT_ATUALIZACAO", "DT_ATUALIZACAO", MascaraData, false),
    TRegraCampo::Padrao("ESUS_DT_ENVIO", "ESUS_DT_ENVIO", MascaraData, false),
    TRegraCampo::Padrao("ESUS_HR_ENVIO", "ESUS_HR_ENVIO", MascaraHora, false)};
const QStringList Chaves = {"FAMILIA", "MICROAREA", "AREA", "SEGMENTO"};
const QStringList Juntadas = {"BAIRRO", "MUNICIPIO", "UF", "PACIENTE", "NCARTAO", "DATANASCIMENTO", "NMATRICULA"};
} // namespace

QString TDomicilio::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE D.SEGMENTO = 'XX'";
    case 2:
        return Base +
            QStringLiteral(" WHERE D.SEGMENTO = :SEGMENTO AND D.AREA = :AREA AND D.MICROAREA = :MICROAREA AND "
                           "D.FAMILIA = :FAMILIA ");
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TDomicilio, Regras, Chaves, Juntadas)
