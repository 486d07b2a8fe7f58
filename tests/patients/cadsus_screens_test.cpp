// The national register's lookup through the test driver, against the fake register and
// token service over real HTTPS on 127.0.0.1 (tests/support/fake_cadsus.cpp), with the
// institution's PKCS#12 files made by openssl at set-up: which way the settings choose for
// each caller, both ways reaching the fake with what they must send, a refused login, a
// wrong certificate password, expired, mismatched and foreign certificates (the first
// three send nothing), the register's faults, a compressed reply, a server of another
// authority; the input checks of each way; a changed record's immediate query; and the
// import into a new patient: the card preferred, the address, the parents, USOMUN, and the
// CPF check ending the entry when the CPF is another patient's.

#include "tela_paciente_fixture.h"

#include "core/data/u_dm_principal.h"
#include "patients/u_servico_cadsus.h"
#include "tests/support/servico_cadsus_falso.h"

namespace shelltest {
namespace {

// Each test gets its own fake service, with the client's settings pointing at it and a login it
// accepts in the database. A test then changes the settings row or the fake's behaviour, opens the
// lookup through one of the two callers, and reads back the messages, the grid and the requests
// the fake received.
class CartaoSus : public TelaPaciente {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since the login is then written to the database
        // through its helpers.
        TelaPaciente::SetUp();
        DefineServico();
        Credenciais(servico.usuario(), servico.senha());
    }
    void TearDown() override
    {
        // The client's settings outlive the fixture object. They are put back to the defaults so
        // that a later test does not inherit the address of a fake that is gone.
        DefineConfigCadsus({});
        TelaPaciente::TearDown();
    }
    void DefineServico(int TempoLimiteMs = 10000, const QString &ArquivoCA = {})
    {
        // Builds the whole configuration anew, so a call in mid-test also puts back whatever it
        // does not pass. DefineServico(300) shortens the limit and returns to the fake's own
        // authority file; a later call has to name 10000 again to lengthen it.
        TConfigCadsus c;
        c.EnderecoBase = servico.endereco();
        c.EnderecoToken = servico.enderecoToken();
        c.ArquivoCA = ArquivoCA.isEmpty() ? servico.arquivoCA() : ArquivoCA;
        c.TempoLimiteMs = TempoLimiteMs;
        DefineConfigCadsus(c);
    }
    void Credenciais(const QString &Usuario, const QString &Senha)
    {
        // The update has no WHERE clause, so it counts on the table holding just the settings row.
        // It can be called with the lookup already open, as the refused login below does.
        Executa(QStringLiteral("UPDATE DADOSMUNICIPIOS SET CNS_USUARIO = :U, CNS_SENHA = :S"),
                {{QStringLiteral("U"), Usuario}, {QStringLiteral("S"), Senha}});
    }
    // The settings row's certificate: the file of that name, the thumbprint of Id's file,
    // the expiry text and the register-bus flag.
    void Certificado(const QString &Arquivo, const QString &Id, const QString &Vencimento,
                     const QString &Barramento = QStringLiteral("N"), const QString &Senha = {})
    {
        // An empty file name is stored as NULL. An empty password stands for the right one, so a
        // test cannot ask for an empty password through this helper. File and Id are separate
        // arguments so that a test can store one certificate's file with another's thumbprint.
        Executa(QStringLiteral("UPDATE DADOSMUNICIPIOS SET CR_ARQUIVO = :A, CR_SENHA = :S, CR_ID = :I, CR_VENCIMENTO = "
                               ":V, FLG_CNS_BARRAMENTO = :B"),
                {{QStringLiteral("A"), Arquivo.isEmpty() ? QVariant() : QVariant(servico.pfx(Arquivo))},
                 {QStringLiteral("S"), Senha.isEmpty() ? servico.senhaPfx() : Senha},
                 {QStringLiteral("I"), servico.impressao(Id)},
                 {QStringLiteral("V"), Vencimento},
                 {QStringLiteral("B"), Barramento}});
    }
    // Counted from the day of the run, so the expiry cases do not age. Zero is today and a
    // negative number is a day already past.
    static QString Dia(int Dias) { return QDate::currentDate().addDays(Dias).toString(QStringLiteral("dd/MM/yyyy")); }
    // A new patient typed on the patient screen, then the lookup: the screen on top.
    QString PesquisaDoPaciente(const QString &Nome = QStringLiteral("MARIA APARECIDA DOS SANTOS"))
    {
        // The ASSERT macros return without a value, which a function returning QString does not
        // allow, so the steps sit in a lambda. A failed step leaves the lambda only; the name of
        // whatever form is then on top is returned, and the caller's comparison fails on it.
        [&] {
            ASSERT_NO_FATAL_FAILURE(AbrePacientes());
            ASSERT_NO_FATAL_FAILURE(IncluiPaciente(Nome, QStringLiteral("15/03/1980"), QString()));
            // Takes away the messages of the typing, so that a later Pesquisa returns those of the
            // query alone.
            Mensagens();
            ASSERT_TRUE(user->click(QStringLiteral("btnBuscaPacienteCNS")));
        }();
        return user->topForm();
    }
    QString PesquisaDoFlutuante()
    {
        // The same arrangement as in PesquisaDoPaciente, for the other caller. Here the patient's
        // name is typed and no birth date, which is enough to see which lookup form opens.
        [&] {
            ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
            ASSERT_NO_FATAL_FAILURE(
                Abre(QStringLiteral("TfrmPaciente_Flutuante"), 0, QStringLiteral("frmPaciente_Flutuante")));
            ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
            DigitaESai(QStringLiteral("dbeNOME"), QStringLiteral("JOAO PEDRO LIMA"));
            ASSERT_TRUE(user->click(QStringLiteral("btnBuscaPacienteCNS")));
        }();
        return user->topForm();
    }
    // "Pesquisar" on the screen on top; the messages it showed.
    QStringList Pesquisa()
    {
        // A failed click is recorded and the test goes on, because a function that returns a value
        // cannot use ASSERT here.
        EXPECT_TRUE(user->click(QStringLiteral("btnConsultar")));
        return Mensagens();
    }
    QStringList Nomes() const
    {
        // Takes the first column of each row in the order shown, so comparing the list checks the
        // sorting as well.
        QStringList nomes;
        for (const QStringList &linha : user->gridRows(QStringLiteral("dbgCNS")))
            nomes << linha.value(0);
        return nomes;
    }
    int Pedidos(const char *Caminho)
    {
        // Counts since the fake started, not since the last query, so callers compare with a count
        // taken before. The request lines are kept without the protocol version, which is why
        // matching the end works; "/cadsus/PDQSupplier" does not match a request to
        // "/cadsus/v2/PDQSupplierJWT".
        int n = 0;
        for (const auto &p : servico.pedidos())
            n += p.linha.endsWith(QLatin1String(Caminho));
        return n;
    }

    testsupport::ServicoCadsusFalso servico;
};

TEST_F(CartaoSus, TheSettingsChooseTheWayForEachCaller)
{
    // The first two rows mark the limit: a certificate that expires tomorrow is still used, one
    // that expires today is not. The flag "D" is the one setting here that sends the two callers
    // different ways.
    const struct {
        const char *arquivo;
        int vence; // days from today
        const char *barramento;
        const char *paciente, *flutuante;
    } casos[] = {
        {"cliente", 1, "N", "frmPesq_Paciente_CNS_Certificado", "frmPesq_Paciente_CNS_Certificado"},
        {"cliente", 0, "N", "frmPesq_Paciente_CNS", "frmPesq_Paciente_CNS"}, // expires today: not used
        {"", 30, "N", "frmPesq_Paciente_CNS", "frmPesq_Paciente_CNS"},       // no file
        {"cliente", 30, "D", "frmPesq_Paciente_CNS", "frmPesq_Paciente_CNS_Certificado"},
    };
    for (const auto &c : casos) {
        Certificado(QLatin1String(c.arquivo), QStringLiteral("cliente"), Dia(c.vence), QLatin1String(c.barramento));
        EXPECT_EQ(PesquisaDoPaciente(), QLatin1String(c.paciente)) << c.arquivo << c.vence << c.barramento;
        // The screens are closed from the top down: the lookup, then the entry of the new patient,
        // then the patient screen. The next caller has to start with none of them left open.
        ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
        ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
        ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
        EXPECT_EQ(PesquisaDoFlutuante(), QLatin1String(c.flutuante)) << c.arquivo << c.vence << c.barramento;
        ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
        ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
        ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    }
}

TEST_F(CartaoSus, TheCredentialsWayChecksItsInputsAndSendsTheUserNameToken)
{
    ASSERT_EQ(PesquisaDoPaciente(), QStringLiteral("frmPesq_Paciente_CNS"));
    EXPECT_EQ(Legendas(), QStringList());
    // The lookup opens with what was typed on the patient screen, so the name and birth date are
    // already filled in before the user touches it.
    EXPECT_EQ(user->text(QStringLiteral("edNome")), QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    EXPECT_EQ(user->text(QStringLiteral("edNascimento")), QStringLiteral("15/03/1980"));
    EXPECT_TRUE(user->isVisible(QStringLiteral("chEndereco")));
    EXPECT_FALSE(user->properties(QStringLiteral("chEndereco")).value("checked").toBool());
    const struct {
        const char *nome, *nascimento, *mae;
        const char *mensagem;
    } recusas[] = {
        {"", "", "", "Informe ao menos um parâmetro para pesquisa!"},
        {"MARIA SANTOS", "", "",
         "Ao informar o Nome do Paciente, é obrigatório informar mais o Nome da Mãe ou "
         "Nascimento do mesmo!"},
        {"", "", "ANTONIA SANTOS",
         "Ao informar o Nome da Mãe do Paciente, é obrigatório informar mais o Nome ou "
         "Nascimento do mesmo!"},
        {"", "15/03/1980", "",
         "Ao informar a Data de Nascimento do Paciente, é obrigatório informar mais o Nome ou "
         "Nome da Mãe do mesmo!"},
        {"MARIA SANTOS", "15/03/1980", "ANTONIA", "Digite o nome completo da mãe!"},
        {"MARIA", "15/03/1980", "", "Digite o nome completo da pessoa!"},
    };
    // All three fields are typed for each case, the empty ones too, so nothing stays from the case
    // before. Comparing the whole list also shows that one message appears and not several.
    for (const auto &r : recusas) {
        ASSERT_TRUE(user->type(QStringLiteral("edNome"), QString::fromUtf8(r.nome)));
        ASSERT_TRUE(user->type(QStringLiteral("edNascimento"), QLatin1String(r.nascimento)));
        ASSERT_TRUE(user->type(QStringLiteral("edNomeMae"), QString::fromUtf8(r.mae)));
        EXPECT_EQ(Pesquisa(), QStringList{QString::fromUtf8(r.mensagem)}) << r.nome << r.mae;
    }
    // The refusals are made on the screen: after six attempts the fake has received nothing.
    EXPECT_TRUE(servico.pedidos().isEmpty());

    // The birth date 15/03/1980 is still there from the last refused case. With two words in the
    // name and the mother's name cleared, this is the smallest valid pair.
    ASSERT_TRUE(user->type(QStringLiteral("edNome"), QStringLiteral("MARIA APARECIDA")));
    ASSERT_TRUE(user->type(QStringLiteral("edNomeMae"), QString()));
    EXPECT_EQ(Pesquisa(), QStringList());
    EXPECT_EQ(Nomes(), (QStringList{"JOAO PEDRO LIMA", "MARIA APARECIDA DOS SANTOS"})); // by birth date
    EXPECT_EQ(user->text(QStringLiteral("lblRegistro")), QStringLiteral("1/2"));
    // With nothing sent by the refused cases, the first request is this query's. If there were
    // none, value(0) gives an empty request and the checks below fail instead of crashing.
    const auto pedido = servico.pedidos().value(0);
    EXPECT_EQ(pedido.linha, QStringLiteral("POST /cadsus/PDQSupplier"));
    EXPECT_TRUE(pedido.cabecalhos.contains(QStringLiteral("Accept: utf-8"))) << pedido.cabecalhos.toStdString();
    EXPECT_TRUE(pedido.cabecalhos.contains(QStringLiteral("Content-Type: utf-8")));
    EXPECT_TRUE(pedido.corpo.contains("<wsse:Username>hemocentro.teste</wsse:Username>"));
    EXPECT_TRUE(pedido.corpo.contains("<given>MARIA APARECIDA</given>"));

    // A CPF goes alone, and clears what it makes unneeded.
    ASSERT_TRUE(user->type(QStringLiteral("edCPF"), QStringLiteral("123.456.702-40")));
    EXPECT_EQ(Pesquisa(), QStringList());
    EXPECT_EQ(user->text(QStringLiteral("edNome")), QString());
    // The mask is taken off before sending: 123.456.702-40 travels as 12345670240.
    EXPECT_TRUE(servico.pedidos().last().corpo.contains("extension=\"12345670240\""));

    // A login the register refuses.
    Credenciais(servico.usuario(), QStringLiteral("outra senha"));
    // The password was changed with the lookup still open, so this refusal also shows that the
    // login is read at each query and not kept from when the screen opened.
    EXPECT_EQ(Pesquisa(), QStringList{"Credenciais inválidas! Verifique..."});
    EXPECT_FALSE(user->isVisible(QStringLiteral("dbgCNS")));
    EXPECT_EQ(user->text(QStringLiteral("lblRegistro")),
              QStringLiteral("Nenhum registro encontrado. Verifique os filtros informados!"));
}

// The session's copy of the settings row, which the prints' headers read, has none of them.
TEST_F(CartaoSus, TheSessionsSettingsRowKeepsNoSecret)
{
    // Fills the certificate columns, and the fixture has already filled the login, so the table
    // has values for the session to leave out.
    Certificado(QStringLiteral("cliente"), QStringLiteral("cliente"), Dia(10));
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    QStringList presentes;
    NaSessao([&] {
        const data::ClientDataSet &cliente = *dm()->cdsCliente;
        for (const char *coluna : {"MUNICIPIO", "CR_VENCIMENTO", "CNS_USUARIO", "CNS_SENHA", "CR_ARQUIVO", "CR_SENHA",
                                   "CR_ID", "CR_CPF_CNPJ"})
            if (cliente.findField(QLatin1String(coluna)))
                presentes << QLatin1String(coluna);
    });
    // The two names expected here prove that the data set is open and that the search finds
    // columns. Without them an empty list would pass even if nothing had been loaded.
    EXPECT_EQ(presentes, (QStringList{"MUNICIPIO", "CR_VENCIMENTO"}));
}

TEST_F(CartaoSus, TheRegistersFaultsEmptyTheListWithTheirMessages)
{
    ASSERT_EQ(PesquisaDoPaciente(), QStringLiteral("frmPesq_Paciente_CNS"));
    // A SOAP fault is an answer from the register, so its message also points at the filters. The
    // other failures use the shorter text about the connection, followed by a second message with
    // the original error.
    const QString falha = QStringLiteral(
        "Falha ao consumir webservice. Verifique sua conexão com a internet e/ou os filtros informados...");
    const QString semConexao = QStringLiteral("Falha ao consumir webservice. Verifique sua conexão com a internet...");
    const struct {
        const char *falha;
        QStringList mensagens; // their beginnings
    } casos[] = {
        {"soap-env", {falha}},
        {"soap-s12", {falha}},
        {"500", {semConexao, "Mensagem original!\n\nErro: O serviço respondeu com o status 500."}},
        {"naoxml", {semConexao, "Mensagem original!\n\nErro: "}},
        {"gzip", {}},
    };
    for (const auto &c : casos) {
        ASSERT_TRUE(servico.falha(QLatin1String(c.falha)));
        const QStringList mensagens = Pesquisa();
        // The sizes must agree before the loop, which uses one index for both lists. Beginnings
        // are compared because the parser's error text after "Erro: " is not fixed here.
        ASSERT_EQ(mensagens.size(), c.mensagens.size()) << c.falha << mensagens.join(u'\n').toStdString();
        for (int i = 0; i < mensagens.size(); ++i)
            EXPECT_TRUE(mensagens[i].startsWith(c.mensagens[i])) << c.falha << mensagens[i].toStdString();
        // The compressed reply is the one case without messages, and it must be read like a plain
        // one: two candidates. After each failure the grid is empty.
        EXPECT_EQ(Nomes().size(), c.mensagens.isEmpty() ? 2 : 0) << c.falha;
    }
    // A reply slower than the time limit ends at it.
    DefineServico(300);
    // The limit was cut to 300 ms while the lookup stayed open, so the settings are read again for
    // each query. The timeout text is the second message, after the general one.
    ASSERT_TRUE(servico.falha(QStringLiteral("demora")));
    EXPECT_EQ(Pesquisa().value(1), QStringLiteral("Mensagem original!\n\nErro: O serviço não respondeu a tempo."));
    // A server whose certificate another authority signed is refused.
    ASSERT_TRUE(servico.falha(QStringLiteral("nenhuma")));
    // The slow reply was switched off and the limit goes back to 10 seconds, so what ends this
    // query is the authority file and not the time.
    DefineServico(10000, servico.arquivo(QStringLiteral("estranha-ca.pem")));
    const int antes = servico.pedidos().size();
    const QStringList recusa = Pesquisa();
    EXPECT_EQ(recusa.value(0), semConexao);
    // Refused in the handshake, not for want of an authority file.
    EXPECT_TRUE(recusa.value(1).startsWith(QStringLiteral("Mensagem original!\n\nErro: Não foi possível comunicar")))
        << recusa.value(1).toStdString();
    // An unchanged count shows that the search data did not reach the server that was refused.
    EXPECT_EQ(servico.pedidos().size(), antes);
}

TEST_F(CartaoSus, TheCertificateWayGetsATokenOnlyForTheInstitutionsValidCertificate)
{
    // The file and the thumbprint's certificate are named apart: "outro" with "cliente" is a good
    // file that is not the one the settings name. An empty password means the right one. The last
    // number is 1 or 0, and serves below as the expected count of tokens, of register queries and
    // as the mark of success.
    const struct {
        const char *arquivo, *id;
        const char *senha;
        QStringList mensagens;
        int tokens; // requests that reached the token service
    } casos[] = {
        {"cliente-legado", "cliente", "", {}, 1},
        {"cliente", "cliente", "", {}, 1},
        {"cliente",
         "cliente",
         "errada",
         {"Senha inválida para o certificado!",
          "Houve um erro ao carregar o certificado!\n\nRetorno: Senha do "
          "certificado incorreta.",
          "Falha ao gerar token para consulta. Verifique as configurações do certificado do usuário e tente novamente!"},
         0},
        {"vencido",
         "vencido",
         "",
         {"Falha ao gerar token para consulta. Verifique as configurações do certificado do usuário e tente novamente!"},
         0},
        {"outro",
         "cliente",
         "",
         {"Falha ao gerar token para consulta. Verifique as configurações do certificado do usuário e tente novamente!"},
         0},
        // A certificate of another authority: the token service ends the handshake.
        {"estranho",
         "estranho",
         "",
         {"Falha ao gerar token para consulta. Verifique as configurações do certificado do usuário e tente novamente!"},
         0},
    };
    // A birth date alone is nothing this way searches by.
    Certificado(QStringLiteral("cliente"), QStringLiteral("cliente"), Dia(10));
    ASSERT_EQ(PesquisaDoPaciente(), QStringLiteral("frmPesq_Paciente_CNS_Certificado"));
    EXPECT_EQ(Legendas(), QStringList());
    // The name is cleared and the birth date stays. The parameter builder would accept a date
    // alone for this way, so it is the screen that refuses it.
    ASSERT_TRUE(user->type(QStringLiteral("edNome"), QString()));
    EXPECT_EQ(Pesquisa(), QStringList{"Informe ao menos um parâmetro para pesquisa!"});
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    for (const auto &c : casos) {
        // The settings row says ten more days even for the expired file. That opens the
        // certificate form, and the refusal has to come from the dates in the file itself.
        Certificado(QLatin1String(c.arquivo), QLatin1String(c.id), Dia(10), QStringLiteral("N"),
                    QLatin1String(c.senha));
        ASSERT_EQ(PesquisaDoPaciente(), QStringLiteral("frmPesq_Paciente_CNS_Certificado")) << c.arquivo;
        // Ticked and not offered: this way always brings the address.
        EXPECT_FALSE(user->isVisible(QStringLiteral("chEndereco")));
        // The fake keeps its requests through the whole loop, so both counts are taken before the
        // query and the differences compared.
        const int tokens = Pedidos("/api/osb/token"), consultas = Pedidos("/cadsus/v2/PDQSupplierJWT");
        EXPECT_EQ(Pesquisa(), c.mensagens) << c.arquivo;
        EXPECT_EQ(Pedidos("/api/osb/token") - tokens, c.tokens) << c.arquivo;
        // The register is asked once for each token obtained. Without a token no query goes out,
        // so the patient's data is not sent.
        EXPECT_EQ(Pedidos("/cadsus/v2/PDQSupplierJWT") - consultas, c.tokens) << c.arquivo;
        EXPECT_EQ(Nomes().size(), c.tokens ? 2 : 0) << c.arquivo;
        if (c.tokens) {
            // The token is fetched first, so the last request is the register's and not the token
            // service's.
            const auto pedido = servico.pedidos().last();
            EXPECT_TRUE(pedido.cabecalhos.contains(QStringLiteral("Authorization: jwt "))) << c.arquivo;
            EXPECT_TRUE(pedido.cabecalhos.contains(QStringLiteral("Content-Type: application/soap+xml;")));
            // The encodings are the HTTP library's, which decodes what it asks for.
            EXPECT_FALSE(pedido.cabecalhos.contains(QStringLiteral("Accept-Encoding: gzip, deflate, br")))
                << pedido.cabecalhos.toStdString();
            EXPECT_TRUE(pedido.corpo.contains("<livingSubjectBirthTime><value value=\"19800315000000\"/>"));
            // The token is kept: a second query asks for none.
            EXPECT_EQ(Pesquisa(), QStringList());
            // The count is still one after the second query. The token does not last past closing
            // the screens: the second case uses the same certificate as the first by its
            // thumbprint, and is expected to ask for a token again.
            EXPECT_EQ(Pedidos("/api/osb/token") - tokens, 1);
        }
        ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
        ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
        ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    }
}

TEST_F(CartaoSus, ACandidateImportedFillsTheNewPatient)
{
    ASSERT_EQ(PesquisaDoPaciente(), QStringLiteral("frmPesq_Paciente_CNS"));
    EXPECT_EQ(Pesquisa(), QStringList());
    // Rows count from zero. In birth date order, row 1 is MARIA, whose data the table below
    // expects.
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgCNS"), 1));
    ASSERT_TRUE(user->click(QStringLiteral("btnImportar")));
    Mensagens();
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPaciente"));
    // The neighbourhood code comes from the tables of the test database, so it differs from the
    // 00002 of the client test's own lookup. USOMUN joins the five card places with single spaces,
    // the preferred card included: two numbers and three empty places leave three spaces at the
    // end, and trimming them would break the comparison.
    const struct {
        const char *coluna, *valor;
    } esperados[] = {
        {"NOME", "MARIA APARECIDA DOS SANTOS"},
        {"SEXO", "F"},
        {"CPF", "123.456.702-40"},
        {"NCARTAO", "700500000000000"}, // the one beginning with 7, though listed second
        {"MAE", "ANTONIA DOS SANTOS"},
        {"PAI", "JOSE DOS SANTOS"},
        {"CD_MUNICIPIO", "3509502"},
        {"CD_BAIRRO", "00003"},
        {"CEP", "13040-000"},
        {"ENDERECO", "DAS PALMEIRAS"},
        {"NUMERO", "120"},
        {"EMAIL", "maria.santos@example.org"},
        {"USOMUN", "OUTROS CNS: 898000000000002 700500000000000   "},
    };
    for (const auto &e : esperados)
        EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QLatin1String(e.coluna)), QLatin1String(e.valor)) << e.coluna;
    // FONE is checked for having a value, not for which one. FONE2 stays empty in the new record.
    EXPECT_FALSE(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("FONE")).isEmpty());
    EXPECT_TRUE(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("FONE2")).isEmpty());
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));
}

TEST_F(CartaoSus, AnImportedCpfOfAnotherPatientEndsTheEntry)
{
    ASSERT_EQ(PesquisaDoPaciente(QStringLiteral("TEREZA VISITANTE")), QStringLiteral("frmPesq_Paciente_CNS"));
    EXPECT_EQ(Pesquisa(), QStringList());
    // No row was clicked, so the import takes the grid's current row. The name typed for the new
    // patient does not matter here; the imported CPF is what meets the existing record.
    ASSERT_TRUE(user->click(QStringLiteral("btnImportar")));
    // The CPF's own check, as when the user leaves the field.
    EXPECT_EQ(RespondePergunta(QStringLiteral("Não")),
              QStringLiteral("Já existe(m) paciente(s) cadastrada(s) com o mesmo CPF, deseja visualizar?"));
    Mensagens();
    // Answering no to seeing the other patient does not let the entry go on: saving is no longer
    // offered, so the same CPF cannot be recorded twice this way.
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnSalvar")));
    EXPECT_EQ(Matriculas(), QStringList{"5"});
}

TEST_F(CartaoSus, AChangedPatientIsLookedUpAtOnceWithItsData)
{
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "5"}}));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnBuscaPacienteCNS")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPesq_Paciente_CNS"));
    // The search button was not pressed: opening the lookup from a record being changed already
    // ran the query, and the grid below is filled from it.
    EXPECT_EQ(Mensagens(), QStringList());
    EXPECT_EQ(Nomes(), QStringList{"TEREZA CRISTINA DE SOUZA"});
    EXPECT_EQ(user->text(QStringLiteral("btnImportar")), QStringLiteral("Atualizar"));
    // The search fields are locked, so the user cannot look up someone else and bring that
    // person's data into this record.
    for (const char *entrada : {"edNome", "edNascimento", "edCPF", "edCNS"})
        EXPECT_FALSE(user->isEnabled(QLatin1String(entrada))) << entrada;
    // Cancelled: the record stays as it was, still being changed.
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("NOME")), QStringLiteral("TEREZA CRISTINA DE SOUZA"));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));
}

} // namespace
} // namespace shelltest
