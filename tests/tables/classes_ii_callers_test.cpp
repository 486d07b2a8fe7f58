// The kinds of the second group of table classes that the screens of other subsystems
// run, on a small fixture: the rows they must and must not return.
#include "platform/firebird/script.h"
#include "platform/firebird/statement.h"
#include "tables/u_classe_Itens.h"
#include "tables/u_classe_agenda.h"
#include "tables/u_classe_cadest_outros.h"
#include "tables/u_classe_encaminhamento.h"
#include "tables/u_classe_fichaatendimento.h"
#include "tables/u_classe_psf_historico.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Patient 10 has history everywhere, patient 11 is another patient, patient 12 has
// none but a sector, address and registration day.
const char *const LinhasDosChamadores = R"SQL(
INSERT INTO CADUNI (CD_UNIDADE, NOMEFANTASIA) VALUES (1, 'UBS CENTRO');
INSERT INTO REGIAO (CD_BAIRRO, DESCRICAO) VALUES ('00001', 'CENTRO');
INSERT INTO REGIAO (CD_BAIRRO, DESCRICAO) VALUES ('00002', 'VILA NOVA');
INSERT INTO CADSOCIAL (NMATRICULA, NOME, SEGMENTO, AREA, MICROAREA, FAMILIA, ENDERECO, NUMERO, CD_BAIRRO, DATAMATRICULA)
  VALUES (10, 'ANA', '01', '0001', '01', '0001', 'RUA A', '10', '00001', '2020-01-01 08:00');
INSERT INTO CADSOCIAL (NMATRICULA, NOME) VALUES (11, 'CARLOS');
INSERT INTO CADSOCIAL (NMATRICULA, NOME, SEGMENTO, AREA, MICROAREA, FAMILIA, ENDERECO, NUMERO, CD_BAIRRO, DATAMATRICULA)
  VALUES (12, 'BRUNO', '01', '0001', '01', '0001', 'RUA A', '10', '00001', '2021-05-05 09:30');
INSERT INTO ESPECIALIDADES (CD_ESPEC, ESPECIFICACAO) VALUES ('001', 'CLINICA GERAL');
INSERT INTO CADMEDICO (CD_MEDICO, NOME) VALUES ('M1', 'DRA ANA');
INSERT INTO CONVENIOS (CD_CONVENIO, NOME) VALUES (1, 'SUS');
INSERT INTO CLINICA (CD_CLINICA, DE_CLINICA) VALUES ('01', 'CLINICA MEDICA');
INSERT INTO FICHAATENDIMENTO_MOTIVO_FALTA (CD_MOTIVO_FALTA, DE_MOTIVO_FALTA) VALUES (1, 'NAO COMPARECEU');

INSERT INTO FICHAATENDIMENTO (CD_UNIDADE, NFICHA, NMATRICULA, DATA, CD_ESPEC, CD_MEDICO, CD_CONVENIO, CD_MOTIVO_FALTA)
  VALUES (1, 100, 10, '2024-03-01', '001', 'M1', 1, 1);
INSERT INTO FICHAATENDIMENTO (CD_UNIDADE, NFICHA, NMATRICULA, DATA, CD_ESPEC, CD_MEDICO)
  VALUES (1, 101, 10, '2024-01-10', '001', 'M1');
INSERT INTO FICHAATENDIMENTO (CD_UNIDADE, NFICHA, NMATRICULA, DATA) VALUES (1, 102, 11, '2024-01-11');
INSERT INTO SADT (CD_UNIDADE, NFICHA, NMATRICULA, DATA, CD_ESPEC, CD_MEDICO, CD_CONVENIO)
  VALUES (1, 200, 10, '2024-02-01', '001', 'M1', 1);
INSERT INTO PRODUCAO (CD_UNIDADE, NPRODUCAO, NMATRICULA, DATA, CD_ESPEC, CD_MEDICO)
  VALUES (1, 300, 10, '2024-04-01', '001', 'M1');
INSERT INTO PRODUCAO (CD_UNIDADE, NPRODUCAO, NMATRICULA, DATA, NFICHA) VALUES (1, 301, 10, '2024-05-01', 101);
INSERT INTO INTERNACAO (ID_INTERNACAO, CD_UNIDADE, CD_INTERNACAO, NMATRICULA, DT_INTERNA, CD_CLINICA, CD_MEDICO_RESPONSAVEL, CD_CONVENIO)
  VALUES (1, 1, 400, 10, '2023-12-01', '01', 'M1', 1);

INSERT INTO CADEST (CADPRO, DISC1, UNID1, FLG_ATIVO, FLG_RECEITA) VALUES ('P1', 'DIPIRONA 500MG', 'CP', 'T', 'S');
INSERT INTO CADEST (CADPRO, DISC1, UNID1, FLG_ATIVO, FLG_RECEITA) VALUES ('P2', 'AMOXICILINA 500MG', 'CP', 'T', 'N');
INSERT INTO CADEST (CADPRO, DISC1, UNID1, FLG_ATIVO, FLG_RECEITA) VALUES ('P3', 'PARACETAMOL', 'CP', 'F', 'S');
INSERT INTO REQUISICAO (CD_UNIDADE, ANO, NUMERO, DATAS, HORAS, NMATRICULA, CD_MEDICO)
  VALUES (1, '2024', '1', '2024-03-10', '10:00', 10, 'M1');
INSERT INTO ITENS (CD_UNIDADE, ANO, NUMERO, ITEM, CADPRO, QUAN2) VALUES (1, '2024', '1', 1, 'P2', 10);
INSERT INTO ITENS (CD_UNIDADE, ANO, NUMERO, ITEM, CADPRO, QUAN2) VALUES (1, '2024', '1', 2, 'P1', 5);
INSERT INTO ITENS (CD_UNIDADE, ANO, NUMERO, ITEM, CADPRO, QUAN2) VALUES (1, '2024', '1', 3, 'SEMCADASTRO', 1);
INSERT INTO REQUISICAO (CD_UNIDADE, ANO, NUMERO, DATAS, HORAS, NMATRICULA, MEDICO_FORA_NOME)
  VALUES (1, '2024', '2', '2024-03-15', '08:00', 10, 'DR DE FORA');
INSERT INTO ITENS (CD_UNIDADE, ANO, NUMERO, ITEM, CADPRO, QUAN2) VALUES (1, '2024', '2', 1, 'P1', 2);
INSERT INTO REQUISICAO (CD_UNIDADE, ANO, NUMERO, DATAS, NMATRICULA) VALUES (1, '2024', '3', '2024-03-20', 10);
INSERT INTO REQUISICAO (CD_UNIDADE, ANO, NUMERO, DATAS, NMATRICULA) VALUES (1, '2024', '4', '2024-03-21', 11);
INSERT INTO ITENS (CD_UNIDADE, ANO, NUMERO, ITEM, CADPRO, QUAN2) VALUES (1, '2024', '4', 1, 'P1', 1);

INSERT INTO AGENDA (CD_AGENDA, NMATRICULA, CD_UNIDADE, CD_MEDICO, CD_ESPEC, DATARETORNO, HORA, FLG_REALIZOU)
  VALUES (1, 10, 1, 'M1', '001', '2024-01-05', '09:00', 'S');
INSERT INTO AGENDA (CD_AGENDA, NMATRICULA, CD_UNIDADE, CD_MEDICO, CD_ESPEC, DATARETORNO, HORA)
  VALUES (2, 10, 1, 'M1', '001', '2099-01-05', '10:00');
INSERT INTO AGENDA (CD_AGENDA, NMATRICULA, CD_UNIDADE, DATARETORNO) VALUES (3, 11, 1, '2024-02-01');

INSERT INTO CADSERVICO (CD_SERVICO, DE_SERVICO) VALUES (1, 'ULTRASSONOGRAFIA');
INSERT INTO CADSERVICO (CD_SERVICO, DE_SERVICO) VALUES (2, 'RAIO X');
INSERT INTO ENCA_PROCED_COMUM (CD_SERVICO, ID_COMUM, REDUZIDO) VALUES (1, NULL, 'US');
INSERT INTO ENCAMINHAMENTO (ID_GUIA_ENCA, DT_GUIA_ENCA, NMATRICULA, CD_UNIDADE) VALUES (1, '2024-01-10', 10, 1);
INSERT INTO ENCA_PROCED (ID_GUIA_ENCA, ID_ITEM, CD_SERVICO) VALUES (1, 1, 1);
INSERT INTO ENCA_PROCED (ID_GUIA_ENCA, ID_ITEM, CD_SERVICO) VALUES (1, 2, 2);
INSERT INTO ENCAMINHAMENTO (ID_GUIA_ENCA, DT_GUIA_ENCA, NMATRICULA) VALUES (2, '2024-02-10', 10);
INSERT INTO AGENDA (CD_AGENDA, NMATRICULA, ID_GUIA_ENCA, DATARETORNO) VALUES (4, 10, 2, '2024-02-20');
INSERT INTO ENCAMINHAMENTO (ID_GUIA_ENCA, DT_GUIA_ENCA, NMATRICULA) VALUES (3, '2024-03-10', 10);
INSERT INTO ENCAMINHAMENTO (ID_GUIA_ENCA, DT_GUIA_ENCA, NMATRICULA) VALUES (4, '2024-03-11', 11);

INSERT INTO DOMICILIO (SEGMENTO, AREA, MICROAREA, FAMILIA, ENDERECO, NUMERO, CD_BAIRRO)
  VALUES ('01', '0001', '01', '0001', 'RUA A', '10', '00001');
INSERT INTO DOMICILIO (SEGMENTO, AREA, MICROAREA, FAMILIA, ENDERECO, NUMERO, CD_BAIRRO)
  VALUES ('01', '0002', '02', '0009', 'RUA VELHA', '5', '00002');
INSERT INTO PSF_HISTORICO (ID_PSF_HISTORICO, NMATRICULA, SEGMENTO, AREA, MICROAREA, FAMILIA, ENDERECO, NUMERO, CD_BAIRRO, DATA_ALTERACAO)
  VALUES (1, 10, '01', '0002', '02', '0009', 'RUA VELHA', '5', '00002', '2023-06-01');

INSERT INTO UNIDADE (UNID1, UNIDADE) VALUES ('FR', 'FRASCO');
INSERT INTO CADEST_OUTROS (CD_MEDICAMENTO, DISC1, UNID1, FLG_ATIVO) VALUES (1, 'DIPIRONA GOTAS', 'FR', 'S');
INSERT INTO CADEST_OUTROS (CD_MEDICAMENTO, DISC1, UNID1, FLG_ATIVO) VALUES (2, 'CHA DE BOLDO', 'PC', 'N');
)SQL";

using Linha = QVariantMap;

// Fixture that loads the rows above before each test and opens the callers' queries on them. Abre
// returns a list of maps keyed by column name, and Coluna then cuts one column out of it for
// comparison with the expected list. Adding a row for patient 10 to the script can therefore
// change the results of several tests at once.
class CallersII : public ::testing::Test {
protected:
    void SetUp() override { fb::executeScript(db_.connection(), QString::fromUtf8(LinhasDosChamadores)); }

    // Runs `sql` with the given parameters and returns the `colunas` of each row.
    QList<Linha> Abre(const QString &sql, const QVariantMap &parametros, const QStringList &colunas)
    {
        // The parameters are bound by name before execute, and the rows are then copied out, so
        // the result does not depend on the statement once the method returns.
        fb::Statement st(db_.connection(), sql);
        for (auto it = parametros.begin(); it != parametros.end(); ++it)
            st.setParam(it.key(), it.value());
        st.execute();
        QList<Linha> linhas;
        while (st.next()) {
            Linha l;
            // Only the requested columns are copied. A column that a test wants to look at has to
            // be in its list.
            for (const QString &c : colunas)
                l[c] = st.value(c);
            linhas << l;
        }
        return linhas;
    }

    testsupport::TestDatabase db_;
};

// Values of one column, row by row; a null reads as "-".
QStringList Coluna(const QList<Linha> &linhas, const QString &coluna)
{
    QStringList valores;
    for (const Linha &l : linhas) {
        // A key that is not in the map also gives an invalid QVariant, so a column left out of the
        // call to Abre reads as "-", just like a NULL.
        const QVariant v = l.value(coluna);
        valores << (v.isValid() ? v.toString() : QStringLiteral("-"));
    }
    return valores;
}

TEST_F(CallersII, AttendanceHistoryMixesTheFourSourcesNewestFirst)
{
    // The four sources are told apart by TIPO: FICHAATENDIMENTO gives FA, SADT gives OUTRO,
    // PRODUCAO gives PROD and INTERNACAO gives INTER.
    const QString sql = TFichaatendimento::Class().Get_SQL(27);
    const QStringList colunas = {"TIPO", "NFICHA", "DATA", "CD_ESPEC", "ESPECIALIDADE", "CONVENIO", "MOTIVO_FALTA"};
    const QList<Linha> linhas = Abre(sql, {{"NMATRICULA", 10}}, colunas);
    // The production entry of attendance 101 is not listed a second time; the stay shows
    // its number, admission day and clinic.
    EXPECT_EQ(Coluna(linhas, "TIPO"), QStringList({"PROD", "FA", "OUTRO", "FA", "INTER"}));
    // Production entry 301 of 2024-05-01 would head the list if it were not skipped for pointing
    // at attendance 101. The stay shows 400, its CD_INTERNACAO, and not its ID.
    EXPECT_EQ(Coluna(linhas, "NFICHA"), QStringList({"300", "100", "200", "101", "400"}));
    EXPECT_EQ(Coluna(linhas, "DATA"),
              QStringList({"2024-04-01", "2024-03-01", "2024-02-01", "2024-01-10", "2023-12-01"}));
    // The last value, "01", is the clinic's code, which the stay puts in the place of the
    // specialty.
    EXPECT_EQ(Coluna(linhas, "CD_ESPEC"), QStringList({"001", "001", "001", "001", "01"}));
    EXPECT_EQ(linhas.last().value("ESPECIALIDADE").toString(), "CLINICA MEDICA");
    // Only attendances carry an absence; production entries never carry an insurer.
    EXPECT_EQ(Coluna(linhas, "MOTIVO_FALTA"), QStringList({"-", "NAO COMPARECEU", "-", "-", "-"}));
    // Attendance 101 was stored without an insurer, so its place is empty although attendances can
    // have one.
    EXPECT_EQ(Coluna(linhas, "CONVENIO"), QStringList({"-", "SUS", "SUS", "-", "SUS"}));

    // Patient 12 exists but has no attendance, so the query must return no row, not one with empty
    // columns.
    EXPECT_TRUE(Abre(sql, {{"NMATRICULA", 12}}, colunas).isEmpty());
}

TEST_F(CallersII, DispensedMedicinesAreOneRowPerCataloguedLineNewestFirst)
{
    // Requisition 4 belongs to patient 11 and must not appear, although it dispenses P1 as well.
    const QList<Linha> linhas =
        Abre(TItens::Class().Get_SQL(3), {{"NMATRICULA", 10}}, {"DATAS", "CADPRO", "DISC1", "MEDICO", "NOMEFANTASIA"});
    // Requisition 3 has no lines and line 3 of requisition 1 no catalogue row: both
    // are left out; the prescriber from outside is named by his typed name.
    EXPECT_EQ(Coluna(linhas, "CADPRO"), QStringList({"P1", "P2", "P1"}));
    // Requisition 2 of the 15th comes first with its single line, then the two catalogued lines of
    // requisition 1, each repeating the date of its requisition.
    EXPECT_EQ(Coluna(linhas, "DATAS"), QStringList({"2024-03-15", "2024-03-10", "2024-03-10"}));
    // Requisition 2 has no CD_MEDICO, so its name comes from MEDICO_FORA_NOME; for requisition 1
    // it is looked up in CADMEDICO.
    EXPECT_EQ(Coluna(linhas, "MEDICO"), QStringList({"DR DE FORA", "DRA ANA", "DRA ANA"}));
    EXPECT_EQ(Coluna(linhas, "NOMEFANTASIA"), QStringList({"UBS CENTRO", "UBS CENTRO", "UBS CENTRO"}));
}

TEST_F(CallersII, AppointmentHistoryTakesTheCallersConditionAndOrder)
{
    // The text ends open, inside or after its WHERE, so that a caller can append a further AND and
    // the ORDER BY.
    const QString base = TAgenda::Class().Get_SQL(5);
    const QStringList colunas = {"CD_AGENDA", "OK", "FLG_REALIZOU", "EXCLUIR", "MEDICO", "UNIDADE"};
    struct Caso {
        // Appended as it stands. The additions that start with ORDER BY have no leading blank, so
        // the kind's text has to allow for that.
        QString acrescimo;
        QStringList agendas;
    };
    // By date, patient 10 has appointments 1 (2024-01-05), 4 (2024-02-20) and 2 (2099-01-05). The
    // condition from 2025 on leaves just 2, and appointment 3 belongs to patient 11. Firebird
    // reads a date written with slashes as month first, hence the format.
    const QList<Caso> casos = {
        {"ORDER BY DATARETORNO", {"1", "4", "2"}},
        {"ORDER BY DATARETORNO DESC", {"2", "4", "1"}},
        {" AND (DATARETORNO >= '" + QDate(2025, 1, 1).toString("MM/dd/yyyy") + "') ORDER BY DATARETORNO", {"2"}},
    };
    for (const Caso &c : casos) {
        const QList<Linha> linhas = Abre(base + c.acrescimo, {{"NMATRICULA", 10}}, colunas);
        EXPECT_EQ(Coluna(linhas, "CD_AGENDA"), c.agendas) << c.acrescimo.toStdString();
        for (const Linha &l : linhas) {
            EXPECT_EQ(l.value("EXCLUIR").toString(), "N");
            // OK repeats FLG_REALIZOU, and this holds for a NULL too: appointment 1 has S, while 2
            // and 4 were stored without a value.
            EXPECT_EQ(l.value("OK"), l.value("FLG_REALIZOU"));
        }
    }
}

TEST_F(CallersII, GuidesWithoutAppointmentComeOnePerProcedure)
{
    const QStringList colunas = {"DT_GUIA_ENCA", "CD_SERVICO", "PROCED"};
    // Guide 2 has an appointment; guide 3 has no procedure; guide 1 has two, and the
    // ultrasound has a short name that only kind 3 shows.
    const QList<Linha> desc = Abre(TEncaminhamento::Class().Get_SQL(3), {{"NMATRICULA", 10}}, colunas);
    // Three rows are one for guide 3 and two for guide 1. Stopping here on another count keeps the
    // checks on parts of the list below meaningful.
    ASSERT_EQ(desc.size(), 3);
    EXPECT_EQ(Coluna(desc, "DT_GUIA_ENCA"), QStringList({"2024-03-10", "2024-01-10", "2024-01-10"}));
    EXPECT_EQ(Coluna(desc.mid(0, 1), "PROCED"), QStringList({"-"}));
    QStringList curtos = Coluna(desc.mid(1), "PROCED");
    // Both rows belong to guide 1 and share its date, so the query's order says nothing about
    // which comes first. Sorting the names makes the comparison independent of it.
    curtos.sort();
    EXPECT_EQ(curtos, QStringList({"RAIO X", "US"}));

    // Kind 4 returns the same guides oldest first, so the two rows of guide 1 are now at the
    // front.
    const QList<Linha> asc = Abre(TEncaminhamento::Class().Get_SQL(4), {{"NMATRICULA", 10}}, colunas);
    EXPECT_EQ(Coluna(asc, "DT_GUIA_ENCA"), QStringList({"2024-01-10", "2024-01-10", "2024-03-10"}));
    QStringList longos = Coluna(asc.mid(0, 2), "PROCED");
    longos.sort();
    // Service 2 has no row in ENCA_PROCED_COMUM, so RAIO X reads the same in both kinds, while
    // service 1 changes from US to its full name.
    EXPECT_EQ(longos, QStringList({"RAIO X", "ULTRASSONOGRAFIA"}));
}

TEST_F(CallersII, SectorHistoryOfAPatientAndOfAHousehold)
{
    // The order is binding: the expected rows list their values in it. The first three columns
    // describe the earlier sector, and those ending in ATUAL the current one.
    const QStringList colunas = {"SETOR",       "ENDERECO_DATA",  "BAIRRO",      "NOME",
                                 "SETOR_ATUAL", "ENDERECO_ATUAL", "DESDE_ATUAL", "BAIRRO_ATUAL"};
    // Turns a braced list of literals into a QStringList, so that the expected rows stay short.
    auto linha = [](std::initializer_list<const char *> valores) {
        return QStringList(valores.begin(), valores.end());
    };
    struct Caso {
        int tipo;
        QVariantMap parametros;
        QList<QStringList> esperado; // per row, the columns above
    };
    // The household patient 10 left, known from the PSF_HISTORICO row; the next one is where
    // patients 10 and 12 live now, and the last has no dwelling at all.
    const QVariantMap ant = {{"SEGMENTO", "01"}, {"AREA", "0002"}, {"MICROAREA", "02"}, {"FAMILIA", "0009"}};
    const QVariantMap atual = {{"SEGMENTO", "01"}, {"AREA", "0001"}, {"MICROAREA", "01"}, {"FAMILIA", "0001"}};
    const QVariantMap nenhum = {{"SEGMENTO", "09"}, {"AREA", "0009"}, {"MICROAREA", "09"}, {"FAMILIA", "0009"}};
    // Kind 3 asks by patient and kind 4 by household. For patient 10 the change date 2023-06-01
    // starts the current sector; for patient 12 it is the registration day, without its time. In
    // kind 4 the ATUAL columns describe the household asked for, so the one without history still
    // gives a row, with no name or start date. An unknown patient or household gives no row.
    const QList<Caso> casos = {
        {3,
         {{"NMATRICULA", 10}},
         {linha({"01-0002-02-0009", "RUA VELHA, 5", "VILA NOVA", "ANA", "01-0001-01-0001", "RUA A, 10", "2023-06-01",
                 "CENTRO"})}},
        // No history: the patient's current sector since the registration day.
        {3,
         {{"NMATRICULA", 12}},
         {linha({"-", "-", "-", "BRUNO", "01-0001-01-0001", "RUA A, 10", "2021-05-05", "CENTRO"})}},
        {3, {{"NMATRICULA", 99}}, {}},
        {4,
         ant,
         {linha({"01-0002-02-0009", "RUA VELHA, 5", "VILA NOVA", "ANA", "01-0002-02-0009", "RUA VELHA, 5", "2023-06-01",
                 "VILA NOVA"})}},
        {4, atual, {linha({"-", "-", "-", "-", "01-0001-01-0001", "RUA A, 10", "-", "CENTRO"})}},
        {4, nenhum, {}},
    };
    for (const Caso &c : casos) {
        const QList<Linha> linhas = Abre(TPsf_historico::Class().Get_SQL(c.tipo), c.parametros, colunas);
        QList<QStringList> obtido;
        for (const Linha &l : linhas) {
            // Coluna is called with a list of just this row, so a NULL becomes "-" here as well
            // and can be compared with the expected text.
            QStringList valores;
            for (const QString &col : colunas)
                valores << Coluna({l}, col);
            obtido << valores;
        }
        // A QMap keeps its keys sorted, so the first value is AREA for a household and NMATRICULA
        // for a patient. That is enough to tell apart the cases of a kind in the message.
        EXPECT_EQ(obtido, c.esperado) << "kind " << c.tipo << " "
                                      << c.parametros.values().first().toString().toStdString();
    }
}

TEST_F(CallersII, OtherMedicinesRegisterAndPrescribableList)
{
    const TCadest_outros &outros = TCadest_outros::Class();
    const QStringList colunas = {"CD_MEDICAMENTO", "DISC1", "UNIDADE"};
    // Kind 1 gives no rows although the table holds two medicines.
    EXPECT_TRUE(Abre(outros.Get_SQL(1), {}, colunas).isEmpty());
    // The medicine stores the unit code FR, and the name FRASCO comes from the UNIDADE table.
    EXPECT_EQ(Coluna(Abre(outros.Get_SQL(2), {{"CD_MEDICAMENTO", 1}}, colunas), "UNIDADE"), QStringList({"FRASCO"}));
    // Medicine 2 is inactive and is found all the same, so the search by name does not filter on
    // FLG_ATIVO.
    EXPECT_EQ(Coluna(Abre(outros.Get_SQL(3), {{"DISC1", "%BOLDO%"}}, colunas), "CD_MEDICAMENTO"), QStringList({"2"}));
    // Here the whole name is given, without wildcards.
    EXPECT_EQ(Coluna(Abre(outros.Get_SQL(4), {{"DISC1", "DIPIRONA GOTAS"}}, colunas), "CD_MEDICAMENTO"),
              QStringList({"1"}));

    // Active other medicines and the active prescribable catalogue products, the
    // latter indented by two blanks; either code in CD_PRODUTO.
    QList<Linha> lista = Abre(outros.Get_SQL(5), {}, {"TIPO", "CADPRO", "CD_MEDICAMENTO", "CD_PRODUTO", "DISC1"});
    // Sorted in the test by TIPO, so that O comes before P whatever order the query returns.
    std::sort(lista.begin(), lista.end(),
              [](const Linha &a, const Linha &b) { return a.value("TIPO").toString() < b.value("TIPO").toString(); });
    // Two rows remain of five: medicine 2 is inactive, P2 is not marked for prescription and P3 is
    // not active. Active is S in CADEST_OUTROS but T in CADEST.
    EXPECT_EQ(Coluna(lista, "TIPO"), QStringList({"O", "P"}));
    EXPECT_EQ(Coluna(lista, "CADPRO"), QStringList({"-", "P1"}));
    EXPECT_EQ(Coluna(lista, "CD_MEDICAMENTO"), QStringList({"1", "-"}));
    // Medicine 1 and product P1 keep their codes in separate columns, each empty for the other
    // kind, and CD_PRODUTO brings them together as text.
    EXPECT_EQ(Coluna(lista, "CD_PRODUTO"), QStringList({"1", "P1"}));
    EXPECT_EQ(Coluna(lista, "DISC1"), QStringList({"DIPIRONA GOTAS", "  DIPIRONA 500MG"}));
}

} // namespace
