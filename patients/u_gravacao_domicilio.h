#pragma once
// The household register's writes (TfrmDomicilio): a household saved (new, changed, moved
// to other sector codes, or with its risk counts refreshed) or deleted together with the
// patient rows of its members.
//
// Each runs whole in ONE transaction on the main connection (u_escopo_transacao.h): the
// household row, every member's patient row (applied through the patient provider, whose
// audit row, sector history and household look-up then run inside the same transaction
// and see the household as this write leaves it) and the household's responsible person.
// A failure anywhere undoes all of it: no family is left with half its members moved. The
// failure is told to the user translated; the household dataset is put back as it was
// before the write (its changes still pending, a delete given up) and the patient dataset
// is closed.
//
// Members are the rows of the screen's member list (NMATRICULA, EXCLUIR "S" for a member
// being removed, ESUS_RESP_FAMILIA); each is read again by its number into a patient
// dataset of the screen's own (Tdm::CriaPacienteDaTela), never the session's cdsPaciente,
// which another screen may hold. A member whose patient row is gone is passed over.
//
// Session thread only; the calls BLOCK on the database (a row another session holds waits
// for the lock's time limit, then fails and undoes everything).

#include "platform/data/clientdataset.h"

#include <functional>

#include <QString>
#include <QVariantMap>

// The four sector codes that name a family.
struct TSetorFamilia {
    QString Segmento, Area, Microarea, Familia;

    // The current values of a row's SEGMENTO, AREA, MICROAREA and FAMILIA.
    static TSetorFamilia Da(const data::DataSet &Linha);
    // The four as the named parameters of the table classes' texts.
    QVariantMap Parametros() const;
    bool Completo() const;
    bool operator==(const TSetorFamilia &) const = default;
};

// A removed member's, or a deleted household's member's, address as it is left for the
// next clerk: "[ATUALIZAR] " + the household's address + " " + its number, cut to the 50
// characters of the column.
QString EnderecoAAtualizar(const QString &Endereco, const QString &Numero);

class TGravacaoDomicilio {
public:
    TGravacaoDomicilio(data::ClientDataSet &Familia, const data::ClientDataSet &Membros,
                       data::ClientDataSet &Paciente);

    // The household (posted, its change pending) applied, then every member rewritten:
    //   kept (EXCLUIR not "S"): the household's codes, street, address, number,
    //     neighbourhood and municipality, its phone and CEP when it has them (a member's own
    //     are kept otherwise), the member row's responsible flag, situation "S", active,
    //     the "_EXC" codes emptied;
    //   removed: its codes moved into the "_EXC" columns and emptied, situation "M" with
    //     today's DTMUDANCA, active, no longer responsible; the address stays.
    // Then the household's CD_RESPONSAVEL from its members, for the codes saved (after a
    // move, the new ones). The number of errors: 0 when everything was committed.
    int Grava();
    // Every member's address replaced by EnderecoAAtualizar of the household's, its codes,
    // street, number, neighbourhood, phone, municipality, CEP and responsible flag emptied;
    // then the household deleted (with members or without). The number of errors.
    int Exclui();

private:
    int NumaTransacao(const std::function<int()> &Escrita);
    // Reads each member's patient row and rewrites it; the number of errors.
    int ReescreveMembros(const std::function<void(data::DataSet &Paciente, int Membro)> &Reescreve);
    void MembroGravado(data::DataSet &Paciente, int Membro) const;
    void EnderecoApagado(data::DataSet &Paciente) const;
    QVariant DoMembro(int Membro, const QString &Coluna) const;

    data::ClientDataSet &m_familia;
    const data::ClientDataSet &m_membros;
    data::ClientDataSet &m_paciente;
};
