/*
 * Turns a choice of patients into label rows and prints them. On show, the form loads its
 * template; on print, it checks the two quantities and the range or list, opens cdsRel empty,
 * reads the patients into the shared cdsAux and copies each one as often as asked. Filler rows
 * with negative numbers then push the first label to its position, helped by the index on
 * NMATRICULA. A hook run before each label band hides the captions on those fillers. Both cdsRel
 * and cdsAux are closed again whichever way the print ends.
 */
#include "patients/f_etiqueta_paciente.h"

#include "core/data/u_dm_principal.h"
#include "core/routines/u_mensagens.h"
#include "core/shell/MainModule.h"
#include "patients/u_modelos_pacientes.h"
#include "patients/u_numero_paciente.h"
#include "tables/u_classe_base.h"
#include "tables/u_classe_cadsocial.h"

#include <QScopeGuard>

namespace {

// Passed both to the print and to the layout manager; the two must agree for a layout saved under
// this key to be the one printed.
const QString OrigemEtiqueta = QStringLiteral("ETQPAC");
// Marks a filler row in PRONTUARIO; LinhaDePaciente recognises fillers by this text alone.
const QString Preenchimento = QStringLiteral(".");

// Drops the first two letters of the name to build the others: "seCopias" gives "pnCopias" and
// "lblCopias". A name passed here therefore needs a two-letter prefix.
web::Edit *CaixaNumero(web::Container &Onde, const QString &Nome, const QString &Rotulo)
{
    auto *linha = Onde.add<web::Panel>(QStringLiteral("pn") + Nome.mid(2));
    linha->setLayout(web::Layout::Row);
    auto *rotulo = linha->add<web::Label>(QStringLiteral("lbl") + Nome.mid(2), Rotulo);
    auto *e = linha->add<web::Edit>(Nome);
    e->setText(QStringLiteral("1"));
    // Seven characters are just enough for 1000000, the highest number Quantidade accepts.
    e->setMaxLength(7);
    rotulo->setFocusControl(e);
    return e;
}

} // namespace

TfrmRel_Paciente_Etiqueta::TfrmRel_Paciente_Etiqueta()
    : TfrmRel_Paciente_Base(QStringLiteral("frmRel_Paciente_Etiqueta"), QStringLiteral(".: Emissão de Etiquetas"), true,
                            QStringLiteral("btnBusca_Unidade"))
{
    lblAviso = tsIntervalo->add<web::Label>(QStringLiteral("lblAviso"));
    auto *pnQuantidades = add<web::Panel>(QStringLiteral("pnQuantidades"));
    seCopias =
        CaixaNumero(*pnQuantidades, QStringLiteral("seCopias"), QStringLiteral("Quantidade de Etiquetas por Paciente:"));
    seInicio = CaixaNumero(*pnQuantidades, QStringLiteral("seInicio"), QStringLiteral("Posição da Primeira Etiqueta:"));
    // Moves the button panel behind the quantities, which were added after it.
    reparent(pnBotoes);

    // Fillers sort before every patient, and a label's group is its patient.
    cdsRel->setIndexFieldNames(QStringLiteral("NMATRICULA"));
    cdsRel->events().beforeOpen.connect([](data::DataSet &ds) {
        // The range and the list read different columns: each open takes its own.
        ds.clearFields();
        TClasse_Base::AddFields(ds);
        TClasse_Base::AddFieldsCalculated(ds, QStringLiteral("ID_PESSOA"), TFieldType::ftInteger, 0);
    });
    // Copies of one patient share a group value and each filler has its own: a filler numbered -2
    // gets ID_PESSOA -2.
    cdsRel->events().onCalcFields.connect([](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("ID_PESSOA"))->setValue(ds.fieldByName(QStringLiteral("NMATRICULA"))->value());
    });
    // Every caption of a label hides on a filler, also in a stored layout that keeps them.
    repRel->Relatorio.hooks().onBeforePrint(QStringLiteral("bndEtiqueta"),
                                            [this](report::Component *, report::Band *b) {
                                                if (!b)
                                                    return;
                                                // Worked out once for the band, since all its
                                                // captions belong to the same row.
                                                const bool paciente = LinhaDePaciente();
                                                for (const auto &c : b->components)
                                                    if (c->kind == report::ComponentKind::Label)
                                                        c->visible = paciente;
                                            });
    shown().connect([this] { UniFormShow(); });
}

void TfrmRel_Paciente_Etiqueta::UniFormShow()
{
    // Registration comes first, because the next line asks for one of the registered templates by
    // name.
    RegistraModelosPacientes();
    repRel->CarregaModelo(ModeloPaciente(QStringLiteral("rpt_etiqueta_paciente.xml")));
    MostraInicio();
}

// Answers true when cdsRel is closed or has no PRONTUARIO, so captions stay visible unless the row
// is known to be a filler.
bool TfrmRel_Paciente_Etiqueta::LinhaDePaciente() const
{
    const data::Field *prontuario = cdsRel->isActive() ? cdsRel->findField(QStringLiteral("PRONTUARIO")) : nullptr;
    return !prontuario || prontuario->asString() != Preenchimento;
}

// Shows whether labels were already printed, but only when the end of the range is read and both
// ends hold the same text, that is, for a single patient. The old notice is cleared first, so an
// unknown or invalid number leaves it blank.
void TfrmRel_Paciente_Etiqueta::PacienteLido(bool Ate)
{
    lblAviso->setText(QString());
    const QString de = edPacienteDe->text().trimmed(), ate = edPacienteAte->text().trimmed();
    if (!Ate || ate.isEmpty() || de != ate)
        return;
    const auto numero = NumeroPaciente(ate);
    if (!numero)
        return;
    const QVariantMap linha =
        dm()->LeValores(QStringLiteral("SELECT NR_ORDEM FROM CADSOCIAL WHERE NMATRICULA = :NMATRICULA"),
                        {{QStringLiteral("NMATRICULA"), *numero}});
    if (linha.isEmpty())
        return;
    const int impressas = linha.value(QStringLiteral("NR_ORDEM")).toInt();
    lblAviso->setText(impressas != 0
                          ? QStringLiteral("Já foram impressas %1 etiqueta(s) para este paciente!").arg(impressas)
                          : QStringLiteral("Ainda não foram impressas etiquetas para este paciente!"));
}

// Uses the label query for its columns only: the range 0 to 0 is not meant to bring patients, and
// emptyDataSet drops whatever came. Closing first makes beforeOpen rebuild the fields.
void TfrmRel_Paciente_Etiqueta::AbreVazio()
{
    cdsRel->close();
    dm()->Carrega(*cdsRel, TCadsocial::Class().Get_SQL(14),
                  {{QStringLiteral("NMATRICULA1"), 0},
                   {QStringLiteral("NMATRICULA2"), 0},
                   {QStringLiteral("CD_UNIDADE"), UnidadeAtual()}});
    cdsRel->emptyDataSet();
}

std::optional<int> TfrmRel_Paciente_Etiqueta::Quantidade(web::Edit &Edit, const QString &Nome)
{
    // Empty or non-numeric text leaves ok false and is refused like a number out of range.
    bool ok = false;
    const int n = Edit.text().trimmed().toInt(&ok);
    if (ok && n >= 1 && n <= 1000000)
        return n;
    MostraMensagem(Nome + QStringLiteral(" deve ser um número de 1 a 1000000!"), TipoMensagem::Informacao);
    Edit.setFocus();
    return std::nullopt;
}

void TfrmRel_Paciente_Etiqueta::btnImprimirClick()
{
    // Declared before the first check, so that cdsRel is closed on every return below.
    const auto fecha = qScopeGuard([this] {
        cdsRel->close();
        if (!NaLista()) {
            edPacienteAte->setFocus();
            btnImprimir->setFocus();
        }
    });
    const auto copias = Quantidade(*seCopias, QStringLiteral("A quantidade de etiquetas por paciente"));
    if (!copias)
        return;
    const auto inicio = Quantidade(*seInicio, QStringLiteral("A posição da primeira etiqueta"));
    if (!inicio)
        return;
    QString sql;
    QVariantMap parametros{{QStringLiteral("CD_UNIDADE"), UnidadeAtual()}};
    if (NaLista()) {
        const auto numeros = ListaInformada();
        if (!numeros)
            return;
        // Statement 18 gets its WHERE and ORDER BY here, so its text must end where a WHERE can
        // follow; statement 14 takes the range as parameters instead.
        sql = TCadsocial::Class().Get_SQL(18) + QStringLiteral("WHERE ") +
            CondicaoDaLista(QStringLiteral("P.NMATRICULA"), *numeros, parametros) +
            QStringLiteral(" ORDER BY P.NMATRICULA");
    } else {
        const auto faixa = FaixaInformada();
        if (!faixa)
            return;
        sql = TCadsocial::Class().Get_SQL(14);
        parametros.insert(QStringLiteral("NMATRICULA1"), faixa->first);
        parametros.insert(QStringLiteral("NMATRICULA2"), faixa->second);
    }
    // Has to precede the pairing of columns: opening recreates the fields of cdsRel, so the
    // pointers in pares hold for this opening only.
    AbreVazio();
    data::ClientDataSet &lidos = *dm()->cdsAux;
    // cdsAux belongs to the main data module and is shared, so it is not left open.
    const auto fechaLidos = qScopeGuard([&lidos] { lidos.close(); });
    dm()->Carrega(lidos, sql, parametros);
    // By name: a stored query or a schema change may order the columns otherwise.
    QList<std::pair<const data::Field *, data::Field *>> pares;
    // Columns that cdsRel lacks are skipped, as are its calculated ones, which onCalcFields fills.
    for (const data::Field *origem : lidos.fields())
        if (data::Field *destino = cdsRel->findField(origem->fieldName()); destino && !destino->isCalculated())
            pares.append({origem, destino});
    for (lidos.first(); !lidos.eof(); lidos.next())
        for (int i = 0; i < *copias; ++i) {
            cdsRel->append();
            for (const auto &[origem, destino] : pares)
                destino->setValue(origem->value());
            cdsRel->post();
        }
    // A first position of 4 adds -1, -2 and -3, which sort ahead of the patients and take three
    // places; a position of 1 adds none.
    for (int i = 1; i < *inicio; ++i) {
        cdsRel->append();
        cdsRel->fieldByName(QStringLiteral("NMATRICULA"))->setValue(-i);
        cdsRel->fieldByName(QStringLiteral("PRONTUARIO"))->setValue(Preenchimento);
        cdsRel->post();
    }
    // Rows of patients, not the fillers alone, make a print.
    if (lidos.isEmpty()) {
        MostraMensagem(QStringLiteral("Não há dados para impressão!"), TipoMensagem::Informacao);
        return;
    }
    // The cursor still stands on the last row posted; printing starts from the first in index
    // order.
    cdsRel->first();
    repRel->Imprime(QStringLiteral("rpt_etiqueta_paciente"), OrigemEtiqueta);
}

void TfrmRel_Paciente_Etiqueta::btnLayoutClick()
{
    const auto fecha = qScopeGuard([this] { cdsRel->close(); });
    // The layout manager needs the columns but no patients, so the dataset is opened without rows.
    AbreVazio();
    uMM()->AbrirGerenciadorLayout(this, OrigemEtiqueta, QStringLiteral("Etiqueta Paciente"), repRel->Relatorio,
                                  repRel->Relatorio);
}
