/*
 * Turns exceptions and database error texts into messages for the user, masks secrets in them, and
 * works out installation paths. TrataExcecao serves errors in general and the TrataErroAtualizacao
 * family serves refused writes; both return a TMensagemErro, which MostraErro puts on screen.
 * Rules are tried from the most specific to the most general, so their order decides which text
 * wins. The list of registered secrets is shared by the whole process under a lock, and it must be
 * filled by RegistraSegredos before a text is masked for those secrets to be hidden.
 */
#include "core/routines/u_trata_erros.h"

#include "core/shell/u_ambiente.h"
#include "core/routines/u_entrada_recusada.h"
#include "core/routines/u_ini.h"
#include "core/routines/u_mensagens.h"
#include "platform/data/error.h"
#include "platform/data/xmlpacket.h"
#include "platform/firebird/error.h"
#include "platform/web/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QReadWriteLock>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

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

// The result for errors that need no box; MostraErro shows a message only when its Mostrar is set.
TMensagemErro nada()
{
    return {};
}

// Positions are looked for in the message itself, without regard to case: an upper-cased
// copy can be longer ("ß" becomes "SS") and its positions would not fit the message.
qsizetype posicao(const QString &mensagem, QLatin1String marcador, qsizetype desde = 0)
{
    return mensagem.indexOf(marcador, desde, Qt::CaseInsensitive);
}

// The field name between the single quotes after "Field " ("cdsX: Field 'NOME' not found").
QString campoEntreAspas(const QString &mensagem)
{
    const qsizetype p = posicao(mensagem, QLatin1String("FIELD '"));
    if (p < 0)
        return {};
    // 7 is the length of the marker including its opening quote. If the closing quote is missing,
    // the rest of the message is taken as the name.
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

// The columns of a duplicate key, as the server names them after its refusal:
// "Problematic key value is ("CD_UNIDADE" = 1, "CD_BOLSA" = 'B1')".
QStringList ColunasDaChave(const QString &mensagem)
{
    const qsizetype p = posicao(mensagem, QLatin1String("KEY VALUE IS ("));
    if (p < 0)
        return {};
    // Matches only a double-quoted name followed by "=", so a value in single quotes is not taken
    // for a column. The example above gives CD_UNIDADE and CD_BOLSA. The search starts at the
    // marker, which leaves out a constraint name quoted earlier in the message.
    static const QRegularExpression coluna(QStringLiteral("\"([^\"]+)\"\\s*="));
    QStringList colunas;
    for (auto it = coluna.globalMatch(mensagem.mid(p)); it.hasNext();)
        colunas << it.next().captured(1);
    return colunas;
}

// A user-defined exception of the schema (EXCEPTION E_... 'text') arrives as
// "exception <n>", its name, its text, then the engine's "At procedure/trigger ..." lines.
// The text is written for the user: it is shown alone, without the engine's lines.
std::optional<QString> mensagemPropriaDoBanco(const QString &mensagem)
{
    static const QRegularExpression cabecalho(QStringLiteral("^exception \\d+$"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QStringList linhas = mensagem.split(QLatin1Char('\n'));
    // The first line must be exactly the header, and at least three lines are needed because the
    // text starts on the third.
    if (linhas.size() < 3 || !cabecalho.match(linhas.at(0).trimmed()).hasMatch())
        return std::nullopt;
    QStringList texto;
    // Index 2 skips the header and the exception's name. "exception 12\nE_SALDO\nSaldo
    // insuficiente\nAt trigger X" gives "Saldo insuficiente". A line of the schema's own text that
    // began with "At " would also end it.
    for (qsizetype i = 2; i < linhas.size() && !linhas.at(i).startsWith(QLatin1String("At ")); ++i)
        texto << linhas.at(i);
    const QString proprio = texto.join(QLatin1Char('\n')).trimmed();
    if (proprio.isEmpty())
        return std::nullopt;
    return proprio;
}

TMensagemErro conversao(const QString &mensagem)
{
    return erro(QStringLiteral("Data ou número inválido! Verifique.\n\nO seguinte Erro Ocorreu:") + mensagem);
}

// What was wrong with a data file taken from a package, in the user's words.
QString motivoPacoteXml(const data::XmlPacketError &e)
{
    using P = data::XmlPacketError::Problem;
    // There is no default, so a problem not listed here ends in the empty text below, and the
    // caller's sentence then lacks its reason.
    switch (e.problem()) {
    case P::TooBig: return QStringLiteral("é maior que o permitido");
    case P::Dtd: return QStringLiteral("traz uma declaração de tipo de documento (DTD), que não é aceita");
    case P::Entity: return QStringLiteral("usa entidades XML, que não são aceitas");
    case P::TooDeep: return QStringLiteral("tem elementos aninhados além do permitido");
    case P::NotXml: return QStringLiteral("não é um XML válido");
    case P::WrongRoot: return QStringLiteral("não é um pacote de dados (DATAPACKET)");
    case P::BadStructure: return QStringLiteral("tem elementos fora do seu lugar");
    case P::UnknownType: return QStringLiteral("tem um campo de tipo desconhecido");
    case P::UnknownColumn: return QStringLiteral("tem um valor de campo que não está entre os campos definidos");
    case P::BadValue: return QStringLiteral("tem um valor que o seu campo não aceita");
    case P::ChangeLog: return QStringLiteral("traz alterações pendentes");
    case P::CannotWrite: return QStringLiteral("não pôde ser gravado");
    case P::CannotRead: return QStringLiteral("não pôde ser lido");
    }
    return {};
}

// Errors of the dataset layer, by their code; what they name comes from their subject,
// masked like the message.
TMensagemErro erroConjuntoDados(const data::Error &e, const QString &m)
{
    // Works on a copy, because the parts are masked in place through the pointers. Field names and
    // values are put into the texts below, so masking the message alone would not cover them.
    data::ErrorSubject s = e.subject();
    for (QString *parte : {&s.dataSet, &s.field, &s.value, &s.low, &s.high})
        *parte = OcultaSegredos(*parte);
    switch (e.code()) {
    case data::ErrorCode::FieldNotFound:
        return erro(QStringLiteral("O Campo \"") + s.field + QStringLiteral("\" não foi encontrado na tabela ") +
                    s.dataSet + QLatin1Char('!') + atualizeSistema);
    case data::ErrorCode::FieldRequired:
        return erro(QStringLiteral("O campo '") + s.field + QStringLiteral("' deve ser preenchido!"));
    case data::ErrorCode::Conflict: return erro(QStringLiteral("Este registro foi excluído por outro usuário!"));
    case data::ErrorCode::ClosedDataSet:
        return erro(QStringLiteral(
            "Um condutor de dados usado nesta janela está fechado!\nExperimente fechá-la e tentar novamente"));
    case data::ErrorCode::NotEditing:
        return erro(QStringLiteral("O condutor de dados não está em modo de edição ou inserção!"));
    case data::ErrorCode::EmptyDataSet: return erro(QStringLiteral("Operação inválida para uma tabela vazia!"));
    case data::ErrorCode::InvalidDate: return erro(QStringLiteral("Data inválida, favor corrigir."));
    case data::ErrorCode::InvalidFloat: return erro(QStringLiteral("Número inválido, favor corrigir!"));
    case data::ErrorCode::BadDataPacket:
        // The reason and line number exist only in the XML packet's own error class. Any other
        // error with this code leaves the switch and gets the general text; a line number of 0 or
        // less is left out.
        if (const auto *p = dynamic_cast<const data::XmlPacketError *>(&e))
            return erro(QStringLiteral("O arquivo de dados XML ") + motivoPacoteXml(*p) +
                        (p->line() > 0 ? QStringLiteral(" (linha %1).").arg(p->line()) : QStringLiteral(".")));
        break;
    case data::ErrorCode::ValueOutOfRange:
        return erro(QStringLiteral("O valor informado (") + s.value +
                    QStringLiteral(") é inválido!\nO valor deve estar entre  (") + s.low + QStringLiteral(")  e  (") +
                    s.high + QLatin1Char(')'));
    default: break;
    }
    // Reached by codes without a sentence of their own. With no message either, there is nothing
    // to tell and no box is shown.
    if (!m.isEmpty())
        return erro(QStringLiteral("Ocorreu o seguinte erro: ") + m);
    return nada();
}

// Errors of the server and of everything else.
TMensagemErro outroErro(const QString &m)
{
    // Goes first because the schema's text is free: words such as "not found" in it would
    // otherwise trigger one of the rules below.
    if (const std::optional<QString> proprio = mensagemPropriaDoBanco(m))
        return mostra(TipoMensagem::Alerta, *proprio);
    // The upper-case copy serves only to test for words; names are cut out of m, where positions
    // and letter case are the original ones.
    const QString u = m.toUpper();
    if (u.contains(QLatin1String("TABLE UNKNOWN")))
        return erro(QStringLiteral("A tabela \"") + linhaApos(m, QLatin1String("TABLE UNKNOWN")) +
                    QStringLiteral("\" não foi encontrada no banco de dados! ") + atualizeSistema);
    // Searching for "UNKNOWN" alone is enough to find the line, as the message is already known to
    // hold "COLUMN UNKNOWN".
    if (u.contains(QLatin1String("COLUMN UNKNOWN")))
        return erro(QStringLiteral("O Campo \"") + linhaApos(m, QLatin1String("UNKNOWN")) +
                    QStringLiteral("\" não foi encontrado na tabela! ") + atualizeSistema);
    if (u.contains(QLatin1String("NOT FOUND"))) {
        // A "not found" message that does not mention a field is dropped silently: the user sees
        // no box.
        if (!u.contains(QLatin1String("FIELD")))
            return nada();
        return erro(QStringLiteral("O Campo \"") + campoEntreAspas(m) +
                    QStringLiteral("\" não foi encontrado na tabela! ") + atualizeSistema);
    }
    if (u.contains(QLatin1String("USUARIO E/OU SENHA")))
        return erro(QStringLiteral("Usuário e/ou senha inválidos!"));
    return erro(QStringLiteral("O seguinte erro ocorreu.\nErro:") + m);
}

// The Firebird and dataset classes carry their text as a QString, so they are asked for it
// directly; for anything else what() is read as UTF-8. The result is not masked, so callers must
// pass it through OcultaSegredos before showing it.
QString mensagemDe(const std::exception &e)
{
    if (const auto *f = dynamic_cast<const fb::Error *>(&e))
        return f->message();
    if (const auto *d = dynamic_cast<const data::Error *>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

// A Firebird error answers for itself and never reaches the second test. Otherwise
// std::invalid_argument counts as a bad number or date; std::stoi, for one, throws it for text
// that is not a number.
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

TMensagemErro obrigatorioNaoInformado()
{
    return alerta(
        QStringLiteral("Atenção!!! \n\nCampo de preencimento obrigatório não informado!!!\n\nFavor informar um valor"));
}

// Classifies the text of a refused write by the words in it. The first rule that matches wins, and
// a text that matches none is shown whole under a general heading.
TMensagemErro erroAtualizacao(const QString &mensagem)
{
    // Must come before toUpper: registered secrets are matched with their exact case, so "Abc1"
    // would no longer be found once it read "ABC1", and some of the texts below show the
    // upper-case copy.
    const QString m = OcultaSegredos(mensagem);
    if (const std::optional<QString> proprio = mensagemPropriaDoBanco(m))
        return alerta(*proprio);
    if (const std::optional<TEntradaRecusada> recusa = EntradaRecusada(m))
        return alerta(MensagemEntradaRecusada(*recusa));
    const QString u = m.toUpper();
    if (u.contains(QLatin1String("DEADLOCK")))
        return erro(
            QStringLiteral(
                "Ocorreram problemas e o sistema será finalizado!\n\nTente novamente! Se persistir, entre em contato com "
                "seu representante ou suporte técnico, informando o problema abaixo.\n\nDescrição: \n\n") +
            u);
    // Constraints named by our scripts carry FK_/PK_; the server's own wording is matched
    // too, so a constraint with another name is still explained.
    if (u.contains(QLatin1String("FK_")) || u.contains(QLatin1String("VIOLATION OF FOREIGN KEY")))
        return alerta(
            QStringLiteral("Atenção!!! \n\nExistem outros registros que dependem do que você está tentando alterar ou "
                           "excluir...\nA operação será cancelada.\n\n Erro de chave estrangeira:\n\n") +
            u);
    // The sentence alone: the engine's English lines say nothing to the user; the field at
    // fault is marked on the screen instead.
    if (u.contains(QLatin1String("UNIQUE INDEX")) || u.contains(QLatin1String("PK_")) ||
        u.contains(QLatin1String("VIOLATION OF PRIMARY OR UNIQUE KEY"))) {
        TMensagemErro duplicada = alerta(QStringLiteral(
            "Atenção!!! \n\nViolação de chave primária! Registro já existe...\n\nA operação será cancelada."));
        // Read from m rather than u, so the column names keep the case in which the server wrote
        // them.
        duplicada.Campos = ColunasDaChave(m);
        return duplicada;
    }
    // The server's NOT NULL refusal (the dataset layer's own is told by its code).
    if (u.contains(QLatin1String("VALIDATION ERROR FOR COLUMN")) && u.contains(QLatin1String("*** NULL ***")))
        return obrigatorioNaoInformado();
    if (u.contains(QLatin1String("COLUMN UNKNOWN")))
        return alerta(
            QStringLiteral(
                "Atenção!!! \n\nCampo não encontrado no Banco de Dados...\nEfetuar atualização dos Scripts...\n\n"
                "Erro de campo não encontrado:\n\n") +
            u);
    if (u.contains(QLatin1String("CONVERSION ERROR")))
        return alerta(QStringLiteral("Data ou número inválido! Verifique.\n\nO seguinte Erro Ocorreu:") + m);
    return alerta(QStringLiteral("Ocorreram Problemas...\n\n") + m);
}

// Guards segredosRegistrados: RegistraSegredos takes it for writing and OcultaSegredos for
// reading. Code that touches the list without it could race with another thread.
QReadWriteLock travaSegredos;
QStringList segredosRegistrados;

} // namespace

// Gives the message for any exception. An Abort is silent; then come refused input, conversion
// errors, dataset errors by code, and finally the rules on the server's text.
TMensagemErro TrataExcecao(const std::exception &e)
{
    if (dynamic_cast<const data::Abort *>(&e))
        return nada();
    // Building a message can itself throw, for example when memory runs out. The fallback is a
    // fixed sentence that uses nothing from the failed exception.
    try {
        // What the user typed that the database cannot take, before the conversion rule
        // (which would quote the engine's own text).
        if (const std::optional<TEntradaRecusada> recusa = EntradaRecusada(e))
            return alerta(MensagemEntradaRecusada(*recusa));
        const QString m = OcultaSegredos(mensagemDe(e));
        // Tested before the dataset branch, so an error that passes this test gets the conversion
        // text whatever its class.
        if (erroConversao(e))
            return conversao(m);
        if (const auto *d = dynamic_cast<const data::Error *>(&e))
            return erroConjuntoDados(*d, m);
        return outroErro(m);
    } catch (...) {
        return erro(QStringLiteral("Ocorreram Problemas..."));
    }
}

// The error's own wording with secrets masked, without translation into a user message.
QString TextoDaExcecao(const std::exception &e)
{
    return OcultaSegredos(mensagemDe(e));
}

TMensagemErro TrataErroAtualizacao(const QString &mensagem)
{
    return erroAtualizacao(mensagem);
}

TMensagemErro TrataErroGravacao(const QString &mensagem)
{
    return erroAtualizacao(mensagem);
}

// Differs from TrataExcecao in that dataset errors other than a required field do not get a
// sentence per code, only the general heading and their masked message. Other errors are first
// checked for refused input and then classified by text.
TMensagemErro TrataErroAtualizacao(const std::exception &e)
{
    // The dataset layer's errors go by their code: only a required field has a text of its own.
    if (const auto *d = dynamic_cast<const data::Error *>(&e)) {
        if (d->code() == data::ErrorCode::FieldRequired)
            return obrigatorioNaoInformado();
        return alerta(QStringLiteral("Ocorreram Problemas...\n\n") + OcultaSegredos(d->message()));
    }
    if (const std::optional<TEntradaRecusada> recusa = EntradaRecusada(e))
        return alerta(MensagemEntradaRecusada(*recusa));
    // The raw message may be passed on because erroAtualizacao masks it first.
    return erroAtualizacao(mensagemDe(e));
}

TMensagemErro TrataErroGravacao(const std::exception &e)
{
    return TrataErroAtualizacao(e);
}

void MostraErro(const TMensagemErro &mensagem)
{
    if (mensagem.Mostrar)
        MostraMensagemSimples(mensagem.Texto, mensagem.Tipo);
}

// Lets no exception out, so it can be called from inside a catch block.
void MostraExcecao(const std::exception &e)
{
    try {
        MostraErro(TrataExcecao(e));
    } catch (...) {
        // the box could not be queued (session ending, no memory): nothing more to do
    }
}

// A refused deletion has no typed values to put right, so it is cancelled; every other kind is
// sent back for correction.
data::ReconcileAction AcaoReconciliacao(data::UpdateKind tipo)
{
    return tipo == data::UpdateKind::Delete ? data::ReconcileAction::Cancel : data::ReconcileAction::Correct;
}

// Adds to the list and never removes, so a secret stays masked until the process ends. Empty
// entries are refused because replacing an empty text would insert "***" around every character.
void RegistraSegredos(const QStringList &segredos)
{
    QWriteLocker trava(&travaSegredos);
    for (const QString &s : segredos) {
        if (!s.isEmpty() && !segredosRegistrados.contains(s))
            segredosRegistrados.append(s);
    }
    // Longest first, so a secret that contains another is masked whole.
    std::sort(segredosRegistrados.begin(), segredosRegistrados.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
}

QString OcultaSegredos(const QString &texto)
{
    // Catches secrets nobody registered, by the word before "=" or ":". The value is a quoted text
    // or runs up to a blank, ";", "," or ")": "password=abc;user=x" becomes "password=***;user=x".
    // The optional quote after the word covers JSON keys, and with no word boundary a name such as
    // "db_password" matches too.
    static const QRegularExpression pares(
        QStringLiteral(
            "((?:password|passwd|pwd|senha|secret|segredo|token)\"?\\s*[=:]\\s*)('[^']*'|\"[^\"]*\"|[^\\s;,)]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QString resultado = texto;
    {
        // A read lock lets several threads mask at once; the enclosing block releases it before
        // the slower pattern replacement.
        QReadLocker trava(&travaSegredos);
        // Relies on the longest-first order left by RegistraSegredos: with "abc" before "abcdef",
        // the text "abcdef" would become "***def" and show part of the longer secret.
        for (const QString &s : segredosRegistrados)
            resultado.replace(s, QStringLiteral("***"));
    }
    // Group 1 puts back the word and its separator, so the reader still sees which setting was
    // masked.
    resultado.replace(pares, QStringLiteral("\\1***"));
    return resultado;
}

// Masks extra secrets for this one call without registering them. They are sorted here because the
// caller's list may come in any order; the registered secrets and the word patterns follow.
QString OcultaSegredos(const QString &texto, const QStringList &outros)
{
    QStringList ordem = outros;
    std::sort(ordem.begin(), ordem.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QString resultado = texto;
    for (const QString &s : ordem)
        if (!s.isEmpty())
            resultado.replace(s, QStringLiteral("***"));
    return OcultaSegredos(resultado);
}

// An unset variable and one set to nothing both give an empty text.
QString VariavelAmbiente(const QString &nome)
{
    return qEnvironmentVariable(nome.toLocal8Bit().constData());
}

QString PastaArquivos()
{
    return Ambiente().PastaArquivos;
}

// applicationDirPath needs an existing QCoreApplication. Before there is one, the path comes from
// Linux's link to the running program, minus its last part: "/opt/app/srv" gives "/opt/app". The
// result ends with a separator, so a file name can be appended directly.
QString PastaModulo()
{
    const QString pasta = QCoreApplication::instance()
        ? QCoreApplication::applicationDirPath()
        : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    return pasta + QDir::separator();
}

// Reads Config.ini anew on each call, so an edited file takes effect at once. A missing file reads
// as empty and leads to the default server and folder.
QString CaminhoConfig(const QString &tipo)
{
    return CaminhoConfig(tipo, TArquivoIni::Le(QDir(PastaArquivos()).filePath(QStringLiteral("Config.ini"))));
}

// Derives the data folder from the DataBase setting, "server:path". "srv:D:\QVX\DADOS\KZW.FDB" is
// split into "srv" and the path, the path is cut to "D:\QVX", and the result is
// "srv:D:\QVX\DADOS\". Any tipo other than "B" or "b" gives an empty text.
QString CaminhoConfig(const QString &tipo, const TArquivoIni &config)
{
    if (tipo.compare(QStringLiteral("B"), Qt::CaseInsensitive) != 0)
        return {};
    const QString banco = config.Valor(QStringLiteral("Conexao"), QStringLiteral("DataBase"));
    const QString so =
        config.Valor(QStringLiteral("Conexao"), QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
    // Only the first colon separates the server, so the colon of a Windows drive stays in the
    // path. Without a colon the whole setting is the server and the folder takes its default.
    const qsizetype doisPontos = banco.indexOf(QLatin1Char(':'));
    QString servidor = doisPontos < 0 ? banco : banco.left(doisPontos);
    if (servidor.isEmpty())
        servidor = QStringLiteral("localhost/3050");
    QString pasta = doisPontos < 0 ? QString() : banco.mid(doisPontos + 1, 200).trimmed();
    if (pasta.isEmpty())
        pasta = QStringLiteral("C:\\VELANTRI\\QVX\\");
    // 13 is the length of the marker. The match is exact in case and needs a backslash; other
    // spellings are left to the cut below.
    const qsizetype arquivo = pasta.indexOf(QLatin1String("DADOS\\KZW.FDB"));
    if (arquivo >= 0)
        pasta.remove(arquivo, 13);
    // Keeps the path up to and including the first "QVX" in any case, which drops a trailing
    // separator and any deeper folders.
    const qsizetype qvx = pasta.indexOf(QLatin1String("QVX"), 0, Qt::CaseInsensitive);
    if (qvx >= 0)
        pasta.truncate(qvx + 3);
    // A "/" in the folder decides by itself; SO_Servidor matters only when the folder has none.
    const QString separador =
        pasta.contains(QLatin1Char('/')) || so.compare(QLatin1String("LINUX"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("/")
        : QStringLiteral("\\");
    return servidor + QLatin1Char(':') + pasta + separador + QStringLiteral("DADOS") + separador;
}
