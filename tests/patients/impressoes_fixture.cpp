/*
 * Stocks the test database with patients whose sex, age, sector and condition flags differ, then
 * gives print tests the steps to reach a report and read it back. A test opens a patient's report
 * through the print menu, and the resulting PDF can be checked by its bar codes or by the place of
 * a word on a label sheet. Photos go to a separate database through their own connection and
 * transaction.
 */
#include "impressoes_fixture.h"

#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace shelltest {

void ImpressoesPaciente::SetUp()
{
    TelaPaciente::SetUp();
    report_test::ensureGuiApplication();
    // Gives a real date rather than text, so the parameter is bound as a date.
    const auto d = [](const char *data) { return QVariant(QDate::fromString(QLatin1String(data), Qt::ISODate)); };
    Paciente(7, QStringLiteral("GABRIEL SETE"), {{"SEXO", "M"}, {"DATANASCIMENTO", d("2001-02-02")}});
    Paciente(12, QStringLiteral("HELENA DOZE"), {{"SEXO", "F"}, {"DATANASCIMENTO", d("1999-09-09")}});
    Paciente(30, QStringLiteral("ANA SILVA"),
             {{"SEXO", "F"},
              {"DATANASCIMENTO", d("1990-05-10")},
              {"DIABETICO", "T"},
              {"SEGMENTO", "01"},
              {"AREA", "0001"},
              {"MICROAREA", "01"},
              {"FAMILIA", "0001"},
              {"RG", "11222333"},
              {"NR_ORDEM", 2}});
    Paciente(31, QStringLiteral("BRUNO COSTA"),
             {{"SEXO", "M"},
              {"DATANASCIMENTO", d("1950-01-20")},
              {"HIPERTENSO", "T"},
              {"SEGMENTO", "01"},
              {"AREA", "0002"},
              {"MICROAREA", "02"},
              {"FAMILIA", "0002"}});
    // Shares area 0001 and micro-area 01 with patient 30 but sits in segment 02, so a match on
    // area alone finds both.
    Paciente(32, QStringLiteral("CARLA DIAS"),
             {{"SEXO", "F"},
              {"DATANASCIMENTO", d("2010-12-01")},
              {"GESTANTE", "T"},
              {"OBITO", "F"},
              {"SEGMENTO", "02"},
              {"AREA", "0001"},
              {"MICROAREA", "01"},
              {"FAMILIA", "0003"}});
    // The explicit ATIVO replaces the "T" that Paciente would add. From here the names no longer
    // follow the numbers, so sorting by name and by number gives different lists.
    Paciente(33, QStringLiteral("XAVIER LIMA"),
             {{"SEXO", "M"}, {"DATANASCIMENTO", d("1980-03-03")}, {"ATIVO", "F"}, {"SEGMENTO", "03"}});
    Paciente(
        34, QStringLiteral("WALTER REIS"),
        {{"SEXO", "M"}, {"DATANASCIMENTO", d("1970-07-07")}, {"OBITO", "T"}, {"FLG_FLUTUANTE", "T"}, {"SMENTAL", "T"}});
    // The one patient here without a birth date.
    Paciente(35, QStringLiteral("BEATRIZ NUNES"), {{"SEXO", "F"}, {"INSULINA", "T"}});
}

// Numero and Nome replace any NMATRICULA or NOME in Colunas.
void ImpressoesPaciente::Paciente(int Numero, const QString &Nome, const QVariantMap &Colunas)
{
    QVariantMap valores = Colunas;
    valores.insert(QStringLiteral("NMATRICULA"), Numero);
    valores.insert(QStringLiteral("NOME"), Nome);
    if (!valores.contains(QStringLiteral("ATIVO")))
        valores.insert(QStringLiteral("ATIVO"), QStringLiteral("T"));
    // Columns and parameters both come from this one list, which keeps each value beside its
    // column.
    const QStringList colunas = valores.keys();
    QStringList parametros;
    for (const QString &c : colunas)
        parametros << u':' + c;
    Executa(QStringLiteral("INSERT INTO CADSOCIAL (%1) VALUES (%2)").arg(colunas.join(u','), parametros.join(u',')),
            valores);
}

void ImpressoesPaciente::Foto(int Numero, const QByteArray &Foto1, const QByteArray &Foto2)
{
    fb::Connection &c = bancos->fotos.adminConnection();
    fb::Transaction t(c);
    t.begin();
    fb::Statement st(c, &t);
    st.prepare(QStringLiteral("INSERT INTO FOTOS (NMATRICULA, FOTO1, FOTO2) VALUES (:N, :F1, :F2)"));
    st.setParam(QStringLiteral("N"), Numero);
    // An empty picture is stored as NULL, not as a zero-length blob.
    st.setParam(QStringLiteral("F1"), Foto1.isEmpty() ? QVariant() : QVariant(Foto1));
    st.setParam(QStringLiteral("F2"), Foto2.isEmpty() ? QVariant() : QVariant(Foto2));
    st.execute();
    // Other connections see the row only once this commits.
    t.commit();
}

// A failed ASSERT returns only from this function, so callers need ASSERT_NO_FATAL_FAILURE to stop
// as well.
void ImpressoesPaciente::AbreDoMenu(int Numero, const QString &Item, const QString &Tela)
{
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{QStringLiteral("edPaciente"), QString::number(Numero)}}));
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmImprimir"), Item));
    ASSERT_EQ(user->topForm(), Tela);
}

// Renders each page to a PNG, then scans the images one by one; the folder and its images go away
// on return.
QStringList ImpressoesPaciente::CodigosDeBarras(const QString &Pdf)
{
    QTemporaryDir pasta;
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), Pdf,
                       QDir(pasta.path()).filePath(QStringLiteral("pagina"))});
    QStringList codigos;
    for (const QString &imagem : QDir(pasta.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"),
                   {QStringLiteral("--raw"), QStringLiteral("-q"), QDir(pasta.path()).filePath(imagem)});
        zbar.waitForFinished(-1);
        for (const QString &linha : QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            codigos << linha.trimmed();
    }
    // Sorting makes the result independent of page and scan order; repeated codes stay.
    codigos.sort();
    return codigos;
}

// Numbers labels from 1, left to right and then down, ten a page: page 2, x 150, y 120 gives row
// 2, column 1, so 10 + 4 + 1 + 1 = 16. Positions stay unique only while y is below 250.
int PosicaoEtiqueta(const report_test::Word &Palavra)
{
    const int linha = int(Palavra.y / 50.0), coluna = Palavra.x < 101.0 ? 0 : 1;
    return (Palavra.page - 1) * 10 + linha * 2 + coluna + 1;
}

} // namespace shelltest
