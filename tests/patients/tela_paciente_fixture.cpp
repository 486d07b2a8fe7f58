/*
 * Drives the patient screen as a user would and reads results from the list, the session's
 * datasets and the photo database. AbrePacientes comes before searching, inserting or saving, and
 * IncluiPaciente leaves the new record unsaved until Salva. A failed ASSERT ends only the helper
 * it is in, so a test that must stop there has to check for fatal failures itself.
 */
#include "tela_paciente_fixture.h"

#include "core/data/u_dm_principal.h"
#include "platform/data/clientdataset.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/web/session.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace shelltest {

void TelaPaciente::AbrePacientes()
{
    ASSERT_NO_FATAL_FAILURE(AbreDoMenu(QStringLiteral("Bs_Cad_Pacientes"), QStringLiteral("frmPaciente")));
}

void TelaPaciente::PesquisaPor(const QMap<QString, QString> &Caixas)
{
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    for (const char *caixa : {"edPaciente", "edNome", "edMae", "edNascimento", "edMunicipal", "edSegmento", "edArea",
                              "edMicroarea", "edFamilia"}) {
        // A box is typed into when it holds text or is named in Caixas; for an unnamed one value()
        // gives an empty string, which clears it. With edNome holding "ANA" and only edMae given,
        // edNome is emptied and edMae typed. Names outside this list are ignored.
        const QString nome = QLatin1String(caixa);
        if (!user->text(nome).isEmpty() || Caixas.contains(nome)) {
            ASSERT_TRUE(user->type(nome, Caixas.value(nome)));
        }
    }
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
}

QStringList TelaPaciente::Matriculas() const
{
    QStringList numeros;
    for (const QString &linha : Lista())
        numeros << linha.section(u'|', 0, 0);
    return numeros;
}

void TelaPaciente::IncluiPaciente(const QString &Nome, const QString &Nascimento, const QString &Mae)
{
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    ASSERT_EQ(user->focused(), QStringLiteral("dbeNOME"));
    const auto recusaDuplicados = [this] {
        // One field may raise several duplicate questions in a row. A box with any other text ends
        // the loop and stays open.
        while (user->exists(QStringLiteral("MessageBox")) &&
               user->text(QStringLiteral("MessageBox.text")).contains(QStringLiteral("deseja visualizar?")))
            ASSERT_TRUE(user->answer(QStringLiteral("Não")));
    };
    DigitaESai(QStringLiteral("dbeNOME"), Nome);
    recusaDuplicados();
    DigitaESai(QStringLiteral("dbeDATANASCIMENTO"), Nascimento);
    recusaDuplicados();
    DigitaESai(QStringLiteral("dbeMAE"), Mae);
    recusaDuplicados();
}

QString TelaPaciente::Salva()
{
    if (!user->click(QStringLiteral("btnSalvar")))
        return QStringLiteral("<Salvar recusado>");
    // A question gets Sim and the loop looks again; the first other box is closed with OK and its
    // text returned. With no box the result is empty.
    while (user->exists(QStringLiteral("MessageBox"))) {
        const QString texto = user->text(QStringLiteral("MessageBox.text"));
        if (texto.contains(QStringLiteral("Deseja continuar mesmo assim?"))) {
            user->answer(QStringLiteral("Sim"));
            continue;
        }
        user->answer(QStringLiteral("OK"));
        return texto;
    }
    return {};
}

QString TelaPaciente::Valor(const QString &DataSet, const QString &Coluna)
{
    QString valor = QStringLiteral("<fechado>");
    NaSessao([&] {
        data::ClientDataSet *ds = nullptr;
        // cdsPacUso is searched on the open form, the others on dm(). A dataset not found also
        // reads "<fechado>"; an open one without rows gives "<vazio>".
        if (DataSet == u"cdsPacUso") {
            for (web::Form *f : web::Session::current()->openForms())
                if (f->name() == u"frmPaciente")
                    ds = f->find<data::ClientDataSet>(DataSet);
        } else {
            ds = dm()->find<data::ClientDataSet>(DataSet);
        }
        if (ds && ds->isActive())
            valor = ds->isEmpty() ? QStringLiteral("<vazio>") : ds->fieldByName(Coluna)->asString();
    });
    return valor;
}

QStringList TelaPaciente::ConsultaFotos(const QString &Sql)
{
    return ConsultaEm(bancos->fotos.connection(), Sql);
}

void TelaPaciente::ExecutaFotosComoDono(const QString &Sql)
{
    // A transaction of its own, committed here so that other connections can see the change.
    fb::Transaction t(bancos->fotos.adminConnection());
    t.begin();
    fb::Statement st(bancos->fotos.adminConnection(), &t);
    st.prepare(Sql);
    st.execute();
    t.commit();
}

QByteArray TelaPaciente::Jpeg(int Largura, int Altura)
{
    QImage imagem(Largura, Altura, QImage::Format_RGB32);
    imagem.fill(QColor(0x18, 0x7B, 0x7B));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "JPEG");
    return bytes;
}

} // namespace shelltest
