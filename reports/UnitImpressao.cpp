/*
 * Builds the result viewer and turns its save menu into downloads. DefineArquivo has to run before
 * a save, because the handlers derive their source and target from the name and path it stores. A
 * converted save names its copy with NomeConvertido, places it beside the result with
 * CaminhoNaPasta, has Converter write it and ends in Envia or AvisaFalha. DOC and XLS share that
 * path in SalvaConvertido, while TXT may reuse an earlier copy and HTML may have a folder of
 * images to pack.
 */
#include "reports/UnitImpressao.h"

#include "core/shell/MainModule.h"
#include "core/routines/u_mensagens.h"
#include "platform/web/session.h"
#include "reports/u_compactacao.h"
#include "reports/u_config_layout.h"
#include "reports/u_config_programas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Compared exactly, letter case included; any other reply, an empty one too, counts as a failed
// conversion.
const QString Convertido = QStringLiteral("OK");

// Keeps the wait mask over the screen while a save runs, and takes it away however the
// save ends.
class MascaraDeEspera {
public:
    explicit MascaraDeEspera(web::Form &tela) : m_tela(tela)
    {
        m_tela.showMask(QStringLiteral("Aguarde, Preparando Arquivo...."));
        // The handler stays busy until the conversion ends, so the mask is pushed to the browser
        // now instead of waiting for the handler to return.
        if (web::Session *s = m_tela.session())
            s->flush();
    }
    ~MascaraDeEspera() { m_tela.hideMask(); }

private:
    // Held by reference, so the form must outlive the mask; each use is a local variable in one of
    // the form's own methods.
    web::Form &m_tela;
};

// `nome` with the first `de` replaced by `para`, compared letter case and all.
QString TrocaPrimeira(QString nome, const QString &de, const QString &para)
{
    // With ".pdf" to ".doc", "a.pdf" is found at 1 and its four characters are replaced, giving
    // "a.doc". "A.PDF" does not match, so the new ending is appended: "A.PDF.doc".
    const qsizetype posicao = nome.indexOf(de);
    return posicao < 0 ? nome + para : nome.replace(posicao, de.size(), para);
}

} // namespace

TUniFormImpressao::TUniFormImpressao()
{
    setName(QStringLiteral("UniFormImpressao"));
    setText(QStringLiteral("Visualizar Relatório"));
    addStyleClass(QStringLiteral("bs-maximizado"));

    UniURLFrame1 = add<web::URLFrame>(QStringLiteral("UniURLFrame1"));
    UniURLFrame1->setHint(QStringLiteral("Relatório"));

    pnBotoes = add<TUniVelantriPanel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    BitImprimir = pnBotoes->add<web::Button>(QStringLiteral("BitImprimir"), QStringLiteral("Imprimir"));
    bntSave = pnBotoes->add<web::MenuButton>(QStringLiteral("bntSave"));
    bntSave->setText(QStringLiteral("Salvar Arquivo"));
    btnSair = pnBotoes->add<web::Button>(QStringLiteral("btnSair"), QStringLiteral("Sair"));
    btnSair->setIcon(QStringLiteral("bs-cancelar"));

    UniPopupMenu1 = add<web::PopupMenu>(QStringLiteral("UniPopupMenu1"));
    SalvarparaPDF1 = UniPopupMenu1->addItem(QStringLiteral("SalvarparaPDF1"), QStringLiteral("Salvar para .PDF"));
    SalvarparaDOC1 = UniPopupMenu1->addItem(QStringLiteral("SalvarparaDOC1"), QStringLiteral("Salvar para .DOC"));
    SalvarparaXLS1 = UniPopupMenu1->addItem(QStringLiteral("SalvarparaXLS1"), QStringLiteral("Salvar para .XLS"));
    SalvarparaTXT1 = UniPopupMenu1->addItem(QStringLiteral("SalvarparaTXT1"), QStringLiteral("Salvar para .TXT"));
    SalvarparaHTML1 = UniPopupMenu1->addItem(QStringLiteral("SalvarparaHTML1"), QStringLiteral("Salvar para .HTML"));
    bntSave->setDropdownMenu(UniPopupMenu1);
    // Without the converter there is nothing to convert with.
    const bool conversor = ConfigProgramas().ConversorConfigurado();
    // Decided once, while the viewer is built. The PDF item is not in this list because it sends
    // the stored file without converting it.
    for (web::MenuItem *item : {SalvarparaDOC1, SalvarparaXLS1, SalvarparaTXT1, SalvarparaHTML1})
        item->setVisible(conversor);

    BitImprimir->clicked().connect([this] { BitImprimirClick(); });
    btnSair->clicked().connect([this] { btnSairClick(); });
    SalvarparaPDF1->clicked().connect([this] { SalvarparaPDF1Click(); });
    SalvarparaDOC1->clicked().connect([this] { SalvarparaDOC1Click(); });
    SalvarparaXLS1->clicked().connect([this] { SalvarparaXLS1Click(); });
    SalvarparaTXT1->clicked().connect([this] { SalvarparaTXT1Click(); });
    SalvarparaHTML1->clicked().connect([this] { SalvarparaHTML1Click(); });
}

void TUniFormImpressao::DefineArquivo(const QString &Endereco, const QString &Caminho)
{
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole address. This name stands
    // only when no path is given: an address ending in "a%20b.pdf" is otherwise replaced below by
    // "a b.pdf".
    _ARQUIVO = Endereco.mid(Endereco.lastIndexOf(u'/') + 1);
    _ARQUIVO_PATH = Caminho;
    // The address names the file percent-encoded; the path holds its real name.
    if (!Caminho.isEmpty())
        _ARQUIVO = QFileInfo(Caminho).fileName();
    UniURLFrame1->setUrl(Endereco);
    bntSave->setVisible(true);
}

QString TUniFormImpressao::Converter(const QString &Origem, const QString &Destino, _torvix Tipo)
{
    // A copy left by an earlier save would pass the callers' check that the file exists, even when
    // this run wrote nothing.
    QFile::remove(Destino);
    const TuMM *mm = uMM();
    TJsonTrabalho trabalho;
    // Fields with no value for a plain conversion still go along as empty texts instead of being
    // left out. The user code is empty too when there is no main module to ask.
    trabalho.AdicionaTexto(QStringLiteral("ArqOrigem"), Origem)
        .AdicionaTexto(QStringLiteral("ArqDestino"), Destino)
        .AdicionaTexto(QStringLiteral("Tipo"), TclRep::getTipo(Tipo))
        .AdicionaTexto(QStringLiteral("ArqPFX"), {})
        .AdicionaTexto(QStringLiteral("SenhaPFX"), {})
        .AdicionaTexto(QStringLiteral("Sistema"), QStringLiteral("QVXWEB"))
        .AdicionaTexto(QStringLiteral("Usuario"), mm ? mm->US_CODIGO : QString())
        .AdicionaTexto(QStringLiteral("Protocolo"), {})
        .AdicionaTexto(QStringLiteral("Nomes"), {})
        .AdicionaTexto(QStringLiteral("ArqBrasao"), {})
        .AdicionaTexto(QStringLiteral("QRCODE"), {});
    QString resposta;
    TclRep::getTorvix(trabalho, resposta, true);
    return resposta;
}

QString TUniFormImpressao::NomeConvertido(const QString &Arquivo, const QString &extensao)
{
    return TrocaPrimeira(Arquivo, QStringLiteral(".pdf"), extensao);
}

QString TUniFormImpressao::CaminhoNaPasta(const QString &nome) const
{
    // The folder comes from the result's path and not from the working directory: with the result
    // in "/c/a.pdf", "a.doc" becomes "/c/a.doc". Nothing here checks that the file exists.
    return QFileInfo(_ARQUIVO_PATH).absoluteDir().filePath(nome);
}

void TUniFormImpressao::Envia(const QString &caminho)
{
    web::sendDownload(caminho, QStringLiteral("download-") + QFileInfo(caminho).fileName());
}

void TUniFormImpressao::AvisaFalha()
{
    MostraMensagemSimples(QStringLiteral("Não foi possível converter o arquivo."), TipoMensagem::Alerta);
}

void TUniFormImpressao::BitImprimirClick()
{
    UniURLFrame1->print();
}

void TUniFormImpressao::SalvarparaPDF1Click()
{
    // The suffix is the text after the last dot, without the dot, so a name that has none is sent
    // as plain "download" and not with a trailing dot. No mask is needed, as nothing is converted.
    const QString extensao = QFileInfo(_ARQUIVO).suffix();
    web::sendDownload(_ARQUIVO_PATH,
                      extensao.isEmpty() ? QStringLiteral("download") : QStringLiteral("download.") + extensao);
}

void TUniFormImpressao::SalvaConvertido(_torvix Tipo, const QString &extensao)
{
    // Declared first so that it is destroyed last: the mask stays until the download or the
    // warning has been issued.
    MascaraDeEspera espera(*this);
    const QString destino = CaminhoNaPasta(NomeConvertido(_ARQUIVO, extensao));
    // Both tests are needed: the reply alone does not show that the file is there, and the file
    // alone does not show that the converter finished well.
    if (Converter(_ARQUIVO_PATH, destino, Tipo) == Convertido && QFileInfo(destino).isFile())
        Envia(destino);
    else
        AvisaFalha();
}

void TUniFormImpressao::SalvarparaDOC1Click()
{
    SalvaConvertido(_torvix::DOC, QStringLiteral(".doc"));
}

void TUniFormImpressao::SalvarparaXLS1Click()
{
    SalvaConvertido(_torvix::XLS, QStringLiteral(".xls"));
}

void TUniFormImpressao::SalvarparaTXT1Click()
{
    MascaraDeEspera espera(*this);
    const QString destino = CaminhoNaPasta(NomeConvertido(_ARQUIVO, QStringLiteral(".txt")));
    // A text copy made once serves every later save of this result.
    if (!QFileInfo(destino).isFile())
        Converter(_ARQUIVO_PATH, destino, _torvix::TXT);
    // The converter's reply is not consulted here, since a reused copy has none; the presence of
    // the file decides for both cases.
    if (QFileInfo(destino).isFile())
        Envia(destino);
    else
        AvisaFalha();
}

void TUniFormImpressao::SalvarparaHTML1Click()
{
    MascaraDeEspera espera(*this);
    const QString pagina = NomeConvertido(_ARQUIVO, QStringLiteral(".html"));
    const QString destino = CaminhoNaPasta(pagina);
    // The page must exist before its images are looked for, because the names of the image folder
    // and the archive are both derived from it.
    if (Converter(_ARQUIVO_PATH, destino, _torvix::HTML) != Convertido || !QFileInfo(destino).isFile()) {
        AvisaFalha();
        return;
    }
    // The converter may write the page's images in a folder beside it: both go packed.
    const QString imagens = CaminhoNaPasta(TrocaPrimeira(pagina, QStringLiteral(".html"), QStringLiteral("_images")));
    // For "a.html" the folder looked for is "a_images". A page without one is complete by itself
    // and goes out unpacked.
    if (!QFileInfo(imagens).isDir()) {
        Envia(destino);
        return;
    }
    const QString pacote = CaminhoNaPasta(TrocaPrimeira(pagina, QStringLiteral(".html"), QStringLiteral(".zip")));
    // The page is converted anew at each save, so the archive of an earlier save is removed before
    // "a.zip" is written from the current page and images.
    QFile::remove(pacote);
    if (CompactarZip({destino, imagens}, pacote, ConfigLayout()))
        Envia(pacote);
    else
        AvisaFalha();
}

void TUniFormImpressao::btnSairClick()
{
    close();
}
