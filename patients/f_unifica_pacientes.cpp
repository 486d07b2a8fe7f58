/*
 * Merges two patient records: the origin, read into the screen's own cdsDe and shown read only,
 * and the destination, read into the session's cdsPaciente and put in edit mode so it can be
 * corrected first. Typing a number, picking one in the search or swapping the two all lead to
 * LePaciente(), which loads the row. Confirming passes the user's right, PodeUnificar() and a
 * question before Unifica() hands both datasets to UnificaPacientes(). As cdsPaciente is shared
 * with the session, its record is kept on showing and given back on closing.
 */
#include "patients/f_unifica_pacientes.h"

#include "core/shell/MainModule.h"
#include "core/search/f_pesquisa_paciente.h"
#include "core/registers/u_configura_formulario.h"
#include "core/data/u_dm_principal.h"
#include "core/registers/u_estados_tela.h"
#include "core/data/u_gravacao.h"
#include "core/routines/u_mensagens.h"
#include "core/registers/u_pagina_registro.h"
#include "core/search/u_pesquisa_campo.h"
#include "core/routines/u_trata_erros.h"
#include "patients/u_unificacao_pacientes.h"
#include "platform/data/error.h"
#include "platform/web/session.h"
#include "tables/u_classe_cadsocial.h"

namespace {

const QString Matricula = QStringLiteral("NMATRICULA");
const QString NumeroInvalido = QStringLiteral("Nº de matrícula/prontuário inválido!");
const QString InformeOrigem = QStringLiteral("Informe o prontuário de origem!");
const QString InformeDestino = QStringLiteral("Informe o prontuário de destino!");

// A data edit of a panel: column, caption.
struct TCampoPainel {
    const char *coluna;
    const char *rotulo;
};

// A whole number typed in a number box; nothing for any other text.
std::optional<qint64> NumeroDigitado(const web::Edit &Edit)
{
    // The flag tells a typed 0 from a failed conversion, which also returns 0. " 123 " gives 123;
    // "12a" and an empty box give nothing.
    bool inteiro = false;
    const qint64 numero = Edit.text().trimmed().toLongLong(&inteiro);
    return inteiro ? std::optional<qint64>(numero) : std::nullopt;
}

// The row the dataset holds carries this number.
bool Carregado(const data::ClientDataSet &Paciente, qint64 Numero)
{
    // The order of the tests matters: the field is read only once the dataset is known to be open
    // and to hold a row.
    return Paciente.isActive() && !Paciente.isEmpty() && Paciente.fieldByName(Matricula)->asLargeInt() == Numero;
}

} // namespace

TfrmUnifica_Pacientes::TfrmUnifica_Pacientes()
{
    setName(QStringLiteral("frmUnifica_Pacientes"));
    setText(QStringLiteral(".: Unificando Pacientes Duplicados ::.."));
    setCloseButton(false);
    cdsDe = create<data::ClientDataSet>(QStringLiteral("cdsDe"));
    dsDe = create<web::DataSource>(QStringLiteral("dsDe"), cdsDe);
    // The destination's edits are bound to the session's own dataset, not to a copy, so whatever
    // is typed in them lands in cdsPaciente. That is why the screen must give the earlier record
    // back when it closes.
    dsPaciente = create<web::DataSource>(QStringLiteral("dsPaciente"), dm()->cdsPaciente);
    CriaOrigem();
    CriaDestino();
    CriaRodape();

    shown().connect([this] { UniFormShow(); });
    closed().connect([this] {
        // Both datasets are closed before the record is given back; closing cdsPaciente afterwards
        // would drop what was just restored. Nothing is held if the screen was never shown, hence
        // the test.
        cdsDe->close();
        dm()->cdsPaciente->close();
        // The record goes back to whoever held it when the screen opened.
        if (m_pacienteGuardado)
            m_pacienteGuardado->Devolve();
    });
    edDe->exited().connect([this] { edDeExit(); });
    edPara->exited().connect([this] { edParaExit(); });
    btnBusca_Paciente_Origem->clicked().connect([this] { btnBusca_Paciente_OrigemClick(); });
    btnBusca_Paciente_Destino->clicked().connect([this] { btnBusca_Paciente_DestinoClick(); });
    btnAlternar->clicked().connect([this] { btnAlternarClick(); });
    btnConfirmar->clicked().connect([this] { btnConfirmarClick(); });
    btnCancelar->clicked().connect([this] { close(); });
    btnBusca_Logradouro->clicked().connect([this] { btnBusca_LogradouroClick(); });
    btnBusca_Bairro->clicked().connect([this] { btnBusca_BairroClick(); });
    btnBusca_Municipio->clicked().connect([this] { btnBusca_MunicipioClick(); });
    // The digits are the full width of each code, to which PreencheSetor() fills it with zeros.
    // They match the maximum lengths set at the end of CriaDestino(); change the two together.
    for (const auto &[edit, digitos] :
         {std::pair{dbeSEGMENTOD, 2}, std::pair{dbeAREAD, 4}, std::pair{dbeMICROAREAD, 2}, std::pair{dbeFAMILIAD, 4}})
        edit->exited().connect([this, edit, digitos] { PreencheSetor(*edit, digitos); });
}

// ---- building ----

void TfrmUnifica_Pacientes::CriaOrigem()
{
    pnOrigem = add<web::GroupBox>(QStringLiteral("pnOrigem"));
    pnOrigem->setText(QStringLiteral(" ..:: ORIGEM - Registro que será excluído do sistema..."));
    const TPaginaRegistro pagina(dsDe);
    web::Panel *numero = TPaginaRegistro::Linha(*pnOrigem, QStringLiteral("pnNumeroOrigem"));
    auto *rotulo = numero->add<web::Label>(QStringLiteral("lblDe"), QStringLiteral("Matrícula/Prontuário:"));
    edDe = numero->add<web::Edit>(QStringLiteral("edDe"));
    rotulo->setFocusControl(edDe);
    btnBusca_Paciente_Origem = TPaginaRegistro::BotaoBusca(*numero, QStringLiteral("btnBusca_Paciente_Origem"),
                                                           QStringLiteral("Localizar o paciente de origem"));
    // Each row has six slots and the ones not filled are zeroed, so their coluna is null and ends
    // the inner loop below. A row may use all six, since the loop then ends with the array; a
    // seventh would not compile.
    const TCampoPainel linhas[][6] = {
        {{"NOME", "Nome"}, {"ESUS_APELIDO", "Nome Social"}, {"DATANASCIMENTO", "Nascimento"}},
        {{"NCARTAO", "Nº Cartão SUS"}, {"CPF", "CPF"}, {"RG", "RG"}},
        {{"MAE", "Mãe"}, {"PAI", "Pai"}},
        {{"ENDERECO", "Logradouro"}, {"NUMERO", "Número"}, {"BAIRRO", "Bairro"}, {"CEP", "CEP"}},
        {{"MUNICIPIO", "Município"}, {"UF", "UF"}, {"FONE", "Telefone"}, {"FONE2", "Telefone 2"}},
        {{"SEGMENTO", "Segmento"},
         {"AREA", "Área"},
         {"MICROAREA", "Microárea"},
         {"FAMILIA", "Família"},
         {"USOMUN", "Uso Municipal"}},
        {{"SANGUE", "Tipo Sanguíneo"}, {"ANTICORPOS", "Anticorpos"}, {"FENOTIPO", "Fenótipo"}},
    };
    int n = 0;
    for (const auto &linha : linhas) {
        web::Panel *painel = TPaginaRegistro::Linha(*pnOrigem, QStringLiteral("pnOrigem%1").arg(++n));
        for (const TCampoPainel &c : linha) {
            if (!c.coluna)
                break;
            web::DBEdit *campo = pagina.Campo(*painel, QLatin1String(c.coluna), QString::fromUtf8(c.rotulo),
                                              TagControle::SomenteLeitura);
            campo->setReadOnly(true);
        }
    }
}

void TfrmUnifica_Pacientes::CriaDestino()
{
    pnDestino = add<web::GroupBox>(QStringLiteral("pnDestino"));
    pnDestino->setText(QStringLiteral(" ..:: DESTINO - Registro que será mantido..."));
    const TPaginaRegistro pagina(dsPaciente);
    // Names each edit after its column between "dbe" and "D": "CPF" becomes dbeCPFD. The tag also
    // decides whether the edit can be typed in, so passing SomenteLeitura is enough to lock it.
    const auto campo = [&pagina](web::Container &onde, const char *coluna, const char *rotulo,
                                 qint64 tag = TagControle::Nenhuma) {
        web::DBEdit *e = pagina.Campo(onde, QLatin1String(coluna), QString::fromUtf8(rotulo), tag,
                                      QStringLiteral("dbe") + QLatin1String(coluna) + QLatin1Char('D'));
        e->setReadOnly(tag == TagControle::SomenteLeitura);
        return e;
    };
    web::Panel *numero = TPaginaRegistro::Linha(*pnDestino, QStringLiteral("pnNumeroDestino"));
    auto *rotulo = numero->add<web::Label>(QStringLiteral("lblPara"), QStringLiteral("Matrícula/Prontuário:"));
    edPara = numero->add<web::Edit>(QStringLiteral("edPara"));
    rotulo->setFocusControl(edPara);
    btnBusca_Paciente_Destino = TPaginaRegistro::BotaoBusca(*numero, QStringLiteral("btnBusca_Paciente_Destino"),
                                                            QStringLiteral("Localizar o paciente de destino"));
    btnAlternar = numero->add<web::BitButton>(QStringLiteral("btnAlternar"));
    btnAlternar->setIcon(QStringLiteral("bs-trocar"));
    btnAlternar->setHint(QStringLiteral("Alternar Origem/Destino"));

    web::Panel *l1 = TPaginaRegistro::Linha(*pnDestino, QStringLiteral("pnDestino1"));
    campo(*l1, "NOME", "Nome");
    campo(*l1, "ESUS_APELIDO", "Nome Social");
    pagina.Data(*l1, QStringLiteral("DATANASCIMENTO"), QStringLiteral("Nascimento"), TagControle::Nenhuma,
                QStringLiteral("dbeDATANASCIMENTOD"));
    web::Panel *l2 = TPaginaRegistro::Linha(*pnDestino, QStringLiteral("pnDestino2"));
    campo(*l2, "NCARTAO", "Nº Cartão SUS");
    dbeCPFD = campo(*l2, "CPF", "CPF");
    campo(*l2, "RG", "RG");
    web::Panel *l3 = TPaginaRegistro::Linha(*pnDestino, QStringLiteral("pnDestino3"));
    campo(*l3, "MAE", "Mãe");
    campo(*l3, "PAI", "Pai");
    web::Panel *l4 = TPaginaRegistro::Linha(*pnDestino, QStringLiteral("pnDestino4"));
    // Streets, neighbourhoods and municipalities are changed through their codes, typed or
    // searched for. The names beside them are read only, so a name cannot be typed that disagrees
    // with its code.
    dbeCD_LOGRADOUROD = campo(*l4, "CD_LOGRADOURO", "Código do Logradouro");
    btnBusca_Logradouro = TPaginaRegistro::BotaoBusca(*l4, QStringLiteral("btnBusca_Logradouro"),
                                                      QStringLiteral("Localizar o logradouro"));
    campo(*l4, "ENDERECO", "Logradouro", TagControle::SomenteLeitura);
    campo(*l4, "NUMERO", "Número");
    web::Panel *l5 = TPaginaRegistro::Linha(*pnDestino, QStringLiteral("pnDestino5"));
    dbeCD_BAIRROD = campo(*l5, "CD_BAIRRO", "Código do Bairro");
    btnBusca_Bairro =
        TPaginaRegistro::BotaoBusca(*l5, QStringLiteral("btnBusca_Bairro"), QStringLiteral("Localizar o bairro"));
    campo(*l5, "BAIRRO", "Bairro", TagControle::SomenteLeitura);
    dbeCEPD = campo(*l5, "CEP", "CEP");
    web::Panel *l6 = TPaginaRegistro::Linha(*pnDestino, QStringLiteral("pnDestino6"));
    dbeCD_MUNICIPIOD = campo(*l6, "CD_MUNICIPIO", "Código do Município");
    btnBusca_Municipio =
        TPaginaRegistro::BotaoBusca(*l6, QStringLiteral("btnBusca_Municipio"), QStringLiteral("Localizar o município"));
    campo(*l6, "MUNICIPIO", "Município", TagControle::SomenteLeitura);
    campo(*l6, "UF", "UF", TagControle::SomenteLeitura);
    dbeFONED = campo(*l6, "FONE", "Telefone");
    dbeFONE2D = campo(*l6, "FONE2", "Telefone 2");
    web::Panel *l7 = TPaginaRegistro::Linha(*pnDestino, QStringLiteral("pnDestino7"));
    dbeSEGMENTOD = campo(*l7, "SEGMENTO", "Segmento");
    dbeAREAD = campo(*l7, "AREA", "Área");
    dbeMICROAREAD = campo(*l7, "MICROAREA", "Microárea");
    dbeFAMILIAD = campo(*l7, "FAMILIA", "Família");
    campo(*l7, "USOMUN", "Uso Municipal");
    web::Panel *l8 = TPaginaRegistro::Linha(*pnDestino, QStringLiteral("pnDestino8"));
    campo(*l8, "SANGUE", "Tipo Sanguíneo");
    campo(*l8, "ANTICORPOS", "Anticorpos");
    campo(*l8, "FENOTIPO", "Fenótipo");
    for (const auto &[edit, mascara] :
         {std::pair{dbeCPFD, "999.999.999-99"}, std::pair{dbeCEPD, "99999-999"}, std::pair{dbeFONED, "(99)99999-9999"},
          std::pair{dbeFONE2D, "(99)99999-9999"}}) {
        edit->setCharCase(web::CharCase::Normal);
        edit->setInputMask(QLatin1String(mascara));
    }
    // These limits equal the widths given to PreencheSetor(), so a zero-filled code just fits its
    // edit.
    dbeSEGMENTOD->setMaxLength(2);
    dbeAREAD->setMaxLength(4);
    dbeMICROAREAD->setMaxLength(2);
    dbeFAMILIAD->setMaxLength(4);
}

void TfrmUnifica_Pacientes::CriaRodape()
{
    pnRodape = TPaginaRegistro::Linha(*this, QStringLiteral("pnRodape"));
    btnConfirmar = pnRodape->add<web::Button>(QStringLiteral("btnConfirmar"), QStringLiteral("Confirmar"));
    btnCancelar = pnRodape->add<web::Button>(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    // Escape leaves the screen, as "Cancelar".
    btnCancelar->setCancel(true);
    lbAguarde = pnRodape->add<web::Label>(QStringLiteral("lbAguarde"), QStringLiteral("Aguarde..."));
    Gauge1 = pnRodape->add<web::ProgressBar>(QStringLiteral("Gauge1"));
    // The bar's scale is the number of steps of the merge, so Unifica() can set the step it is
    // told as the position, without working out a percentage.
    Gauge1->setMaximum(PassosUnificacao);
    Gauge1->setHint(QStringLiteral("Andamento da unificação"));
    lbAguarde->setFocusControl(Gauge1);
    // Both stay hidden until Unifica() starts, and it hides them again on each of its ways out.
    lbAguarde->setVisible(false);
    Gauge1->setVisible(false);
}

// ---- showing ----

void TfrmUnifica_Pacientes::UniFormShow()
{
    ConfiguraFormulario(this);
    Tdm &d = *dm();
    // The session's record is taken in keeping before the close below, which would lose it. The
    // test keeps a second showing from replacing the kept record with whatever the dataset holds
    // by then.
    if (!m_pacienteGuardado)
        m_pacienteGuardado.emplace(*d.cdsPaciente);
    d.cdsPaciente->close();
    edDe->setFocus();
    // The numbers may already be in the boxes when the screen is shown, and are then read as if
    // just typed. With both found the focus ends on "Confirmar"; with only the origin filled and
    // found, on edPara. After a failure LePaciente() leaves the focus on the refused box.
    if (!edDe->text().trimmed().isEmpty() &&
        LePaciente(*edDe, *cdsDe, QStringLiteral("Não existe paciente com esta matrícula!")))
        edPara->setFocus();
    if (!edPara->text().trimmed().isEmpty() &&
        LePaciente(*edPara, *d.cdsPaciente, QStringLiteral("Não existe paciente com esta matrícula!!"))) {
        // Edit mode is entered only after a row was found, as there is nothing to edit otherwise.
        d.cdsPaciente->edit();
        btnConfirmar->setFocus();
    }
}

bool TfrmUnifica_Pacientes::DestinoAberto() const
{
    const data::ClientDataSet &p = *dm()->cdsPaciente;
    return p.isActive() && !p.isEmpty();
}

// ---- choosing the patients ----

bool TfrmUnifica_Pacientes::LePaciente(web::Edit &Numero, data::ClientDataSet &Destino, const QString &NaoExiste)
{
    const std::optional<qint64> numero = NumeroDigitado(Numero);
    if (!numero) {
        // The dataset is closed on refusal, so the panel does not go on showing the previous
        // patient beside a number that is not theirs. The same is done below when no patient has
        // the number.
        Destino.close();
        MostraMensagem(NumeroInvalido, TipoMensagem::Informacao);
        Numero.setFocus();
        return false;
    }
    // The number goes to the key search as an integer parameter, so "007" and "7" find the same
    // patient.
    dm()->Carrega(Destino, TCadsocial::Class().Get_SQL(TipoSQL::PorChave), {{Matricula, *numero}});
    if (Destino.isEmpty()) {
        Destino.close();
        MostraMensagem(NaoExiste, TipoMensagem::Erro);
        Numero.setFocus();
        return false;
    }
    return true;
}

void TfrmUnifica_Pacientes::edDeExit()
{
    // An empty box is passed over silently, so the user can move through the screen without
    // messages. The row read before stays loaded; PodeUnificar() refuses the empty box later.
    if (!edDe->text().trimmed().isEmpty())
        LePaciente(*edDe, *cdsDe, QStringLiteral("Não existe paciente com esta matrícula!"));
}

void TfrmUnifica_Pacientes::edParaExit()
{
    if (edPara->text().trimmed().isEmpty())
        return;
    // The load must come first: edit mode belongs to the row just read.
    if (LePaciente(*edPara, *dm()->cdsPaciente, QStringLiteral("Não existe paciente com esta matrícula!!")))
        dm()->cdsPaciente->edit();
}

std::optional<qint64> TfrmUnifica_Pacientes::EscolhePaciente()
{
    TfrmPesq_Paciente *pesquisa = frmPesq_Paciente();
    for (web::Button *b :
         {pesquisa->btnNovo, pesquisa->btnNovoFlutuante, pesquisa->btnFichaCadastral, pesquisa->btnTrocarProntuario})
        b->setVisible(false);
    // "Ok" alone is not enough: the list may be closed or empty when the dialog ends, and there
    // would be no row to take the number from.
    if (pesquisa->showModal() != web::ModalResult::Ok || !pesquisa->cdsLista->isActive() ||
        pesquisa->cdsLista->isEmpty())
        return std::nullopt;
    return pesquisa->cdsLista->fieldByName(Matricula)->asLargeInt();
}

void TfrmUnifica_Pacientes::btnBusca_Paciente_OrigemClick()
{
    if (const std::optional<qint64> numero = EscolhePaciente()) {
        edDe->setText(QString::number(*numero));
        // The exit method is called directly, so the patient is loaded without waiting for the
        // user to enter and leave the box. If the search was cancelled the number stays as it was,
        // and the focus moves on in both cases.
        edDeExit();
    }
    edPara->setFocus();
}

void TfrmUnifica_Pacientes::btnBusca_Paciente_DestinoClick()
{
    if (const std::optional<qint64> numero = EscolhePaciente()) {
        edPara->setText(QString::number(*numero));
        edParaExit();
    }
    btnConfirmar->setFocus();
}

void TfrmUnifica_Pacientes::btnAlternarClick()
{
    if (edDe->text().trimmed().isEmpty()) {
        MostraMensagem(QStringLiteral("Informe o prontuário de origem antes de alternar!"), TipoMensagem::Informacao);
        edDe->setFocus();
        return;
    }
    if (edPara->text().trimmed().isEmpty()) {
        MostraMensagem(QStringLiteral("Informe o prontuário de destino antes de alternar!"), TipoMensagem::Informacao);
        edPara->setFocus();
        return;
    }
    // Only the numbers are swapped, then both patients are read again from the database into their
    // new roles. With 10 and 20 in the boxes, 20 goes to cdsDe and 10 to cdsPaciente, in edit
    // mode. Values typed over the old destination do not move with it.
    const QString de = edDe->text();
    edDe->setText(edPara->text());
    edPara->setText(de);
    edDeExit();
    edParaExit();
}

// ---- the destination's edits ----

void TfrmUnifica_Pacientes::PreencheSetor(web::DBEdit &Edit, int Digitos)
{
    // Leaving the edit can happen with no patient loaded, and the field can be written only in
    // edit mode, so both are tested before it is touched.
    if (!DestinoAberto() || !dm()->cdsPaciente->isEditing())
        return;
    data::Field &campo = *Edit.field();
    // An empty code is left empty, not turned into zeros.
    const QString texto = campo.asString().trimmed();
    if (texto.isEmpty())
        return;
    bool inteiro = false;
    const int valor = texto.toInt(&inteiro);
    if (!inteiro) {
        MostraMensagem(QStringLiteral("Código inválido"), TipoMensagem::Informacao);
        // The text is wiped as well as refused, so an invalid code cannot remain in the record to
        // be merged.
        campo.clear();
        Edit.setFocus();
        return;
    }
    // Zeros are added on the left up to the width: "7" in the segment becomes "07", "12" in the
    // area becomes "0012". The width is a minimum, so a longer number would be kept whole.
    campo.setValue(QStringLiteral("%1").arg(valor, Digitos, 10, QLatin1Char('0')));
}

void TfrmUnifica_Pacientes::btnBusca_LogradouroClick()
{
    // With no destination loaded the button does nothing, as the search needs that record's field.
    // The two searches below follow the same rule.
    if (DestinoAberto())
        PesquisaCampoSimples(QStringLiteral("Logradouros"), QStringLiteral("RUAS"), QStringLiteral("CD_LOGRADOURO"),
                             QStringLiteral("NOME"), *dm()->cdsPaciente->fieldByName(QStringLiteral("CD_LOGRADOURO")));
}

void TfrmUnifica_Pacientes::btnBusca_BairroClick()
{
    if (DestinoAberto())
        PesquisaCampoSimples(QStringLiteral("Bairros"), QStringLiteral("REGIAO"), QStringLiteral("CD_BAIRRO"),
                             QStringLiteral("DESCRICAO"), *dm()->cdsPaciente->fieldByName(QStringLiteral("CD_BAIRRO")));
}

void TfrmUnifica_Pacientes::btnBusca_MunicipioClick()
{
    if (DestinoAberto())
        PesquisaCampoSimples(QStringLiteral("Municípios"), QStringLiteral("CADMUN"), QStringLiteral("CD_MUNICIPIO"),
                             QStringLiteral("MUNICIPIO,UF"),
                             *dm()->cdsPaciente->fieldByName(QStringLiteral("CD_MUNICIPIO")));
}

// ---- confirming ----

bool TfrmUnifica_Pacientes::PodeUnificar()
{
    // Gives false after the message, so each check can refuse and return in one statement, with
    // the focus on the box to be corrected.
    const auto recusa = [](const QString &Texto, web::Edit *Foco) {
        MostraMensagem(Texto, TipoMensagem::Informacao);
        Foco->setFocus();
        return false;
    };
    // The checks go from the boxes to the rows: both filled, both whole numbers, different from
    // each other, and at last both loaded. The first failure ends them, so the user sees one
    // message at a time.
    if (edDe->text().trimmed().isEmpty())
        return recusa(InformeOrigem, edDe);
    if (edPara->text().trimmed().isEmpty())
        return recusa(InformeDestino, edPara);
    const std::optional<qint64> de = NumeroDigitado(*edDe);
    if (!de)
        return recusa(NumeroInvalido, edDe);
    const std::optional<qint64> para = NumeroDigitado(*edPara);
    if (!para)
        return recusa(NumeroInvalido, edPara);
    // Numbers are compared, not texts, so "007" and "7" count as the same record. Without this
    // check a patient could be merged into itself.
    if (*de == *para)
        return recusa(QStringLiteral("Os prontuários de origem e destino não podem ser iguais!"), edDe);
    // Only the two rows shown are merged, and only when they are the ones typed.
    if (!Carregado(*cdsDe, *de))
        return recusa(InformeOrigem, edDe);
    // Catches a box changed after its patient was read: with 200 typed while the row loaded is
    // 100, the merge is refused instead of touching a patient other than the one typed.
    if (!Carregado(*dm()->cdsPaciente, *para))
        return recusa(InformeDestino, edPara);
    return true;
}

void TfrmUnifica_Pacientes::btnConfirmarClick()
{
    // The dialog's button showed only to those who may merge; the right is read again here.
    if (!dm()->VerificaPermissaoBotao(QStringLiteral("Cad_Troca_Prontuario"), uMM()->US_CODIGO.toInt(),
                                      QStringLiteral("VIS"))) {
        MostraMensagem(QStringLiteral("Usuário sem permissão para unificar pacientes!"), TipoMensagem::Alerta);
        return;
    }
    if (!PodeUnificar())
        return;
    const bool unifica = Confirmacao(QStringLiteral("Deseja realmente unificar os registros informados?")) == 6;
    // With tag 9 the screen closes once the question is answered no, as it does after a successful
    // merge. With another tag it stays open for a further try or the next pair.
    if (unifica)
        Unifica();
    else if (tag() == 9)
        close();
}

void TfrmUnifica_Pacientes::Unifica()
{
    web::Session *sessao = web::Session::current();
    // Shows or hides the progress and always returns the bar to 0, so a second merge does not
    // begin at the last one's position. The flush sends the change during the merge, which runs
    // inside a single click; without a session there is nothing to send to.
    const auto mostraAndamento = [&](bool Mostra) {
        lbAguarde->setVisible(Mostra);
        Gauge1->setVisible(Mostra);
        Gauge1->setPosition(0);
        if (sessao)
            sessao->flush();
    };
    mostraAndamento(true);
    QString aviso;
    try {
        // UnificaPacientes() calls back with the step it has reached. The lambda captures by
        // reference, which holds because this method is still running while it is used.
        aviso = UnificaPacientes(*cdsDe, *dm()->cdsPaciente, [&](int Passo) {
            Gauge1->setPosition(Passo);
            if (sessao)
                sessao->flush();
        });
    } catch (const web::Abort &) {
        // Passed on after the progress is hidden, without the failure message. This handler has to
        // stand before the general one, since handlers are tried in order and the broader type
        // could take it.
        mostraAndamento(false);
        throw;
    } catch (const std::exception &e) {
        // After a failure the method returns before the boxes and datasets are cleared, so the
        // user still sees which two numbers were tried.
        mostraAndamento(false);
        MostraMensagem(QStringLiteral("Falha ao realizar unificação!\r\rErro: ") + TextoDaExcecao(e),
                       TipoMensagem::Erro);
        return;
    }
    mostraAndamento(false);
    MostraMensagem(QStringLiteral("Unificação realizada com sucesso!"), TipoMensagem::Informacao);
    // The merge has succeeded even when there is a warning, so the warning comes as a second
    // message after the success.
    if (!aviso.isEmpty())
        MostraMensagem(aviso, TipoMensagem::Alerta);
    // Datasets and boxes are emptied together, ready for another pair. A second click on
    // "Confirmar" then stops at the empty origin box.
    cdsDe->close();
    dm()->cdsPaciente->close();
    edDe->setText(QString());
    edPara->setText(QString());
    edDe->setFocus();
    if (tag() == 9)
        close();
}

// Gives the current session's screen, or null when no session is current.
TfrmUnifica_Pacientes *frmUnifica_Pacientes()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmUnifica_Pacientes>() : nullptr;
}
