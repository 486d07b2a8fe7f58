/*
 * Loads the session's user record either from the portal's JSON or, in the development run, from
 * the database, and answers the getters from it. CarregaVariaveisGlobais has to run first: it
 * decides m_desenvolvimento, which the getters of the enciphered code and of the locations test on
 * each call.
 */
#include "core/shell/u_dm_conexao.h"

#include "core/routines/ECripto.h"
#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "tables/u_classe_usuarios.h"

TdmConexao::TdmConexao()
{
    setName(QStringLiteral("dmConexao"));
    cdsUser = create<data::ClientDataSet>(QStringLiteral("cdsUser"));
}

bool TdmConexao::CarregaVariaveisGlobais(const QString &strJSON)
{
    Tdm *d = dm();
    for (data::Database *banco : {d->Conexao, d->CnxFoto, d->CnxLog})
        banco->disconnect();
    TuMM *mm = uMM();
    // Both conditions are needed: a design run that was given a JSON text still takes its user
    // from that text.
    m_desenvolvimento = mm->Config().ModoDesign && strJSON.isEmpty();
    cdsUser->close();
    if (!m_desenvolvimento) {
        try {
            cdsUser->loadFromJson(strJSON.toUtf8(), 256, true);
        } catch (const data::Error &) {
            // Not a JSON array of rows: the record stays without data.
        }
        return cdsUser->isActive() && !cdsUser->isEmpty();
    }
    const TBancosSessao &bancos = mm->Config().BancosPadrao;
    _DBCONEXAO = bancos.Banco;
    _LGCONEXAO = bancos.Log;
    _FTCONEXAO = bancos.Fotos;
    mm->CAM_BANCO = _DBCONEXAO;
    mm->CAM_FOTOS = _FTCONEXAO;
    mm->CAM_LOG = _LGCONEXAO;
    // Runs after the locations are stored, because the connection dropped above attaches again
    // with them.
    d->Carrega(*cdsUser, TUsuarios::Class().Get_SQL(TUsuarios::UsuarioDoDesenvolvimento));
    return !cdsUser->isEmpty();
}

QString TdmConexao::Campo(const QString &nome) const
{
    // A closed record or an unknown field gives an empty text, so a getter can be called before a
    // load or after a failed one.
    const data::Field *f = cdsUser->isActive() ? cdsUser->findField(nome) : nullptr;
    return f ? f->asString() : QString();
}

QString TdmConexao::getCODIGO() const
{
    return Campo(QStringLiteral("CODIGO"));
}
QString TdmConexao::getNOME() const
{
    return Campo(QStringLiteral("NOME"));
}
QString TdmConexao::getNOMECOMPLETO() const
{
    return Campo(QStringLiteral("NOMECOMPLETO"));
}
QString TdmConexao::getDE_CARGO() const
{
    return Campo(QStringLiteral("DE_CARGO"));
}

QString TdmConexao::getCODIGO_CRIP() const
{
    // The development user's code is enciphered here under the same general key that
    // LeParametroPortal uses to check CODIGO_CRIP.
    if (m_desenvolvimento)
        return TEvCriptografa(uMM()->Config().Cripto.ChaveGeral).TextToCriptoBin(getCODIGO());
    return Campo(QStringLiteral("CODIGO_CRIP"));
}

namespace {
QString ComBarras(QString local)
{
    // The parameter is a copy, so the row keeps its bars: C:|dados|a.fdb is returned as
    // C:\dados\a.fdb.
    return local.replace(QLatin1Char('|'), QLatin1Char('\\'));
}
} // namespace

QString TdmConexao::getCAMINHODB() const
{
    return m_desenvolvimento ? _DBCONEXAO : ComBarras(Campo(QStringLiteral("CAMINHODB")));
}

QString TdmConexao::getCAMINHOLOG() const
{
    return m_desenvolvimento ? _LGCONEXAO : ComBarras(Campo(QStringLiteral("CAMINHOLOG")));
}

QString TdmConexao::getCAMINHOFOTOS() const
{
    return m_desenvolvimento ? _FTCONEXAO : ComBarras(Campo(QStringLiteral("CAMINHOFOTOS")));
}

TdmConexao *dmConexao()
{
    web::Session *s = web::Session::current();
    return s ? s->module<TdmConexao>() : nullptr;
}
