#pragma once
// TfrmDomicilio (".: Manutenção de Famílias"): the household register (DOMICILIO). A
// household is the family of a health team's sector, named by its four codes (segment,
// area, micro-area, family); its members are the patients who carry the same codes. The
// register keeps the household's address, housing and sanitation, its members (added
// through the patient search, removed, one of them the responsible person) and its two
// family scores (u_escalas_familia.h), and writes the household's codes and address into
// every member's patient row when it saves, moves ("Remanejar") or deletes a family: each
// of those whole in one transaction (u_gravacao_domicilio.h).
//
// It is the register pattern of TfrmCadastroBase over Tdm.cdsFamilia. Its files hold, by
// concept:
//   f_domicilio.cpp            making, showing, the search, insert, change, cancel
//   f_domicilio_pagina.cpp     the record's pages and the move page
//   f_domicilio_entrada.cpp    the entry rules: codes, street, location, animals
//   f_domicilio_membros.cpp    the members' list and its keys
//   f_domicilio_gravacao.cpp   save, move, delete, print, address history
//   f_domicilio_escalas.cpp    the scores page: Coelho, members per room, EVFam
//
// The module itself never opens it (the patient screen's "Família" stays hidden here); it
// is registered by class name for the health system's other modules and opens like them:
// with the four search fields filled by the caller the family shows at once, otherwise the
// unit's first team area is preset. The list's segment and area are the unit's and cannot
// be typed. The move page's tab never shows: while a family is moved no other page can be
// reached, and "Salvar" or "Cancelar" end the move.
//
// Members are kept in the screen's cdsMembros (EXCLUIR "S" and CONTAR 0 for a member being
// removed) and read and written through a patient dataset of the screen's own, never the
// session's Tdm.cdsPaciente. Session thread only; the search dialogs and questions BLOCK
// the handler that opens them.

#include "core/registers/f_cadastro_base.h"
#include "platform/web/dbcontrols/choice_controls.h"
#include "reports/u_relatorio_tela.h"

#include <array>

class TUniVelantriDBComboBox;

class TfrmDomicilio : public TfrmCadastroBase {
public:
    TfrmDomicilio();

    // A family of 20 members or more is asked about before its members are rewritten.
    static constexpr int MembrosAnormais = 20;

    // ---- top bar (beside the pattern's) ----
    web::BitButton *btnLayout;
    web::BitButton *btnRemanejar;
    web::BitButton *btnHistorico;

    // ---- list page ----
    web::Edit *edSegmento;
    web::Edit *edArea;
    web::Edit *edMicroArea;
    web::Edit *edFamilia;
    web::Edit *edEndereco; // the pattern's search edit

    // ---- record ----
    web::PageControl *pgcCadastro;
    // Identificação
    web::TabSheet *tsFamilia;
    web::DBEdit *dbeSEGMENTO;
    web::DBEdit *dbeAREA;
    web::DBEdit *dbeMICROAREA;
    web::DBEdit *dbeFAMILIA;
    web::DBEdit *dbeCD_DOMICILIO;
    web::DBEdit *dbeCD_LOGRADOURO;
    web::BitButton *btnBusca_Logradouro;
    web::DBEdit *dbeENDERECO;
    web::DBEdit *dbeNUMERO;
    web::DBEdit *dbeCOMPLEMENTO;
    web::DBEdit *dbeREFERENCIA;
    web::DBEdit *dbeCD_BAIRRO;
    web::BitButton *btnBusca_Bairro;
    web::DBEdit *dbeBAIRRO;
    web::DBEdit *dbeCEP;
    web::DBEdit *dbeCD_MUNICIPIO;
    web::BitButton *btnBusca_Municipio;
    web::DBEdit *dbeMUNICIPIO;
    web::DBEdit *dbeUF;
    web::DBEdit *dbeFONE;
    TUniVelantriDBComboBox *dbcTP_LOCALIZACAO;
    TUniVelantriDBComboBox *dbcTP_ACESSO;
    web::DBEdit *dbePACIENTE; // the responsible member
    web::DBDateTimePicker *dbeDT_ATUALIZACAO;
    // Domicílio
    web::TabSheet *tsMoradia;
    TUniVelantriDBComboBox *dbcTP_DOMICILIO;
    web::DBEdit *dbeQT_COMODOS;
    web::DBEdit *dbeQT_HABITANTES;
    TUniVelantriDBComboBox *dbcST_MORADIA;
    TUniVelantriDBComboBox *dbcTP_POSSE_TERRA;
    TUniVelantriDBComboBox *dbcTP_CONSTRUCAO;
    TUniVelantriDBComboBox *dbcTP_ENERGIA;
    TUniVelantriDBComboBox *dbcTIPO_ENERGIA;
    TUniVelantriDBComboBox *dbcTP_AGUA_ABASTECIMENTO;
    TUniVelantriDBComboBox *dbcTP_AGUA_TRATAMENTO;
    TUniVelantriDBComboBox *dbcTP_ESCOAMENTO;
    TUniVelantriDBComboBox *dbcTP_LIXO;
    std::array<web::DBEdit *, 5> dbeAnimais; // QT_GATOS ... QT_OUTROS
    web::DBEdit *dbeQT_ANIMAIS;
    // Integrantes
    web::TabSheet *tsMembros;
    data::ClientDataSet *cdsMembros;
    web::DataSource *dsMembros;
    web::DBGrid *dbgMembros;
    web::BitButton *sbMembros_Incluir;
    web::BitButton *sbMembros_Resp;
    web::BitButton *sbMembros_Excluir;
    // Escalas
    web::TabSheet *tsEscalas;
    web::PageControl *pgcEscalas;
    web::TabSheet *tsCoelho;
    std::array<web::DBEdit *, 11> dbeContagens; // in the order of CondicoesCoelho
    web::DBCheckBox *dbxFLG_DOM_SAN_RUIM;
    web::Label *lblFator;
    web::Label *lblScore;
    web::Label *lblRisco;
    web::BitButton *btnAtualizar;
    web::TabSheet *tsEVFam;
    std::array<web::DBRadioGroup *, 14> rgPerguntas; // Tag: the question's number
    web::Label *lblScoreEVFAM;
    web::Label *lblRiscoEVFam;
    // The move page, whose tab never shows.
    web::TabSheet *tsRemanejamento;
    web::Edit *edSegmentoNovo;
    web::Edit *edAreaNovo;
    web::Edit *edMicroAreaNovo;
    web::Edit *edFamiliaNovo;
    // The family record: the household (ppFamilia), its members (ppMembros).
    TRelatorioTela *repProntuario;

    // ---- screen fields ----
    int Numero_Inicio = 0; // the number range of the street looked up last (0: no check)
    int Numero_Fim = 99999;
    int Contador = 0;          // the EVFam count shown
    bool Verificando = false;  // an EVFam recount runs

    // ---- handlers ----
    void btnRemanejarClick();
    void btnLayoutClick();
    void btnHistoricoClick();
    void dbeCD_LOGRADOUROExit();
    void dbeNUMEROExit();
    void btnBusca_LogradouroClick();
    void btnBusca_BairroClick();
    void btnBusca_MunicipioClick();
    void dbcTP_LOCALIZACAOChange();
    void AnimaisChange();
    void sbMembros_IncluirClick();
    void sbMembros_RespClick();
    void sbMembros_ExcluirClick();
    void dbgMembrosKeyDown(web::KeyEvent &Tecla);
    void ContagemChange();
    void btnAtualizarClick();
    void PerguntaClick(web::DBRadioGroup &Pergunta);

    void btnExcluirClick() override;
    // The household shown printed as its family record.
    void btnImprimirClick() override;

    // The members not marked for removal (the sum of CONTAR).
    int QTD() const;

protected:
    // ---- the pattern's hooks ----
    void PreparaTela() override;
    void AposMostrar() override;
    void CarregaLista(const QString &Texto) override;
    TCampoDigitado CampoDaPesquisa(const QString &Parametro) const override;
    void CarregaRegistro() override;
    void MostraRegistro() override;
    void NovoRegistro() override;
    void PreparaInclusao() override;
    void PreparaAlteracao() override;
    bool ConfereRegistro() override;
    int Grava(const TListaDataSets &Datasets) override;
    void AposGravar() override;
    void FechaEdicao() override;

private:
    // ---- building (f_domicilio_pagina.cpp) ----
    void CriaBotoes();
    void CriaListaDePesquisa();
    void CriaIdentificacao();
    void CriaMoradia();
    void CriaMembros();
    void CriaEscalas();
    void CriaRemanejamento();
    void LigaEventos();

    // ---- state ----
    bool Editando() const;
    bool Remanejando() const;
    data::Field &Campo(const QString &Coluna) const;
    void MostraPagina(web::TabSheet *Pagina, web::Control *Foco = nullptr);
    // The family of the search fields, or of the household shown.
    QVariantMap SetorDaPesquisa() const;
    // The members of the household shown (none for a new one).
    void CarregaMembros();
    // The search fields given the codes (the address search emptied).
    void PoeSetorNaPesquisa(const QVariantMap &Setor);
    // The move page shown or hidden, the other tabs the other way round.
    void MostraRemanejamento(bool Mostra);

    // ---- entry (f_domicilio_entrada.cpp) ----
    // A code field left: zero-padded to Digitos ("FA" kept where AceitaFA); anything else
    // not a whole number that fits is told, emptied and focused. False when refused.
    bool PreencheSetor(web::Edit &Edit, int Digitos, bool AceitaFA);
    bool PreencheSetor(web::DBEdit &Edit, int Digitos, bool AceitaFA);
    // The street's address copied in (CD_LOGRADOURO read); false when it is no street.
    bool RegraDaRua();
    // Location: "Urbana" opens the housing situation and closes land tenure (set to "Não se
    // aplica"), "Rural" the other way round; with Escreve the columns follow.
    void RegraDaLocalizacao(bool Escreve);

    // ---- members (f_domicilio_membros.cpp) ----
    void dbgMembrosDrawCell(const web::CellDraw &Celula, web::CellStyle &Estilo);
    // QT_HABITANTES follows the members counted, and the members-per-room factor with it.
    void AtualizaHabitantes();

    // ---- writes (f_domicilio_gravacao.cpp) ----
    // The household's address, number, neighbourhood and municipality filled; the first
    // missing one told (on the identification page, when it can be shown) and false.
    bool ConfereEndereco();
    bool ConfereRemanejamento();
    // The question of a family of 20 members or more; true to go on.
    bool ConfirmaMembros();
    // The patient dataset the members are read and written through.
    data::ClientDataSet *cdsPacienteMembro;

    // ---- scores (f_domicilio_escalas.cpp) ----
    void CalculaCoelho();
    void MostraFator();
    void CalculaFator();
    void MostraVulnerabilidade();
    // The fourteen answers counted again; the first unanswered one named when Avisa.
    void RecontaEVFam(bool Avisa);
    void IniciaEVFam();
};
