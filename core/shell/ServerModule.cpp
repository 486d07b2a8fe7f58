/*
 * Turns the installation's parameters into the web settings the server runs with, builds the HTML
 * of the three end pages, and reports the version of this program or of another file. The
 * constructor does its work once: it takes the time stamp first, then fills the settings, calling
 * PaginaFim for each page template. The module is then published through an atomic pointer that
 * sessions read. The version text is also embedded between marker bytes, which VersaoArquivo
 * searches for in a file's raw contents.
 */
#include "core/shell/ServerModule.h"

#include "core/routines/u_trata_erros.h"

#include <QFile>
#include <QRegularExpression>

#include <atomic>

#ifndef BS_VERSAO
// A build that does not define BS_VERSAO still carries four numbers, the only form VersaoArquivo
// accepts.
#define BS_VERSAO "0.0.0.0"
#endif

namespace {

// The version record of every program built with this unit: VersaoArquivo finds the mark
// and reads the four numbers after it, so the record can be read from the file alone.
// Kept in the program even though no code reads it as a variable.
[[gnu::used]] const char registroVersao[] = "\x01"
                                            "VERSAO-ARQUIVO"
                                            "\x02" BS_VERSAO "\x03";

// The pointer does not own the module: whoever registers it must keep it alive while sessions may
// read it. The atomic makes setting and reading it from different threads well defined.
std::atomic<const TUniServerModule *> moduloServidor{nullptr};

// Without an address an empty cell of the same width is returned, so the text column keeps its
// place. The address is escaped because it lands inside an attribute; the file names come from
// literals in PaginaFim.
QString Imagem(const QString &endereco, const QString &arquivo)
{
    if (endereco.isEmpty())
        return QStringLiteral("<td style=\"width:126px\"></td>");
    return QStringLiteral("<td style=\"width:126px\"><img src=\"%1/%2\" width=\"126\" alt=\"\"></td>")
        .arg(endereco.toHtmlEscaped(), arquivo);
}

} // namespace

TUniServerModule::TUniServerModule(const TParametrosServidor &p, const QDateTime &criacao)
{
    // Set before anything else because the custom file names below carry it. A start on 5 March at
    // 14:07:09 gives "0503140709".
    m_carimbo = criacao.toString(QStringLiteral("ddMMhhmmss"));
    web::ServerSettings &s = m_config;
    s.title = QStringLiteral("QVX Módulo Banco de Sangue");
    s.address = p.Endereco;
    s.port = p.Porta;
    s.filesFolder = p.PastaArquivos;
    s.cacheRoot = p.PastaTemporaria;
    s.language = QStringLiteral("pt-BR");
    s.background = QColor(0xF6, 0xF7, 0xF6); // the main form's panels
    // 1800000 ms is 30 minutes.
    s.sessionTimeout = std::chrono::milliseconds(1800000);
    s.pageLoadTimeout = std::chrono::milliseconds(p.TempoLimiteAjaxMs);
    s.maxConnections = 1500;
    s.allowedHosts = p.NomesAceitos;
    s.keepAliveIdle = std::chrono::seconds(p.ConexaoOciosaSegundos);
    s.maxConnectionsPerAddress = p.ConexoesPorEndereco;
    s.maxPendingPagesPerAddress = p.PaginasPendentesPorEndereco;
    // Widened to 64 bits before multiplying, so a large setting cannot overflow int; the default
    // 8192 KB becomes 8388608 bytes.
    s.maxOutgoingBytes = qint64(p.FilaSaidaKB) * 1024;
    s.endPageTemplate = PaginaFim(TPaginaFim::Encerrada, p.EnderecoImagens);
    s.invalidSessionPageTemplate = PaginaFim(TPaginaFim::SessaoInvalida, p.EnderecoImagens);
    s.exceptionPageTemplate = PaginaFim(TPaginaFim::Excecao, p.EnderecoImagens);
    // The system's own style sheet and script, fetched again after every restart.
    s.customFiles = {QStringLiteral("css/velantri.css?v=") + m_carimbo,
                     QStringLiteral("js/velantri.js?v=") + m_carimbo};
}

void TUniServerModule::UniGUIServerModuleException(const std::exception &e)
{
    MostraExcecao(e);
}

const TUniServerModule *UniServerModule()
{
    return moduloServidor.load();
}

void DefineUniServerModule(const TUniServerModule *modulo)
{
    moduloServidor.store(modulo);
}

QString PaginaFim(TPaginaFim tipo, const QString &enderecoImagens)
{
    const QString imagem = tipo == TPaginaFim::Encerrada ? QStringLiteral("fechar.png") : QStringLiteral("sobre.png");
    const QString excecao =
        tipo == TPaginaFim::Excecao ? QStringLiteral("<p>Uma exceção ocorreu no aplicativo:</p>") : QString();
    // The three values go into one arg call, which replaces all places in a single pass, so a "%2"
    // inside the picture address is not taken for a place. The bracketed marks stay in the text to
    // be filled when a page is shown.
    return QStringLiteral("<div style=\"background:#006060;padding:24px 0\">"
                          "<table style=\"width:800px;margin:0 auto;color:#fff;font-family:'Segoe UI',sans-serif\"><tr>"
                          "%1<td>%2<p style=\"white-space:pre-line\">[###message###]</p>"
                          "<p><a href=\"[###url###]\" style=\"color:#fff\">Reiniciar Aplicação</a></p>"
                          "<p><b><i>Módulo Banco de Sangue</i></b></p></td>%3</tr></table></div>")
        .arg(Imagem(enderecoImagens, imagem), excecao, Imagem(enderecoImagens, QStringLiteral("logo.png")));
}

QString VersaoModulo(const QString &texto)
{
    const QString versao = QStringLiteral(BS_VERSAO);
    return texto.trimmed().isEmpty() ? versao : texto + QStringLiteral(" (") + versao + QLatin1Char(')');
}

QString VersaoArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    // An empty file is turned away here because there is nothing to map.
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0)
        return {};
    const uchar *dados = f.map(0, f.size());
    if (!dados)
        return {};
    // The view points into the mapping and is valid only while f keeps it; the version is copied
    // into a QString before returning.
    const QByteArrayView conteudo(reinterpret_cast<const char *>(dados), f.size());
    // The mark is built here, not written whole, so that this code is not taken for a record.
    QByteArray marca("VERSAO-ARQUIVO");
    marca.prepend('\x01');
    marca.append('\x02');
    const qsizetype inicio = conteudo.indexOf(marca);
    if (inicio < 0)
        return {};
    const qsizetype depois = inicio + marca.size();
    const qsizetype fim = conteudo.indexOf('\x03', depois);
    // The record must close within 64 bytes, which rejects a chance match of the mark whose next
    // end byte lies far away.
    if (fim < 0 || fim - depois > 64)
        return {};
    const QString versao = QString::fromLatin1(conteudo.sliced(depois, fim - depois));
    // Compiled once and reused. All four numbers are required: "1.2.3" gives an empty result.
    static const QRegularExpression quatroNumeros(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"));
    return quatroNumeros.match(versao).hasMatch() ? versao : QString();
}
