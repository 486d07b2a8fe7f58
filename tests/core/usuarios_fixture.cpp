#include "usuarios_fixture.h"

#include "core/routines/ECripto.h"
#include "core/shell/u_dm_listas.h"

namespace shelltest {

QString SenhaGuardada(const TConfigModulo &config, const QString &senha)
{
    return TEvCriptografa(config.Cripto.ChaveSenha).TextToCriptoBin(senha);
}

void GravaUsuariosDeTeste(const TConfigModulo &config,
                          const std::function<void(const QString &, const QVariantMap &)> &executa)
{
    const QString usuario = QStringLiteral(
        "INSERT INTO USUARIOS (CODIGO, NOME, NOMECOMPLETO, SENHA, FLG_PERFIL, CD_PERFIL, COR_GRID, DE_CARGO, "
        "ID_VERQALIS, FLG_VERIFICAR_SENHA, HORA_DE, HORA_ATE, FLG_SEG) VALUES (:CODIGO, :NOME, :NOMECOMPLETO, "
        ":SENHA, :FLG_PERFIL, :CD_PERFIL, :COR_GRID, :DE_CARGO, :ID_VERQALIS, :FLG_VERIFICAR_SENHA, :HORA_DE, "
        ":HORA_ATE, :FLG_SEG)");
    struct Usuario {
        int codigo;
        const char *nome, *nomeCompleto, *senha, *perfil;
        QVariant cdPerfil;
        const char *cor, *cargo;
        QVariant idVerqalis;
    } usuarios[] = {
        {10, "FARMACIA", "PERFIL DA FARMACIA", nullptr, "S", {}, "$0080FF00", "PERFIL", {}},
        {20, "joao", "JOAO DA SILVA", "segredo1", "N", {}, nullptr, "ENFERMEIRO", 7001},
        {21, "inativo", "CARLOS SEM SENHA", nullptr, "N", {}, nullptr, "AUXILIAR", 7002},
        {22, "maria", "MARIA DO PERFIL", "outra22", "N", 2, nullptr, "RECEPCIONISTA", {}},
        {24, "lucas", "LUCAS DE OUTRO MODULO", "lucas24", "N", {}, nullptr, "MEDICO", {}},
    };
    auto texto = [](const char *t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
    for (const Usuario &u : usuarios) {
        const bool joao = u.codigo == 20;
        executa(usuario,
                {{"CODIGO", u.codigo},
                 {"NOME", texto(u.nome)},
                 {"NOMECOMPLETO", texto(u.nomeCompleto)},
                 {"SENHA", u.senha ? QVariant(SenhaGuardada(config, QString::fromUtf8(u.senha))) : QVariant()},
                 {"FLG_PERFIL", texto(u.perfil)},
                 {"CD_PERFIL", u.cdPerfil},
                 {"COR_GRID", texto(u.cor)},
                 {"DE_CARGO", texto(u.cargo)},
                 {"ID_VERQALIS", u.idVerqalis},
                 {"FLG_VERIFICAR_SENHA", joao ? QVariant(QStringLiteral("T")) : QVariant()},
                 {"HORA_DE", joao ? QVariant(QStringLiteral("07:00")) : QVariant()},
                 {"HORA_ATE", joao ? QVariant(QStringLiteral("13:00")) : QVariant()},
                 {"FLG_SEG", joao ? QVariant(QStringLiteral("S")) : QVariant()}});
    }
    const QString direito = QStringLiteral("INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) "
                                           "VALUES (:CODIGO, :OPCAO, 'BS', :INC, :ALT, :EXC)");
    struct Direito {
        int codigo;
        const char *opcao, *inc, *alt, *exc;
    } direitos[] = {
        {10, "acModulo_BS", "S", "S", "S"}, {10, "Bs_Requisicao", "S", "N", "N"}, {20, "acModulo_BS", "S", "S", "S"},
        {20, "BS_DOACAO", "S", "N", "S"},   {20, "Bs_Requisicao", "S", "S", "N"}, {21, "acModulo_BS", "S", "S", "S"},
        {22, "acModulo_BS", "S", "S", "S"}, {22, "Bs_Cad_Doador", "S", "S", "S"}, {24, "Bs_Doacao", "S", "S", "S"},
    };
    for (const Direito &d : direitos)
        executa(direito,
                {{"CODIGO", d.codigo},
                 {"OPCAO", QString::fromLatin1(d.opcao)},
                 {"INC", QString::fromLatin1(d.inc)},
                 {"ALT", QString::fromLatin1(d.alt)},
                 {"EXC", QString::fromLatin1(d.exc)}});
    executa(QStringLiteral("INSERT INTO USUARIO_UNIDADE (CODIGO, CD_UNIDADE) VALUES (20, 2)"), {});
    executa(QStringLiteral("INSERT INTO USUARIO_UNIDADE (CODIGO, CD_UNIDADE) VALUES (22, 1)"), {});
    executa(QStringLiteral("INSERT INTO RX_PROFISSIONAL (CD_RX_PROF, DE_RX_PROF) VALUES (1, 'ANA RADIOLOGISTA')"), {});
    executa(QStringLiteral("INSERT INTO RX_PROFISSIONAL (CD_RX_PROF, DE_RX_PROF) VALUES (2, 'BRUNO TECNICO RX')"), {});
}

void Usuarios::SetUp()
{
    CadastroTest::SetUp();
    GravaUsuariosDeTeste(config, [this](const QString &sql, const QVariantMap &p) { Executa(sql, p); });
}

void Usuarios::AbrePeloMenu()
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), QStringLiteral("Bs_Usuario")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmUsuarios"));
}

bool Usuarios::VaiPara(const QString &Login)
{
    const int linha = int(Logins().indexOf(Login));
    return linha >= 0 && user->select(QStringLiteral("pgcPrincipal"), 1) &&
        user->clickRow(QStringLiteral("dbgLista"), linha);
}

QStringList Usuarios::Logins() const
{
    QStringList logins;
    for (const QStringList &l : user->gridRows(QStringLiteral("dbgLista")))
        logins << l.value(2);
    return logins;
}

QStringList Usuarios::Marcados(const QString &Lista, const QStringList &Colunas)
{
    QStringList linhas;
    NaSessao([&] {
        // Read from a copy: the screen's list keeps its place.
        data::ClientDataSet copia;
        copia.setData(dmLista()->find<data::ClientDataSet>(Lista)->data());
        for (copia.first(); !copia.eof(); copia.next()) {
            if (copia.fieldByName(QStringLiteral("PERMISSAO"))->asString() != QLatin1String("S"))
                continue;
            QStringList celulas;
            for (const QString &c : Colunas)
                celulas << copia.fieldByName(c)->asString();
            linhas << celulas.join(QLatin1Char('|'));
        }
    });
    return linhas;
}

} // namespace shelltest
