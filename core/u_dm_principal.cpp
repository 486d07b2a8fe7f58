/*
 * Sets up a session's main data module: its database connections, the datasets that read and write
 * through them, and the audit insert. The constructor makes the connections first because qrLog is
 * bound to CnxLog, but none is opened there; each gets its parameters in its own before-connect
 * event. The first connect of the main connection then stores the server and database versions in
 * the session's main module and hands the generic error handlers to the providers and client
 * datasets found in the session.
 */
#include "core/u_dm_principal.h"

#include "core/MainModule.h"
#include "core/u_trata_erros.h"
#include "platform/firebird/connection.h"

Tdm::Tdm()
{
    setName(QStringLiteral("dm"));
    Conexao = CriaConexao(QStringLiteral("Conexao"));
    CnxLog = CriaConexao(QStringLiteral("CnxLog"));
    CnxFoto = CriaConexao(QStringLiteral("CnxFoto"));
    ConexaoFD = CriaConexao(QStringLiteral("ConexaoFD"));
    CnxFotoFD = CriaConexao(QStringLiteral("CnxFotoFD"));
    CnxRepFD = CriaConexao(QStringLiteral("CnxRepFD"));
    Conexao->events().afterConnect.connect([this](data::Database &) { ConexaoAfterConnect(); });
    CriaLeitores();
    CriaDadosDaSessao();
    qrLog = create<data::QueryDataSet>(QStringLiteral("qrLog"), CnxLog);
    qrLog->setSQL(QStringLiteral("INSERT INTO LOG (USUARIO, ACAO, TABELA, LOG) \r\nVALUES (:USUARIO, :ACAO, :TABELA, :LOG)"));
}

// Every connection connects on first use with what the session knows by then: its
// locations (CAM_*, settled when the session started) and the installation's logins.
data::Database *Tdm::CriaConexao(const QString &nome)
{
    auto *banco = create<data::Database>(nome);
    // The handler outlives this call, so it holds its own copy of the name; uMM() is asked inside
    // it, at connect time, not while Tdm is being made.
    banco->events().beforeConnect.connect([nome](data::Database &db) {
        const TuMM *mm = uMM();
        const TConfigModulo &c = mm->Config();
        // The name alone picks the database. A name not listed here falls through to the reports
        // database, so a new connection to another one needs its own branch.
        if (nome == u"Conexao" || nome == u"ConexaoFD")
            db.setParams(TConfigModulo::Parametros(mm->CAM_BANCO, c.LoginBanco));
        else if (nome == u"CnxLog")
            db.setParams(TConfigModulo::Parametros(mm->CAM_LOG, c.LoginLog));
        else if (nome == u"CnxFoto" || nome == u"CnxFotoFD")
            db.setParams(TConfigModulo::Parametros(mm->CAM_FOTOS, c.LoginFotos));
        else
            db.setParams(TConfigModulo::Parametros(c.BancoRelatorios, c.LoginRelatorios));
    });
    return banco;
}

void Tdm::ConexaoAfterConnect()
{
    // A reconnection ends here: versions and handlers are settled once, by the first connect.
    if (AtribuiuEventos)
        return;
    TuMM *mm = uMM();
    mm->FB_Versao_Conexao = VersaoFirebirdConexao().trimmed();
    mm->FB_Versao_Banco = VersaoFirebirdBanco().trimmed();
    AtribuiEventosDspCds();
}

QString Tdm::VersaoFirebirdConexao()
{
    return Conexao->connection().serverVersion();
}

QString Tdm::VersaoFirebirdBanco()
{
    const fb::OdsVersion ods = Conexao->connection().odsVersion();
    return NomeVersaoOds(ods.major, ods.minor);
}

QString Tdm::NomeVersaoOds(int major, int minor)
{
    struct Nome {
        int major, minor;
        const char *nome;
    };
    static const Nome nomes[] = {{10, 0, "FireBird 1.0"}, {10, 1, "FireBird 1.5"}, {11, 0, "FireBird 2.0"},
                                 {11, 1, "FireBird 2.1"}, {11, 2, "FireBird 2.5"}, {12, 0, "FireBird 3.0"}};
    // Both numbers must match: 11 and 2 give "FireBird 2.5", while a pair missing from the table,
    // such as 13 and 0, gives "FireBird OSD 13.0".
    for (const Nome &n : nomes)
        if (n.major == major && n.minor == minor)
            return QString::fromLatin1(n.nome);
    return QStringLiteral("FireBird OSD %1.%2").arg(major).arg(minor);
}

// The generic error handlers of the session's providers and client datasets: a refused
// row and a failed post reach the user translated. A dataset that has its own handler
// keeps it.
void Tdm::AtribuiEventosDspCds()
{
    // Set before the owner is checked, so a module without an owner does not try again at the next
    // connect.
    AtribuiuEventos = true;
    const base::Component *sessao = owner();
    if (!sessao)
        return;
    // Only what exists at this moment is reached: the session's modules and their direct
    // components. A module made later gets no handlers from this walk.
    for (const base::Component *modulo : sessao->components())
        for (base::Component *c : modulo->components()) {
            if (auto *dsp = dynamic_cast<data::Provider *>(c); dsp && !dsp->events().onUpdateError) {
                dsp->events().onUpdateError = [](data::Provider &, data::DeltaDataSet &, const std::exception &erro,
                                                 data::UpdateKind, data::UpdateErrorResponse &) {
                    MostraErro(TrataErroAtualizacao(erro));
                };
            } else if (auto *cds = dynamic_cast<data::ClientDataSet *>(c); cds && !cds->providerName().isEmpty()) {
                // The two handlers are tested apart, so a dataset with its own post handler still
                // receives the generic reconcile one.
                if (!cds->events().onPostError)
                    cds->events().onPostError = cdsPostError;
                if (!cds->applyEvents().onReconcileError)
                    cds->applyEvents().onReconcileError = cdsReconcileError;
            }
        }
}

void Tdm::cdsPostError(data::DataSet &, const std::exception &erro, data::ErrorAction &acao)
{
    MostraErro(TrataErroGravacao(erro));
    acao = data::ErrorAction::Abort;
}

void Tdm::cdsReconcileError(data::ClientDataSet &, const QString &, data::UpdateKind tipo, data::ReconcileAction &acao)
{
    acao = AcaoReconciliacao(tipo);
}

Tdm *dm()
{
    // Outside a session there is no module to give, and the answer is null.
    web::Session *s = web::Session::current();
    return s ? s->module<Tdm>() : nullptr;
}
