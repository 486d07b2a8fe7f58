/*
 * Opens a register inside the web session, works its search page and reads back its data, captions
 * and message box for the tests. Code that touches forms or datasets runs within NaSessao; the
 * readers first take the top form's name from the driver and then look that form up among the
 * session's open ones. Abre comes first, since the other calls act on whatever form is on top.
 */
#include "pacientes_fixture.h"

#include "core/shell/u_registro_telas.h"
#include "platform/data/clientdataset.h"
#include "platform/web/dbcontrols/caption_review.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/session.h"

namespace shelltest {

void CadastrosPaciente::Abre(const QString &Classe, qint64 Tag, const QString &Tela)
{
    NaSessao([&] { MostraTelaModal(Classe, Tag, QString()); });
    ASSERT_EQ(user->topForm(), Tela);
}

void CadastrosPaciente::PesquisaDescricao(const QString &Texto)
{
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    ASSERT_TRUE(user->type(QStringLiteral("edNome"), Texto));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
}

QString CadastrosPaciente::Caixa() const
{
    return user->exists(QStringLiteral("MessageBox")) ? user->text(QStringLiteral("MessageBox.text")) : QString();
}

QString CadastrosPaciente::Campo(const QString &Coluna)
{
    // Stays empty when the form has no dsCadastro or its dataset is not active, so an empty result
    // alone does not prove an empty column.
    QString valor;
    const QString tela = user->topForm();
    NaSessao([&] {
        for (web::Form *f : web::Session::current()->openForms())
            if (f->name() == tela)
                if (auto *ds = f->find<web::DataSource>(QStringLiteral("dsCadastro"));
                    ds && ds->dataSet() && ds->dataSet()->isActive())
                    valor = ds->dataSet()->fieldByName(Coluna)->asString();
    });
    return valor;
}

QStringList CadastrosPaciente::Legendas()
{
    QStringList achados;
    const QString tela = user->topForm();
    NaSessao([&] {
        for (web::Form *f : web::Session::current()->openForms())
            if (f->name() == tela)
                achados = web::reviewCaptions(*f);
    });
    return achados;
}

void CadastrosPaciente::CriaExcecao(const QString &Nome, const QString &Texto)
{
    // Texto becomes a quoted SQL literal as it stands, so it must not contain an apostrophe.
    ExecutaComoDono(QStringLiteral("CREATE EXCEPTION %1 '%2'").arg(Nome, Texto));
    ExecutaComoDono(QStringLiteral("GRANT USAGE ON EXCEPTION %1 TO %2").arg(Nome, testsupport::systemLogin().user));
}

} // namespace shelltest
