#pragma once
// TVisualizadorResultado: the report-result viewer as the core sees it. The viewer is a
// screen of the reports subsystem, registered under Classe() (RegistroTelas); the main
// data module reaches it only through that name and this interface. It gives the viewer
// the file the report program produced, already written into the session's cache folder,
// and then shows it modally; the session frees it when it closes, so every result gets a
// fresh viewer.

#include <QString>

class TVisualizadorResultado {
public:
    static QString Classe() { return QStringLiteral("TUniFormImpressao"); }

    virtual ~TVisualizadorResultado() = default;

    // Endereco: the file's address for this session's pages ("/cache/<session>/<name>",
    // served to this session alone); Caminho: its full path in the session's cache folder.
    virtual void DefineArquivo(const QString &Endereco, const QString &Caminho) = 0;
};
