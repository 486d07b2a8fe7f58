#include "app/u_registro.h"

#include "bloodbank/u_dm_banco_sangue.h"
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
#include "core/u_registro_telas.h"
#include "platform/web/registry.h"
#include "reports/ReportClass.h"

void RegistraAplicacao(web::ApplicationRegistry &registro)
{
    // Every session makes its data modules in this order, the blood-bank one fourth and Tdm
    // last, then the main form.
    registro.registerModule<TdmImg>();
    registro.registerModule<TdmConexao>();
    registro.registerModule<TdmLista>();
    registro.registerModule<TdmBS>();
    registro.setMainForm<TMainForm>();
    registro.registerModule<Tdm_FuncUniDBGrid>();
    registro.registerModule<Tdm>();
    registro.setMainModule<TuMM>();
    registro.setExceptionHook(&TUniServerModule::UniGUIServerModuleException);

    // The screens the menus and search dialogs open by class name.
    RegistroTelas().Registra<TfrmPerfis>(QStringLiteral("TfrmPerfis"));
    RegistroTelas().Registra<TfrmUsuarios>(QStringLiteral("TfrmUsuarios"));

    // Every session prints through its report object, working in the session's cache folder.
    RegistroTelas().RegistraRelatorio(
        [](const QString &Caminho) { return std::make_unique<TReportClassLocal>(Caminho); });
}
