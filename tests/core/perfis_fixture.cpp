#include "perfis_fixture.h"

#include "core/Main.h"
#include "core/f_perfis.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QJsonArray>

namespace shelltest {

void Perfis::SetUp()
{
    SessaoTest::SetUp();
    // FARMACIA enters the module; LABORATORIO holds rights but not the module option.
    Executa(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, NOMECOMPLETO, FLG_PERFIL, COR_GRID) "
                           "VALUES (10, 'FARMACIA', 'PERFIL DA FARMACIA', 'S', '$0080FF00')"));
    Executa(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, NOMECOMPLETO, FLG_PERFIL) "
                           "VALUES (11, 'LABORATORIO', 'PERFIL DO LABORATORIO', 'S')"));
    Executa(QStringLiteral("INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) "
                           "VALUES (10, 'acModulo_BS', 'BS', 'S', 'S', 'S')"));
    Executa(QStringLiteral("INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) "
                           "VALUES (11, 'Bs_Doacao', 'BS', 'S', 'S', 'S')"));
}

void Perfis::IniciaAdministrador()
{
    config.ModoDesign = true;
    Inicia(QUrlQuery());
    ASSERT_TRUE(user->click(QStringLiteral("btnok")));
}

void Perfis::AbrePeloMenu()
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), QStringLiteral("Bs_Perfil")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPerfis"));
}

void Perfis::Abre(const QString &Modulo, int Tag)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    user->run([=] {
        TfrmPerfis *tela = frmPerfis();
        tela->vMenuPrincipal = MainForm()->pmnTopo;
        tela->vModulo = Modulo;
        tela->setTag(Tag);
        tela->showModal();
    });
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPerfis"));
}

bool Perfis::NaPagina(const QString &Folha) const
{
    return user->properties(QStringLiteral("pgcPrincipal")).value("active").toInt() ==
        user->properties(Folha).value("id").toInt();
}

void Perfis::Pesquisa(const QString &Texto)
{
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    ASSERT_TRUE(user->type(QStringLiteral("edLogin"), Texto));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
}

QStringList Perfis::Lista() const
{
    QStringList linhas;
    for (const QStringList &l : user->gridRows(QStringLiteral("dbgLista")))
        linhas << l.join(QLatin1Char('|'));
    return linhas;
}

QString Perfis::Estilo(const QString &Grade, int Linha, int Coluna, const char *Chave) const
{
    return user->properties(Grade)
        .value("rows")
        .toArray()
        .at(Linha)
        .toObject()
        .value("c")
        .toArray()
        .at(Coluna)
        .toObject()
        .value(QLatin1String(Chave))
        .toString();
}

QStringList Perfis::Consulta(const QString &Sql)
{
    fb::Transaction t(bancos->saude.connection());
    t.begin();
    fb::Statement st(bancos->saude.connection(), &t);
    st.prepare(Sql);
    st.execute();
    QStringList linhas;
    while (st.next()) {
        QStringList colunas;
        for (int i = 0; i < st.columnCount(); ++i)
            colunas << (st.value(i).isNull() ? QStringLiteral("<null>") : st.value(i).toString());
        linhas << colunas.join(QLatin1Char('|'));
    }
    t.commit();
    return linhas;
}

QStringList Perfis::DireitosNoBanco(int Perfil)
{
    return Consulta(QStringLiteral("SELECT OPCAO, INC, ALT, EXC FROM PERMISSAO WHERE CODIGO = %1 AND MODULO = 'BS' "
                                   "ORDER BY OPCAO")
                        .arg(Perfil));
}

void Perfis::Responde(const QString &Texto, const QString &Botao)
{
    EXPECT_EQ(user->lastMessage(), Texto);
    EXPECT_TRUE(user->answer(Botao)) << Texto.toStdString();
}

} // namespace shelltest
