#pragma once
// TUniFormImpressao: the viewer of a report program's result. The main data module writes
// the result file into the session's cache folder, gives its address and path here
// (TVisualizadorResultado) and shows the screen modally; the session frees it when it
// closes, so every result gets a fresh viewer.
//
// The file shows in a frame; "Imprimir" prints the frame through the browser. "Salvar
// Arquivo" sends the file itself ("download.pdf") or, through the document converter, a
// DOC, XLS, TXT or HTML copy written beside it in the same folder ("download-" + the copy's
// name; an HTML page with a folder of images goes packed in a ZIP archive). Without a
// configured converter only the PDF is offered. DOC, XLS and HTML are converted again at
// every save; a TXT copy, once made, serves the later saves of the same result.

#include "core/shell/UniVelantriPanel.h"
#include "core/shell/u_visualizador_resultado.h"
#include "platform/web/button.h"
#include "platform/web/dbcontrols/menus.h"
#include "platform/web/dbcontrols/url_frame.h"
#include "platform/web/form.h"
#include "reports/clSrvReports.h"

class TUniFormImpressao : public web::Form, public TVisualizadorResultado {
public:
    TUniFormImpressao();

    QString _ARQUIVO;      // the file's name
    QString _ARQUIVO_PATH; // its full path in the session's cache folder

    web::URLFrame *UniURLFrame1;
    TUniVelantriPanel *pnBotoes;
    web::Button *BitImprimir;
    web::MenuButton *bntSave;
    web::Button *btnSair;
    web::PopupMenu *UniPopupMenu1;
    web::MenuItem *SalvarparaPDF1;
    web::MenuItem *SalvarparaDOC1;
    web::MenuItem *SalvarparaXLS1;
    web::MenuItem *SalvarparaTXT1;
    web::MenuItem *SalvarparaHTML1;

    void DefineArquivo(const QString &Endereco, const QString &Caminho) override;

    // Has the converter write Destino (deleted first when it exists) from Origem as Tipo,
    // waiting for it; answers "OK" on success, else what the converter said (empty when it
    // is not configured, did not start or did not answer in time).
    static QString Converter(const QString &Origem, const QString &Destino, _torvix Tipo);

    // The name of the copy of kind `extensao` (".doc"): the result's name with its first
    // ".pdf" replaced; a name without ".pdf" gets the extension added, so a copy never
    // takes the result's own name.
    static QString NomeConvertido(const QString &Arquivo, const QString &extensao);

    void BitImprimirClick();
    void SalvarparaPDF1Click();
    void SalvarparaDOC1Click();
    void SalvarparaXLS1Click();
    void SalvarparaTXT1Click();
    void SalvarparaHTML1Click();
    void btnSairClick();

private:
    QString CaminhoNaPasta(const QString &nome) const;
    // Converts into the copy of kind `extensao` and sends it when the converter answered "OK".
    void SalvaConvertido(_torvix Tipo, const QString &extensao);
    void Envia(const QString &caminho);
    void AvisaFalha();
};
