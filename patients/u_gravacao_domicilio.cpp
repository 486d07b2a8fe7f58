/*
 * Saves or deletes a household together with the patient records of its members. Grava and Exclui
 * each pass their steps to NumaTransacao, which confirms the transaction scope only when no step
 * reports an error. ReescreveMembros loads the members one by one into the shared m_paciente
 * dataset, lets a callback change the record and applies it before the next. The callbacks copy
 * from m_familia, so it must stand on the household's row while they run.
 */
#include "patients/u_gravacao_domicilio.h"

#include "core/data/u_dm_principal.h"
#include "core/data/u_escopo_transacao.h"
#include "core/data/u_gravacao.h"
#include "core/routines/u_trata_erros.h"
#include "platform/web/session.h"
#include "tables/u_classe_cadsocial.h"
#include "tables/u_classe_domicilio.h"

#include <QDate>

namespace {

// The four codes that place a family; each also has a twin column ending in _EXC, where
// MembroGravado keeps the code of a member taken out.
const char *const Codigos[] = {"SEGMENTO", "AREA", "MICROAREA", "FAMILIA"};

QString Coluna(const char *Nome)
{
    return QString::fromLatin1(Nome);
}

bool Vazio(const QVariant &Valor)
{
    return Valor.isNull() || Valor.toString().trimmed().isEmpty();
}

} // namespace

// ---- sector codes ----

TSetorFamilia TSetorFamilia::Da(const data::DataSet &Linha)
{
    const auto valor = [&](const char *coluna) { return Linha.fieldByName(Coluna(coluna))->asString().trimmed(); };
    return {valor("SEGMENTO"), valor("AREA"), valor("MICROAREA"), valor("FAMILIA")};
}

QVariantMap TSetorFamilia::Parametros() const
{
    return {{QStringLiteral("SEGMENTO"), Segmento},
            {QStringLiteral("AREA"), Area},
            {QStringLiteral("MICROAREA"), Microarea},
            {QStringLiteral("FAMILIA"), Familia}};
}

bool TSetorFamilia::Completo() const
{
    return !Segmento.isEmpty() && !Area.isEmpty() && !Microarea.isEmpty() && !Familia.isEmpty();
}

QString EnderecoAAtualizar(const QString &Endereco, const QString &Numero)
{
    // The mark takes 12 of the 50 characters, leaving 38 for the street, a blank and the number;
    // what goes beyond is cut from the end.
    return (QStringLiteral("[ATUALIZAR] ") + Endereco + QLatin1Char(' ') + Numero).left(50);
}

// ---- writes ----

TGravacaoDomicilio::TGravacaoDomicilio(data::ClientDataSet &Familia, const data::ClientDataSet &Membros,
                                       data::ClientDataSet &Paciente)
    : m_familia(Familia), m_membros(Membros), m_paciente(Paciente)
{
}

// Escrita returns a count of errors. A count above zero or an exception leaves the scope without
// Confirma; an exception is also shown and becomes a count of 1.
int TGravacaoDomicilio::NumaTransacao(const std::function<int()> &Escrita)
{
    int erros = 0;
    try {
        TEscopoTransacao escopo;
        erros = Escrita();
        if (erros == 0)
            escopo.Confirma();
    } catch (const web::Abort &) {
        // An Abort goes on to the caller without a message, but m_paciente is closed first, as on
        // the normal way out, so no member's record stays loaded.
        m_paciente.close();
        throw;
    } catch (const std::exception &e) {
        MostraExcecao(e);
        erros = 1;
    }
    m_paciente.close();
    return erros;
}

QVariant TGravacaoDomicilio::DoMembro(int Membro, const QString &Coluna) const
{
    // Reads by row number, so the loop over the members does not depend on which row is current.
    return m_membros.valueAt(Membro, *m_membros.fieldByName(Coluna));
}

int TGravacaoDomicilio::ReescreveMembros(const std::function<void(data::DataSet &, int)> &Reescreve)
{
    // With the members list closed there is nothing to rewrite, which counts as success.
    if (!m_membros.isActive())
        return 0;
    for (int membro = 0; membro < m_membros.viewRowCount(); ++membro) {
        dm()->Carrega(m_paciente, TCadsocial::Class().Get_SQL(TipoSQL::PorChave),
                      {{QStringLiteral("NMATRICULA"), DoMembro(membro, QStringLiteral("NMATRICULA"))}});
        // A member whose NMATRICULA finds no record is skipped and is not an error.
        if (m_paciente.isEmpty())
            continue;
        m_paciente.edit();
        Reescreve(m_paciente, membro);
        m_paciente.post();
        // Applied inside the loop because the next Carrega reuses m_paciente. The first failure
        // stops the loop, and NumaTransacao then leaves the scope unconfirmed for the members
        // already written too.
        if (const int erros = AplicaAtualizacoes({&m_paciente}); erros != 0)
            return erros;
    }
    return 0;
}

void TGravacaoDomicilio::MembroGravado(data::DataSet &Paciente, int Membro) const
{
    const auto campo = [&](const QString &coluna) { return Paciente.fieldByName(coluna); };
    const auto daFamilia = [&](const char *coluna) { return m_familia.fieldByName(Coluna(coluna))->value(); };
    const auto copia = [](const char *codigo) { return Coluna(codigo) + QStringLiteral("_EXC"); };
    // A member marked for removal leaves the family: an AREA of 012 moves to AREA_EXC and AREA
    // becomes null. The copy must come before the clear, or the old code is lost.
    if (DoMembro(Membro, QStringLiteral("EXCLUIR")).toString() == u"S") {
        for (const char *codigo : Codigos) {
            campo(copia(codigo))->setValue(campo(Coluna(codigo))->value());
            campo(Coluna(codigo))->clear();
        }
        campo(QStringLiteral("ESUS_SITUACAO"))->setValue(QStringLiteral("M"));
        campo(QStringLiteral("ATIVO"))->setValue(QStringLiteral("T"));
        campo(QStringLiteral("DTMUDANCA"))->setValue(QDate::currentDate());
        campo(QStringLiteral("ESUS_RESP_FAMILIA"))->clear();
        return;
    }
    // A member who stays, or comes back, must not keep the codes of an earlier removal.
    for (const char *codigo : Codigos)
        campo(copia(codigo))->clear();
    // These follow the household even when it has them blank, unlike the phone and CEP below.
    for (const char *coluna :
         {"SEGMENTO", "AREA", "MICROAREA", "FAMILIA", "CD_LOGRADOURO", "ENDERECO", "NUMERO", "CD_BAIRRO", "CD_MUNICIPIO"})
        campo(Coluna(coluna))->setValue(daFamilia(coluna));
    // A household without a phone or CEP leaves the member's own.
    for (const char *coluna : {"FONE", "CEP"})
        if (!Vazio(daFamilia(coluna)))
            campo(Coluna(coluna))->setValue(daFamilia(coluna));
    campo(QStringLiteral("ESUS_RESP_FAMILIA"))->setValue(DoMembro(Membro, QStringLiteral("ESUS_RESP_FAMILIA")));
    campo(QStringLiteral("ESUS_SITUACAO"))->setValue(QStringLiteral("S"));
    campo(QStringLiteral("ATIVO"))->setValue(QStringLiteral("T"));
}

void TGravacaoDomicilio::EnderecoApagado(data::DataSet &Paciente) const
{
    const auto daFamilia = [&](const char *coluna) { return m_familia.fieldByName(Coluna(coluna))->asString(); };
    // ENDERECO is not in this list because it is rewritten below instead of emptied.
    for (const char *coluna : {"SEGMENTO", "AREA", "MICROAREA", "FAMILIA", "CD_LOGRADOURO", "NUMERO", "CD_BAIRRO",
                               "FONE", "CD_MUNICIPIO", "CEP", "ESUS_RESP_FAMILIA"})
        Paciente.fieldByName(Coluna(coluna))->clear();
    // The text comes from the household's address, not the member's, so the household's row must
    // still exist at this point.
    Paciente.fieldByName(QStringLiteral("ENDERECO"))
        ->setValue(EnderecoAAtualizar(daFamilia("ENDERECO"), daFamilia("NUMERO")));
}

int TGravacaoDomicilio::Grava()
{
    return NumaTransacao([this] {
        // The household goes first, so the members copy the values of a row that was accepted; an
        // error here leaves them untouched.
        if (const int erros = AplicaAtualizacoes({&m_familia}); erros != 0)
            return erros;
        if (const int erros = ReescreveMembros([this](data::DataSet &p, int m) { MembroGravado(p, m); }); erros != 0)
            return erros;
        // The codes as saved: after an insert or a move the search fields name another family.
        ExecutaSQLErro(TDomicilio::Class().Get_SQL(TDomicilio::DefineResponsavel),
                       TSetorFamilia::Da(m_familia).Parametros());
        return 0;
    });
}

int TGravacaoDomicilio::Exclui()
{
    const int erros = NumaTransacao([this] {
        // Members come before deleteRecord because EnderecoApagado still reads the address from
        // m_familia.
        if (const int erros = ReescreveMembros([this](data::DataSet &p, int) { EnderecoApagado(p); }); erros != 0)
            return erros;
        m_familia.deleteRecord();
        return AplicaAtualizacoes({&m_familia});
    });
    // The household stays on screen as it was.
    if (erros != 0 && m_familia.isActive())
        m_familia.cancelUpdates();
    return erros;
}
