#pragma once
// A plain INI reader for the installation's files ("Config.ini", "config.ini", the
// settings file). Values are taken literally: unlike QSettings it neither treats "\"
// as an escape (Windows paths) nor "," as a list separator (punctuation keys).
// A value may be wrapped in double quotes to keep leading or trailing blanks or a
// leading ";". Section and key names compare without regard to case, as on Windows.
// A missing or unreadable file reads as empty.

#include <QHash>
#include <QString>

class TArquivoIni {
public:
    static TArquivoIni Le(const QString &caminho);
    static TArquivoIni DeTexto(const QString &conteudo);

    bool Existe(const QString &secao, const QString &chave) const;
    QString Valor(const QString &secao, const QString &chave, const QString &padrao = {}) const;

private:
    QHash<QString, QString> m_valores; // "SECAO\nCHAVE" -> valor
};
