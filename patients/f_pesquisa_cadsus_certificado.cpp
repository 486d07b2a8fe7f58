/*
 * Sends the register query with the institution's certificate. Envia takes the query's parameters
 * from the base class, obtains a token the first time through GeraTokenCNS, wraps the parameters
 * in the envelope and posts both. GeraTokenCNS reads the settings, loads the certificate and
 * exchanges it for the token, and gives an empty text wherever it stops. An empty token or a
 * service failure becomes nullopt for the base class, after a message to the user.
 */
#include "patients/f_pesquisa_cadsus_certificado.h"

#include "core/routines/u_mensagens.h"
#include "core/users/u_certificado_pfx.h"
#include "patients/u_segredos_cadsus.h"
#include "patients/u_servico_cadsus.h"
#include "platform/web/session.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

// A thumbprint as hex digits alone, upper-cased: "d3:ab ..." and "D3AB..." are the same.
QString Impressao(const QString &Texto)
{
    // Static, so the pattern is built once. It drops whatever is not a hex digit, so blanks or
    // unseen characters pasted with a thumbprint do not spoil the comparison.
    static const QRegularExpression separadores(QStringLiteral("[^0-9A-Fa-f]"));
    return QString(Texto).remove(separadores).toUpper();
}

} // namespace

TfrmPesq_Paciente_CNS_Certificado::TfrmPesq_Paciente_CNS_Certificado()
    : TfrmPesquisaCNS(QStringLiteral("frmPesq_Paciente_CNS_Certificado"),
                      QStringLiteral(".: Pesquisando Cidadão na Base Nacional do Cartão SUS (Certificado Digital) "),
                      TViaCNS::Certificado)
{
}

void TfrmPesq_Paciente_CNS_Certificado::Prepara()
{
    chEndereco->setChecked(true);
}

QString TfrmPesq_Paciente_CNS_Certificado::GeraTokenCNS()
{
    const std::optional<TCertificadoCadsus> configurado = CertificadoCadsus();
    if (!configurado) {
        Mensagem(QStringLiteral("Não há informações do Certificado. Faça o preenchimento no cadastro da instituição e "
                                "tente novamente!"),
                 int(TipoMensagem::Erro));
        return {};
    }
    QString erro;
    const std::optional<TCertificadoCliente> certificado =
        LeCertificadoCliente(configurado->Arquivo, configurado->Senha, erro);
    if (!certificado) {
        if (erro.toUpper().contains(QStringLiteral("SENHA")))
            Mensagem(QStringLiteral("Senha inválida para o certificado!"), int(TipoMensagem::Erro));
        Mensagem(QStringLiteral("Houve um erro ao carregar o certificado!\n\nRetorno: ") + erro,
                 int(TipoMensagem::Erro));
        return {};
    }
    // Presented only while valid and only when it is the institution's own.
    if (certificado->ValidoAte < QDateTime::currentDateTimeUtc() ||
        Impressao(certificado->Dados.Id) != Impressao(configurado->Id))
        return {};
    // The refusal just above shows nothing itself: the empty text makes Envia show its token
    // message.
    return GeraTokenCadsus(*certificado);
}

std::optional<QByteArray> TfrmPesq_Paciente_CNS_Certificado::Envia(const QString &Parametros)
{
    // Only an empty m_token asks for a new one. A failed attempt leaves it empty, so the next
    // query tries again from the settings onwards.
    if (m_token.isEmpty())
        m_token = GeraTokenCNS();
    if (m_token.isEmpty()) {
        Mensagem(QStringLiteral("Falha ao gerar token para consulta. Verifique as configurações do certificado do "
                                "usuário e tente novamente!"),
                 int(TipoMensagem::Erro));
        return std::nullopt;
    }
    try {
        return PostaCadsusCertificado(MontaEnvelopeCNS(Parametros), m_token);
    } catch (const EServicoCadsus &e) {
        FalhaDoServico(QString::fromStdString(e.what()));
        return std::nullopt;
    }
}

TfrmPesq_Paciente_CNS_Certificado *frmPesq_Paciente_CNS_Certificado()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmPesq_Paciente_CNS_Certificado>() : nullptr;
}
