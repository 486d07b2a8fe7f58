/*
 * Runs the register screen for users and access profiles: a searchable, filterable list and a
 * record page with login, units, rights, professional links, certificate and working hours. The
 * constructor first builds the record page while initialising the rights helper, then builds the
 * list and connects the clicks. A search fills cdsLista, the chosen row is shown from the edit
 * dataset, and unit access is kept as S/N marks in a side dataset that become link rows only on
 * saving. PreparaGravacao gathers user, units, rights and certificate for one save, and AposGravar
 * then passes the password on to the document service. vPesquisa carries the last search from the
 * list to the printed listing.
 */
#include "core/users/f_usuarios.h"
#include "core/registers/u_estados_tela.h"

#include "core/routines/ECripto.h"
#include "core/shell/MainModule.h"
#include "core/users/uImpUsuarios.h"
#include "core/routines/u_cores.h"
#include "core/shell/u_dm_listas.h"
#include "core/data/u_dm_principal.h"
#include "core/users/u_envio_senha.h"
#include "core/registers/u_lista_grid.h"
#include "core/routines/u_mensagens.h"
#include "core/search/u_pesquisa_campo.h"
#include "core/routines/u_trata_erros.h"
#include "platform/web/session.h"
#include "tables/u_classe_permissao.h"
#include "tables/u_classe_usuario_certificado.h"
#include "tables/u_classe_usuario_unidade.h"
#include "tables/u_classe_usuarios.h"

#include <QLoggingCategory>

namespace {

// Qt's logging rules switch these messages on or off by this name; the failed password hand-over
// in AposGravar is what gets logged under it.
Q_LOGGING_CATEGORY(logUsuarios, "bs.usuarios")

const QString UsuarioSim = QStringLiteral("S");
// The flags are one-letter text, not booleans: the check boxes store this pair, and the unit marks
// are compared with the exact capital "S".
const QString UsuarioNao = QStringLiteral("N");

// The filter combo's entries: the query kind of each search and the filter it puts on the
// rows already listed.
struct TFiltro {
    // Holds accented UTF-8 text, so it has to be read with fromUtf8; fromLatin1 would garble
    // "Usuários".
    const char *Legenda;
    // Takes effect at the next search, when CarregaLista asks TUsuarios for the SQL of this kind.
    int TipoSQL;
    // Takes effect at once, on rows already fetched. An empty text means no filter, and the text
    // must stay plain ASCII because cbFiltroChange reads it as Latin-1.
    const char *Expressao;
};
// The combo's item index is the index into this array, so captions, queries and filters stay
// matched only while the combo is filled in this order. Entry 0 is also the one chosen on opening
// and the fallback for an index below the range.
const TFiltro Filtros[] = {
    {"Todos", 7, ""},
    {"Usuários Ativos", 16, "(FLG_PERFIL IS NULL OR FLG_PERFIL='N') AND (SENHA IS NOT NULL)"},
    {"Usuários", 11, "FLG_PERFIL IS NULL OR FLG_PERFIL='N'"},
    {"Perfis", 17, "FLG_PERFIL='S'"},
};

// The grey of an inactive user's row mark.
const QColor Inativo = CorDoNumero(8421504);

// Runs as the argument of the base constructor, before any member of the form exists, so it may
// use globals such as dm() but nothing of TfrmUsuarios.
TDefinicaoCadastro DefinicaoUsuarios()
{
    TDefinicaoCadastro d;
    d.Nome = QStringLiteral("frmUsuarios");
    d.Legenda = QStringLiteral(".: Cadastro de Usuários");
    d.TituloEdicao = QStringLiteral("Dados do Usuário");
    d.Classe = &TUsuarios::Class();
    d.Edicao = dm()->cdsUsuario;
    d.Chave = QStringLiteral("CODIGO");
    d.ColunaPesquisa = QStringLiteral("NOME");
    d.NomePesquisa = QStringLiteral("edLogin");
    d.RotuloPesquisa = QStringLiteral("Login");
    d.LinhasPorPagina = 16;
    d.DescricaoObrigatoria = QStringLiteral("O Login do usuário é obrigatório!");
    d.ErroAlteracao = QStringLiteral("Impossível alterar registro!");
    // The list prints through the users listing (btnImprimirClick).
    d.NomeImpressao = QStringLiteral("Listagem dos Usuários");
    d.InclusaoRapida = false;
    return d;
}

QString TextoDoUsuario(const data::DataSet &ds, const char *campo)
{
    return ds.fieldByName(QLatin1String(campo))->asString();
}

// Text made only of spaces counts as blank too. Two states of a user hang on this test: a blank
// SENHA means inactive, a blank CD_PERFIL means that he has rights of his own.
bool CampoEmBranco(const data::DataSet &ds, const char *campo)
{
    return TextoDoUsuario(ds, campo).trimmed().isEmpty();
}

// Only sets the value: the callers open the row first with edit(), append() or EditaRegistro, and
// post it afterwards. Despite the name it serves the unit rows as well.
void DefineNoUsuario(data::DataSet &ds, const char *campo, const QVariant &valor)
{
    ds.fieldByName(QLatin1String(campo))->setValue(valor);
}

// The mark pictures of a "S"/"N" column, as the rights grid draws them.
void DesenhaMarca(const web::CellDraw &Celula, web::CellStyle &Estilo)
{
    // A cell without a field is left alone, and any value other than exactly "S" gets the unmarked
    // picture.
    if (Celula.field && Celula.column.fieldName == QLatin1String("PERMISSAO"))
        Estilo.icon =
            Celula.field->asString() == UsuarioSim ? QStringLiteral("bs-marcado") : QStringLiteral("bs-desmarcado");
}

} // namespace

// MontaPermissoes runs in the initialiser list because m_direitos needs its grid at construction.
// The record page therefore exists before this body starts, and the connects below can use its
// buttons. A control pointer declared after m_direitos must not get a default initialiser in the
// class, since that would run later and wipe what MontaPermissoes stored.
TfrmUsuarios::TfrmUsuarios() : TfrmCadastroBase(DefinicaoUsuarios()), m_direitos(MontaPermissoes())
{
    // The login edit forces lower case too, so the search text and the logins typed here agree in
    // case.
    edPesquisa->setCharCase(web::CharCase::Lower);
    btnBloquear = Botao(*pnBotoes, QStringLiteral("btnBloquear"), QStringLiteral("Bloquear Senha"), -1, 4);
    btnBloquear->setIcon(QStringLiteral("bs-bloquear"));
    btnBloquear->setHint(QStringLiteral("Força o usuário a trocar sua senha no próximo login"));

    lblFiltro = pnPesquisa->add<web::Label>(QStringLiteral("lblFiltro"), QStringLiteral("Mostrar"));
    cbFiltro = pnPesquisa->add<web::ComboBox>(QStringLiteral("cbFiltro"));
    cbFiltro->setTag(TagControle::Pesquisa);
    for (const TFiltro &f : Filtros)
        cbFiltro->addItem(QString::fromUtf8(f.Legenda));
    cbFiltro->setItemIndex(0);
    lblFiltro->setFocusControl(cbFiltro);

    dbgLista->clearColumns();
    // The colour of the user's profile (grey: inactive), named for the eye and for screen readers.
    dbgLista->addColumn(QStringLiteral("CORAUX"), QStringLiteral("Cor"), 40);
    dbgLista->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 70);
    dbgLista->addColumn(QStringLiteral("NOME"), QStringLiteral("Login"), 150);
    dbgLista->addColumn(QStringLiteral("NOMECOMPLETO"), QStringLiteral("Nome"), 300);
    dbgLista->addColumn(QStringLiteral("PERFIL"), QStringLiteral("Perfil"), 160);
    dbgLista->addColumn(QStringLiteral("DE_CARGO"), QStringLiteral("Cargo"), 200);
    dbgLista->columnsChanged();
    // Only the first cell is painted: grey for a row without a password (an inactive user;
    // a profile has none either), else the colour of the user's profile. The password itself
    // is read here, on the server.
    dbgLista->setDrawCell([this](const web::CellDraw &celula, web::CellStyle &estilo) {
        // This runs for each cell drawn, so the other columns leave at once and keep the grid's
        // own style.
        if (celula.column.fieldName != QLatin1String("CORAUX"))
            return;
        // The password and the profile colour come from the current row of cdsLista, not from the
        // cell, so the result is right only while the dataset stands on the row being drawn.
        if (CampoEmBranco(*cdsLista, "SENHA")) {
            estilo.background = Inativo;
            // Text in the same grey as its background vanishes from sight and leaves a plain block
            // of colour.
            estilo.fontColor = Inativo;
        } else {
            // A COR_PERFIL that yields no colour, as for a user without a profile, falls back to
            // CorFaceBotao.
            estilo.background = CorDoTexto(TextoDoUsuario(*cdsLista, "COR_PERFIL")).value_or(CorFaceBotao);
        }
    });

    cbFiltro->changedByUser().connect([this] { cbFiltroChange(); });
    btnBloquear->clicked().connect([this] { btnBloquearClick(); });
    btnTodasAcoes->clicked().connect([this] { btnTodasAcoesClick(); });
    btnNenhumaAcao->clicked().connect([this] { btnNenhumaAcaoClick(); });
    dblCD_PERFIL->changedByUser().connect([this] { dblCD_PERFILChange(); });
    btnRemoverPerfil->clicked().connect([this] { btnRemoverPerfilClick(); });
    btnBusca_Profissional_Rx->clicked().connect([this] { btnBusca_Profissional_RxClick(); });
    btnLocalizarCertificado->clicked().connect([this] { btnLocalizarCertificadoClick(); });
    btnLimpaCertificado->clicked().connect([this] { btnLimpaCertificadoClick(); });
    uplArquivo->completed().connect(
        [this](const web::FilteredUpload::Completed &arquivo) { uplArquivoCompleted(arquivo); });
}

// ---- the record page ----

void TfrmUsuarios::MontaDados()
{
    // Not bound to a column, because being active is not stored as a flag: MostraRegistro ticks it
    // when SENHA is filled.
    chAtivo = pnTitulo->add<web::CheckBox>(QStringLiteral("chAtivo"));
    chAtivo->setText(QStringLiteral("Ativo"));
    dbeNOME = Pagina().Campo(*pnCadastro, QStringLiteral("NOME"), QStringLiteral("Login"));
    dbeNOME->setCharCase(web::CharCase::Lower);
    // Makes the login the field the base treats as the record's description, in line with the
    // DescricaoObrigatoria message of the definition.
    dbeDescricao = dbeNOME;
    dbeNOMECOMPLETO = Pagina().Campo(*pnCadastro, QStringLiteral("NOMECOMPLETO"), QStringLiteral("Nome"));
    auto *pnSenhas = pnCadastro->add<web::Panel>(QStringLiteral("pnSenhas"));
    pnSenhas->setLayout(web::Layout::Row);
    lblSenha = pnSenhas->add<web::Label>(QStringLiteral("lblSenha"), QStringLiteral("Senha"));
    // A plain edit, not a bound one: a DBEdit on SENHA would bring the stored value to the page.
    edSenha = pnSenhas->add<web::Edit>(QStringLiteral("edSenha"));
    edSenha->setPasswordChar(QLatin1Char('*'));
    lblSenha->setFocusControl(edSenha);
    lblConfirma = pnSenhas->add<web::Label>(QStringLiteral("lblConfirma"), QStringLiteral("Confirmação"));
    edConfirma = pnSenhas->add<web::Edit>(QStringLiteral("edConfirma"));
    edConfirma->setPasswordChar(QLatin1Char('*'));
    lblConfirma->setFocusControl(edConfirma);
    dbeDE_CARGO = Pagina().Campo(*pnCadastro, QStringLiteral("DE_CARGO"), QStringLiteral("Cargo/Observação"));

    pnPerfil = pnCadastro->add<web::Panel>(QStringLiteral("pnPerfil"));
    pnPerfil->setLayout(web::Layout::Row);
    auto *lblPerfil = pnPerfil->add<web::Label>(QStringLiteral("lblPerfil"), QStringLiteral("Perfil (Opcional)"));
    // The combo shows NOME but writes the profile's CODIGO into CD_PERFIL. Its choices come from
    // cdsLisPerf, which PreparaTela reloads at each opening.
    dblCD_PERFIL = pnPerfil->add<web::DBLookupComboBox>(
        QStringLiteral("dblCD_PERFIL"), dsCadastro, QStringLiteral("CD_PERFIL"),
        dmLista()->Fonte(dmLista()->cdsLisPerf), QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    lblPerfil->setFocusControl(dblCD_PERFIL);
    btnRemoverPerfil = pnPerfil->add<web::BitButton>(QStringLiteral("btnRemoverPerfil"), QStringLiteral("Remover"));
    btnRemoverPerfil->setHint(QStringLiteral("Remover o perfil do usuário"));
    btnRemoverPerfil->setTag(TagControle::BotaoDaEdicao);

    dbePERMITE_PUBLICAR_REL =
        pnCadastro->add<web::DBCheckBox>(QStringLiteral("dbePERMITE_PUBLICAR_REL"), dsCadastro,
                                         QStringLiteral("PERMITE_PUBLICAR_REL"), UsuarioSim, UsuarioNao);
    dbePERMITE_PUBLICAR_REL->setText(QStringLiteral("Habilitar publicação de relatórios para o Controle Interno"));
    dbeCPF = Pagina().Campo(*pnCadastro, QStringLiteral("CPF"), QStringLiteral("CPF"));
    dbeEMAIL = pnCadastro->add<web::DBEdit>(QStringLiteral("dbeEMAIL"), dsCadastro, QStringLiteral("EMAIL"));
    dbeEMAIL->setLabel(QStringLiteral("Email"));
}

// Builds the whole record page and returns the rights grid for m_direitos. It is called before the
// constructor's body and before members declared after m_direitos are initialised, so it may rely
// only on what the base class has already set up.
web::DBGrid &TfrmUsuarios::MontaPermissoes()
{
    MontaDados();
    // Has to exist before MontaVinculos, MontaCertificado and MontaHorario run, as each adds its
    // sheet to it. The order of the addSheet calls also matters to AtivaPaginaVisivel, which takes
    // the first visible sheet.
    pgcPermissoes = pnCadastro->add<web::PageControl>(QStringLiteral("pgcPermissoes"));

    tsUnidades = pgcPermissoes->addSheet(QStringLiteral("tsUnidades"), QStringLiteral(" Unidades Acessíveis "));
    // Shows the list of units, not the user's links: MarcaUnidades turns the links into the
    // PERMISSAO mark of each row, and GravaUnidades turns the marks back into links.
    dbgUnidades = tsUnidades->add<web::DBGrid>(QStringLiteral("dbgUnidades"), dmLista()->Fonte(dmLista()->cdsLisUnid));
    dbgUnidades->setTag(TagControle::GradeDaEdicao);
    dbgUnidades->setReadOnly(true);
    dbgUnidades->addColumn(QStringLiteral("PERMISSAO"), QStringLiteral("Acesso"), 60).alignment =
        web::Alignment::Center;
    dbgUnidades->addColumn(QStringLiteral("CD_UNIDADE"), QStringLiteral("Unidade"), 80);
    dbgUnidades->addColumn(QStringLiteral("NOMEFANTASIA"), QStringLiteral("Nome"), 400);
    dbgUnidades->columnsChanged();
    dbgUnidades->setDrawCell(DesenhaMarca);
    auto *pnUnidades = tsUnidades->add<web::Panel>(QStringLiteral("pnUnidades"));
    pnUnidades->setLayout(web::Layout::Row);
    btnTodasUnidades = pnUnidades->add<web::BitButton>(QStringLiteral("btnTodasUnidades"), QStringLiteral("Todas"));
    btnTodasUnidades->setTag(TagControle::BotaoDaEdicao);
    btnNenhumaUnidade = pnUnidades->add<web::BitButton>(QStringLiteral("btnNenhumaUnidade"), QStringLiteral("Nenhuma"));
    btnNenhumaUnidade->setTag(TagControle::BotaoDaEdicao);

    tsPermissoes = pgcPermissoes->addSheet(QStringLiteral("tsPermissoes"), QStringLiteral(" Permissões "));
    // Gets no data source here, unlike dbgUnidades, because the rights helper takes charge of this
    // grid.
    dbgPermissoes = tsPermissoes->add<web::DBGrid>(QStringLiteral("dbgPermissoes"));
    dbgPermissoes->setTag(TagControle::GradeDaEdicao);
    auto *pnAcoes = tsPermissoes->add<web::Panel>(QStringLiteral("pnAcoes"));
    pnAcoes->setLayout(web::Layout::Row);
    btnTodasAcoes = pnAcoes->add<web::BitButton>(QStringLiteral("btnTodasAcoes"), QStringLiteral("Todas"));
    btnTodasAcoes->setTag(TagControle::BotaoDaEdicao);
    btnTodasAcoes->setHint(QStringLiteral("Concede todas as permissões"));
    btnNenhumaAcao = pnAcoes->add<web::BitButton>(QStringLiteral("btnNenhumaAcao"), QStringLiteral("Nenhuma"));
    btnNenhumaAcao->setTag(TagControle::BotaoDaEdicao);
    btnNenhumaAcao->setHint(QStringLiteral("Retira todas as permissões"));

    MontaVinculos();
    MontaCertificado();
    MontaHorario();
    return *dbgPermissoes;
}

void TfrmUsuarios::MontaVinculos()
{
    tsVinculos = pgcPermissoes->addSheet(QStringLiteral("tsVinculos"), QStringLiteral("Vínculos"));
    // One row per link: code under its caption, search button, name.
    auto vinculo = [this](const char *painel, const char *codigo, const char *campoCodigo, const QString &legenda,
                          const char *busca, const char *nome, const char *campoNome) {
        const TPaginaRegistro pagina = Pagina();
        web::Panel *linha = pagina.Linha(*tsVinculos, QLatin1String(painel));
        // The control's name is given apart from the column because the two can differ:
        // dbeCD_PROF_RX edits CD_RX_PROF.
        web::DBEdit *c =
            pagina.Campo(*linha, QLatin1String(campoCodigo), legenda, TagControle::Nenhuma, QLatin1String(codigo));
        web::BitButton *b = pagina.BotaoBusca(*linha, QLatin1String(busca), QStringLiteral("Pesquisar profissionais"));
        web::DBEdit *n = pagina.Descricao(*linha, QLatin1String(campoNome), QStringLiteral("Nome do Profissional"),
                                          QLatin1String(nome));
        return std::tuple{c, b, n};
    };
    // The tuple comes back as code edit, button, name edit. Both edits have the same type, so
    // swapping them in the tie would still compile and would leave each pointer on the wrong
    // control.
    std::tie(dbeCD_PROF_RX, btnBusca_Profissional_Rx, dbePROFISSIONAL_RX) =
        vinculo("pnVinculoRx", "dbeCD_PROF_RX", "CD_RX_PROF", QStringLiteral("Profissional Radiologia"),
                "btnBusca_Profissional_Rx", "dbePROFISSIONAL_RX", "PROFISSIONAL_RX");
    btnBusca_Profissional_Rx->setHint(QStringLiteral("Pesquisar profissionais de radiologia"));
    // Kept in a field, like the laboratory caption below, so that PreparaTela can hide it together
    // with the row it heads.
    lblVinculoAmbulatorio = tsVinculos->add<web::Label>(QStringLiteral("lblVinculoAmbulatorio"),
                                                        QStringLiteral("Vínculo com Profissional de Saúde"));
    std::tie(dbeCD_MEDICO, btnBuscaProfissional, dbeMEDICO) =
        vinculo("pnVinculoAmbulatorio", "dbeCD_MEDICO", "CD_MEDICO", QStringLiteral("Profissional de Saúde"),
                "btnBuscaProfissional", "dbeMEDICO", "MEDICO");
    lblVinculoLaboratorio = tsVinculos->add<web::Label>(QStringLiteral("lblVinculoLaboratorio"),
                                                        QStringLiteral("Vínculo com Profissional de Laboratório"));
    std::tie(dbeCD_PROF, btnBuscaProfLaboratorio, dbePROFISSIONAL) =
        vinculo("pnVinculoLaboratorio", "dbeCD_PROF", "CD_PROF", QStringLiteral("Profissional de Laboratório"),
                "btnBuscaProfLaboratorio", "dbePROFISSIONAL", "PROFISSIONAL");
}

void TfrmUsuarios::MontaCertificado()
{
    tsCertificado =
        pgcPermissoes->addSheet(QStringLiteral("tsCertificado"), QStringLiteral("Certificação Digital (AI)"));
    // The certificate lives in a dataset of its own, so its edits need this source instead of
    // dsCadastro.
    dsUser_Cert = create<web::DataSource>(QStringLiteral("dsUser_Cert"), dm()->cdsUser_Cert);
    // What the certificate says of itself: shown, never typed.
    auto campo = [this](const char *coluna, const char *rotulo) {
        // The temporary page object is bound to dsUser_Cert, which makes Campo create the edit on
        // the certificate's columns rather than on the user's.
        return TPaginaRegistro(dsUser_Cert)
            .Campo(*tsCertificado, QLatin1String(coluna), QString::fromUtf8(rotulo), TagControle::SomenteLeitura);
    };
    dbeCR_NOME_RAZAO = campo("CR_NOME_RAZAO", "Titular");
    dbeCR_SERIAL = campo("CR_SERIAL", "Serial");
    dbeCR_CPF_CNPJ = campo("CR_CPF_CNPJ", "CPF/CNPJ");
    dbeCR_VENCIMENTO = campo("CR_VENCIMENTO", "Validade");
    dbeCR_CERTIFICADORA = campo("CR_CERTIFICADORA", "Certificadora");
    auto *pnCertificado = tsCertificado->add<web::Panel>(QStringLiteral("pnCertificado"));
    pnCertificado->setLayout(web::Layout::Row);
    btnLocalizarCertificado = pnCertificado->add<web::BitButton>(QStringLiteral("btnLocalizarCertificado"),
                                                                 QStringLiteral("Localizar Certificado"));
    btnLocalizarCertificado->setIcon(QStringLiteral("bs-certificado"));
    btnLocalizarCertificado->setTag(TagControle::BotaoDaEdicao);
    btnLimpaCertificado = pnCertificado->add<web::BitButton>(QStringLiteral("btnLimpaCertificado"),
                                                             QStringLiteral("Remover Certificado"));
    btnLimpaCertificado->setIcon(QStringLiteral("bs-cancelar"));
    btnLimpaCertificado->setTag(TagControle::BotaoDaEdicao);
    // Shown by "Localizar" for one file: while hidden, the session takes no upload.
    uplArquivo = tsCertificado->add<web::FilteredUpload>(QStringLiteral("uplArquivo"));
    uplArquivo->setMaxBytes(TamanhoMaximoCertificado);
    uplArquivo->setVisible(false);
}

void TfrmUsuarios::MontaHorario()
{
    tsHorarioTrabalho =
        pgcPermissoes->addSheet(QStringLiteral("tsHorarioTrabalho"), QStringLiteral("Horário de Trabalho"));
    auto *gbHorario = tsHorarioTrabalho->add<web::GroupBox>(QStringLiteral("gbHorario"));
    gbHorario->setText(QStringLiteral("Intervalo de Horário de Trabalho "));
    gbHorario->setLayout(web::Layout::Row);
    dbeHoraDe = gbHorario->add<web::DBEdit>(QStringLiteral("dbeHoraDe"), dsCadastro, QStringLiteral("HORA_DE"));
    dbeHoraDe->setLabel(QStringLiteral("De: "));
    dbeHoraAte = gbHorario->add<web::DBEdit>(QStringLiteral("dbeHoraAte"), dsCadastro, QStringLiteral("HORA_ATE"));
    dbeHoraAte->setLabel(QStringLiteral("Até: "));
    // Both ends of the interval share one mask and so one shape, such as 08:30.
    for (web::DBEdit *hora : {dbeHoraDe, dbeHoraAte})
        hora->setInputMask(QStringLiteral("99:99"));
    auto *gbDias = tsHorarioTrabalho->add<web::GroupBox>(QStringLiteral("gbDias"));
    gbDias->setText(QStringLiteral("Dias da Semana "));
    gbDias->setLayout(web::Layout::Row);
    const std::pair<const char *, const char *> dias[] = {{"FLG_SEG", "Segunda-Feira"}, {"FLG_TER", "Terça-Feira"},
                                                          {"FLG_QUA", "Quarta-Feira"},  {"FLG_QUI", "Quinta-Feira"},
                                                          {"FLG_SEX", "Sexta-Feira"},   {"FLG_SAB", "Sábado"},
                                                          {"FLG_DOM", "Domingo"}};
    // Each day is one S/N column of the user's row, and the control is named after it: FLG_SEG
    // gives chFLG_SEG. No pointer is kept, as the binding alone loads and saves the value.
    for (const auto &[coluna, dia] : dias) {
        auto *c = gbDias->add<web::DBCheckBox>(QStringLiteral("ch") + QLatin1String(coluna), dsCadastro,
                                               QLatin1String(coluna), UsuarioSim, UsuarioNao);
        c->setText(QString::fromUtf8(dia));
    }
}

// ---- showing ----

QString TfrmUsuarios::OpcaoDireitos() const
{
    // Each module of the health system grants this screen's buttons under an option of
    // its own; this module knows its own.
    return vModulo.trimmed() == QLatin1String("BS") ? QStringLiteral("Bs_Usuario") : QString();
}

// Adapts the screen to the module and loads what does not depend on the chosen user: the units,
// the menu's rights and the profiles. MostraRegistro later puts the marks of one user on these
// lists, so they have to be loaded before a record is shown.
void TfrmUsuarios::PreparaTela()
{
    // The form is reused within the session, so the search of an earlier opening is dropped here.
    vPesquisa = {};
    // The module only takes away: what the rights hid stays hidden under "MENU" too.
    if (!ModuloCompleto())
        for (web::Control *c : std::initializer_list<web::Control *>{
                 btnIncluir, btnExcluir, chAtivo, lblSenha, edSenha, lblConfirma, edConfirma, lblVinculoAmbulatorio,
                 dbeCD_MEDICO, btnBuscaProfissional, dbeMEDICO, lblVinculoLaboratorio, dbeCD_PROF,
                 btnBuscaProfLaboratorio, dbePROFISSIONAL, tsUnidades})
            c->setVisible(false);
    // The units sheet is the preferred start, but the loop above may just have hidden it; the next
    // call then moves to the first sheet still visible.
    pgcPermissoes->setActivePage(tsUnidades);
    AtivaPaginaVisivel();

    TdmLista *listas = dmLista();
    // This load brings units without any user's marks; MarcaUnidades sets them for each record
    // shown.
    dm()->Carrega(*listas->cdsLisUnid, TUsuario_Unidade::Class().Get_SQL(TUsuario_Unidade::UnidadesAtivas));
    listas->cdsLisUnid->setIndexFieldNames(QStringLiteral("CD_UNIDADE"));
    if (vMenuPrincipal)
        m_direitos.Monta(*vMenuPrincipal, vDireitosAvulsos);
    dm()->Carrega(*listas->cdsLisPerf, TUsuarios::Class().Get_SQL(TUsuarios::Perfis));
}

void TfrmUsuarios::AposMostrar()
{
    // Whatever an earlier opening left in the combo and on the list.
    cbFiltro->setItemIndex(0);
    // Moving the combo back does not by itself lift the filter from the rows, so it is switched
    // off separately.
    cdsLista->setFiltered(false);
    // Where users cannot be made, the screen is for the users there are: listed at once.
    if (!btnIncluir->isVisible())
        btnPesquisaClick();
}

// Keeps the current sheet if it is visible, otherwise takes the first visible one in creation
// order. With no sheet visible it changes nothing. Call it after every change of a sheet's
// visibility, or the page control may stay on a hidden sheet.
void TfrmUsuarios::AtivaPaginaVisivel()
{
    if (pgcPermissoes->activePage() && pgcPermissoes->activePage()->isVisible())
        return;
    for (web::TabSheet *folha : pgcPermissoes->sheets())
        if (folha->isVisible()) {
            pgcPermissoes->setActivePage(folha);
            return;
        }
}

// ---- search, filter and list ----

void TfrmUsuarios::CarregaLista(const QString &Texto)
{
    const int filtro = std::clamp(cbFiltro->itemIndex(), 0, int(std::size(Filtros)) - 1);
    // Kept for the users listing, which runs the same search again.
    vPesquisa.SQL = TUsuarios::Class().Get_SQL(Filtros[filtro].TipoSQL);
    // The wildcards on both sides find the text anywhere in the login: "ana" is sent as "%ana%"
    // and matches "mariana". An empty search box gives "%%", which matches any login that is not
    // null. Sent as a parameter, the text never becomes part of the SQL.
    vPesquisa.Parametros = {{QStringLiteral("NOME"), QStringLiteral("%") + Texto + QStringLiteral("%")},
                            {QStringLiteral("OPCAO"), OpcaoModulo()}};
    dm()->Carrega(*cdsLista, vPesquisa.SQL, vPesquisa.Parametros);
}

// Narrows the rows of the last search without asking the database again, so it cannot bring in
// rows that search did not fetch; the next search uses the entry's own query.
void TfrmUsuarios::cbFiltroChange()
{
    const int filtro = std::clamp(cbFiltro->itemIndex(), 0, int(std::size(Filtros)) - 1);
    const QString expressao = QString::fromLatin1(Filtros[filtro].Expressao);
    // Either call goes back to the first row shown, and the record page follows it.
    if (expressao.isEmpty()) {
        cdsLista->setFiltered(false);
    } else {
        cdsLista->setFilter(expressao);
        cdsLista->setFiltered(true);
    }
    // The position and the navigation buttons depend on the rows left, so both are refreshed after
    // the filter has changed.
    MostraPosicao(*cdsLista, *lblRegistro);
    MostraNavegacao();
    // A filter that leaves no row leaves no user to change either.
    if (!TemLinhas(*cdsLista))
        Edicao().close();
}

// Brings the page in line with the row just chosen. Units and rights are marked from cdsLista, and
// the visibility of the rights sheet is settled before a sheet is activated.
void TfrmUsuarios::MostraRegistro()
{
    const bool ativo = !CampoEmBranco(Edicao(), "SENHA");
    chAtivo->setChecked(ativo);
    // The edits stay empty: a stored password is never shown.
    for (web::Control *c : std::initializer_list<web::Control *>{lblSenha, edSenha, lblConfirma, edConfirma})
        c->setVisible(ativo && ModuloCompleto());
    // The certificate of the user looked at before never shows with this one; "Alterar"
    // reads this one's.
    dm()->cdsUser_Cert->close();
    uplArquivo->setVisible(false);
    MarcaUnidades();
    m_direitos.MarcaTitular(*cdsLista, vModulo.trimmed());
    // A user with a profile has the profile's rights, none of his own to show.
    tsPermissoes->setVisible(CampoEmBranco(*cdsLista, "CD_PERFIL"));
    // dblCD_PERFILChange may have hidden the whole page control for the previous user, so it is
    // shown again for this one.
    pgcPermissoes->setVisible(true);
    AtivaPaginaVisivel();
}

// Works in two passes: every unit is set to "N", then each link of the user sets its unit to "S".
// With units 1, 2 and 3 and links to 1 and 3, the marks go from N, N, N to S, N, S. Without the
// first pass the marks of the user shown before would remain. cdsLisUnid is not among the datasets
// saved, so the marks themselves are never stored.
void TfrmUsuarios::MarcaUnidades()
{
    data::ClientDataSet &unidades = *dmLista()->cdsLisUnid;
    if (!unidades.isActive())
        return;
    // Keeps the grid from following the cursor through both loops; the enableControls at the end
    // must match it, or the grid stays frozen.
    unidades.disableControls();
    for (unidades.first(); !unidades.eof(); unidades.next()) {
        unidades.edit();
        DefineNoUsuario(unidades, "PERMISSAO", UsuarioNao);
        unidades.post();
    }
    // A general-purpose reader of the data module, closed before its command is replaced and again
    // after use, so that no result is left open in it.
    data::ClientDataSet &leitor = *dm()->cdsGet_Values;
    leitor.close();
    leitor.setCommandText(TUsuario_Unidade::Class().Get_SQL(TipoSQL::PorChave));
    leitor.params()
        .paramByName(QStringLiteral("CODIGO"))
        .setValue(cdsLista->fieldByName(QStringLiteral("CODIGO"))->value());
    leitor.open();
    for (; !leitor.eof(); leitor.next()) {
        // A link whose unit is not in the loaded list has no row to mark and is passed over;
        // GravaUnidades leaves such a link as it is.
        if (!unidades.locate(QStringLiteral("CD_UNIDADE"), leitor.fieldByName(QStringLiteral("CD_UNIDADE"))->value()))
            continue;
        unidades.edit();
        DefineNoUsuario(unidades, "PERMISSAO", UsuarioSim);
        unidades.post();
    }
    leitor.close();
    unidades.first();
    unidades.enableControls();
    dbgUnidades->refresh();
}

// ---- change ----

void TfrmUsuarios::PreparaAlteracao()
{
    // MostraRegistro closed this dataset, so the certificate is read only once a change begins,
    // for the user the list stands on.
    dm()->Carrega(*dm()->cdsUser_Cert, TUsuario_certificado::Class().Get_SQL(TipoSQL::PorChave),
                  {{QStringLiteral("CD_USUARIO"), cdsLista->fieldByName(QStringLiteral("CODIGO"))->value()}});
    // The login is never changed; nor may the list move under the row being changed.
    dbeNOME->setEnabled(false);
    cbFiltro->setEnabled(false);
    // The login has just been disabled, so the full name is the first field that can be typed in.
    dbeNOMECOMPLETO->setFocus();
}

// Changes the marks held by the helper; the rights rows are written from them in PreparaGravacao.
void TfrmUsuarios::btnTodasAcoesClick()
{
    m_direitos.Todas();
}

void TfrmUsuarios::btnNenhumaAcaoClick()
{
    m_direitos.Nenhuma();
}

void TfrmUsuarios::dblCD_PERFILChange()
{
    // Reads the record being edited, where the new choice already is; the list row, which
    // MostraRegistro uses, still has the old profile.
    tsPermissoes->setVisible(CampoEmBranco(Edicao(), "CD_PERFIL"));
    // The lower pages show while their units or rights tab does: in a module without the
    // units tab, a profile chosen hides them all.
    pgcPermissoes->setVisible(tsUnidades->isVisible() || tsPermissoes->isVisible());
    AtivaPaginaVisivel();
}

// Clearing the field in code is not a choice made in the combo, so the visibility steps of
// dblCD_PERFILChange are repeated here.
void TfrmUsuarios::btnRemoverPerfilClick()
{
    // Leaves the column null instead of an empty text, the state of a user who never had a
    // profile.
    Edicao().fieldByName(QStringLiteral("CD_PERFIL"))->clear();
    tsPermissoes->setVisible(true);
    // No condition is needed as in dblCD_PERFILChange, since the rights sheet has just become
    // visible.
    pgcPermissoes->setVisible(true);
    AtivaPaginaVisivel();
}

void TfrmUsuarios::btnBusca_Profissional_RxClick()
{
    // The last argument is the field of the record being edited, given so that the chosen code can
    // be stored there.
    PesquisaCampoSimples(QStringLiteral("Profissionais de radiologia"), QStringLiteral("RX_PROFISSIONAL"),
                         QStringLiteral("CD_RX_PROF"), QStringLiteral("DE_RX_PROF"),
                         *Edicao().fieldByName(QStringLiteral("CD_RX_PROF")));
}

// ---- save ----

bool TfrmUsuarios::ConfereRegistro()
{
    // The base's checks come first and a failure ends the test, so the full name is looked at only
    // when the login has passed.
    if (!TfrmCadastroBase::ConfereRegistro())
        return false;
    if (!CampoEmBranco(Edicao(), "NOMECOMPLETO"))
        return true;
    MostraMensagem(QStringLiteral("O Nome do usuário é obrigatório!"), TipoMensagem::Alerta);
    dbeNOMECOMPLETO->setFocus();
    return false;
}

// Posts the user's row, then prepares units, rights and certificate as pending changes in their
// own datasets. Nothing goes to the database from the lines shown here: the returned list tells
// the base what to save together.
TListaDataSets TfrmUsuarios::PreparaGravacao()
{
    Tdm *d = dm();
    data::ClientDataSet &usuario = Edicao();
    // Every save lifts a pending forced password change. SENHA is not touched: the save
    // writes only what changed, and the stored password is never rewritten.
    EditaRegistro(usuario);
    DefineNoUsuario(usuario, "FLG_VERIFICAR_SENHA", UsuarioNao);
    // Turns an empty or blank code into null. The isNull test leaves a field that is already null
    // alone, so it is not recorded as changed.
    if (CampoEmBranco(usuario, "CD_MEDICO") && !usuario.fieldByName(QStringLiteral("CD_MEDICO"))->isNull())
        usuario.fieldByName(QStringLiteral("CD_MEDICO"))->clear();
    GravaRegistro(usuario);

    // Read after the row is posted; the same code keys the rights and unit rows below.
    const QVariant codigo = usuario.fieldByName(QStringLiteral("CODIGO"))->value();
    const QString modulo = vModulo.trimmed();
    // Loads the stored rights even when the user has a profile, so that the dataset returned below
    // holds this user's rows and not those of an earlier save.
    d->Carrega(*d->cdsUsuPerm, TPermissao::Class().Get_SQL(TPermissao::DoUsuarioNoModuloOuGerais),
               {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("MODULO"), modulo}});
    // A user with a profile takes the profile's rights: the clean-up that follows his row
    // deletes his own, in this same save, so that a save that fails keeps them. (Deleting
    // them here too would leave those deletes nothing to find.)
    if (CampoEmBranco(usuario, "CD_PERFIL"))
        m_direitos.Grava(*d->cdsUsuPerm, codigo, modulo);
    GravaUnidades(codigo);
    GravaRegistro(*d->cdsUser_Cert);
    // The user's row leads the list because the clean-up of a profile user's own rights follows
    // it.
    return {&usuario, d->cdsUsuUnid, d->cdsUsuPerm, d->cdsUser_Cert};
}

// Compares marks with stored links and records only the differences. With links to 1 and 2 and
// marks on 2 and 3, it appends 3, deletes 1 and leaves 2 untouched. Where the units sheet is
// hidden, the marks are still those MarcaUnidades set from the links, so nothing changes.
void TfrmUsuarios::GravaUnidades(const QVariant &Codigo)
{
    Tdm *d = dm();
    data::ClientDataSet &linhas = *d->cdsUsuUnid;
    data::ClientDataSet &unidades = *dmLista()->cdsLisUnid;
    // Comes before the check on the unit list because PreparaGravacao returns this dataset in any
    // case, and it must hold this user's links.
    d->Carrega(linhas, TUsuario_Unidade::Class().Get_SQL(TipoSQL::PorChave), {{QStringLiteral("CODIGO"), Codigo}});
    if (!unidades.isActive())
        return;
    unidades.disableControls();
    for (unidades.first(); !unidades.eof(); unidades.next()) {
        const QVariant unidade = unidades.fieldByName(QStringLiteral("CD_UNIDADE"))->value();
        linhas.first();
        const bool tem = linhas.locate(QStringLiteral("CD_UNIDADE"), unidade);
        const bool marcada = TextoDoUsuario(unidades, "PERMISSAO") == UsuarioSim;
        // Rows already as marked are not written again (nor audited).
        if (marcada && !tem) {
            linhas.append();
            DefineNoUsuario(linhas, "CODIGO", Codigo);
            DefineNoUsuario(linhas, "CD_UNIDADE", unidade);
            linhas.post();
        } else if (!marcada && tem) {
            // Deletes the current row, which is the right one only because the locate above
            // succeeded and nothing has moved the cursor since.
            linhas.deleteRecord();
        }
    }
    unidades.first();
    unidades.enableControls();
}

// Runs once the user is stored, so no failure here may look like a failed save: each one ends as a
// logged reason and a notice. A user without a password, or without an id in the document service,
// has nothing to send.
void TfrmUsuarios::AposGravar()
{
    const data::DataSet &usuario = Edicao();
    const QString guardada = TextoDoUsuario(usuario, "SENHA");
    const QVariant id = usuario.fieldByName(QStringLiteral("ID_VERQALIS"))->value();
    if (guardada.trimmed().isEmpty() || id.isNull())
        return;
    // Declared outside the try so that the password is still at hand to be masked from the reason,
    // even when the sending throws.
    QString senha;
    TRecusaSenha recusa;
    try {
        // SENHA holds encrypted text, turned back into the typed password with the key from the
        // configuration. If the result is empty nothing is sent, recusa stays unset and the method
        // ends quietly.
        senha = TEvCriptografa(uMM()->Config().Cripto.ChaveSenha).CriptoBinToText(guardada);
        if (!senha.isEmpty())
            recusa = EnviaSenhaUsuario(id.toLongLong(), senha);
    } catch (const web::Abort &) {
        // Stands ahead of the general handler so that an abort goes on to the caller instead of
        // being shown as a refusal.
        throw;
    } catch (const std::exception &e) {
        // An exception is treated like a refusal returned by the service, so both take the same
        // path below.
        recusa = QString::fromUtf8(e.what());
    }
    if (!recusa)
        return;
    // The user was saved; the service learns the password at the next save. The reason
    // may quote what the service echoed: the password never goes on.
    const QString motivo = OcultaSegredos(*recusa, {senha});
    // The two-argument arg() fills both places in one pass, so a "%1" inside the reason is not
    // replaced in turn. The log names the user by code, not by login.
    qCWarning(logUsuarios).noquote() << QStringLiteral(
                                            "A senha do usuário %1 não foi enviada ao serviço de documentos: %2")
                                            .arg(TextoDoUsuario(usuario, "CODIGO"), motivo);
    // The reason is added only when it has visible text, which avoids a "Motivo:" with nothing
    // after it.
    AvisaGravacao(QStringLiteral("Registro salvo, mas a senha não foi enviada ao Verqalis.") +
                  (motivo.trimmed().isEmpty() ? QString() : QStringLiteral("\n\nMotivo: ") + motivo));
}

// ---- the bar ----

void TfrmUsuarios::btnBloquearClick()
{
    if (!TemLinhas(*cdsLista))
        return;
    // A profile has no password of its own and is never inactive.
    if (TextoDoUsuario(*cdsLista, "FLG_PERFIL") != UsuarioSim && CampoEmBranco(*cdsLista, "SENHA")) {
        MostraMensagem(QStringLiteral("Este usuário encontra-se inativo. Não será possível alterar suas permissões!"),
                       TipoMensagem::Alerta);
        return;
    }
    // Any answer other than 6 leaves the user as he was.
    if (Confirmacao(QStringLiteral("Deseja realmente forçar a troca de senha desse usuário?")) != 6)
        return;
    // Loads the list's current row into the edit dataset first, so that the flag goes to the user
    // selected now.
    CarregaRegistro();
    Edicao().edit();
    // A third value beside "S" and "N". It lasts until the next ordinary save of this user, where
    // PreparaGravacao writes "N".
    DefineNoUsuario(Edicao(), "FLG_VERIFICAR_SENHA", QStringLiteral("T"));
    Edicao().post();
    // Saves the user's row alone and without PreparaGravacao, which would set the flag straight
    // back to "N".
    AplicaAtualizacoes({&Edicao()});
}

void TfrmUsuarios::btnImprimirClick()
{
    // Rows in the list also mean that CarregaLista has filled vPesquisa since the screen opened,
    // so there is a search to repeat.
    if (!TemLinhas(*cdsLista)) {
        MostraMensagem(QStringLiteral("Nada a imprimir"), TipoMensagem::Informacao);
        return;
    }
    // The listing runs the last search again, with the values it was run with.
    TfimpUsuarios *listagem = fimpUsuarios();
    listagem->_SQL = vPesquisa.SQL;
    listagem->_Parametros = vPesquisa.Parametros;
    listagem->showModal();
}

// Gives each web session its own form, and null when the caller runs outside a session.
TfrmUsuarios *frmUsuarios()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmUsuarios>() : nullptr;
}
