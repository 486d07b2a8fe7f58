#pragma once
// What the data-control tests share: a database with the WEB_PESSOA rows, a user
// of the test application, and a way to forge what no user can send (events for
// rows that went away, clicks on entries that are hidden), for the tests that
// check the screen refuses them.

#include "webdata_app.h"

#include "platform/web/session.h"
#include "platform/web/test_driver.h"
#include "tests/support/test_database.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <type_traits>

#include <gtest/gtest.h>

namespace webdata {

class UserOfPessoas : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<testsupport::TestDatabase>(QStringLiteral("log"),
                                                         QStringList{QStringLiteral("tests/webdata/pessoas.sql")});
        setDatabase(db->params());
        user = std::make_unique<web::TestDriver>(registry());
        ASSERT_EQ(user->topForm(), QStringLiteral("frmPessoas"));
    }
    void TearDown() override
    {
        user.reset();
        db.reset();
    }

    // Sends one event of `type` with `value` to a control of `formName` (the main form by
    // default), as a forged message would.
    void send(const QString &control, const QString &type, const QJsonValue &value,
              const QString &formName = QStringLiteral("frmPessoas"))
    {
        const int form = user->properties(formName).value("id").toInt();
        const int id = user->properties(control).value("id").toInt();
        ASSERT_GT(id, 0) << control.toStdString();
        QJsonObject o{
            {"seq", double(user->nextSeq())}, {"form", form}, {"control", id}, {"type", type}, {"value", value}};
        user->sendRaw(QJsonDocument(o).toJson(QJsonDocument::Compact));
    }

    // Text of a cell of the list's page shown.
    QString cell(int row, int column) { return user->gridRows(QStringLiteral("dbgPessoas")).value(row).value(column); }
    // The page's key of a row shown, to forge events for it once it is gone.
    double keyOfRow(int row)
    {
        return user->properties(QStringLiteral("dbgPessoas"))
            .value("rows")
            .toArray()
            .at(row)
            .toObject()
            .value("k")
            .toDouble();
    }

    // Runs `work` on the session thread with the open screen of kind F (the main one by default).
    template <class F = PessoasForm> void onScreen(const std::function<void(std::type_identity_t<F> &)> &work)
    {
        user->run([&] {
            for (web::Form *f : web::Session::current()->openForms())
                if (auto *p = dynamic_cast<F *>(f))
                    work(*p);
        });
    }

    std::unique_ptr<testsupport::TestDatabase> db;
    std::unique_ptr<web::TestDriver> user;
};

} // namespace webdata
