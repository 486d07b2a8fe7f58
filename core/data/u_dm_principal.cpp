/*
 * Builds the session's data module: its connections, then the readers and datasets, then the
 * change handlers, and last the queries for log rows and key columns. Connection parameters are
 * not set here; a handler on each connection fills them just before it connects. The first connect
 * of Conexao also stores the version texts in the main module. dm() finds the module through the
 * current session.
 */
#include "core/data/u_dm_principal.h"

#include "core/shell/MainModule.h"
#include "core/data/u_anexa_trocas.h"
#include "platform/firebird/connection.h"

Tdm::Tdm()
{
    setName(QStringLiteral("dm"));
    Conexao = CriaConexao(QStringLiteral("Conexao"));
    CnxLog = CriaConexao(QStringLiteral("CnxLog"));
    CnxFoto = CriaConexao(QStringLiteral("CnxFoto"));
    ConexaoFD = CriaConexao(QStringLiteral("ConexaoFD"));
    CnxFotoFD = CriaConexao(QStringLiteral("CnxFotoFD"));
    CnxRepFD = CriaConexao(QStringLiteral("CnxRepFD"));
    // Hooked up before the datasets are created, so the handler is in place for the first connect
    // whichever of them causes it.
    Conexao->events().afterConnect.connect([this](data::Database &) { ConexaoAfterConnect(); });
    CriaLeitores();
    CriaDadosDaSessao();
    CriaDadosGerais();
    CriaDadosPaciente();
    AnexaTrocasPrincipal(*this);
    qrLog = create<data::QueryDataSet>(QStringLiteral("qrLog"), CnxLog);
    qrLog->setSQL(
        QStringLiteral("INSERT INTO LOG (USUARIO, ACAO, TABELA, LOG) \r\nVALUES (:USUARIO, :ACAO, :TABELA, :LOG)"));
    // The primary-key columns of a table, in key order.
    qrPK = create<data::QueryDataSet>(QStringLiteral("qrPK"), Conexao);
    // The left join keeps a key column whose type has no name row, leaving TIPO_NOME null. The
    // table name is compared as stored, letter case included.
    qrPK->setSQL(QStringLiteral(
        "SELECT TRIM(C.RDB$RELATION_NAME) AS TABELA, TRIM(I.RDB$FIELD_NAME) AS CAMPO, I.RDB$FIELD_POSITION AS POSICAO, "
        "F.RDB$FIELD_TYPE AS TIPO, TRIM(T.RDB$TYPE_NAME) AS TIPO_NOME, F.RDB$FIELD_LENGTH AS TAMANHO "
        "FROM RDB$RELATION_CONSTRAINTS C "
        "JOIN RDB$INDEX_SEGMENTS I ON I.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
        "JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = C.RDB$RELATION_NAME AND RF.RDB$FIELD_NAME = I.RDB$FIELD_NAME "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "LEFT JOIN RDB$TYPES T ON T.RDB$FIELD_NAME = 'RDB$FIELD_TYPE' AND T.RDB$TYPE = F.RDB$FIELD_TYPE "
        "WHERE C.RDB$RELATION_NAME = :TABELA AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
        "ORDER BY I.RDB$FIELD_POSITION"));
}

// Every connection connects on first use with what the session knows by then: its
// locations (CAM_*, settled when the session started) and the installation's logins.
data::Database *Tdm::CriaConexao(const QString &nome)
{
    auto *banco = create<data::Database>(nome);
    // The name is captured by value because the handler runs long after this call has returned.
    banco->events().beforeConnect.connect([nome](data::Database &db) {
        const TuMM *mm = uMM();
        const TConfigModulo &c = mm->Config();
        if (nome == u"Conexao" || nome == u"ConexaoFD")
            db.setParams(TConfigModulo::Parametros(mm->CAM_BANCO, c.LoginBanco));
        else if (nome == u"CnxLog")
            db.setParams(TConfigModulo::Parametros(mm->CAM_LOG, c.LoginLog));
        else if (nome == u"CnxFoto" || nome == u"CnxFotoFD")
            db.setParams(TConfigModulo::Parametros(mm->CAM_FOTOS, c.LoginFotos));
        else
            db.setParams(TConfigModulo::Parametros(c.BancoRelatorios, c.LoginRelatorios));
    });
    return banco;
}

void Tdm::ConexaoAfterConnect()
{
    if (LeuVersoes)
        return;
    // Set before the reads, so a read that fails is not tried again on a later connect.
    LeuVersoes = true;
    TuMM *mm = uMM();
    mm->FB_Versao_Conexao = VersaoFirebirdConexao().trimmed();
    mm->FB_Versao_Banco = VersaoFirebirdBanco().trimmed();
}

QString Tdm::VersaoFirebirdConexao()
{
    return Conexao->connection().serverVersion();
}

QString Tdm::VersaoFirebirdBanco()
{
    // The name comes from the database file's structure, not the server, so it can differ from the
    // server's version text.
    const fb::OdsVersion ods = Conexao->connection().odsVersion();
    return NomeVersaoOds(ods.major, ods.minor);
}

QString Tdm::NomeVersaoOds(int major, int minor)
{
    struct Nome {
        int major, minor;
        const char *nome;
    };
    static const Nome nomes[] = {{10, 0, "FireBird 1.0"}, {10, 1, "FireBird 1.5"}, {11, 0, "FireBird 2.0"},
                                 {11, 1, "FireBird 2.1"}, {11, 2, "FireBird 2.5"}, {12, 0, "FireBird 3.0"}};
    // Both numbers must match: 11 and 2 give "FireBird 2.5", while 11 and 3 match no row and give
    // "FireBird OSD 11.3".
    for (const Nome &n : nomes)
        if (n.major == major && n.minor == minor)
            return QString::fromLatin1(n.nome);
    return QStringLiteral("FireBird OSD %1.%2").arg(major).arg(minor);
}

Tdm *dm()
{
    // Null when no session is current, so code that may run outside one must test the result.
    web::Session *s = web::Session::current();
    return s ? s->module<Tdm>() : nullptr;
}
