/*
 * Copies one candidate row of the national register into an open record, column by column, under a
 * savepoint that undoes a half-done copy. Small readers turn the list's card and phone columns
 * into the form the record takes. Setting one column can affect the check of a later one, so the
 * order of the copies is part of the behaviour.
 */
#include "patients/u_importa_cadsus.h"

#include "platform/data/field.h"
#include "platform/data/savepoint.h"

namespace {

const QString OutrosCns = QStringLiteral("OUTROS CNS: ");

QString ValorDaLista(const data::DataSet &Lista, const QString &Coluna)
{
    return Lista.fieldByName(Coluna)->asString();
}

QString Cartao(const data::DataSet &Lista, int i)
{
    return ValorDaLista(Lista, QStringLiteral("CNS%1").arg(i)).trimmed();
}

// "DD-NNNNNNNN" as the register writes it: "(DD)" + characters 4 to 8 + "-" + 9 to 13.
QString Telefone(const QString &Numero)
{
    // "11-987654321" becomes "(11)98765-4321": the separator at index 2 is skipped, and a shorter
    // text only gives shorter pieces.
    return u'(' + Numero.mid(0, 2) + u')' + Numero.mid(3, 5) + u'-' + Numero.mid(8, 5);
}

} // namespace

QString CartaoPreferido(const data::DataSet &Lista)
{
    // The prefix is the outer loop, so a "7" card in CNS5 wins over a "2" card in CNS1.
    for (const QChar inicio : {u'7', u'2'})
        for (int i = 1; i <= 5; ++i)
            if (Cartao(Lista, i).startsWith(inicio))
                return Cartao(Lista, i);
    return Cartao(Lista, 1);
}

QString ImportaCandidatoCNS(data::ClientDataSet &Registro, const data::DataSet &Lista, bool AtualizaEndereco)
{
    // The record as typed so far, to come back to on a refusal.
    data::Savepoint antes(Registro);
    const auto copia = [&](const char *Coluna, const QVariant &Novo) {
        Registro.fieldByName(QLatin1String(Coluna))->setValue(Novo);
    };
    const auto daLista = [&](const char *Coluna, const char *DaLista) {
        const data::Field &origem = *Lista.fieldByName(QLatin1String(DaLista));
        // An empty source writes null, so it clears what the record held.
        copia(Coluna, origem.isNull() || origem.asString().isEmpty() ? QVariant() : origem.value());
    };
    try {
        daLista("NOME", "NOME");
        daLista("SEXO", "SEXO");
        daLista("DATANASCIMENTO", "NASCIMENTO");
        daLista("CPF", "CPF");
        const QString cartao = CartaoPreferido(Lista);
        copia("NCARTAO", cartao.isEmpty() ? QVariant() : QVariant(cartao));
        daLista("EMAIL", "EMAIL");
        // Unlike the copies above, a blank phone leaves the record's own number in place.
        for (const char *fone : {"CELULAR", "FONE", "FONE2"})
            if (!ValorDaLista(Lista, QLatin1String(fone)).trimmed().isEmpty())
                copia(fone, Telefone(ValorDaLista(Lista, QLatin1String(fone))));
        daLista("MAE", "FILIACAO1");
        daLista("PAI", "FILIACAO2");
        if (AtualizaEndereco || Registro.state() == data::DataSetState::Insert) {
            daLista("CD_MUNICIPIO", "CD_MUNICIPIO");
            daLista("CD_BAIRRO", "CD_BAIRRO");
            daLista("CEP", "CEP");
            daLista("ENDERECO", "ENDERECO");
            daLista("NUMERO", "NUMERO");
        }
        QStringList cartoes;
        // All five slots go in, blanks included, so the test below joins them without a separator
        // to see whether there is a card at all.
        for (int i = 1; i <= 5; ++i)
            cartoes << Cartao(Lista, i);
        const QString usoMunicipal = Registro.fieldByName(QStringLiteral("USOMUN"))->asString().trimmed();
        if (!cartoes.join(QString()).isEmpty() && (usoMunicipal.isEmpty() || usoMunicipal.startsWith(OutrosCns)))
            copia("USOMUN", OutrosCns + cartoes.join(u' '));
    } catch (...) {
        antes.rollback();
        throw;
    }
    // Read after the copies, so a neighbourhood the record already had also counts as known.
    return Registro.fieldByName(QStringLiteral("CD_BAIRRO"))->isNull() ? ValorDaLista(Lista, QStringLiteral("BAIRRO"))
                                                                       : QString();
}
