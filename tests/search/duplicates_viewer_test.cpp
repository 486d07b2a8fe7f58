// The viewer of possible duplicates: one record at a time with its counter, the pages and
// the fields shown; "Importar" shown only for a floating patient while a patient is being
// registered; the import of a floating patient's data into that record, all or nothing.

#include "search_fixture.h"

#include "core/search/f_mostra_paciente_encontrado.h"
#include "core/data/u_dm_principal.h"
#include "platform/data/clientdataset.h"
#include "tables/u_classe_cadsocial.h"

namespace searchtest {
namespace {

class DuplicatesViewer : public SearchTest {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        using M = QMap<QString, QVariant>;
        Insere({301, "ANA FLUTUANTE",
                M{{"FLG_FLUTUANTE", "T"},
                  {"DATANASCIMENTO", QDate(1975, 3, 4)},
                  {"MAE", "MAE DA ANA"},
                  {"ENDERECO", "RUA DO PORTO"},
                  {"NUMERO", "10"},
                  {"CD_BAIRRO", "00002"},
                  {"CD_MUNICIPIO", "3509502"},
                  {"CPF", "111.444.777-35"},
                  {"RG", "RG-301"},
                  {"HIPERTENSO", "T"},
                  {"DEF_VISUAL", "S"},
                  {"CONV_CARTEIRA", "CART-1"},
                  {"CONV_CARTEIRA_VALIDADE", QDate(2030, 12, 31)},
                  {"CONV_CARTEIRA_ADM", QDate(2020, 2, 2)},
                  {"DATAMATRICULA", QDate(2020, 1, 1)},
                  {"USUARIO_ALTEROU", 1},
                  {"NMATRICULA_ANT", 77},
                  {"FLG_REVISAO", "S"}}});
        Insere({302, "BIA RESIDENTE", M{{"FLG_FLUTUANTE", "F"}}});
        Insere({303, "CAIO FLUTUANTE", M{{"FLG_FLUTUANTE", "T"}}});
        NovasMensagens();
    }

    // The patient screen's record, opened as that screen opens it (or by `sql`): a new patient
    // being inserted, or with `estado` "browse" none.
    void Registro(const QString &estado, const QString &sql = TCadsocial::Class().Get_SQL(1))
    {
        NaSessao([&] {
            Tdm &d = *dm();
            d.Carrega(*d.cdsPaciente, sql);
            if (estado == u"browse")
                return;
            d.cdsPaciente->append();
            d.cdsPaciente->fieldByName(QStringLiteral("NOME"))->setValue(QStringLiteral("NOVO PACIENTE"));
            d.cdsPaciente->fieldByName(QStringLiteral("DATAMATRICULA"))->setValue(QDate(2024, 6, 1));
        });
    }

    // Shows the viewer over the patients, in this order, as a duplicate check hands them over.
    void Mostra(const QList<int> &numeros)
    {
        QStringList lista, ordem;
        for (int i = 0; i < numeros.size(); ++i) {
            lista << QString::number(numeros[i]);
            ordem << QStringLiteral("WHEN %1 THEN %2").arg(numeros[i]).arg(i);
        }
        const QString sql = TCadsocial::Class().Get_SQL(0) + QStringLiteral(" WHERE P.NMATRICULA IN (") +
            lista.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY CASE P.NMATRICULA ") +
            ordem.join(QLatin1Char(' ')) + QStringLiteral(" END");
        user->run([sql] {
            TfrmMostra_Pacientes_Encontrados *v = frmMostra_Pacientes_Encontrados();
            dm()->Carrega(*v->cdsMostra, sql);
            v->setText(QStringLiteral("Paciente(s) encontrado(s) com o mesmo CPF"));
            v->showModal();
        });
        ASSERT_EQ(user->topForm(), QStringLiteral("frmMostra_Pacientes_Encontrados"));
    }

    QString Registrado(const char *campo)
    {
        QString valor;
        NaSessao([&] {
            const data::Field *f = dm()->cdsPaciente->fieldByName(QString::fromLatin1(campo));
            valor = f->isNull() ? QStringLiteral("<null>") : f->asString();
        });
        return valor;
    }
};

TEST_F(DuplicatesViewer, ShowsOneRecordAtATimeWithItsCounter)
{
    Registro(QStringLiteral("browse"));
    Mostra({301, 302, 303});
    EXPECT_EQ(user->text(QStringLiteral("frmMostra_Pacientes_Encontrados")),
              QStringLiteral("Paciente(s) encontrado(s) com o mesmo CPF"));
    EXPECT_EQ(user->properties(QStringLiteral("pgcMostrar")).value("active").toInt(),
              user->properties(QStringLiteral("tsDadosPessoais")).value("id").toInt());
    EXPECT_EQ(user->text(QStringLiteral("tsDadosPessoais")), QStringLiteral("Dados Pessoais"));
    struct Passo {
        const char *botao;
        const char *contador, *nome;
    };
    const Passo passos[] = {
        {nullptr, "1/3", "ANA FLUTUANTE"},       {"btnProximo", "2/3", "BIA RESIDENTE"},
        {"btnProximo", "3/3", "CAIO FLUTUANTE"}, {"btnProximo", "3/3", "CAIO FLUTUANTE"},
        {"btnPrimeiro", "1/3", "ANA FLUTUANTE"}, {"btnAnterior", "1/3", "ANA FLUTUANTE"},
        {"btnUltimo", "3/3", "CAIO FLUTUANTE"},  {"btnAnterior", "2/3", "BIA RESIDENTE"},
    };
    for (const Passo &p : passos) {
        if (p.botao) {
            ASSERT_TRUE(user->click(QString::fromLatin1(p.botao)));
        }
        EXPECT_EQ(user->text(QStringLiteral("lblRegistro")), QLatin1String(p.contador)) << p.botao;
        EXPECT_EQ(user->text(QStringLiteral("dbeNOME")), QLatin1String(p.nome)) << p.botao;
    }
    ASSERT_TRUE(user->click(QStringLiteral("btnPrimeiro")));
    struct Mostrado {
        const char *controle, *texto;
    };
    const Mostrado mostrados[] = {
        {"dtpDATANASCIMENTO", "04/03/1975"},
        // the insurance card's dates, not its number
        {"dtpCONV_CARTEIRA_VALIDADE", "31/12/2030"},
        {"dtpCONV_CARTEIRA_ADM", "02/02/2020"},
        {"dbeBAIRRO", "CAMBUI"},
        {"dbeCPF", "111.444.777-35"},
    };
    for (const Mostrado &m : mostrados)
        EXPECT_EQ(user->text(QString::fromLatin1(m.controle)), QLatin1String(m.texto)) << m.controle;
    EXPECT_TRUE(user->properties(QStringLiteral("chkHIPERTENSO")).value("checked").toBool());
    EXPECT_TRUE(user->properties(QStringLiteral("chkDEF_VISUAL")).value("checked").toBool());
    EXPECT_FALSE(user->properties(QStringLiteral("chkDEF_AUDITIVA")).value("checked").toBool());
    EXPECT_TRUE(user->properties(QStringLiteral("chkFLG_FLUTUANTE")).value("checked").toBool());
    // read-only: a tick sent by the page changes nothing
    EXPECT_FALSE(user->check(QStringLiteral("chkDEF_AUDITIVA"), true));
    ASSERT_TRUE(user->click(QStringLiteral("btncancel")));
    EXPECT_EQ(user->modalDepth(), 0);
}

// "Importar" shows when the first row listed is a floating patient, the row shown is one,
// and a patient is being registered.
TEST_F(DuplicatesViewer, ImportarShowsOnlyForAFloatingPatientIntoARecordBeingRegistered)
{
    struct Caso {
        QList<int> pacientes;
        const char *registro;
        QList<bool> visivel; // on each row in turn
    };
    const Caso casos[] = {
        {{301, 302, 303}, "insert", {true, false, true}},
        {{302, 301, 303}, "insert", {false, false, false}},
        {{301, 303}, "browse", {false, false}},
    };
    for (const Caso &c : casos) {
        Registro(QString::fromLatin1(c.registro));
        Mostra(c.pacientes);
        for (int i = 0; i < c.visivel.size(); ++i) {
            EXPECT_EQ(user->isVisible(QStringLiteral("btnImportar")), c.visivel[i]) << c.registro << " row " << i;
            ASSERT_TRUE(user->click(QStringLiteral("btnProximo")));
        }
        ASSERT_TRUE(user->click(QStringLiteral("btncancel")));
    }
}

// The record keeps its number, its kind and its bookkeeping, and takes every other column of
// the floating patient.
TEST_F(DuplicatesViewer, ImportarCopiesTheFloatingPatientIntoTheRecord)
{
    Registro(QStringLiteral("insert"));
    Mostra({301, 302});
    ASSERT_TRUE(user->click(QStringLiteral("btnImportar")));
    EXPECT_EQ(user->modalDepth(), 0);
    EXPECT_TRUE(NovasMensagens().isEmpty());
    struct Esperado {
        const char *campo, *valor;
    };
    const Esperado esperados[] = {
        {"NOME", "ANA FLUTUANTE"},
        {"DATANASCIMENTO", "04/03/1975"},
        {"MAE", "MAE DA ANA"},
        {"ENDERECO", "RUA DO PORTO"},
        {"NUMERO", "10"},
        {"CD_BAIRRO", "00002"},
        {"BAIRRO", "CAMBUI"},
        {"CD_MUNICIPIO", "3509502"},
        {"MUNICIPIO", "CAMPINAS"},
        {"CPF", "111.444.777-35"},
        {"HIPERTENSO", "T"},
        {"DEF_VISUAL", "S"},
        {"CONV_CARTEIRA", "CART-1"},
        // kept
        {"NMATRICULA", "0"},
        {"FLG_FLUTUANTE", "F"},
        {"DATAMATRICULA", "01/06/2024"},
        {"USUARIO_ALTEROU", "3"},
        {"NMATRICULA_ANT", "<null>"},
        {"FLG_REVISAO", "<null>"},
    };
    for (const Esperado &e : esperados)
        EXPECT_EQ(Registrado(e.campo), QLatin1String(e.valor)) << e.campo;
}

// A record that lacks a column of the patient takes nothing; neither does one whose own
// field handler refuses a value halfway through the copy.
TEST_F(DuplicatesViewer, ImportarIsAllOrNothing)
{
    // the record has the table's columns only, not the names looked up with them
    Registro(QStringLiteral("insert"), QStringLiteral("SELECT P.* FROM CADSOCIAL P WHERE P.NMATRICULA IS NULL"));
    Mostra({301});
    ASSERT_TRUE(user->click(QStringLiteral("btnImportar")));
    const QStringList mensagens = NovasMensagens();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Não foi possível importar!\r\rErro: ")))
        << qPrintable(mensagens[0]);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("'MUNICIPIO'"))) << qPrintable(mensagens[0]);
    EXPECT_EQ(user->topForm(), QStringLiteral("frmMostra_Pacientes_Encontrados"));
    EXPECT_EQ(Registrado("NOME"), QStringLiteral("NOVO PACIENTE"));
    EXPECT_EQ(Registrado("DATANASCIMENTO"), QStringLiteral("<null>"));
    ASSERT_TRUE(user->click(QStringLiteral("btncancel")));

    // the postal-code check refuses the patient's code once the table of codes is loaded
    Executa(QStringLiteral("UPDATE CADSOCIAL SET CEP = '99999-999' WHERE NMATRICULA = 301"));
    Executa(QStringLiteral("INSERT INTO CEP (CD_CEP, CD_MUNICIPIO) VALUES ('13015904', '350950')"));
    NaSessao([] { dm()->ImportouCEP = true; });
    Registro(QStringLiteral("insert"));
    Mostra({301});
    ASSERT_TRUE(user->click(QStringLiteral("btnImportar")));
    EXPECT_EQ(NovasMensagens().size(), 1);
    EXPECT_EQ(user->topForm(), QStringLiteral("frmMostra_Pacientes_Encontrados"));
    for (const char *campo : {"NOME", "DATANASCIMENTO", "MAE", "CD_MUNICIPIO", "CEP"})
        EXPECT_EQ(Registrado(campo), QLatin1String(campo == QLatin1String("NOME") ? "NOVO PACIENTE" : "<null>"))
            << campo;
}

} // namespace
} // namespace searchtest
