/*
 * Connects providers and client datasets to the session's save handling and hangs key and audit
 * steps on provider events. Those steps run later, during the save: ChaveNova draws a master's key
 * and records the temporary and real pair in Tdm::Chaves, ChaveDoMestre looks that pair up for a
 * detail row, and Audita logs after the write. The lookup works only if the master row was applied
 * first.
 */
#include "core/data/u_provedores.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_gera_chave.h"
#include "core/data/u_gravacao.h"
#include "core/routines/u_trata_erros.h"
#include "core/data/u_valores_sql.h"
#include "platform/data/clientdataset.h"
#include "platform/data/deltadataset.h"
#include "platform/data/provider.h"

namespace {

void Configura(data::Provider &dsp, TRetornoProvedor Retorno)
{
    dsp.setQuoteFieldNames(true);
    dsp.setPropagateChanges(Retorno == TRetornoProvedor::DevolveAoCliente);
}

} // namespace

TDataSetClasse CriaDataSetProvedor(base::Component &Dono, const QString &Nome, const TClasse_Base &Classe,
                                   const QString &Tabela, data::Database &Banco, TRetornoProvedor Retorno)
{
    TDataSetClasse ds = CriaDataSetClasse(Dono, Nome, Classe, Tabela, Banco);
    Configura(*ds.dsp, Retorno);
    LigaGravacao(*ds.cds, *ds.dsp);
    return ds;
}

TDataSetClasse CriaProvedor(base::Component &Dono, const QString &Nome, const TClasse_Base &Classe,
                            const QString &Tabela, data::Database &Banco, TRetornoProvedor Retorno)
{
    // Only the provider half is wired here; the screen's dataset gets its own handlers when
    // LigaGravacao is called for it.
    TDataSetClasse ds = CriaProvedorClasse(Dono, Nome, Classe, Tabela, Banco);
    Configura(*ds.dsp, Retorno);
    LigaProvedor(*ds.dsp);
    return ds;
}

void LigaProvedor(data::Provider &Provedor)
{
    // The test makes a second call harmless: a provider from CriaProvedor passes here again when
    // LigaGravacao binds a dataset to it, and keeps its first handler.
    if (!Provedor.events().onUpdateError)
        Provedor.events().onUpdateError = [](data::Provider &, data::DeltaDataSet &delta, const std::exception &erro,
                                             data::UpdateKind tipo,
                                             data::UpdateErrorResponse &) { RegistraFalhaGravacao(delta, erro, tipo); };
}

void LigaGravacao(data::ClientDataSet &Dados, data::Provider &Provedor)
{
    LigaProvedor(Provedor);
    Dados.setProvider(&Provedor);
    if (!Dados.events().onPostError)
        Dados.events().onPostError = [](data::DataSet &, const std::exception &erro, data::ErrorAction &acao) {
            // Told here, so the failed post goes on silently.
            MostraErro(TrataErroGravacao(erro));
            acao = data::ErrorAction::Abort;
        };
    if (!Dados.applyEvents().onReconcileError)
        Dados.applyEvents().onReconcileError = [](data::ClientDataSet &, const QString &, data::UpdateKind tipo,
                                                  data::ReconcileAction &acao) { acao = AcaoReconciliacao(tipo); };
}

bool CumpreQuando(const QVariant &Valor, TQuandoChave Quando)
{
    if (Quando == TQuandoChave::Sempre)
        return true;
    // NULL is settled before any conversion, because a null integer QVariant converts to 0 and
    // would pass for a temporary key.
    if (Valor.isNull() || !Valor.isValid())
        return Quando == TQuandoChave::Vazia;
    if (Quando == TQuandoChave::Vazia)
        return Valor.toString().trimmed().isEmpty();
    // A text that is no number ("CH", "A+", "") is a typed code, not a temporary key.
    bool numero = false;
    const qint64 v = Valor.toLongLong(&numero);
    if (!numero)
        return false;
    // A value of -2 meets ZeroOuMenos but not Zero; 15, a real key, meets neither.
    return Quando == TQuandoChave::Zero ? v == 0 : v <= 0;
}

void ChaveNova(const TDataSetClasse &Ds, const QString &Campo, TQuandoChave Quando, TNomeChave NomeChave)
{
    const QString mestre = Ds.Tabela;
    // The handler outlives this call, so it captures copies of the table name, column, condition
    // and name function, not references to the arguments.
    Ds.dsp->events().beforeUpdateRecord.connect(
        [=](data::Provider &, data::DataSet &, data::DeltaDataSet &delta, data::UpdateKind tipo, bool &) {
            if (tipo != data::UpdateKind::Insert)
                return;
            data::Field &campo = *delta.fieldByName(Campo);
            // Read before the new key overwrites the column, since the key map needs the temporary
            // value.
            const QVariant temporaria = ValorAtual(campo);
            if (!CumpreQuando(temporaria, Quando))
                return;
            // For example, if the row holds -1 and 520 is drawn, the row gets 520 and the map
            // records -1 with 520 under this table.
            const int chave = GeraChave(NomeChave ? NomeChave(delta) : mestre);
            campo.setNewValue(campo.isText() ? QVariant(QString::number(chave)) : QVariant(chave));
            bool numerica = false;
            const qint64 provisoria = temporaria.toLongLong(&numerica);
            // A NULL or non-numeric value still gets its key above, but leaves no pair for details
            // to find.
            if (!temporaria.isNull() && numerica)
                dm()->Chaves.Guarda(mestre, provisoria, chave);
        });
}

void ChaveDoMestre(const TDataSetClasse &Ds, const QString &Campo, const QString &Mestre, TQuandoChave Quando,
                   bool SoInsercao)
{
    Ds.dsp->events().beforeUpdateRecord.connect(
        [=](data::Provider &, data::DataSet &, data::DeltaDataSet &delta, data::UpdateKind tipo, bool &) {
            if (SoInsercao && tipo != data::UpdateKind::Insert)
                return;
            data::Field &campo = *delta.fieldByName(Campo);
            const QVariant temporaria = ValorAtual(campo);
            // A NULL reference stays NULL even under Sempre or Vazia. Under ZeroOuMenos, a detail
            // already pointing to saved master 15 is left alone too.
            if (!CumpreQuando(temporaria, Quando) || temporaria.isNull())
                return;
            // Mestre must match the Tabela of the master's dataset, the name ChaveNova records
            // under.
            campo.setNewValue(dm()->Chaves.Exige(Mestre, temporaria.toLongLong()));
        });
}

void Audita(const TDataSetClasse &Ds, std::function<bool(data::UpdateKind)> Quando)
{
    const QString tabela = Ds.Tabela;
    Ds.dsp->events().afterUpdateRecord.connect(
        [tabela, Quando](data::Provider &, data::DataSet &, data::DeltaDataSet &delta, data::UpdateKind tipo) {
            // The login is read when the row is written, not when the handler is connected.
            if (!Quando || Quando(tipo))
                dm()->Log(uMM()->US_LOGIN, tabela, tipo, delta);
        });
}
