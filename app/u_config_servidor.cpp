/*
 * Reads the settings file into one TConfigServidor and derives from it what other parts need: the
 * sessions' configuration, the secrets to mask and the connection parameters. Le works in a fixed
 * order, because later values build on earlier ones: folders hang on the file's own folder, local
 * databases on PastaDados, and the login defaults on the passwords already read. An unusable value
 * checked here stops the reading with EConfigServidor, so the caller gets no partly filled result.
 */
#include "app/u_config_servidor.h"

#include "core/routines/u_ini.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString secaoServidor = QStringLiteral("Servidor");

// An absolute value is kept and a relative one is joined to `base`: "data" in /etc/bancosangue
// becomes /etc/bancosangue/data, and "../data" becomes /etc/data.
QString Pasta(const QDir &base, const QString &valor)
{
    return QDir::cleanPath(base.absoluteFilePath(valor));
}

// A local file location under the data folder; a server location as written.
QString Local(const QString &pastaDados, const QString &valor)
{
    // An empty text stays empty instead of turning into the data folder's path, because callers
    // read empty as "not configured".
    const QString texto = valor.trimmed();
    if (texto.isEmpty() || fb::Location::parse(texto).isRemote())
        return texto;
    return QDir::cleanPath(QDir(pastaDados).absoluteFilePath(texto));
}

// A whole number of [Servidor] not below `minimo`; the default when the key is absent.
int Numero(const TArquivoIni &ini, const QString &chave, int padrao, int minimo)
{
    // The default passes through the same parsing and limit as a written value, so it must not be
    // below `minimo` either.
    const QString texto = ini.Valor(secaoServidor, chave, QString::number(padrao)).trimmed();
    bool ok = false;
    const int numero = texto.toInt(&ok);
    // The whole text must be a number: "5s" is refused, and so is 63 when the minimum is 64.
    if (!ok || numero < minimo)
        throw EConfigServidor(
            QStringLiteral("Valor inválido para %1 na seção [Servidor]: \"%2\" (use um número inteiro a partir de %3).")
                .arg(chave, texto)
                .arg(minimo));
    return numero;
}

// Any other text, including an empty one, counts as no.
bool Sim(const QString &valor)
{
    const QString v = valor.trimmed().toUpper();
    return v == u"S" || v == u"SIM" || v == u"1" || v == u"TRUE";
}

} // namespace

TConfigServidor TConfigServidor::Le(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    // A folder with the given name is refused too, not just a missing file.
    if (!info.isFile() || !info.isReadable())
        throw EConfigServidor(QStringLiteral("Arquivo de configuração não encontrado: %1").arg(arquivo));
    const TArquivoIni ini = TArquivoIni::Le(info.absoluteFilePath());
    const QDir base = info.absoluteDir();

    TConfigServidor c;
    c.Arquivo = info.absoluteFilePath();
    const QString endereco =
        ini.Valor(secaoServidor, QStringLiteral("Endereco"), QStringLiteral("127.0.0.1")).trimmed();
    // setAddress takes IP addresses and resolves no names, so "localhost" is refused.
    if (!c.Endereco.setAddress(endereco))
        throw EConfigServidor(
            QStringLiteral("Endereço do servidor inválido: \"%1\" (use um endereço IP).").arg(endereco));
    const QString porta = ini.Valor(secaoServidor, QStringLiteral("Porta"), QStringLiteral("8077")).trimmed();
    bool ok = false;
    const uint numero = porta.toUInt(&ok);
    // Checked before the narrowing to quint16, where 65536 would wrap to 0 and mean any free port.
    // A negative number already fails in toUInt.
    if (!ok || numero > 65535)
        throw EConfigServidor(QStringLiteral("Porta do servidor inválida: \"%1\".").arg(porta));
    c.Porta = quint16(numero);
    c.PermiteDesign = Sim(ini.Valor(secaoServidor, QStringLiteral("PermiteDesign")));
    c.PastaDados = Pasta(base, ini.Valor(secaoServidor, QStringLiteral("PastaDados"), QStringLiteral("data")));
    c.PastaArquivos = Pasta(base, ini.Valor(secaoServidor, QStringLiteral("PastaArquivos"), QStringLiteral("files")));
    c.PastaScripts = Pasta(base, ini.Valor(secaoServidor, QStringLiteral("PastaScripts"), QStringLiteral("db")));
    // The value the field already holds serves as the default, so the defaults of these limits are
    // kept in one place, the struct's declaration.
    c.ConexaoOciosaSegundos = Numero(ini, QStringLiteral("ConexaoOciosaSegundos"), c.ConexaoOciosaSegundos, 1);
    c.ConexoesPorEndereco = Numero(ini, QStringLiteral("ConexoesPorEndereco"), c.ConexoesPorEndereco, 0);
    c.PaginasPendentesPorEndereco =
        Numero(ini, QStringLiteral("PaginasPendentesPorEndereco"), c.PaginasPendentesPorEndereco, 1);
    c.FilaSaidaKB = Numero(ini, QStringLiteral("FilaSaidaKB"), c.FilaSaidaKB, 64);
    // Splitting an empty text gives one empty item. Skipping blanks keeps the list empty in that
    // case, which means any host name; "a, ,b" gives a and b.
    for (const QString &nome : ini.Valor(secaoServidor, QStringLiteral("NomesAceitos")).split(QLatin1Char(',')))
        if (!nome.trimmed().isEmpty())
            c.NomesAceitos.append(nome.trimmed());

    const QString conexao = QStringLiteral("Conexao");
    // PastaDados must be set by now, since relative locations are resolved against it.
    c.BancoSaude = Local(c.PastaDados, ini.Valor(conexao, QStringLiteral("DataBase")));
    c.BancoLog = Local(c.PastaDados, ini.Valor(conexao, QStringLiteral("Log")));
    c.BancoFotos = Local(c.PastaDados, ini.Valor(conexao, QStringLiteral("Fotos")));
    c.BancoRelatorios = Local(c.PastaDados, ini.Valor(QStringLiteral("ConREP"), QStringLiteral("DataBase")));

    // Sets are numbered from 2 without gaps: the first number with no set ends the search, so with
    // DataBase2 and DataBase4 but no set 3, set 4 is not read.
    for (int n = 2;; ++n) {
        const QString sufixo = QString::number(n);
        const TBancosSessao outro{Local(c.PastaDados, ini.Valor(conexao, QStringLiteral("DataBase") + sufixo)),
                                  Local(c.PastaDados, ini.Valor(conexao, QStringLiteral("Log") + sufixo)),
                                  Local(c.PastaDados, ini.Valor(conexao, QStringLiteral("Fotos") + sufixo))};
        if (outro.Vazio())
            break;
        // A partly filled set is an error rather than the end of the list, so a forgotten key does
        // not silently hide a set.
        if (outro.Banco.isEmpty() || outro.Log.isEmpty() || outro.Fotos.isEmpty())
            throw EConfigServidor(
                QStringLiteral("O conjunto de bancos %1 da seção [Conexao] precisa de DataBase%1, Log%1 e Fotos%1.")
                    .arg(n));
        c.OutrosBancos.append(outro);
    }

    const QString banco = QStringLiteral("BancoDados");
    c.Usuario = ini.Valor(banco, QStringLiteral("Usuario"), QStringLiteral("ZJXKRUV8"));
    // Passwords are not trimmed here, unlike most other values, as a space may belong to one.
    c.Senha = ini.Valor(banco, QStringLiteral("Senha"));
    c.SenhaSYSDBA = ini.Valor(banco, QStringLiteral("SenhaSYSDBA"));
    // User and password fall back separately: a file that gives UsuarioLog but no SenhaLog pairs
    // that user with the SYSDBA password. The fallbacks are passed by the calls below, so Senha
    // and SenhaSYSDBA have to be read first.
    const auto login = [&](const QString &nome, const QString &usuario, const QString &senha) {
        return TLoginBanco{ini.Valor(banco, QStringLiteral("Usuario") + nome, usuario),
                           ini.Valor(banco, QStringLiteral("Senha") + nome, senha)};
    };
    c.LoginLog = login(QStringLiteral("Log"), QStringLiteral("SYSDBA"), c.SenhaSYSDBA);
    c.LoginFotos = login(QStringLiteral("Fotos"), c.Usuario, c.Senha);
    c.LoginRelatorios = login(QStringLiteral("Relatorios"), QStringLiteral("SYSDBA"), c.SenhaSYSDBA);
    c.Cripto = TConfigCripto::LeIni(ini);
    try {
        c.Layout = TConfigLayout::LeIni(ini);
    } catch (const EConfigLayout &e) {
        // Changed to EConfigServidor so that a caller handles one type for a bad setting,
        // whichever section it is in.
        throw EConfigServidor(QString::fromUtf8(e.what()));
    }

    const QString portal = QStringLiteral("Portal");
    c.ChaveAssinatura = ini.Valor(portal, QStringLiteral("ChaveAssinatura"));
    const QString idade = ini.Valor(portal, QStringLiteral("IdadeMaximaAssinatura"), QStringLiteral("300")).trimmed();
    c.IdadeMaximaAssinatura = idade.toInt(&ok);
    // Zero is refused as well as negative numbers and text that is not a number.
    if (!ok || c.IdadeMaximaAssinatura <= 0)
        throw EConfigServidor(
            QStringLiteral("IdadeMaximaAssinatura da seção [Portal] inválida: \"%1\" (segundos).").arg(idade));

    const QString modulo = QStringLiteral("Modulo");
    c.QVX_REPORTS = ini.Valor(modulo, QStringLiteral("QVX_REPORTS")).trimmed();
    c.IntegradoVerqalis = Sim(ini.Valor(modulo, QStringLiteral("IntegradoVerqalis")));
    c.UrlVerqalis = ini.Valor(modulo, QStringLiteral("UrlVerqalis")).trimmed();
    c.EnderecoImagens = ini.Valor(secaoServidor, QStringLiteral("EnderecoImagens")).trimmed();
    // The setting only adds: a list that left out a password column would write that
    // password into every audit row.
    for (const QString &coluna : ini.Valor(modulo, QStringLiteral("ColunasSecretasLog")).split(u','))
        if (const QString nome = coluna.trimmed().toUpper(); !nome.isEmpty() && !c.ColunasSecretasLog.contains(nome))
            c.ColunasSecretasLog.append(nome);
    return c;
}

QStringList TConfigServidor::Segredos() const
{
    // The `design` argument makes no difference here, as it sets just ModoDesign. The SYSDBA
    // password has no field of its own in TConfigModulo and gets there only as the password of a
    // login, so it is added when set and not yet listed.
    QStringList segredos = ConfigModulo(false).Segredos() + Layout.Segredos();
    if (!SenhaSYSDBA.isEmpty() && !segredos.contains(SenhaSYSDBA))
        segredos.append(SenhaSYSDBA);
    return segredos;
}

TConfigModulo TConfigServidor::ConfigModulo(bool design) const
{
    TConfigModulo m;
    m.Cripto = Cripto;
    m.BancosPadrao = {BancoSaude, BancoLog, BancoFotos};
    // The default set comes first and is itself among the permitted ones, so an installation
    // without numbered sets still permits its own databases.
    m.BancosPermitidos = QList<TBancosSessao>{m.BancosPadrao} + OutrosBancos;
    m.BancoRelatorios = BancoRelatorios;
    m.LoginBanco = {Usuario, Senha};
    m.LoginLog = LoginLog;
    m.LoginFotos = LoginFotos;
    m.LoginRelatorios = LoginRelatorios;
    m.ChaveAssinatura = ChaveAssinatura;
    m.IdadeMaximaAssinatura = IdadeMaximaAssinatura;
    // Comes from the caller, not from PermiteDesign, which says whether a development run is
    // allowed and not whether this is one.
    m.ModoDesign = design;
    m.QVX_REPORTS = QVX_REPORTS;
    m.IntegradoVerqalis = IntegradoVerqalis;
    m.UrlVerqalis = UrlVerqalis;
    m.EnderecoImagens = EnderecoImagens;
    m.ColunasSecretasLog = ColunasSecretasLog;
    return m;
}

fb::ConnectionParams TConfigServidor::ConexaoSistema(const QString &local) const
{
    // Nothing is opened here; the location is passed on as given, so it should already be
    // resolved, as the Banco fields are after Le.
    fb::ConnectionParams p;
    p.location = local;
    p.user = Usuario;
    p.password = Senha;
    return p;
}

fb::ConnectionParams TConfigServidor::ConexaoAdministrador(const QString &local) const
{
    fb::ConnectionParams p;
    p.location = local;
    // The user is fixed, so naming another login for the log or reports in the settings does not
    // change who creates databases and grants rights.
    p.user = QStringLiteral("SYSDBA");
    p.password = SenhaSYSDBA;
    return p;
}
