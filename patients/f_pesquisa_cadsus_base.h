#pragma once
// TfrmPesquisaCNS: what the two national register query screens share (the credentials
// way, TfrmPesq_Paciente_CNS, and the certificate way, TfrmPesq_Paciente_CNS_Certificado):
// the inputs (name, birth date, CPF, card number, mother's name), "Pesquisar", the list of
// candidates (cdsLista, the columns of u_resposta_cadsus.h, ordered by birth date), the
// "Atualizar Endereço" box and "Importar"/"Cancelar". A caller hands over what its record
// holds and, when the record is being changed (Alterando), the screen queries at once with
// it, its inputs disabled and "Importar" reading "Atualizar".
//
// "Pesquisar" checks the inputs (something to search by; a name, mother's name or birth
// date never alone unless a document is given; each way may check more), clears the
// inputs a document makes unneeded, builds the message, and the way sends it (under the
// wait mask: the session's event waits for the service) and the reply fills the list. Any
// failure leaves the list empty and says why; the services' failures follow
// u_servico_cadsus.h. The screen closes with OK only through "Importar", and the caller
// imports only when the list has a row.

#include "core/shell/UniVelantriPanel.h"
#include "patients/u_mensagem_cadsus.h"
#include "patients/u_resposta_cadsus.h"
#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"

#include <optional>

class TfrmPesquisaCNS : public web::Form {
public:
    web::PageControl *pgcPesquisa;
    web::TabSheet *tsPesquisa;
    web::Edit *edNome;
    web::DateTimePicker *edNascimento;
    web::Edit *edCPF;
    web::Edit *edCNS;
    web::Edit *edNomeMae;
    web::Button *btnConsultar;
    web::DBGrid *dbgCNS;
    web::Label *lblRegistro;
    web::CheckBox *chEndereco;
    TUniVelantriPanel *pnBotoes;
    web::Button *btnImportar;
    web::Button *btnCancelar;
    data::ClientDataSet *cdsLista;
    web::DataSource *dsLista;

    // Set by the caller: its record is being changed, not inserted.
    bool Alterando = false;
    // Rows the last query gave.
    int Contador = 0;

    void UniFormShow();
    void btnConsultarClick();
    void cdsListaAfterOpen();

protected:
    TfrmPesquisaCNS(const QString &Nome, const QString &Legenda, TViaCNS Via);

    // At show: what the way reads of the settings.
    virtual void Prepara() {}
    // After the common checks: the way's own; false stops the query (the user was told).
    virtual bool ConfereEntradas() { return true; }
    // Sends the message; the reply's body, or nullopt after telling the user why none came.
    virtual std::optional<QByteArray> Envia(const QString &Parametros) = 0;

    void Mensagem(const QString &Texto, int Tipo) const;
    // The post failed or its reply is no document: the two error boxes, the second with
    // the failure's own words.
    void FalhaDoServico(const QString &Erro) const;

private:
    TFiltroCNS Filtro() const;
    bool ConfereComuns();
    void Preenche(const QList<TCandidatoCNS> &Candidatos);

    TViaCNS m_via;
};
