// Kinds of the second group written from what they must return, checked on a small
// fixture: each case runs one kind and compares one column of its rows.
#include "platform/firebird/script.h"
#include "platform/firebird/statement.h"
#include "tables/u_classe_Internacao.h"
#include "tables/u_classe_agenda.h"
#include "tables/u_classe_cadproced.h"
#include "tables/u_classe_encaminhamento_pdf.h"
#include "tables/u_classe_fatura_bpa_tu.h"
#include "tables/u_classe_fichaatendimento.h"
#include "tables/u_classe_medico_proced_convenio.h"
#include "tables/u_classe_recado.h"
#include "tables/u_classe_unidade_prof_esp.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Dates relative to today where a kind compares with the current date.
QString Dia(int deslocamento)
{
    // The single quotes are part of the result, so the text goes straight into a statement as a
    // date literal: Dia(1) on 2024-06-10 gives '2024-06-11'.
    return "'" + QDate::currentDate().addDays(deslocamento).toString(Qt::ISODate) + "'";
}

// Builds the INSERT script that all the cases share. Neighbouring rows differ in a few columns, so
// that a particular condition of a kind keeps one and drops the other: the three professionals of
// unit 1 differ in FLG_ATIVO (T, null, F), the four messages in FLG_LIDO and FLG_EXCLUIDO_DESTINO.
// A row added here can change several cases, because many of them filter on the same unit or
// patient.
QString LinhasDosTipos()
{
    // The script is two raw strings with Dia(1) between them: record 2 of FICHAATENDIMENTO needs a
    // discharge that is still ahead on whatever day the test runs, while its neighbours use fixed
    // dates of 2024. The PDF rows use CURRENT_DATE because their cases tell today from yesterday.
    // Rows that others refer to, such as units and professionals, come first; keep that order when
    // adding rows.
    return QString::fromUtf8(R"SQL(
INSERT INTO CADUNI (CD_UNIDADE, NOMEFANTASIA, CNES) VALUES (1, 'UBS CENTRO', 1234567);
INSERT INTO CADUNI (CD_UNIDADE, NOMEFANTASIA, CNES) VALUES (2, 'UPA NORTE', 7654321);
INSERT INTO CADSOCIAL (NMATRICULA, NOME, DATANASCIMENTO) VALUES (10, 'ANA', '2024-01-01');
INSERT INTO ESPECIALIDADES (CD_ESPEC, ESPECIFICACAO, VIGENCIA) VALUES ('001', 'CLINICA GERAL', 30);
INSERT INTO CADMEDICO (CD_MEDICO, NOME, FLG_ATIVO) VALUES ('M1', 'ANA', 'T');
INSERT INTO CADMEDICO (CD_MEDICO, NOME, FLG_ATIVO) VALUES ('M2', 'BETO', NULL);
INSERT INTO CADMEDICO (CD_MEDICO, NOME, FLG_ATIVO) VALUES ('M3', 'CAIO', 'F');

INSERT INTO AGENDA (CD_AGENDA, NMATRICULA, CD_UNIDADE, CD_ESPEC, DATARETORNO, FLG_REALIZOU) VALUES (1, 10, 1, '001', '2024-06-10', NULL);
INSERT INTO AGENDA (CD_AGENDA, NMATRICULA, CD_UNIDADE, CD_ESPEC, DATARETORNO, FLG_REALIZOU) VALUES (2, 10, 1, '001', '2024-06-10', 'S');
INSERT INTO AGENDA (CD_AGENDA, NMATRICULA, CD_UNIDADE, CD_ESPEC, DATARETORNO, FLG_REALIZOU) VALUES (3, 10, 1, '001', '2024-06-10', 'N');
INSERT INTO AGENDA (CD_AGENDA, NMATRICULA, CD_UNIDADE, CD_ESPEC, DATARETORNO, FLG_REALIZOU) VALUES (4, 10, 1, '001', '2024-04-01', 'N');

INSERT INTO UNIDADE_PROF_ESPEC (CD_UNIDADE, CD_MEDICO, CD_ESPEC) VALUES (1, 'M1', '001');
INSERT INTO UNIDADE_PROF_ESPEC (CD_UNIDADE, CD_MEDICO, CD_ESPEC) VALUES (1, 'M2', '001');
INSERT INTO UNIDADE_PROF_ESPEC (CD_UNIDADE, CD_MEDICO, CD_ESPEC) VALUES (1, 'M3', '001');

INSERT INTO PROCEDIMENTO (ID_PROCED, CD_PROCED, DE_PROCED) VALUES (1, '0301010072', 'CONSULTA');
INSERT INTO PROCEDIMENTO (ID_PROCED, CD_PROCED, DE_PROCED) VALUES (2, '0301010080', 'CONSULTA NOTURNA');
INSERT INTO PREG_HORARIO (CD_PROCED, HR_INI, HR_FIM, FLG_FERIADO, FLG_DOMINGO) VALUES ('0301010080', '19:00', '23:00', 'N', 'N');
INSERT INTO MEDICO_PROCED_CONVENIO (CD_UNIDADE, CD_MEDICO, CD_ESPEC, CD_CONVENIO, ID_PROCED) VALUES (1, 'M1', '001', 1, 1);
INSERT INTO MEDICO_PROCED_CONVENIO (CD_UNIDADE, CD_MEDICO, CD_ESPEC, CD_CONVENIO, ID_PROCED) VALUES (1, 'M1', '001', 1, 2);

INSERT INTO CADPROCED (CD_PROCED, NOME) VALUES ('0201010011', 'BIOPSIA');
INSERT INTO CADPROCED (CD_PROCED, NOME) VALUES ('0202010012', 'DOSAGEM');
INSERT INTO CADPROCED (CD_PROCED, NOME) VALUES ('0301010072', 'CONSULTA');
INSERT INTO PM (CD_PROCED, CD_MODALIDADE) VALUES ('0201010011', '01');
INSERT INTO PM (CD_PROCED, CD_MODALIDADE) VALUES ('0202010012', '02');
INSERT INTO PM (CD_PROCED, CD_MODALIDADE) VALUES ('0301010072', '05');
INSERT INTO PR (CD_PROCED, CD_REGISTRO) VALUES ('0301010072', '02');
INSERT INTO PR (CD_PROCED, CD_REGISTRO) VALUES ('0301010072', '03');

INSERT INTO CBPA (ANO, MES, DT_INI, DT_FIM) VALUES ('2024', '05', '2024-05-01', '2024-05-31');
INSERT INTO PAT (CD_PROCED, CD_ATRIBUTO) VALUES ('0301010072', '012');
INSERT INTO FATURA_BPA_TU (ID_FATURA_BPA_TU, TIPO_BPA, CD_UNIDADE, ANO, MES, CD_PROCED, IDADE, QTD) VALUES (1, 'C', 1, '2024', '05', '0301010072', '030', 2);
INSERT INTO FATURA_BPA_TU (ID_FATURA_BPA_TU, TIPO_BPA, CD_UNIDADE, ANO, MES, CD_PROCED, IDADE, QTD) VALUES (2, 'C', 1, '2024', '05', '0301010072', '040', 3);
INSERT INTO FATURA_BPA_TU (ID_FATURA_BPA_TU, TIPO_BPA, CD_UNIDADE, ANO, MES, CD_PROCED, IDADE, QTD) VALUES (3, 'C', 1, '2024', '05', '0202010012', '030', 4);
INSERT INTO FATURA_BPA_TU (ID_FATURA_BPA_TU, TIPO_BPA, CD_UNIDADE, ANO, MES, CD_PROCED, IDADE, QTD) VALUES (4, 'C', 2, '2024', '05', '0202010012', '040', 5);

INSERT INTO ENCAMINHAMENTO_PDF (ID_GUIA_ENCA, CD_UNIDADE, DATA, PDF_CERTIFICADO) VALUES (1, 1, CURRENT_DATE, NULL);
INSERT INTO ENCAMINHAMENTO_PDF (ID_GUIA_ENCA, CD_UNIDADE, DATA, PDF_CERTIFICADO) VALUES (2, 1, CURRENT_DATE, 'ASSINADO');
INSERT INTO ENCAMINHAMENTO_PDF (ID_GUIA_ENCA, CD_UNIDADE, DATA, PDF_CERTIFICADO) VALUES (3, 1, CURRENT_DATE - 1, NULL);

INSERT INTO RECADO (ID_RECADO, CD_USUARIO_DESTINO, FLG_LIDO, FLG_EXCLUIDO_DESTINO) VALUES (1, 7, 'N', 'N');
INSERT INTO RECADO (ID_RECADO, CD_USUARIO_DESTINO, FLG_LIDO, FLG_EXCLUIDO_DESTINO) VALUES (2, 7, 'N', NULL);
INSERT INTO RECADO (ID_RECADO, CD_USUARIO_DESTINO, FLG_LIDO, FLG_EXCLUIDO_DESTINO) VALUES (3, 7, 'S', 'N');
INSERT INTO RECADO (ID_RECADO, CD_USUARIO_DESTINO, FLG_LIDO, FLG_EXCLUIDO_DESTINO) VALUES (4, 7, 'N', 'S');

INSERT INTO FICHAATENDIMENTO (CD_UNIDADE, NFICHA, DATA, FLG_OBSERVACAO, DT_ALTA, HR_ALTA) VALUES (1, 1, '2024-06-01', 'S', NULL, NULL);
INSERT INTO FICHAATENDIMENTO (CD_UNIDADE, NFICHA, DATA, FLG_OBSERVACAO, DT_ALTA, HR_ALTA) VALUES (1, 2, '2024-06-01', 'A', )SQL") +
        Dia(1) + QString::fromUtf8(R"SQL(, '08:00');
INSERT INTO FICHAATENDIMENTO (CD_UNIDADE, NFICHA, DATA, FLG_OBSERVACAO, DT_ALTA, HR_ALTA) VALUES (1, 3, '2024-06-01', 'A', '2024-06-02', '08:00');
INSERT INTO FICHAATENDIMENTO (CD_UNIDADE, NFICHA, DATA, FLG_OBSERVACAO, DT_ALTA, HR_ALTA) VALUES (1, 4, '2024-06-01', 'S', '2024-06-02', '08:00');

INSERT INTO INTERNACAO (ID_INTERNACAO, CD_UNIDADE, CD_INTERNACAO, DT_INTERNA, DT_SAIDA) VALUES (1, 1, 1, '2024-04-01', '2024-07-01');
INSERT INTO INTERNACAO (ID_INTERNACAO, CD_UNIDADE, CD_INTERNACAO, DT_INTERNA, DT_SAIDA) VALUES (2, 1, 2, '2024-04-01', NULL);
INSERT INTO INTERNACAO (ID_INTERNACAO, CD_UNIDADE, CD_INTERNACAO, DT_INTERNA, DT_SAIDA) VALUES (3, 1, 3, '2024-05-10', '2024-05-12');
INSERT INTO INTERNACAO (ID_INTERNACAO, CD_UNIDADE, CD_INTERNACAO, DT_INTERNA, DT_SAIDA) VALUES (4, 1, 4, '2024-04-01', '2024-05-20');
INSERT INTO INTERNACAO (ID_INTERNACAO, CD_UNIDADE, CD_INTERNACAO, DT_INTERNA, DT_SAIDA) VALUES (5, 1, 5, '2024-03-01', '2024-03-10');
INSERT INTO INTERNACAO (ID_INTERNACAO, CD_UNIDADE, CD_INTERNACAO, DT_INTERNA, DT_SAIDA) VALUES (6, 2, 6, '2024-04-01', NULL);
)SQL");
}

// One run of one kind. Only one column is compared, so pick one that tells the fixture's rows
// apart, as FLG_REALIZOU does for the appointments.
struct Caso {
    const char *descricao;
    // Address of the object that Class() returns; the case does not own it.
    TClasse classe;
    int tipo;
    // The keys are the parameter names in the kind's text, which need not be column names:
    // messages are selected with USUARIO_DESTINO although the column is CD_USUARIO_DESTINO.
    QVariantMap parametros;
    // Name of the column in the result set, so a computed one works too, such as IDADE or COUNT.
    QString coluna;
    QStringList esperado; // the column's values, sorted; a null reads as "-"
};

// Runs the case's kind with its parameters and returns the chosen column as text, one entry per
// row. Duplicates stay in the list, so the number of rows is compared as well: three stays that
// began on 2024-04-01 must give that date three times.
QStringList Valores(fb::Connection &db, const Caso &c)
{
    fb::Statement st(db, c.classe->Get_SQL(c.tipo));
    for (auto it = c.parametros.begin(); it != c.parametros.end(); ++it)
        st.setParam(it.key(), it.value());
    st.execute();
    QStringList valores;
    while (st.next()) {
        const QVariant v = st.value(c.coluna);
        // Without the "-" a null would turn into an empty string and look the same as an empty
        // text.
        valores << (v.isValid() ? v.toString() : QStringLiteral("-"));
    }
    // Row order is left out of the comparison. The sort is by text, not by number, so the expected
    // lists must follow it too: "-" comes before digits and letters, and the ages read 0, 0, 030,
    // 040.
    valores.sort();
    return valores;
}

} // namespace

// Loads the fixture once and runs the cases in turn on the same connection. A wrong result is
// reported and the loop goes on, whereas an exception from a kind that cannot run ends the test
// and leaves the later cases unchecked.
TEST(KindsII, DescribedKindsReturnWhatTheyPromise)
{
    testsupport::TestDatabase db;
    fb::executeScript(db.connection(), LinhasDosTipos());
    // Plays two parts: it is the DATARETORNO of appointments 1 to 3, and for the attendance kind a
    // day later than the records' DATA of 2024-06-01.
    const QDate junho(2024, 6, 10);
    // Appointments 1, 2 and 3 fall on 2024-06-10 with flags null, S and N, so kind 7 drops the N
    // and gives "-" and S. For kind 10 appointment 4 was missed as well, but on 2024-04-01, 70
    // days earlier and past the specialty's VIGENCIA of 30, so a single N remains. In the overlap
    // case stays 1 to 4 touch May 2024, among them stay 2 with no DT_SAIDA; stay 5 ended on
    // 2024-03-10 and stay 6 belongs to unit 2.
    const QList<Caso> casos = {
        {"appointments held or not yet marked count as taken place",
         &TAgenda::Class(),
         7,
         {{"NMATRICULA", 10}, {"CD_ESPEC", "001"}, {"CD_UNIDADE", 1}, {"DATARETORNO", junho}},
         "FLG_REALIZOU",
         {"-", "S"}},
        {"missed appointments within the specialty's validity",
         &TAgenda::Class(),
         10,
         {{"NMATRICULA", 10}, {"CD_ESPEC", "001"}, {"DATARETORNO", junho}},
         "FLG_REALIZOU",
         {"N"}},
        {"age in whole years on the appointment day", &TAgenda::Class(), 6, {{"CD_AGENDA", 1}}, "IDADE", {"0"}},
        {"other active professionals of the unit; an empty flag is active",
         &TUnidade_prof_espec::Class(),
         13,
         {{"CD_UNIDADE", 1}, {"CD_MEDICO", "M1"}},
         "NOME",
         {"BETO - CLINICA GERAL"}},
        {"a procedure without time rule may be done on holidays",
         &TMedico_proced_convenio::Class(),
         3,
         {{"CD_UNIDADE", 1}, {"CD_MEDICO", "M1"}, {"CD_ESPEC", "001"}, {"CD_CONVENIO", 1}},
         "FLG_FERIADO",
         {"N", "S"}},
        {"registration kinds of a procedure of modality 01 or 05",
         &TCadproced::Class(),
         10,
         {{"CD_PROCED", "0301010072"}},
         "CD_REGISTRO",
         {"02", "03"}},
        {"modality 01 without registration kinds gives one row",
         &TCadproced::Class(),
         10,
         {{"CD_PROCED", "0201010011"}},
         "CD_REGISTRO",
         {"-"}},
        {"no row without modality 01 or 05", &TCadproced::Class(), 10, {{"CD_PROCED", "0202010012"}}, "CD_PROCED", {}},
        {"ten-character codes starting with 02",
         &TCadproced::Class(),
         13,
         {},
         "CD_PROCED",
         {"0201010011", "0202010012"}},
        {"a billing month that already has lines",
         &TFatura_bpa_tu::Class(),
         3,
         {{"CD_UNIDADE", 1}, {"DATA", QDate(2024, 5, 15)}},
         "ID_FATURA_BPA_TU",
         {"1"}},
        {"a date outside every billing month",
         &TFatura_bpa_tu::Class(),
         3,
         {{"CD_UNIDADE", 1}, {"DATA", QDate(2024, 6, 15)}},
         "ID_FATURA_BPA_TU",
         {}},
        {"consolidated production of one unit",
         &TFatura_bpa_tu::Class(),
         4,
         {{"ANO", "2024"}, {"MES", "05"}, {"CNES", 1234567}},
         "QTD",
         {"2", "3", "4"}},
        {"CNES 0 covers every unit",
         &TFatura_bpa_tu::Class(),
         4,
         {{"ANO", "2024"}, {"MES", "05"}, {"CNES", 0}},
         "QTD",
         {"2", "3", "4", "5"}},
        {"ages merged for procedures without attribute 012",
         &TFatura_bpa_tu::Class(),
         7,
         {{"ANO", "2024"}, {"MES", "05"}, {"CNES", 0}},
         "IDADE",
         {"0", "0", "030", "040"}},
        {"a PDF of today without certificate is not served yet",
         &TEncaminhamento_pdf::Class(),
         3,
         {{"ID_GUIA_ENCA", 1}, {"CD_UNIDADE", 1}},
         "PDF_CERTIFICADO",
         {}},
        {"a certified PDF of today",
         &TEncaminhamento_pdf::Class(),
         3,
         {{"ID_GUIA_ENCA", 2}, {"CD_UNIDADE", 1}},
         "PDF_CERTIFICADO",
         {"ASSINADO"}},
        {"a PDF of yesterday",
         &TEncaminhamento_pdf::Class(),
         3,
         {{"ID_GUIA_ENCA", 3}, {"CD_UNIDADE", 1}},
         "PDF_CERTIFICADO",
         {"-"}},
        {"unread messages not deleted; an empty flag does not count as kept",
         &TRecado::Class(),
         3,
         {{"USUARIO_DESTINO", 7}},
         "ID_RECADO",
         {"1"}},
        {"unread count", &TRecado::Class(), 6, {{"USUARIO_DESTINO", 7}}, "COUNT", {"1"}},
        {"in observation without discharge",
         &TFichaatendimento::Class(),
         21,
         {{"CD_UNIDADE", 1}, {"NFICHA", 1}, {"DATA", junho}},
         "NFICHA",
         {"1"}},
        {"discharged to a moment yet to come",
         &TFichaatendimento::Class(),
         21,
         {{"CD_UNIDADE", 1}, {"NFICHA", 2}, {"DATA", junho}},
         "NFICHA",
         {"2"}},
        {"discharged already",
         &TFichaatendimento::Class(),
         21,
         {{"CD_UNIDADE", 1}, {"NFICHA", 3}, {"DATA", junho}},
         "NFICHA",
         {}},
        {"dated after the day asked",
         &TFichaatendimento::Class(),
         21,
         {{"CD_UNIDADE", 1}, {"NFICHA", 1}, {"DATA", QDate(2024, 5, 31)}},
         "NFICHA",
         {}},
        {"stays overlapping a period",
         &TInternacao::Class(),
         12,
         {{"CD_UNIDADE", 1}, {"DT_INICIO", QDate(2024, 5, 1)}, {"DT_FIM", QDate(2024, 5, 31)}},
         "DT_INTERNA",
         {"2024-04-01", "2024-04-01", "2024-04-01", "2024-05-10"}},
    };
    // For the merged ages, the fixture gives procedure 0301010072 the attribute 012, so its two
    // lines keep 030 and 040, while the lines of 0202010012 in units 1 and 2 each come back with
    // age 0. CNES 0 lets both units in; with 1234567 kind 4 loses the line of unit 2, whose QTD is
    // 5.
    for (const Caso &c : casos)
        EXPECT_EQ(Valores(db.connection(), c), c.esperado) << c.descricao;
}
