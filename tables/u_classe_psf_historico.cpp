/*
 * Pairs stored history rows with the current sector and address, so that old and present data
 * stand in one row. Get_SQL hands the kind to Texto, which puts together a column list from C, a
 * FROM clause and the shared joins in JuntasHistorico. The parts fit through their aliases: C
 * reads H, B, U, US, P and BA plus the one passed in, so a statement has to supply them all.
 */
#include "tables/u_classe_psf_historico.h"

namespace {

// Columns C of every kind; the current sector, address and neighbourhood come from `atual`
// (the patient P or the household D).
QString C(const QString &atual)
{
    // With SEGMENTO 01, AREA 0002, MICROAREA 03 and FAMILIA 004, SETOR is 01-0002-03-004. One null
    // part makes the whole concatenated text null. DESDE_ATUAL is the date of the change, or the
    // patient's DATAMATRICULA when there is no history row or it has no date.
    return "SELECT H.*, H.SEGMENTO||'-'||H.AREA||'-'||H.MICROAREA||'-'||H.FAMILIA AS SETOR, "
           "H.ENDERECO||', '||H.NUMERO AS ENDERECO_DATA, B.DESCRICAO AS BAIRRO, U.NOMEFANTASIA, "
           "US.NOME AS USUARIO, P.NOME, " +
        atual + ".SEGMENTO||'-'||" + atual + ".AREA||'-'||" + atual + ".MICROAREA||'-'||" + atual +
        ".FAMILIA AS SETOR_ATUAL, " + atual + ".ENDERECO||', '||" + atual +
        ".NUMERO AS ENDERECO_ATUAL, COALESCE(CAST(H.DATA_ALTERACAO AS DATE), CAST(P.DATAMATRICULA AS "
        "DATE)) AS DESDE_ATUAL, BA.DESCRICAO AS BAIRRO_ATUAL ";
}

// The history row's neighbourhood, unit of the change and user.
const QString JuntasHistorico = QStringLiteral("LEFT JOIN REGIAO B ON B.CD_BAIRRO = H.CD_BAIRRO "
                                               "LEFT JOIN CADUNI U ON U.CD_UNIDADE = H.CD_UNIDADE_ALTEROU "
                                               "LEFT JOIN USUARIOS US ON US.CODIGO = H.CD_USUARIO ");

// Has to stay below JuntasHistorico, which it uses: constants in a file are initialised in the
// order they are written.
const QString Base = C("P") +
    "FROM PSF_HISTORICO H LEFT JOIN CADSOCIAL P ON P.NMATRICULA = H.NMATRICULA "
    "LEFT JOIN REGIAO BA ON BA.CD_BAIRRO = P.CD_BAIRRO " +
    JuntasHistorico;

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    // Gives the columns without rows as long as no row has the id 0.
    case 1: return Base + " WHERE H.ID_PSF_HISTORICO = 0";
    case 2: return Base + " WHERE H.ID_PSF_HISTORICO = :ID_PSF_HISTORICO";
    case 3:
        // Starts from the patient, so one without history still gives a row, with the H columns
        // null and the current ones filled.
        return C("P") +
            "FROM CADSOCIAL P LEFT JOIN PSF_HISTORICO H ON H.NMATRICULA = P.NMATRICULA "
            "LEFT JOIN REGIAO BA ON BA.CD_BAIRRO = P.CD_BAIRRO " +
            JuntasHistorico + " WHERE P.NMATRICULA = :NMATRICULA";
    case 4:
        // Starts from the household and matches history on all four parts of the sector. P is
        // still joined, through the history row's patient, because C reads NOME and DATAMATRICULA
        // from it.
        return C("D") +
            "FROM DOMICILIO D LEFT JOIN PSF_HISTORICO H ON H.SEGMENTO = D.SEGMENTO AND H.AREA = "
            "D.AREA AND H.MICROAREA = D.MICROAREA AND H.FAMILIA = D.FAMILIA "
            "LEFT JOIN CADSOCIAL P ON P.NMATRICULA = H.NMATRICULA "
            "LEFT JOIN REGIAO BA ON BA.CD_BAIRRO = D.CD_BAIRRO " +
            JuntasHistorico +
            " WHERE D.SEGMENTO = :SEGMENTO AND D.AREA = :AREA AND D.MICROAREA = :MICROAREA AND D.FAMILIA = "
            ":FAMILIA";
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    auto r = [](const char *c, int tamanho = -1, const QString &mascara = {}) {
        return TRegraCampo::Padrao(c, c, mascara, false, {}, {}, tamanho);
    };
    static const TRegrasCampo regras = {
        TRegraCampo::Padrao("ID_PSF_HISTORICO", "ID_PSF_HISTORICO", {}, true),
        r("NMATRICULA"),
        r("SEGMENTO", 2),
        r("AREA", 4),
        r("MICROAREA", 2),
        r("FAMILIA", 3),
        r("CD_LOGRADOURO"),
        r("ENDERECO", 50),
        r("NUMERO", 7),
        r("COMPLEMENTO", 15),
        r("CD_BAIRRO", 5),
        r("CEP", 10),
        r("DATA_ALTERACAO", -1, "!99/99/9999;1;_"),
        r("HORA_ALTERACAO", -1, "!99:99;1;_"),
        r("CD_UNIDADE_ALTEROU"),
        r("CD_USUARIO"),
    };
    return regras;
}

const QStringList Chaves = {"ID_PSF_HISTORICO"};
const QStringList Juntadas = {"NOME", "BAIRRO"};

} // namespace

QString TPsf_historico::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

// Of the joined and computed columns only the patient's and the neighbourhood's names
// are never written; the sector and address texts keep [pfInUpdate] like table columns.
TCLASSE_REGRAS_PADRAO(TPsf_historico, Regras(), Chaves, Juntadas)
