/*
 * Installs two fake executables and their ini file in a temporary folder and points the process's
 * program settings at it until the object goes away. The setters relatorios and conversor store
 * their values and rewrite the whole ini, so the section of the other program keeps what it was
 * last given. The setter configura changes only the settings and leaves the ini as it is.
 */
#include "tests/reports/programas_falsos.h"

#include <QDir>
#include <QFile>

namespace testsupport {

const QString ProgramasFalsos::ChaveRelatorio = QStringLiteral("TESTECHAVEX");
const QString ProgramasFalsos::ChaveConversor = QStringLiteral("abcdef12345678");

ProgramasFalsos::ProgramasFalsos()
{
    GaranteAplicacao();
    m_config.Pasta = m_pasta.path();
    m_config.ArquivoRelatorios = QStringLiteral("vivididode");
    m_config.ArquivoConversor = QStringLiteral("Torvix");
    m_config.ChaveRelatorio = ChaveRelatorio;
    m_config.ChaveConversor = ChaveConversor;
    QFile::copy(QStringLiteral(FAKE_RELATORIOS), arquivo(m_config.ArquivoRelatorios));
    QFile::copy(QStringLiteral(FAKE_CONVERSOR), arquivo(m_config.ArquivoConversor));
    gravaIni();
    DefineConfigProgramas(m_config);
}

ProgramasFalsos::~ProgramasFalsos()
{
    // Runs before the member m_pasta is destroyed, so the settings stop pointing at the folder
    // before it is removed.
    DefineConfigProgramas({});
}

QString ProgramasFalsos::arquivo(const QString &nome) const
{
    return QDir(m_pasta.path()).filePath(nome);
}

QByteArray ProgramasFalsos::conteudo(const QString &nome) const
{
    // A file that is missing or cannot be opened reads the same as an empty one.
    QFile f(arquivo(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ProgramasFalsos::relatorios(const QString &modo, const QString &banco, const QString &arquivoRpt)
{
    m_relatorios = {modo, banco, arquivoRpt};
    gravaIni();
}

void ProgramasFalsos::conversor(const QString &resposta, const QString &modo, bool grava)
{
    m_conversor = {resposta, modo, grava};
    gravaIni();
}

void ProgramasFalsos::configura(const std::function<void(TConfigProgramas &)> &mudanca)
{
    mudanca(m_config);
    DefineConfigProgramas(m_config);
}

void ProgramasFalsos::gravaIni()
{
    QFile ini(arquivo(QStringLiteral("fake.ini")));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // The keys come from the constants, not from m_config, so a test that changes a key through
    // configura makes the settings disagree with what the fakes read here.
    QString texto = QStringLiteral("[Relatorios]\nChave=%1\nBanco=%2\nModo=%3\n")
                        .arg(ChaveRelatorio, m_relatorios.banco, m_relatorios.modo);
    if (!m_relatorios.arquivoRpt.isEmpty())
        texto += QStringLiteral("Arquivo=%1\n").arg(m_relatorios.arquivoRpt);
    // Quoted, so blanks at the ends of an answer survive.
    texto += QStringLiteral("[Conversor]\nChave=%1\nResposta=\"%2\"\nModo=%3\nGrava=%4\n")
                 .arg(ChaveConversor, m_conversor.resposta, m_conversor.modo, m_conversor.grava ? "S" : "N");
    ini.write(texto.toUtf8());
}

} // namespace testsupport
