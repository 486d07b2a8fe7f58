#include "core/data/UniClientDataSet.h"

#include "platform/web/session.h"

const QStringList &TUniClientDataSet::ProvedoresIsentos()
{
    static const QStringList nomes = {QStringLiteral("dspGet_Data"), QStringLiteral("dspGet_Values"),
                                      QStringLiteral("dspGet_Foto"), QStringLiteral("dspAux"),
                                      QStringLiteral("dspAux2"),     QStringLiteral("dspLogo"),
                                      QStringLiteral("dspGet_Log")};
    return nomes;
}

void TUniClientDataSet::Copia(data::ClientDataSet &Destino, bool desligaProvedor)
{
    close();
    open();
    Destino.close();
    if (desligaProvedor && !Destino.providerName().isEmpty() &&
        !ProvedoresIsentos().contains(Destino.providerName(), Qt::CaseSensitive))
        Destino.setProviderName(QString());
    // The reader is closed before the copy opens the destination, so that the destination's
    // own open handlers may load further rows through the same reader.
    const data::DataPacket pacote = data();
    close();
    Destino.setData(pacote);
}

void TUniClientDataSet::OpenSetDataTo(data::ClientDataSet &Destino)
{
    try {
        Copia(Destino, true);
    } catch (const web::Abort &) {
        throw; // the session is ending, or a handler stopped quietly: no second pass
    } catch (const std::exception &) {
        // A second pass, as the load path has always done; its error reaches the caller.
        Copia(Destino, false);
    }
}
