#pragma once
// What the data-control tests share: a database with the WEB_PESSOA rows, a user
// of the test application, and events the driver has no verb for (grid pages,
// sorts, row clicks, menu items) sent as the page sends them.

#include "webdata_app.h"

#include "platform/web/session.h"
#include "platform/web/test_driver.h"
#include "tests/support/test_database.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace webdata {

class UserOfPessoas : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<testsupport::TestDatabase>(QStringLiteral("log"), QStringList{QStringLiteral("tests/webdata/pessoas.sql")});
        setDatabase(db->params());
        user = std::make_unique<web::TestDriver>(registry());
        ASSERT_EQ(user->topForm(), QStringLiteral("frmPessoas"));
    }
    void TearDown() override
    {
        user.reset();
        db.reset();
    }

    // Sends one event of `type` with `value` to a control of the main form.
    void send(const QString &control, const QString &type, const QJsonValue &value)
    {
        const int form = user->properties(QStringLiteral("frmPessoas")).value("id").toInt();
        const int id = user->properties(control).value("id").toInt();
        ASSERT_GT(id, 0) << control.toStdString();
        QJsonObject o{{"seq", double(user->nextSeq())}, {"form", form}, {"control", id}, {"type", type}, {"value", value}};
        user->sendRaw(QJsonDocument(o).toJson(QJsonDocument::Compact));
    }

    QJsonArray rows() { return user->properties(QStringLiteral("dbgPessoas")).value("rows").toArray(); }
    QString cell(int row, int column) { return rows().at(row).toObject().value("c").toArray().at(column).toObject().value("t").toString(); }
    qint64 keyOfRow(int row) { return qint64(rows().at(row).toObject().value("k").toDouble()); }
    void clickRow(int row, bool ctrl = false, const QString &col = {})
    {
        send(QStringLiteral("dbgPessoas"), QStringLiteral("click"), QJsonObject{{"row", double(keyOfRow(row))}, {"ctrl", ctrl}, {"col", col}});
    }

    // Runs `work` on the session thread with the screen.
    void onScreen(const std::function<void(PessoasForm &)> &work)
    {
        user->run([&] {
            for (web::Form *f : web::Session::current()->openForms())
                if (auto *p = dynamic_cast<PessoasForm *>(f))
                    work(*p);
        });
    }

    std::unique_ptr<testsupport::TestDatabase> db;
    std::unique_ptr<web::TestDriver> user;
};

} // namespace webdata
