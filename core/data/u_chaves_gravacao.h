#pragma once
// TChavesDaGravacao: the keys a save gave its new master rows, for the detail rows applied
// after them in the same save.
//
// A new master row carries a temporary key until the save (0, or 0, -1, -2 ... when several
// new rows coexist, as attachments do); its provider draws the real key and records
// temporary -> real under the master's table. A detail provider reads the temporary key
// from its own delta row and asks for the real one; a temporary key the save has not seen
// is an error, never a guess. Every save starts with an empty map (Reinicia), so a key of a
// save that was rolled back is never handed to the next one.
//
// The patient photo is saved by a call of its own right after the patient: it takes the
// number of the last patient save that committed (Confirma keeps it).
#include "platform/data/error.h"

#include <QHash>
#include <QPair>
#include <QString>

#include <optional>

class TChavesDaGravacao {
public:
    void Reinicia() { m_chaves.clear(); }
    void Guarda(const QString &mestre, qint64 temporaria, qint64 gerada)
    {
        m_chaves.insert({mestre, temporaria}, gerada);
    }
    std::optional<qint64> Gerada(const QString &mestre, qint64 temporaria) const
    {
        const auto it = m_chaves.constFind({mestre, temporaria});
        return it == m_chaves.cend() ? std::nullopt : std::optional<qint64>(*it);
    }
    // The real key of a temporary one of this save; data::Error when there is none.
    qint64 Exige(const QString &mestre, qint64 temporaria) const
    {
        if (const std::optional<qint64> k = Gerada(mestre, temporaria))
            return *k;
        throw data::Error(
            QStringLiteral("O registro principal (%1, chave provisória %2) deste registro não foi gravado "
                           "nesta operação. Grave-o junto, antes dos seus itens.")
                .arg(mestre)
                .arg(temporaria));
    }

    // The save committed: the new patient's number (temporary key 0) stays for the photo.
    void Confirma()
    {
        if (const std::optional<qint64> paciente = Gerada(QStringLiteral("CADSOCIAL"), 0))
            m_ultimoPaciente = *paciente;
    }
    std::optional<qint64> UltimoPacienteConfirmado() const { return m_ultimoPaciente; }

private:
    QHash<QPair<QString, qint64>, qint64> m_chaves;
    std::optional<qint64> m_ultimoPaciente;
};
