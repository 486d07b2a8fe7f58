/*
 * Writes the rows the report tests print, through SQL with bound values, and reads away the
 * message boxes a screen raises. SetUp adds the tests' origin once the base fixture is ready, and
 * Bolsa gives that origin to the bags it inserts. The other rows refer to one another by plain
 * codes: a requisition names its patient, a line its requisition and bag, a donation its donor.
 * Insert the row referred to first, and the bag before Descarta updates it.
 */
#include "relatorios_fixture.h"

namespace shelltest {

void RelatoriosBs::SetUp()
{
    CadastroTest::SetUp();
    // Bound from the same constant that Bolsa uses, so a filter on origin 90 finds the bags and
    // can show this description.
    Executa(QStringLiteral("INSERT INTO BS_ORIGEM (CD_ORIGEM, DE_ORIGEM) VALUES (:O, 'ORIGEM DOS TESTES')"),
            {{QStringLiteral("O"), OrigemTeste}});
}

QString RelatoriosBs::FechaCaixa()
{
    // No box is a normal outcome, so a caller can assert that nothing was raised by comparing with
    // an empty string.
    if (!user->exists(QStringLiteral("MessageBox")))
        return {};
    // Read before answering, because the OK closes the box.
    const QString texto = user->text(QStringLiteral("MessageBox.text"));
    user->answer(QStringLiteral("OK"));
    return texto;
}

void RelatoriosBs::Bolsa(const QString &Codigo, const QString &Aborh, const QString &Componente, const QString &Entrada,
                         const QString &Validade, double Volume)
{
    // :E is used twice, so a bag counts as collected on the day it entered. Status 'E' is the
    // state Descarta later turns into 'D'.
    Executa(QStringLiteral("INSERT INTO BS_BOLSA (CD_BOLSA, CD_ORIGEM, INICIAIS_DOADOR, DT_COLETA, DT_ENTRADA, "
                           "DT_VALIDADE, VOLUME, CD_ABORH, CD_TIPO_COMPONENTE, FLG_STATUS) VALUES (:B, :O, 'T.T.', "
                           "CAST(:E AS DATE), CAST(:E AS DATE), CAST(:V AS DATE), :VOL, :A, :C, 'E')"),
            {{QStringLiteral("B"), Codigo},
             {QStringLiteral("O"), OrigemTeste},
             {QStringLiteral("E"), Entrada},
             {QStringLiteral("V"), Validade},
             {QStringLiteral("VOL"), Volume},
             {QStringLiteral("A"), Aborh},
             {QStringLiteral("C"), Componente}});
}

void RelatoriosBs::Descarta(const QString &Codigo, const QString &Data, int Tipo, int Motivo)
{
    // Changes the bag's own row and no requisition line; a discard inside a requisition is built
    // with Linha. An unknown code would update nothing without an SQL error.
    Executa(QStringLiteral("UPDATE BS_BOLSA SET FLG_STATUS = 'D', DT_EXCLUSAO = CAST(:D AS DATE), "
                           "CD_TIPO_EXCLUSAO = :T, CD_MOTIVO_EXCLUSAO = :M WHERE CD_BOLSA = :B"),
            {{QStringLiteral("B"), Codigo},
             {QStringLiteral("D"), Data},
             {QStringLiteral("T"), Tipo},
             {QStringLiteral("M"), Motivo}});
}

void RelatoriosBs::Paciente(int Numero, const QString &Nome, const QString &Sexo)
{
    // An empty sex is bound as a null value, so the column holds NULL and not an empty string.
    Executa(QStringLiteral("INSERT INTO CADSOCIAL (NMATRICULA, NOME, SEXO, DATANASCIMENTO, NCARTAO) "
                           "VALUES (:N, :NOME, :S, '1980-02-03', '700000000009999')"),
            {{QStringLiteral("N"), Numero},
             {QStringLiteral("NOME"), Nome},
             {QStringLiteral("S"), Sexo.isEmpty() ? QVariant() : QVariant(Sexo)}});
}

void RelatoriosBs::Requisicao(int Unidade, int Numero, int Paciente, const QString &Data)
{
    Executa(QStringLiteral("INSERT INTO BS_REQUISICAO (CD_UNIDADE, CD_REQUISICAO, DATA_PEDIDO, HORA_PEDIDO, "
                           "NMATRICULA, PACIENTE_IDADE, REGISTRO_HOSPITALAR, QUARTO, LEITO, CD_ABORH, FLG_STATUS_REQ) "
                           "VALUES (:U, :N, CAST(:D AS DATE), '07:45:00', :P, 44, 'RH-77', '31', 'C', 'O+', 'A')"),
            {{QStringLiteral("U"), Unidade},
             {QStringLiteral("N"), Numero},
             {QStringLiteral("D"), Data},
             {QStringLiteral("P"), Paciente}});
}

void RelatoriosBs::Linha(int Unidade, int Numero, const QString &Bolsa, const QString &Status, const QVariantMap &Mais)
{
    QString colunas = QStringLiteral("CD_UNIDADE, CD_REQUISICAO, CD_BOLSA, FLG_STATUS_BOLSA, CD_FUNC_PREPARO");
    QString valores = QStringLiteral(":U, :N, :B, :S, 1");
    QVariantMap parametros{{QStringLiteral("U"), Unidade},
                           {QStringLiteral("N"), Numero},
                           {QStringLiteral("B"), Bolsa},
                           {QStringLiteral("S"), Status}};
    // Column list, placeholders and bindings grow together: DATA_INSTALACAO adds the column,
    // :DATA_INSTALACAO and its value. Keys become SQL text, so they must be column names; a key U,
    // N, B or S would overwrite a binding above.
    for (auto it = Mais.cbegin(); it != Mais.cend(); ++it) {
        colunas += QStringLiteral(", ") + it.key();
        valores += QStringLiteral(", :") + it.key();
        parametros.insert(it.key(), it.value());
    }
    Executa(QStringLiteral("INSERT INTO BS_REQ_BOLSA (%1) VALUES (%2)").arg(colunas, valores), parametros);
}

void RelatoriosBs::Doador(int Codigo, const QString &Nome)
{
    Executa(QStringLiteral("INSERT INTO BS_DOADOR (CD_DOADOR, NOME, DATANASCIMENTO, RG, FONE, CELULAR, CONTATO) "
                           "VALUES (:C, :N, '1975-05-06', '12.345.678-9', '(19)3333-0000', '(19)99999-0000', "
                           "'VIZINHA')"),
            {{QStringLiteral("C"), Codigo}, {QStringLiteral("N"), Nome}});
}

void RelatoriosBs::Doacao(int Unidade, int Codigo, int Doador, const QString &Data, const QString &Hora,
                          const QString &Situacao)
{
    Executa(QStringLiteral("INSERT INTO BS_DOACAO (CD_UNIDADE, CD_DOACAO, DT_DOACAO, HR_DOACAO, CD_DOADOR, "
                           "FLG_SITUACAO) VALUES (:U, :C, CAST(:D AS DATE), CAST(:H AS TIME), :P, :S)"),
            {{QStringLiteral("U"), Unidade},
             {QStringLiteral("C"), Codigo},
             {QStringLiteral("D"), Data},
             {QStringLiteral("H"), Hora},
             {QStringLiteral("P"), Doador},
             {QStringLiteral("S"), Situacao}});
}

} // namespace shelltest
