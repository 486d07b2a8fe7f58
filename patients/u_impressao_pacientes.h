#pragma once
// What the patient prints of a range of record numbers share (labels, ID cards, the
// registration form): the two range rows ("Do paciente", "Até o paciente") with the
// number, the name looked up when the number is left and the patient search; for the
// labels and cards also the page of a typed list of numbers; the buttons "Imprimir",
// "Layout" and "Cancelar"; the print dataset cdsRel with its pipeline "Rel" on repRel.
//
// Numbers typed by the user reach a statement only as parameters, and only after they read
// as patient numbers (u_numero_paciente.h): a list is split at its commas and each entry, trimmed, is checked as a
// whole; a bad entry is named to the user ("Número de paciente inválido: " + the entry) and
// nothing is read.
//
// A screen of this kind is made for one print by the patient screens' menus, shown modally
// and freed on return; "Imprimir" BLOCKS while the viewer shows.

#include "core/shell/UniVelantriPanel.h"
#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"
#include "reports/u_relatorio_tela.h"

#include <QList>
#include <QVariantMap>

#include <optional>

// The numbers of a typed list, in the order typed, or the refusal of its first bad entry.
struct TNumerosPacientes {
    QList<qint64> Numeros;
    QString Erro;
};
TNumerosPacientes LeNumerosPacientes(const QString &Lista);
// "NMATRICULA IN (:N1, :N2, ...)" over the numbers, each its own parameter.
QString CondicaoDaLista(const QString &Coluna, const QList<qint64> &Numeros, QVariantMap &Parametros);

class TfrmRel_Paciente_Base : public web::Form {
public:
    web::PageControl *pgcPaginas = nullptr; // only with the list page
    web::TabSheet *tsIntervalo = nullptr;
    web::TabSheet *tsEscolher = nullptr;
    web::Edit *edPacienteDe, *dePacienteDe;
    web::Button *btnBusca_Paciente_De;
    web::Edit *edPacienteAte, *dePacienteAte;
    web::Button *btnBusca_Paciente_Ate;
    web::Edit *edPacientes = nullptr;
    web::Button *btnBuscaLista = nullptr;
    TUniVelantriPanel *pnBotoes;
    web::Button *btnImprimir, *btnLayout, *btnCancelar;

    data::ClientDataSet *cdsRel;
    TRelatorioTela *repRel;

    // Both range numbers checked: the two numbers, or nothing after telling the user
    // (missing first or last number, a number that is no whole number).
    std::optional<std::pair<qint64, qint64>> FaixaInformada();
    // The list page's numbers, or nothing after telling the user (empty list, bad entry).
    std::optional<QList<qint64>> ListaInformada();
    bool NaLista() const { return pgcPaginas && pgcPaginas->activePage() == tsEscolher; }

    // The session's current unit (null outside a settled session).
    static QVariant UnidadeAtual();

protected:
    // ListaPaginas: the range on page tsIntervalo beside page tsEscolher with the list,
    // whose search button is named NomeBuscaLista.
    TfrmRel_Paciente_Base(const QString &Nome, const QString &Legenda, bool ListaPaginas,
                          const QString &NomeBuscaLista = {});

    // After a range number was left and its name looked up (Ate: the last number).
    virtual void PacienteLido(bool Ate) { Q_UNUSED(Ate); }
    virtual void btnImprimirClick() = 0;
    virtual void btnLayoutClick() = 0;

    web::Container *Corpo() const { return m_corpo; }
    // Shows the screen: the range page, the focus on the last number when the caller set
    // the first, else on the first.
    void MostraInicio();

private:
    void CriaFaixa(web::Container &Onde);
    void SaiDoPaciente(bool Ate);
    void BuscaPaciente(bool Ate);
    void BuscaParaLista();
    // The read-only patient search: the chosen row's number and name, or nothing.
    static std::optional<std::pair<QString, QString>> EscolhePaciente();

    web::Container *m_corpo;
};
