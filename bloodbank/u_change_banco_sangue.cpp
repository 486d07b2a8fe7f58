#include "bloodbank/u_change_banco_sangue.h"

#include "core/data/u_dm_principal.h"
#include "core/data/u_dm_principal_buscas.h"
#include "platform/data/clientdataset.h"
#include "platform/data/field.h"

#include <QString>

namespace {

// One lookup: what ValidaCodigo is given besides the changed field.
struct TConsulta {
    const char *codigo; // the handler's code, its name without "_OnChange"
    const char *tabela;
    const char *chave;
    bool chaveInteira; // the key column is an integer column
    const char *colunas;
    const char *destinos; // the fields filled, by position; none: the staff-name rule
    const char *mensagem;
    bool foca; // a code not found takes the focus back
};

// The blood bank's lookups. Most codes are also typed in grids, where moving the focus
// would take the user out of the row: only the patient number takes it back.
const TConsulta Consultas[] = {
    {"CD_ABORH", "BS_ABORH", "CD_ABORH", false, "DE_ABORH", "DE_ABORH", "Tipo Sanguíneo não encontrado!", false},
    {"CD_ORIGEM", "BS_ORIGEM", "CD_ORIGEM", true, "DE_ORIGEM", "DE_ORIGEM", "Origem não encontrada!", false},
    {"CD_TIPO_COMPONENTE", "BS_TIPO_COMPONENTE", "CD_TIPO_COMPONENTE", false, "DE_TIPO_COMPONENTE",
     "DE_TIPO_COMPONENTE", "Tipo de Componente não encontrado!", false},
    {"CD_TIPO_EXCLUSAO", "BS_TIPO_EXCLUSAO", "CD_TIPO_EXCLUSAO", true, "DE_TIPO_EXCLUSAO", "DE_TIPO_EXCLUSAO",
     "Tipo de Exclusão não encontrado!", false},
    {"CD_MOTIVO_EXCLUSAO", "BS_MOTIVO_EXCLUSAO", "CD_MOTIVO_EXCLUSAO", true, "DE_MOTIVO_EXCLUSAO", "DE_MOTIVO_EXCLUSAO",
     "Motivo de Exclusão não encontrado!", false},
    {"CD_DOADOR", "BS_DOADOR", "CD_DOADOR", true, "NOME,DATANASCIMENTO,SEXO,STATUS", "NOME,DATANASCIMENTO,SEXO,STATUS",
     "Doador não encontrado!", false},
    {"CD_LOGRADOURO", "RUAS", "CD_LOGRADOURO", true, "NOME,CD_BAIRRO", "ENDERECO,CD_BAIRRO",
     "Logradouro não encontrado!", false},
    {"CD_BAIRRO", "REGIAO", "CD_BAIRRO", false, "DESCRICAO,CD_MUNICIPIO", "BAIRRO,CD_MUNICIPIO",
     "Bairro não encontrado!", false},
    {"CD_MUNICIPIO", "CADMUN", "CD_MUNICIPIO", false, "MUNICIPIO,UF", "MUNICIPIO,UF", "Município não encontrado!",
     false},
    {"NMATRICULA", "CADSOCIAL", "NMATRICULA", true, "NOME,DATANASCIMENTO,SEXO,MAE,SANGUE",
     "NOME,DATANASCIMENTO,SEXO,MAE,CD_ABORH", "Paciente não encontrado!", true},
    {"CD_HOSPITAL", "TELEFONES_UTEIS", "CONT", true, "LUGAR", "LUGAR", "Hospital não encontrado!", false},
    {"CD_MEDICO", "CADMEDICO", "CD_MEDICO", false, "NOME", "MEDICO", "Médico não encontrado!", false},
    {"CD_TIPO_REQUISICAO", "BS_TIPO_REQUISICAO", "CD_TIPO_REQUISICAO", true, "DE_TIPO_REQUISICAO", "DE_TIPO_REQUISICAO",
     "Tipo de Requisição não encontrado!", false},
    {"CD_TIPO_ATENDIMENTO", "BS_TIPO_ATENDIMENTO", "CD_TIPO_ATENDIMENTO", true, "DE_TIPO_ATENDIMENTO",
     "DE_TIPO_ATENDIMENTO", "Tipo de Atendimento não encontrado!", false},
    {"CD_TIPO_CIRURGIA", "BS_TIPO_CIRURGIA", "CD_TIPO_CIRURGIA", true, "DE_TIPO_CIRURGIA", "DE_TIPO_CIRURGIA",
     "Tipo de Cirurgua não encontrado!", false},
    {"CD_FUNC", "CADFUNC", "CD_FUNC", true, "NOME", nullptr, "Funcionário não encontrado!", false},
};

const TConsulta &Consulta(const char *codigo)
{
    for (const TConsulta &c : Consultas)
        if (qstrcmp(c.codigo, codigo) == 0)
            return c;
    Q_UNREACHABLE();
}

// The staff-name field of a staff code: CD_FUNC_RECEBEU -> FUNC_RECEBEU.
QString NomeDoFuncionario(const data::Field &Codigo)
{
    return Codigo.fieldName().toUpper().mid(3);
}

void Procura(const char *codigo, data::Field &Sender)
{
    const TConsulta &c = Consulta(codigo);
    const QString destinos = c.destinos ? QString::fromUtf8(c.destinos) : NomeDoFuncionario(Sender);
    // ValidaCodigo moves the focus unless told "S".
    ValidaCodigo(QString::fromUtf8(c.tabela), QString::fromUtf8(c.chave), QString::fromUtf8(c.colunas), destinos,
                 QString::fromUtf8(c.mensagem), c.chaveInteira ? QStringLiteral("I") : QStringLiteral("S"), Sender,
                 c.foca ? QStringLiteral("N") : QStringLiteral("S"));
}

bool LogradouroExiste(const data::Field &Codigo)
{
    data::ClientDataSet &leitor = *dm()->cdsValidacao;
    leitor.close();
    leitor.setCommandText(QStringLiteral("SELECT 1 FROM RUAS WHERE CD_LOGRADOURO = :CD_LOGRADOURO"));
    leitor.params().paramByName(QStringLiteral("CD_LOGRADOURO")).setValue(Codigo.value());
    leitor.open();
    const bool existe = !leitor.isEmpty();
    leitor.close();
    return existe;
}

} // namespace

void TChange_banco_sangue::CD_ABORH_OnChange(data::Field &Sender)
{
    Procura("CD_ABORH", Sender);
}
void TChange_banco_sangue::CD_ORIGEM_OnChange(data::Field &Sender)
{
    Procura("CD_ORIGEM", Sender);
}
void TChange_banco_sangue::CD_TIPO_COMPONENTE_OnChange(data::Field &Sender)
{
    Procura("CD_TIPO_COMPONENTE", Sender);
}
void TChange_banco_sangue::CD_TIPO_EXCLUSAO_OnChange(data::Field &Sender)
{
    Procura("CD_TIPO_EXCLUSAO", Sender);
}
void TChange_banco_sangue::CD_MOTIVO_EXCLUSAO_OnChange(data::Field &Sender)
{
    Procura("CD_MOTIVO_EXCLUSAO", Sender);
}
void TChange_banco_sangue::CD_DOADOR_OnChange(data::Field &Sender)
{
    Procura("CD_DOADOR", Sender);
}
void TChange_banco_sangue::CD_LOGRADOURO_OnChange(data::Field &Sender)
{
    // An unknown street code is the donor screen's to refuse as the user leaves it
    // ("Código de logradouro inválido!" and the street search): here it is left as typed,
    // so the user hears of it once.
    if (!Sender.isNull() && !Sender.asString().trimmed().isEmpty() && !LogradouroExiste(Sender))
        return;
    Procura("CD_LOGRADOURO", Sender);
}
void TChange_banco_sangue::CD_BAIRRO_OnChange(data::Field &Sender)
{
    Procura("CD_BAIRRO", Sender);
}
void TChange_banco_sangue::CD_MUNICIPIO_OnChange(data::Field &Sender)
{
    Procura("CD_MUNICIPIO", Sender);
}
void TChange_banco_sangue::NMATRICULA_OnChange(data::Field &Sender)
{
    Procura("NMATRICULA", Sender);
}
void TChange_banco_sangue::CD_HOSPITAL_OnChange(data::Field &Sender)
{
    Procura("CD_HOSPITAL", Sender);
}
void TChange_banco_sangue::CD_MEDICO_OnChange(data::Field &Sender)
{
    Procura("CD_MEDICO", Sender);
}
void TChange_banco_sangue::CD_TIPO_REQUISICAO_OnChange(data::Field &Sender)
{
    Procura("CD_TIPO_REQUISICAO", Sender);
}
void TChange_banco_sangue::CD_TIPO_ATENDIMENTO_OnChange(data::Field &Sender)
{
    Procura("CD_TIPO_ATENDIMENTO", Sender);
}
void TChange_banco_sangue::CD_TIPO_CIRURGIA_OnChange(data::Field &Sender)
{
    Procura("CD_TIPO_CIRURGIA", Sender);
}
void TChange_banco_sangue::CD_FUNC_OnChange(data::Field &Sender)
{
    Procura("CD_FUNC", Sender);
}
