#pragma once
// The fixture of the document-service client's tests: a fake service on 127.0.0.1 and the
// process's client configuration pointing at it, without tokens, for each test.

#include "reports/Verqalis.Config.h"
#include "tests/reports/aplicacao_teste.h"
#include "tests/reports/fake_verqalis.h"

#include <gtest/gtest.h>

class VerqalisTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::GaranteAplicacao(); }
    void SetUp() override { TVerqalisConfig::GetInstance().Define({fake.base(), QStringLiteral("YJW"), 20000}); }
    void TearDown() override { TVerqalisConfig::GetInstance().Define({}); }

    // Tokens the fake takes (or not), as the client holds them.
    static void Tokens(const QString &acesso, const QString &renovacao)
    {
        TVerqalisConfig::GetInstance().SetTokens(QStringLiteral("Bearer ") + acesso,
                                                 QStringLiteral("Bearer ") + renovacao);
    }

    testsupport::FakeVerqalis fake;
};
