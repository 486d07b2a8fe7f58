/*
 * Reacts to edits of code fields in a row. The plain lookups hand a constant Consulta and the
 * changed field to Procura, which passes them on to ValidaCodigo; postal codes and products have
 * their own checks through the data module. A handler that writes to a field can set off that
 * field's handler in turn, as when a neighbourhood code is padded or a single plan is filled in,
 * so each must cope with being entered again and with blank values. AtribuiOnChange and
 * AtribuiOnSetText attach the handlers to an open dataset.
 */
#include "core/data/u_change_principal.h"

#include "core/shell/u_dm_listas.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_dm_principal_buscas.h"
#include "core/registers/u_lista_grid.h"
#include "core/routines/u_mensagens.h"
#include "core/routines/u_texto.h"
#include "platform/data/dataset.h"
#include "platform/data/error.h"
#include "platform/web/session.h"
#include "tables/u_classe_Cadest.h"
#include "tables/u_classe_planos.h"

namespace {

// One code lookup: ValidaCodigo's arguments but the changed field. Foco "S" leaves the
// focus where it is; "N" moves it to the field of the code refused.
struct Consulta {
    const char *tabela;
    const char *chaves;
    const char *tipos;
    // In each record below, colunas and destinos hold the same number of names in matching order,
    // such as MUNICIPIO,UF beside NATURALIDADE,NATURALIDADE_UF. Keep the two in step when adding a
    // column.
    const char *colunas;
    const char *destinos;
    const char *foco;
    const char *mensagem;
};

// The arguments do not follow the order of the struct: tipos comes after mensagem, and the changed
// field stands between tipos and foco. The others are all strings, so a swapped pair would still
// compile.
void Procura(const Consulta &c, data::Field &Sender)
{
    ValidaCodigo(QString::fromUtf8(c.tabela), QString::fromUtf8(c.chaves), QString::fromUtf8(c.colunas),
                 QString::fromUtf8(c.destinos), QString::fromUtf8(c.mensagem), QString::fromUtf8(c.tipos), Sender,
                 QString::fromUtf8(c.foco));
}

const Consulta Municipio = {
    "CADMUN", "CD_MUNICIPIO", "S", "MUNICIPIO,UF", "MUNICIPIO,UF", "S", "Município não encontrado!"};
const Consulta Bairro = {
    "REGIAO", "CD_BAIRRO", "S", "DESCRICAO,CD_MUNICIPIO", "BAIRRO,CD_MUNICIPIO", "S", "Bairro não encontrado!"};
// CD_BAIRRO is a destination here and CD_MUNICIPIO is one in Bairro. Both fields have lookups of
// their own, so a street code can lead on to its neighbourhood and municipality.
const Consulta Logradouro = {
    "RUAS", "CD_LOGRADOURO", "S", "NOME,CD_BAIRRO", "ENDERECO,CD_BAIRRO", "S", "Logradouro não encontrado!"};
// Uses the table and key column of Municipio but other destinations, so a birthplace does not
// overwrite the municipality and state of the address.
const Consulta Naturalidade = {"CADMUN",
                               "CD_MUNICIPIO",
                               "S",
                               "MUNICIPIO,UF",
                               "NATURALIDADE,NATURALIDADE_UF",
                               "S",
                               "Código do Município não encontrado!"};
const Consulta Nacionalidade = {"NACIONALIDADE",
                                "CD_NACIONALIDADE",
                                "S",
                                "DESCRICAO,PAIS",
                                "NACIONALIDADE,PAIS",
                                "N",
                                "Código da nacionalidade não encontrado!"};
const Consulta Etnia = {
    "ETNIAS_INDIGENAS", "CD_ETNIA", "S", "DE_ETNIA", "DE_ETNIA", "S", "Código da Etnia Indígena do Paciente!"};
// DE_CBO is listed twice because the one description goes to two fields.
const Consulta Cbo = {
    "TU_CBO", "CD_CBO", "S", "DE_CBO,DE_CBO", "DE_CBO,PROFISSAO", "S", "Código do CBO não encontrado!"};
const Consulta Unidade = {
    "CADUNI", "CD_UNIDADE", "S", "NOMEFANTASIA", "NOMEFANTASIA", "S", "Unidade de Saúde não encontrada!"};
const Consulta Comunidade = {"COMUNIDADE_TRAD",
                             "CD_COMUNIT",
                             "I",
                             "DE_COMUNIT",
                             "DE_COMUNIT",
                             "N",
                             "Código de Comunidade Tradicional do Paciente!"};
const Consulta ConvenioPaciente = {
    "CONVENIOS",
    "CD_CONVENIO",
    "I",
    "NOME,FLG_EXIGE_PLANO_PAC,FLG_EXIGE_CARTEIRA_PAC,FLG_EXIGE_VALIDADE_PAC,FLG_EXIGE_ADM_PAC",
    "CONVENIO,FLG_EXIGE_PLANO_PAC,FLG_EXIGE_CARTEIRA_PAC,FLG_EXIGE_VALIDADE_PAC,FLG_EXIGE_ADM_PAC",
    "N",
    "Convênio não encontrado!"};
// Asks for three CD_TAB_ columns more than ConvenioPaciente. The adjacent literals join into one
// list, so the comma ending the first piece must stay.
const Consulta ConvenioFlutuante = {
    "CONVENIOS",
    "CD_CONVENIO",
    "I",
    "NOME,CD_TAB_PROF,CD_TAB_HOSP,CD_TAB_SADT,FLG_EXIGE_PLANO_PAC,FLG_EXIGE_CARTEIRA_PAC,FLG_EXIGE_VALIDADE_PAC,"
    "FLG_EXIGE_ADM_PAC",
    "CONVENIO,CD_TAB_PROF,CD_TAB_HOSP,CD_TAB_SADT,FLG_EXIGE_PLANO_PAC,FLG_EXIGE_CARTEIRA_PAC,FLG_EXIGE_VALIDADE_PAC,"
    "FLG_EXIGE_ADM_PAC",
    "N",
    "Convênio não encontrado!"};
// Both keys come from the row and both compare as text.
const Consulta Plano = {"PLANOS", "CD_CONVENIO,CD_PLANO", "S", "DE_PLANO", "DE_PLANO", "S", "Plano não encontrado!"};
const Consulta Medico = {"CADMEDICO", "CD_MEDICO", "S", "NOME", "MEDICO", "N", "Profissional não encontrado!"};
const Consulta ProfissionalLaboratorio = {"EX_PROFISSIONAIS",
                                          "CD_PROF",
                                          "I",
                                          "NM_PROF,NM_PROF",
                                          "NM_PROF,PROFISSIONAL",
                                          "N",
                                          "Profissional de laboratório não encontrado!"};
const Consulta ProfissionalRadiologia = {"RX_PROFISSIONAL",
                                         "CD_RX_PROF",
                                         "I",
                                         "DE_RX_PROF,DE_RX_PROF",
                                         "DE_RX_PROF,PROFISSIONAL_RX",
                                         "N",
                                         "Profissional de radiologia não encontrado!"};

// The number of a code with five digits, as neighbourhood codes are stored.
QString CincoDigitos(const data::Field &campo, const QString &texto)
{
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok)
        throw data::Error(data::ErrorCode::InvalidInteger,
                          QStringLiteral("'%1' is not a valid integer value").arg(texto),
                          {.dataSet = campo.dataSet() ? campo.dataSet()->name() : QString(),
                           .field = campo.displayLabel(),
                           .value = texto});
    // The sign is set aside and put back outside the padding: "12" gives "00012" and "-7" gives
    // "-00007". The result has at least five characters, which is what stops CD_BAIRRO_OnChange
    // from padding again.
    const QString digitos = QString::number(qAbs(n)).rightJustified(5, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + digitos : digitos;
}

// The postal-code refusals: the error, the field cleared, and the step abandoned silently.
[[noreturn]] void RecusaCep(data::Field &limpar, const QString &motivo)
{
    // The field to clear need not be the one that changed: a postal code that does not fit the
    // municipality clears the municipality. The throw comes last, since nothing after it would
    // run.
    MostraMensagem(motivo + QStringLiteral("\r\rA operação será cancelada!"), TipoMensagem::Erro);
    limpar.clear();
    throw web::Abort();
}

} // namespace

void TChange_principal::AtribuiOnChange(data::DataSet &DataSet, const QString &Campo, TFieldNotifyEvent Evento)
{
    // A field the dataset lacks is passed over. disconnectAll drops every onChange handler of the
    // field, whoever connected it, so any further one must be connected after this call.
    if (data::Field *f = DataSet.findField(Campo)) {
        f->events().onChange.disconnectAll();
        f->events().onChange.connect(Evento);
    }
}

void TChange_principal::AtribuiOnSetText(data::DataSet &DataSet, const QString &Campo, TFieldSetTextEvent Evento)
{
    if (data::Field *f = DataSet.findField(Campo))
        f->events().onSetText = Evento;
}

void TChange_principal::CorrigeTELEFONE(data::Field &Sender, const QString &Text)
{
    // An untouched phone mask counts as no phone, whether the dash is still there or only the
    // brackets are. Trimming serves this comparison alone; TelefoneGravado receives the text as
    // typed.
    const QString aparado = Text.trimmed();
    if (aparado == u"(  )     -" || aparado == u"(  )") {
        Sender.clear();
        return;
    }
    Sender.setAsString(TelefoneGravado(Text));
}

void TChange_principal::CEP_OnChange(data::Field &Sender)
{
    const QString cep = Sender.asString();
    // A blank code, which is also what RecusaCep leaves in a refused field, passes without a
    // message.
    if (cep.trimmed().isEmpty())
        return;
    Tdm *d = dm();
    if (!d->Validar_CEP(cep))
        RecusaCep(Sender, QStringLiteral("O CEP informado é inválido ! "));
    // The municipality is compared only once the code itself has passed. A dataset given this
    // handler needs a CD_MUNICIPIO field.
    data::Field *municipio = Sender.dataSet()->fieldByName(QStringLiteral("CD_MUNICIPIO"));
    if (!d->Validar_CEP_Municipio(cep, municipio->asString()))
        RecusaCep(*municipio, QStringLiteral("O Município é incompatível com CEP informado ! "));
}

void TChange_principal::CD_MUNICIPIO_OnChange(data::Field &Sender)
{
    Procura(Municipio, Sender);
}

void TChange_principal::CD_BAIRRO_OnChange(data::Field &Sender)
{
    const QString codigo = Sender.asString().trimmed();
    // Only one to four characters are padded, so "123" is stored as "00123" and the nested run
    // does the lookup; the return keeps the outer run from repeating it.
    if (!codigo.isEmpty() && codigo.size() < 5) {
        Sender.setAsString(CincoDigitos(Sender, codigo)); // runs this handler again, which looks it up
        return;
    }
    Procura(Bairro, Sender);
}

void TChange_principal::CD_LOGRADOURO_OnChange(data::Field &Sender)
{
    Procura(Logradouro, Sender);
}
void TChange_principal::MUNNASCTO_OnChange(data::Field &Sender)
{
    Procura(Naturalidade, Sender);
}
void TChange_principal::CD_NACIONALIDADE_OnChange(data::Field &Sender)
{
    Procura(Nacionalidade, Sender);
}
void TChange_principal::CD_ETNIA_OnChange(data::Field &Sender)
{
    Procura(Etnia, Sender);
}
void TChange_principal::CD_CBO_PROFISSAO_OnChange(data::Field &Sender)
{
    Procura(Cbo, Sender);
}
void TChange_principal::CD_UNIDADE_OnChange(data::Field &Sender)
{
    Procura(Unidade, Sender);
}
void TChange_principal::CD_COMUNIT_OnChange(data::Field &Sender)
{
    Procura(Comunidade, Sender);
}

void TChange_principal::CD_CONVENIO_PAC_OnChange(data::Field &Sender)
{
    Procura(ConvenioPaciente, Sender);
    // The lookup above also runs for a blank code, but without an insurer there are no plans to
    // load and CD_PLANO keeps its value.
    if (Sender.isNull())
        return;
    data::ClientDataSet &planos = *dmLista()->cdsLisPlano;
    dm()->Carrega(planos, TPlanos::Class().Get_SQL(TipoSQL::PorChave),
                  {{QStringLiteral("CD_CONVENIO"), Sender.value()}});
    // A single plan leaves nothing to choose, so it is filled in; with none or several, CD_PLANO
    // is left as it was. By now the row holds the new insurer, which the Plano lookup needs as its
    // other key.
    if (planos.recordCount() == 1)
        Sender.dataSet()
            ->fieldByName(QStringLiteral("CD_PLANO"))
            ->setValue(planos.fieldByName(QStringLiteral("CD_PLANO"))->value());
}

void TChange_principal::CD_CONVENIO_OnChange(data::Field &Sender)
{
    Procura(ConvenioFlutuante, Sender);
}
void TChange_principal::CD_PLANO_OnChange(data::Field &Sender)
{
    Procura(Plano, Sender);
}
void TChange_principal::CD_MEDICO_OnChange(data::Field &Sender)
{
    Procura(Medico, Sender);
}
void TChange_principal::CD_PROF_OnChange(data::Field &Sender)
{
    Procura(ProfissionalLaboratorio, Sender);
}
void TChange_principal::CD_PROF_RX_OnChange(data::Field &Sender)
{
    Procura(ProfissionalRadiologia, Sender);
}

void TChange_principal::CADPRO_USO_OnChange(data::Field &Sender)
{
    if (!Sender.isNull()) {
        Tdm *d = dm();
        data::ClientDataSet &produto = d->ConjuntoDeTrabalho(QStringLiteral("cdsValidaCADPRO"));
        d->Carrega(produto, TCadest::Class().Get_SQL(TCadest::ProdutoPorCodigo),
                   {{QStringLiteral("CADPRO"), Sender.asString()}});
        // An unknown product only brings a message: the typed code stays and the grid line is
        // still refreshed below. An inactive one is cleared and the handler returns at once.
        if (produto.isEmpty()) {
            MostraMensagem(QStringLiteral("Produto não Cadastrado!"), TipoMensagem::Erro);
        } else {
            const QString descricao = produto.fieldByName(QStringLiteral("DISC1"))->asString();
            // Only "F" refuses the product; a blank flag is accepted as active.
            if (produto.fieldByName(QStringLiteral("FLG_ATIVO"))->asString() == u"F") {
                MostraMensagem(QStringLiteral("Produto INATIVO - ") + descricao +
                                   QStringLiteral("\r\rOperação cancelada!"),
                               TipoMensagem::Erro);
                produto.close();
                Sender.clear();
                return;
            }
            data::DataSet &linha = *Sender.dataSet();
            linha.fieldByName(QStringLiteral("DISC1"))->setValue(descricao);
            linha.fieldByName(QStringLiteral("UNID1"))->setValue(produto.fieldByName(QStringLiteral("UNID1"))->value());
        }
        produto.close();
    }
    // Reached for a blank code too, in which case DISC1 and UNID1 keep what they held.
    AtualizaLinhaGrid(Sender.origin());
}
