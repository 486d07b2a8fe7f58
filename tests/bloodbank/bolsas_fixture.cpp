/*
 * Prepares the bag stock and its requisitions by direct SQL, then reads back what the screens
 * should show. SetUp clears the demo's requisition 1 of unit 1; a test then adds bags with
 * InsereBolsa and a requisition with InsereRequisicao before its lines with InsereLinha.
 * DataDaBolsa and Coluna supply the expected and the displayed values to compare.
 */
#include "bolsas_fixture.h"

#include <QDate>

namespace shelltest {

void BolsasTest::SetUp()
{
    CadastroTest::SetUp();
    // The lines become plain reservations first, so that the delete below removes reserved bags
    // whatever status the demo gave them.
    Executa(
        QStringLiteral("UPDATE BS_REQ_BOLSA SET FLG_STATUS_BOLSA = 'R' WHERE CD_UNIDADE = 1 AND CD_REQUISICAO = 1"));
    Executa(QStringLiteral("DELETE FROM BS_REQ_BOLSA WHERE CD_UNIDADE = 1 AND CD_REQUISICAO = 1"));
    Executa(QStringLiteral("DELETE FROM BS_REQ_COMPONENTE WHERE CD_UNIDADE = 1 AND CD_REQUISICAO = 1"));
    // Last, since the bag and component lines carry this row's key.
    Executa(QStringLiteral("DELETE FROM BS_REQUISICAO WHERE CD_UNIDADE = 1 AND CD_REQUISICAO = 1"));
}

void BolsasTest::InsereBolsa(const QString &Codigo, const QString &Aborh, const QString &Componente)
{
    Executa(QStringLiteral("INSERT INTO BS_BOLSA (CD_BOLSA, CD_ORIGEM, INICIAIS_DOADOR, DT_ENTRADA, DT_VALIDADE, "
                           "VOLUME, CD_ABORH, CD_TIPO_COMPONENTE, FLG_STATUS) VALUES (:B, 1, 'T.T.', '2026-12-02', "
                           "'2027-12-02', 250, :A, :C, 'E')"),
            {{QStringLiteral("B"), Codigo}, {QStringLiteral("A"), Aborh}, {QStringLiteral("C"), Componente}});
}

void BolsasTest::DescartaBolsa(const QString &Codigo)
{
    // An unknown code matches no row and changes nothing, so a mistyped bag shows up only in later
    // expectations.
    Executa(QStringLiteral("UPDATE BS_BOLSA SET FLG_STATUS = 'D', DT_EXCLUSAO = '2026-12-03' WHERE CD_BOLSA = :B"),
            {{QStringLiteral("B"), Codigo}});
}

// The key is unit plus number, so the same Numero can exist in two units, as 11 does in the
// traceability tests.
void BolsasTest::InsereRequisicao(int Unidade, int Numero, const QString &Data, const QString &Hora)
{
    Executa(QStringLiteral("INSERT INTO BS_REQUISICAO (CD_UNIDADE, CD_REQUISICAO, DATA_PEDIDO, HORA_PEDIDO, "
                           "NMATRICULA, FLG_STATUS_REQ) VALUES (:U, :N, CAST(:D AS DATE), CAST(:H AS TIME), 1, 'A')"),
            {{QStringLiteral("U"), Unidade},
             {QStringLiteral("N"), Numero},
             {QStringLiteral("D"), Data},
             {QStringLiteral("H"), Hora}});
}

// Neither CASE has an ELSE, so a line with status 'E' or 'R' keeps both dates null.
void BolsasTest::InsereLinha(int Unidade, int Numero, const QString &Bolsa, const QString &Status)
{
    // An installation and a discard carry their dates, as the screen writes them.
    Executa(QStringLiteral("INSERT INTO BS_REQ_BOLSA (CD_UNIDADE, CD_REQUISICAO, CD_BOLSA, FLG_STATUS_BOLSA, "
                           "DATA_INSTALACAO, DATA_EXCLUSAO) VALUES (:U, :N, :B, :S, CASE WHEN :S = 'I' THEN "
                           "DATE '2026-12-03' END, CASE WHEN :S = 'D' THEN DATE '2026-12-03' END)"),
            {{QStringLiteral("U"), Unidade},
             {QStringLiteral("N"), Numero},
             {QStringLiteral("B"), Bolsa},
             {QStringLiteral("S"), Status}});
}

QString BolsasTest::DataDaBolsa(const QString &Bolsa, const QString &Coluna)
{
    // The column name cannot be a bound parameter, hence the text substitution. A bag that is not
    // found gives an empty text, then an invalid date and finally an empty result; 2026-12-02
    // gives "02/12/2026".
    const QString data =
        Consulta(QStringLiteral("SELECT %1 FROM BS_BOLSA WHERE CD_BOLSA = '%2'").arg(Coluna, Bolsa)).value(0);
    return QDate::fromString(data, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
}

QStringList BolsasTest::Coluna(const QString &Grade, int Indice) const
{
    QStringList celulas;
    // A row too short for Indice adds an empty text, so the result keeps one entry per grid row
    // and positions still match.
    for (const QStringList &linha : user->gridRows(Grade))
        celulas << linha.value(Indice);
    return celulas;
}

} // namespace shelltest
