// The patient's attachments through the test driver, opened from the patient screen's
// "Anexos" on the demo's patient 5 (db/demo/28-anexos.sql: an identity card kept as
// metadata only, a radiology report named "RADIOLOGIA"): files judged by their content, a
// type required, a metadata-only attachment saved and deleted, the new key reaching the
// content row, a PDF shown from a file of our own naming, the two writes undone together
// when the photo database refuses its commit, and a type added through "+" offered at
// once. Then the type register itself: its search, its check, its refused delete and
// its print.

#include "tela_paciente_fixture.h"

#include "patients/u_conteudo_anexo.h"

#include <QBuffer>
#include <QImage>

namespace shelltest {
namespace {

const QString FormatoRecusado =
    QStringLiteral("O formato do arquivo escolhido não é suportado! \rEscolha arquivos JPG, JPEG, PNG ou PDF.");

// A small picture in that format ("PNG", "JPEG").
QByteArray Figura(const char *Formato)
{
    QImage imagem(16, 12, QImage::Format_RGB32);
    imagem.fill(QColor(0x20, 0x40, 0x80));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, Formato);
    return bytes;
}

QByteArray Png()
{
    return Figura("PNG");
}

QByteArray Pdf()
{
    return QByteArrayLiteral("%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n");
}

TEST(ConteudoDoAnexo, TheContentDecidesAndTheExtensionOnlySaysWhichKind)
{
    const QByteArray jpeg = Figura("JPEG");
    const QByteArray png = Png();
    const struct {
        const char *nome;
        QByteArray bytes;
        TConteudoAnexo esperado;
    } casos[] = {
        {"rg.jpg", jpeg, TConteudoAnexo::Imagem},
        {"rg.JpEg", jpeg, TConteudoAnexo::Imagem},
        {"RG.JPEG", jpeg, TConteudoAnexo::Imagem},
        {"comprovante.png", png, TConteudoAnexo::Imagem},
        {"digitalizado.png", jpeg, TConteudoAnexo::Imagem}, // a JPEG under a picture's other name
        {"exame.PDF", Pdf(), TConteudoAnexo::Pdf},
        {"exame.jpg", Pdf(), TConteudoAnexo::Recusado}, // a PDF is no picture
        {"foto.pdf", jpeg, TConteudoAnexo::Recusado},   // nor a picture a PDF
        {"scan.tif", QByteArray("II*\0", 4) + QByteArray(64, 't'), TConteudoAnexo::Recusado},
        {"scan.tiff", jpeg, TConteudoAnexo::Recusado}, // a kind we do not keep, whatever it holds
        {"virus.jpg", QByteArray("MZ\x90\0 executable"), TConteudoAnexo::Recusado},
        {"cortada.jpg",
         QByteArray("\xFF\xD8\xFF"
                    "cut short"),
         TConteudoAnexo::Recusado}, // must decode
        {"cortada.png", png.left(20), TConteudoAnexo::Recusado},
        {"semextensao", jpeg, TConteudoAnexo::Recusado},
        {"vazio.pdf", QByteArray(), TConteudoAnexo::Recusado},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ConteudoDoAnexo(QLatin1String(c.nome), c.bytes), c.esperado) << c.nome;
    EXPECT_EQ(FlagDigital(TConteudoAnexo::Imagem), QStringLiteral("I"));
    EXPECT_EQ(FlagDigital(TConteudoAnexo::Pdf), QStringLiteral("P"));
}

class Anexos : public TelaPaciente {
protected:
    QStringList Demonstracao() const override
    {
        return TelaPaciente::Demonstracao() << QStringLiteral("db/demo/28-anexos.sql");
    }
    // Patient 5's attachments, opened from the patient screen.
    void AbreAnexos()
    {
        ASSERT_NO_FATAL_FAILURE(AbrePacientes());
        ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "5"}}));
        ASSERT_TRUE(user->click(QStringLiteral("btnAnexos")));
        ASSERT_EQ(user->topForm(), QStringLiteral("frmAnexos_Paciente"));
    }
    // "Inserir" with the type picked and the note typed.
    void NovoAnexo(const QString &Tipo, const QString &Observacao)
    {
        ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
        if (!Tipo.isEmpty())
            ASSERT_TRUE(user->pick(QStringLiteral("dblID_TIPO_ANEXO"), Tipo));
        ASSERT_NO_FATAL_FAILURE(DigitaESai(QStringLiteral("dbeOBSERVACAO"), Observacao));
    }
    bool Carrega(const QString &Nome, const QByteArray &Bytes)
    {
        return user->click(QStringLiteral("btnCarregar")) && user->upload(QStringLiteral("uplAnexo"), Nome, Bytes);
    }
    // "Salvar" and the message it shows (answered).
    QString SalvaAnexo()
    {
        if (!user->click(QStringLiteral("btnSalvar")))
            return QStringLiteral("<Salvar recusado>");
        return Mensagens().join(u'\n');
    }
    QStringList Metadados()
    {
        return Consulta(QStringLiteral("SELECT ID_ANEXO, NMATRICULA, ID_TIPO_ANEXO, OBSERVACAO, FLAG_DIGITAL FROM "
                                       "DOCUMENTO_ANEXO ORDER BY ID_ANEXO"));
    }
};

TEST_F(Anexos, ThePatientsListNamesRadiologyAndARefusedFileKeepsTheContent)
{
    ASSERT_NO_FATAL_FAILURE(AbreAnexos());
    EXPECT_EQ(user->text(QStringLiteral("frmAnexos_Paciente")), QStringLiteral(".: Documentos em Anexo"));
    EXPECT_EQ(user->text(QStringLiteral("edPaciente")), QStringLiteral("5"));
    EXPECT_EQ(user->text(QStringLiteral("edNome")), QStringLiteral("TEREZA CRISTINA DE SOUZA"));
    EXPECT_EQ(Lista(),
              (QStringList{"1|DOCUMENTO DE IDENTIDADE|RG APRESENTADO NA RECEPCAO, COPIA NO PRONTUARIO FISICO",
                           "2|RADIOLOGIA|TORAX PA"}));
    EXPECT_EQ(Legendas(), QStringList());

    ASSERT_NO_FATAL_FAILURE(NovoAnexo(QStringLiteral("COMPROVANTE DE RESIDENCIA"), QStringLiteral("Conta de luz")));
    EXPECT_EQ(Legendas(), QStringList());
    ASSERT_TRUE(Carrega(QStringLiteral("conta.PNG"), Png()));
    EXPECT_EQ(Mensagens(), QStringList());
    EXPECT_TRUE(user->properties(QStringLiteral("dbiANEXO"))
                    .value("url")
                    .toString()
                    .startsWith(QStringLiteral("data:image/png;base64,")));
    // Refused files leave the picture loaded before.
    for (const auto &[nome, bytes] : {std::pair{"conta.tif", QByteArray("II*\0", 4) + QByteArray(64, 't')},
                                      std::pair{"conta.jpg", QByteArray("not a picture at all")}}) {
        ASSERT_TRUE(Carrega(QLatin1String(nome), bytes));
        EXPECT_EQ(Mensagens(), QStringList{FormatoRecusado}) << nome;
        EXPECT_TRUE(user->properties(QStringLiteral("dbiANEXO"))
                        .value("url")
                        .toString()
                        .startsWith(QStringLiteral("data:image/png;base64,")));
    }
    // Over the cap: the server refuses it before anything is read.
    ASSERT_TRUE(user->click(QStringLiteral("btnCarregar")));
    user->upload(QStringLiteral("uplAnexo"), QStringLiteral("enorme.pdf"), QByteArray(5120001, '%'));
    EXPECT_FALSE(Mensagens().isEmpty());
    EXPECT_EQ(SalvaAnexo(), QStringLiteral("Registro salvo com sucesso!"));
    // The content row takes the key the metadata drew.
    EXPECT_EQ(Metadados().value(2), QStringLiteral("3|5|2|Conta de luz|I"));
    EXPECT_EQ(ConsultaFotos(QStringLiteral("SELECT ID_ANEXO, OCTET_LENGTH(ANEXO), AJUSTAR, CENTRALIZAR FROM ANEXOS")),
              QStringList{QStringLiteral("3|%1|N|N").arg(Png().size())});
}

TEST_F(Anexos, ATypeIsRequiredAndAnAttachmentMayHaveNoContent)
{
    ASSERT_NO_FATAL_FAILURE(AbreAnexos());
    ASSERT_NO_FATAL_FAILURE(NovoAnexo(QString(), QStringLiteral("sem tipo")));
    EXPECT_EQ(SalvaAnexo(), QStringLiteral("Informe o tipo do documento anexo!"));
    EXPECT_EQ(user->focused(), QStringLiteral("dblID_TIPO_ANEXO"));
    ASSERT_TRUE(user->pick(QStringLiteral("dblID_TIPO_ANEXO"), QStringLiteral("ENCAMINHAMENTO")));
    // A file loaded and then cleared leaves the attachment without content.
    ASSERT_TRUE(Carrega(QStringLiteral("encaminhamento.jpg"), Jpeg()));
    ASSERT_TRUE(user->check(QStringLiteral("dbxCENTRALIZAR"), true));
    ASSERT_TRUE(user->click(QStringLiteral("btnLimpar")));
    EXPECT_TRUE(user->properties(QStringLiteral("dbiANEXO")).value("url").toString().isEmpty());
    EXPECT_EQ(SalvaAnexo(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(Metadados().value(2), QStringLiteral("3|5|3|sem tipo|<null>"));
    EXPECT_TRUE(ConsultaFotos(QStringLiteral("SELECT ID_ANEXO FROM ANEXOS")).isEmpty());
    EXPECT_EQ(Lista().value(2), QStringLiteral("3|ENCAMINHAMENTO|sem tipo"));

    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgLista"), 2));
    ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
    EXPECT_EQ(RespondePergunta(QStringLiteral("Sim")), QStringLiteral("Deseja excluir o documento anexado 3 ?"));
    EXPECT_EQ(Metadados().size(), 2);
    EXPECT_EQ(Lista().size(), 2);
}

TEST_F(Anexos, APdfIsShownFromAFileOfOurOwnNaming)
{
    ASSERT_NO_FATAL_FAILURE(AbreAnexos());
    ASSERT_NO_FATAL_FAILURE(NovoAnexo(QStringLiteral("RESULTADO DE EXAME"), QStringLiteral("Hemograma")));
    ASSERT_TRUE(Carrega(QStringLiteral("Hemograma; Maria.PDF"), Pdf()));
    EXPECT_EQ(Mensagens(), QStringList());
    const QString url = user->properties(QStringLiteral("fmeAnexo")).value("url").toString();
    EXPECT_TRUE(user->isVisible(QStringLiteral("fmeAnexo")));
    EXPECT_TRUE(url.endsWith(QStringLiteral(".pdf"))) << url.toStdString();
    EXPECT_FALSE(url.contains(QStringLiteral("Hemograma"))) << url.toStdString();
    EXPECT_EQ(SalvaAnexo(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(Metadados().value(2), QStringLiteral("3|5|4|Hemograma|P"));
    EXPECT_EQ(ConsultaFotos(QStringLiteral("SELECT ID_ANEXO, ANEXO FROM ANEXOS")),
              QStringList{QStringLiteral("3|") + QString::fromLatin1(Pdf())});
    // Shown again from the list, each time from a new file.
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgLista"), 0));
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgLista"), 2));
    const QString outra = user->properties(QStringLiteral("fmeAnexo")).value("url").toString();
    EXPECT_TRUE(user->isVisible(QStringLiteral("fmeAnexo")));
    EXPECT_NE(outra, url);
}

// The photo database refuses every commit that would leave a content row stored, while
// the switch table holds a row.
class AnexosSemConteudo : public Anexos {
protected:
    void RecusaConteudo()
    {
        ExecutaFotosComoDono(QStringLiteral("CREATE EXCEPTION E_TESTE_ANEXO 'Conteudo recusado pelo teste'"));
        ExecutaFotosComoDono(QStringLiteral("GRANT USAGE ON EXCEPTION E_TESTE_ANEXO TO PUBLIC"));
        ExecutaFotosComoDono(QStringLiteral("CREATE TABLE TESTE_RECUSA (X INTEGER)"));
        ExecutaFotosComoDono(QStringLiteral("GRANT SELECT ON TESTE_RECUSA TO PUBLIC"));
        ExecutaFotosComoDono(QStringLiteral("INSERT INTO TESTE_RECUSA VALUES (1)"));
        ExecutaFotosComoDono(QStringLiteral("CREATE TRIGGER T_TESTE_ANEXO ON TRANSACTION COMMIT AS BEGIN IF (EXISTS "
                                            "(SELECT 1 FROM ANEXOS) AND EXISTS (SELECT 1 FROM TESTE_RECUSA)) THEN "
                                            "EXCEPTION E_TESTE_ANEXO; END"));
    }
    void AceitaConteudo() { ExecutaFotosComoDono(QStringLiteral("DELETE FROM TESTE_RECUSA")); }
};

TEST_F(AnexosSemConteudo, AContentCommitThatFailsPutsTheMetadataBack)
{
    RecusaConteudo();
    const QStringList antes = Metadados();
    ASSERT_NO_FATAL_FAILURE(AbreAnexos());
    // A new attachment: its metadata row goes again, and the typed row stays to be saved.
    ASSERT_NO_FATAL_FAILURE(NovoAnexo(QStringLiteral("ENCAMINHAMENTO"), QStringLiteral("Ortopedia")));
    ASSERT_TRUE(Carrega(QStringLiteral("guia.jpg"), Jpeg()));
    EXPECT_TRUE(SalvaAnexo().contains(QStringLiteral("Conteudo recusado pelo teste")));
    EXPECT_EQ(Metadados(), antes);
    EXPECT_TRUE(ConsultaFotos(QStringLiteral("SELECT ID_ANEXO FROM ANEXOS")).isEmpty());
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));
    EXPECT_EQ(Campo(QStringLiteral("OBSERVACAO")), QStringLiteral("Ortopedia"));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));

    // A changed one: its former type and note come back.
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgLista"), 0));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->pick(QStringLiteral("dblID_TIPO_ANEXO"), QStringLiteral("RESULTADO DE EXAME")));
    ASSERT_NO_FATAL_FAILURE(DigitaESai(QStringLiteral("dbeOBSERVACAO"), QStringLiteral("trocado")));
    ASSERT_TRUE(Carrega(QStringLiteral("rg.png"), Png()));
    EXPECT_TRUE(SalvaAnexo().contains(QStringLiteral("Conteudo recusado pelo teste")));
    EXPECT_EQ(Metadados(), antes);
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));

    // Once the photo database takes it, the same typed row saves whole.
    AceitaConteudo();
    EXPECT_EQ(SalvaAnexo(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(Metadados().value(0), QStringLiteral("1|5|4|trocado|I"));
    EXPECT_EQ(ConsultaFotos(QStringLiteral("SELECT ID_ANEXO FROM ANEXOS")), QStringList{"1"});
}

TEST_F(Anexos, ATypeAddedThroughPlusCanBeChosenAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(AbreAnexos());
    ASSERT_NO_FATAL_FAILURE(NovoAnexo(QString(), QStringLiteral("cartao")));
    ASSERT_TRUE(user->click(QStringLiteral("btnBusca_Novo_TipoDocumento")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmTipo_Anexo"));
    // Tag 10 is no quick insert here: the plain register, its list first.
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnSalvar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    ASSERT_NO_FATAL_FAILURE(DigitaESai(QStringLiteral("dbeDE_TIPO_ANEXO"), QStringLiteral("cartao sus")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    EXPECT_EQ(Mensagens(), QStringList{"Registro salvo com sucesso!"});
    ASSERT_EQ(user->topForm(), QStringLiteral("frmTipo_Anexo"));
    ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    ASSERT_TRUE(user->pick(QStringLiteral("dblID_TIPO_ANEXO"), QStringLiteral("CARTAO SUS")));
    EXPECT_EQ(SalvaAnexo(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(Metadados().value(2), QStringLiteral("3|5|5|cartao|<null>"));
}

TEST_F(Anexos, TheTypeRegisterSearchesChecksKeepsUsedTypesAndPrints)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmTipo_Anexo"), 0, QStringLiteral("frmTipo_Anexo")));
    EXPECT_EQ(user->text(QStringLiteral("frmTipo_Anexo")), QStringLiteral(".: Cadastro de Tipos de Documento Anexo"));
    const struct {
        const char *texto;
        QStringList linhas;
    } casos[] = {
        {" de ", {"1|DOCUMENTO DE IDENTIDADE", "2|COMPROVANTE DE RESIDENCIA", "4|RESULTADO DE EXAME"}},
        {"encaminha", {"3|ENCAMINHAMENTO"}},
        {"", {"1|DOCUMENTO DE IDENTIDADE", "2|COMPROVANTE DE RESIDENCIA", "3|ENCAMINHAMENTO", "4|RESULTADO DE EXAME"}},
        {"nada", {}},
    };
    for (const auto &c : casos) {
        ASSERT_NO_FATAL_FAILURE(PesquisaDescricao(QString::fromLatin1(c.texto)));
        EXPECT_EQ(Lista(), c.linhas) << c.texto;
    }
    EXPECT_EQ(Legendas(), QStringList());
    ASSERT_NO_FATAL_FAILURE(PesquisaDescricao(QString()));
    const QString pdf = Texto(Imprime());
    for (const char *texto : {"Relação de Tipos de Documento Anexo", "ENCAMINHAMENTO", "Quantidade: 4"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto << "\n" << pdf.toStdString();

    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    EXPECT_EQ(Mensagens(), QStringList{"O tipo de documento é obrigatório"});
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));

    // The identity card type still classifies patient 5's document: kept.
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgLista"), 0));
    ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
    const QStringList recusa = Mensagens();
    EXPECT_EQ(recusa.size(), 1);
    EXPECT_TRUE(recusa.value(0).contains(QStringLiteral("documentos anexados"))) << recusa.value(0).toStdString();
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM TIPO_ANEXO")), QStringList{"4"});
    // One no attachment names goes, after the question.
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgLista"), 1));
    ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
    EXPECT_EQ(RespondePergunta(QStringLiteral("Sim")),
              QStringLiteral("Deseja excluir o tipo de anexo COMPROVANTE DE RESIDENCIA ?"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM TIPO_ANEXO")), QStringList{"3"});
}

} // namespace
} // namespace shelltest
