// The patient datasets: numbers per registration unit, the companions and the photo that
// follow the patient, the sector rules, the sector history, the household and the merge note.

#include "gravacao_fixture.h"

#include "platform/data/provider.h"
#include "tables/u_classe_cadsocial.h"
#include "tables/u_classe_cadsocial_caduni.h"
#include "tables/u_classe_cadsocial_continuo.h"
#include "tables/u_classe_fotos.h"

namespace gravacaotest {
namespace {

class PatientDatasets : public GravacaoTest {
protected:
    // A new patient of unit `unidade` with the given sector codes, posted.
    static void NovoPaciente(Tdm &d, int unidade, const QStringList &setor = {}, const QString &usomun = {})
    {
        d.Carrega(*d.cdsPaciente, TCadsocial::Class().Get_SQL(1));
        d.cdsPaciente->append();
        Poe(*d.cdsPaciente, "NOME", QStringLiteral("PACIENTE NOVO"));
        Poe(*d.cdsPaciente, "CD_UNIDADE_ORIGEM", unidade);
        Poe(*d.cdsPaciente, "DATANASCIMENTO", QDate(1990, 1, 1));
        if (!usomun.isEmpty())
            Poe(*d.cdsPaciente, "USOMUN", usomun);
        const char *campos[] = {"SEGMENTO", "AREA", "MICROAREA", "FAMILIA"};
        for (int i = 0; i < setor.size(); ++i)
            Poe(*d.cdsPaciente, campos[i], setor.at(i));
        d.cdsPaciente->post();
    }
    // Opens patient `numero` in cdsPaciente for editing.
    static void EditaPaciente(Tdm &d, int numero)
    {
        d.Carrega(*d.cdsPaciente, TCadsocial::Class().Get_SQL(2), {{"NMATRICULA", numero}});
        d.cdsPaciente->edit();
    }
};

// The hospital numbers its patients in a range of its own; the chart and the medicine
// posted with number 0 take the new number, and so does the photo saved right after.
TEST_F(PatientDatasets, APatientWithChartAndMedicineThenAPhoto)
{
    Executa(QStringLiteral("UPDATE CADUNI SET CD_UNIDADE_CADASTRO = 4 WHERE CD_UNIDADE = 1"));
    Executa(QStringLiteral("INSERT INTO PK (TABELA, ID) VALUES ('CADSOCIAL-4', 400000)"));
    Executa(QStringLiteral("UPDATE DADOSMUNICIPIOS SET FLG_REPLICA_USOMUN = 'S'"));
    int erros = -1, errosFoto = -1;
    QString numeroNaTela;
    NaSessao([&] {
        Tdm &d = *dm();
        NovoPaciente(d, 1);
        d.Carrega(*d.cdsPacUni, TCadsocial_caduni::Class().Get_SQL(1));
        d.cdsPacUni->append();
        Poe(*d.cdsPacUni, "USOMUN", QStringLiteral("HM-9"));
        d.cdsPacUni->post();
        // The patient screen's own medicine list saves through dspPacUso.
        data::ClientDataSet uso;
        uso.setProvider(d.dspPacUso);
        d.Carrega(uso, TCadsocial_continuo::Class().Get_SQL(1));
        uso.append();
        Poe(uso, "NMATRICULA", 0);
        Poe(uso, "CD_ITEM", QStringLiteral("AAS"));
        uso.post();
        erros = AplicaAtualizacoes({d.cdsPaciente, d.cdsPacUni, &uso});
        numeroNaTela = Le(*d.cdsPaciente, "NMATRICULA").toString();

        d.cdsGet_Foto->setCommandText(TFotos::Class().Get_SQL(1));
        d.cdsGet_Foto->OpenSetDataTo(*d.cdsPacFot);
        d.cdsPacFot->append();
        Poe(*d.cdsPacFot, "FOTO1", QByteArray("JPEG"));
        d.cdsPacFot->post();
        errosFoto = AplicaAtualizacoesFotos({d.cdsPacFot});
    });
    ASSERT_EQ(erros, 0) << user->messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(numeroNaTela, QStringLiteral("400001"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT NMATRICULA, USOMUN, FLG_FLUTUANTE, ATIVO, ESUS_SITUACAO, NOME_FONETICO "
                                    "FROM CADSOCIAL WHERE NMATRICULA > 4")),
              QStringList{"400001|400001|F|T|S|PASIENTENOVO"});
    EXPECT_EQ(
        Linhas(QStringLiteral("SELECT NMATRICULA, CD_UNIDADE, USOMUN FROM CADSOCIAL_CADUNI WHERE NMATRICULA > 4")),
        QStringList{"400001|1|HM-9"});
    EXPECT_EQ(Linhas(QStringLiteral("SELECT NMATRICULA, CD_ITEM FROM CADSOCIAL_CONTINUO")), QStringList{"400001|AAS"});
    EXPECT_EQ(errosFoto, 0);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT NMATRICULA FROM FOTOS"), &bancos->fotos), QStringList{"400001"});
    // A new resident patient writes no audit row of its own; its companions do.
    EXPECT_TRUE(TextosLog(QStringLiteral("CADSOCIAL")).isEmpty());
    EXPECT_EQ(TextosLog(QStringLiteral("CADSOCIAL_CADUNI")).size(), 1);
}

// A photo may only take the number of a patient save that committed.
TEST_F(PatientDatasets, APhotoAfterAFailedPatientSaveIsRefused)
{
    int erros = -1, errosFoto = -1;
    QStringList mensagens;
    NaSessao([&] {
        Tdm &d = *dm();
        NovoPaciente(d, 1);
        d.Carrega(*d.cdsPacUni, TCadsocial_caduni::Class().Get_SQL(1));
        d.cdsPacUni->append();
        Poe(*d.cdsPacUni, "NMATRICULA", 1); // patient 1 has this chart already:
        Poe(*d.cdsPacUni, "CD_UNIDADE", 1); // the database refuses the row
        d.cdsPacUni->post();
        erros = AplicaAtualizacoes({d.cdsPaciente, d.cdsPacUni});
        d.cdsGet_Foto->setCommandText(TFotos::Class().Get_SQL(1));
        d.cdsGet_Foto->OpenSetDataTo(*d.cdsPacFot);
        d.cdsPacFot->append();
        d.cdsPacFot->post();
        errosFoto = AplicaAtualizacoesFotos({d.cdsPacFot});
    });
    mensagens = user->messages();
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(errosFoto, 1);
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens.last().contains(QStringLiteral("A foto não tem paciente"))) << mensagens.last().toStdString();
    EXPECT_TRUE(Linhas(QStringLiteral("SELECT NMATRICULA FROM FOTOS"), &bancos->fotos).isEmpty());
    EXPECT_EQ(Linhas(QStringLiteral("SELECT ID FROM PK WHERE TABELA = 'CADSOCIAL'")), QStringList{"4"});
}

TEST_F(PatientDatasets, NumbersOfNewAndUnnumberedPatients)
{
    Executa(QStringLiteral(
        "INSERT INTO CADSOCIAL (NMATRICULA, NOME, CD_UNIDADE_ORIGEM, FLG_FLUTUANTE) VALUES (0, 'SEM NUMERO', 2, 'F')"));
    QStringList numeros;
    NaSessao([&] {
        Tdm &d = *dm();
        NovoPaciente(d, 1, {}, QStringLiteral("P-7")); // unit without a registration unit: "CADSOCIAL"
        AplicaAtualizacoes({d.cdsPaciente});
        numeros << Le(*d.cdsPaciente, "NMATRICULA").toString();
        EditaPaciente(d, 0); // of the hospital, stored with number 0
        Poe(*d.cdsPaciente, "MAE", QStringLiteral("MAE"));
        d.cdsPaciente->post();
        AplicaAtualizacoes({d.cdsPaciente});
        numeros << Le(*d.cdsPaciente, "NMATRICULA").toString();
        d.Carrega(*d.cdsFlutuante, TCadsocial::Class().Get_SQL(1));
        d.cdsFlutuante->append();
        Poe(*d.cdsFlutuante, "NOME", QStringLiteral("VIAJANTE"));
        d.cdsFlutuante->post();
        AplicaAtualizacoes({d.cdsFlutuante});
        numeros << Le(*d.cdsFlutuante, "NMATRICULA").toString();
    });
    EXPECT_EQ(numeros, (QStringList{"5", "2000001", "1000001"}));
    EXPECT_EQ(
        Linhas(QStringLiteral("SELECT NMATRICULA, NMATRICULA_ANT, USOMUN, FLG_FLUTUANTE, FLG_REVISAO FROM CADSOCIAL "
                              "WHERE NMATRICULA > 4 ORDER BY 1")),
        (QStringList{"5|<null>|P-7|F|<null>", "1000001|<null>|<null>|T|<null>", "2000001|0|<null>|F|*"}));
    EXPECT_EQ(TextosLog(QStringLiteral("CADSOCIAL")).size(), 2); // the change of the old record, the floating one
}

TEST_F(PatientDatasets, SectorCodesInUnitsWithAndWithoutSectors)
{
    Executa(QStringLiteral("DELETE FROM CADUNI_PSF WHERE CD_UNIDADE = 2"));
    struct Caso {
        int unidade;
        QStringList setor;
        const char *gravado; // "" when the post was abandoned
    };
    const Caso casos[] = {
        {1, {"3", "12", "5", "7"}, "03|0012|05|0007"},
        {1, {"3", "12", "FA", "7"}, "03|0012|FA|0007"},
        {1, {"3"}, ""},
        {2, {"3", "12"}, "3|12|<null>|<null>"},
    };
    for (const Caso &c : casos) {
        QString gravado, estado;
        const int antes = user->messages().size();
        NaSessao([&] {
            Tdm &d = *dm();
            try {
                NovoPaciente(d, c.unidade, c.setor);
            } catch (const data::Abort &) {
            }
            estado = QString::number(int(d.cdsPaciente->state()));
            if (d.cdsPaciente->state() == data::DataSetState::Browse)
                gravado =
                    QStringList{Le(*d.cdsPaciente, "SEGMENTO").toString(), Le(*d.cdsPaciente, "AREA").toString(),
                                Le(*d.cdsPaciente, "MICROAREA").isNull() ? QStringLiteral("<null>")
                                                                         : Le(*d.cdsPaciente, "MICROAREA").toString(),
                                Le(*d.cdsPaciente, "FAMILIA").isNull() ? QStringLiteral("<null>")
                                                                       : Le(*d.cdsPaciente, "FAMILIA").toString()}
                        .join(u'|');
            else
                d.cdsPaciente->cancel();
        });
        EXPECT_EQ(gravado, QString::fromLatin1(c.gravado)) << c.setor.join(u',').toStdString();
        if (QByteArray(c.gravado).isEmpty()) {
            EXPECT_EQ(estado, QStringLiteral("3"));
            ASSERT_GT(user->messages().size(), antes);
            EXPECT_TRUE(user->messages().last().contains(
                QStringLiteral("Preencha todas as informações do PSF! (Segmento + Área + Micro Área + Família)")));
        }
    }
}

// Patient 1 lives at AV. ANCHIETA in sector 01/0001/01/0001; the changes are made in a
// unit without sectors, so a code may be cleared.
TEST_F(PatientDatasets, SectorHistoryHouseholdAndMergeNote)
{
    Executa(QStringLiteral("DELETE FROM CADUNI_PSF WHERE CD_UNIDADE = 1"));
    struct Caso {
        const char *campo;
        QVariant valor;
        int historicos; // history rows after the change
    };
    const Caso casos[] = {
        {"CD_BAIRRO", QStringLiteral("00002"), 0},
        {"AREA", QVariant(), 0},
        {"ENDERECO", QStringLiteral("RUA NOVA"), 1},
    };
    for (const Caso &c : casos) {
        NaSessao([&] {
            Tdm &d = *dm();
            EditaPaciente(d, 1);
            Poe(*d.cdsPaciente, c.campo, c.valor);
            d.cdsPaciente->post();
            AplicaAtualizacoes({d.cdsPaciente});
        });
        EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM PSF_HISTORICO")),
                  QStringList{QString::number(c.historicos)})
            << c.campo;
    }
    EXPECT_EQ(Linhas(QStringLiteral(
                  "SELECT NMATRICULA, SEGMENTO, AREA, FAMILIA, ENDERECO, CD_BAIRRO, CD_USUARIO FROM PSF_HISTORICO")),
              QStringList{"1|01|<null>|0001|AV. ANCHIETA|00002|3"});

    // A new family gets its household row; a merge writes its note once.
    Executa(QStringLiteral("INSERT INTO CADUNI_PSF (CD_UNIDADE, SEGMENTO, AREA) VALUES (1, '01', '0001')"));
    int erros = -1;
    NaSessao([&] {
        Tdm &d = *dm();
        NovoPaciente(d, 1, {"1", "1", "1", "9"});
        erros = AplicaAtualizacoes({d.cdsPaciente});
        EditaPaciente(d, 2);
        Poe(*d.cdsPaciente, "NOME_UNIFICOU", QStringLiteral("ANA B OLIVEIRA"));
        Poe(*d.cdsPaciente, "NMATRICULA_ANT", 3);
        d.cdsPaciente->post();
        AplicaAtualizacoes({d.cdsPaciente});
        EditaPaciente(d, 2);
        Poe(*d.cdsPaciente, "MAE", QStringLiteral("OUTRA"));
        d.cdsPaciente->post();
        AplicaAtualizacoes({d.cdsPaciente});
    });
    EXPECT_EQ(erros, 0);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT SEGMENTO, AREA, MICROAREA, FAMILIA FROM DOMICILIO ORDER BY FAMILIA")),
              (QStringList{"01|0001|01|0001", "01|0001|01|0009"}));
    const QStringList notas = Linhas(QStringLiteral("SELECT LOG FROM LOG WHERE ACAO = 'SQL'"), &bancos->log);
    EXPECT_EQ(notas, QStringList{"UNIFICOU PACIENTES: 3 - ANA B OLIVEIRA -> 2 - ANA BEATRIZ DE OLIVEIRA (Web)"});
}

// Both patient datasets carry the field lookups from the moment they open: a typed phone is
// stored in one form and a municipality code fills its name, on every screen that edits them.
TEST_F(PatientDatasets, OpenedPatientDatasetsCarryTheFieldLookups)
{
    QStringList vistos;
    NaSessao([&] {
        Tdm &d = *dm();
        for (data::ClientDataSet *ds : {d.cdsPaciente, d.cdsFlutuante}) {
            d.Carrega(*ds, TCadsocial::Class().Get_SQL(1));
            ds->append();
            ds->fieldByName(QStringLiteral("FONE"))->setText(QStringLiteral("1932321010"));
            Poe(*ds, "CD_MUNICIPIO", QStringLiteral("3509502"));
            vistos << Le(*ds, "FONE").toString() + u'|' + Le(*ds, "MUNICIPIO").toString() + u'|' +
                    Le(*ds, "UF").toString();
            ds->cancel();
        }
    });
    EXPECT_EQ(vistos, (QStringList{"(19) 3232-1010|CAMPINAS|SP", "(19) 3232-1010|CAMPINAS|SP"}));
}

} // namespace
} // namespace gravacaotest
