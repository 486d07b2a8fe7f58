/*
 * Prints the registration form of a range of patients by one of two routes. When the user's
 * QVX_REPORTS is "N", a report module created for the occasion prints within the application;
 * otherwise a job description goes to the report program, and the protocol it returns selects the
 * result to show. Parametros supplies the unit and municipality to both routes, and also serves
 * the layout button.
 */
#include "patients/f_ficha_cadastral.h"

#include "core/data/u_dm_principal.h"
#include "core/routines/u_mensagens.h"
#include "core/routines/u_trata_erros.h"
#include "core/shell/MainModule.h"
#include "patients/udm_ficha_cadastral.h"
#include "platform/web/session.h"
#include "reports/clSrvReports.h"

#include <QScopeGuard>

namespace {

// Gives 0 when the dataset is closed or empty or lacks the column, so callers need no checks of
// their own but cannot tell a missing value from a stored 0.
int Inteiro(const data::ClientDataSet &Dados, const QString &Coluna)
{
    const data::Field *f = Dados.isActive() && !Dados.isEmpty() ? Dados.findField(Coluna) : nullptr;
    return f ? f->asInteger() : 0;
}

} // namespace

TfrmRel_Paciente_Ficha_Cadastral::TfrmRel_Paciente_Ficha_Cadastral()
    : TfrmRel_Paciente_Base(QStringLiteral("frmRel_Paciente_Ficha_Cadastral"),
                            QStringLiteral(".: Emissão de Ficha Cadastral"), false)
{
    btnLayout->setText(QString());
    btnLayout->setIcon(QStringLiteral("bs-editar"));
    shown().connect([this] { UniFormShow(); });
}

void TfrmRel_Paciente_Ficha_Cadastral::UniFormShow()
{
    edPacienteDe->setFocus();
}

// Leaves the patient range unset; btnImprimirClick fills it in for direct printing, and the layout
// manager needs none.
pdmFichaCadastral TfrmRel_Paciente_Ficha_Cadastral::Parametros() const
{
    Tdm *d = dm();
    pdmFichaCadastral p;
    p.pGeral._ConQVX = d->ConexaoFD;
    p.pGeral._ConREP = d->CnxRepFD;
    p.pGeral._ConFoto = d->CnxFotoFD;
    p.pGeral._Unidade = Inteiro(*d->cdsUA, QStringLiteral("CD_UNIDADE"));
    p.pGeral._Municipio = Inteiro(*d->cdsCliente, QStringLiteral("CONT"));
    p.pGeral._Titulo = text();
    return p;
}

// Describes the print as named values, with the range kept as text. Without a main module or a
// session the user and cache entries are still written, but empty, so the set of names stays the
// same.
TJsonTrabalho TfrmRel_Paciente_Ficha_Cadastral::Trabalho(const QString &De, const QString &Ate) const
{
    const TuMM *mm = uMM();
    const pdmFichaCadastral p = Parametros();
    web::Session *s = web::Session::current();
    // The writer escapes every backslash of a path itself.
    TJsonTrabalho t;
    t.AdicionaTexto(QStringLiteral("ProtocoloImpressao"), QString())
        .AdicionaTexto(QStringLiteral("caminho"), PastaModulo())
        .AdicionaTexto(QStringLiteral("RELATORIO"), Tdmr_ficha_cadastral::Chave)
        .AdicionaTexto(QStringLiteral("LAYOUT"), dm()->getSRVLayout(QString(), Tdmr_ficha_cadastral::Origem))
        .AdicionaTexto(QStringLiteral("CODUSR"), mm ? mm->US_CODIGO : QString())
        .AdicionaTexto(QStringLiteral("USUARIO"), mm ? mm->US_NOME : QString())
        .AdicionaTexto(QStringLiteral("LOGIN"), mm ? mm->US_LOGIN : QString())
        .AdicionaTexto(QStringLiteral("IDCERT"), QString())
        .AdicionaTexto(QStringLiteral("CACHE"), s ? s->cacheFolder() : QString())
        .AdicionaNumero(QStringLiteral("Unidade"), p.pGeral._Unidade)
        .AdicionaNumero(QStringLiteral("Municipio"), p.pGeral._Municipio)
        .AdicionaTexto(QStringLiteral("Chave"), Tdmr_ficha_cadastral::Chave)
        .AdicionaTexto(QStringLiteral("Titulo"), text())
        .AdicionaTexto(QStringLiteral("PacienteDe"), De)
        .AdicionaTexto(QStringLiteral("PacienteAte"), Ate);
    return t;
}

void TfrmRel_Paciente_Ficha_Cadastral::btnImprimirClick()
{
    // Serves as the check only: the range is then read again as text, the form in which both
    // routes take it.
    if (!FaixaInformada())
        return;
    const QString de = edPacienteDe->text().trimmed(), ate = edPacienteAte->text().trimmed();
    TuMM *mm = uMM();
    // Only an explicit "N" prints here; another value, or no main module, goes to the report
    // program.
    if (mm && mm->QVX_REPORTS == u"N") {
        pdmFichaCadastral p = Parametros();
        p._PacienteDe = de;
        p._PacienteAte = ate;
        ComModulo(p, [](Tdmr_ficha_cadastral &Modulo) { Modulo.Imprimir(); });
        return;
    }
    const TJsonTrabalho trabalho = Trabalho(de, ate);
    showMask(QStringLiteral("Gerando relatório"));
    // Takes the mask away on success and on error alike, including an exception not caught below.
    const auto tiraMascara = qScopeGuard([this] { hideMask(); });
    // The mask reaches the page before the program is waited for.
    if (web::Session *s = web::Session::current())
        s->flush();
    QString protocolo;
    // A failed job is reported and ends here, so no result is looked up without a protocol.
    try {
        protocolo = TclRep::getSrvReports(trabalho);
    } catch (const ESrvReports &e) {
        MostraMensagem(e.mensagem(), TipoMensagem::Erro);
        return;
    }
    // Exactly this job's row: with no protocol the user's newest row of an older job would show.
    dm()->MostraSRVRelatorio(QString(), QString(), mm ? mm->US_LOGIN : QString(), protocolo);
}

void TfrmRel_Paciente_Ficha_Cadastral::btnLayoutClick()
{
    ComModulo(Parametros(), [this](Tdmr_ficha_cadastral &Modulo) {
        uMM()->AbrirGerenciadorLayout(this, Tdmr_ficha_cadastral::Origem, text(), Modulo.repRel, Modulo.repRel);
    });
}

// Creates the report module, runs the step on it and destroys it afterwards, even when the step
// throws. The reference is valid only during the step and must not be kept.
void TfrmRel_Paciente_Ficha_Cadastral::ComModulo(const pdmFichaCadastral &Parametros,
                                                 const std::function<void(Tdmr_ficha_cadastral &)> &passo)
{
    auto *modulo = create<Tdmr_ficha_cadastral>(QStringLiteral("dmr_ficha_cadastral"), Parametros);
    const auto libera = qScopeGuard([this, modulo] { destroy(modulo); });
    passo(*modulo);
}
