/*
 * Covers households: the queries that find them, an update that sets the responsible person, a
 * count of health conditions among the members, and the rules for the many columns. A household is
 * identified by segment, area, microarea and family together, and the fragment DoSetor holds that
 * test for both the plain lookup and the update. Get_SQL may thus return a statement that changes
 * data, so the caller must know by the kind whether to open or to execute it.
 */
#include "tables/u_classe_domicilio.h"

namespace {
// The person's columns come through CD_RESPONSAVEL, so they describe the responsible person and
// not all members; they are null while nobody is set. BAIRRO, MUNICIPIO and UF are likewise null
// when their code finds no match.
const QString Base =
    QStringLiteral("SELECT D.*, B.DESCRICAO AS BAIRRO, M.MUNICIPIO, M.UF, P.NOME AS PACIENTE, "
                   "P.NCARTAO,P.DATANASCIMENTO, P.NMATRICULA FROM DOMICILIO D LEFT JOIN REGIAO B ON "
                   "B.CD_BAIRRO = D.CD_BAIRRO LEFT JOIN CADMUN M ON M.CD_MUNICIPIO = D.CD_MUNICIPIO LEFT "
                   "JOIN CADSOCIAL P ON P.NMATRICULA = D.CD_RESPONSAVEL ");

// The column, its label, its size in characters (-1: not text) and its mask.
TRegraCampo R(const char *coluna, const char *rotulo, int tamanho = -1, const QString &mascara = {})
{
    // Labels contain accented letters and are read as UTF-8; column names are plain ASCII, for
    // which Latin-1 gives the same text.
    return TRegraCampo::Padrao(QString::fromLatin1(coluna), QString::fromUtf8(rotulo), mascara, false, QString(),
                               QString(), tamanho);
}

TRegraCampo Chave(const char *coluna, const char *rotulo, int tamanho)
{
    // Differs from R in that the field is required and the size must be given. It serves the four
    // parts of the key.
    return TRegraCampo::Padrao(QString::fromLatin1(coluna), QString::fromUtf8(rotulo), QString(), true, QString(),
                               QString(), tamanho);
}

// One position more than eight digits, marked #, leaves room for a ninth digit. The mask is 14
// characters long: 4 for the area code with brackets, 1 for #, and 9 for 9999-9999, which matches
// the size 14 of FONE and FONE2.
const QString MascaraCelular = QStringLiteral("!\\(99\\)#9999-9999;1;_");

const TRegrasCampo Regras = {
    Chave("SEGMENTO", "Segmento", 2),
    Chave("AREA", "Área", 4),
    Chave("MICROAREA", "Microárea", 2),
    Chave("FAMILIA", "Família", 4),
    R("CD_DOMICILIO", "Domicílio", 10),
    R("CD_LOGRADOURO", "Cód.Logradouro"),
    R("ENDERECO", "Endereço", 50),
    R("NUMERO", "Número", 7),
    R("COMPLEMENTO", "Complemento", 15),
    R("REFERENCIA", "Referência", 50),
    R("CD_BAIRRO", "Cód.Bairro", 5),
    R("CD_MUNICIPIO", "Cód.Município", 7),
    R("CEP", "CEP", 10, MascaraCep),
    R("FONE", "Telefone", 14, MascaraCelular),
    R("FONE2", "Telefone 2", 14, MascaraCelular),
    R("CD_RESPONSAVEL", "Responsável"),
    R("TP_DOMICILIO", "Tipo de Domicílio", 20),
    R("ST_MORADIA", "Situação de Moradia"),
    R("TP_LOCALIZACAO", "Localização"),
    R("TP_ESCOAMENTO", "Escoamento Sanitário", 30),
    R("TP_POSSE_TERRA", "Posse da Terra", 30),
    R("TP_ACESSO", "Acesso ao Domicílio", 20),
    R("TP_CONSTRUCAO", "Material da Construção", 30),
    R("TP_ENERGIA", "Energia Elétrica", 30),
    R("TIPO_ENERGIA", "Fonte de Energia"),
    R("TP_LIXO", "Destino do Lixo", 30),
    R("TP_AGUA_ABASTECIMENTO", "Abastecimento de Água", 30),
    R("TP_AGUA_TRATAMENTO", "Tratamento da Água", 50),
    R("QT_HABITANTES", "Habitantes"),
    R("QT_COMODOS", "Cômodos"),
    R("QT_ANIMAIS", "Animais"),
    R("QT_GATOS", "Gatos"),
    R("QT_CACHORROS", "Cachorros"),
    R("QT_PASSAROS", "Pássaros"),
    R("QT_CRIACAO", "Criação"),
    R("QT_OUTROS", "Outros Animais"),
    R("FLG_GATO", "Gato", 1),
    R("FLG_CACHORRO", "Cachorro", 1),
    R("FLG_PASSARO", "Pássaro", 1),
    R("FLG_CRIACAO", "Criação", 1),
    R("FLG_OUTRO_ANIMAL", "Outro Animal", 1),
    R("FLG_RENDA", "Renda", 3),
    R("MES_RESIDE", "Mês em que passou a residir", 2),
    R("ANO_RESIDE", "Ano em que passou a residir"),
    R("FLG_COB_PACS", "Cobertura PACS", 1),
    R("FLG_COB_PSF", "Cobertura PSF", 1),
    R("FLG_COB_SIMILAR_PSF", "Cobertura Similar ao PSF", 1),
    R("FLG_COB_OUTRO", "Outra Cobertura", 1),
    R("FLG_PAC_ACAMADO", "Acamados", 1),
    R("FLG_PAC_DEF_FISICO", "Deficiência Física", 1),
    R("FLG_PAC_DEF_MENTAL", "Deficiência Mental", 1),
    R("FLG_PAC_DESNUTRIDO", "Desnutrição", 1),
    R("FLG_PAC_HIPERTENSO", "Hipertensão", 1),
    R("FLG_PAC_DIABETICO", "Diabetes", 1),
    R("FLG_PAC_DEP_QUIMICO", "Dependência Química", 1),
    R("FLG_PAC_DESEMPREGADO", "Desemprego", 1),
    R("FLG_PAC_ANALFABETO", "Analfabetismo", 1),
    R("FLG_PAC_MENOR_6MESES", "Menores de 6 meses", 1),
    R("FLG_PAC_MAIOR_70", "Maiores de 70 anos", 1),
    R("QT_PAC_ACAMADO", "Acamados/Domiciliados"),
    R("QT_PAC_DEF_FISICO", "com Deficiência Física"),
    R("QT_PAC_DEF_MENTAL", "com Deficiência Mental"),
    R("QT_PAC_DESNUTRIDO", "com Desnutrição Grave"),
    R("QT_PAC_DEP_QUIMICO", "com Dependência Química"),
    R("QT_PAC_DESEMPREGADO", "Desempregados"),
    R("QT_PAC_ANALFABETO", "Analfabetos"),
    R("QT_PAC_MENOR_6MESES", "com menos de 06 Meses"),
    R("QT_PAC_MAIOR_70", "com mais de 70 Anos"),
    R("QT_PAC_HIPERTENSO", "com Hipertensão Sistêmica"),
    R("QT_PAC_DIABETICO", "com Diabetes (tipo I ou II)"),
    R("FLG_DOM_SAN_RUIM", "Baixas Condições de Saneamento", 1),
    R("FLG_DOM_PAC_COMODO", "Fator Habitante/Cômodo", 1),
    R("FLG_RISCO", "Risco", 3),
    R("FLG_PAC_DIF_FINANCEIRA", "Dificuldades financeiras", 1),
    R("FLG_DOM_FALTA_DINHEIRO", "Falta de dinheiro", 1),
    R("FLG_DOM_DIF_ALIMENTO", "Acesso a alimentos", 1),
    R("FLG_PAC_MEDICAMENTO", "Uso de medicamentos", 1),
    R("FLG_PAC_5_MEDICAMENTO", "5 ou mais medicamentos", 1),
    R("FLG_PAC_REQ_CUIDADO", "Cuidados contínuos", 1),
    R("FLG_PAC_DIF_ATIVIDADE", "Atividades do dia a dia", 1),
    R("FLG_PAC_REQ_AJUDA", "Ajuda nos cuidados", 1),
    R("FLG_PAC_MAE_AUSENTE", "Mãe ausente", 1),
    R("FLG_PAC_PAI_AUSENTE", "Pai ausente", 1),
    R("FLG_PAC_ABANDONADO", "Abandono", 1),
    R("FLG_PAC_CONV_VIOLENTO", "Convívio violento", 1),
    R("FLG_PAC_VIOLENTADO", "Vítima de violência", 1),
    R("FLG_DOM_VIOLENCIA", "Violência em casa", 1),
    R("FLG_VULNERABILIDADE", "Vulnerabilidade", 1),
    R("DT_ATUALIZACAO", "Atualização", -1, MascaraData),
    R("ESUS_DT_ENVIO", "Data de Envio", -1, MascaraData),
    R("ESUS_HR_ENVIO", "Hora de Envio", -1, MascaraHora)};
// All four parts are needed: the same family number can occur in another microarea, so FAMILIA
// alone does not identify a household.
const QStringList Chaves = {"FAMILIA", "MICROAREA", "AREA", "SEGMENTO"};
// Read through the joins of Base and not stored in DOMICILIO. NMATRICULA here is the responsible
// person's and corresponds to the stored CD_RESPONSAVEL.
const QStringList Juntadas = {"BAIRRO", "MUNICIPIO", "UF", "PACIENTE", "NCARTAO", "DATANASCIMENTO", "NMATRICULA"};
} // namespace

namespace {
// Every column carries the prefix D, so a statement that uses this fragment must give DOMICILIO
// that alias, as both Base and the update do. It contains no WHERE of its own.
const QString DoSetor = QStringLiteral("D.SEGMENTO = :SEGMENTO AND D.AREA = :AREA AND D.MICROAREA = :MICROAREA AND "
                                       "D.FAMILIA = :FAMILIA ");
} // namespace

QString TDomicilio::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    // The empty dataset is obtained with a segment value, not with a null key, and so relies on no
    // household being stored under segment XX.
    case 1: return Base + " WHERE D.SEGMENTO = 'XX'";
    case 2: return Base + QStringLiteral(" WHERE ") + DoSetor;
    // Each criterion is skipped when its parameter is null, so one text serves any combination.
    // With AREA bound to 0012 and the rest null, all households of area 0012 are returned; with
    // all five null, every household is. The CAST gives the parameter a type, which the database
    // cannot infer from a bare IS NULL test. The address matches anywhere in the text and
    // regardless of case, whereas the other four must be equal.
    case Pesquisa:
        return Base +
            QStringLiteral(" WHERE (CAST(:SEGMENTO AS VARCHAR(2)) IS NULL OR D.SEGMENTO = :SEGMENTO) AND "
                           "(CAST(:AREA AS VARCHAR(4)) IS NULL OR D.AREA = :AREA) AND "
                           "(CAST(:MICROAREA AS VARCHAR(2)) IS NULL OR D.MICROAREA = :MICROAREA) AND "
                           "(CAST(:FAMILIA AS VARCHAR(4)) IS NULL OR D.FAMILIA = :FAMILIA) AND "
                           "(CAST(:ENDERECO AS VARCHAR(50)) IS NULL OR UPPER(D.ENDERECO) CONTAINING "
                           "UPPER(CAST(:ENDERECO AS VARCHAR(50))))");
    // Chooses among the members marked as responsible the one with the lowest NMATRICULA: of 812
    // and 305 it stores 305, so repeated runs agree. If no member is marked, the subquery yields
    // null and the previous responsible person is cleared. The final WHERE limits the change to
    // one household; without it every household would be updated.
    case DefineResponsavel:
        return QStringLiteral("UPDATE DOMICILIO D SET D.CD_RESPONSAVEL = (SELECT FIRST 1 P.NMATRICULA FROM CADSOCIAL "
                              "P WHERE P.SEGMENTO = D.SEGMENTO AND P.AREA = D.AREA AND P.MICROAREA = D.MICROAREA "
                              "AND P.FAMILIA = D.FAMILIA AND P.ESUS_RESP_FAMILIA = 'S' ORDER BY P.NMATRICULA) "
                              "WHERE ") +
            DoSetor;
    // Each sum adds 1 per matching member, and an OR inside it counts a person once: someone both
    // bedridden and housebound adds 1, not 2. The aliases equal the QT_PAC columns of DOMICILIO.
    // Dates are subtracted in days against the bound HOJE, so a child of 180 days still counts as
    // under six months and one of 181 does not; a null birth date counts as 0. The yes value is S
    // in some columns and T in others, so copy it with care. A household without members still
    // gives one row, with nulls instead of zeros.
    case ContagensDosMembros:
        return QStringLiteral(
                   "SELECT "
                   "SUM(IIF(P.ESUS_ACAMADO = 'S' OR P.ESUS_DOMICILIADO = 'S', 1, 0)) AS QT_PAC_ACAMADO, "
                   "SUM(IIF(P.DEF_FISICA = 'S', 1, 0)) AS QT_PAC_DEF_FISICO, "
                   "SUM(IIF(P.DEF_MENTAL = 'S', 1, 0)) AS QT_PAC_DEF_MENTAL, "
                   "SUM(IIF(P.DESNUTRIDO = 'S', 1, 0)) AS QT_PAC_DESNUTRIDO, "
                   "SUM(IIF(P.FLG_DEP_QUIMICO = 'T' OR P.FLG_ALCOOLISMO = 'S' OR P.FUMANTE = 'T', 1, 0)) AS "
                   "QT_PAC_DEP_QUIMICO, "
                   "SUM(IIF(P.SITUACAO_MERCADO = 'Desempregado', 1, 0)) AS QT_PAC_DESEMPREGADO, "
                   "SUM(IIF(P.ESCOLARIDADE = '15', 1, 0)) AS QT_PAC_ANALFABETO, "
                   "SUM(IIF(CAST(:HOJE AS DATE) - P.DATANASCIMENTO <= 180, 1, 0)) AS QT_PAC_MENOR_6MESES, "
                   "SUM(IIF(CAST(:HOJE AS DATE) - P.DATANASCIMENTO >= 26267, 1, 0)) AS QT_PAC_MAIOR_70, "
                   "SUM(IIF(P.HIPERTENSO = 'T', 1, 0)) AS QT_PAC_HIPERTENSO, "
                   "SUM(IIF(P.DIABETICO = 'T' OR P.INSULINA = 'T', 1, 0)) AS QT_PAC_DIABETICO "
                   "FROM CADSOCIAL P WHERE P.SEGMENTO = :SEGMENTO AND P.AREA = :AREA AND P.MICROAREA = :MICROAREA "
                   "AND P.FAMILIA = :FAMILIA");
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TDomicilio, Regras, Chaves, Juntadas)
