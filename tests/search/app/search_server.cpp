// The application on 127.0.0.1 for the browser walk of the patient search, in the
// development run (user 1 without a link), on throw-away embedded databases with the demo
// data and the walk's patients. The menu's "Doadores" opens a small donor screen whose
// button opens the patient search and shows the chosen patient; the fake registers of
// cadastros_falsos.h stand for the patient screens. Prints "port N" once it listens; stops
// when its standard input closes.

#include "cadastros_falsos.h"
#include "pacientes_teste.h"
#include "shell_support.h"

#include "core/search/f_pesquisa_paciente.h"
#include "core/shell/u_registro_telas.h"

#include <QGuiApplication>

namespace {

// The caller of the walk: a screen with a patient lookup, as the donor screen has.
class TfrmDoadorTeste : public web::Form {
public:
    TfrmDoadorTeste()
    {
        setName(QStringLiteral("frmDoadorTeste"));
        setText(QStringLiteral("Doador"));
        edPaciente = add<web::Edit>(QStringLiteral("edPaciente"));
        auto *busca = add<web::Button>(QStringLiteral("btnBusca_Paciente"), QStringLiteral("Paciente"));
        busca->clicked().connect([this] {
            TfrmPesq_Paciente *pesquisa = frmPesq_Paciente();
            if (pesquisa->showModal() == web::ModalResult::Ok && pesquisa->cdsLista->isActive() &&
                !pesquisa->cdsLista->isEmpty())
                edPaciente->setText(pesquisa->cdsLista->fieldByName(QStringLiteral("NMATRICULA"))->asString());
        });
    }
    web::Edit *edPaciente;
};

void Pacientes(fb::Connection &saude)
{
    using searchtest::Paciente;
    using M = QMap<QString, QVariant>;
    searchtest::AjustaChavesFoneticas(saude);
    const Paciente pacientes[] = {
        {101, "MARIA DA SILVA", M{{"DATANASCIMENTO", QDate(1980, 5, 10)}, {"CELULAR", "(19)98765-4321"}}},
        {102, "MARIA SILVA SANTOS", M{{"DATANASCIMENTO", QDate(1990, 1, 1)}}},
        {201, "CORES OBITO", M{{"OBITO", "T"}}},
        {202, "CORES GESTANTE", M{{"GESTANTE", "T"}}},
        {203, "CORES MUDOU", M{{"ESUS_SITUACAO", "M"}}},
        {204, "CORES FLUTUANTE", M{{"FLG_FLUTUANTE", "T"}}},
        {205, "CORES COMUM", M{}},
    };
    for (const Paciente &p : pacientes)
        searchtest::InserePaciente(saude, p);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    shelltest::BancosDeTeste bancos;
    Pacientes(bancos.saude.connection());
    TConfigModulo config = shelltest::ConfigDosBancos(bancos);
    config.ModoDesign = true;
    DefineConfigModulo(config);
    // The application's own registrations first, so that the fakes replace them.
    shelltest::Registro();
    searchtest::RegistraCadastrosFalsos();
    RegistroTelas().Registra<TfrmDoadorTeste>(QStringLiteral("TfrmDoadores"));

    return shelltest::ServeAteOFimDaCaminhada(app);
}
