/*
 * Holds the settings a session shares and passes its printing to the report object. The
 * constructor copies the installation's settings and works out the cache folder before it asks for
 * the report object, which is given that path. The print routines reach the object through
 * Relatorio(), which throws when there is none.
 */
#include "core/shell/MainModule.h"

#include "core/routines/u_mensagens.h"
#include "core/shell/u_registro_telas.h"
#include "core/routines/u_trata_erros.h"

#include <QDir>
#include <QLoggingCategory>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcImpressao, "bs.impressao")

TuMM::TuMM() : m_config(ConfigModulo())
{
    QVX_REPORTS = m_config->QVX_REPORTS;
    _IntegradoVerqalis = m_config->IntegradoVerqalis;
    _UrlVerqalis = m_config->UrlVerqalis;
    // Outside a session the path stays empty, and the report object is requested with it all the
    // same.
    if (web::Session *s = web::Session::current())
        CAM_SESSAO = QDir::toNativeSeparators(s->cacheFolder()) + QDir::separator();
    _REL = RegistroTelas().CriaRelatorio(CAM_SESSAO);
}

TuMM::~TuMM() = default;

void TuMM::Encerra(const QString &mensagem, web::Session::EndPage pagina)
{
    if (web::Session *s = web::Session::current())
        s->terminate(mensagem, false, pagina);
    // Thrown even when there was no session to end, so the function never returns to its caller.
    throw web::Abort();
}

TReportClass &TuMM::Relatorio()
{
    if (!_REL)
        throw std::runtime_error("O objeto de relatórios não está disponível nesta instalação.");
    return *_REL;
}

bool TuMM::CarregarLayoutPadrao(report::Report &Report, const QString &Origem)
{
    return Relatorio().Rel_CarregarLayoutPadrao(Report, Origem);
}

void TuMM::AbrirGerenciadorLayout(web::Form *Owner, const QString &Origem, const QString &Descricao,
                                  report::Report &Relatorio, report::Report &Original)
{
    // The parameter Relatorio hides the method of the same name, so this-> is required. Descricao
    // moves to the last place in the forwarded call.
    this->Relatorio().Rel_AbrirGerenciadorLayout(Owner, Origem, Relatorio, Original, Descricao);
}

void TuMM::GerarRelatorioImpressao(const QString &Nome, report::Report &Report,
                                   const report::PipelineRegistry &Pipelines)
{
    try {
        // Relatorio() is called inside the try, so a missing report object ends in the same
        // message as a failed print.
        Relatorio().Rel_GerarRelatorioImpressao(Nome, Report, QString(), QString(), Pipelines);
    } catch (const web::Abort &) {
        throw; // the session is ending: nothing to show
    } catch (const std::exception &e) {
        qCWarning(lcImpressao).noquote() << "impressão" << Nome
                                         << "falhou:" << OcultaSegredos(QString::fromUtf8(e.what()));
        MostraMensagem(QStringLiteral("Erro, Não foi possível gerar a impressão do documento"), TipoMensagem::Erro);
    }
}

TuMM *uMM()
{
    web::Session *s = web::Session::current();
    return s ? static_cast<TuMM *>(s->mainModule()) : nullptr;
}
