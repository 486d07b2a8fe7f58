/*
 * Recognises database errors caused by a value the user entered and words them for that user. Both
 * EntradaRecusada overloads fill a TEntradaRecusada, one from the exception's type and codes, the
 * other from phrases in a message. MensagemEntradaRecusada turns that record into a sentence.
 * PesquisaDigitada joins the steps around a search: it catches the error, classifies it, finds the
 * input field, corrects the length limit and shows the alert.
 */
#include "core/routines/u_entrada_recusada.h"

#include "core/routines/u_mensagens.h"
#include "platform/firebird/error.h"
#include "platform/web/control.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// The lengths the engine gives for a text too long: "expected length 30, actual 32".
void LeComprimentos(const QString &mensagem, TEntradaRecusada &recusa)
{
    static const QRegularExpression comprimentos(QStringLiteral("expected length (\\d+), actual (\\d+)"));
    const QRegularExpressionMatch m = comprimentos.match(mensagem);
    // Without a match both lengths stay 0, and the sentence is then worded without a number.
    if (!m.hasMatch())
        return;
    recusa.Maximo = m.captured(1).toInt();
    recusa.Informado = m.captured(2).toInt();
}

// The field a save's refusal names (the provider writes a last line `field "LABEL"`); a
// query's own parameter names mean nothing to the user and are not taken.
QString CampoNomeado(const QString &mensagem)
{
    // Anchored to the end of the message, so a similar line earlier in the text is not taken. With
    // no match captured(1) is empty, which the callers read as no field named.
    static const QRegularExpression campo(QStringLiteral("(?:^|\\n)field \"([^\"\\n]*)\"$"));
    return campo.match(mensagem).captured(1);
}

// The parameter our layer could not bind (its last line `parameter "NAME"`).
QString ParametroNomeado(const QString &mensagem)
{
    // Unlike the field pattern this one has no end anchor, so further text may follow the quoted
    // name.
    static const QRegularExpression parametro(QStringLiteral("(?:^|\\n)parameter \"([^\"\\n]*)\""));
    return parametro.match(mensagem).captured(1);
}

// Groups digits the Brazilian way, so 1500 is shown as "1.500".
QString Milhar(int n)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

} // namespace

EListaLonga::EListaLonga(int Itens)
    : std::runtime_error(
          QStringLiteral("list of %1 values, more than %2").arg(Itens).arg(MaximoItensLista).toStdString()),
      m_itens(Itens)
{
}

// The limit itself is allowed: 1500 values pass and 1501 throw.
void ConfereTamanhoLista(int Itens)
{
    if (Itens > MaximoItensLista)
        throw EListaLonga(Itens);
}

// EListaLonga is tested first because it is not an fb::Error, and the cast below would let it go
// as an unrelated exception. Field and parameter names are read before the reason is known; when
// no reason fits, the record is dropped and nothing is returned.
std::optional<TEntradaRecusada> EntradaRecusada(const std::exception &e)
{
    if (dynamic_cast<const EListaLonga *>(&e))
        return TEntradaRecusada{TMotivoRecusa::ListaLonga};
    const auto *erro = dynamic_cast<const fb::Error *>(&e);
    if (!erro)
        return std::nullopt;
    TEntradaRecusada recusa;
    recusa.Campo = CampoNomeado(erro->message());
    recusa.Parametro = ParametroNomeado(erro->message());
    if (erro->isTransliterationFailure())
        recusa.Motivo = TMotivoRecusa::Caracteres;
    else if (erro->isStringTruncation()) {
        recusa.Motivo = TMotivoRecusa::TextoLongo;
        LeComprimentos(erro->message(), recusa);
    } else if (erro->isNumericOutOfRange())
        recusa.Motivo = TMotivoRecusa::NumeroForaDoLimite;
    else if (erro->isImplementationLimit())
        recusa.Motivo = TMotivoRecusa::ListaLonga;
    else
        return std::nullopt;
    return recusa;
}

// Used when the error codes are gone and just the text is left. The first phrase found in table
// order decides the reason, compared without regard to case. Parametro stays empty here, so a
// caller that needs the parameter's name must use the exception overload.
std::optional<TEntradaRecusada> EntradaRecusada(const QString &Mensagem)
{
    // The engine's own lines for the codes above.
    static const std::pair<const char *, TMotivoRecusa> textos[] = {
        {"Cannot transliterate character", TMotivoRecusa::Caracteres},
        {"string right truncation", TMotivoRecusa::TextoLongo},
        {"numeric value is out of range", TMotivoRecusa::NumeroForaDoLimite},
        {"Implementation limit exceeded", TMotivoRecusa::ListaLonga},
    };
    for (const auto &[texto, motivo] : textos) {
        if (!Mensagem.contains(QLatin1String(texto), Qt::CaseInsensitive))
            continue;
        TEntradaRecusada recusa{motivo, CampoNomeado(Mensagem)};
        if (motivo == TMotivoRecusa::TextoLongo)
            LeComprimentos(Mensagem, recusa);
        return recusa;
    }
    return std::nullopt;
}

QString MensagemEntradaRecusada(const TEntradaRecusada &Recusa, const QString &Campo)
{
    // A label as shown ("Descrição:", "Nome*") names the field without its marks.
    static const QRegularExpression marcas(QStringLiteral("[\\s:*]+$"));
    // The caller's label wins over the name from the error. Marks are cut from the end alone, so
    // "Nome *" becomes "Nome", and a label made up of nothing but marks ends empty and gets the
    // sentence without a field.
    const QString campo = QString(Campo.isEmpty() ? Recusa.Campo : Campo).remove(marcas).trimmed();
    const bool nomeado = !campo.isEmpty();
    const QString aspas = QStringLiteral("\"%1\"").arg(campo);
    // Each case returns, with no default, so a new reason needs its own case or the user would get
    // an empty message.
    switch (Recusa.Motivo) {
    case TMotivoRecusa::Caracteres:
        return (nomeado ? QStringLiteral("O campo %1").arg(aspas) : QStringLiteral("O valor informado")) +
            QStringLiteral(" tem caracteres que o sistema não aceita (emojis, símbolos ou letras de outros alfabetos). "
                           "Apague-os e tente novamente.");
    case TMotivoRecusa::TextoLongo:
        return (nomeado ? QStringLiteral("O texto do campo %1").arg(aspas) : QStringLiteral("O texto informado")) +
            (Recusa.Maximo > 0 ? QStringLiteral(" é longo demais: informe no máximo %1 caracteres.").arg(Recusa.Maximo)
                               : QStringLiteral(" é longo demais para o campo. Encurte-o e tente novamente."));
    case TMotivoRecusa::NumeroForaDoLimite:
        return (nomeado ? QStringLiteral("O número do campo %1").arg(aspas) : QStringLiteral("O número informado")) +
            QStringLiteral(" está fora do limite aceito. Confira o valor e tente novamente.");
    case TMotivoRecusa::ListaLonga:
        return (nomeado ? QStringLiteral("A lista do campo %1").arg(aspas) : QStringLiteral("A lista informada")) +
            QStringLiteral(" tem valores demais: informe no máximo %1 de cada vez.").arg(Milhar(MaximoItensLista));
    }
    return {};
}

// CampoDoParametro is called only after a refusal, with an empty name if the error gave no
// parameter, so it must cope with that. It may return a null Campo, which skips the length
// correction and the focus.
bool PesquisaDigitada(const std::function<TCampoDigitado(const QString &Parametro)> &CampoDoParametro,
                      const std::function<void()> &Pesquisa)
{
    try {
        Pesquisa();
        return true;
    } catch (const std::exception &e) {
        std::optional<TEntradaRecusada> recusa = EntradaRecusada(e);
        // A bare throw passes on the original exception with its type intact, so outer handlers
        // can still tell errors apart.
        if (!recusa)
            throw;
        const TCampoDigitado campo = CampoDoParametro(recusa->Parametro);
        // The search adds its wildcards to what was typed: the room left for the typed text
        // is the column's less what the search added.
        const int digitados = campo.Campo ? int(campo.Campo->text().trimmed().size()) : 0;
        // With a limit of 30, 30 characters typed and a wildcard on each side, the engine reports
        // 32: the 2 extra are taken off and the user is told 28. The last condition matters
        // because a typed text longer than the reported length would otherwise raise the limit. A
        // result cut to 0 selects the sentence without a number.
        if (campo.Campo && recusa->Motivo == TMotivoRecusa::TextoLongo && recusa->Maximo > 0 &&
            recusa->Informado > digitados)
            recusa->Maximo = std::max(recusa->Maximo - (recusa->Informado - digitados), 0);
        MostraMensagem(MensagemEntradaRecusada(*recusa, campo.Rotulo), TipoMensagem::Alerta);
        if (campo.Campo)
            campo.Campo->setFocus();
        return false;
    }
}
