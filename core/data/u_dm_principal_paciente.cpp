// The patient datasets of Tdm: the resident patient (cdsPaciente) and the floating one
// (cdsFlutuante), both on CADSOCIAL, the chart rows per unit, the provider of the patient
// screen's medicines, the photos (photo database) and the mandatory-field rules. The
// patient provider numbers new patients per registration unit; the companions saved with
// it (and the photo saved right after it) take that number from the save's key map.
#include "core/data/u_dm_principal.h"

#include "core/data/u_codigo_preenchido.h"
#include "core/shell/MainModule.h"
#include "core/routines/u_datas.h"
#include "core/routines/u_fonetica.h"
#include "core/data/u_gera_chave.h"
#include "core/data/u_gravacao.h"
#include "core/routines/u_mensagens.h"
#include "core/data/u_provedores.h"
#include "core/routines/u_trata_erros.h"
#include "core/data/u_valores_sql.h"
#include "platform/data/deltadataset.h"
#include "tables/u_classe_cadsocial.h"
#include "tables/u_classe_cadsocial_caduni.h"
#include "tables/u_classe_cadsocial_continuo.h"
#include "tables/u_classe_cadsocial_obrigatorios.h"
#include "tables/u_classe_caduni.h"
#include "tables/u_classe_caduni_psf.h"
#include "tables/u_classe_dadosmunicipios.h"
#include "tables/u_classe_domicilio.h"
#include "tables/u_classe_fotos.h"
#include "tables/u_classe_planos.h"

#include <QDate>
#include <QLoggingCategory>

// Wires the patients' datasets and providers so that each row is shaped twice on its way to the
// database. Dataset events come first: they fill a new row, stamp an edited one, compute the age
// and check the row before it is posted. Provider events come at the save and work on the delta,
// where old and new values stand side by side: they number the row before it is written and add
// history, log and household rows after it. Number 0 ties the two stages together: the first stage
// writes it as "not numbered yet" and the second replaces it. CriaDadosPaciente has to run before
// CriaPacienteDaTela, which borrows the provider it makes.
Q_LOGGING_CATEGORY(lcPaciente, "bs.paciente")

namespace {

const QString MensagemPSF =
    QStringLiteral("Preencha todas as informações do PSF! (Segmento + Área + Micro Área + Família)");

// For columns the row must have, since the result is dereferenced at once. Where a column may be
// absent, the code asks findField and tests the pointer instead.
data::Field &Campo(const data::DataSet &ds, const char *nome)
{
    return *ds.fieldByName(QString::fromLatin1(nome));
}

QVariant Atual(const data::DataSet &ds, const char *nome)
{
    return ValorAtual(Campo(ds, nome));
}

// Null becomes an empty string, so callers can trim, compare and concatenate without a null case
// of their own.
QString Texto(const QVariant &valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

// The 0 in NMATRICULA matters: SemNumero asks for a number only when it finds 0, and a null would
// go through the save unnumbered. `flutuante` is "T" for a floating patient and "F" for a
// resident.
void NovoPacienteComum(data::DataSet &ds, const QString &flutuante)
{
    const QDateTime agora = QDateTime::currentDateTime();
    Campo(ds, "NMATRICULA").setValue(0);
    Campo(ds, "DATAMATRICULA").setValue(agora);
    Campo(ds, "DT_ALTEROU").setValue(agora);
    // With no user code above 0 the column is left as it was, rather than stamped with user 0.
    if (const int usuario = uMM()->US_CODIGO.toInt(); usuario > 0)
        Campo(ds, "USUARIO_ALTEROU").setValue(usuario);
    Campo(ds, "ATIVO").setValue(QStringLiteral("T"));
    Campo(ds, "FLG_FLUTUANTE").setValue(flutuante);
}

// Stamps the editing user and unit as soon as the edit begins. It has to come before the post,
// because AntesDeGravarPaciente reads CD_UNIDADE_ALTEROU to decide whether the sector rule
// applies.
void DepoisDeEditar(Tdm &d, data::DataSet &ds)
{
    if (const int usuario = uMM()->US_CODIGO.toInt(); usuario > 0)
        Campo(ds, "USUARIO_ALTEROU").setValue(usuario);
    // With cdsUA closed, or without the column, the unit becomes null; the unit of an earlier edit
    // is not kept.
    const data::Field *unidade = d.cdsUA->isActive() ? d.cdsUA->findField(QStringLiteral("CD_UNIDADE")) : nullptr;
    Campo(ds, "CD_UNIDADE_ALTEROU").setValue(unidade ? unidade->value() : QVariant());
}

// Fills the calculated IDADE from the birth date and today's date. A dataset without that field is
// left alone, and a missing or invalid birth date gives an empty age.
void CalculaIdade(data::DataSet &ds)
{
    data::Field *idade = ds.findField(QStringLiteral("IDADE"));
    if (!idade)
        return;
    const QDate nascimento = Campo(ds, "DATANASCIMENTO").asDate();
    idade->setValue(nascimento.isValid() ? IdadeExtenso(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                                                        nascimento.toString(QStringLiteral("dd/MM/yyyy")))
                                         : QString());
}

// Runs before a resident's row is posted and may change it: codes are padded, a misfit plan is
// cleared, the phonetic name is rebuilt. Only an incomplete sector stops the post, by a message
// and then Abort; the other steps correct the row without telling the user.
void AntesDeGravarPaciente(Tdm &d, data::DataSet &ds)
{
    // The state also picks the unit whose rule counts: a new row goes by its origin unit, an
    // edited one by the unit that is editing it, as DepoisDeEditar stamped it.
    const bool inserindo = ds.state() == data::DataSetState::Insert;
    // 1. Units that work with family-health sectors keep the four codes zero-padded and
    //    all filled once one is.
    const QVariant unidade = Campo(ds, inserindo ? "CD_UNIDADE_ORIGEM" : "CD_UNIDADE_ALTEROU").value();
    // A unit without a row here skips the whole sector rule, so its patients may keep partial or
    // unpadded codes.
    if (!d.LeValores(TCaduni_psf::Class().Get_SQL(TipoSQL::PorChave), {{QStringLiteral("CD_UNIDADE"), unidade}})
             .isEmpty()) {
        // A sector column and the width its code is padded to.
        struct Setor {
            const char *campo;
            int digitos;
        };
        bool reescreveu = false, todos = true;
        for (const Setor &s : {Setor{"SEGMENTO", 2}, Setor{"AREA", 4}, Setor{"MICROAREA", 2}, Setor{"FAMILIA", 4}}) {
            data::Field &f = Campo(ds, s.campo);
            if (f.asString().trimmed().isEmpty()) {
                todos = false;
                continue;
            }
            if (QLatin1String(s.campo) == QLatin1String("MICROAREA") && f.asString() == u"FA")
                continue;
            // With the widths above, SEGMENTO "1" becomes "01" and AREA "12" becomes "0012".
            // Domicilio later looks the household up by these codes, so two spellings of one code
            // would make two households.
            f.setValue(CodigoPreenchido(f, s.digitos));
            reescreveu = true;
        }
        // The check waits for the end of the loop because a blank may come before or after the
        // filled code. The codes already padded stay padded in the row the user goes back to.
        if (reescreveu && !todos) {
            MostraMensagem(MensagemPSF, TipoMensagem::Informacao);
            throw data::Abort();
        }
    }
    // 2. No origin unit rather than unit 0.
    if (data::Field &origem = Campo(ds, "CD_UNIDADE_ORIGEM"); !origem.isNull() && origem.asInteger() == 0)
        origem.clear();
    // 3. A plan only with its insurer, and only one of the insurer's plans.
    data::Field &plano = Campo(ds, "CD_PLANO");
    // Both codes are tested for blanks first, so the plans are queried only for a complete pair. A
    // pair that is not found clears CD_PLANO and leaves CD_CONVENIO as it is.
    const QString convenio = Campo(ds, "CD_CONVENIO").asString().trimmed();
    if (convenio.isEmpty() || plano.asString().trimmed().isEmpty())
        plano.clear();
    else if (d.LeValores(TPlanos::Class().Get_SQL(TPlanos::PorConvenioEPlano),
                         {{QStringLiteral("CD_CONVENIO"), Campo(ds, "CD_CONVENIO").value()},
                          {QStringLiteral("CD_PLANO"), plano.value()}})
                 .isEmpty())
        plano.clear();
    // 4. A changed record is marked for revision.
    if (!inserindo) {
        // An edit is stamped with the day at midnight, while a new row keeps the full date and
        // time NovoPacienteComum gave it.
        Campo(ds, "DT_ALTEROU").setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        Campo(ds, "FLG_REVISAO").setValue(QStringLiteral("*"));
    }
    // 5.
    Campo(ds, "NOME_FONETICO").setValue(Fonetica(Campo(ds, "NOME").asString(), false));
}

// The number of a row being saved with number 0: a new patient, or an old record stored
// with 0. The old number stays in NMATRICULA_ANT.
bool SemNumero(const data::DeltaDataSet &delta, data::UpdateKind tipo)
{
    if (tipo == data::UpdateKind::Delete)
        return false;
    // Null is not 0: a row whose number is null is taken as none of this rule's business and stays
    // as it is.
    const QVariant numero = Atual(delta, "NMATRICULA");
    return !numero.isNull() && numero.toLongLong() == 0;
}

// Runs before the row is written, so the statement already carries the final number. The
// registration unit chooses the sequence, and the number goes both into the delta and into Chaves.
void NumeraPaciente(Tdm &d, data::DeltaDataSet &delta, data::UpdateKind tipo)
{
    if (!SemNumero(delta, tipo))
        return;
    // A blank origin and an origin "0" are the same case: no unit to look up, so the number comes
    // from the common sequence.
    const QString origem = Texto(Atual(delta, "CD_UNIDADE_ORIGEM")).trimmed();
    int numero = 0;
    if (!origem.isEmpty() && origem != u"0") {
        // The origin unit may register its patients under another unit. If unit 12 has
        // CD_UNIDADE_CADASTRO 7, the number is drawn from "CADSOCIAL-7"; with no row or a null
        // column it is drawn from plain "CADSOCIAL".
        const QVariant cadastro = d.LeValores(TCaduni::Class().Get_SQL(TCaduni::AuditorECadastro),
                                              {{QStringLiteral("CD_UNIDADE"), origem.toInt()}})
                                      .value(QStringLiteral("CD_UNIDADE_CADASTRO"));
        numero = GeraChave(cadastro.isNull() ? QStringLiteral("CADSOCIAL")
                                             : QStringLiteral("CADSOCIAL-") + cadastro.toString());
        // Where the municipality's FLG_REPLICA_USOMUN is "S", the new number is copied to USOMUN
        // too, but only if that is blank: a value the user typed stays. Patients without an origin
        // unit do not get this copy.
        const QVariantMap municipio = d.LeValores(TDadosMunicipios::Class().Get_SQL(TDadosMunicipios::Configuracao));
        if (Texto(Atual(delta, "USOMUN")).trimmed().isEmpty() &&
            municipio.value(QStringLiteral("FLG_REPLICA_USOMUN")).toString() == u"S")
            Campo(delta, "USOMUN").setNewValue(QString::number(numero));
    } else {
        numero = GeraChave(QStringLiteral("CADSOCIAL"));
    }
    // Only an existing row has an earlier number to keep; on an insert NMATRICULA_ANT is left as
    // it came.
    if (tipo == data::UpdateKind::Modify)
        Campo(delta, "NMATRICULA_ANT").setNewValue(Campo(delta, "NMATRICULA").oldValue());
    Campo(delta, "NMATRICULA").setNewValue(numero);
    // Filed under the provisional key 0, which is what companion rows still hold when their turn
    // comes. The patient therefore has to be numbered before they are saved.
    d.Chaves.Guarda(QStringLiteral("CADSOCIAL"), 0, numero);
}

// Numbers by the same test as NumeraPaciente, but from one sequence for all units: a drawn 25
// becomes 1000025. The number is not put into Chaves, so a companion row with number 0 does not
// find a floating patient there.
void NumeraFlutuante(data::DeltaDataSet &delta, data::UpdateKind tipo)
{
    if (!SemNumero(delta, tipo))
        return;
    if (tipo == data::UpdateKind::Modify)
        Campo(delta, "NMATRICULA_ANT").setNewValue(Campo(delta, "NMATRICULA").oldValue());
    // Floating patients live above a million, apart from the residents' numbers.
    Campo(delta, "NMATRICULA").setNewValue(GeraChave(QStringLiteral("CADSOCIAL2")) + 1000000);
}

// The patient's sector and address before a change of sector or address.
void HistoricoSetor(data::DeltaDataSet &delta)
{
    // The five columns below decide alone whether a history row is written; a change of NUMERO or
    // CEP on its own writes none.
    bool mudou = false;
    for (const char *nome : {"SEGMENTO", "AREA", "MICROAREA", "FAMILIA", "ENDERECO"}) {
        const data::Field &f = Campo(delta, nome);
        // A column counts only when it got a new, non-null value that differs. AREA going from
        // "0012" to "0013" counts; AREA being cleared, or saved again with "0012", does not.
        mudou = mudou || (f.hasNewValue() && !f.newValue().isNull() && f.newValue() != f.oldValue());
    }
    if (!mudou)
        return;
    // The patient's columns are read from the old side of the delta, since the new values are
    // already in CADSOCIAL. `inteiro` also turns null into 0, for the columns that are to hold a
    // number.
    const auto antigo = [&](const char *nome) { return Campo(delta, nome).oldValue(); };
    const auto inteiro = [&](const char *nome) { return antigo(nome).isNull() ? QVariant(0) : antigo(nome); };
    // The key is drawn inside the try as well, so a failing sequence is logged just like a failing
    // insert.
    try {
        ExecutaSQL(
            QStringLiteral("INSERT INTO PSF_HISTORICO (ID_PSF_HISTORICO, NMATRICULA, SEGMENTO, AREA, MICROAREA, "
                           "FAMILIA, CD_LOGRADOURO, ENDERECO, NUMERO, COMPLEMENTO, CD_BAIRRO, CEP, DATA_ALTERACAO, "
                           "HORA_ALTERACAO, CD_UNIDADE_ALTEROU, CD_USUARIO) VALUES (:ID, :NMATRICULA, :SEGMENTO, "
                           ":AREA, :MICROAREA, :FAMILIA, :CD_LOGRADOURO, :ENDERECO, :NUMERO, :COMPLEMENTO, "
                           ":CD_BAIRRO, :CEP, :DATA, :HORA, :CD_UNIDADE_ALTEROU, :CD_USUARIO)"),
            {{QStringLiteral("ID"), GeraChave(QStringLiteral("PSF_HISTORICO"))},
             {QStringLiteral("NMATRICULA"), inteiro("NMATRICULA")},
             {QStringLiteral("SEGMENTO"), antigo("SEGMENTO")},
             {QStringLiteral("AREA"), antigo("AREA")},
             {QStringLiteral("MICROAREA"), antigo("MICROAREA")},
             {QStringLiteral("FAMILIA"), antigo("FAMILIA")},
             {QStringLiteral("CD_LOGRADOURO"), inteiro("CD_LOGRADOURO")},
             {QStringLiteral("ENDERECO"), antigo("ENDERECO")},
             {QStringLiteral("NUMERO"), antigo("NUMERO")},
             {QStringLiteral("COMPLEMENTO"), antigo("COMPLEMENTO")},
             {QStringLiteral("CD_BAIRRO"), antigo("CD_BAIRRO")},
             {QStringLiteral("CEP"), antigo("CEP")},
             {QStringLiteral("DATA"), QDate::currentDate()},
             {QStringLiteral("HORA"), QTime::currentTime()},
             {QStringLiteral("CD_UNIDADE_ALTEROU"), inteiro("CD_UNIDADE_ALTEROU")},
             {QStringLiteral("CD_USUARIO"), uMM()->US_CODIGO.toInt()}});
    } catch (const std::exception &e) {
        // The history is a courtesy: the patient's save goes on without it.
        qCWarning(lcPaciente).noquote() << "histórico de setor não gravado:" << TextoDaExcecao(e);
    }
}

// A family named by four sector codes has its household row.
void Domicilio(Tdm &d, data::DeltaDataSet &delta)
{
    // `setor` collects the four codes and then serves both as the key of the lookup and as the
    // start of the new row's values.
    QVariantMap setor;
    for (const char *nome : {"SEGMENTO", "AREA", "MICROAREA", "FAMILIA"}) {
        const QString valor = Tdm::NewValueString(Campo(delta, nome));
        // One empty code is enough to leave: without all four there is no family to look for.
        if (valor.isEmpty())
            return;
        setor.insert(QString::fromLatin1(nome), valor);
    }
    // An existing household is left untouched, so the first patient saved for a family gives it
    // its address and later ones do not overwrite it.
    if (!d.LeValores(TDomicilio::Class().Get_SQL(TipoSQL::PorChave), setor).isEmpty())
        return;
    QVariantMap valores = setor;
    for (const char *nome : {"ENDERECO", "NUMERO", "COMPLEMENTO", "CD_BAIRRO", "CEP", "CD_MUNICIPIO"})
        valores.insert(QString::fromLatin1(nome), Atual(delta, nome));
    const QVariant logradouro = Atual(delta, "CD_LOGRADOURO");
    valores.insert(QStringLiteral("CD_LOGRADOURO"), logradouro.isNull() ? QVariant(0) : logradouro);
    // Nothing is caught here, unlike in HistoricoSetor: a failing insert is passed on to the save
    // that called it.
    ExecutaSQL(
        QStringLiteral("INSERT INTO DOMICILIO (SEGMENTO, AREA, MICROAREA, FAMILIA, CD_LOGRADOURO, ENDERECO, NUMERO, "
                       "COMPLEMENTO, CD_BAIRRO, CEP, CD_MUNICIPIO) VALUES (:SEGMENTO, :AREA, :MICROAREA, :FAMILIA, "
                       ":CD_LOGRADOURO, :ENDERECO, :NUMERO, :COMPLEMENTO, :CD_BAIRRO, :CEP, :CD_MUNICIPIO)"),
        valores);
}

// The merge note, when this change is the one that records the merged record's name.
void NotaUnificacao(Tdm &d, data::DeltaDataSet &delta)
{
    // Later edits of an already merged patient do not change NOME_UNIFICOU, so they write no
    // second note.
    const data::Field &unificou = Campo(delta, "NOME_UNIFICOU");
    if (!unificou.hasNewValue() || unificou.newValue().isNull())
        return;
    // Reads like "UNIFICOU PACIENTES: 120 - NOME A -> 340 - NOME B", the removed record first and
    // the surviving one after the arrow. A null NMATRICULA_ANT is written as 0.
    d.Log_SQL_Simples(uMM()->US_LOGIN,
                      QStringLiteral("UNIFICOU PACIENTES: ") +
                          QString::number(Atual(delta, "NMATRICULA_ANT").toLongLong()) + QStringLiteral(" - ") +
                          unificou.newValue().toString() + QStringLiteral(" -> ") + Texto(Atual(delta, "NMATRICULA")) +
                          QStringLiteral(" - ") + Texto(Atual(delta, "NOME")));
}

} // namespace

// Builds the providers first, then publishes their datasets through the cds pointers, then
// connects the dataset events, which need those pointers. The handlers capture `this`, so they
// rely on the Tdm outliving the datasets and providers.
void Tdm::CriaDadosPaciente()
{
    // Both patient providers share this class and table. They are separate because each numbers
    // its rows from a different sequence and does different work after the save.
    const TClasse_Base &cadsocial = TCadsocial::Class();
    Paciente = CriaDataSetProvedor(*this, QStringLiteral("Paciente"), cadsocial, QStringLiteral("CADSOCIAL"), *Conexao,
                                   TRetornoProvedor::DevolveAoCliente);
    Paciente.dsp->events().beforeUpdateRecord.connect([this](data::Provider &, data::DataSet &,
                                                             data::DeltaDataSet &delta, data::UpdateKind tipo,
                                                             bool &) { NumeraPaciente(*this, delta, tipo); });
    Paciente.dsp->events().afterUpdateRecord.connect(
        [this](data::Provider &, data::DataSet &, data::DeltaDataSet &delta, data::UpdateKind tipo) {
            // Only a change has old values to compare, so history, log and merge note are for
            // Modify alone. The handler calls Log itself; the other providers here are handed to
            // Audita.
            if (tipo == data::UpdateKind::Modify) {
                HistoricoSetor(delta);
                Log(uMM()->US_LOGIN, QStringLiteral("CADSOCIAL"), tipo, delta);
                NotaUnificacao(*this, delta);
            }
            // New patients can name a family too, so the household is checked on inserts as well
            // as on changes.
            if (tipo != data::UpdateKind::Delete)
                Domicilio(*this, delta);
        });

    Flutuante = CriaDataSetProvedor(*this, QStringLiteral("Flutuante"), cadsocial, QStringLiteral("CADSOCIAL"),
                                    *Conexao, TRetornoProvedor::DevolveAoCliente);
    Flutuante.dsp->events().beforeUpdateRecord.connect([](data::Provider &, data::DataSet &, data::DeltaDataSet &delta,
                                                          data::UpdateKind tipo,
                                                          bool &) { NumeraFlutuante(delta, tipo); });
    Audita(Flutuante);

    // Must stay the same name NumeraPaciente passes to Guarda, or rows waiting with number 0 would
    // not find their patient.
    const QString mestre = QStringLiteral("CADSOCIAL");
    PacUni = CriaDataSetProvedor(*this, QStringLiteral("PacUni"), TCadsocial_caduni::Class(),
                                 QStringLiteral("CADSOCIAL_CADUNI"), *Conexao, TRetornoProvedor::DevolveAoCliente);
    ChaveDoMestre(PacUni, QStringLiteral("NMATRICULA"), mestre, TQuandoChave::Zero);
    Audita(PacUni);
    // Made without a dataset of its own: only the provider is published, as dspPacUso, for a
    // dataset made elsewhere to use.
    PacUso = CriaProvedor(*this, QStringLiteral("PacUso"), TCadsocial_continuo::Class(),
                          QStringLiteral("CADSOCIAL_CONTINUO"), *Conexao, TRetornoProvedor::DevolveAoCliente);
    ChaveDoMestre(PacUso, QStringLiteral("NMATRICULA"), mestre, TQuandoChave::Zero);
    Audita(PacUso);
    PacFot = CriaDataSetProvedor(*this, QStringLiteral("PacFot"), TFotos::Class(), QStringLiteral("FOTOS"), *CnxFoto,
                                 TRetornoProvedor::DevolveAoCliente);
    // The photo is saved by a call of its own right after the patient: a patient number of
    // this save, else the number of the last patient save that committed.
    PacFot.dsp->events().beforeUpdateRecord.connect(
        [this](data::Provider &, data::DataSet &, data::DeltaDataSet &delta, data::UpdateKind tipo, bool &) {
            data::Field &numero = Campo(delta, "NMATRICULA");
            // A photo that already carries a patient number keeps it, and changes and deletions
            // pass untouched.
            if (tipo != data::UpdateKind::Insert || !CumpreQuando(ValorAtual(numero), TQuandoChave::Zero))
                return;
            std::optional<qint64> n = Chaves.Gerada(QStringLiteral("CADSOCIAL"), 0);
            if (!n)
                n = Chaves.UltimoPacienteConfirmado();
            // With neither number at hand the save has to fail, or the photo would be stored under
            // patient 0.
            if (n)
                numero.setNewValue(*n);
            else
                throw data::Error(QStringLiteral("A foto não tem paciente: grave o paciente antes da foto."));
        });
    Audita(PacFot);
    PacFields =
        CriaDataSetProvedor(*this, QStringLiteral("PacFields"), TCadsocial_obrigatorios::Class(),
                            QStringLiteral("CADSOCIAL_OBRIGATORIOS"), *Conexao, TRetornoProvedor::DevolveAoCliente);
    Audita(PacFields);

    // These pointers name the same datasets the pairs hold, not copies. They are set before any
    // event is connected because the lines below dereference them.
    cdsPaciente = Paciente.cds, cdsFlutuante = Flutuante.cds, cdsPacUni = PacUni.cds, cdsPacFot = PacFot.cds;
    cdsPacFields = PacFields.cds, dspPacUso = PacUso.dsp;

    PreparaPacienteResidente(*cdsPaciente);

    // ---- the floating patient: no sector, plan or revision rule; stays floating ----
    cdsFlutuante->events().onNewRecord.connect([](data::DataSet &ds) { NovoPacienteComum(ds, QStringLiteral("T")); });
    cdsFlutuante->events().afterEdit.connect([this](data::DataSet &ds) { DepoisDeEditar(*this, ds); });
    cdsFlutuante->events().onCalcFields.connect([](data::DataSet &ds) { CalculaIdade(ds); });
    // An edit through this dataset sets the floating mark again, whatever the row held before; a
    // new row has it from NovoPacienteComum.
    cdsFlutuante->events().beforePost.connect([](data::DataSet &ds) {
        if (ds.state() == data::DataSetState::Edit) {
            Campo(ds, "DT_ALTEROU").setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
            Campo(ds, "FLG_FLUTUANTE").setValue(QStringLiteral("T"));
        }
        Campo(ds, "NOME_FONETICO").setValue(Fonetica(Campo(ds, "NOME").asString(), false));
    });

    // ---- companions ----
    cdsPacUni->events().onNewRecord.connect([this](data::DataSet &ds) {
        // An existing patient gives a companion row its number at once, say 340. While the patient
        // is new or not open the row gets 0, and the save replaces it with the number just
        // generated.
        const data::Field *numero =
            cdsPaciente->isActive() ? cdsPaciente->findField(QStringLiteral("NMATRICULA")) : nullptr;
        Campo(ds, "NMATRICULA").setValue(numero && !numero->isNull() ? numero->value() : QVariant(0));
        const data::Field *unidade = cdsUA->isActive() ? cdsUA->findField(QStringLiteral("CD_UNIDADE")) : nullptr;
        Campo(ds, "CD_UNIDADE").setValue(unidade ? unidade->value() : QVariant());
    });
    // The photo starts at 0 even when the patient already has a number; unless the screen writes
    // one, the handler of the PacFot provider finds it at the save.
    cdsPacFot->events().onNewRecord.connect([](data::DataSet &ds) { Campo(ds, "NMATRICULA").setValue(0); });
}

// The resident's rules in one place, connected to cdsPaciente and to each dataset
// CriaPacienteDaTela makes, so a rule changed here holds for both.
void Tdm::PreparaPacienteResidente(data::ClientDataSet &Dados)
{
    // IDADE is no column of the table: it has to be added before the dataset opens so that
    // CalculaIdade finds it to fill.
    Dados.events().beforeOpen.connect([](data::DataSet &ds) {
        TClasse_Base::AddFieldsCalculated(ds, QStringLiteral("IDADE"), TFieldType::ftString, 20);
    });
    Dados.events().onNewRecord.connect([](data::DataSet &ds) {
        NovoPacienteComum(ds, QStringLiteral("F"));
        Campo(ds, "ESUS_SITUACAO").setValue(QStringLiteral("S"));
    });
    Dados.events().afterEdit.connect([this](data::DataSet &ds) { DepoisDeEditar(*this, ds); });
    Dados.events().onCalcFields.connect([](data::DataSet &ds) { CalculaIdade(ds); });
    Dados.events().beforePost.connect([this](data::DataSet &ds) { AntesDeGravarPaciente(*this, ds); });
}

// Gives a screen its own patient rows, owned by `Dono`, so that it does not move or refill
// cdsPaciente. New rows of cdsPacUni still take their number from cdsPaciente, not from the
// dataset made here.
data::ClientDataSet *Tdm::CriaPacienteDaTela(base::Component &Dono, const QString &Nome)
{
    auto *dados = Dono.create<data::ClientDataSet>(Nome);
    // The fields of the rows loaded with the class's rules, as cdsPaciente has them.
    dados->events().beforeOpen.connect([](data::DataSet &ds) {
        TClasse_Base::AddFields(ds);
        TCadsocial::Class().SetFieldsProperties(ds);
    });
    // Saving goes through the provider of cdsPaciente, so numbering, history, log and household
    // work the same for these rows.
    LigaGravacao(*dados, *Paciente.dsp);
    PreparaPacienteResidente(*dados);
    return dados;
}
