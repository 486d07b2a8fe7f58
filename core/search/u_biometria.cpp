/*
 * Takes one fingerprint search from start to finish: a reader object made by the registered
 * factory is started, loaded with the stored fingerprints, opened, asked for one capture and then
 * for the match. Each stage needs the one before it, and a stage that fails shows its own message
 * and ends the search with no number. The caller therefore gets the same empty result for a
 * failure and for a finger that matches nobody.
 */
#include "core/search/u_biometria.h"

#include "core/data/u_dm_principal.h"
#include "core/routines/u_mensagens.h"
#include "platform/data/clientdataset.h"

namespace {

TFabricaBiometria &Fabrica()
{
    // Built on the first call, so it does not depend on the order in which other files' globals
    // are set up.
    static TFabricaBiometria fabrica;
    return fabrica;
}

// Every stored fingerprint into the index; a record that cannot be read is reported and
// the others still go in.
void IndexaDigitais(TBiometria &biometria)
{
    data::ClientDataSet &leitor = *dm()->cdsGet_Values;
    leitor.close();
    leitor.setCommandText(QStringLiteral("SELECT NMATRICULA, DIGITAL FROM DIGITAL"));
    leitor.open();
    const data::Field *matricula = leitor.fieldByName(QStringLiteral("NMATRICULA"));
    const data::Field *digital = leitor.fieldByName(QStringLiteral("DIGITAL"));
    for (leitor.first(); !leitor.eof(); leitor.next()) {
        const QByteArray registro = digital->asBytes();
        // An empty DIGITAL is skipped without a word; each unreadable record shows its own
        // message.
        if (!registro.isEmpty() && !biometria.AdicionaDigital(registro, matricula->asLargeInt()))
            MostraMensagem(QStringLiteral("Erro ao ler dados"), TipoMensagem::Erro);
    }
    leitor.close();
}

} // namespace

void DefineBiometria(TFabricaBiometria fabrica)
{
    Fabrica() = std::move(fabrica);
}

bool BiometriaConfigurada()
{
    return bool(Fabrica());
}

std::optional<qint64> IdentificaPorDigital()
{
    if (!Fabrica())
        return std::nullopt;
    const std::unique_ptr<TBiometria> biometria = Fabrica()();
    if (!biometria || !biometria->Inicia()) {
        MostraMensagem(QStringLiteral("Falha ao iniciar sistema de biometria!"), TipoMensagem::Erro);
        return std::nullopt;
    }
    IndexaDigitais(*biometria);
    if (!biometria->AbreLeitor()) {
        MostraMensagem(QStringLiteral("Falha ao carregar leitor biométrico!"), TipoMensagem::Informacao);
        return std::nullopt;
    }
    std::optional<QByteArray> capturada;
    try {
        capturada = biometria->Captura();
    } catch (...) {
        // An exception from the capture must not leave the reader open, so it is closed before the
        // error goes on.
        biometria->FechaLeitor();
        throw;
    }
    biometria->FechaLeitor();
    if (!capturada) {
        MostraMensagem(QStringLiteral("Falha na extração da biometria!"), TipoMensagem::Alerta);
        return std::nullopt;
    }
    const std::optional<qint64> matricula = biometria->Identifica(*capturada);
    if (!matricula)
        MostraMensagem(QStringLiteral("Paciente não identificado!"), TipoMensagem::Informacao);
    return matricula;
}
