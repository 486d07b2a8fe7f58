// The merge of two patients through the test driver, on the demo's woman registered twice
// (6, THEREZA, goes; 5, TEREZA, stays) with the one that goes named in every table of
// the patient references and rows of the kept one where a table keeps one row per item:
// the kept patient completes its identity, every reference moves or, when it would repeat
// one of the kept patient's, goes; the charts are recorded in the chart history; the
// photo follows. A statement that fails in the middle leaves both patients and every
// table as they were, and the same merge succeeds once the fault is gone. The screen asks
// for the right again, refuses the same number written two ways and a number not read,
// and with Tag 9 closes on "Não".

#include "tela_paciente_fixture.h"

#include "core/shell/u_registro_telas.h"
#include "patients/u_referencias_paciente.h"
#include "platform/firebird/statement.h"
#include "tests/support/test_database.h"

namespace shelltest {
namespace {

class PatientMerge : public TelaPaciente {
protected:
    void SetUp() override
    {
        TelaPaciente::SetUp();
        // Patient 6 in every table that names a patient, one row each: its required columns
        // take 100 + the table's place in the list (its key among the demo's rows).
        int lugar = 100;
        for (const TReferenciaPaciente &r : ReferenciasPaciente()) {
            const QString numero = QString::number(lugar++);
            if (r.Tabela == u"CADSOCIAL_CONTINUO" || r.Tabela == u"CADSOCIAL_CADUNI")
                continue; // by hand below
            QStringList colunas = {r.Coluna}, valores = {QStringLiteral("6")};
            if (r.Tabela == u"DOMICILIO") {
                colunas << QStringLiteral("SEGMENTO, AREA, MICROAREA, FAMILIA");
                valores << QStringLiteral("'09', '0009', '09', '0009'");
            } else {
                for (const QString &coluna : Obrigatorias(r.Tabela))
                    if (coluna != r.Coluna) {
                        colunas << coluna;
                        valores << u'\'' + numero + u'\'';
                    }
            }
            Executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(r.Tabela, colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
        }
        for (const char *sql : {
                 // The kept patient without a health card, with antibodies of its own.
                 "UPDATE CADSOCIAL SET NCARTAO = NULL, ANTICORPOS = 'ANTI-D' WHERE NMATRICULA = 5",
                 "UPDATE CADSOCIAL SET SANGUE = 'O+', ANTICORPOS = 'ANTI-K' WHERE NMATRICULA = 6",
                 // Medicines: the kept patient's product (demo) by item and by product; another
                 // medicine both take (no product); a product and a medicine only the origin takes.
                 "INSERT INTO CADSOCIAL_CONTINUO (NMATRICULA, CD_ITEM, CD_MEDICAMENTO) VALUES (5, '1', 1)",
                 "INSERT INTO CADSOCIAL_CONTINUO (NMATRICULA, CD_ITEM, CADPRO) VALUES (6, '00100100002', "
                 "'00100100002')",
                 "INSERT INTO CADSOCIAL_CONTINUO (NMATRICULA, CD_ITEM, CADPRO, CD_MEDICAMENTO) VALUES (6, "
                 "'001001000021', '00100100002', 1)",
                 "INSERT INTO CADSOCIAL_CONTINUO (NMATRICULA, CD_ITEM, CD_MEDICAMENTO) VALUES (6, '1', 1)",
                 "INSERT INTO CADSOCIAL_CONTINUO (NMATRICULA, CD_ITEM, CD_MEDICAMENTO) VALUES (6, '2', 2)",
                 "INSERT INTO CADSOCIAL_CONTINUO (NMATRICULA, CD_ITEM, CADPRO) VALUES (6, '00300300004', "
                 "'00300300004')",
                 // A group activity both are in, two only the origin is in.
                 "INSERT INTO COLETIVA_PACIENTES (CD_UNIDADE, NCOLETIVA, NMATRICULA) VALUES (1, 10, 5)",
                 "INSERT INTO COLETIVA_PACIENTES (CD_UNIDADE, NCOLETIVA, NMATRICULA) VALUES (1, 10, 6)",
                 "INSERT INTO COLETIVA_PACIENTES (CD_UNIDADE, NCOLETIVA, NMATRICULA) VALUES (2, 10, 6)",
                 // A tooth both have, one only the origin has; an odontogram on both.
                 "INSERT INTO CADSOCIAL_ODONTOGRAMA (NMATRICULA, CD_DENTE) VALUES (5, '11')",
                 "INSERT INTO CADSOCIAL_ODONTOGRAMA (NMATRICULA, CD_DENTE) VALUES (6, '11')",
                 "INSERT INTO ODONTOGRAMA (ID_ODONTOGRAMA, NMATRICULA) VALUES (2, 6)",
                 "INSERT INTO ODONTOGRAMA (ID_ODONTOGRAMA, NMATRICULA) VALUES (1, 5)",
                 // Charts: the origin in units 1 and 2 (demo), the kept one in unit 2.
                 "INSERT INTO CADSOCIAL_CADUNI (NMATRICULA, CD_UNIDADE, USOMUN) VALUES (6, 1, 'HM-0006')",
                 "INSERT INTO CADSOCIAL_CADUNI (NMATRICULA, CD_UNIDADE, USOMUN) VALUES (5, 2, 'HP-0005')",
                 "UPDATE CADSOCIAL_CADUNI SET USOMUN = 'HP-0612' WHERE NMATRICULA = 6 AND CD_UNIDADE = 2",
             })
            Executa(QLatin1String(sql));
        ExecutaFotosComoDono(QStringLiteral("INSERT INTO FOTOS (NMATRICULA, FOTO1) VALUES (6, X'%1')")
                                 .arg(QString::fromLatin1(Jpeg().toHex())));
    }

    // The columns of a table that take no null.
    QStringList Obrigatorias(const QString &Tabela)
    {
        return Consulta(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                       "'%1' AND RDB$NULL_FLAG = 1 ORDER BY RDB$FIELD_POSITION")
                            .arg(Tabela));
    }

    // Every reference table's rows of both patients ("TABLE|5's|6's"), both patients' rows,
    // their charts and chart history: what a merge changes.
    QStringList Retrato()
    {
        QStringList r;
        for (const TReferenciaPaciente &ref : ReferenciasPaciente())
            r << Consulta(QStringLiteral("SELECT '%1', SUM(IIF(%2 = 5, 1, 0)), SUM(IIF(%2 = 6, 1, 0)) FROM %1")
                              .arg(ref.Tabela, ref.Coluna));
        r << Consulta(QStringLiteral("SELECT * FROM CADSOCIAL WHERE NMATRICULA IN (5, 6) ORDER BY NMATRICULA"));
        r << Consulta(QStringLiteral("SELECT * FROM CADSOCIAL_CADUNI WHERE NMATRICULA IN (5, 6) ORDER BY 1, 2"));
        r << Consulta(QStringLiteral("SELECT * FROM CADSOCIAL_HISTORICO ORDER BY 1"));
        r << Consulta(QStringLiteral("SELECT * FROM CADSOCIAL_CONTINUO WHERE NMATRICULA IN (5, 6) ORDER BY 1, 2"));
        r << ConsultaFotos(QStringLiteral("SELECT NMATRICULA FROM FOTOS ORDER BY 1"));
        r << Consulta(QStringLiteral("SELECT TABELA, ID FROM PK ORDER BY 1"));
        return r;
    }

    // The merge screen as the patient search opens it: origin, destination, Tag.
    void AbreUnificacao(const QString &De, const QString &Para, qint64 Tag = 9)
    {
        ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
        NaSessao([&] {
            MostraTelaModal(QStringLiteral("TfrmUnifica_Pacientes"), Tag, QString(), [&](web::Form &tela) {
                DefineTextoTela(tela, QStringLiteral("edDe"), De);
                DefineTextoTela(tela, QStringLiteral("edPara"), Para);
            });
        });
        ASSERT_EQ(user->topForm(), QStringLiteral("frmUnifica_Pacientes"));
    }

    // "Confirmar", "Sim" to the question; the message that follows, answered.
    QString Confirma()
    {
        if (!user->click(QStringLiteral("btnConfirmar")))
            return QStringLiteral("<Confirmar recusado>");
        const QString pergunta = Caixa();
        if (pergunta != u"Deseja realmente unificar os registros informados?") {
            user->answer(QStringLiteral("OK"));
            return pergunta;
        }
        user->answer(QStringLiteral("Sim"));
        const QString resposta = Caixa();
        if (!resposta.isEmpty())
            user->answer(QStringLiteral("OK"));
        return resposta;
    }
};

TEST_F(PatientMerge, TheKeptPatientTakesTheIdentityItLacksAndEveryReference)
{
    ASSERT_NO_FATAL_FAILURE(AbreUnificacao(QStringLiteral("6"), QStringLiteral("5")));
    EXPECT_EQ(user->text(QStringLiteral("dbeNOME")), QStringLiteral("THEREZA CRISTINA DE SOUSA"));
    EXPECT_EQ(user->text(QStringLiteral("dbeNOMED")), QStringLiteral("TEREZA CRISTINA DE SOUZA"));
    EXPECT_EQ(user->focused(), QStringLiteral("btnConfirmar"));
    EXPECT_EQ(Legendas(), QStringList());
    // A correction typed on the destination is kept with the merge.
    DigitaESai(QStringLiteral("dbePAID"), QStringLiteral("JOSE DE SOUZA"));

    EXPECT_EQ(Confirma(), QStringLiteral("Unificação realizada com sucesso!"));
    EXPECT_NE(user->topForm(), QStringLiteral("frmUnifica_Pacientes")) << "Tag 9 closes after the merge";

    // Identity: the kept CPF stays, the blank card and sector come from the origin; the
    // blood typing too, the kept antibodies stay.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CPF, NCARTAO, SEGMENTO, AREA, MICROAREA, FAMILIA, SANGUE, ANTICORPOS, "
                                      "PAI, FLG_REVISAO, NMATRICULA_ANT FROM CADSOCIAL WHERE NMATRICULA = 5")),
              QStringList{"529.982.247-25|700000000000002|01|0002|01|0002|O+|ANTI-D|JOSE DE SOUZA|*|6"});
    EXPECT_TRUE(Consulta(QStringLiteral("SELECT 1 FROM CADSOCIAL WHERE NMATRICULA = 6")).isEmpty());

    // Nothing names the origin any more; every plain reference is the kept patient's.
    for (const TReferenciaPaciente &r : ReferenciasPaciente()) {
        EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 6").arg(r.Tabela, r.Coluna)),
                  QStringList{"0"})
            << r.Tabela.toStdString();
        if (r.Unificacao == TRegraUnificacao::Move) {
            EXPECT_NE(Consulta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 5").arg(r.Tabela, r.Coluna)),
                      QStringList{"0"})
                << r.Tabela.toStdString();
        }
    }
    // Rows kept once per item, as a table of cases.
    const struct {
        const char *consulta;
        QStringList esperado;
    } casos[] = {
        // Same item and product: the kept one's; same product, another item: gone; the
        // other medicine both take: once; what only the origin took: moved.
        {"SELECT CD_ITEM, CADPRO, CD_MEDICAMENTO FROM CADSOCIAL_CONTINUO WHERE NMATRICULA = 5 ORDER BY 1",
         {"00100100002|00100100002|<null>", "00300300004|00300300004|<null>", "1|<null>|1", "2|<null>|2"}},
        {"SELECT CD_UNIDADE, NCOLETIVA FROM COLETIVA_PACIENTES WHERE NMATRICULA = 5 ORDER BY 1, 2",
         {"1|10", "2|10", "127|127"}},
        {"SELECT CD_DENTE FROM CADSOCIAL_ODONTOGRAMA WHERE NMATRICULA = 5 ORDER BY 1", {"11", "130"}},
        {"SELECT ID_ODONTOGRAMA FROM ODONTOGRAMA WHERE NMATRICULA = 5 ORDER BY 1", {"1"}},
        // Unit 1's chart moved, unit 2's kept; both origin charts in the history.
        {"SELECT CD_UNIDADE, USOMUN FROM CADSOCIAL_CADUNI WHERE NMATRICULA = 5 ORDER BY 1", {"1|HM-0006", "2|HP-0005"}},
        {"SELECT NMATRICULA, NMATRICULA_ANTERIOR, CD_UNIDADE, USOMUN, DATA = CURRENT_DATE FROM CADSOCIAL_HISTORICO "
         "WHERE NMATRICULA_ANTERIOR = 6 AND CD_UNIDADE IS NOT NULL ORDER BY CD_UNIDADE",
         {"5|6|1|HM-0006|true", "5|6|2|HP-0612|true"}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Consulta(QLatin1String(c.consulta)), c.esperado) << c.consulta;
    EXPECT_EQ(ConsultaFotos(QStringLiteral("SELECT NMATRICULA FROM FOTOS WHERE NMATRICULA IN (5, 6)")),
              QStringList{"5"});
    EXPECT_TRUE(LinhasLog().join(u'\n').contains(
        QStringLiteral("UNIFICOU PACIENTES: 6 - THEREZA CRISTINA DE SOUSA -> 5 - TEREZA CRISTINA DE SOUZA")));
}

// A statement refused in the middle (the twentieth table) undoes the whole merge: both
// patients, every table, the key counter, the photo. The screen stays with both numbers,
// and the same merge goes through once the fault is gone.
TEST_F(PatientMerge, AStatementThatFailsInTheMiddleLeavesEverythingAsItWas)
{
    CriaExcecao(QStringLiteral("E_TESTE_RECUSA"), QStringLiteral("Comando recusado pelo teste"));
    ExecutaComoDono(QStringLiteral("CREATE TRIGGER T_TESTE_RECUSA FOR VIG_EPIDEMIOLOGICA BEFORE UPDATE AS BEGIN IF "
                                   "(NEW.NMATRICULA = 5) THEN EXCEPTION E_TESTE_RECUSA; END"));
    ASSERT_EQ(ReferenciasPaciente().at(19).Tabela, QStringLiteral("VIG_EPIDEMIOLOGICA"));
    const QStringList antes = Retrato();
    ASSERT_NO_FATAL_FAILURE(AbreUnificacao(QStringLiteral("6"), QStringLiteral("5")));
    DigitaESai(QStringLiteral("dbePAID"), QStringLiteral("JOSE DE SOUZA"));
    const QString falha = Confirma();
    EXPECT_TRUE(falha.startsWith(QStringLiteral("Falha ao realizar unificação!\r\rErro: "))) << falha.toStdString();
    EXPECT_TRUE(falha.contains(QStringLiteral("Comando recusado pelo teste"))) << falha.toStdString();
    EXPECT_EQ(Retrato(), antes);
    EXPECT_EQ(user->topForm(), QStringLiteral("frmUnifica_Pacientes"));
    EXPECT_EQ(user->text(QStringLiteral("edDe")), QStringLiteral("6"));
    EXPECT_EQ(user->text(QStringLiteral("edPara")), QStringLiteral("5"));
    EXPECT_FALSE(user->isVisible(QStringLiteral("Gauge1")));
    // The destination shows what it showed before, the correction typed included: nothing
    // of the origin copied in.
    EXPECT_EQ(user->text(QStringLiteral("dbeNCARTAOD")), QString());
    EXPECT_EQ(user->text(QStringLiteral("dbePAID")), QStringLiteral("JOSE DE SOUZA"));

    ExecutaComoDono(QStringLiteral("DROP TRIGGER T_TESTE_RECUSA"));
    EXPECT_EQ(Confirma(), QStringLiteral("Unificação realizada com sucesso!"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NCARTAO, PAI, NMATRICULA_ANT FROM CADSOCIAL WHERE NMATRICULA = 5")),
              QStringList{"700000000000002|JOSE DE SOUZA|6"});
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM VIG_EPIDEMIOLOGICA WHERE NMATRICULA = 5")),
              QStringList{"1"});
}

TEST_F(PatientMerge, ConfirmarChecksTheRightTheNumbersAndTheRowsShown)
{
    const QStringList antes = Retrato();
    ASSERT_NO_FATAL_FAILURE(AbreUnificacao(QStringLiteral("6"), QStringLiteral("5"), 0));
    // The right taken away while the screen is open: a click merges nothing.
    Executa(QStringLiteral("DELETE FROM PERMISSAO WHERE OPCAO = 'Cad_Troca_Prontuario'"));
    EXPECT_EQ(Confirma(), QStringLiteral("Usuário sem permissão para unificar pacientes!"));
    Executa(QStringLiteral("INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) VALUES (1, "
                           "'Cad_Troca_Prontuario', 'BS', 'S', 'S', 'S')"));
    const struct {
        const char *de, *para, *mensagem;
    } recusas[] = {
        {"", "5", "Informe o prontuário de origem!"},
        {"6", "", "Informe o prontuário de destino!"},
        {"0005", "5", "Os prontuários de origem e destino não podem ser iguais!"},
        {"6X", "5", "Nº de matrícula/prontuário inválido!"},
    };
    for (const auto &r : recusas) {
        ASSERT_TRUE(user->type(QStringLiteral("edDe"), QLatin1String(r.de)));
        ASSERT_TRUE(user->type(QStringLiteral("edPara"), QLatin1String(r.para)));
        EXPECT_EQ(Confirma(), QString::fromUtf8(r.mensagem)) << r.de << " -> " << r.para;
    }
    // A number typed but not read (its exit did not run): the rows shown are not it.
    ASSERT_TRUE(user->type(QStringLiteral("edDe"), QStringLiteral("6")));
    ASSERT_TRUE(user->type(QStringLiteral("edPara"), QStringLiteral("1")));
    EXPECT_EQ(Confirma(), QStringLiteral("Informe o prontuário de destino!"));
    // A patient that is not there, read on leaving the box.
    DigitaESai(QStringLiteral("edDe"), QStringLiteral("777"));
    Responde(QStringLiteral("Não existe paciente com esta matrícula!"));
    EXPECT_EQ(user->focused(), QStringLiteral("edDe"));
    EXPECT_EQ(Retrato(), antes);
}

TEST_F(PatientMerge, WithTag9NoClosesWithoutMergingAndAlternarSwapsThePatients)
{
    ASSERT_NO_FATAL_FAILURE(AbreUnificacao(QStringLiteral("6"), QStringLiteral("5"), 0));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlternar")));
    EXPECT_EQ(user->text(QStringLiteral("dbeNOME")), QStringLiteral("TEREZA CRISTINA DE SOUZA"));
    EXPECT_EQ(user->text(QStringLiteral("dbeNOMED")), QStringLiteral("THEREZA CRISTINA DE SOUSA"));
    ASSERT_TRUE(user->type(QStringLiteral("edPara"), QString()));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlternar")));
    Responde(QStringLiteral("Informe o prontuário de destino antes de alternar!"));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));

    const QStringList antes = Retrato();
    ASSERT_NO_FATAL_FAILURE(AbreUnificacao(QStringLiteral("6"), QStringLiteral("5")));
    ASSERT_TRUE(user->click(QStringLiteral("btnConfirmar")));
    ASSERT_TRUE(user->answer(QStringLiteral("Não")));
    EXPECT_NE(user->topForm(), QStringLiteral("frmUnifica_Pacientes"));
    EXPECT_EQ(Retrato(), antes);
}

// Every column that names a patient leads an index: a merge, a renumbering and a delete's
// check read each table by the patient's number.
TEST(IndicesDosPacientes, EveryPatientReferenceLeadsAnIndex)
{
    testsupport::TestDatabase banco;
    fb::Statement indice(banco.connection(),
                         QStringLiteral("SELECT COUNT(*) AS TOTAL FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON "
                                        "S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = :TABELA AND "
                                        "S.RDB$FIELD_NAME = :COLUNA AND S.RDB$FIELD_POSITION = 0"));
    for (const TReferenciaPaciente &r : ReferenciasPaciente()) {
        indice.setParam(QStringLiteral("TABELA"), r.Tabela);
        indice.setParam(QStringLiteral("COLUNA"), r.Coluna);
        indice.execute();
        ASSERT_TRUE(indice.next());
        EXPECT_GT(indice.value(QStringLiteral("TOTAL")).toInt(), 0) << (r.Tabela + u'.' + r.Coluna).toStdString();
        indice.close();
    }
}

} // namespace
} // namespace shelltest
