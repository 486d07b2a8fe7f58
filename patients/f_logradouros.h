#pragma once
// TfrmLogradouros: the street register (RUAS): code, type, name, neighbourhood,
// municipality, house numbers, CEP, segment and area. It has no menu entry: the street
// search's "Novo" opens it for a quick insert (Tag 10), with only the record page.
//
// A new street starts at its CEP (dbeSIGEP): leaving it asks the postal-code service
// (u_servico_cep.h) for the street, and the answer fills the CEP, the name, the type
// (8 for an "AVENIDA", else 81), the neighbourhood (found despite accents and case, or
// created at once: Tdm::RetornaBairro) and, when still empty, the municipality. A street
// that came whole from the service (CEP and name) takes the CEP's digits as its code and is
// marked "C": it can be neither changed nor deleted here. One filled without a CEP and name
// pair is marked "P": its CEP and municipality stay as the service gave them. While the
// service is asked, the wait mask shows and the session's other events wait (other
// sessions go on); a lookup that fails (no answer, an error status, the time limit, a value
// that does not fit) says nothing and opens the neighbourhood and municipality for the
// user to fill; an answer without a CEP shows the CEP edit without lookup
// (dbeCEP_Inclusao). The first line of the record page therefore shows the code
// (browsing, changing), the CEP with the lookup (inserting) or the CEP without it.
//
// The list searches by code alone, or by type, name (containing), neighbourhood and
// municipality together, each with its picker. "Trocar Código" gives the list's street a
// new code and "Unificar" merges two streets registered twice (u_unificacao.h); both
// rewrite the patients', households', establishments', donors' and address histories'
// rows, and show only to users who may delete here. A street still named anywhere is not
// deleted. The list prints "LIS_RUAS".

#include "core/registers/f_cadastro_base.h"
#include "platform/web/dbcontrols/choice_controls.h"

class TfrmLogradouros : public TfrmCadastroBase {
public:
    TfrmLogradouros();

    // ---- record page ----
    web::DBEdit *dbeCD_LOGRADOURO;
    web::DBEdit *dbeSIGEP;
    web::DBEdit *dbeCEP_Inclusao;
    web::DBLookupComboBox *dblCD_TIPOLOGR;
    web::DBEdit *dbeNOME;
    web::DBEdit *dbeCD_BAIRRO;
    web::BitButton *btnBuscaBairro;
    web::DBEdit *dbeBAIRRO;
    web::DBEdit *dbeCEP;
    web::DBEdit *dbeCD_MUNICIPIO;
    web::BitButton *btnBuscaMunicipio;
    web::DBEdit *dbeMUNICIPIO;
    web::DBEdit *dbeUF;
    web::DBEdit *dbeNR_INI;
    web::DBEdit *dbeNR_FIM;
    web::DBEdit *dbeSEGMENTO;
    web::DBEdit *dbeAREA;
    // ---- list page ----
    web::Edit *edCodigo;
    web::Edit *edTipo;
    web::BitButton *btnPesq_Tipo;
    web::Edit *edBairro;
    web::BitButton *btnPesq_Bairro;
    web::Edit *edMunicipio;
    web::BitButton *btnPesq_Municipio;
    // ---- top bar ----
    web::BitButton *btnTroca;

    void dbeSIGEPExit();
    void dbeSEGMENTOExit();
    void dbeAREAExit();
    void btnBuscaBairroClick();
    void btnBuscaMunicipioClick();
    void edCodigoExit();
    void edBairroExit();
    void btnPesq_TipoClick();
    void btnPesq_BairroClick();
    void btnPesq_MunicipioClick();
    void btnTrocaClick();

protected:
    void PreparaTela() override;
    void CarregaLista(const QString &Texto) override;
    TCampoDigitado CampoDaPesquisa(const QString &Parametro) const override;
    void MostraRegistro() override;
    void NovoRegistro() override;
    bool PodeAlterar() override;
    void PreparaAlteracao() override;
    bool ConfereRegistro() override;
    void AposGravar() override;
    bool PodeExcluir() override;
    void FechaEdicao() override;
    void Unifica(const TDuasLinhas &Linhas) override;

private:
    // The first line's three forms.
    enum class TPrimeiraLinha { Codigo, CepComConsulta, CepSemConsulta };
    void MostraPrimeiraLinha(TPrimeiraLinha Forma);
    // Asks the postal-code service for the CEP typed and fills the new street.
    void ConsultaCep(const QString &Cep);
    // The neighbourhood and the municipality opened for the user to fill (or not).
    void AbreEndereco(bool Bairro, bool Municipio);
    QString Flag() const;
};
