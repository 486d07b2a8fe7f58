#pragma once
// EVerqalis: what the document-service client raises to its caller: a transport failure
// or time-out, a reply without a member an operation reads, a value refused before any
// request is sent, and the service's own refusals that the operations turn into texts.
// The text never carries a password, token, key or signature.

#include <QString>

#include <stdexcept>

class EVerqalis : public std::runtime_error {
public:
    explicit EVerqalis(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
    QString mensagem() const { return QString::fromStdString(what()); }
};
