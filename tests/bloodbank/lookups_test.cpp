// The code lookups of the blood-bank records, typed as a user types them into the
// data module's own datasets (one new row each, loaded as the screens load them): each
// code found fills its record, one not found is emptied with its fields and its alert, one
// cleared empties its fields without a word. Only the patient number takes the focus back.

#include "banco_sangue_fixture.h"

#include "bloodbank/u_change_banco_sangue.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"
#include "platform/web/session.h"
#include "tables/u_classe_Bs_bolsa.h"
#include "tables/u_classe_Bs_req_bolsa.h"
#include "tables/u_classe_Bs_requisicao.h"
#include "tables/u_classe_bs_doacao.h"
#include "tables/u_classe_bs_doador.h"

#include <QMap>

namespace bstest {
namespace {

using Valores = QMap<QString, QString>;
const char *const Nulo = "<null>";

// The datasets on the screen, by the prefix of their edits ("dbeBolsa_CD_ABORH").
struct DadosNaTela {
    const char *prefixo;
    Conjunto cds; // nullptr: the requisition screen's bag lines
    const TClasse_Base *classe;
    std::vector<const char *> campos;
};

struct Caso {
    const char *edit; // "Bolsa_CD_ABORH": the record, then the field
    const char *digitado;
    Valores esperado; // fields not named are not checked
    const char *mensagem;
    bool foca = false;
};

class Lookups : public BancoSangueTest {
protected:
    void SetUp() override
    {
        BancoSangueTest::SetUp();
        // A hospital, a physician, and a street of another municipality's neighbourhood.
        Executa(QStringLiteral("INSERT INTO TELEFONES_UTEIS (CONT, LUGAR) VALUES (5, 'SANTA CASA')"));
        Executa(QStringLiteral("INSERT INTO CADMEDICO (CD_MEDICO, NOME) VALUES ('CRM1', 'DRA. HELENA')"));
        Executa(QStringLiteral("INSERT INTO REGIAO (CD_BAIRRO, DESCRICAO, CD_MUNICIPIO) VALUES ('00009', 'MOOCA', "
                               "'3550308')"));
        Executa(QStringLiteral("INSERT INTO RUAS (CD_LOGRADOURO, NOME, CD_BAIRRO) VALUES (9, 'DA MOOCA', '00009')"));
        NaSessao([this] { MontaTela(); });
        NovasMensagens();
    }

    static const std::vector<DadosNaTela> &Registros()
    {
        static const std::vector<DadosNaTela> registros = {
            {"Bolsa",
             &TdmBS::cdsBolsa,
             &TBs_bolsa::Class(),
             {"CD_ABORH", "CD_ORIGEM", "CD_TIPO_COMPONENTE", "CD_TIPO_EXCLUSAO", "CD_MOTIVO_EXCLUSAO"}},
            {"Doacao", &TdmBS::cdsDoacao, &TBs_doacao::Class(), {"CD_DOADOR"}},
            {"Doador", &TdmBS::cdsDoador, &TBs_doador::Class(), {"CD_LOGRADOURO", "CD_BAIRRO", "CD_MUNICIPIO"}},
            {"Req",
             &TdmBS::cdsReq,
             &TBs_requisicao::Class(),
             {"NMATRICULA", "CD_HOSPITAL", "CD_MEDICO", "CD_TIPO_REQUISICAO", "CD_TIPO_ATENDIMENTO", "CD_TIPO_CIRURGIA",
              "CD_FUNC_ENTREGOU", "CD_FUNC_RECEBEU"}},
            {"ReqB", nullptr, &TBs_req_bolsa::Class(), {"CD_FUNC_REC_INST"}},
        };
        return registros;
    }

    static data::ClientDataSet &Dados(const DadosNaTela &r)
    {
        return r.cds ? *(dmBS()->*r.cds) : LinhasDaRequisicao(QStringLiteral("cdsReqB"));
    }

    void MontaTela()
    {
        auto *tela = web::Session::current()->createForm<web::Form>();
        tela->setName(QStringLiteral("frmTesteBS"));
        tela->add<web::Edit>(QStringLiteral("edNeutro"));
        for (const DadosNaTela &r : Registros()) {
            data::ClientDataSet &ds = Dados(r);
            Carrega(ds, *r.classe, TipoSQL::Vazio);
            // The requisition screen attaches the staff lookup to its bag lines itself.
            if (!r.cds)
                ds.fieldByName(QStringLiteral("CD_FUNC_REC_INST"))
                    ->events()
                    .onChange.connect(&TChange_banco_sangue::CD_FUNC_OnChange);
            ds.append();
            const QString prefixo = QString::fromLatin1(r.prefixo);
            auto *fonte = tela->create<web::DataSource>(QStringLiteral("ds") + prefixo, &ds);
            for (const char *campo : r.campos)
                tela->add<web::DBEdit>(QStringLiteral("dbe%1_%2").arg(prefixo, QString::fromLatin1(campo)), fonte,
                                       QString::fromLatin1(campo));
        }
        tela->show();
    }

    // Types each case in order, the focus on a neutral edit before each, and checks the
    // record, the alerts and where the focus went.
    template <size_t N> void Digita(const Caso (&casos)[N])
    {
        for (const Caso &c : casos) {
            const QString edit = QStringLiteral("dbe") + QString::fromLatin1(c.edit);
            const std::string caso = std::string(c.edit) + " " + c.digitado;
            NaSessao([] {
                web::Session::current()->openForms().back()->find<web::Control>(QStringLiteral("edNeutro"))->setFocus();
            });
            ASSERT_TRUE(user->type(edit, QString::fromUtf8(c.digitado))) << caso;
            const Valores linha = Linha(QString::fromLatin1(c.edit).section(u'_', 0, 0));
            for (auto it = c.esperado.begin(); it != c.esperado.end(); ++it)
                EXPECT_EQ(linha.value(it.key()), it.value()) << caso << ": " << it.key().toStdString();
            EXPECT_EQ(NovasMensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{})
                << caso;
            EXPECT_EQ(user->focused(), c.foca ? edit : QStringLiteral("edNeutro")) << caso;
        }
    }

    // The values of a record ("Bolsa" ...) by field; "<null>" for null.
    Valores Linha(const QString &prefixo)
    {
        Valores linha;
        NaSessao([&] {
            for (const DadosNaTela &r : Registros())
                if (prefixo == QString::fromLatin1(r.prefixo))
                    for (const data::Field *f : Dados(r).fields())
                        linha.insert(f->fieldName(), f->isNull() ? QString::fromLatin1(Nulo) : f->asString());
        });
        return linha;
    }
};

// One row per lookup (found, not found), each after the ones before it on the same record.
TEST_F(Lookups, EachCodeFillsItsRecordOrIsRefusedWithItsMessage)
{
    const Caso casos[] = {
        {"Bolsa_CD_ABORH", "O+", {{"CD_ABORH", "O+"}, {"DE_ABORH", "O POSITIVO"}}, nullptr},
        {"Bolsa_CD_ABORH", "Z+", {{"CD_ABORH", Nulo}, {"DE_ABORH", Nulo}}, "Tipo Sanguíneo não encontrado!"},
        {"Bolsa_CD_ORIGEM", "2", {{"DE_ORIGEM", "COLETA PROPRIA"}}, nullptr},
        {"Bolsa_CD_ORIGEM", "9", {{"CD_ORIGEM", Nulo}, {"DE_ORIGEM", Nulo}}, "Origem não encontrada!"},
        {"Bolsa_CD_TIPO_COMPONENTE", "PFC", {{"DE_TIPO_COMPONENTE", "PLASMA FRESCO CONGELADO"}}, nullptr},
        {"Bolsa_CD_TIPO_COMPONENTE",
         "XX",
         {{"CD_TIPO_COMPONENTE", Nulo}, {"DE_TIPO_COMPONENTE", Nulo}},
         "Tipo de Componente não encontrado!"},
        {"Bolsa_CD_TIPO_EXCLUSAO", "1", {{"DE_TIPO_EXCLUSAO", "DESCARTE"}}, nullptr},
        {"Bolsa_CD_TIPO_EXCLUSAO",
         "7",
         {{"CD_TIPO_EXCLUSAO", Nulo}, {"DE_TIPO_EXCLUSAO", Nulo}},
         "Tipo de Exclusão não encontrado!"},
        {"Bolsa_CD_MOTIVO_EXCLUSAO", "3", {{"DE_MOTIVO_EXCLUSAO", "SOROLOGIA POSITIVA"}}, nullptr},
        {"Bolsa_CD_MOTIVO_EXCLUSAO",
         "8",
         {{"CD_MOTIVO_EXCLUSAO", Nulo}, {"DE_MOTIVO_EXCLUSAO", Nulo}},
         "Motivo de Exclusão não encontrado!"},
        {"Doacao_CD_DOADOR", "1", {{"NOME", "JOSE CARLOS DE OLIVEIRA"}, {"SEXO", "M"}}, nullptr},
        {"Doacao_CD_DOADOR",
         "5",
         {{"CD_DOADOR", Nulo}, {"NOME", Nulo}, {"SEXO", Nulo}, {"STATUS", Nulo}, {"DATANASCIMENTO", Nulo}},
         "Doador não encontrado!"},
        {"Doador_CD_MUNICIPIO", "3550308", {{"MUNICIPIO", "SAO PAULO"}, {"UF", "SP"}}, nullptr},
        {"Doador_CD_MUNICIPIO",
         "1234567",
         {{"CD_MUNICIPIO", Nulo}, {"MUNICIPIO", Nulo}, {"UF", Nulo}},
         "Município não encontrado!"},
        {"Doador_CD_BAIRRO",
         "00002",
         {{"BAIRRO", "CAMBUI"}, {"CD_MUNICIPIO", "3509502"}, {"MUNICIPIO", "CAMPINAS"}},
         nullptr},
        {"Doador_CD_BAIRRO", "77777", {{"CD_BAIRRO", Nulo}, {"BAIRRO", Nulo}}, "Bairro não encontrado!"},
        {"Doador_CD_LOGRADOURO",
         "3",
         {{"ENDERECO", "HEITOR PENTEADO"}, {"CD_BAIRRO", "00003"}, {"BAIRRO", "TAQUARAL"}, {"MUNICIPIO", "CAMPINAS"}},
         nullptr},
        {"Req_NMATRICULA",
         "3",
         {{"NOME", "PEDRO HENRIQUE SANTOS"}, {"SEXO", "M"}, {"MAE", "JOANA SANTOS"}, {"CD_ABORH", "B-"}},
         nullptr},
        {"Req_NMATRICULA",
         "999",
         {{"NMATRICULA", Nulo},
          {"NOME", Nulo},
          {"SEXO", Nulo},
          {"MAE", Nulo},
          {"DATANASCIMENTO", Nulo},
          {"CD_ABORH", Nulo}},
         "Paciente não encontrado!",
         true},
        {"Req_CD_HOSPITAL", "5", {{"LUGAR", "SANTA CASA"}}, nullptr},
        {"Req_CD_HOSPITAL", "6", {{"CD_HOSPITAL", Nulo}, {"LUGAR", Nulo}}, "Hospital não encontrado!"},
        {"Req_CD_MEDICO", "CRM1", {{"MEDICO", "DRA. HELENA"}}, nullptr},
        {"Req_CD_MEDICO", "CRM2", {{"CD_MEDICO", Nulo}, {"MEDICO", Nulo}}, "Médico não encontrado!"},
        {"Req_CD_TIPO_REQUISICAO", "2", {{"DE_TIPO_REQUISICAO", "URGENCIA"}}, nullptr},
        {"Req_CD_TIPO_REQUISICAO",
         "9",
         {{"CD_TIPO_REQUISICAO", Nulo}, {"DE_TIPO_REQUISICAO", Nulo}},
         "Tipo de Requisição não encontrado!"},
        {"Req_CD_TIPO_ATENDIMENTO", "1", {{"DE_TIPO_ATENDIMENTO", "AMBULATORIAL"}}, nullptr},
        {"Req_CD_TIPO_ATENDIMENTO",
         "9",
         {{"CD_TIPO_ATENDIMENTO", Nulo}, {"DE_TIPO_ATENDIMENTO", Nulo}},
         "Tipo de Atendimento não encontrado!"},
        {"Req_CD_TIPO_CIRURGIA", "1", {{"DE_TIPO_CIRURGIA", "ELETIVA"}}, nullptr},
        {"Req_CD_TIPO_CIRURGIA",
         "9",
         {{"CD_TIPO_CIRURGIA", Nulo}, {"DE_TIPO_CIRURGIA", Nulo}},
         "Tipo de Cirurgua não encontrado!"},
        // each staff code fills its own name only
        {"Req_CD_FUNC_ENTREGOU", "1", {{"FUNC_ENTREGOU", "JOAO PEREIRA LIMA"}, {"FUNC_RECEBEU", Nulo}}, nullptr},
        {"Req_CD_FUNC_RECEBEU",
         "2",
         {{"FUNC_RECEBEU", "ANA PAULA ROCHA"}, {"FUNC_ENTREGOU", "JOAO PEREIRA LIMA"}},
         nullptr},
        {"Req_CD_FUNC_RECEBEU",
         "9",
         {{"CD_FUNC_RECEBEU", Nulo}, {"FUNC_RECEBEU", Nulo}, {"FUNC_ENTREGOU", "JOAO PEREIRA LIMA"}},
         "Funcionário não encontrado!"},
        {"ReqB_CD_FUNC_REC_INST", "2", {{"FUNC_REC_INST", "ANA PAULA ROCHA"}}, nullptr},
        {"ReqB_CD_FUNC_REC_INST",
         "7",
         {{"CD_FUNC_REC_INST", Nulo}, {"FUNC_REC_INST", Nulo}},
         "Funcionário não encontrado!"},
    };
    Digita(casos);
}

// A code cleared empties what it had filled, without a message; a street code fills the
// neighbourhood and, through it, the municipality, also of another municipality, and a
// street code cleared empties the whole chain.
TEST_F(Lookups, ClearingACodeIsSilentAndTheStreetFillsItsChain)
{
    const Caso casos[] = {
        {"Bolsa_CD_ABORH", "A-", {{"DE_ABORH", "A NEGATIVO"}}, nullptr},
        {"Bolsa_CD_ABORH", "", {{"CD_ABORH", Nulo}, {"DE_ABORH", Nulo}}, nullptr},
        {"Req_NMATRICULA", "1", {{"NOME", "JOSE CARLOS DE OLIVEIRA"}, {"CD_ABORH", "O+"}}, nullptr},
        {"Req_NMATRICULA", "", {{"NOME", Nulo}, {"MAE", Nulo}, {"CD_ABORH", Nulo}}, nullptr},
        {"Doador_CD_LOGRADOURO",
         "9",
         {{"ENDERECO", "DA MOOCA"},
          {"CD_BAIRRO", "00009"},
          {"BAIRRO", "MOOCA"},
          {"CD_MUNICIPIO", "3550308"},
          {"MUNICIPIO", "SAO PAULO"},
          {"UF", "SP"}},
         nullptr},
        {"Doador_CD_LOGRADOURO",
         "1",
         {{"ENDERECO", "ANCHIETA"},
          {"CD_BAIRRO", "00001"},
          {"BAIRRO", "CENTRO"},
          {"CD_MUNICIPIO", "3509502"},
          {"MUNICIPIO", "CAMPINAS"}},
         nullptr},
        // A street not found is left as typed, silently: the donor screen refuses it as the
        // user leaves the field, with the street search.
        {"Doador_CD_LOGRADOURO", "99", {{"CD_LOGRADOURO", "99"}, {"ENDERECO", "ANCHIETA"}, {"BAIRRO", "CENTRO"}}, nullptr},
        {"Doador_CD_LOGRADOURO",
         "",
         {{"CD_LOGRADOURO", Nulo},
          {"ENDERECO", Nulo},
          {"CD_BAIRRO", Nulo},
          {"BAIRRO", Nulo},
          {"CD_MUNICIPIO", Nulo},
          {"MUNICIPIO", Nulo},
          {"UF", Nulo}},
         nullptr},
    };
    Digita(casos);
}

} // namespace
} // namespace bstest
