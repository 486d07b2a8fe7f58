/*
 * Turns exceptions and database error texts into Portuguese messages for the user, and works out a
 * few folders and the database path. An exception goes through TrataExcecao, which masks secrets
 * first and then picks a translator by the exception's type; texts from a failed save go through
 * erroAtualizacao, which does its own masking. The translators only build a TMensagemErro, and
 * MostraErro decides from it whether a box opens. The registered secrets are state shared by the
 * whole process, kept under a read-write lock. The path functions at the end rely on the
 * environment's files folder and its Config.ini.
 */
#include "core/u_trata_erros.h"

#include "core/u_ambiente.h"
#include "core/u_ini.h"
#include "core/u_mensagens.h"
#include "platform/data/error.h"
#include "platform/firebird/error.h"
#include "platform/web/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QReadWriteLock>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace {

// Closes the messages about a missing table, a missing field or a changed field type, where the
// program and the database structure disagree.
const QString atualizeSistema = QStringLiteral(
    "\nSerá necessário atualizar o sistema.\n\nCaso a atualização não resolver, entre em contato com o seu Representante!");

TMensagemErro mostra(TipoMensagem tipo, const QString &texto)
{
    return {true, tipo, texto};
}

TMensagemErro erro(const QString &texto)
{
    return mostra(TipoMensagem::Erro, texto);
}

// For errors that should not reach the user: MostraErro opens a box only when Mostrar is set.
TMensagemErro nada()
{
    return {};
}

// Positions are looked for in the message itself, without regard to case: an upper-cased
// copy can be longer ("ß" becomes "SS") and its positions would not fit the message.
qsizetype posicao(const QString &mensagem, QLatin1String marcador, qsizetype desde = 0)
{
    // Returns an index into the original message, or -1, so the result can be passed straight to
    // left() and mid().
    return mensagem.indexOf(marcador, desde, Qt::CaseInsensitive);
}

// The field name between the single quotes after "Field " ("cdsX: Field 'NOME' not found").
QString campoEntreAspas(const QString &mensagem)
{
    const qsizetype p = posicao(mensagem, QLatin1String("FIELD '"));
    if (p < 0)
        return {};
    // 7 is the length of the marker "FIELD '", so the name starts right after the opening quote.
    // Without a closing quote, the rest of the message is taken.
    const qsizetype inicio = p + 7;
    const qsizetype fim = mensagem.indexOf(QLatin1Char('\''), inicio);
    return fim < 0 ? mensagem.mid(inicio) : mensagem.mid(inicio, fim - inicio);
}

// The line after the one holding the marker: the server writes the unknown name on the
// line after "Table unknown" / "Column unknown".
QString linhaApos(const QString &mensagem, QLatin1String marcador)
{
    const qsizetype p = posicao(mensagem, marcador);
    const qsizetype inicio = mensagem.indexOf(QLatin1Char('\n'), p);
    if (p < 0 || inicio < 0)
        return {};
    const qsizetype fim = mensagem.indexOf(QLatin1Char('\n'), inicio + 1);
    return (fim < 0 ? mensagem.mid(inicio + 1) : mensagem.mid(inicio + 1, fim - inicio - 1)).trimmed();
}

TMensagemErro conversao(const QString &mensagem)
{
    return erro(QStringLiteral("Data ou número inválido! Verifique.\n\nO seguinte Erro Ocorreu:") + mensagem);
}

// Errors of the dataset layer (its English texts).
TMensagemErro erroConjuntoDados(const QString &m)
{
    // The upper-cased copy serves only to recognise the error; pieces of text are cut from m,
    // whose positions can differ. The first test that matches wins, so a new test with a broad
    // marker belongs below the narrower ones.
    const QString u = m.toUpper();
    if (u.contains(QLatin1String("FIELD")) && u.contains(QLatin1String("NOT FOUND"))) {
        // The dataset layer writes "<dataset>: Field '<name>' not found".
        QString conjunto = m.left(posicao(m, QLatin1String("FIELD")));
        // Removes the colon and space before "Field": "cdsX: Field 'NOME' not found" leaves "cdsX:
        // " and then "cdsX".
        conjunto.chop(2);
        return erro(QStringLiteral("O Campo \"") + campoEntreAspas(m) + QStringLiteral("\" não foi encontrado na tabela ")
                    + conjunto + QLatin1Char('!') + atualizeSistema);
    }
    if (u.contains(QLatin1String("FIELD")) && u.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE")))
        return erro(QStringLiteral("O tipo do campo \"") + campoEntreAspas(m) + QStringLiteral("\" foi modificado!") + atualizeSistema);
    // The whole text must be equal here, so a longer message that merely mentions a key violation
    // goes on to the tests below.
    if (u == QLatin1String("KEY VIOLATION"))
        return erro(QStringLiteral("Não foi possível inserir registro. Violação de chave!"));
    if (u == QLatin1String("MASTER HAS DETAIL RECORDS. CANNOT DELETE OR MODIFY."))
        return erro(QStringLiteral("Não é possivel remover este registro.\nEle está sendo utilizado em outro(s) cadastro(s).\n\nVerifique e tente novamente..."));
    if (u.contains(QLatin1String("A VALID DATE")))
        return erro(QStringLiteral("Data inválida, favor corrigir."));
    // Skips the six characters of "Field " and stops before the space in front of the marker. In
    // "Field 'NOME' must have a value" the marker is at 13, so 6 characters are taken from
    // position 6: 'NOME', with its quotes.
    if (const qsizetype p = posicao(m, QLatin1String("MUST HAVE A VALUE")); p >= 0)
        return erro(QStringLiteral("O campo ") + m.mid(6, p - 1 - 6) + QStringLiteral(" deve ser preenchido!"));
    if (u.contains(QLatin1String("RECORD LOCKED BY")))
        return erro(QStringLiteral("O acesso ao registro foi negado.\n\nEle está sendo usado por outro usuário.\nVerifique, ou tente mais tarde."));
    if (u == QLatin1String("RECORD/KEY DELETED"))
        return erro(QStringLiteral("Este registro foi excluído por outro usuário!"));
    if (u.contains(QLatin1String("FIELD VALUE REQUIRED"))) {
        const qsizetype p = m.indexOf(QLatin1String("Campo:")) + 1; // from 1; 0 when absent
        return erro(QStringLiteral("O campo ") + m.mid(p + 6, p + 27) + QStringLiteral(" deve ser preenchido!"));
    }
    if (u == QLatin1String("CANNOT PERFORM THIS OPERATION ON A CLOSED DATASET"))
        return erro(QStringLiteral("Um condutor de dados usado nesta janela está fechado!\nExperimente fechá-la e tentar novamente"));
    if (u.contains(QLatin1String("TABLE DOES NOT EXIST"))) {
        const qsizetype p = m.indexOf(QLatin1String("Arquivo:"));
        const QString arquivo = p < 0 ? QString() : m.mid(p + 8);
        // Only the blanks after "Arquivo:" are skipped. The bound is tested before the character
        // is read, so an empty or blank name ends the loop with an empty text.
        qsizetype i = 0;
        while (i < arquivo.size() && arquivo.at(i).isSpace())
            ++i;
        return erro(QStringLiteral("Arquivo inexistente: ") + arquivo.mid(i));
    }
    if (u.contains(QLatin1String("DATASET NOT IN EDIT OR INSERT MODE")))
        return erro(QStringLiteral("O condutor de dados não está em modo de edição ou inserção!"));
    // A failed attempt to focus a disabled control is no concern of the user, so it is dropped
    // without a box.
    if (u.contains(QLatin1String("CANNOT FOCUS A DISABLE")))
        return nada();
    if (u.contains(QLatin1String("EMPTY DATASET")))
        return erro(QStringLiteral("Operação inválida para uma tabela vazia!"));
    if (m.contains(QLatin1String("CIRCULAR DATALINKS")))
        return erro(QStringLiteral("Ocorreu um erro circular!"));
    if (u.contains(QLatin1String("IS NOT A VALID FLOATING")))
        return erro(QStringLiteral("Número inválido, favor corrigir!"));
    if (u.contains(QLatin1String("INVALID INPUT VALUE")))
        return erro(QStringLiteral("Conteúdo inválido informado! Favor corrigir"));
    if (const qsizetype p = posicao(m, QLatin1String("IS NOT A VALID VALUE FOR FIELD")); p >= 0) {
        // "'X' is not a valid value for field 'F'. The allowed range is A to B"; the "to"
        // is looked for after the range marker, so a value or field holding "to" stays whole.
        const QString valor = m.left(p).trimmed();
        const qsizetype faixa = posicao(m, QLatin1String("THE ALLOWED RANGE IS"));
        QString minimo;
        QString maximo;
        if (faixa >= 0) {
            // 20 is the length of "THE ALLOWED RANGE IS". With "'15' is not a valid value for
            // field 'MES'. The allowed range is 1 to 12" the value is "'15'", the minimum "1" and
            // the maximum "12". If "to" is missing, everything after the marker becomes the
            // minimum and the maximum stays empty.
            const qsizetype inicio = faixa + 20;
            const qsizetype ate = m.indexOf(QLatin1String("to"), inicio);
            minimo = (ate < 0 ? m.mid(inicio) : m.mid(inicio, ate - inicio)).trimmed();
            maximo = ate < 0 ? QString() : m.mid(ate + 2).trimmed();
        }
        return erro(QStringLiteral("O valor informado (") + valor + QStringLiteral(") é inválido!\nO valor deve estar entre  (")
                    + minimo + QStringLiteral(")  e  (") + maximo + QLatin1Char(')'));
    }
    if (u.contains(QLatin1String("UNABLE TO COMPLETE")))
        return erro(QStringLiteral("Falha de conexão! \nErro original:") + m);
    // Unrecognised text is still shown, with its original wording; only an empty message ends
    // without a box.
    if (!m.isEmpty())
        return erro(QStringLiteral("Ocorreu o seguinte erro: ") + m);
    return nada();
}

// Errors of the server and of everything else.
TMensagemErro outroErro(const QString &m)
{
    const QString u = m.toUpper();
    // These texts come before the general "NOT FOUND" test below, and the unknown name is read
    // from the line that follows the marker.
    if (u.contains(QLatin1String("TABLE UNKNOWN")))
        return erro(QStringLiteral("A tabela \"") + linhaApos(m, QLatin1String("TABLE UNKNOWN"))
                    + QStringLiteral("\" não foi encontrada no banco de dados! ") + atualizeSistema);
    if (u.contains(QLatin1String("COLUMN UNKNOWN")))
        return erro(QStringLiteral("O Campo \"") + linhaApos(m, QLatin1String("UNKNOWN"))
                    + QStringLiteral("\" não foi encontrado na tabela! ") + atualizeSistema);
    if (u.contains(QLatin1String("NOT FOUND"))) {
        // Something not found that is not a field gives no message at all, unlike the other
        // unknown errors, which are shown as they came.
        if (!u.contains(QLatin1String("FIELD")))
            return nada();
        return erro(QStringLiteral("O Campo \"") + campoEntreAspas(m) + QStringLiteral("\" não foi encontrado na tabela! ")
                    + atualizeSistema);
    }
    if (u.contains(QLatin1String("USUARIO E/OU SENHA")))
        return erro(QStringLiteral("Usuário e/ou senha inválidos!"));
    return erro(QStringLiteral("O seguinte erro ocorreu.\nErro:") + m);
}

// The project's two error types carry their text as a QString, so it is read from there; for other
// exceptions what() is decoded as UTF-8.
QString mensagemDe(const std::exception &e)
{
    if (const auto *f = dynamic_cast<const fb::Error *>(&e))
        return f->message();
    if (const auto *d = dynamic_cast<const data::Error *>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

// Two sources count as a failed conversion: the server's own refusal and std::invalid_argument,
// which standard functions such as std::stoi throw for text that is not a number.
bool erroConversao(const std::exception &e)
{
    if (const auto *f = dynamic_cast<const fb::Error *>(&e))
        return f->isConversionError();
    return dynamic_cast<const std::invalid_argument *>(&e) != nullptr;
}

TMensagemErro alerta(const QString &texto)
{
    return mostra(TipoMensagem::Alerta, texto);
}

TMensagemErro erroAtualizacao(const QString &mensagem)
{
    // Masking has to come before upper-casing: registered secrets are compared with regard to
    // case, so an upper-cased password would no longer be found. The copy u is made from the
    // masked text and can be shown.
    const QString m = OcultaSegredos(mensagem);
    const QString u = m.toUpper();
    // The order decides which explanation wins when a text fits several tests: a deadlock comes
    // before the constraints, and foreign keys come before unique and primary keys. The deadlock
    // is the only case reported as an error; the others are alerts.
    if (u.contains(QLatin1String("DEADLOCK")))
        return erro(QStringLiteral("Ocorreram problemas e o sistema será finalizado!\n\nTente novamente! Se persistir, entre em contato com "
                                   "seu representante ou suporte técnico, informando o problema abaixo.\n\nDescrição: \n\n")
                    + u);
    // Constraints named by our scripts carry FK_/PK_; the server's own wording is matched
    // too, so a constraint with another name is still explained.
    if (u.contains(QLatin1String("FK_")) || u.contains(QLatin1String("VIOLATION OF FOREIGN KEY")))
        return alerta(QStringLiteral("Atenção!!! \n\nExistem outros registros que dependem do que você está tentando alterar ou "
                                     "excluir...\nA operação será cancelada.\n\n Erro de chave estrangeira:\n\n")
                      + u);
    if (u.contains(QLatin1String("UNIQUE INDEX")) || u.contains(QLatin1String("PK_"))
        || u.contains(QLatin1String("VIOLATION OF PRIMARY OR UNIQUE KEY")))
        return alerta(QStringLiteral("Atenção!!! \n\nViolação de chave primária! Registro já existe...\n\nA operação será cancelada.\n\n") + u);
    // The dataset layer's "must have a value" and the server's NOT NULL refusal.
    if (u.contains(QLatin1String("MUST HAVE A VALUE"))
        || (u.contains(QLatin1String("VALIDATION ERROR FOR COLUMN")) && u.contains(QLatin1String("*** NULL ***"))))
        return alerta(QStringLiteral("Atenção!!! \n\nCampo de preencimento obrigatório não informado!!!\n\nFavor informar um valor"));
    if (u.contains(QLatin1String("COLUMN UNKNOWN")))
        return alerta(QStringLiteral("Atenção!!! \n\nCampo não encontrado no Banco de Dados...\nEfetuar atualização dos Scripts...\n\n"
                                     "Erro de campo não encontrado:\n\n")
                      + u);
    if (u.contains(QLatin1String("CONVERSION ERROR")))
        return alerta(QStringLiteral("Data ou número inválido! Verifique.\n\nO seguinte Erro Ocorreu:") + m);
    return alerta(QStringLiteral("Ocorreram Problemas...\n\n") + m);
}

// Guards segredosRegistrados. Take it for writing to change the list and for reading to walk
// through it; it is not recursive, so code that holds it must not call RegistraSegredos or
// OcultaSegredos.
QReadWriteLock travaSegredos;
QStringList segredosRegistrados;

} // namespace

// An Abort is a deliberate silent stop and gives no message. Conversion errors are tested before
// the exception's type, so a conversion refused by the server gets the date or number text instead
// of the general one from outroErro.
TMensagemErro TrataExcecao(const std::exception &e)
{
    if (dynamic_cast<const data::Abort *>(&e))
        return nada();
    try {
        const QString m = OcultaSegredos(mensagemDe(e));
        if (erroConversao(e))
            return conversao(m);
        if (dynamic_cast<const data::Error *>(&e))
            return erroConjuntoDados(m);
        return outroErro(m);
    } catch (...) {
        // Translating allocates memory and can itself throw, often while another error is being
        // handled; a short fixed text takes the place of the second failure.
        return erro(QStringLiteral("Ocorreram Problemas..."));
    }
}

TMensagemErro TrataErroAtualizacao(const QString &mensagem)
{
    return erroAtualizacao(mensagem);
}

TMensagemErro TrataErroGravacao(const QString &mensagem)
{
    return erroAtualizacao(mensagem);
}

void MostraErro(const TMensagemErro &mensagem)
{
    // The enum's numeric value is the icon kind that MostraMensagemSimples expects, so renumbering
    // TipoMensagem would change the icons.
    if (mensagem.Mostrar)
        MostraMensagemSimples(mensagem.Texto, static_cast<int>(mensagem.Tipo));
}

void MostraExcecao(const std::exception &e)
{
    try {
        MostraErro(TrataExcecao(e));
    } catch (...) {
        // the box could not be queued (session ending, no memory): nothing more to do
    }
}

// Only a refused deletion is answered with Cancel; every other kind of update gets Correct.
data::ReconcileAction AcaoReconciliacao(data::UpdateKind tipo)
{
    return tipo == data::UpdateKind::Delete ? data::ReconcileAction::Cancel : data::ReconcileAction::Correct;
}

void RegistraSegredos(const QStringList &segredos)
{
    QWriteLocker trava(&travaSegredos);
    for (const QString &s : segredos) {
        // An empty entry must stay out, because replacing an empty string would put "***" between
        // all the characters of every message. Repeated values are skipped, so registering the
        // same secrets again does not make the list grow.
        if (!s.isEmpty() && !segredosRegistrados.contains(s))
            segredosRegistrados.append(s);
    }
    // Longest first, so a secret that contains another is masked whole.
    std::sort(segredosRegistrados.begin(), segredosRegistrados.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
}

// Masks in two passes: first the registered values wherever they appear, then whatever follows a
// key such as password or senha, even if it was never registered. "user=x;password=abc;port=1"
// becomes "user=x;password=***;port=1". An unquoted value ends at a blank, semicolon, comma or
// closing parenthesis, while a quoted one is taken whole, with its quotes.
QString OcultaSegredos(const QString &texto)
{
    static const QRegularExpression pares(
        QStringLiteral("((?:password|passwd|pwd|senha|secret|segredo|token)\"?\\s*[=:]\\s*)('[^']*'|\"[^\"]*\"|[^\\s;,)]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QString resultado = texto;
    {
        // The inner block releases the lock before the regular expression runs, since that pass
        // needs no shared state.
        QReadLocker trava(&travaSegredos);
        for (const QString &s : segredosRegistrados)
            resultado.replace(s, QStringLiteral("***"));
    }
    resultado.replace(pares, QStringLiteral("\\1***"));
    return resultado;
}

QString VariavelAmbiente(const QString &nome)
{
    return qEnvironmentVariable(nome.toLocal8Bit().constData());
}

QString PastaArquivos()
{
    return Ambiente().PastaArquivos;
}

// Without an application object, Qt cannot give the program's folder, so the link /proc/self/exe
// is resolved and its last part dropped: "/opt/app/server" gives "/opt/app". The result ends with
// a separator, ready for a file name.
QString PastaModulo()
{
    const QString pasta = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                       : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    return pasta + QDir::separator();
}

QString CaminhoConfig(const QString &tipo)
{
    return CaminhoConfig(tipo, TArquivoIni::Le(QDir(PastaArquivos()).filePath(QStringLiteral("Config.ini"))));
}

// Only type "B", in either case, has a path; others give an empty text. The DataBase setting is
// split at its first colon into server and path, and the path is cut back to the base folder
// before DADOS is added. "srv:D:\QVX\DADOS\KZW.FDB" gives server "srv", then "D:\QVX\", then
// "D:\QVX", and in the end "srv:D:\QVX\DADOS\".
QString CaminhoConfig(const QString &tipo, const TArquivoIni &config)
{
    if (tipo.compare(QStringLiteral("B"), Qt::CaseInsensitive) != 0)
        return {};
    const QString banco = config.Valor(QStringLiteral("Conexao"), QStringLiteral("DataBase"));
    const QString so = config.Valor(QStringLiteral("Conexao"), QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
    const qsizetype doisPontos = banco.indexOf(QLatin1Char(':'));
    // Without a colon the whole setting counts as the server, and the path falls to the default
    // below.
    QString servidor = doisPontos < 0 ? banco : banco.left(doisPontos);
    if (servidor.isEmpty())
        servidor = QStringLiteral("localhost/3050");
    QString pasta = doisPontos < 0 ? QString() : banco.mid(doisPontos + 1, 200).trimmed();
    if (pasta.isEmpty())
        pasta = QStringLiteral("C:\\VELANTRI\\QVX\\");
    const qsizetype arquivo = pasta.indexOf(QLatin1String("DADOS\\KZW.FDB"));
    // 13 is the length of the file part searched for, so exactly that part is removed.
    if (arquivo >= 0)
        pasta.remove(arquivo, 13);
    // Cuts right after QVX in any case, which also drops the trailing separator that would
    // otherwise be doubled. A path with slashes does not match the removal above, so this cut
    // takes its file name away: "/opt/qvx/dados/kzw.fdb" becomes "/opt/qvx".
    const qsizetype qvx = pasta.indexOf(QLatin1String("QVX"), 0, Qt::CaseInsensitive);
    if (qvx >= 0)
        pasta.truncate(qvx + 3);
    // A slash already in the path settles the separator; SO_Servidor matters only for a path
    // without one.
    const QString separador = pasta.contains(QLatin1Char('/')) || so.compare(QLatin1String("LINUX"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("/")
        : QStringLiteral("\\");
    return servidor + QLatin1Char(':') + pasta + separador + QStringLiteral("DADOS") + separador;
}
