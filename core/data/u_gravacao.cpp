#include "core/data/u_gravacao.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_escopo_transacao.h"
#include "core/routines/u_trata_erros.h"
#include "core/shell/u_ajudantes_navegador.h"
#include "platform/data/clientdataset.h"
#include "platform/data/database.h"
#include "platform/data/deltadataset.h"
#include "platform/data/error.h"
#include "platform/data/field.h"
#include "platform/data/provider.h"
#include "platform/data/querydataset.h"
#include "platform/data/savepoint.h"
#include "platform/firebird/error.h"

#include <QLoggingCategory>

#include <algorithm>
#include <memory>
#include <vector>

Q_LOGGING_CATEGORY(lcGravacao, "bs.gravacao")

namespace {

// The databases one save writes to: the one the call is about (main or photo), whose
// transaction TuMM::TD holds, and any other its datasets' providers write to. Inside a
// scope over that database (u_escopo_transacao.h) the save joins the scope's transaction:
// it commits nothing, and hands the scope what it must undo or commit later.
class TTransacoesDaGravacao {
public:
    TTransacoesDaGravacao(data::Database &principal, TEscopoTransacao *escopo)
        : m_principal(principal), m_escopo(escopo)
    {
    }

    void Inicia()
    {
        if (!m_principal.inTransaction())
            m_principal.startTransaction();
        uMM()->TD = m_principal.transaction();
    }
    // A dataset that writes to another database joins with a transaction there.
    void Junta(const data::ClientDataSet &ds)
    {
        data::Provider *p = ds.provider();
        data::Database *banco = p && p->dataSet() ? p->dataSet()->database() : nullptr;
        if (!banco || banco == &m_principal || banco->inTransaction())
            return;
        banco->startTransaction();
        m_outros.push_back(banco);
    }
    // The main commit first: see the header for the window before the others commit.
    // Inside a scope the scope's own commit does both, in that order.
    void Confirma()
    {
        if (m_escopo) {
            for (data::Database *banco : m_outros) {
                m_escopo->AoConfirmar([banco] { banco->commit(); });
                m_escopo->AoDesfazer([banco] { Desfaz(*banco); });
            }
            m_outros.clear();
            return;
        }
        m_principal.commit();
        uMM()->TD = nullptr;
        for (data::Database *banco : m_outros)
            banco->commit();
        m_outros.clear();
    }
    // Never throws: it runs while another error is on its way. Inside a scope the whole
    // scope is undone: its earlier saves and statements too.
    void Desfaz() noexcept
    {
        for (data::Database *banco : m_outros)
            Desfaz(*banco);
        m_outros.clear();
        if (m_escopo) {
            m_escopo->Desfaz();
            return;
        }
        uMM()->TD = nullptr;
        Desfaz(m_principal);
    }

private:
    static void Desfaz(data::Database &banco) noexcept
    {
        try {
            banco.rollback();
        } catch (const std::exception &e) {
            qCWarning(lcGravacao).noquote() << "rollback falhou:" << OcultaSegredos(data::messageOf(e));
        }
    }
    data::Database &m_principal;
    TEscopoTransacao *m_escopo;
    std::vector<data::Database *> m_outros;
};

// A savepoint on each dataset: what it held before the save comes back on failure, at the
// cost of the rows the save touched, not of every row the dataset holds.
class TMarcas {
public:
    explicit TMarcas(const TListaDataSets &datasets)
    {
        m_marcas.reserve(datasets.size());
        for (data::ClientDataSet *ds : datasets)
            m_marcas.push_back({ds, std::make_unique<data::Savepoint>(*ds)});
    }
    void Restaura() noexcept
    {
        for (auto &[ds, marca] : m_marcas) {
            try {
                marca->rollback();
            } catch (const std::exception &e) {
                qCWarning(lcGravacao).noquote()
                    << ds->name() << "não voltou ao estado anterior:" << OcultaSegredos(data::messageOf(e));
            }
        }
    }

private:
    std::vector<std::pair<data::ClientDataSet *, std::unique_ptr<data::Savepoint>>> m_marcas;
};

// The failed rows of the save under way on this thread (a session's saves run one at a
// time on its thread; a save inside another keeps its own).
class TColetaFalhas {
public:
    TColetaFalhas() : m_anterior(s_atual) { s_atual = this; }
    ~TColetaFalhas() { s_atual = m_anterior; }
    TColetaFalhas(const TColetaFalhas &) = delete;
    TColetaFalhas &operator=(const TColetaFalhas &) = delete;

    static TColetaFalhas *Atual() { return s_atual; }
    data::ClientDataSet *DataSet = nullptr; // the one being applied
    TFalhasGravacao Falhas;

private:
    static thread_local TColetaFalhas *s_atual;
    TColetaFalhas *m_anterior;
};

thread_local TColetaFalhas *TColetaFalhas::s_atual = nullptr;

// A write that met a row another session changed: it was not found under the values
// loaded, or that session holds it (the wait for its lock ran out, or a deadlock).
bool AlteradaPorOutraSessao(const std::exception &erro)
{
    if (dynamic_cast<const data::ConflictError *>(&erro))
        return true;
    const auto *banco = dynamic_cast<const fb::Error *>(&erro);
    return banco && (banco->isUpdateConflict() || banco->isLockTimeout() || banco->isDeadlock());
}

// Applies the datasets under the rules of the header; maxErros per dataset (0 or -1).
// pararNoPrimeiro: stop at the first dataset with errors and skip closed ones (the other
// routines' callers pass open datasets; a closed one fails the call). The failed rows go
// to Falhas, or are shown when the caller did not ask for them.
int Aplica(data::Database &banco, const TListaDataSets &datasets, int maxErros, bool pararNoPrimeiro,
           TFalhasGravacao *Falhas = nullptr)
{
    // An undone scope runs nothing more: outside its transaction the save would commit alone.
    TEscopoTransacao::ExigeVivo(banco);
    TEscopoTransacao *escopo = TEscopoTransacao::Aberto(banco);
    Tdm &d = *dm();
    d.Chaves.Reinicia();
    // Shared: inside a scope the marks stay with it until it ends.
    const auto marcas = std::make_shared<TMarcas>(datasets);
    TTransacoesDaGravacao transacoes(banco, escopo);
    TColetaFalhas coleta;
    const auto entrega = [&] {
        if (Falhas)
            *Falhas = coleta.Falhas;
        else
            MostraFalhas(coleta.Falhas);
    };
    int total = 0;
    try {
        transacoes.Inicia();
        for (data::ClientDataSet *ds : datasets) {
            if (!ds->isActive() && pararNoPrimeiro)
                continue;
            if (ds->isActive() && ds->changeCount() > 0)
                transacoes.Junta(*ds);
            coleta.DataSet = ds;
            total += ds->applyUpdates(maxErros);
            if (pararNoPrimeiro && total > 0)
                break;
        }
    } catch (...) {
        marcas->Restaura();
        transacoes.Desfaz();
        d.Chaves.Reinicia();
        throw;
    }
    if (total > 0) {
        marcas->Restaura();
        transacoes.Desfaz();
        d.Chaves.Reinicia();
        entrega();
        return total;
    }
    try {
        transacoes.Confirma();
    } catch (...) {
        // The main commit failing leaves nothing saved: back to the state before the call.
        // Only when the main commit went through and a later one failed are the datasets
        // left as saved (their main rows are in the database).
        if (banco.inTransaction())
            marcas->Restaura();
        transacoes.Desfaz();
        d.Chaves.Reinicia();
        throw;
    }
    // The scope may still be undone: then these datasets go back as they were before.
    if (escopo)
        escopo->AoDesfazer([marcas] { marcas->Restaura(); });
    d.Chaves.Confirma();
    return 0;
}

} // namespace

TFalhaGravacao FalhaDaLinha(const data::DeltaDataSet &Delta, const std::exception &Erro, data::UpdateKind Tipo)
{
    TFalhaGravacao falha;
    falha.Tipo = Tipo;
    falha.Mensagem = TrataErroAtualizacao(Erro);
    falha.AlteradaPorOutraSessao = AlteradaPorOutraSessao(Erro);
    for (const data::Field *campo : Delta.fields()) {
        const QVariant carregado = campo->oldValue();
        falha.Valores.insert(campo->fieldName(), carregado.isNull() ? campo->value() : carregado);
    }
    return falha;
}

void RegistraFalhaGravacao(const data::DeltaDataSet &Delta, const std::exception &Erro, data::UpdateKind Tipo)
{
    TFalhaGravacao falha = FalhaDaLinha(Delta, Erro, Tipo);
    TColetaFalhas *coleta = TColetaFalhas::Atual();
    if (!coleta) {
        MostraErro(falha.Mensagem);
        return;
    }
    falha.DataSet = coleta->DataSet;
    coleta->Falhas.append(falha);
}

void MostraFalhas(const TFalhasGravacao &Falhas)
{
    for (const TFalhaGravacao &f : Falhas) {
        MostraErro(f.Mensagem);
        if (f.DataSet)
            MarcaCamposComErro(*f.DataSet, f.Mensagem.Campos, QStringLiteral("Este valor já está cadastrado."));
    }
}

int AplicaAtualizacoes(const TListaDataSets &Datasets)
{
    return Aplica(*dm()->Conexao, Datasets, 0, true);
}

int AplicaAtualizacoes(const TListaDataSets &Datasets, TFalhasGravacao &Falhas)
{
    return Aplica(*dm()->Conexao, Datasets, 0, true, &Falhas);
}

int AplicaAtualizacoesRetorno(const TListaDataSets &Datasets, bool RetornaDados, data::DataPacket &Dados)
{
    const int erros = Aplica(*dm()->Conexao, Datasets, -1, false);
    if (RetornaDados && !Datasets.isEmpty())
        Dados = Datasets.first()->data();
    return erros;
}

int AplicaAtualizacoesFotos(const TListaDataSets &Datasets)
{
    return Aplica(*dm()->CnxFoto, Datasets, -1, false);
}

namespace {

void ExecutaComando(data::QueryDataSet &q, const QString &texto, const QVariantMap &parametros)
{
    q.setSQL(texto);
    for (const QString &nome : q.params().names())
        if (parametros.contains(nome))
            q.paramByName(nome).setValue(parametros.value(nome));
        else if (const auto it =
                     std::find_if(parametros.keyBegin(), parametros.keyEnd(),
                                  [&](const QString &k) { return k.compare(nome, Qt::CaseInsensitive) == 0; });
                 it != parametros.keyEnd())
            q.paramByName(nome).setValue(parametros.value(*it));
    q.execSQL();
}

} // namespace

void ExecutaSQLErro(const QString &Texto, const QVariantMap &Parametros)
{
    TEscopoTransacao::ExigeVivo(*dm()->Conexao);
    data::QueryDataSet q(dm()->Conexao);
    ExecutaComando(q, Texto, Parametros);
}

bool ExecutaSQL(const QString &Texto, const QVariantMap &Parametros)
{
    try {
        ExecutaSQLErro(Texto, Parametros);
        return true;
    } catch (const std::exception &e) {
        qCWarning(lcGravacao).noquote() << "ExecutaSQL falhou:" << OcultaSegredos(data::messageOf(e));
        return false;
    }
}

bool ExecutaScripts(const QStringList &Textos, const QVariantMap &Parametros)
{
    if (const TEscopoTransacao *escopo = TEscopoTransacao::Aberto(*dm()->Conexao); escopo && escopo->Desfeito())
        return false;
    data::QueryDataSet q(dm()->Conexao);
    for (const QString &texto : Textos) {
        try {
            ExecutaComando(q, texto, Parametros);
        } catch (const std::exception &e) {
            qCWarning(lcGravacao).noquote() << "ExecutaScripts parou:" << OcultaSegredos(data::messageOf(e));
            return false;
        }
    }
    return true;
}

void EditaRegistro(data::DataSet &DataSet)
{
    if (DataSet.state() != data::DataSetState::Edit && DataSet.state() != data::DataSetState::Insert)
        DataSet.edit();
}

void GravaRegistro(data::DataSet &DataSet)
{
    if (DataSet.state() == data::DataSetState::Edit || DataSet.state() == data::DataSetState::Insert)
        DataSet.post();
}
