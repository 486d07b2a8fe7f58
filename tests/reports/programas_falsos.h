#pragma once
// The fake report program and fake converter installed in a temporary program folder,
// with the process's program settings pointing at it for the life of the object.
// fake.ini (read by both fakes) is rewritten by every setter.

#include "reports/u_config_programas.h"
#include "tests/reports/aplicacao_teste.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace testsupport {

class ProgramasFalsos {
public:
    static const QString ChaveRelatorio;
    static const QString ChaveConversor;

    ProgramasFalsos();
    ~ProgramasFalsos();

    QString pasta() const { return m_pasta.path(); }
    QString arquivo(const QString &nome) const;
    QByteArray conteudo(const QString &nome) const;

    // The report program's mode (see the fake's header) and the database it writes to.
    void relatorios(const QString &modo, const QString &banco, const QString &arquivoRpt = {});
    // The converter's answer (with \r, \n, \t, \xHH escapes), mode and whether it writes.
    void conversor(const QString &resposta, const QString &modo = {}, bool grava = true);
    // Changes the settings in use (time limit, cap, keys...).
    void configura(const std::function<void(TConfigProgramas &)> &mudanca);

private:
    void gravaIni();
    QTemporaryDir m_pasta;
    TConfigProgramas m_config;
    struct {
        QString modo = QStringLiteral("arquivo"), banco, arquivoRpt;
    } m_relatorios;
    struct {
        QString resposta = QStringLiteral("OK"), modo;
        bool grava = true;
    } m_conversor;
};

} // namespace testsupport
