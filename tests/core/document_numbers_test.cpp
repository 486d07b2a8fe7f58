/*
 * Checks the validators of Brazilian document numbers, first as plain functions and then as checks
 * attached to an edit on a screen. The function cases run tables of numbers through one helper.
 * The screen cases start a session on a small form, type into an edit, send its exit event and
 * then look at which exit handlers ran, whether the error event fired and where the focus is. Form
 * state is read and changed through the session thread, and the results are copied out before they
 * are compared.
 */
#include "core/routines/EChkCNPJ.h"
#include "core/routines/EChkCPF.h"
#include "core/routines/u_documentos.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"
#include "platform/web/registry.h"
#include "platform/web/session.h"
#include "platform/web/test_driver.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *numero;
    bool valido;
};

// Takes a plain function pointer, so a validator with more parameters needs a wrapper. A mismatch
// does not stop the loop, and the number is printed to tell which case failed.
void confere(bool (*valida)(const QString &), std::initializer_list<Caso> casos)
{
    for (const Caso &c : casos)
        EXPECT_EQ(valida(QString::fromUtf8(c.numero)), c.valido) << c.numero;
}

// For 529982247 the weights 10 down to 2 give 295, which leaves 9 on division by 11, so the first
// digit is 11 - 9 = 2. With that digit added, the weights 11 down to 2 give 347, which leaves 6,
// so the second is 5.
TEST(ValidaCPF, ChecksBothDigitsOfDigitOnlyNumbers)
{
    confere(ValidaCPF,
            {
                {"52998224725", true},
                {"11144477735", true},
                {"00000000191", true},
                {"52998224726", false},    // second digit wrong
                {"52998224715", false},    // first digit wrong
                {"11111111111", false},    // equal digits, even with right check digits
                {"11111111100", false},    // first nine equal
                {"529.982.247-25", false}, // callers pass digits only
                {"5299822472", false},     // ten digits
                {"", false},
                {"52998224A25", false},
                {"529982247AB", false},
                {"５２９９８２２４７２５", false}, // full-width digits are not digits here
            });
}

// For 1203456789 the weights 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 give 189, which leaves 2 on division by
// 11, so the check digit is 11 - 2 = 9.
TEST(ValidaPIS, ChecksTheDigitAndAnswersInvalidForNonDigits)
{
    confere(ValidaPIS,
            {
                {"12034567899", true},
                {"17012345673", true},
                {"10000000105", true},
                {"12034567898", false},
                {"1203456789", false},  // ten digits
                {"1203456789 ", false}, // blank eleventh character
                {"", false},
                {"           ", false},
                {"1203456789X", false}, // never an exception
                {"12O34567899", false},
            });
}

// Fits ValidaCNS to the one-argument signature that confere takes, with the message turned off
// because these cases run without a session to show it in.
bool ValidaCNSSemMensagem(const QString &numero)
{
    return ValidaCNS(numero, false);
}

// The weights run from 15 down to 1 and the sum must divide by 11: 700000000000005 gives 7 * 15 +
// 5 = 110. Fifteen zeros would also pass that sum, so they need a refusal of their own.
TEST(ValidaCNS, ChecksTheWeightedSumOfFifteenDigits)
{
    confere(ValidaCNSSemMensagem,
            {
                {"700000000000005", true},
                {"180000000000005", true},
                {"898001221002009", true},
                {"898001221002008", false},
                {"000000000000000", false},
                {"0000000000000000", true}, // the all-zero test compares the whole text
                {"70000000000000", false},  // fourteen digits
                {"7000000000000O5", false},
                {"", false},
            });
}

// A screen with two edits whose own exit handlers note that they ran, and a CPF check
// watching the first.
class FormDocumentos : public web::Form {
public:
    // The edits' own handlers are connected before the check is attached, so the tests can show
    // that the check holds back even handlers that were there first.
    FormDocumentos()
    {
        setName(QStringLiteral("frmDocumentos"));
        edtCPF = add<web::Edit>(QStringLiteral("edtCPF"));
        edtOutro = add<web::Edit>(QStringLiteral("edtOutro"));
        // The edit pointer is captured by value, since the loop variable is gone by the time the
        // handler runs.
        for (web::Edit *edit : {edtCPF, edtOutro})
            edit->exited().connect([this, edit] { saidas.append(edit->name()); });
        CheckCPF = create<TEvCheckCPF>(QStringLiteral("CheckCPF"));
        CheckCPF->setAssociate(edtCPF);
    }
    web::Edit *edtCPF;
    web::Edit *edtOutro;
    // The form destroys it on request; a test that does so sets this to null, as the pointer would
    // otherwise dangle.
    TEvCheckCPF *CheckCPF;
    QStringList saidas; // the edits whose own exit handlers ran, in order
    int erros = 0;      // calls of the check's OnError
};

// Built once and shared by the drivers. Each driver starts its own session with a new
// FormDocumentos, so counts and handlers do not carry over from one driver to the next.
const web::ApplicationRegistry &registro()
{
    static const web::ApplicationRegistry r = [] {
        web::ApplicationRegistry a;
        a.setMainForm<FormDocumentos>();
        return a;
    }();
    return r;
}

// Runs `acao` on the session thread with the screen.
void naTela(web::TestDriver &user, const std::function<void(FormDocumentos &)> &acao)
{
    // The action may capture the caller's locals by reference, because callers read them as soon
    // as this returns.
    user.run([&] { acao(*web::Session::current()->form<FormDocumentos>()); });
}

// Types into an edit and leaves it, as the page does.
void digitaESai(web::TestDriver &user, const QString &edit, const QString &texto)
{
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(user.type(edit, texto));
    // The exit event is sent as the raw message a page would send, with the driver's next sequence
    // number and the ids of the form and the edit looked up by name at that moment.
    const QJsonObject saida{{"seq", double(user.nextSeq())},
                            {"form", user.properties(QStringLiteral("frmDocumentos")).value("id")},
                            {"control", user.properties(edit).value("id")},
                            {"type", "exit"}};
    user.sendRaw(QJsonDocument(saida).toJson(QJsonDocument::Compact));
}

TEST(ValidaCNS, ShowsItsErrorOnlyWhenAskedAndTheNumberIsInvalid)
{
    struct {
        const char *numero;
        bool mostra;
        bool valido;
    } casos[] = {
        {"898001221002008", true, false},
        {"898001221002008", false, false},
        {"898001221002009", true, true},
        {"", true, false},
    };
    // One driver serves all the cases, so messages are counted against the number before each
    // call.
    web::TestDriver user(registro());
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        const qsizetype antes = user.messages().size();
        // Starts as the opposite of the expected answer, so a call that never ran or never
        // returned a result fails the check.
        bool valido = !c.valido;
        user.run([&] { valido = ValidaCNS(QString::fromUtf8(c.numero), c.mostra); });
        EXPECT_EQ(valido, c.valido);
        const bool mensagem = c.mostra && !c.valido;
        ASSERT_EQ(user.messages().size(), antes + (mensagem ? 1 : 0));
        if (mensagem) {
            EXPECT_EQ(user.lastMessage(), QStringLiteral("Número cartão SUS inválido."));
            EXPECT_EQ(user.properties(QStringLiteral("MessageBox.icon")).value("icon").toString(),
                      QStringLiteral("error"));
            // The result was already compared above while the box was still open, so ValidaCNS
            // does not wait for the answer. The box is closed here before the next case.
            ASSERT_TRUE(user.answer(QStringLiteral("OK")));
        }
    }
}

// A refused number must keep the edit's own exit handler from running, so saidas stays empty, and
// must put the focus back in the edit. OnError fires once if connected, but the refusal does not
// depend on it.
TEST(TEvCheckCPF, LeavingTheWatchedEditWithAnInvalidNumberTakesTheFocusBack)
{
    struct {
        const char *digitado;
        bool comOnError;
        QStringList saidas;
        int erros;
        bool focoVolta;
    } casos[] = {
        {"529.982.247-25", true, {"edtCPF"}, 0, false},
        {"___.___.___-__", true, {"edtCPF"}, 0, false}, // nothing typed in the mask
        {"529.982.247-26", true, {}, 1, true},
        {"529.982.247-26", false, {}, 0, true}, // no OnError: only the focus tells
        {"529.982.247-2a", true, {}, 1, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        web::TestDriver user(registro());
        if (c.comOnError) {
            naTela(user, [](FormDocumentos &f) {
                f.CheckCPF->OnError().connect([&f](TEvCheckDocumento &check) {
                    EXPECT_EQ(&check, f.CheckCPF);
                    ++f.erros;
                });
            });
        }
        digitaESai(user, QStringLiteral("edtCPF"), QString::fromUtf8(c.digitado));
        QStringList saidas;
        // Starts at -1, a count the form cannot hold, so an action that did not run shows up.
        int erros = -1;
        naTela(user, [&](FormDocumentos &f) {
            saidas = f.saidas;
            erros = f.erros;
        });
        EXPECT_EQ(saidas, c.saidas);
        EXPECT_EQ(erros, c.erros);
        EXPECT_EQ(user.focused() == QStringLiteral("edtCPF"), c.focoVolta) << user.focused().toStdString();
    }
}

// The list of exits grows through the whole test: each step adds one name only if the edit's own
// handler ran, although the number typed is invalid throughout.
TEST(TEvCheckCPF, GivesTheEditsOwnExitBackWhenItLetsTheEditGo)
{
    web::TestDriver user(registro());
    const QString invalido = QStringLiteral("111.111.111-11");
    const auto saidas = [&] {
        QStringList s;
        naTela(user, [&](FormDocumentos &f) { s = f.saidas; });
        return s;
    };

    // Watching another edit gives the first its own exit back.
    naTela(user, [](FormDocumentos &f) { f.CheckCPF->setAssociate(f.edtOutro); });
    // edtCPF is no longer watched, so its handler runs despite the bad number; edtOutro is
    // refused, adds nothing and keeps the focus.
    digitaESai(user, QStringLiteral("edtCPF"), invalido);
    digitaESai(user, QStringLiteral("edtOutro"), invalido);
    EXPECT_EQ(saidas(), QStringList({"edtCPF"}));
    EXPECT_EQ(user.focused(), QStringLiteral("edtOutro"));

    // Watching nothing.
    naTela(user, [](FormDocumentos &f) { f.CheckCPF->setAssociate(nullptr); });
    digitaESai(user, QStringLiteral("edtOutro"), invalido);
    EXPECT_EQ(saidas(), QStringList({"edtCPF", "edtOutro"}));

    // A check destroyed while it watches gives the edit its own exit back.
    naTela(user, [](FormDocumentos &f) {
        // Attached again first, so that the check is destroyed while it holds the edit's exit.
        f.CheckCPF->setAssociate(f.edtOutro);
        f.destroy(f.CheckCPF);
        f.CheckCPF = nullptr;
    });
    digitaESai(user, QStringLiteral("edtOutro"), invalido);
    EXPECT_EQ(saidas(), QStringList({"edtCPF", "edtOutro", "edtOutro"}));
}

// The extra handler is connected after the check, unlike the form's own. Neither may run on a
// refusal, and on a valid number both run in the order they were connected.
TEST(TEvCheckCPF, RefusesBeforeExitHandlersConnectedAfterIt)
{
    struct {
        const char *digitado;
        QStringList saidas;
    } casos[] = {
        {"111.111.111-11", {}},
        {"529.982.247-25", {"edtCPF", "depois"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        web::TestDriver user(registro());
        naTela(user, [](FormDocumentos &f) {
            f.edtCPF->exited().connect([&f] { f.saidas.append(QStringLiteral("depois")); });
        });
        digitaESai(user, QStringLiteral("edtCPF"), QString::fromUtf8(c.digitado));
        QStringList saidas;
        naTela(user, [&](FormDocumentos &f) { saidas = f.saidas; });
        EXPECT_EQ(saidas, c.saidas);
    }
}

// Here the edit goes before the check that watches it. Associate must then be null, or the next
// setAssociate would work on a destroyed edit.
TEST(TEvCheckCNPJ, ForgetsAWatchedEditDestroyedFirst)
{
    web::TestDriver user(registro());
    bool esquecida = false;
    naTela(user, [&](FormDocumentos &f) {
        auto *cnpj = f.create<TEvCheckCNPJ>(QStringLiteral("CheckCNPJ"));
        cnpj->setAssociate(f.edtOutro);
        f.destroy(f.edtOutro);
        esquecida = cnpj->Associate() == nullptr;
        // For a moment two checks watch edtCPF; destroying the second must leave the first one's
        // watch in place, which the end of the test confirms.
        cnpj->setAssociate(f.edtCPF); // and it can watch another
        f.destroy(cnpj);
    });
    EXPECT_TRUE(esquecida);
    EXPECT_FALSE(user.exists(QStringLiteral("edtOutro")));
    // The first check still watches edtCPF and still refuses for it.
    digitaESai(user, QStringLiteral("edtCPF"), QStringLiteral("111.111.111-11"));
    EXPECT_EQ(user.focused(), QStringLiteral("edtCPF"));
}

// Unlike ValidaCPF, IsValid skips dots, dashes, slashes, blanks and underscores before it judges
// the digits, and accepts a text with no digits, so an edit left empty is not refused.
TEST(TEvCheckCPF, AcceptsSeparatorsAnywhereAndRejectsLetters)
{
    TEvCheckCPF check;
    struct {
        const char *numero;
        bool valido;
    } casos[] = {
        {"529.982.247-25", true},        {"52998224725", true},
        {"5 2 9/9_8.2-2 4 7 2 5", true}, {"", true}, // nothing typed
        {"___.___.___-__", true},                    // an empty mask
        {"529.982.247-26", false},       {"111.111.111-11", false},
        {"529.982.247-2", false},   // ten digits
        {"529.982.247-255", false}, // twelve digits
        {"529.982.247-25a", false}, // a letter, though the digits are right
        {"529,982,247-25", false},  // "," is not a separator
    };
    for (const auto &c : casos)
        EXPECT_EQ(check.IsValid(QString::fromUtf8(c.numero)), c.valido) << c.numero;
}

// For 112223330001 the weights 5 to 2 and then 9 to 2 give 102, which leaves 3 on division by 11,
// so the first digit is 8. Starting from 6 with that 8 added, the sum is 120, which leaves 10, so
// the second is 1.
TEST(TEvCheckCNPJ, AcceptsSeparatorsAnywhereAndRejectsLetters)
{
    TEvCheckCNPJ check;
    struct {
        const char *numero;
        bool valido;
    } casos[] = {
        {"11.222.333/0001-81", true},  {"11444777000161", true},      {"", true},
        {"__.___.___/____-__", true},  {"11.222.333/0001-82", false}, {"11.222.333/0001-91", false},
        {"00.000.000/0000-00", false}, {"11.222.333/0001-8", false},  {"11.222.333/0001-81X", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(check.IsValid(QString::fromUtf8(c.numero)), c.valido) << c.numero;
}

TEST(TEvCheckCPF, ValidFollowsTheStoredNumber)
{
    TEvCheckCPF check;
    check.setCPF(QStringLiteral("529.982.247-26"));
    EXPECT_FALSE(check.Valid());
    // Valid cannot be forced: true is written, but the stored number ending in 26 is still wrong,
    // so it reads false.
    check.setValid(true); // writing recomputes from the number
    EXPECT_FALSE(check.Valid());
    check.setCPF(QStringLiteral("529.982.247-25"));
    EXPECT_TRUE(check.Valid());
    EXPECT_EQ(check.CPF(), QStringLiteral("529.982.247-25"));

    TEvCheckCNPJ cnpj;
    cnpj.setCNPJ(QStringLiteral("11.222.333/0001-81"));
    EXPECT_TRUE(cnpj.Valid());
    cnpj.setCNPJ(QStringLiteral("11.222.333/0001-80"));
    EXPECT_FALSE(cnpj.Valid());
}

} // namespace
