#include "app/u_registro.h"

#include "core/Main.h"
#include "core/MainModule.h"
#include "core/ServerModule.h"
#include "core/f_perfis.h"
#include "core/f_usuarios.h"
#include "core/u_dm_FuncUniDBGrid.h"
#include "core/u_dm_conexao.h"
#include "core/u_dm_imagens.h"
#include "core/u_dm_listas.h"
#include "core/u_dm_principal.h"
#include "core/u_envio_senha.h"
#include "core/u_registro_telas.h"
#include "platform/web/registry.h"
#include "reports/ReportClass.h"
#include "reports/UnitImpressao.h"
#include "reports/uSelSRVLayout.h"
#include "reports/u_senha_verqalis.h"

void RegistraAplicacao(web::ApplicationRegistry &registro)
{
    // Every session makes its data modules in this order, Tdm last (the blood-bank data
    // module comes fourth, after TdmLista), then the main form.
    registro.registerModule<TdmImg>();
    registro.registerModule<TdmConexao>();
    registro.registerModule<TdmLista>();
    registro.setMainForm<TMainForm>();
    registro.registerModule<Tdm_FuncUniDBGrid>();
    registro.registerModule<Tdm>();
    registro.setMainModule<TuMM>();
    registro.setExceptionHook(&TUniServerModule::UniGUIServerModuleException);

    // The screens the menus and search dialogs open by class name.
    RegistroTelas().Registra<TfrmPerfis>(QStringLiteral("TfrmPerfis"));
    RegistroTelas().Registra<TfrmUsuarios>(QStringLiteral("TfrmUsuarios"));
    // What the report program's results open.
    RegistroTelas().Registra<TUniFormImpressao>(TVisualizadorResultado::Classe());
    RegistroTelas().Registra<TfSelSRVLayout>(TEscolhaLayout::Classe());

    // A saved user's password goes to the document service (nowhere while its address is
    // not set).
    RegistraEnvioSenha([](qint64 IdVerqalis, const QString &Senha) { EnviaSenhaVerqalis(IdVerqalis, Senha); });

    // Every session prints through its report object, working in the session's cache folder.
    RegistroTelas().RegistraRelatorio(
        [](const QString &Caminho) { return std::make_unique<TReportClassLocal>(Caminho); });
}
