#pragma once
// TEscolhaLayout: the report-program layout chooser as the core sees it. The chooser is a
// dialog of the reports subsystem, registered under Classe() (RegistroTelas); the main
// data module reaches it only through that name and this interface when an origin has
// several default layouts. It hands the chooser the stored layouts it found, shows it
// modally, and reads back the name of the one the user chose; the session frees the
// dialog when it closes.

#include <QList>
#include <QString>

// A stored layout (a row of RELATORIO) offered to the user.
struct TLayoutOferecido {
    QString Nome;      // NOME, what the job names
    QString Descricao; // DESCRICAO, what the user reads
};

class TEscolhaLayout {
public:
    static QString Classe() { return QStringLiteral("TfSelSRVLayout"); }

    virtual ~TEscolhaLayout() = default;

    // The layouts to list, in this order; given before the dialog shows.
    virtual void DefineLayouts(const QList<TLayoutOferecido> &Layouts) = 0;
    // After the dialog closed: the Nome of the layout chosen, empty when the user left
    // without choosing.
    virtual QString LayoutEscolhido() const = 0;
};
