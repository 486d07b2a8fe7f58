// The patient screen's photos and medicines of continuous use through the test driver: a
// photo file taken only when it is a JPEG picture within the size cap, pictures removed
// until the photo row itself goes, the webcam's still landing in either picture (and
// refused when it is no picture, too large or no base64 at all), two sessions each with
// their own still; a medicine changed from a product to another medicine with its item
// code made again, and the grid's Down key posting a line, then adding one.

#include "tela_paciente_fixture.h"

#include "core/shell/u_registro_telas.h"
#include "patients/f_webcam.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace shelltest {
namespace {

class PatientPhotos : public TelaPaciente {
protected:
    // Patient 5 opened for a change, on the photo page.
    void AlteraNasFotos()
    {
        ASSERT_NO_FATAL_FAILURE(AbrePacientes());
        ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "5"}}));
        ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
        ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 5));
    }
    // Sends the still as the camera's page would, in one chunk; false when the session
    // did not take the message.
    bool EnviaQuadro(web::TestDriver &sessao, const QString &Dados, qint64 Tamanho)
    {
        const QJsonObject evento{{"seq", double(sessao.nextSeq())},
                                 {"form", sessao.properties(QStringLiteral("frmWebCam")).value("id")},
                                 {"control", sessao.properties(QStringLiteral("hfrWebCamPic")).value("id")},
                                 {"type", "upload"},
                                 {"value", QJsonObject{{"name", "webcam.jpg"},
                                                       {"size", double(Tamanho)},
                                                       {"offset", 0},
                                                       {"data", Dados}}}};
        return sessao.sendRaw(QJsonDocument(evento).toJson(QJsonDocument::Compact));
    }
};

TEST_F(PatientPhotos, APhotoFileIsTakenOnlyWhenItIsAJpegWithinTheCap)
{
    ASSERT_NO_FATAL_FAILURE(AlteraNasFotos());
    const struct {
        const char *arquivo;
        QByteArray bytes;
        const char *mensagem;
    } recusados[] = {
        {"retrato.jpg", QByteArray("\x89PNG\r\n\x1a\n-not-a-picture"), "O arquivo escolhido não é uma imagem JPG válida!"},
        {"retrato.jpg", QByteArray("\xFF\xD8\xFF" "cut short"), "O arquivo escolhido não é uma imagem JPG válida!"},
    };
    for (const auto &r : recusados) {
        ASSERT_TRUE(user->click(QStringLiteral("btnCarregarFoto1")));
        ASSERT_TRUE(user->upload(QStringLiteral("uplFoto"), QLatin1String(r.arquivo), r.bytes));
        EXPECT_EQ(Mensagens().value(0), QString::fromUtf8(r.mensagem));
        EXPECT_TRUE(user->properties(QStringLiteral("dbiFOTO1")).value("url").toString().isEmpty());
    }
    // Over the cap or of another kind: the upload itself refuses it.
    ASSERT_TRUE(user->click(QStringLiteral("btnCarregarFoto1")));
    user->upload(QStringLiteral("uplFoto"), QStringLiteral("enorme.jpg"), QByteArray(5120001, 'x'));
    EXPECT_FALSE(Mensagens().isEmpty());
    ASSERT_TRUE(user->click(QStringLiteral("btnCarregarFoto1")));
    user->upload(QStringLiteral("uplFoto"), QStringLiteral("retrato.png"), Jpeg());
    EXPECT_FALSE(Mensagens().isEmpty());
    EXPECT_TRUE(user->properties(QStringLiteral("dbiFOTO1")).value("url").toString().isEmpty());

    // A good one shows at once and is stored as received, under the patient's number.
    const QByteArray foto = Jpeg(60, 80);
    ASSERT_TRUE(user->click(QStringLiteral("btnCarregarFoto2")));
    ASSERT_TRUE(user->upload(QStringLiteral("uplFoto"), QStringLiteral("3x4.jpg"), foto));
    EXPECT_TRUE(user->properties(QStringLiteral("dbiFOTO2")).value("url").toString().startsWith(
        QStringLiteral("data:image/jpeg;base64,")));
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(ConsultaFotos(QStringLiteral("SELECT NMATRICULA, FOTO1 IS NULL, OCTET_LENGTH(FOTO2) FROM FOTOS")),
              QStringList{QStringLiteral("5|true|%1").arg(foto.size())});
}

TEST_F(PatientPhotos, RemovingBothPicturesRemovesThePhotoRow)
{
    ExecutaFotosComoDono(QStringLiteral("INSERT INTO FOTOS (NMATRICULA, FOTO1, FOTO2, AJUSTAR1) VALUES (5, X'%1', "
                                        "X'%1', 'S')")
                             .arg(QString::fromLatin1(Jpeg().toHex())));
    ASSERT_NO_FATAL_FAILURE(AlteraNasFotos());
    // The stored flags rule the pictures; the boxes change them at once.
    EXPECT_TRUE(user->properties(QStringLiteral("dbiFOTO1")).value("stretch").toBool());
    ASSERT_TRUE(user->check(QStringLiteral("dbxAJUSTAR1"), false));
    EXPECT_FALSE(user->properties(QStringLiteral("dbiFOTO1")).value("stretch").toBool());
    ASSERT_TRUE(user->click(QStringLiteral("btnExcluirFoto1")));
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(ConsultaFotos(QStringLiteral("SELECT NMATRICULA, FOTO1 IS NULL, FOTO2 IS NULL, AJUSTAR1 FROM FOTOS")),
              QStringList{"5|true|false|N"});
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 5));
    ASSERT_TRUE(user->click(QStringLiteral("btnExcluirFoto2")));
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_TRUE(ConsultaFotos(QStringLiteral("SELECT NMATRICULA FROM FOTOS")).isEmpty());
}

TEST_F(PatientPhotos, TheWebcamsStillLandsInEitherPictureAndABadStillIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(AlteraNasFotos());
    const QByteArray quadro = Jpeg(320, 240);
    ASSERT_TRUE(user->click(QStringLiteral("btnWebcamFoto2")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmWebCam"));
    EXPECT_EQ(user->text(QStringLiteral("frmWebCam")), QStringLiteral(" Capturar imagem usando WebCam"));
    // Refused: no base64, no picture, too large; the window stays and nothing is written.
    EXPECT_TRUE(EnviaQuadro(*user, QStringLiteral("@@não é base64@@"), 20));
    EXPECT_EQ(Mensagens().value(0), QStringLiteral("O envio do arquivo foi interrompido."));
    ASSERT_TRUE(user->upload(QStringLiteral("hfrWebCamPic"), QStringLiteral("webcam.jpg"), QByteArray("GIF89a....")));
    EXPECT_EQ(Mensagens().value(0), QStringLiteral("A imagem da câmera não é uma imagem JPG válida."));
    user->upload(QStringLiteral("hfrWebCamPic"), QStringLiteral("webcam.jpg"), QByteArray(600 * 1024, 'x'));
    EXPECT_EQ(Mensagens().value(0), QStringLiteral("O arquivo excede o tamanho máximo de 512 KB."));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmWebCam"));
    QByteArray guardada;
    NaSessao([&] { guardada = TfrmWebCam::Foto(); });
    EXPECT_TRUE(guardada.isEmpty());
    // A still: kept for this session, the window closes, the picture is the patient's.
    ASSERT_TRUE(user->upload(QStringLiteral("hfrWebCamPic"), QStringLiteral("webcam.jpg"), quadro));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmPaciente"));
    EXPECT_FALSE(user->properties(QStringLiteral("dbiFOTO2")).value("url").toString().isEmpty());
    // Closed without a still: the pictures stay as they were.
    ASSERT_TRUE(user->click(QStringLiteral("btnWebcamFoto1")));
    ASSERT_TRUE(user->closeForm(QStringLiteral("frmWebCam")));
    EXPECT_TRUE(user->properties(QStringLiteral("dbiFOTO1")).value("url").toString().isEmpty());
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(ConsultaFotos(QStringLiteral("SELECT NMATRICULA, FOTO1 IS NULL, OCTET_LENGTH(FOTO2) FROM FOTOS")),
              QStringList{QStringLiteral("5|true|%1").arg(quadro.size())});
}

TEST_F(PatientPhotos, EachSessionKeepsItsOwnStill)
{
    ASSERT_NO_FATAL_FAILURE(AlteraNasFotos());
    auto outra = std::make_unique<web::TestDriver>(Registro(), QUrlQuery(), Servidor());
    ASSERT_TRUE(outra->click(QStringLiteral("btnok")));
    outra->run([] { MostraTelaModal(QStringLiteral("TfrmWebCam"), 0, QString()); });
    ASSERT_EQ(outra->topForm(), QStringLiteral("frmWebCam"));
    ASSERT_TRUE(user->click(QStringLiteral("btnWebcamFoto1")));
    const QByteArray minha = Jpeg(320, 240), dela = Jpeg(32, 24);
    ASSERT_TRUE(outra->upload(QStringLiteral("hfrWebCamPic"), QStringLiteral("webcam.jpg"), dela));
    ASSERT_TRUE(user->upload(QStringLiteral("hfrWebCamPic"), QStringLiteral("webcam.jpg"), minha));
    QByteArray daMinha, daDela;
    NaSessao([&] { daMinha = TfrmWebCam::Foto(); });
    outra->run([&] { daDela = TfrmWebCam::Foto(); });
    EXPECT_EQ(daMinha, minha);
    EXPECT_EQ(daDela, dela);
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(ConsultaFotos(QStringLiteral("SELECT OCTET_LENGTH(FOTO1) FROM FOTOS WHERE NMATRICULA = 5")),
              QStringList{QString::number(minha.size())});
}

TEST_F(PatientPhotos, AMedicineChangedToAnotherKindGetsItsItemCodeAgain)
{
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "1"}}));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 4));
    const QList<QStringList> linhas = user->gridRows(QStringLiteral("dbgUsoContinuo"));
    int produto = -1;
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].value(0) == u"ACIDO FOLICO 5MG")
            produto = i;
    ASSERT_GE(produto, 0);
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgUsoContinuo"), produto));
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("dbgUsoContinuo"), produto, web::Key::F2));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPesq_Produto_Receita"));
    ASSERT_TRUE(user->type(QStringLiteral("edConteudo"), QStringLiteral("DIPIRONA SODICA")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->click(QStringLiteral("btnok")));
    EXPECT_EQ(Valor(QStringLiteral("cdsPacUso"), QStringLiteral("DISC1")), QStringLiteral("DIPIRONA SODICA GOTAS 500MG/ML"));
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_ITEM, CADPRO, CD_MEDICAMENTO FROM CADSOCIAL_CONTINUO WHERE NMATRICULA "
                                      "= 1 ORDER BY CD_ITEM")),
              (QStringList{"1|<null>|1", "2|<null>|2"}));
}

TEST_F(PatientPhotos, DownPostsTheLineBeingTypedThenAddsALine)
{
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "5"}}));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 4));
    ASSERT_EQ(user->gridRows(QStringLiteral("dbgUsoContinuo")).size(), 1);
    ASSERT_TRUE(user->editCell(QStringLiteral("dbgUsoContinuo"), 0, QStringLiteral("DOSE_RECEITA"), QStringLiteral("30")));
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("dbgUsoContinuo"), 0, web::Key::Down));
    EXPECT_EQ(user->gridRows(QStringLiteral("dbgUsoContinuo")).size(), 1) << "the first Down posts";
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("dbgUsoContinuo"), 0, web::Key::Down));
    EXPECT_EQ(user->gridRows(QStringLiteral("dbgUsoContinuo")).size(), 2) << "the second adds a line";
    // The empty line is never written.
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_ITEM, DOSE_RECEITA FROM CADSOCIAL_CONTINUO WHERE NMATRICULA = 5")),
              QStringList{"00100100002|30.000"});
}

} // namespace
} // namespace shelltest
