// Data controls of the test screen bound to WEB_PESSOA on the embedded engine:
// they follow every move, write back (putting the dataset into edit), take
// labels and masks from the fields, are read-only while the dataset cannot be
// written, and refuse values the field cannot hold without changing it.

#include "driver_helpers.h"

namespace webdata {
namespace {

using DataControls = UserOfPessoas;

// The controls are read after moves made directly on the dataset, with no event from the user, so
// what they show must come from the dataset's own notifications.
TEST_F(DataControls, FollowEveryMoveOfTheDataset)
{
    EXPECT_EQ(user->text("dbeNome"), "ANA");
    EXPECT_EQ(user->text("dbeNascimento"), "11/02/1971");
    EXPECT_EQ(user->text("dbeValor"), "10,50");
    EXPECT_EQ(user->text("dbtNome"), "ANA");
    EXPECT_TRUE(user->properties("dbxAtivo").value("checked").toBool());
    // The field holds a code such as "F"; both combos show the description that belongs to it.
    EXPECT_EQ(user->text("dbcSexo"), "Feminino");
    EXPECT_EQ(user->text("dblSexo"), "Feminino");
    onScreen([](PessoasForm &f) { f.cdsPessoas->setRecNo(7); });
    EXPECT_EQ(user->text("dbeNome"), "GABRIELA");
    EXPECT_FALSE(user->properties("dbxAtivo").value("checked").toBool()); // row 7 is inactive
    onScreen([](PessoasForm &f) { f.cdsPessoas->next(); });
    EXPECT_EQ(user->text("dbtNome"), "HUGO");
    EXPECT_EQ(user->text("dbcSexo"), "Masculino");
}

TEST_F(DataControls, TakeLabelAndMaskFromTheField)
{
    EXPECT_EQ(user->properties("dbeNome").value("label").toString(), "Nome");
    // The same limit of 30 that makes the field refuse a longer name when one is typed.
    EXPECT_EQ(user->properties("dbeNome").value("maxLength").toInt(), 30);
    EXPECT_EQ(user->properties("dbeCpf").value("mask").toString(), "999.999.999-99");
    EXPECT_EQ(user->properties("dbeNascimento").value("mask").toString(), "99/99/9999");
}

// Nothing here calls edit(): the first value typed has to move the dataset from browse to edit
// through the data source.
TEST_F(DataControls, WriteBackPuttingTheDatasetIntoEdit)
{
    ASSERT_TRUE(user->type("dbeNome", "ana maria"));
    EXPECT_EQ(user->text("dbeNome"), "ANA MARIA"); // upper case, as the screen asks
    EXPECT_EQ(user->text("dbtNome"), "ANA MARIA"); // other controls of the field follow
    ASSERT_TRUE(user->type("dbeCpf", "12345678909"));
    EXPECT_EQ(user->text("dbeCpf"), "123.456.789-09");
    // Typed with a dot for thousands and a comma for decimals; the field gives it back below as
    // "1234.50", with a point and two decimals.
    ASSERT_TRUE(user->type("dbeValor", "1.234,5"));
    ASSERT_TRUE(user->check("dbxAtivo", false));
    ASSERT_TRUE(user->pick("dbcSexo", "Masculino"));
    ASSERT_TRUE(user->type("dbmObs", "linha 1\nlinha 2"));
    bool editing = false;
    QVariantList values;
    // The fields are read on the session thread and copied out, so the checks compare what the
    // dataset holds and not just what the controls display.
    onScreen([&](PessoasForm &f) {
        editing = f.cdsPessoas->state() == data::DataSetState::Edit;
        for (const char *name : {"NOME", "CPF", "VALOR", "ATIVO", "SEXO", "OBS"})
            values.append(f.cdsPessoas->fieldByName(QString::fromLatin1(name))->asString());
    });
    EXPECT_TRUE(editing);
    EXPECT_EQ(values, (QVariantList{"ANA MARIA", "123.456.789-09", "1234.50", "N", "M", "linha 1\nlinha 2"}));
    EXPECT_EQ(user->text("dblSexo"), "Masculino"); // the lookup shows the new code
    // For a radio group the picked item is read with shownText, because text gives the group's
    // caption.
    EXPECT_EQ(user->shownText("dbrSexo"), "Masculino");
    ASSERT_TRUE(user->pick("dbrSexo", "Feminino"));
    EXPECT_EQ(user->text("dbrSexo"), "Sexo"); // the group's caption stays whatever is picked
    EXPECT_EQ(user->shownText("dbcSexo"), "Feminino");
    EXPECT_FALSE(user->pick("dbcSexo", "Outro")); // no item shows it
    ASSERT_TRUE(user->pick("dbcSexo", ""));       // none picked: the field is emptied
    EXPECT_EQ(user->shownText("dblSexo"), "");

    // Salvar posts the row: the dataset leaves edit with the typed values as one change.
    ASSERT_TRUE(user->click("btnSalvar"));
    // Six fields were written, SEXO several times, but they belong to one row, so the dataset
    // counts one change after the post.
    int changes = 0;
    // The list is filled by appending, so the values read before the post must go first.
    values.clear();
    onScreen([&](PessoasForm &f) {
        // The flag is stricter than before: a state other than Browse counts as editing, not just
        // Edit.
        editing = f.cdsPessoas->state() != data::DataSetState::Browse;
        changes = f.cdsPessoas->changeCount();
        for (const char *name : {"NOME", "CPF", "VALOR", "ATIVO", "SEXO", "OBS"})
            values.append(f.cdsPessoas->fieldByName(QString::fromLatin1(name))->asString());
    });
    EXPECT_FALSE(editing);
    EXPECT_EQ(changes, 1);
    // Compared with the values before the post, SEXO alone differs: "M" became empty through the
    // last pick.
    EXPECT_EQ(values, (QVariantList{"ANA MARIA", "123.456.789-09", "1234.50", "N", "", "linha 1\nlinha 2"}));
    EXPECT_EQ(user->text("dbeNome"), "ANA MARIA");
}

TEST_F(DataControls, RefuseWhatTheFieldCannotHoldAndLeaveItUnchanged)
{
    // For each control: the text typed, the text it must show again afterwards, and a fragment of
    // the message the user gets.
    struct Case {
        const char *control;
        const char *typed;
        const char *kept;
        const char *says;
    };
    // Three kinds of refusal: a date that fits the mask but is not in the calendar, a number
    // beyond the field's range, and a name of 36 characters where 30 fit.
    const Case cases[] = {
        {"dbeNascimento", "31/02/2020", "11/02/1971", "não é uma data válida"},
        {"dbeValor", "99999999,00", "10,50", "grande demais"},
        {"dbeNome", "UM NOME COMPRIDO DEMAIS PARA O CAMPO", "ANA", "aceita no máximo 30"},
    };
    for (const Case &c : cases) {
        // Counting first proves that a refusal shows exactly one message, and that lastMessage
        // below belongs to this case.
        const int before = int(user->messages().size());
        user->type(QString::fromUtf8(c.control), QString::fromUtf8(c.typed));
        EXPECT_EQ(user->text(QString::fromUtf8(c.control)), QString::fromUtf8(c.kept)) << c.control;
        ASSERT_EQ(user->messages().size(), before + 1) << c.control;
        EXPECT_TRUE(user->lastMessage().contains(QString::fromUtf8(c.says))) << user->lastMessage().toStdString();
        // Besides the message, the control itself stays marked with an error, although its text is
        // back to the old value.
        EXPECT_FALSE(user->properties(QString::fromUtf8(c.control)).value("error").toString().isEmpty());
        // The message is answered before the next case types, so that each case starts without one
        // open.
        user->answer("OK");
    }
    QString stored;
    // The dataset is read as well, since a control could show the old text while the field had
    // taken the new one.
    onScreen([&](PessoasForm &f) {
        stored =
            f.cdsPessoas->fieldByName("NASCIMENTO")->asString() + " " + f.cdsPessoas->fieldByName("NOME")->asString();
    });
    EXPECT_EQ(stored, "11/02/1971 ANA");
}

TEST_F(DataControls, ReadOnlyWhileTheDatasetCannotBeWritten)
{
    EXPECT_FALSE(user->properties("dbeNome").value("readOnly").toBool());
    // With automatic edit off, typing can no longer start an edit, so a dataset in browse makes
    // its controls read-only.
    onScreen([](PessoasForm &f) { f.dsPessoas->setAutoEdit(false); });
    EXPECT_TRUE(user->properties("dbeNome").value("readOnly").toBool());
    EXPECT_TRUE(user->properties("dbxAtivo").value("readOnly").toBool());
    EXPECT_FALSE(user->type("dbeNome", "OUTRO")); // the session refuses it
    // An explicit edit() makes the controls writable again even though automatic edit is still
    // off.
    onScreen([](PessoasForm &f) { f.cdsPessoas->edit(); });
    EXPECT_FALSE(user->properties("dbeNome").value("readOnly").toBool());
    EXPECT_TRUE(user->type("dbeNome", "OUTRO"));
    // The cancel drops the typed "OUTRO" and leaves edit before the dataset closes. Closed, it has
    // no row to show, so the control is read-only and blank.
    onScreen([](PessoasForm &f) {
        f.cdsPessoas->cancel();
        f.cdsPessoas->close();
    });
    EXPECT_TRUE(user->properties("dbeNome").value("readOnly").toBool());
    EXPECT_EQ(user->text("dbeNome"), "");
}

// edtData is bound to no field and keeps whatever is typed; dbeNascimento is bound, and is here to
// show that both complete a partial date.
TEST_F(DataControls, DatePickersCompleteAndReadEmptyAsTheZeroDate)
{
    EXPECT_EQ(user->text("edtData"), "30/12/1899");
    bool valid = true;
    QDate date;
    // An empty picker still returns a date, so code that needs to know whether one was entered has
    // to ask isValid() and not compare with a null date.
    onScreen([&](PessoasForm &f) {
        valid = f.edtData->isValid();
        date = f.edtData->date();
    });
    EXPECT_FALSE(valid);
    EXPECT_EQ(date, QDate(1899, 12, 30));
    const QDate today = QDate::currentDate();
    ASSERT_TRUE(user->type("edtData", "05/__/____"));
    // The expected text uses the current month, padded to two digits, and the current year: run in
    // March, "05/__/____" becomes 05/03 of that year.
    EXPECT_EQ(user->text("edtData"),
              QStringLiteral("05/%1/%2").arg(today.month(), 2, 10, QLatin1Char('0')).arg(today.year()));
    ASSERT_TRUE(user->type("edtData", "07/03"));
    EXPECT_EQ(user->text("edtData"), QStringLiteral("07/03/%1").arg(today.year()));
    // Unlike the bound picker, which goes back to its old value, this one accepts the event and
    // leaves the bad text for the screen to check.
    ASSERT_TRUE(user->type("edtData", "32/13/2020")); // kept, marked, and detectable
    onScreen([&](PessoasForm &f) { valid = f.edtData->isValid(); });
    EXPECT_FALSE(valid);
    EXPECT_FALSE(user->properties("edtData").value("error").toString().isEmpty());
    ASSERT_TRUE(user->type("dbeNascimento", "09/__/____"));
    EXPECT_EQ(user->text("dbeNascimento"),
              QStringLiteral("09/%1/%2").arg(today.month(), 2, 10, QLatin1Char('0')).arg(today.year()));
    EXPECT_EQ(user->properties("edtData").value("firstDay").toInt(), 0); // weeks start on Sunday
}

// One button does both: the first click sets the mask and the second removes it, and the page must
// be told of each change.
TEST_F(DataControls, InputMaskSetAndRemovedAtRunTime)
{
    EXPECT_EQ(user->properties("edtCpf").value("mask").toString(), "");
    ASSERT_TRUE(user->click("btnMascara"));
    EXPECT_EQ(user->properties("edtCpf").value("mask").toString(), "999.999.999-99");
    ASSERT_TRUE(user->click("btnMascara"));
    EXPECT_EQ(user->properties("edtCpf").value("mask").toString(), "");
}

} // namespace
} // namespace webdata

namespace webdata {
namespace {

TEST_F(DataControls, FollowTheSourceToAnotherDatasetAndTheListToNewRows)
{
    onScreen([](PessoasForm &f) {
        // The lookup takes its items from cdsSexos, so posting a third row there must lengthen its
        // list without the control being touched.
        f.cdsSexos->append();
        f.cdsSexos->fieldByName("CODIGO")->setAsString("I");
        f.cdsSexos->fieldByName("DESCRICAO")->setAsString("Ignorado");
        f.cdsSexos->post();
    });
    EXPECT_EQ(user->properties("dblSexo").value("items").toArray().size(), 3);
    ASSERT_TRUE(user->pick("dblSexo", "Ignorado"));
    QString stored;
    // The pick stores CODIGO, "I", and not the description that was chosen.
    onScreen([&](PessoasForm &f) { stored = f.cdsPessoas->fieldByName("SEXO")->asString(); });
    EXPECT_EQ(stored, "I");
    EXPECT_EQ(user->text("dbcSexo"), ""); // a code the fixed combo does not offer
    // The pick left cdsPessoas in edit, so it is cancelled before the source moves away; SEXO gets
    // its old value back.
    onScreen([](PessoasForm &f) {
        f.cdsPessoas->cancel();
        f.dsPessoas->setDataSet(f.cdsSexos);
    });
    EXPECT_EQ(user->text("dbeNome"), ""); // no NOME in the other dataset
    // The grid hangs on the same source, so its total is now the three rows of cdsSexos.
    EXPECT_EQ(user->properties("dbgPessoas").value("total").toInt(), 3);
    // cdsPessoas stayed open and on its row while detached, so the first person is shown again at
    // once.
    onScreen([](PessoasForm &f) { f.dsPessoas->setDataSet(f.cdsPessoas); });
    EXPECT_EQ(user->text("dbeNome"), "ANA");
}

// Needs no session or database: pictureType judges the bytes alone.
TEST(DataImage, TellsPicturesByTheirSignature)
{
    struct Case {
        QByteArray bytes;
        const char *type;
    };
    // The last three must give no type: a PNG signature cut to 6 of its 8 bytes, a bare "BM" with
    // nothing after it, and empty data. The lengths are explicit where the bytes are not plain
    // text.
    const Case cases[] = {
        {QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(20, 'j'), "image/jpeg"},
        {QByteArray("BM") + QByteArray(60, '\0'), "image/bmp"},
        {QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(20, 'p'), "image/png"},
        {QByteArray("\x89PNG\r\n", 6), ""},
        {QByteArray("BM"), ""},
        {QByteArray(), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(web::DBImage::pictureType(c.bytes), QString::fromLatin1(c.type)) << c.bytes.toHex().toStdString();
}

} // namespace
} // namespace webdata
