// The general datasets of the main data module: their defaults, and masters saved with
// their details in one call (users with rights and units, attachments with images).

#include "gravacao_fixture.h"

#include "tables/u_classe_anexos.h"
#include "tables/u_classe_documento_anexo.h"
#include "tables/u_classe_permissao.h"
#include "tables/u_classe_usuario_unidade.h"
#include "tables/u_classe_usuarios.h"

namespace gravacaotest {
namespace {

using GeneralDatasets = GravacaoTest;

// Adds a right for a user who has no number yet. CODIGO 0 is what a new user row starts with, and
// saving both together turns the two into the same number.
void NovoDireito(Tdm &d, const char *opcao)
{
    d.cdsUsuPerm->append();
    Poe(*d.cdsUsuPerm, "CODIGO", 0);
    Poe(*d.cdsUsuPerm, "OPCAO", QString::fromLatin1(opcao));
    Poe(*d.cdsUsuPerm, "MODULO", QStringLiteral("BS"));
    Poe(*d.cdsUsuPerm, "INC", QStringLiteral("S"));
    d.cdsUsuPerm->post();
}

// The details take the user's new code from their own rows, wherever the screen left the
// cursor (here on an old right of another user).
TEST_F(GeneralDatasets, AUserWithTwoRightsAndAUnitSavedTogether)
{
    int erros = -1;
    QString codigoNaTela;
    NaSessao([&] {
        Tdm &d = *dm();
        d.Carrega(*d.cdsUsuario, TUsuarios::Class().Get_SQL(1));
        // Loads the rights of user 1, so that the dataset also holds rows that don't belong to the
        // new user.
        d.Carrega(*d.cdsUsuPerm, TPermissao::Class().Get_SQL(2), {{"CODIGO", 1}});
        d.Carrega(*d.cdsUsuUnid, TUsuario_Unidade::Class().Get_SQL(1));
        d.cdsUsuario->append();
        Poe(*d.cdsUsuario, "NOME", QStringLiteral("novo"));
        d.cdsUsuario->post();
        NovoDireito(d, "Bs_Doacao");
        NovoDireito(d, "Bs_Requisicao");
        // Leaves the new rights for a loaded one. A save that took the code from the current row
        // would find 1 here instead of the new user's.
        d.cdsUsuPerm->first();
        d.cdsUsuUnid->append();
        Poe(*d.cdsUsuUnid, "CODIGO", 0);
        Poe(*d.cdsUsuUnid, "CD_UNIDADE", 2);
        d.cdsUsuUnid->post();
        // The master comes before its details, whose rows need the number it receives.
        erros = AplicaAtualizacoes({d.cdsUsuario, d.cdsUsuPerm, d.cdsUsuUnid});
        // Read from the dataset without loading it again: the save has to write the new number
        // back into the row on screen.
        codigoNaTela = d.cdsUsuario->fieldByName(QStringLiteral("CODIGO"))->asString();
    });
    ASSERT_EQ(erros, 0) << user->messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(codigoNaTela, QStringLiteral("4"));
    // Both rights went in with 0 and must come out with 4, the number given to the user.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT CODIGO, OPCAO FROM PERMISSAO WHERE CODIGO = 4 ORDER BY OPCAO")),
              (QStringList{"4|Bs_Doacao", "4|Bs_Requisicao"}));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT CODIGO, CD_UNIDADE FROM USUARIO_UNIDADE WHERE CODIGO = 4")),
              QStringList{"4|2"});
    // The details are audited row by row: two rights leave two rows, the unit one.
    EXPECT_EQ(TextosLog(QStringLiteral("PERMISSAO")).size(), 2);
    EXPECT_EQ(TextosLog(QStringLiteral("USUARIO_UNIDADE")).size(), 1);
}

TEST_F(GeneralDatasets, DetailRowsWithoutTheirMasterFailClearlyAndProfilesKeepNoOwnRights)
{
    int semMestre = -1, comPerfil = -1;
    QStringList mensagens;
    NaSessao([&] {
        Tdm &d = *dm();
        d.Carrega(*d.cdsUsuPerm, TPermissao::Class().Get_SQL(1));
        // This right has CODIGO 0 and no user is saved with it, so there is no real number to give
        // it. The save must report one error and tell the user why.
        NovoDireito(d, "Bs_Doacao");
        semMestre = AplicaAtualizacoes({d.cdsUsuPerm});
        // A right given to the receptionist, who takes her profile's rights, goes away.
        d.cdsUsuPerm->cancelUpdates();
        // The refused row has been cancelled first; left pending, it would go along with this save
        // and its error would be counted in comPerfil.
        d.cdsUsuPerm->append();
        // User 3 already exists, so this right needs no master in the same save.
        Poe(*d.cdsUsuPerm, "CODIGO", 3);
        Poe(*d.cdsUsuPerm, "OPCAO", QStringLiteral("Bs_Doacao"));
        Poe(*d.cdsUsuPerm, "MODULO", QStringLiteral("BS"));
        d.cdsUsuPerm->post();
        comPerfil = AplicaAtualizacoes({d.cdsUsuPerm});
    });
    mensagens = user->messages();
    EXPECT_EQ(semMestre, 1);
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens.join(u'\n').contains(QStringLiteral("não foi gravado nesta operação")));
    EXPECT_EQ(comPerfil, 0);
    // The save above reported no error, so the row count is what shows that the right was not
    // kept.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM PERMISSAO WHERE CODIGO = 3")), QStringList{"0"});
}

// Two new attachments, each with its image (temporary keys 0 and -1), saved in one call:
// each image follows its own attachment to the photo database.
class Attachments : public GravacaoTest {
protected:
    // Returns the number of errors of the save, and adds to chaves the keys the images had before
    // it.
    int SalvaDois(QStringList &chaves)
    {
        int erros = -1;
        NaSessao([&] {
            Tdm &d = *dm();
            d.Carrega(*d.cdsAnexo, TDocumento_anexo::Class().Get_SQL(1));
            d.cdsGet_Foto->setCommandText(TAnexos::Class().Get_SQL(1));
            d.cdsGet_Foto->OpenSetDataTo(*d.cdsImagem);
            // Each image is appended right after its attachment and is given no ID_ANEXO by the
            // test: it takes the key of the attachment just added. This is why the two appends
            // alternate.
            for (const auto &[obs, arquivo] : {std::pair{"RAIO X", "AAA"}, std::pair{"LAUDO", "BB"}}) {
                d.cdsAnexo->append();
                Poe(*d.cdsAnexo, "OBSERVACAO", QString::fromLatin1(obs));
                d.cdsAnexo->post();
                d.cdsImagem->append();
                Poe(*d.cdsImagem, "ANEXO", QByteArray(arquivo));
                d.cdsImagem->post();
            }
            // Collected before the save, while the images still hold their temporary keys.
            for (d.cdsImagem->first(); !d.cdsImagem->eof(); d.cdsImagem->next())
                chaves << d.cdsImagem->fieldByName(QStringLiteral("ID_ANEXO"))->asString();
            erros = AplicaAtualizacoes({d.cdsAnexo, d.cdsImagem});
        });
        return erros;
    }
    QStringList Documentos()
    {
        return Linhas(QStringLiteral("SELECT ID_ANEXO, OBSERVACAO FROM DOCUMENTO_ANEXO ORDER BY 1"));
    }
    QStringList Imagens()
    {
        // The cast turns the image into text that can be compared, and the query goes to the photo
        // database, where this table lives.
        return Linhas(QStringLiteral("SELECT ID_ANEXO, CAST(ANEXO AS VARCHAR(10)) FROM ANEXOS ORDER BY 1"),
                      &bancos->fotos);
    }
};

TEST_F(Attachments, EachImageKeepsItsOwnAttachment)
{
    QStringList chaves;
    EXPECT_EQ(SalvaDois(chaves), 0) << user->messages().join(QLatin1Char('\n')).toStdString();
    // The temporary keys must differ: with 0 on both, nothing would tell which image belongs to
    // which attachment.
    EXPECT_EQ(chaves, (QStringList{"0", "-1"}));
    // On saving, 0 becomes 1 and -1 becomes 2, in this database and in the photo one alike.
    EXPECT_EQ(Documentos(), (QStringList{"1|RAIO X", "2|LAUDO"}));
    EXPECT_EQ(Imagens(), (QStringList{"1|AAA", "2|BB"}));
}

// The photo side refuses the second image: the attachments go too (both transactions
// roll back).
TEST_F(Attachments, AFailureOnThePhotoSideLeavesNeither)
{
    // Takes number 2 in advance, the one the second attachment will receive. The first image can
    // still be written with number 1, so there is something to undo when the second fails.
    ExecutaFotos(QStringLiteral("INSERT INTO ANEXOS (ID_ANEXO, ANEXO) VALUES (2, 'ZZZZ')"));
    QStringList chaves;
    EXPECT_EQ(SalvaDois(chaves), 1);
    EXPECT_TRUE(Documentos().isEmpty());
    // The first image is gone as well: the row put in beforehand is the sole one left.
    EXPECT_EQ(Imagens(), QStringList{"2|ZZZZ"});
}

TEST_F(GeneralDatasets, NewRowsTakeTheirDefaults)
{
    QStringList valores;
    NaSessao([&] {
        Tdm &d = *dm();
        // Opens a dataset, appends a row and notes the default of one field. The row isn't posted,
        // so it stays in insert state and can still be given values.
        const auto novo = [&](data::ClientDataSet &ds, const QString &sql, const char *campo) {
            d.Carrega(ds, sql);
            ds.append();
            valores << QString::fromLatin1(campo) + u'=' + ds.fieldByName(QString::fromLatin1(campo))->asString();
        };
        novo(*d.cdsUsuario, TUsuarios::Class().Get_SQL(1), "CODIGO");
        // Gives the pending user a number that is no default, so the CD_USUARIO=77 expected below
        // shows that the certificate takes its user from this row.
        Poe(*d.cdsUsuario, "CODIGO", 77);
        // The condition that is false for every row gives the dataset its columns without any
        // rows.
        novo(*d.cdsUser_Cert, QStringLiteral("SELECT * FROM USUARIO_CERTIFICADO WHERE 1 = 0"), "CD_USUARIO");
        novo(*d.cdsLogradouro, QStringLiteral("SELECT * FROM RUAS WHERE 1 = 0"), "CD_LOGRADOURO");
        novo(*d.cdsBairro, QStringLiteral("SELECT * FROM REGIAO WHERE 1 = 0"), "CD_BAIRRO");
        novo(*d.cdsTipAnex, QStringLiteral("SELECT * FROM TIPO_ANEXO WHERE 1 = 0"), "ID_TIPO_ANEXO");
        novo(*d.cdsOutMed, QStringLiteral("SELECT * FROM CADEST_OUTROS WHERE 1 = 0"), "CD_MEDICAMENTO");
        d.Carrega(*d.cdsAnexo, TDocumento_anexo::Class().Get_SQL(1));
        // Three rows in a row show the temporary keys counting down: 0, -1, -2.
        for (int i = 0; i < 3; ++i) {
            d.cdsAnexo->append();
            valores << QStringLiteral("ID_ANEXO=") + Le(*d.cdsAnexo, "ID_ANEXO").toString();
            d.cdsAnexo->post();
        }
        d.Carrega(*d.cdsValidaPSF, QStringLiteral("SELECT CD_UNIDADE, SEGMENTO, AREA FROM CADUNI_PSF WHERE 1 = 0"));
        d.cdsValidaPSF->append();
        // The values are completed on the way: segment "3" becomes "03" and area "12" becomes
        // "0012". The unit is not set here and comes out as 1, the unit of the session.
        Poe(*d.cdsValidaPSF, "SEGMENTO", QStringLiteral("3"));
        Poe(*d.cdsValidaPSF, "AREA", QStringLiteral("12"));
        d.cdsValidaPSF->post();
        valores << QStringLiteral("PSF=") +
                QStringList{Le(*d.cdsValidaPSF, "CD_UNIDADE").toString(), Le(*d.cdsValidaPSF, "SEGMENTO").toString(),
                            Le(*d.cdsValidaPSF, "AREA").toString()}
                    .join(u',');
    });
    EXPECT_EQ(valores,
              (QStringList{"CODIGO=0", "CD_USUARIO=77", "CD_LOGRADOURO=0", "CD_BAIRRO=00004", "ID_TIPO_ANEXO=0",
                           "CD_MEDICAMENTO=0", "ID_ANEXO=0", "ID_ANEXO=-1", "ID_ANEXO=-2", "PSF=1,03,0012"}));
    // The neighbourhood's code was taken at once, outside any save.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT ID FROM PK WHERE TABELA = 'REGIAO'")), QStringList{"4"});
}

} // namespace
} // namespace gravacaotest

namespace gravacaotest {
namespace {

// Prints find the session's shared pipelines by either name.
TEST_F(GeneralDatasets, TheSessionsSharedPipelines)
{
    // The last name, ppNada, belongs to no pipeline; its "não" shows that find tells unknown names
    // apart.
    QStringList achados;
    NaSessao([&] {
        const report::PipelineRegistry &p = dm()->PipelinesDaSessao();
        for (const char *nome : {"ppLista", "ppCabUni", "CabUnidade", "ppCabMun", "CabMunicipio", "ppLogo", "ppNada"})
            achados << (p.find(QString::fromLatin1(nome)) ? QStringLiteral("sim") : QStringLiteral("não"));
        report::Pipeline &unidade = *p.find(QStringLiteral("CabUnidade"));
        // Moves to the first row before the value is read, and the field is then looked up by
        // name, not by a fixed position.
        unidade.first();
        achados << unidade.value(unidade.fieldIndex(QStringLiteral("CAB_OPERACIONAL"))).toString();
    });
    EXPECT_EQ(achados,
              (QStringList{"sim", "sim", "sim", "sim", "sim", "sim", "não", "HEMOCENTRO MUNICIPAL / CAMPINAS-SP"}));
}

} // namespace
} // namespace gravacaotest
