// The patient screen's save and delete: the checks before anything is written, the
// companions made ready, the patient with its chart and medicines in one transaction on
// the main database (with the rows of a renumbered patient moved along), the photo after
// it on the photo database, and the delete with the rows that go with the patient.
#include "patients/f_pacientes.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_dm_principal_servicos.h"
#include "core/data/u_gera_chave.h"
#include "core/data/u_gravacao.h"
#include "core/routines/u_mensagens.h"
#include "core/routines/u_trata_erros.h"
#include "patients/u_gravacao_paciente.h"
#include "patients/u_referencias_paciente.h"
#include "tables/u_classe_convenios.h"

#include <QScopeGuard>

namespace {

const QString Matricula = QStringLiteral("NMATRICULA");

bool Editavel(const data::DataSet &Conjunto)
{
    return Conjunto.isActive() &&
        (Conjunto.state() == data::DataSetState::Edit || Conjunto.state() == data::DataSetState::Insert);
}

bool Vazio(const data::Field &Campo)
{
    return Campo.isNull() || Campo.asString().trimmed().isEmpty();
}

bool TemAlteracoes(const data::ClientDataSet &Conjunto)
{
    return Conjunto.isActive() && Conjunto.changeCount() > 0;
}

} // namespace

// ---- checks ----

bool TfrmPaciente::ValidaConvenio()
{
    if (Vazio(Campo(QStringLiteral("CD_CONVENIO"))))
        return true;
    const QVariantMap convenio =
        dm()->LeValores(TConvenios::Class().Get_SQL(TipoSQL::PorChave),
                        {{QStringLiteral("CD_CONVENIO"), Campo(QStringLiteral("CD_CONVENIO")).value()}});
    const auto exige = [&](const char *flag) { return convenio.value(QLatin1String(flag)).toString() == u"T"; };
    const struct {
        const char *flag;
        bool falta;
        const char *mensagem;
        web::Control *foco;
    } exigencias[] = {
        {"FLG_EXIGE_PLANO_PAC", Vazio(Campo(QStringLiteral("CD_PLANO"))),
         "O plano é obrigatório para o convênio informado!", dblCD_PLANO},
        {"FLG_EXIGE_CARTEIRA_PAC", Vazio(Campo(QStringLiteral("CONV_CARTEIRA"))),
         "O número da carteira é obrigatório para o convênio informado!", dbeCONV_CARTEIRA},
        {"FLG_EXIGE_VALIDADE_PAC", Campo(QStringLiteral("CONV_CARTEIRA_VALIDADE")).isNull(),
         "A validade da carteira é obrigatória para o convênio informado!", dbeCONV_CARTEIRA_VALIDADE},
        {"FLG_EXIGE_ADM_PAC", Campo(QStringLiteral("CONV_CARTEIRA_ADM")).isNull(),
         "A data de admissão é obrigatório para o convênio informado!", dbeCONV_CARTEIRA_ADM},
    };
    for (const auto &e : exigencias) {
        if (!exige(e.flag) || !e.falta)
            continue;
        Mensagem(QString::fromUtf8(e.mensagem), TipoMensagem::Alerta);
        MostraPagina(tsDadosPessoais, e.foco);
        return false;
    }
    return true;
}

bool TfrmPaciente::ConfereSituacao()
{
    const QString situacao = Campo(QStringLiteral("ESUS_SITUACAO")).asString();
    if (situacao.isEmpty() || situacao == u"S")
        return true;
    if (situacao == u"M" && Campo(QStringLiteral("DTMUDANCA")).isNull()) {
        Mensagem(QStringLiteral("Informe a data da mudança/saída do paciente do município!"), TipoMensagem::Alerta);
        MostraPagina(tsDadosDomicilio, dbeDTMUDANCA);
        return false;
    }
    if (situacao == u"O" && Campo(QStringLiteral("DTOBITO")).isNull()) {
        Mensagem(QStringLiteral("Informe a data de óbito do paciente!"), TipoMensagem::Alerta);
        MostraPagina(tsDadosPessoais, dbeDTOBITO);
        return false;
    }
    // A patient who moved, died or is inactive leaves the family-health sector; the last
    // sector is kept.
    for (const char *coluna : {"SEGMENTO", "AREA", "MICROAREA", "FAMILIA"}) {
        data::Field &setor = Campo(QLatin1String(coluna));
        if (setor.isNull())
            continue;
        Campo(QLatin1String(coluna) + QStringLiteral("_EXC")).setValue(setor.value());
        setor.clear();
    }
    return true;
}

bool TfrmPaciente::ConfereRegistro()
{
    // The patient was saved already; only its photo is left.
    if (m_soFotoPendente)
        return true;
    if (!VerificaObrigatorios(Edicao(), QStringLiteral("FLG_PACIENTE")))
        return false;
    if (dblCD_PLANO->isVisible() && Vazio(Campo(QStringLiteral("CD_PLANO")))) {
        Mensagem(QStringLiteral("O plano é obrigatório!"), TipoMensagem::Alerta);
        MostraPagina(tsDadosPessoais, dblCD_PLANO);
        return false;
    }
    if (!ValidaConvenio())
        return false;
    EditaRegistro(Edicao());
    for (const char *coluna : {"CD_TIPOIDENT", "CD_RACA"})
        if (Vazio(Campo(QLatin1String(coluna))))
            Campo(QLatin1String(coluna)).clear();
    if (Inserindo()) {
        Campo(QStringLiteral("CD_UNIDADE_ORIGEM")).setValue(UnidadeCadastro());
    } else {
        if (const int usuario = uMM()->US_CODIGO.toInt(); usuario > 0)
            Campo(QStringLiteral("USUARIO_ALTEROU")).setValue(usuario);
        Campo(QStringLiteral("CD_UNIDADE_ALTEROU")).setValue(UnidadeAtual());
        GuardaNumeroAnterior(Edicao());
    }
    if (!dblCD_PLANO->isVisible() || Vazio(Campo(QStringLiteral("CD_PLANO"))))
        Campo(QStringLiteral("CD_PLANO")).clear();
    return ConfereSituacao();
}

// ---- save ----

TListaDataSets TfrmPaciente::PreparaGravacao()
{
    if (m_soFotoPendente)
        return {};
    Tdm &d = *dm();
    data::ClientDataSet &prontuario = *d.cdsPacUni;
    if (Editavel(prontuario)) {
        data::Field &numero = *prontuario.fieldByName(QStringLiteral("USOMUN"));
        if (Vazio(numero) && vProntuario == u"S") {
            try {
                numero.setValue(QString::number(GeraChave(QStringLiteral("PRONTUARIO-") + UnidadeAtual().toString())));
                prontuario.post();
            } catch (const web::Abort &) {
                throw;
            } catch (const std::exception &) {
                // No chart number now: the chart row is not written with this save.
            }
        } else if (Vazio(numero)) {
            // No chart row is written without a chart number.
            prontuario.cancel();
        } else {
            prontuario.post();
        }
    }
    if (Editavel(*cdsPacUso)) {
        if (Vazio(*cdsPacUso->fieldByName(QStringLiteral("CADPRO"))) &&
            cdsPacUso->fieldByName(QStringLiteral("CD_MEDICAMENTO"))->isNull())
            cdsPacUso->cancel();
        else
            cdsPacUso->post();
    }
    data::ClientDataSet &fotos = *d.cdsPacFot;
    if (Editavel(fotos)) {
        fotos.post();
        // A photo row left with no picture is no row.
        if (!fotos.isEmpty() && fotos.fieldByName(QStringLiteral("FOTO1"))->isNull() &&
            fotos.fieldByName(QStringLiteral("FOTO2"))->isNull())
            fotos.deleteRecord();
    }
    return {&Edicao(), cdsPacUso, d.cdsPacUni};
}

int TfrmPaciente::Grava(const TListaDataSets &Datasets)
{
    if (m_soFotoPendente)
        return GravaFoto();
    if (const int erros = GravaPaciente(Datasets, Campo(Matricula)); erros != 0)
        return erros;
    return GravaFoto();
}

int TfrmPaciente::GravaFoto()
{
    data::ClientDataSet &fotos = *dm()->cdsPacFot;
    // The photo row follows the patient's number: a new patient's, a renumbered one's.
    if (fotos.isActive() && !fotos.isEmpty() && !Campo(Matricula).isNull() &&
        fotos.fieldByName(Matricula)->value().toLongLong() != Campo(Matricula).value().toLongLong()) {
        fotos.edit();
        fotos.fieldByName(Matricula)->setValue(Campo(Matricula).value());
        fotos.post();
    }
    if (!TemAlteracoes(fotos)) {
        m_soFotoPendente = false;
        return 0;
    }
    const int erros = AplicaAtualizacoesFotos({&fotos});
    // The patient stands saved; "Salvar" again tries the photo alone.
    m_soFotoPendente = erros != 0;
    return erros;
}

void TfrmPaciente::GuardaEndereco()
{
    const bool repete = chRepetir->isVisible() && chRepetir->isChecked();
    const auto guarda = [&](QString &onde, const char *coluna) {
        onde = repete ? Campo(QLatin1String(coluna)).asString() : QString();
    };
    guarda(Paci_Endereco, "ENDERECO");
    guarda(Paci_Logradouro, "CD_LOGRADOURO");
    guarda(Paci_Numero, "NUMERO");
    guarda(Paci_Bairro, "CD_BAIRRO");
    guarda(Paci_CEP, "CEP");
    guarda(Paci_Municipio, "CD_MUNICIPIO");
}

void TfrmPaciente::AposGravar()
{
    m_soFotoPendente = false;
    GuardaEndereco();
    // A number search finds the saved patient again, under the number it has now.
    if (!edPaciente->text().trimmed().isEmpty())
        edPaciente->setText(Campo(Matricula).asString());
}

// ---- delete ----

bool TfrmPaciente::PodeExcluir()
{
    const QStringList registros = RegistrosQueImpedemExclusao(Campo(Matricula).value().toLongLong());
    if (registros.isEmpty())
        return true;
    Mensagem(MensagemPacienteVinculado(registros), TipoMensagem::Alerta);
    return false;
}

TListaDataSets TfrmPaciente::PreparaExclusao()
{
    Tdm &d = *dm();
    m_excluido = Campo(Matricula).value().toLongLong();
    Edicao().deleteRecord();
    if (d.cdsPacFot->isActive() && !d.cdsPacFot->isEmpty())
        d.cdsPacFot->deleteRecord();
    for (data::ClientDataSet *ds : {d.cdsPacUni, cdsPacUso})
        while (ds->isActive() && !ds->isEmpty())
            ds->deleteRecord();
    return {d.cdsPacUni, cdsPacUso, &Edicao()};
}

int TfrmPaciente::GravaExclusao(const TListaDataSets &Datasets)
{
    // A delete given up leaves the photo where it was: its delete is not kept for a later save.
    bool excluido = false;
    const auto mantemFoto = qScopeGuard([&] {
        if (!excluido && dm()->cdsPacFot->isActive())
            dm()->cdsPacFot->cancelUpdates();
    });
    if (const int erros = ExcluiPaciente(Datasets, m_excluido,
                                         [this](const QString &Recusa) { Mensagem(Recusa, TipoMensagem::Alerta); });
        erros != 0)
        return erros;
    excluido = true;
    // The photo only once the patient is gone.
    if (TemAlteracoes(*dm()->cdsPacFot))
        AplicaAtualizacoesFotos({dm()->cdsPacFot});
    return 0;
}
