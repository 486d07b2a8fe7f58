// The start of a session on the main form: the portal's hand-off, the user's rights and
// menus, the municipality's settings and the current health unit.
#include "core/shell/Main.h"

#include "core/routines/ECripto.h"
#include "core/shell/MainModule.h"
#include "core/shell/ServerModule.h"
#include "core/shell/f_escolhe_unidade.h"
#include "core/shell/u_dm_conexao.h"
#include "core/data/u_dm_principal.h"
#include "core/shell/u_parametro_portal.h"
#include "core/routines/u_trata_erros.h"
#include "tables/u_classe_caduni.h"
#include "tables/u_classe_dadosmunicipios.h"
#include "tables/u_classe_usuarios.h"

#include <QDateTime>
#include <QLoggingCategory>

// Every line about how a session began or was refused goes to this one category, so it can be
// filtered or silenced apart from the rest of the log.
Q_LOGGING_CATEGORY(lcSessao, "bs.sessao")

namespace {

const QString somentePeloPortal =
    QStringLiteral("Este módulo só pode ser iniciado pelo sistema principal. A sessão foi encerrada.");
const QString linkExpirado =
    QStringLiteral("Sessão inválida... tempo da sessão expirou.\nAbra o módulo novamente pelo sistema principal.");

// The switch has no default, so compilers that warn about unhandled enumerators can point at a
// mode added later; until it is handled, such a value gives an empty string.
QString NomeModo(TModoInicio modo)
{
    switch (modo) {
    case TModoInicio::Assinado: return QStringLiteral("assinado");
    case TModoInicio::SemAssinatura: return QStringLiteral("sem assinatura");
    case TModoInicio::Design: return QStringLiteral("design");
    }
    return {};
}

// One line per hand-off: never the parameter itself.
void RegistraInicio(const TParametroPortal &p, const QString &codigo, const QString &login, const QString &recusa)
{
    // Without a current session the address is logged as empty instead of reading through a null
    // pointer.
    const web::Session *s = web::Session::current();
    const QString endereco = s ? s->peerAddress().toString() : QString();
    // An empty refusal means success, the same convention VerificaUsuario returns, so its result
    // can be handed on unchanged.
    if (recusa.isEmpty())
        qCInfo(lcSessao).noquote() << "sessão iniciada: modo" << NomeModo(p.Modo) << "código" << codigo << "login"
                                   << login << "endereço" << endereco;
    else
        qCWarning(lcSessao).noquote() << "sessão recusada: modo" << NomeModo(p.Modo) << "código" << codigo << "login"
                                      << login << "endereço" << endereco << "motivo:" << recusa;
}

// The user of an accepted hand-off as USUARIOS has it: present, the same login (trimmed,
// any case), a user and not a profile, and active (a password set). The failed check, or
// empty.
QString VerificaUsuario(const QString &codigo, const QString &login, bool comparaLogin)
{
    // The code is bound as a number; text that is not a number becomes 0 and is looked up as such.
    const QVariantMap u = dm()->LeValores(TUsuarios::Class().Get_SQL(TipoSQL::PorChave), {{QStringLiteral("CODIGO"), codigo.toInt()}});
    if (u.isEmpty())
        return QStringLiteral("usuário não cadastrado");
    // Design mode passes comparaLogin as false and skips only this check; the profile and password
    // checks below still apply to it.
    if (comparaLogin && u.value(QStringLiteral("NOME")).toString().trimmed().compare(login, Qt::CaseInsensitive) != 0)
        return QStringLiteral("login não confere");
    if (u.value(QStringLiteral("FLG_PERFIL")).toString().trimmed().compare(QStringLiteral("S"), Qt::CaseInsensitive) ==
        0)
        return QStringLiteral("código de um perfil");
    if (u.value(QStringLiteral("SENHA")).toString().trimmed().isEmpty())
        return QStringLiteral("usuário inativo");
    return {};
}

} // namespace

void TMainForm::UniFormCreate()
{
    TuMM *mm = uMM();
    const TConfigModulo &config = mm->Config();
    pnCabecalho_Modulo->setVisible(config.ModoDesign);
    const TParametroPortal p = LeParametroPortal(session()->parameters(), config, QDateTime::currentSecsSinceEpoch());
    try {
        if (!p.Aceito()) {
            RegistraInicio(p, p.Codigo, p.Login, p.Recusa);
            // An expired hand-off is also a refusal, but it gets its own text and end page. No
            // else or return follows: the steps below count on Encerra not coming back, here as at
            // the other calls.
            if (p.Expirado)
                mm->Encerra(linkExpirado, web::Session::EndPage::InvalidSession);
            mm->Encerra(somentePeloPortal);
        }
        // The database names are taken only from an accepted hand-off, and ahead of this method's
        // first use of a data module.
        mm->CAM_BANCO = p.Bancos.Banco;
        mm->CAM_LOG = p.Bancos.Log;
        mm->CAM_FOTOS = p.Bancos.Fotos;
        TdmConexao *conexao = dmConexao();
        if (!conexao->CarregaVariaveisGlobais(p.Json)) {
            RegistraInicio(p, p.Codigo, p.Login, QStringLiteral("registro do usuário vazio"));
            mm->Encerra(somentePeloPortal);
        }
        // From here the user is the one CarregaVariaveisGlobais loaded, not the fields of p. The
        // check below looks up US_CODIGO in the database and compares that row's name with
        // p.Login, which ties the two sources together.
        mm->US_LOGIN = conexao->getNOME();
        mm->US_NOME = conexao->getNOMECOMPLETO();
        mm->US_CARGO = conexao->getDE_CARGO();
        mm->US_CODIGO = conexao->getCODIGO();
        mm->US_CODIGO_CRIP = TEvCriptografa(config.Cripto.ChaveGeral).CriptoBinToText(conexao->getCODIGO_CRIP());
        if (const QString recusa = VerificaUsuario(mm->US_CODIGO, p.Login, p.Modo != TModoInicio::Design);
            !recusa.isEmpty()) {
            RegistraInicio(p, mm->US_CODIGO, mm->US_LOGIN, recusa);
            mm->Encerra(somentePeloPortal);
        }
        RegistraInicio(p, mm->US_CODIGO, mm->US_LOGIN, QString());

        pgcFrame->setVisible(false);
        pgcFrame->setTabsVisible(false);
        lblVersion->setText(QStringLiteral("Versão: ") + VersaoModulo() + QStringLiteral(" - Framework: Qt ") +
                            QString::fromLatin1(qVersion()));
        // The order matters: everything is shown, then PermissaoMenu hides the actions the user
        // lacks, then MontaMenuLateral builds the side tree from the actions still visible. Built
        // earlier, the tree would list entries the rights take away.
        MostraMenus(*pmnTopo);
        PermissaoMenu(*pmnTopo, *ActionList1, mm->US_CODIGO.toInt(), QStringLiteral("BS"));
        pmnTopo->setVisible(true);
        MontaMenuLateral();
        menuLateral->fullExpand();
    } catch (const web::Abort &) {
        // This handler stands first so that a deliberate end of the session passes through
        // untouched, without being translated, logged as an error or ended a second time below.
        throw;
    } catch (const std::exception &e) {
        // A session that could not start must not stay with its menu unrestricted.
        const TMensagemErro erro = TrataExcecao(e);
        // This can follow a line that says the session started, because the menus are built after
        // that line is logged.
        RegistraInicio(p, mm->US_CODIGO, mm->US_LOGIN, QStringLiteral("erro: ") + erro.Texto);
        mm->Encerra(erro.Texto, web::Session::EndPage::Exception);
    }
}

void TMainForm::UniFormShow()
{
    uMM()->QVX_MODULO = QStringLiteral("BS");
    Tdm *d = dm();
    // The municipality's settings are loaded again each time the form is shown, while the logo set
    // is opened only if it is not active yet.
    d->Carrega(*d->cdsCliente, TDadosMunicipios::Class().Get_SQL(TDadosMunicipios::Configuracao));
    if (!d->cdsLogo->isActive())
        d->cdsLogo->open();
}

void TMainForm::UniFormAfterShow()
{
    DefineUnidade(true);
}

void TMainForm::actSelecionarEntidadeExecute()
{
    DefineUnidade(false);
}

// Finds the user's units, settles on one, loads it into cdsUA and updates the header. It runs
// after the form shows and again when the user asks to change unit; the flag only decides whether
// the user's own labels are filled too.
void TMainForm::DefineUnidade(bool depoisDeMostrar)
{
    TuMM *mm = uMM();
    Tdm *d = dm();
    // cdsGet_Values is closed before its command text changes, and the parameter is set after the
    // text because CODIGO belongs to the new statement.
    d->cdsGet_Values->close();
    d->cdsGet_Values->setCommandText(TCaduni::Class().Get_SQL(TCaduni::UnidadesDoUsuario));
    d->cdsGet_Values->params().paramByName(QStringLiteral("CODIGO")).setValue(mm->US_CODIGO.toInt());
    d->cdsGet_Values->open();
    QVariant unidade;
    // No unit and several units both go to the chooser. For a single unit the value is read before
    // the close, while the row is still there.
    if (d->cdsGet_Values->recordCount() == 1) {
        // The only unit the user works in is taken at once, without the chooser or an audit row.
        unidade = d->cdsGet_Values->fieldByName(QStringLiteral("CD_UNIDADE"))->value();
        d->cdsGet_Values->close();
    } else {
        d->cdsGet_Values->close();
        TfrmEscolhe_Unidade *escolha = frmEscolhe_Unidade();
        // The chooser needs the user's code before showModal, and its answer is read only once
        // that call has returned.
        escolha->vUsuario_Codigo = mm->US_CODIGO.toInt();
        escolha->showModal();
        unidade = escolha->UnidadeEscolhida();
    }
    // An unset, null or non-numeric value converts to 0, so all of these end the session before
    // cdsUA is touched.
    if (unidade.toInt() == 0)
        mm->Encerra(
            QStringLiteral("Nenhuma unidade de saúde está disponível para este usuário. A sessão foi encerrada."));
    d->Carrega(*d->cdsUA, TCaduni::Class().Get_SQL(TipoSQL::PorChave), {{QStringLiteral("CD_UNIDADE"), unidade}});
    lblUnidade_Atual->setText(d->cdsUA->fieldByName(QStringLiteral("NOMEFANTASIA"))->asString());
    lblCNES->setText(d->cdsUA->fieldByName(QStringLiteral("CNES"))->asString());
    // Name and post stay the same when the unit changes, so they are written only on the first
    // pass.
    if (depoisDeMostrar) {
        lblUsuario->setText(QStringLiteral("Usuário: ") + mm->US_NOME);
        lblCargo->setText(QStringLiteral("Cargo: ") + mm->US_CARGO);
    }
}
