#pragma once
// Tdm: the session's main data module. It holds the session's attachments to the four
// databases, the shared readers every screen loads rows through (OpenSetDataTo), the
// current health unit and the municipality's settings, the rights rows of the menu and
// the audit rows of the session's entries and exits. Made with the session, after the
// other data modules; reached through dm().
//
// Connections: `Conexao` (main database), `CnxLog` (log), `CnxFoto` (photos) carry the
// datasets and providers of Tdm and of the blood-bank module; `ConexaoFD`, `CnxFotoFD` and
// `CnxRepFD` (report database) are the attachments the print modules borrow. Each takes
// its location and login from the session (TuMM's CAM_* and the installation's logins)
// when it is first used, and stays connected for the rest of the session. The first
// connect of `Conexao` reads the server's and the database's versions and gives the
// session's providers and client datasets the generic error handlers (once).
//
// Datasets of the general tables (u_dm_principal_dados.cpp) and of the patient
// (u_dm_principal_paciente.cpp): each a client dataset `cdsX` over a provider `dspX` that
// follows the provider convention (u_provedores.h), with the defaults, checks and numbering
// of its table. Screens load them through the load path and save them with
// AplicaAtualizacoes (u_gravacao.h), masters before their details.

#include "core/data/UniClientDataSet.h"
#include "core/data/u_chaves_gravacao.h"
#include "platform/data/database.h"
#include "platform/data/provider.h"
#include "platform/data/querydataset.h"
#include "platform/report/dataset_pipeline.h"
#include "platform/web/module.h"
#include "tables/u_dataset_classe.h"

#include <memory>

// The audit action of a free-text row, in this order; ACAO holds its word.
enum class TAcao { acIncluiu, acAlterou, acExcluiu, acExecutou, acEntrou, acSaiu, acSQL, acErro, acMsg };
QString PalavraAcao(TAcao acao);

class Tdm : public web::Module {
public:
    Tdm();

    // ---- connections ----
    data::Database *Conexao;
    data::Database *CnxLog;
    data::Database *CnxFoto;
    data::Database *ConexaoFD;
    data::Database *CnxFotoFD;
    data::Database *CnxRepFD;
    // The versions were read (at the session's first connect of Conexao).
    bool LeuVersoes = false;

    // The server's version text and the main database's on-disk structure name.
    QString VersaoFirebirdConexao();
    QString VersaoFirebirdBanco();
    // "12.0" -> "FireBird 3.0" ...; other versions "FireBird OSD " + major.minor.
    static QString NomeVersaoOds(int major, int minor);

    // ---- shared readers (see UniClientDataSet.h) ----
    TUniClientDataSet *cdsGet_Data;
    data::ClientDataSet *cdsGet_Values;
    data::ClientDataSet *cdsAux;
    data::ClientDataSet *cdsAux2;
    data::ClientDataSet *cdsValidacao;
    data::ClientDataSet *cdsGet_Log;
    TUniClientDataSet *cdsGet_Foto;
    data::ClientDataSet *cdsLogo;   // the municipality's coat of arms, BRASAO
    data::ClientDataSet *cdsLayout; // report-layout rows, no provider

    // ---- general datasets ----
    TDataSetClasse Usuario, UsuPerm, UsuUnid, User_Cert, Preferencia, Relatorio, Logradouro, Bairro, Municipio, Familia,
        Anexo, Imagem, TipAnex, OutMed;
    data::ClientDataSet *cdsUsuario, *cdsUsuPerm, *cdsUsuUnid, *cdsUser_Cert, *cdsPreferencia, *cdsRelatorio,
        *cdsLogradouro, *cdsBairro, *cdsMunicipio, *cdsFamilia, *cdsAnexo, *cdsImagem, *cdsTipAnex, *cdsOutMed;
    data::ClientDataSet *cdsValidaPSF; // sector codes being checked; no provider
    data::ClientDataSet *cdsLista;     // a copy of a screen's list rows for a list print

    // The session's shared report pipelines: the list copy (ppLista), the current unit's
    // header (ppCabUni, also named "CabUnidade"), the municipality's (ppCabMun,
    // "CabMunicipio") and its coat of arms (ppLogo). A print adds them after the screen's own.
    std::unique_ptr<report::DataSetPipeline> ppLista, ppCabUni, ppCabMun, ppLogo;
    const report::PipelineRegistry &PipelinesDaSessao() const { return m_pipelines; }

    // ---- patient datasets ----
    TDataSetClasse Paciente, Flutuante, PacUni, PacUso, PacFot, PacFields;
    data::ClientDataSet *cdsPaciente, *cdsFlutuante, *cdsPacUni, *cdsPacFot, *cdsPacFields;
    data::Provider *dspPacUso; // the patient screen's medicines save through it
    // A resident-patient dataset of a screen's own (named Nome, owned by Dono) that saves
    // through the patient provider with cdsPaciente's defaults, checks, stamps, audit rows,
    // sector history and household row: for a screen that rewrites patients while the
    // session may hold another one in cdsPaciente (a requisition's, the patient screen's).
    data::ClientDataSet *CriaPacienteDaTela(base::Component &Dono, const QString &Nome);

    // The keys the running save gave its new master rows (u_chaves_gravacao.h).
    TChavesDaGravacao Chaves;

    // The field's value as text when not NULL, else its old value's, else "".
    static QString NewValueString(const data::Field &Campo);

    // ---- session data ----
    data::ClientDataSet *cdsUA;         // the current health unit, with its header lines CAB1-CAB4, CAB_OPERACIONAL
    data::ClientDataSet *cdsUA_Serv;    // its service classifications
    data::ClientDataSet *cdsCliente;    // the municipality's settings row
    data::ClientDataSet *cdsPermissoes; // the menu rights being applied
    bool ImportouCEP = false;           // table CEP holds rows

    // Puts `sql` with its parameters on cdsGet_Data and copies the rows into Destino.
    void Carrega(data::ClientDataSet &Destino, const QString &sql, const QVariantMap &parametros = {});
    // Runs `sql` on cdsGet_Values and gives its first row's values by column (empty map:
    // no row); the reader is closed again.
    QVariantMap LeValores(const QString &sql, const QVariantMap &parametros = {});

    // ---- audit rows of the session (table LOG, on CnxLog, committed at once) ----
    // One row for a row a provider applied: the key line, the kind's heading and the
    // values (u_auditoria.h); the login cut to 30 characters, the table in upper case. A
    // changed row whose values are all as they were leaves none (TemMudancaLog).
    // Errors reach the provider, which fails the row.
    void Log(const QString &Usuario, const QString &Tabela, data::UpdateKind UpdateKind, data::DataSet &DataSet);
    void Log_SQL(const QString &Usuario, const QString &Log, TAcao Acao);
    void Log_SQL_Simples(const QString &Usuario, const QString &Log);
    // "ENTROU NO MÓDULO BS (Web) -> 12-UBS CENTRO (Web)"; the user's code is not written.
    void Log_Login_Modulo(const QString &Usuario_Codigo, const QString &Usuario, const QString &Unidade_Nome,
                          const QString &Unidade_Codigo, const QString &Modulo);
    void Log_Logout_Modulo(const QString &Usuario_Codigo, const QString &Usuario, const QString &Unidade_Nome,
                           const QString &Unidade_Codigo, const QString &Modulo);

    // ---- lookups, preferences and services (u_dm_principal_filtros.cpp, u_preferencias.cpp,
    //      u_dm_principal_servicos.cpp) ----
    // One search-panel condition on Campo for the typed value, joined to Filtro_Atual (" WHERE"
    // opens the first, " AND" joins the others); a blank value gives Filtro_Atual unchanged.
    // "A,B" gives an IN list (a longer one than MaximoItensLista raises EListaLonga), a
    // value with "%" a LIKE, any other an equality. Every value is
    // added to Parametros under a name of its own; values of a numeric type (TipoCampo a part
    // of "I-N") as numbers, where a value that is not a number raises the conversion error.
    QString MontaFiltro(const QString &Campo, const QString &TipoCampo, const QString &Filtro_Atual,
                        const QString &Filtro_Adicionar, data::Params &Parametros);

    // A user's choices on a screen (USUARIO_PREFERENCIA), held in cdsPreferencia between a
    // load and the next save or close. Reading: CarregaPreferencias, GetPreferencia...,
    // FechaPreferencias; writing: CarregaPreferencias, SetPreferencia..., GravaPreferencias.
    void CarregaPreferencias(int Usuario, const QString &Tela);
    // The option's value (Opcao upper-cased, matched as stored), else Padrao.
    QString GetPreferencia(const QString &Opcao, const QString &Padrao);
    // Sets the option's value, adding its row (screen and option in upper case) when missing.
    void SetPreferencia(const QString &Opcao, const QString &Valor, const QString &Tela, int Usuario);
    // Saves the loaded rows and closes them, whatever the outcome.
    void GravaPreferencias();
    void FechaPreferencias();

    // The code of the neighbourhood of Municipio named Nome: the one named exactly so, else the
    // lowest code among those whose name differs only in accents and letter case ("SÉ" for
    // "SE"). With Cadastrar a missing one is created at once (its own save, on a dataset of
    // its own) and its new code returned. Empty when there is none (or its save failed; the
    // failure is not shown).
    QString RetornaBairro(const QString &Nome, const QString &Municipio, bool Cadastrar);
    // Runs one statement on Conexao, inside its open transaction if any (a transaction scope's,
    // u_escopo_transacao.h); errors reach the caller.
    void ExecutarComando(const QString &Comando, const QVariantMap &Parametros = {});
    // The texts of the merge screens.
    static QString UnificarMontaMensagem(const QString &Cadastro);
    static QString UnificarMontaConfirmacao(const QString &CodAntigo, const QString &DescAntigo, const QString &CodNovo,
                                            const QString &DescNovo);
    // " com N referência(s)" for the rows of Tabela whose Campo equals Codigo; empty for none.
    QString UnificarPegaReferencias(const QString &Tabela, const QString &Campo, const QString &Codigo);
    // Whether the user holds one right (vTipo "INC", "ALT", "VIS", "BLQ") on one option of this
    // module. Rights never configured answer yes (but "BLQ" no), as they always have.
    bool VerificaPermissaoBotao(const QString &vOpcao, int vUsuario_Codigo, const QString &vTipo);
    // The postal code is in table CEP (any code passes while the table is empty or the code
    // has no digits); with IBGE, in that municipality.
    bool Validar_CEP(const QString &CEP);
    bool Validar_CEP_Municipio(const QString &CEP, const QString &IBGE);
    // The session's client dataset of that name; one without a provider is made the first
    // time it is asked for (the working datasets of the lookups and services).
    data::ClientDataSet &ConjuntoDeTrabalho(const QString &nome);

    // ---- results of the external report program (u_dm_principal_resultados.cpp) ----
    // The stored layout (RELATORIO.NOME) a job of origin NomeOrigem names: NomeLayout when
    // that layout of the origin exists, else, for a blank NomeLayout, the origin's one
    // default layout; "-1" when there is none. Several defaults are offered to the user
    // in the layout chooser (u_escolha_layout.h), which BLOCKS until it closes; leaving it
    // without a choice, or a core without a chooser, gives "-1".
    QString getSRVLayout(const QString &NomeLayout, const QString &NomeOrigem);
    // Shows the user one result of REPORTS: the row ID, or else the newest one of the key,
    // login and protocol given. Its file goes into the session's cache folder under the
    // base name of ARQUIVO_RPT and is shown in the result viewer (u_visualizador_resultado.h),
    // which BLOCKS until it closes; then its error and alert texts are shown, and the row
    // is marked notified and seen. No row: nothing happens. Errors of the look-ups reach
    // the caller.
    void MostraSRVRelatorio(const QString &ID, const QString &Chave, const QString &Login, const QString &Protocolo);
    // Runs one statement on the report database in a transaction of its own and commits
    // it. A failure is rolled back and logged, never raised: false then.
    bool ExecDiretoREP(const QString &Comando, const QVariantMap &Parametros = {});

private:
    data::Database *CriaConexao(const QString &nome);
    template <class Leitor = data::ClientDataSet>
    Leitor *CriaLeitor(const QString &nome, data::Database *banco, const QString &provedor = {});
    void CriaLeitores();
    void CriaDadosDaSessao();
    void CriaDadosGerais();
    void CriaDadosPaciente();
    // The resident patient's handlers on a dataset over the patient provider.
    void PreparaPacienteResidente(data::ClientDataSet &Dados);
    void ConexaoAfterConnect();
    void CalculaCabecalhos(data::DataSet &ua);
    QStringList ColunasChaveLog(const QString &Tabela);

    data::QueryDataSet *qrLog;
    data::QueryDataSet *qrPK;
    QHash<QString, QStringList> m_chavesLog;
    report::PipelineRegistry m_pipelines;
};

Tdm *dm();
