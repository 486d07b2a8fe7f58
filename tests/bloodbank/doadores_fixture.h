#pragma once
// What the tests of the donor register and the donation screen share: the administrator's
// session with the donor register or the donation screen opened from the menu, a few more
// donors beside the demo's (one of each aptitude and one without a sex), and the rows of
// the donations as the database holds them.

#include "registers_fixture.h"

namespace shelltest {

class DoadoresTest : public RegistrosBs {
protected:
    static void SetUpTestSuite() { Registro(); }
    void SetUp() override;
    // The demo donor's history.
    QStringList Demonstracao() const override
    {
        return {QStringLiteral("db/demo/10-demo.sql"), QStringLiteral("db/demo/22-doacoes.sql")};
    }

    void AbreDoadores() { AbreDoMenu(QStringLiteral("Bs_Cad_Doador"), QStringLiteral("frmDoadores")); }
    void AbreDoacoes() { AbreDoMenu(QStringLiteral("Bs_Doacao"), QStringLiteral("frmDoacoes")); }
    // The donor register's search: name, birth date and "Situação" as typed and chosen.
    void PesquisaDoadores(const QString &Nome, const QString &Nascimento = {},
                          const QString &Situacao = QStringLiteral("Todas"));
    // The donation screen's search by numbers ("5" or "1, 4").
    void PesquisaDoacoes(const QString &Numeros);
    // "CD_UNIDADE|CD_DOACAO|DT_DOACAO|CD_DOADOR|FLG_SITUACAO|DT_PROXIMA|OBSERVACAO" of the
    // donations, by unit and number; only those above the demo's with Novas.
    QStringList Doacoes(bool Novas = false);
    // A date relative to today, as the database and the pickers write it.
    static QString Dia(int Dias, const char *Formato = "yyyy-MM-dd");
};

} // namespace shelltest
