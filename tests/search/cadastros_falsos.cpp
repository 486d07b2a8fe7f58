/*
 * Builds one form class per entry of a name table and registers each under its name. The saves to
 * run on "btnSalvar" sit in one process-wide map keyed by class name, which the forms read only at
 * the click, so a save can be set before or after its form opens.
 */
#include "cadastros_falsos.h"

#include "core/shell/u_registro_telas.h"
#include "platform/web/button.h"
#include "platform/web/displays.h"
#include "platform/web/inputs.h"

#include <map>
#include <mutex>

namespace searchtest {
namespace {

std::mutex guarda;
std::map<QString, std::function<void()>> salvamentos;

// Returns a copy, so the lock is released before the save runs; a save may then call AoSalvar
// without deadlocking on the mutex.
std::function<void()> Salvamento(const QString &classe)
{
    std::lock_guard lock(guarda);
    const auto it = salvamentos.find(classe);
    return it == salvamentos.end() ? std::function<void()>() : it->second;
}

// The position is the N of the form's name: TfrmPaciente, at 3, is "frmFalso3", so reordering
// renames the forms.
const char *const Classes[] = {"TfrmMunicipios",         "TfrmBairros",          "TfrmLogradouros", "TfrmPaciente",
                               "TfrmPaciente_Flutuante", "TfrmUnifica_Pacientes"};

// N tells the classes apart: the registry knows whether a class is open by its C++ type.
template <int N> class TCadastroFalso : public web::Form {
public:
    static QString Classe() { return QString::fromLatin1(Classes[N]); }

    TCadastroFalso()
    {
        setName(QStringLiteral("frmFalso") + QString::number(N));
        setText(Classe());
        lblTag = add<web::Label>(QStringLiteral("lblTag"));
        edPaciente = add<web::Edit>(QStringLiteral("edPaciente"));
        edDe = add<web::Edit>(QStringLiteral("edDe"));
        edPara = add<web::Edit>(QStringLiteral("edPara"));
        auto *salvar = add<web::Button>(QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));
        auto *fechar = add<web::Button>(QStringLiteral("btnFechar"), QStringLiteral("Fechar"));
        // Read when shown, as a tag set by the opener comes after the constructor.
        shown().connect([this] { lblTag->setText(QString::number(tag())); });
        salvar->clicked().connect([this] {
            if (const std::function<void()> salva = Salvamento(Classe()))
                salva();
            close();
        });
        fechar->clicked().connect([this] { close(); });
    }
    web::Label *lblTag;
    web::Edit *edPaciente, *edDe, *edPara;
};

template <int... N> void Registra(std::integer_sequence<int, N...>)
{
    (RegistroTelas().Registra<TCadastroFalso<N>>(TCadastroFalso<N>::Classe()), ...);
}

} // namespace

void RegistraCadastrosFalsos()
{
    // The count comes from the table: six names give N from 0 to 5.
    Registra(std::make_integer_sequence<int, int(std::size(Classes))>());
}

void AoSalvar(const QString &classe, std::function<void()> salvar)
{
    std::lock_guard lock(guarda);
    // An empty function stays in the map, and the click skips it as if none were set.
    salvamentos[classe] = std::move(salvar);
}

void EsqueceSalvamentos()
{
    std::lock_guard lock(guarda);
    salvamentos.clear();
}

} // namespace searchtest
