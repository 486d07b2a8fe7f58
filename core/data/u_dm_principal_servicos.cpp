/*
 * Answers the questions screens put to the data module: a neighbourhood's code, how often a record
 * is referred to, whether a user has a right, whether a CEP exists, whether mandatory fields are
 * filled. Most lookups load a dataset shared by its name or by the whole module, take the answer
 * and close it again, so no caller may keep rows there across calls. The mandatory-field rules are
 * the exception and stay open for the next check. Several checks answer in the user's favour when
 * the data to judge by is not there.
 */
#include "core/data/u_dm_principal_servicos.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_escopo_transacao.h"
#include "core/data/u_gera_chave.h"
#include "core/data/u_gravacao.h"
#include "core/data/u_identificadores_sql.h"
#include "core/routines/u_mensagens.h"
#include "core/data/u_provedores.h"
#include "core/routines/u_texto.h"
#include "core/routines/u_trata_erros.h"
#include "platform/web/session.h"
#include "tables/u_classe_cadsocial_obrigatorios.h"
#include "tables/u_classe_permissao.h"
#include "tables/u_classe_regiao.h"
#include "tables/u_classe_usuarios.h"
#include "tables/u_dataset_classe.h"

namespace {

// The integrated system's module codes, in the order they are tried against the session's.
const QStringList CodigosDeModulo = {QStringLiteral("BS")};

// The session's text only has to contain the code, in either case: "xx-bs" gives "BS". Without a
// session or a match the result is empty, and the rights lookup then runs with an empty module.
QString ModuloDaSessao()
{
    const QString sessao = uMM() ? uMM()->QVX_MODULO.toUpper() : QString();
    for (const QString &codigo : CodigosDeModulo)
        if (sessao.contains(codigo))
            return codigo;
    return {};
}

// Runs `sql` with its parameters on the reader and tells whether it gave a row.
bool TemLinha(data::ClientDataSet &leitor, const QString &sql, const QVariantMap &parametros)
{
    // The reader is shared and may still be open with another query, so it is closed before its
    // text changes. The parameters come after the text that names them.
    leitor.close();
    leitor.setCommandText(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        leitor.params().paramByName(it.key()).setValue(it.value());
    leitor.open();
    const bool tem = !leitor.isEmpty();
    leitor.close();
    return tem;
}

// Text made only of blanks counts as empty. A number 0 counts as filled, because only null is
// empty for fields that are not text.
bool Vazio(const data::Field &campo)
{
    return campo.isNull() || (campo.isText() && campo.asString().trimmed().isEmpty());
}

} // namespace

// One dataset per name, made on first use and owned by the Tdm. A later call gets the same one in
// whatever state it was left, so two uses that overlap need two names.
data::ClientDataSet &Tdm::ConjuntoDeTrabalho(const QString &nome)
{
    if (auto *cds = find<data::ClientDataSet>(nome))
        return *cds;
    return *create<data::ClientDataSet>(nome);
}

namespace {

// A neighbourhood's name as the lookups compare it: without accents, in upper case, trimmed
// ("Sé" and "SE" are one name).
QString NomeComparado(const QString &nome)
{
    return RemoveAcentos(nome).toUpper();
}

} // namespace

// Only the municipality's neighbourhoods are read (by its indexed code) and the names are
// compared here: a name holding "%" or "_" is no pattern, and accents and case do not make a
// second neighbourhood of one name. The row is made on a dataset of its own over the
// neighbourhoods' provider: a screen may be holding cdsBairro.
QString Tdm::RetornaBairro(const QString &Nome, const QString &Municipio, bool Cadastrar)
{
    const QString nome = Nome.trimmed();
    if (nome.isEmpty())
        return {};
    const QString comparado = NomeComparado(nome);
    data::ClientDataSet &lidos = ConjuntoDeTrabalho(QStringLiteral("cdsBairrosDoMunicipio"));
    Carrega(lidos, TRegiao::Class().Get_SQL(TRegiao::DoMunicipio), {{QStringLiteral("CD_MUNICIPIO"), Municipio}});
    // Two candidates are kept because an exact spelling beats a similar one, whatever their codes.
    // For "Sé", with "SE" as 00012 and "Sé" as 00030, the answer is 00030. Among equals the lowest
    // code wins, so duplicates give the same answer each time.
    QString exato, semelhante;
    for (lidos.first(); !lidos.eof(); lidos.next()) {
        const QString descricao = lidos.fieldByName(QStringLiteral("DESCRICAO"))->asString();
        const QString codigo = lidos.fieldByName(QStringLiteral("CD_BAIRRO"))->asString();
        // A second exact match with a higher code falls through to the similar ones; that changes
        // nothing, since `exato` is preferred at the end.
        if (descricao == nome && (exato.isEmpty() || codigo < exato))
            exato = codigo;
        else if (NomeComparado(descricao) == comparado && (semelhante.isEmpty() || codigo < semelhante))
            semelhante = codigo;
    }
    lidos.close();
    // Goes on only when nothing matched and the caller allows a new row; otherwise the answer is
    // the code found, or empty.
    if (!exato.isEmpty() || !semelhante.isEmpty() || !Cadastrar)
        return exato.isEmpty() ? semelhante : exato;

    // Kept for later calls, so the link to the provider is made once, when the dataset is created.
    data::ClientDataSet *novo = find<data::ClientDataSet>(QStringLiteral("cdsBairroNovo"));
    if (!novo) {
        novo = create<data::ClientDataSet>(QStringLiteral("cdsBairroNovo"));
        LigaGravacao(*novo, *Bairro.dsp);
    }
    try {
        // A query that brings no rows still opens the dataset with its fields, which append needs.
        Carrega(*novo, TRegiao::Class().Get_SQL(TipoSQL::Vazio));
        novo->append();
        // Five digits with leading zeros: 42 becomes "00042". The search above compares codes as
        // text, and equal widths keep that in numeric order.
        novo->fieldByName(QStringLiteral("CD_BAIRRO"))
            ->setValue(QStringLiteral("%1").arg(GeraChave(QStringLiteral("REGIAO")), 5, 10, QLatin1Char('0')));
        novo->fieldByName(QStringLiteral("DESCRICAO"))->setValue(nome);
        novo->fieldByName(QStringLiteral("CD_MUNICIPIO"))->setValue(Municipio);
        novo->post();
        // Quiet: the caller fills an address, and a neighbourhood it could not make is left
        // for the user to pick.
        TFalhasGravacao falhas;
        // Taken while the row is still there; after the close below there would be nothing to
        // read.
        const QString codigo = novo->fieldByName(QStringLiteral("CD_BAIRRO"))->asString();
        const bool gravou = AplicaAtualizacoes({novo}, falhas) == 0;
        novo->close();
        return gravou ? codigo : QString();
    } catch (const web::Abort &) {
        // Caught ahead of the general handler, which would turn an abort into an empty answer and
        // let the caller carry on.
        throw;
    } catch (const std::exception &) {
        // Closed on failure too, so that the row that could not be saved is not waiting there at
        // the next call.
        novo->close();
        return {};
    }
}

// Each key of `Parametros` has to name a parameter of `Comando`. Errors are not caught here: the
// caller gets them and decides what becomes of the work around the command.
void Tdm::ExecutarComando(const QString &Comando, const QVariantMap &Parametros)
{
    TEscopoTransacao::ExigeVivo(*Conexao);
    data::QueryDataSet comando(Conexao);
    comando.setSQL(Comando);
    for (auto it = Parametros.begin(); it != Parametros.end(); ++it)
        comando.paramByName(it.key()).setValue(it.value());
    comando.execSQL();
}

QString Tdm::UnificarMontaMensagem(const QString &Cadastro)
{
    return QStringLiteral("Para realizar a unificação de ") + Cadastro +
        QStringLiteral(", será necessário escolher dois cadastros!\r\r\r"
                       "Siga os seguintes passos para realizar a operação: \r\r"
                       "1) Primeiro clique sobre o cadastro que será excluído do sistema. \r\r"
                       "2) Segurando a tecla CTRL apertada, clique sobre o cadastro que substituirá o excluído.\r\r"
                       "3) Clique no botão Unificar.");
}

// `CodAntigo` is the record that disappears and `CodNovo` the one that stays, in the order
// UnificarMontaMensagem tells the user to click. Swapped arguments would have the user confirm the
// opposite merge.
QString Tdm::UnificarMontaConfirmacao(const QString &CodAntigo, const QString &DescAntigo, const QString &CodNovo,
                                      const QString &DescNovo)
{
    return QStringLiteral("Substituir o cadastro: \r\r") + CodAntigo + QLatin1Char('-') + DescAntigo +
        QStringLiteral("\r\rPelo: \r\r") + CodNovo + QLatin1Char('-') + DescNovo +
        QStringLiteral("\r\r\rAtenção, pois esta alteração não poderá ser desfeita!\r\rDeseja continuar?");
}

// Returns a piece of a sentence with its leading space, such as " com 3 referência(s)", to be
// appended to a record's name; with no references it is empty.
QString Tdm::UnificarPegaReferencias(const QString &Tabela, const QString &Campo, const QString &Codigo)
{
    // A table or column name cannot be a query parameter, so both go through IdentificadorSQL
    // before they join the text; the code itself is a parameter.
    const QString coluna = IdentificadorSQL(Campo);
    cdsGet_Data->close();
    cdsGet_Data->setCommandText(QStringLiteral("SELECT COUNT(") + coluna + QStringLiteral(") AS TOTAL FROM ") +
                                IdentificadorSQL(Tabela) + QStringLiteral(" WHERE ") + coluna +
                                QStringLiteral(" = :CODIGO"));
    cdsGet_Data->params().paramByName(QStringLiteral("CODIGO")).setValue(Codigo);
    cdsGet_Data->open();
    const qint64 total = cdsGet_Data->fieldByName(QStringLiteral("TOTAL"))->asLargeInt();
    cdsGet_Data->close();
    if (total == 0)
        return {};
    return QStringLiteral(" com ") + QString::number(total) + QStringLiteral(" referência(s)");
}

// Kept failing open: a holder whose rights were never configured in this module may do
// everything but what "BLQ" asks about, as the screens have always relied on.
bool Tdm::VerificaPermissaoBotao(const QString &vOpcao, int vUsuario_Codigo, const QString &vTipo)
{
    // "BLQ" turns the question round: true then means blocked. That is why the open answer is
    // !bloqueio, which is true for an ordinary right and false, not blocked, for "BLQ".
    const bool bloqueio = vTipo == u"BLQ";
    if (vUsuario_Codigo == 0)
        return !bloqueio;
    const QVariantMap titular =
        LeValores(TUsuarios::Class().Get_SQL(TUsuarios::PermissoesNoModulo),
                  {{QStringLiteral("CODIGO"), vUsuario_Codigo}, {QStringLiteral("MODULO"), ModuloDaSessao()}});
    // A user who is not found, a null and a count of 0 all come out as 0 here and count as never
    // configured.
    if (titular.value(QStringLiteral("PERMISSOES")).toLongLong() == 0)
        return !bloqueio;
    const QVariantMap direito =
        LeValores(TPermissao::Class().Get_SQL(TPermissao::DaOpcaoDoUsuarioOuPerfil),
                  {{QStringLiteral("OPCAO"), vOpcao}, {QStringLiteral("CODIGO"), vUsuario_Codigo}});
    // For these two types the row's existence is the answer; its columns are not looked at.
    if (vTipo == u"VIS" || bloqueio)
        return !direito.isEmpty();
    // Any other type is the name of a column of the right, in upper case, and only "S" in it
    // grants. A name the row does not have gives an empty text, so the right is denied.
    return !direito.isEmpty() && direito.value(vTipo.toUpper()).toString() == u"S";
}

// True also means "cannot tell": a CEP without digits, or a base where the CEP table was not
// imported, passes. Punctuation is dropped before the search, so "12345-678" is looked up as
// "12345678".
bool Tdm::Validar_CEP(const QString &CEP)
{
    const QString digitos = ApenasDigitos(CEP);
    if (digitos.isEmpty() || !ImportouCEP)
        return true;
    return TemLinha(*cdsAux2, QStringLiteral("SELECT * FROM CEP WHERE CD_CEP = :CEP "),
                    {{QStringLiteral("CEP"), digitos}});
}

bool Tdm::Validar_CEP_Municipio(const QString &CEP, const QString &IBGE)
{
    const QString digitos = ApenasDigitos(CEP);
    if (digitos.isEmpty() || ApenasDigitos(IBGE).isEmpty() || !ImportouCEP)
        return true;
    // The municipality is compared by its first six characters, so a seven-digit IBGE code loses
    // its check digit: "3550308" is searched as "355030".
    return TemLinha(*cdsAux2, QStringLiteral("SELECT * FROM CEP WHERE CD_CEP = :CEP AND CD_MUNICIPIO = :CD_MUNICIPIO "),
                    {{QStringLiteral("CEP"), digitos}, {QStringLiteral("CD_MUNICIPIO"), IBGE.trimmed().left(6)}});
}

// `Coluna` names the rule column to apply, so one table can serve several kinds of check. "S"
// makes a field required and "X" only recommended; other values are skipped. It stops at the first
// refusal, so the user hears of one missing required field at a time.
bool VerificaObrigatorios(data::DataSet &Conjunto, const QString &Coluna)
{
    Tdm *d = dm();
    data::ClientDataSet &regras = d->ConjuntoDeTrabalho(QStringLiteral("cdsPacFields"));
    // Loaded once and reused; the rules are read again only after something closes this dataset.
    // The loop below moves its current row.
    if (!regras.isActive())
        d->Carrega(regras, TCadsocial_obrigatorios::Class().Get_SQL(TipoSQL::Base));
    for (regras.first(); !regras.eof(); regras.next()) {
        const QString regra = regras.fieldByName(Coluna)->asString();
        if (regra != u"S" && regra != u"X")
            continue;
        const data::Field *campo = Conjunto.findField(regras.fieldByName(QStringLiteral("CAMPO"))->asString());
        // A rule for a field this dataset does not have is passed over, so the same rules can
        // check datasets with fewer columns.
        if (!campo || !Vazio(*campo))
            continue;
        const QString descricao = regras.fieldByName(QStringLiteral("DESCRICAO"))->asString();
        if (regra == u"S") {
            MostraMensagem(QStringLiteral("O Campo ") + descricao + QStringLiteral(" é obrigatório!"),
                           TipoMensagem::Alerta);
            return false;
        }
        // A recommended field is left to the user: refusing ends the check with false, accepting
        // moves on to the next rule. Several empty ones therefore ask several times.
        if (Confirmacao(QStringLiteral("O Campo ") + descricao +
                            QStringLiteral(" deveria ser preenchido!\rDeseja continuar mesmo assim?"),
                        TMsgDlgType::mtConfirmation, TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo) == 7)
            return false;
    }
    return true;
}
