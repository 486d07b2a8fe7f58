// The audit row of an applied row: key line, heading and value lines, value texts that do
// not depend on the session's formats, secrets masked and binary values measured.

#include "gravacao_fixture.h"

#include "core/data/u_auditoria.h"
#include "platform/data/deltadataset.h"
#include "tables/u_classe_usuarios.h"

#include <QLocale>

namespace gravacaotest {
namespace {

// Used for the key line as well as for the field lines, so a secret is masked in either place.
const QStringList Secretas{QStringLiteral("SENHA")};

// A dataset with one loaded row: CODIGO 12, FONE 3333-1234, SENHA abc, FOTO of 3 bytes,
// VALOR 10, MOMENTO 01/01/2024 08:00:00, OBS empty.
std::unique_ptr<data::ClientDataSet> Registro()
{
    auto cds = std::make_unique<data::ClientDataSet>();
    cds->fieldDefs().add(QStringLiteral("CODIGO"), data::FieldType::Integer);
    cds->fieldDefs().add(QStringLiteral("FONE"), data::FieldType::String, 14);
    cds->fieldDefs().add(QStringLiteral("SENHA"), data::FieldType::String, 30);
    cds->fieldDefs().add(QStringLiteral("FOTO"), data::FieldType::Blob);
    cds->fieldDefs().add(QStringLiteral("VALOR"), data::FieldType::Float);
    cds->fieldDefs().add(QStringLiteral("MOMENTO"), data::FieldType::DateTime);
    cds->fieldDefs().add(QStringLiteral("ATIVO"), data::FieldType::Boolean);
    cds->fieldDefs().add(QStringLiteral("OBS"), data::FieldType::String, 20);
    cds->createDataSet();
    // The photo's length is given because its first byte is zero; taken as a C string it would be
    // empty. OBS is null, which the cases rely on for an old value that is blank.
    cds->appendRecord({12, "3333-1234", "abc", QByteArray("\x00\xff\x10", 3), 10.0,
                       QDateTime(QDate(2024, 1, 1), QTime(8, 0)), true, QVariant()});
    // Makes the row the unchanged original. Without this the delta would still carry the append,
    // and the edits below would not show up as changes to a loaded row.
    cds->mergeChangeLog();
    cds->first();
    return cds;
}

// Builds the audit text as the cases compare it: the key line is made first and handed to
// CorpoLog, which puts the heading and the value lines after it. It reads the first row of the
// delta, so a case makes one change.
QString Corpo(data::ClientDataSet &cds, const QStringList &chaves)
{
    const std::unique_ptr<data::DeltaDataSet> delta = cds.delta();
    delta->first();
    const data::UpdateKind tipo = delta->updateKind();
    return CorpoLog(LinhaChaveLog(chaves, tipo, *delta, Secretas), tipo, *delta, Secretas);
}

TEST(AuditBodies, EachKindOfChangeWritesItsLines)
{
    struct Caso {
        const char *nome;
        std::function<void(data::ClientDataSet &)> muda;
        QStringList chaves;
        QString esperado;
    };
    // The opening shared by the cases that leave the key alone: with the key unchanged, the key
    // line has no "New PK" part.
    const QString modifica = QStringLiteral("Old PK: CODIGO=12\r\n\r\n---[ Campo(s) Alterado(s) (Web)]---\r\n\r\n");
    const Caso casos[] = {
        {"a cleared and a filled field, a secret and a blob",
         [](data::ClientDataSet &c) {
             // The lines come out in the order of the fields, not of the edits: OBS is set second
             // and listed last. An empty old value reads "Em branco", an emptied new one "Apagou".
             c.edit();
             Poe(c, "FONE", QVariant());
             Poe(c, "OBS", QStringLiteral("NOVA"));
             Poe(c, "SENHA", QStringLiteral("segredo"));
             Poe(c, "FOTO", QByteArray(5, 'x'));
             c.post();
         },
         {"CODIGO"},
         modifica +
             "FONE -> Old=3333-1234 -> New=Apagou\r\nSENHA -> Old=*** -> New=***\r\n"
             "FOTO -> Old=<binário: 3 bytes> -> New=<binário: 5 bytes>\r\nOBS -> Old=Em branco -> New=NOVA\r\n"},
        {"numbers and moments in the log's own forms",
         [](data::ClientDataSet &c) {
             // Floats get two decimals and no thousands separator, so 1234.5 becomes 1234.50.
             // Dates put the day first: 5 March 2024 is 05/03/2024.
             c.edit();
             Poe(c, "VALOR", 1234.5);
             Poe(c, "MOMENTO", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
             Poe(c, "ATIVO", false);
             c.post();
         },
         {"CODIGO"},
         modifica +
             "VALOR -> Old=10.00 -> New=1234.50\r\nMOMENTO -> Old=01/01/2024 08:00:00 -> New=05/03/2024 14:07:09\r\n"
             "ATIVO -> Old=True -> New=False\r\n"},
        {"a field set to its own value writes no line",
         [](data::ClientDataSet &c) {
             // The posted row still counts as a modification here, so the key line and the heading
             // are written with nothing under them.
             c.edit();
             Poe(c, "FONE", QStringLiteral("3333-1234"));
             c.post();
         },
         {"CODIGO"},
         modifica},
        {"a new key",
         [](data::ClientDataSet &c) {
             // A changed key appears twice, in the key line and as a changed field.
             c.edit();
             Poe(c, "CODIGO", 13);
             c.post();
         },
         {"CODIGO"},
         "Old PK: CODIGO=12 -> New PK: CODIGO=13\r\n\r\n---[ Campo(s) Alterado(s) (Web)]---\r\n\r\nCODIGO -> Old=12 -> New=13\r\n"},
        {"two key columns in key order",
         [](data::ClientDataSet &c) {
             // The key line follows the list of keys, FONE before CODIGO, although CODIGO is the
             // first field. Both sides show the whole key, with FONE repeated unchanged.
             c.edit();
             Poe(c, "CODIGO", 16);
             c.post();
         },
         {"FONE", "CODIGO"},
         "Old PK: FONE=3333-1234 CODIGO=12 -> New PK: FONE=3333-1234 CODIGO=16\r\n\r\n"
         "---[ Campo(s) Alterado(s) (Web)]---\r\n\r\nCODIGO -> Old=12 -> New=16\r\n"},
        {"an insertion lists what it has",
         [](data::ClientDataSet &c) {
             // There is no old key, so the text begins with " -> New PK". FONE, which was not set,
             // and OBS, set to an empty string, are both left out.
             c.append();
             Poe(c, "CODIGO", 13);
             Poe(c, "SENHA", QStringLiteral("x"));
             Poe(c, "OBS", QString());
             c.post();
         },
         {"CODIGO"},
         " -> New PK: CODIGO=13\r\n\r\n---[ Registro Incluído (Web)]---\r\n\r\nCODIGO=13\r\nSENHA=***\r\n"},
        {"a deletion lists what there was",
         [](data::ClientDataSet &c) { c.deleteRecord(); },
         {"CODIGO"},
         "Old PK: CODIGO=12\r\n\r\n---[ Registro Excluído (Web)]---\r\n\r\nCODIGO=12\r\nFONE=3333-1234\r\nSENHA=***\r\n"
         "FOTO=<binário: 3 bytes>\r\nVALOR=10.00\r\nMOMENTO=01/01/2024 08:00:00\r\nATIVO=True\r\n"},
        {"a table the log does not know",
         [](data::ClientDataSet &c) { c.deleteRecord(); },
         {},
         "Tabela não existe... Erro no processo de LOG\r\n\r\n---[ Registro Excluído (Web)]---\r\n\r\nCODIGO=12\r\n"
         "FONE=3333-1234\r\nSENHA=***\r\nFOTO=<binário: 3 bytes>\r\nVALOR=10.00\r\nMOMENTO=01/01/2024 08:00:00\r\nATIVO=True\r\n"},
    };
    // Whatever the session's number format, the log writes a point.
    const QLocale antes;
    // This locale writes 1234.5 with a decimal comma, so a text formatted by the default locale
    // would differ from the expected one.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    for (const Caso &c : casos) {
        // A fresh dataset for each case, or the change of one would be in the delta of the next.
        auto cds = Registro();
        c.muda(*cds);
        EXPECT_EQ(Corpo(*cds, c.chaves), c.esperado) << c.nome;
    }
    // The default locale belongs to the whole process and would reach later tests. The checks in
    // the loop are non-fatal, so this line is reached after a mismatch too.
    QLocale::setDefault(antes);
}

using Audit = GravacaoTest;

// Through a real save: a user with a password and a photo, by a login longer than 30.
TEST_F(Audit, ARealSaveWritesOneRowPerAppliedRow)
{
    // Starts at -1 so that the 0 expected below can't come from a save that did not run.
    int erros = -1;
    NaSessao([&] {
        Tdm &d = *dm();
        // This login has 34 characters; the audit row keeps the first 30, up to "caract".
        uMM()->US_LOGIN = QStringLiteral("login.de.trinta.e.cinco.caracteres");
        d.Carrega(*d.cdsUsuario, TUsuarios::Class().Get_SQL(1));
        d.cdsUsuario->append();
        Poe(*d.cdsUsuario, "NOME", QStringLiteral("joana"));
        Poe(*d.cdsUsuario, "SENHA", QStringLiteral("minhasenha"));
        Poe(*d.cdsUsuario, "FOTO", QByteArray(2048, '\xff'));
        d.cdsUsuario->post();
        erros = AplicaAtualizacoes({d.cdsUsuario});
    });
    ASSERT_EQ(erros, 0);
    const QStringList linhas = TextosLog(QStringLiteral("USUARIOS"));
    ASSERT_EQ(linhas.size(), 1);
    const QString &l = linhas.first();
    // TextosLog joins user, action and text with bars, so one prefix checks all three. The key is
    // already the final 4, though the test set no CODIGO.
    EXPECT_TRUE(l.startsWith(QStringLiteral("login.de.trinta.e.cinco.caract|INCLUIU| -> New PK: CODIGO=4\r\n")))
        << l.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("\r\nSENHA=***\r\n"))) << l.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("\r\nFOTO=<binário: 2048 bytes>\r\n"))) << l.toStdString();
    // Looks for the password in the whole text, not just on its own line.
    EXPECT_FALSE(l.contains(QStringLiteral("minhasenha")));
    // The length is measured by the database, which shows that the photo itself was stored and not
    // merely described in the log.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT CODIGO, NOME, OCTET_LENGTH(FOTO) FROM USUARIOS WHERE CODIGO = 4")),
              QStringList{"4|joana|2048"});
}

// A row posted as it was changes nothing in the database and leaves no audit row; the row
// beside it that did change leaves its own.
TEST_F(Audit, ARowPostedAsItWasLeavesNoAuditRow)
{
    int erros = -1;
    NaSessao([&] {
        Tdm &d = *dm();
        // The order decides which user each edit hits: the second row has to be CODIGO 2, the key
        // expected in the audit text.
        d.Carrega(*d.cdsUsuario, TUsuarios::Class().Get_SQL(0) + QStringLiteral("ORDER BY U.CODIGO"));
        d.cdsUsuario->first();
        d.cdsUsuario->edit();
        // Puts back the value just read, so the row goes through edit and post without differing
        // from what was loaded.
        Poe(*d.cdsUsuario, "NOME", d.cdsUsuario->fieldByName(QStringLiteral("NOME"))->value());
        d.cdsUsuario->post();
        d.cdsUsuario->next();
        d.cdsUsuario->edit();
        Poe(*d.cdsUsuario, "DE_CARGO", QStringLiteral("OUTRO CARGO"));
        d.cdsUsuario->post();
        erros = AplicaAtualizacoes({d.cdsUsuario});
    });
    ASSERT_EQ(erros, 0);
    const QStringList linhas = TextosLog(QStringLiteral("USUARIOS"));
    // A second line here would belong to the row that was posted unchanged.
    ASSERT_EQ(linhas.size(), 1) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.first().contains(QStringLiteral("|ALTEROU|Old PK: CODIGO=2\r\n")))
        << linhas.first().toStdString();
    EXPECT_TRUE(linhas.first().contains(QStringLiteral("DE_CARGO -> Old=PERFIL -> New=OUTRO CARGO")))
        << linhas.first().toStdString();
}

} // namespace
} // namespace gravacaotest
