/*
 * Fixes the Portuguese wording of the error translation without a database server: errors are
 * built by hand or raised by a local dataset and the XML packet reader. TrataExcecao is tested as
 * the route for errors that escape a handler, TrataErroAtualizacao and TrataErroGravacao as the
 * routes for refused saves, and one error can read differently on the two sides. All three return
 * a TMensagemErro, which holds the text, its kind and whether to show it. The closing tests cover
 * the masking of secrets, the reconcile action, the configuration folder and the process
 * environment.
 */
#include "core/routines/u_ini.h"
#include "core/routines/u_trata_erros.h"
#include "platform/data/clientdataset.h"
#include "platform/data/error.h"
#include "platform/data/xmlpacket.h"
#include "platform/firebird/error.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// The common ending of the missing table and missing field texts. It begins with a line break, so
// it is joined directly to the sentence before it.
const QString atualize = QStringLiteral(
    "\nSerá necessário atualizar o sistema.\n\nCaso a atualização não resolver, entre em contato com o seu Representante!");

// Each code of the dataset layer with its Portuguese text; what the text names comes from the
// error's subject, whatever its wording.
TEST(TrataExcecao, TranslatesTheDatasetLayerErrorsByCode)
{
    using data::ErrorCode;
    // The second case has "x" as its message, so its names can only come from the error's subject.
    // They hold ß, which Qt turns into SS in upper case, so a translation that changed the case of
    // the names would fail. In the range case the text takes 150, 0 and 100 from the subject's
    // value, low and high. Errors built from a message alone have no code of a specific kind, so
    // even a familiar wording falls to the general sentence.
    struct {
        data::Error erro;
        bool mostrar;
        QString texto;
    } casos[] = {
        {data::Error(ErrorCode::FieldNotFound, QStringLiteral("cdsPaciente: Field 'NOME_MAE' not found"),
                     {.dataSet = QStringLiteral("cdsPaciente"), .field = QStringLiteral("NOME_MAE")}),
         true, QStringLiteral("O Campo \"NOME_MAE\" não foi encontrado na tabela cdsPaciente!") + atualize},
        {data::Error(ErrorCode::FieldNotFound, QStringLiteral("x"),
                     {.dataSet = QStringLiteral("cdsStraße"), .field = QStringLiteral("GRÖßE")}),
         true, QStringLiteral("O Campo \"GRÖßE\" não foi encontrado na tabela cdsStraße!") + atualize},
        {data::Error(ErrorCode::FieldRequired, QStringLiteral("Field 'NOME' must have a value"),
                     {.field = QStringLiteral("NOME")}),
         true, QStringLiteral("O campo 'NOME' deve ser preenchido!")},
        {data::Error(ErrorCode::FieldRequired, QStringLiteral("Informe o peso"), {.field = QStringLiteral("Peso ß")}),
         true, QStringLiteral("O campo 'Peso ß' deve ser preenchido!")},
        {data::ConflictError(QStringLiteral("Record not found or changed by another user")), true,
         QStringLiteral("Este registro foi excluído por outro usuário!")},
        {data::Error(ErrorCode::ClosedDataSet, QStringLiteral("Cannot perform this operation on a closed dataset")),
         true,
         QStringLiteral(
             "Um condutor de dados usado nesta janela está fechado!\nExperimente fechá-la e tentar novamente")},
        {data::Error(ErrorCode::NotEditing, QStringLiteral("cdsX: Dataset not in edit or insert mode")), true,
         QStringLiteral("O condutor de dados não está em modo de edição ou inserção!")},
        {data::Error(ErrorCode::EmptyDataSet, QStringLiteral("Cannot perform this operation on an empty dataset")),
         true, QStringLiteral("Operação inválida para uma tabela vazia!")},
        {data::Error(ErrorCode::InvalidDate, QStringLiteral("\"31/02/2024\" não é uma data válida")), true,
         QStringLiteral("Data inválida, favor corrigir.")},
        {data::Error(ErrorCode::InvalidFloat, QStringLiteral("'1,2,3' is not a valid floating point value")), true,
         QStringLiteral("Número inválido, favor corrigir!")},
        {data::Error(ErrorCode::ValueOutOfRange,
                     QStringLiteral("150 is not a valid value for field 'TOTAL'. The allowed range is 0 to 100"),
                     {.field = QStringLiteral("TOTAL"),
                      .value = QStringLiteral("150"),
                      .low = QStringLiteral("0"),
                      .high = QStringLiteral("100")}),
         true, QStringLiteral("O valor informado (150) é inválido!\nO valor deve estar entre  (0)  e  (100)")},
        // codes without a text of their own, and a handler's own refusal, show their text
        {data::Error(ErrorCode::IndexNotFound, QStringLiteral("cdsX: Index 'NOME_index_asc' not found")), true,
         QStringLiteral("Ocorreu o seguinte erro: cdsX: Index 'NOME_index_asc' not found")},
        {data::Error(ErrorCode::MissingProvider, QStringLiteral("cdsX: Missing data provider or data packet")), true,
         QStringLiteral("Ocorreu o seguinte erro: cdsX: Missing data provider or data packet")},
        {data::Error(QStringLiteral("Informe o nome!")), true,
         QStringLiteral("Ocorreu o seguinte erro: Informe o nome!")},
        // the wording of a layer's text alone means nothing
        {data::Error(QStringLiteral("Field 'NOME' must have a value")), true,
         QStringLiteral("Ocorreu o seguinte erro: Field 'NOME' must have a value")},
        {data::Error(QStringLiteral("Cannot perform this operation on a closed dataset")), true,
         QStringLiteral("Ocorreu o seguinte erro: Cannot perform this operation on a closed dataset")},
        {data::Error(QString()), false, QString()},
    };
    for (const auto &c : casos) {
        // An error with an empty message gives Mostrar false and no text, yet its kind is still
        // Erro.
        const TMensagemErro m = TrataExcecao(c.erro);
        EXPECT_EQ(m.Mostrar, c.mostrar) << c.erro.message().toStdString();
        EXPECT_EQ(m.Tipo, TipoMensagem::Erro);
        EXPECT_EQ(m.Texto, c.texto) << c.erro.message().toStdString();
    }
}

// A data file refused by the packet reader is explained in Portuguese, with its line.
TEST(TrataExcecao, TranslatesRefusedDataPackets)
{
    using P = data::XmlPacketError::Problem;
    struct {
        QByteArray xml;
        QString texto;
    } casos[] = {
        {"<!DOCTYPE x [<!ENTITY a \"b\">]><DATAPACKET/>",
         QStringLiteral(
             "O arquivo de dados XML traz uma declaração de tipo de documento (DTD), que não é aceita (linha 1).")},
        {"<RECORDS/>", QStringLiteral("O arquivo de dados XML não é um pacote de dados (DATAPACKET) (linha 1).")},
        {"<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"i2\"/></FIELDS></METADATA>\n"
         "<ROWDATA><ROW N=\"99999\"/></ROWDATA></DATAPACKET>",
         QStringLiteral("O arquivo de dados XML tem um valor que o seu campo não aceita (linha 2).")},
    };
    for (const auto &c : casos) {
        try {
            // The result is not needed: each packet has to be refused, and a return from here is a
            // failure.
            data::readXmlPacket(c.xml);
            ADD_FAILURE() << c.xml.toStdString();
        } catch (const std::exception &e) {
            EXPECT_EQ(TrataExcecao(e).Texto, c.texto);
        }
    }
    // Built without a line, so the text ends without the "(linha n)" of the cases above.
    EXPECT_EQ(TrataExcecao(data::XmlPacketError(P::CannotWrite, QStringLiteral("x"))).Texto,
              QStringLiteral("O arquivo de dados XML não pôde ser gravado."));
}

// The texts as the dataset layer really raises them.
TEST(TrataExcecao, TranslatesRealDatasetLayerErrors)
{
    // The checks below share this one dataset and depend on its state, which goes from closed to
    // open, to inserting and back to browsing. Their order matters.
    data::ClientDataSet cds;
    cds.setName(QStringLiteral("cdsDoador"));
    // The last argument makes NOME required, which the refused post below relies on. The other
    // fields are optional.
    cds.fieldDefs().add(QStringLiteral("NOME"), data::FieldType::String, 40, true);
    cds.fieldDefs().add(QStringLiteral("PESO"), data::FieldType::Float);
    cds.fieldDefs().add(QStringLiteral("NASCIMENTO"), data::FieldType::Date);
    cds.fieldDefs().add(QStringLiteral("DOACOES"), data::FieldType::SmallInt);
    // Runs the action and returns the translation of what it throws. When nothing is thrown the
    // text is "no error", so the comparison fails and shows why.
    const auto traducao = [](const std::function<void()> &acao) {
        try {
            acao();
        } catch (const std::exception &e) {
            return TrataExcecao(e).Texto;
        }
        return QStringLiteral("no error");
    };
    // Has to run before createDataSet, while the dataset is still closed.
    EXPECT_EQ(traducao([&] { cds.first(); }),
              QStringLiteral(
                  "Um condutor de dados usado nesta janela está fechado!\nExperimente fechá-la e tentar novamente"));
    cds.createDataSet();
    // Only the field name is given here; cdsDoador in the text is the name set on the dataset
    // above.
    EXPECT_EQ(traducao([&] { cds.fieldByName(QStringLiteral("IDADE")); }),
              QStringLiteral("O Campo \"IDADE\" não foi encontrado na tabela cdsDoador!") + atualize);
    // The new row has no NOME, so post refuses it.
    EXPECT_EQ(traducao([&] {
                  cds.append();
                  cds.post();
              }),
              QStringLiteral("O campo 'NOME' deve ser preenchido!"));
    // Drops the row that post refused, so the next check can append a new one.
    cds.cancel();
    // The error comes at the assignment, before any post. The row stays in insertion afterwards,
    // and the two checks that follow use it without an append of their own.
    EXPECT_EQ(traducao([&] {
                  cds.append();
                  cds.fieldByName(QStringLiteral("PESO"))->setAsString(QStringLiteral("7x"));
              }),
              QStringLiteral("Número inválido, favor corrigir!"));
    // A year of two digits is refused as an invalid date; no century is assumed.
    EXPECT_EQ(traducao([&] { cds.fieldByName(QStringLiteral("NASCIMENTO"))->setAsString(QStringLiteral("01/01/45")); }),
              QStringLiteral("Data inválida, favor corrigir."));
    // 40000 is above 32767, the top of a SmallInt, and the text gives both ends of that type's
    // range.
    EXPECT_EQ(traducao([&] { cds.fieldByName(QStringLiteral("DOACOES"))->setAsInteger(40000); }),
              QStringLiteral("O valor informado (40000) é inválido!\nO valor deve estar entre  (-32768)  e  (32767)"));
    // Takes the dataset out of insertion, so the next assignment is refused for the state of the
    // dataset; 70 in itself is a valid PESO.
    cds.cancel();
    EXPECT_EQ(traducao([&] { cds.fieldByName(QStringLiteral("PESO"))->setAsFloat(70); }),
              QStringLiteral("O condutor de dados não está em modo de edição ou inserção!"));
}

TEST(TrataExcecao, TranslatesServerAndOtherErrors)
{
    // An exception_ptr keeps the real type of the error, so unrelated exception classes fit in one
    // table. For the fb::Error cases the object's name is taken out of the server's message. For a
    // plain std::exception the wording decides: "Field 'CODIGO' not found" becomes the missing
    // field text, "Layout not found" shows nothing, and an unknown text such as "falhou" is placed
    // after the general sentence.
    struct {
        std::exception_ptr erro;
        bool mostrar;
        QString texto;
    } casos[] = {
        {std::make_exception_ptr(fb::Error(
             fb::Error::Kind::Database, {335544569L, 335544436L, 335544580L}, -204, QStringLiteral("42S02"),
             QStringLiteral("Dynamic SQL Error\nSQL error code = -204\nTable unknown\nBS_XYZ\nAt line 1, column 15"))),
         true, QStringLiteral("A tabela \"BS_XYZ\" não foi encontrada no banco de dados! ") + atualize},
        {std::make_exception_ptr(fb::Error(
             fb::Error::Kind::Database, {335544569L}, -206, QStringLiteral("42S22"),
             QStringLiteral("Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nNOME_X\nAt line 1, column 8"))),
         true, QStringLiteral("O Campo \"NOME_X\" não foi encontrado na tabela! ") + atualize},
        {std::make_exception_ptr(std::runtime_error("Field 'CODIGO' not found")), true,
         QStringLiteral("O Campo \"CODIGO\" não foi encontrado na tabela! ") + atualize},
        {std::make_exception_ptr(std::runtime_error("Layout not found")), false, QString()},
        {std::make_exception_ptr(std::runtime_error("Usuario e/ou senha incorretos")), true,
         QStringLiteral("Usuário e/ou senha inválidos!")},
        {std::make_exception_ptr(std::runtime_error("falhou")), true,
         QStringLiteral("O seguinte erro ocorreu.\nErro:falhou")},
        {std::make_exception_ptr(std::invalid_argument("'x1' is not a valid integer value")), true,
         QStringLiteral(
             "Data ou número inválido! Verifique.\n\nO seguinte Erro Ocorreu:'x1' is not a valid integer value")},
        {std::make_exception_ptr(data::Abort()), false, QString()},
    };
    for (const auto &c : casos) {
        try {
            // Throwing the error again lets the handler below receive it as a std::exception, as a
            // caller's catch would, with its own type still behind the reference.
            std::rethrow_exception(c.erro);
        } catch (const std::exception &e) {
            const TMensagemErro m = TrataExcecao(e);
            EXPECT_EQ(m.Mostrar, c.mostrar) << e.what();
            EXPECT_EQ(m.Texto, c.texto) << e.what();
        }
    }
}

TEST(TrataErroAtualizacao, SameRulesForProviderAndPostErrors)
{
    // The server's message for a null in a required column; the words in the value part are what
    // tell it from other validation errors.
    const QString naoNulo = QStringLiteral("validation error for column \"T\".\"NOME\", value \"*** null ***\"");
    // Messages only, without codes, so the rules work on the text. The deadlock is the one case of
    // kind Erro; the others are alerts, including the unknown "algo", which is shown after a
    // general heading.
    struct {
        QString mensagem;
        TipoMensagem tipo;
        QString inicio;
    } casos[] = {
        {QStringLiteral("deadlock\nupdate conflicts with concurrent update"), TipoMensagem::Erro,
         QStringLiteral("Ocorreram problemas e o sistema será finalizado!")},
        {QStringLiteral("violation of FOREIGN KEY constraint \"FK_BS_DOACAO_1\" on table \"BS_DOACAO\""),
         TipoMensagem::Alerta, QStringLiteral("Atenção!!! \n\nExistem outros registros que dependem")},
        {QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_BS_ABORH\" on table \"BS_ABORH\""),
         TipoMensagem::Alerta, QStringLiteral("Atenção!!! \n\nViolação de chave primária!")},
        {naoNulo, TipoMensagem::Alerta, QStringLiteral("Atenção!!! \n\nCampo de preencimento obrigatório")},
        {QStringLiteral("Column unknown\nX"), TipoMensagem::Alerta,
         QStringLiteral("Atenção!!! \n\nCampo não encontrado no Banco de Dados")},
        {QStringLiteral("algo"), TipoMensagem::Alerta, QStringLiteral("Ocorreram Problemas...\n\nalgo")},
    };
    for (const auto &c : casos) {
        // The two routines must give the same kind and the same beginning for each message.
        for (const TMensagemErro &m : {TrataErroAtualizacao(c.mensagem), TrataErroGravacao(c.mensagem)}) {
            EXPECT_TRUE(m.Mostrar);
            EXPECT_EQ(m.Tipo, c.tipo) << c.mensagem.toStdString();
            EXPECT_TRUE(m.Texto.startsWith(c.inicio)) << m.Texto.toStdString();
        }
    }
    // The server's message follows in upper case.
    EXPECT_TRUE(TrataErroAtualizacao(casos[1].mensagem).Texto.endsWith(casos[1].mensagem.toUpper()));
    // The deadlock text puts a "Descrição:" heading before the server's message.
    EXPECT_TRUE(TrataErroAtualizacao(casos[0].mensagem)
                    .Texto.endsWith(QStringLiteral("Descrição: \n\n") + casos[0].mensagem.toUpper()));
}

TEST(TrataErroGravacao, TheDatasetLayersRequiredFieldIsKnownByItsCode)
{
    data::ClientDataSet cds;
    cds.fieldDefs().add(QStringLiteral("NOME"), data::FieldType::String, 40, true);
    cds.createDataSet();
    cds.append();
    // Keeps the exception that the dataset really raises, so it can stand in the table next to
    // those built by hand.
    std::exception_ptr obrigatorio;
    try {
        cds.post();
    } catch (...) {
        obrigatorio = std::current_exception();
    }
    // Stops the test here if post raised nothing, because rethrowing a null exception_ptr is
    // undefined behaviour.
    ASSERT_TRUE(obrigatorio);
    // The whole text for this case: the loop compares for equality, so nothing of the dataset's
    // own English message may follow it.
    const QString faltaValor =
        QStringLiteral("Atenção!!! \n\nCampo de preencimento obrigatório não informado!!!\n\nFavor informar um valor");
    // The first and third cases concern the same required field. The real error has its code and
    // gets the Portuguese alert; the one built from the wording alone is shown as it is, after the
    // general heading. The foreign key message is repeated in upper case after its sentence, as
    // happens when only the text is passed.
    struct {
        std::exception_ptr erro;
        QString texto;
    } casos[] = {
        {obrigatorio, faltaValor},
        {std::make_exception_ptr(
             data::Error(data::ErrorCode::ConstraintFailed, QStringLiteral("Informe o peso do doador"))),
         QStringLiteral("Ocorreram Problemas...\n\nInforme o peso do doador")},
        // the wording alone is a handler's text, not the layer's required field
        {std::make_exception_ptr(data::Error(QStringLiteral("Field 'NOME' must have a value"))),
         QStringLiteral("Ocorreram Problemas...\n\nField 'NOME' must have a value")},
        // the server's messages follow the same rules as their texts
        {std::make_exception_ptr(fb::Error(
             fb::Error::Kind::Database, {335544466L}, -530, QStringLiteral("23000"),
             QStringLiteral("violation of FOREIGN KEY constraint \"FK_BS_DOACAO_1\" on table \"BS_DOACAO\""))),
         QStringLiteral(
             "Atenção!!! \n\nExistem outros registros que dependem do que você está tentando alterar ou excluir...\n"
             "A operação será cancelada.\n\n Erro de chave estrangeira:\n\n"
             "VIOLATION OF FOREIGN KEY CONSTRAINT \"FK_BS_DOACAO_1\" ON TABLE \"BS_DOACAO\"")},
    };
    for (const auto &c : casos) {
        try {
            std::rethrow_exception(c.erro);
        } catch (const std::exception &e) {
            // Both routines take the error as a plain std::exception here, so they have to find
            // out for themselves whether it comes from the dataset layer or from the server.
            for (const TMensagemErro &m : {TrataErroGravacao(e), TrataErroAtualizacao(e)}) {
                EXPECT_TRUE(m.Mostrar);
                EXPECT_EQ(m.Tipo, TipoMensagem::Alerta);
                EXPECT_EQ(m.Texto, c.texto) << e.what();
            }
        }
    }
}

TEST(TrataErros, SecretsNeverReachTheText)
{
    // Registers texts to be masked wherever they appear, whatever stands before them. The values
    // that follow a password label in the message below are not in this list and must be masked
    // because of the label.
    RegistraSegredos({QStringLiteral("s3nh4-do-banco"), QStringLiteral("TROCARJA")});
    // Mixes labelled values, one of them quoted and with a space in it, with registered ones that
    // have no label of their own.
    const QString mensagem =
        QStringLiteral("login failed for srv:/db.fdb password=abc123; Senha: 'xyz 9' s3nh4-do-banco TROCARJA");
    // Goes through three routes, a plain exception, a save message and a dataset-layer error,
    // because each one copies the message into its text.
    for (const QString &texto : {TrataExcecao(std::runtime_error(mensagem.toStdString())).Texto,
                                 TrataErroAtualizacao(mensagem).Texto, TrataExcecao(data::Error(mensagem)).Texto}) {
        // The comparison ignores case because a translation may put the message in upper case, and
        // a secret must not get through in that form either. One entry is only the start of a
        // registered secret, so masking just a part of it would fail too.
        for (const char *segredo : {"abc123", "xyz 9", "S3NH4", "s3nh4", "TROCARJA"})
            EXPECT_FALSE(texto.contains(QLatin1String(segredo), Qt::CaseInsensitive)) << texto.toStdString();
        // The database path has to survive: masking takes out the secret values and leaves the
        // rest of the message useful.
        EXPECT_TRUE(texto.contains(QLatin1String("srv:/db.fdb"), Qt::CaseInsensitive)) << texto.toStdString();
    }
    // what a dataset-layer error names is masked too
    const QString faixa = TrataExcecao(data::Error(data::ErrorCode::ValueOutOfRange, mensagem,
                                                   {.field = QStringLiteral("SENHA"),
                                                    .value = QStringLiteral("s3nh4-do-banco"),
                                                    .low = QStringLiteral("TROCARJA"),
                                                    .high = QStringLiteral("9")}))
                              .Texto;
    // value and low are registered secrets and become ***, while the 9 in high is not one and
    // stays. The sentence is made from the error's subject, so the long message does not appear at
    // all.
    EXPECT_EQ(faixa, QStringLiteral("O valor informado (***) é inválido!\nO valor deve estar entre  (***)  e  (9)"));
}

TEST(AcaoReconciliacao, CancelsDeletesAndCorrectsTheRest)
{
    EXPECT_EQ(AcaoReconciliacao(data::UpdateKind::Delete), data::ReconcileAction::Cancel);
    EXPECT_EQ(AcaoReconciliacao(data::UpdateKind::Insert), data::ReconcileAction::Correct);
    EXPECT_EQ(AcaoReconciliacao(data::UpdateKind::Modify), data::ReconcileAction::Correct);
}

TEST(CaminhoConfig, BuildsTheDatabaseFolderOfTheDevelopmentConfiguration)
{
    // In the first three cases the path is kept up to the qvx folder, in either case of letters,
    // and DADOS is added with the separators of that path. So qvx2\DADOS\KZW.FDB becomes
    // qvx\DADOS\, and /opt/qvx/dados/kzw.fdb becomes /opt/qvx/DADOS/. The type is accepted as "B"
    // or "b", while "TD" gives an empty path. An empty configuration falls back to a default
    // folder on localhost.
    struct {
        const char *ini;
        const char *tipo;
        const char *caminho;
    } casos[] = {
        {"[Conexao]\nDataBase=srv/3050:C:\\VELANTRI\\QVX\\DADOS\\KZW.FDB\n", "B",
         "srv/3050:C:\\VELANTRI\\QVX\\DADOS\\"},
        {"[Conexao]\nDataBase=srv/3050:C:\\Sistemas\\qvx2\\DADOS\\KZW.FDB\n", "b",
         "srv/3050:C:\\Sistemas\\qvx\\DADOS\\"},
        {"[Conexao]\nDataBase=linux/3051:/opt/qvx/dados/kzw.fdb\n", "B", "linux/3051:/opt/qvx/DADOS/"},
        {"[Conexao]\nDataBase=srv/3050:D:\\BASES\\KZW.FDB\nSO_Servidor=LINUX\n", "B",
         "srv/3050:D:\\BASES\\KZW.FDB/DADOS/"},
        {"", "B", "localhost/3050:C:\\VELANTRI\\QVX\\DADOS\\"},
        {"[Conexao]\nDataBase=srv/3050:C:\\QVX\\DADOS\\KZW.FDB\n", "TD", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CaminhoConfig(QString::fromUtf8(c.tipo), TArquivoIni::DeTexto(QString::fromUtf8(c.ini))),
                  QString::fromUtf8(c.caminho))
            << c.ini;
}

TEST(VariavelAmbiente, ReadsTheProcessEnvironment)
{
    // Sets the variable for the whole process, and it stays set after this test; hence a name that
    // belongs to the tests.
    qputenv("BS_TESTE_VARIAVEL", "valor");
    EXPECT_EQ(VariavelAmbiente(QStringLiteral("BS_TESTE_VARIAVEL")), QStringLiteral("valor"));
    // A variable that does not exist reads as an empty text, not as an error.
    EXPECT_EQ(VariavelAmbiente(QStringLiteral("BS_TESTE_INEXISTENTE")), QString());
    // The folder comes with its final slash, so a file name can be joined to it directly.
    EXPECT_TRUE(PastaModulo().endsWith(QLatin1Char('/')));
}

} // namespace
