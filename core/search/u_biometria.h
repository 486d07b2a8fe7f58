#pragma once
// The fingerprint reader behind the patient search's "Usar Leitor Biométrico" button.
//
// The reader and its matching library lie outside the system: an installation that has one
// gives a factory at start (DefineBiometria, before the server serves); without one the
// button stays hidden. Each fingerprint search makes its own TBiometria through the factory
// and drops it when the search ends, so sessions never share a reader object and nothing
// of one search outlives it.
//
// IdentificaPorDigital runs one search on the session's thread: it indexes every stored
// fingerprint of table DIGITAL under its patient's number, captures the finger on the
// reader and identifies it, telling the user of each failure. It BLOCKS while the reader
// captures.

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>

class TBiometria {
public:
    virtual ~TBiometria() = default;
    // Starts the library and its search index; false when it cannot.
    virtual bool Inicia() = 0;
    // Adds a stored fingerprint record to the index under the patient's number; false when
    // the record cannot be read.
    virtual bool AdicionaDigital(const QByteArray &Digital, qint64 Matricula) = 0;
    // Opens any attached reader; false when there is none.
    virtual bool AbreLeitor() = 0;
    // The record of the finger on the reader; nothing when none could be taken.
    virtual std::optional<QByteArray> Captura() = 0;
    virtual void FechaLeitor() = 0;
    // The patient number of the indexed record that matches; nothing when none does.
    virtual std::optional<qint64> Identifica(const QByteArray &Digital) = 0;
};

using TFabricaBiometria = std::function<std::unique_ptr<TBiometria>()>;

// The installation's reader; an empty factory removes it. Set once at start: sessions only
// read it.
void DefineBiometria(TFabricaBiometria fabrica);
bool BiometriaConfigurada();

// The patient number the finger on the reader belongs to; nothing when the search failed
// (the user has been told why) or no reader is configured.
std::optional<qint64> IdentificaPorDigital();
