/*
 * Supplies the three steps the shared search screen leaves open to this kind of query: preparing
 * the form, checking the entries and sending the request. The base class calls them, shows the
 * result and reads the reply, so only raw bytes go back from here.
 */
#include "patients/f_pesquisa_cadsus.h"

#include "core/routines/u_mensagens.h"
#include "core/routines/u_texto.h"
#include "patients/u_segredos_cadsus.h"
#include "patients/u_servico_cadsus.h"
#include "platform/web/session.h"

TfrmPesq_Paciente_CNS::TfrmPesq_Paciente_CNS()
    : TfrmPesquisaCNS(QStringLiteral("frmPesq_Paciente_CNS"),
                      QStringLiteral(".: Pesquisando Cidadão na Base Nacional do Cartão SUS (Credenciais)"),
                      TViaCNS::Credenciais)
{
}

void TfrmPesq_Paciente_CNS::Prepara()
{
    chEndereco->setVisible(true);
}

bool TfrmPesq_Paciente_CNS::ConfereEntradas()
{
    // An empty name passes, as whether one is needed is decided by the base's checks: "MARIA" is
    // refused, "MARIA SILVA" is not.
    const auto umaPalavra = [](const QString &Texto) {
        const QString t = Texto.trimmed();
        return !t.isEmpty() && PrimeiraPalavra(t) == t;
    };
    if (umaPalavra(edNomeMae->text())) {
        Mensagem(QStringLiteral("Digite o nome completo da mãe!"), int(TipoMensagem::Erro));
        edNomeMae->setFocus();
        return false;
    }
    if (umaPalavra(edNome->text())) {
        Mensagem(QStringLiteral("Digite o nome completo da pessoa!"), int(TipoMensagem::Erro));
        edNome->setFocus();
        return false;
    }
    return true;
}

std::optional<QByteArray> TfrmPesq_Paciente_CNS::Envia(const QString &Parametros)
{
    try {
        return PostaCadsusCredenciais(MontaEnvelopeCredenciaisCNS(Parametros, CredenciaisCadsus()));
    } catch (const EServicoCadsus &e) {
        // The user is told here, so the empty result only means there is no reply to read.
        FalhaDoServico(QString::fromStdString(e.what()));
        return std::nullopt;
    }
}

TfrmPesq_Paciente_CNS *frmPesq_Paciente_CNS()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmPesq_Paciente_CNS>() : nullptr;
}
