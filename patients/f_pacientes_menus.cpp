// The patient screen's doors to the prints, histories and attachments of the patient
// chosen in the list. Each entry opens its screen through the screen registry, filled
// with the chosen patient; an entry whose screen is not registered (not built into this
// installation) stays hidden, and a menu button with no entry left hides too.
#include "patients/f_pacientes.h"

#include "core/routines/u_mensagens.h"
#include "core/shell/u_registro_telas.h"

#include <functional>

namespace {

// The chosen row of cdsLista as plain text. CriaMenus fills it anew at each click and hands it to
// the entry's prepara, so the setup functions never touch the dataset. The initializer there is
// positional, so the order of these fields must match it.
struct TPaciente {
    QString Numero, Nome, Nascimento, Segmento, Area, Microarea, Familia;
};

struct TEntrada {
    const char *item;    // the menu item's name ("" for the attachments button)
    const char *legenda; // its caption
    const char *tela;    // the screen's class
    qint64 tag;
    // When true, the click stops with a message if the list has no row to work on.
    bool precisaPaciente;
    // Fills the opened screen's controls from the patient. It may be empty, as for Listagem, and
    // is tested before the call.
    std::function<void(web::Form &, const TPaciente &)> prepara;
};

void Define(web::Form &Tela, const char *Controle, const QString &Texto)
{
    DefineTextoTela(Tela, QLatin1String(Controle), Texto);
}

// The registration form, the ID card and the label print a range of patients: this one.
void Faixa(web::Form &Tela, const TPaciente &P)
{
    // A range of one: both ends get the same number and name, so patient 120 prints from 120 to
    // 120.
    Define(Tela, "edPacienteDe", P.Numero);
    Define(Tela, "edPacienteAte", P.Numero);
    Define(Tela, "dePacienteDe", P.Nome);
    Define(Tela, "dePacienteAte", P.Nome);
}

// Shared by the histories that show the birth date. The other two have their own lambdas, which
// set fewer controls.
void Historico(web::Form &Tela, const TPaciente &P)
{
    Define(Tela, "edPaciente", P.Numero);
    Define(Tela, "edNome", P.Nome);
    Define(Tela, "edNascimento", P.Nascimento);
}

const TEntrada Impressoes[] = {
    {"mnuListagem", "Listagem", "TfrmRel_Pacientes", 0, false, {}},
    {"mnuFichaCadastral", "Ficha Cadastral", "TfrmRel_Paciente_Ficha_Cadastral", 0, true, Faixa},
    {"mnuFichaFamiliar", "Ficha Familiar", "TfrmRel_Ficha_Familiar", 0, true,
     [](web::Form &Tela, const TPaciente &P) {
         Define(Tela, "edPaciente_De", P.Numero);
         Define(Tela, "edPaciente_Ate", P.Numero);
         Define(Tela, "edNomePaciente_De", P.Nome);
         Define(Tela, "edNomePaciente_Ate", P.Nome);
         Define(Tela, "edSegmento", P.Segmento);
         Define(Tela, "edArea", P.Area);
         Define(Tela, "edMicroArea", P.Microarea);
         Define(Tela, "edFamilia", P.Familia);
         // The range boxes are locked, because the segment, area, microarea and family set above
         // belong to this one patient. A group that the screen lacks is skipped.
         for (const char *faixa : {"gbPacienteDe", "gbPacienteAte"})
             if (auto *c = Tela.find<web::Control>(QLatin1String(faixa)))
                 c->setEnabled(false);
     }},
    {"mnuCarteirinha", "Carteirinha", "TfrmRel_Paciente_Carteirinha", 0, true, Faixa},
    {"mnuEtiqueta", "Etiqueta", "TfrmRel_Paciente_Etiqueta", 0, true, Faixa},
};

const TEntrada Historicos[] = {
    {"mnuAtendimentos", "Atendimentos", "TfrmPaciente_Historico_Fichas", 0, true, Historico},
    {"mnuMedicamentos", "Medicamentos", "TfrmPaciente_Historico_Produtos", 0, true, Historico},
    {"mnuAgendamentos", "Agendamentos", "TfrmPaciente_Historico_Agendamento", 0, true,
     [](web::Form &Tela, const TPaciente &P) {
         Define(Tela, "edPaciente", P.Numero);
         Define(Tela, "edNome", P.Nome);
     }},
    {"mnuEnderecos", "Endereços", "TfrmPaciente_Historico_Endereco", 0, true,
     [](web::Form &Tela, const TPaciente &P) { Define(Tela, "edPaciente", P.Numero); }},
};

// The item name is empty because this entry belongs to no menu: CriaMenus connects it straight to
// btnAnexos.
const TEntrada Anexos = {"", "Anexos", "TfrmAnexos_Paciente", 1, true, [](web::Form &Tela, const TPaciente &P) {
                             Define(Tela, "edPaciente", P.Numero);
                             Define(Tela, "edNome", P.Nome);
                         }};

} // namespace

// Needs the three buttons already created, so CriaBotoes calls it last. The click handlers keep
// references to the table entries, which works because those tables have static storage.
void TfrmPaciente::CriaMenus()
{
    const auto abre = [this](const TEntrada &e) {
        if (e.precisaPaciente && !PacienteEscolhido())
            return;
        // A closed list gives empty text instead of a field read. Listagem depends on this, since
        // it may open with no patient chosen.
        const auto valor = [this](const char *coluna) {
            return cdsLista->isActive() ? cdsLista->fieldByName(QLatin1String(coluna))->asString() : QString();
        };
        const TPaciente p{valor("NMATRICULA"), valor("NOME"), valor("DATANASCIMENTO"), valor("SEGMENTO"),
                          valor("AREA"),       valor("MICROAREA"), valor("FAMILIA")};
        // The family form needs both codes. With microarea "03" and a blank family the user gets
        // the message and no screen opens.
        if (QLatin1String(e.tela) == QLatin1String("TfrmRel_Ficha_Familiar") &&
            (p.Microarea.trimmed().isEmpty() || p.Familia.trimmed().isEmpty())) {
            Mensagem(QStringLiteral("O paciente selecionado não está vinculado à uma Microárea/Família!"),
                     TipoMensagem::Informacao);
            return;
        }
        // The callback holds e and p by reference, so it relies on being run before this call
        // returns.
        MostraTelaModal(QLatin1String(e.tela), e.tag, QString(), [&](web::Form &tela) {
            if (e.prepara)
                e.prepara(tela, p);
        });
    };
    pmImprimir = pnBotoes->add<web::PopupMenu>(QStringLiteral("pmImprimir"));
    for (const TEntrada &e : Impressoes)
        pmImprimir->addItem(QLatin1String(e.item), QString::fromUtf8(e.legenda))->clicked().connect([abre, &e] {
            abre(e);
        });
    btnImprimirMenu->setDropdownMenu(pmImprimir);
    pmHistorico = pnBotoes->add<web::PopupMenu>(QStringLiteral("pmHistorico"));
    for (const TEntrada &e : Historicos)
        pmHistorico->addItem(QLatin1String(e.item), QString::fromUtf8(e.legenda))->clicked().connect([abre, &e] {
            abre(e);
        });
    btnHistorico->setDropdownMenu(pmHistorico);
    btnAnexos->clicked().connect([abre] { abre(Anexos); });
}

// Looks the items up by the names CriaMenus gave them and dereferences both menus, so it must run
// after that method.
void TfrmPaciente::MostraEntradasRegistradas()
{
    const auto mostra = [](web::PopupMenu &Menu, web::Control &Botao, const auto &Entradas) {
        bool alguma = false;
        for (const TEntrada &e : Entradas) {
            // Asked for every entry, even once one is found, because each item needs its own
            // visibility. With one history registered out of four, three items hide and the button
            // stays.
            const bool registrada = RegistroTelas().Registrada(QLatin1String(e.tela));
            Menu.item(QLatin1String(e.item))->setVisible(registrada);
            alguma = alguma || registrada;
        }
        Botao.setVisible(alguma);
    };
    mostra(*pmImprimir, *btnImprimirMenu, Impressoes);
    mostra(*pmHistorico, *btnHistorico, Historicos);
    btnAnexos->setVisible(RegistroTelas().Registrada(QLatin1String(Anexos.tela)));
}

// "Chosen" means the current row of cdsLista. The method shows the message itself, so a caller
// only has to stop on false.
bool TfrmPaciente::PacienteEscolhido()
{
    if (TemLinhas(*cdsLista))
        return true;
    Mensagem(QStringLiteral("Primeiro selecione um paciente!"), TipoMensagem::Informacao);
    return false;
}
