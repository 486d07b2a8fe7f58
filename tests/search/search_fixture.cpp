/*
 * Prepares a logged-in receptionist session with a small test screen open, and gives tests ways to
 * seed data and read results. SetUp must finish first, since the helpers work on its session and
 * databases. Insere and Permite write to the databases, Coluna and Celula read a grid as the page
 * shows it, and CampoTeste reads the row behind the dialogs.
 */
#include "search_fixture.h"

#include "platform/data/clientdataset.h"
#include "platform/web/inputs.h"
#include "platform/web/session.h"

#include <QJsonArray>

namespace searchtest {
namespace {

// Works on a copy because replace changes the string in place; D'AVILA becomes 'D''AVILA'.
QString Literal(const QString &texto)
{
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

} // namespace

void SearchTest::SetUp()
{
    SessaoTest::SetUp();
    // The application's own registrations first, so that the fakes replace them.
    shelltest::Registro();
    RegistraCadastrosFalsos();
    EsqueceSalvamentos();
    AjustaChavesFoneticas(bancos->saude.connection());
    IniciaRecepcao();
    // A failed ASSERT leaves SetUp here, so no screen is built on an ended session.
    ASSERT_FALSE(user->ended());
    NaSessao([] {
        auto *tela = web::Session::current()->createForm<web::Form>();
        tela->setName(QStringLiteral("frmTeste"));
        auto *cds = tela->create<data::ClientDataSet>(QStringLiteral("cdsTeste"));
        cds->addField(QStringLiteral("CD_MUNICIPIO"), data::FieldType::String, 7);
        cds->addField(QStringLiteral("CD_BAIRRO"), data::FieldType::String, 5);
        cds->createDataSet();
        // The posted row has both fields unset, so CampoTeste gives "<null>" until something fills
        // them.
        cds->append();
        cds->post();
        tela->add<web::Edit>(QStringLiteral("edCodigo"));
        tela->show();
    });
}

void SearchTest::Insere(const Paciente &p)
{
    InserePaciente(bancos->saude.connection(), p);
}

QStringList SearchTest::Coluna(const QString &grade, int coluna) const
{
    QStringList textos;
    for (const QStringList &linha : user->gridRows(grade))
        textos << linha.value(coluna);
    return textos;
}

QString SearchTest::Celula(const QString &grade, int linha, int coluna, const char *propriedade) const
{
    const QJsonArray linhas = user->properties(grade).value(QStringLiteral("rows")).toArray();
    // An index out of range or a missing property ends as an empty string, not as a failure.
    return linhas.at(linha)
        .toObject()
        .value(QStringLiteral("c"))
        .toArray()
        .at(coluna)
        .toObject()
        .value(QLatin1String(propriedade))
        .toString();
}

QString SearchTest::CampoTeste(const QString &campo)
{
    QString valor;
    NaSessao([&] {
        // Searches all open forms, since a dialog may be on top; without cdsTeste the result is
        // empty, not "<null>".
        for (web::Form *f : web::Session::current()->openForms())
            if (auto *cds = f->find<data::ClientDataSet>(QStringLiteral("cdsTeste"))) {
                const data::Field *c = cds->fieldByName(campo);
                valor = c->isNull() ? QStringLiteral("<null>") : c->asString();
            }
    });
    return valor;
}

void SearchTest::Permite(const QString &opcao, const QString &inc, const QString &alt)
{
    // The three-argument arg fills the markers in one pass, so a %2 inside opcao stays as it is.
    Executa(QStringLiteral("INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) VALUES (2, %1, 'BS', %2, %3, "
                           "'N')")
                .arg(Literal(opcao), Literal(inc), Literal(alt)));
}

} // namespace searchtest
