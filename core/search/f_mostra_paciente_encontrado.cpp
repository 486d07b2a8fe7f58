/*
 * Shows the patients in cdsMostra one at a time on four pages of read-only controls and can import
 * the one shown into the patient being registered. The constructor builds the controls from the
 * tables below, all bound to dsMostra, and connects the events. Opening cdsMostra records whether
 * its first row is flagged FLG_FLUTUANTE; each scroll, and each showing of the form, then
 * refreshes the counter and decides whether the import button appears. An import reads the patient
 * again by NMATRICULA into the form's own cdsPaciente, and CopiaPaciente writes it into the data
 * module's cdsPaciente, which must already be in insertion or edit. Nothing is posted here.
 */
#include "core/search/f_mostra_paciente_encontrado.h"

#include "core/data/u_dm_principal.h"
#include "core/registers/u_lista_grid.h"
#include "core/routines/u_listas_paciente.h"
#include "core/routines/u_mensagens.h"
#include "core/routines/u_trata_erros.h"
#include "platform/data/error.h"
#include "platform/web/dbcontrols/choice_controls.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/session.h"
#include "tables/u_classe_cadsocial.h"

#include <QSet>

#include <iterator>

namespace {

// The kind picks the control and its name prefix in TConstrutor::Campos: dbe for an edit, dtp for
// a date picker, dbc with a lbl label for a combo box, dbm for a memo.
enum class TTipo { Texto, Data, Lista, Memo };

// One read-only data control: its caption, column and kind; a list's items, or an edit's
// mask.
struct TCampo {
    // Captions carry accents and are decoded as UTF-8; columns and masks must stay plain ASCII,
    // since they are read as Latin-1.
    const char *rotulo;
    const char *coluna;
    // The defaults let a plain text column be written as just its caption and column, as in
    // {"Nome", "NOME"}.
    TTipo tipo = TTipo::Texto;
    QStringList itens = {};
    const char *mascara = "";
};

// A check box of the last page: the values of ticked and not ticked.
struct TMarca {
    const char *rotulo;
    const char *coluna;
    // The pair must match what the column stores: some columns hold S and N, others T and F.
    const char *marcado;
    const char *desmarcado;
};

const QStringList Sexos = {QStringLiteral("M"), QStringLiteral("F")};
// The order here is the order on the page. The constructor places the first two entries, then the
// FLG_FLUTUANTE check box, then the rest, so an entry inserted before NOME also moves what stands
// ahead of that box.
const TCampo DadosPessoais[] = {
    {"Matrícula", "NMATRICULA"},
    {"Nome", "NOME"},
    {"Sexo", "SEXO", TTipo::Lista, Sexos},
    {"Nascimento", "DATANASCIMENTO", TTipo::Data},
    {"Nº Cartão SUS", "NCARTAO"},
    {"Nome do Pai", "PAI"},
    {"Nº Convenio", "NUM_CONVENIO"},
    {"Raça/Cor", "RACA"},
    {"Nome da Mãe", "MAE"},
    {"Situação Familiar/Conjugal", "SCONJUGAL", TTipo::Lista, SituacoesConjugais},
    {"Etnia", "DE_ETNIA"},
    {"Cônjuge", "CONJUGE"},
    {"Religião", "RELIGIAO"},
    {"Estado Civil", "ESTADO_CIVIL", TTipo::Lista, EstadosCivis},
    {"Profissão", "PROFISSAO"},
    {"Empresa", "EMPRESA"},
    {"Telefone/Fax Empresa", "EMPRESA_FONE"},
    {"Nome Social", "ESUS_APELIDO"},
    {"Fone Celular", "CELULAR"},
    {"Fone Residencial", "FONE"},
    {"Prontuário Fisico", "USOMUN"},
    {"Convênio", "CONVENIO"},
    {"Plano", "DE_PLANO"},
    {"Validade", "CONV_CARTEIRA_VALIDADE", TTipo::Data},
    {"Admissão", "CONV_CARTEIRA_ADM", TTipo::Data},
};

// USOMUN is also on the first page, where its control is dbeUSOMUN; the one built from this table
// is therefore dbeUSOMUN_2.
const TCampo Domicilio[] = {
    {"Logradouro", "ENDERECO"},
    {"Número", "NUMERO"},
    {"Complemento", "COMPLEMENTO"},
    {"Bairro", "BAIRRO"},
    {"CEP", "CEP"},
    {"Município", "MUNICIPIO"},
    {"UF", "UF"},
    {"Segmento", "SEGMENTO"},
    {"Área", "AREA"},
    {"Microárea", "MICROAREA"},
    {"Família", "FAMILIA"},
    {"Uso Municipal", "USOMUN"},
    {"Unidade de Origem", "NOMEFANTASIA"},
    {"Chegada", "DTCHEGADA", TTipo::Data},
    {"Mudança/Saída", "DTMUDANCA", TTipo::Data},
};

// NCARTAO repeats the first page and NACIONALIDADE appears twice in this table, so their later
// controls get the _2 suffix. DTNATURALIZACAO is shown as text under a date mask, not in a date
// picker.
const TCampo Documentacao[] = {
    {"RG (Identidade)", "RG"},
    {"UF", "UFRG"},
    {"Emissão", "DTEMRG", TTipo::Data},
    {"CPF", "CPF", TTipo::Texto, {}, "999.999.999-99"},
    {"PIS/PASEP", "PIS"},
    {"Nacionalidade", "NACIONALIDADE"},
    {"Data Chegada", "DTCHEGADABRASIL", TTipo::Data},
    {"Naturalização", "DTNATURALIZACAO", TTipo::Texto, {}, "99/99/9999"},
    {"Nº Port. (Naturalização)", "PORTNATURA"},
    {"Naturalidade", "NATURALIDADE"},
    {"UF", "NATURALIDADE_UF"},
    {"Tipo de Certidao", "CD_TIPOIDENT"},
    {"Nº Certidão (Novo Padrão)", "NCERTIDAO"},
    {"Livro", "LIVRO"},
    {"Folha", "FOLHA"},
    {"Termo", "TERMO"},
    {"Distrito da Certidão", "DISTCERTNASCIMENTO"},
    {"Comarca", "COCERTNASCIMENTO"},
    {"Emissão", "DTEMCERTIDAO", TTipo::Data},
    {"Carteira Trabalho", "CARTTRABALHO"},
    {"Série", "SERIE"},
    {"UF", "UFCARTEIRA"},
    {"Data Emissão", "DTEMCARTEIRA", TTipo::Data},
    {"Título Eleitor", "TITULOELEITOR"},
    {"Zona", "ZONA"},
    {"Seção", "SECAO"},
    {"CNS (Cartão SUS)", "NCARTAO"},
    {"País de Origem", "NACIONALIDADE"},
};

const TMarca Deficiencias[] = {
    {"Auditiva", "DEF_AUDITIVA", "S", "N"},
    {"Visual", "DEF_VISUAL", "S", "N"},
    {"Intelectual/Cognitiva", "DEF_MENTAL", "S", "N"},
    {"Física", "DEF_FISICA", "S", "N"},
    {"Outra", "DEF_OUTRA", "S", "N"},
};

// The two value pairs are mixed in this list, so a new line needs the pair of its own column, not
// that of the line above: HIPERTENSO uses T and F, ESUS_ACAMADO uses S and N.
const TMarca FatoresDeRisco[] = {
    {"Hipertensão Arterial", "HIPERTENSO", "T", "F"},
    {"Insulinodependente", "INSULINA", "T", "F"},
    {"Diabetes", "DIABETICO", "T", "F"},
    {"Paciente Acamado", "ESUS_ACAMADO", "S", "N"},
    {"Paciente Domiciliado", "ESUS_DOMICILIADO", "S", "N"},
    {"Paciente Cardíaco", "CARDIACO", "S", "N"},
    {"Paciente Epiléptico", "EPILETICO", "S", "N"},
    {"Morador de Rua", "ESUS_MORADOR_RUA", "S", "N"},
    {"Infartado", "INFARTADO", "S", "N"},
    {"Tem outras Coronariopatias", "OUTRAS_CORONARIOPATIAS", "T", "F"},
    {"Tem ou Teve Câncer", "ESUS_CANCER", "S", "N"},
    {"Doença Renal (Hemodiálise)", "HEMODIALISE", "T", "F"},
    {"Amputado (por Diabetes)", "AMPUTADO", "S", "N"},
    {"DPOC/Asma", "FLG_DPOC", "T", "F"},
    {"Teve AVC", "AVC", "T", "F"},
    {"Transtorno Mental", "SMENTAL", "T", "F"},
    {"Tuberculose", "TUBERCULOSE", "T", "F"},
    {"Hanseníase", "HANSENIASE", "T", "F"},
    {"Tabagismo", "FUMANTE", "T", "F"},
    {"Alcoolismo", "FLG_ALCOOLISMO", "S", "N"},
    {"Dependência Química", "FLG_DEP_QUIMICO", "T", "F"},
    {"Sedentarismo", "SEDENTARIO", "T", "F"},
    {"Sobrepeso/Obesidade", "OBESO", "T", "F"},
    {"Faz uso de Psicotrópicos", "PSICOTROPICO", "T", "F"},
};

// The columns the record being registered keeps: its number and kind, and what says when
// and by whom it was registered and changed.
const QStringList ColunasMantidas = {QStringLiteral("NMATRICULA"),      QStringLiteral("FLG_FLUTUANTE"),
                                     QStringLiteral("DATAMATRICULA"),   QStringLiteral("DT_ALTEROU"),
                                     QStringLiteral("USUARIO_ALTEROU"), QStringLiteral("CD_UNIDADE_ALTEROU"),
                                     QStringLiteral("NMATRICULA_ANT"),  QStringLiteral("FLG_REVISAO")};

// Builds the controls of one page, each named by its kind and column ("dbeNOME"); a column
// shown twice gets "_2" on its second control.
class TConstrutor {
public:
    TConstrutor(web::DataSource *fonte) : m_fonte(fonte) {}

    // Takes a pointer and a count so that a slice of a table, or a single local entry, can be
    // built as well as a whole table. The controls are added in the order of the entries.
    void Campos(web::Container *pagina, const TCampo *campos, size_t quantos)
    {
        for (size_t i = 0; i < quantos; ++i) {
            const TCampo &c = campos[i];
            const QString coluna = QString::fromLatin1(c.coluna);
            const QString rotulo = QString::fromUtf8(c.rotulo);
            switch (c.tipo) {
            case TTipo::Texto: {
                auto *e = pagina->add<web::DBEdit>(Nome("dbe", coluna), m_fonte, coluna);
                e->setLabel(rotulo);
                e->setReadOnly(true);
                // Tests the first character: the default empty mask leaves the edit without one.
                if (*c.mascara)
                    e->setInputMask(QString::fromLatin1(c.mascara));
                break;
            }
            case TTipo::Data: {
                auto *d = pagina->add<web::DBDateTimePicker>(Nome("dtp", coluna), m_fonte, coluna);
                d->setLabel(rotulo);
                d->setReadOnly(true);
                break;
            }
            case TTipo::Lista: {
                // The combo box gets its caption from a separate label, tied to it by
                // setFocusControl below, where the other kinds take theirs through setLabel.
                auto *l = pagina->add<web::Label>(Nome("lbl", coluna), rotulo);
                auto *combo = pagina->add<web::DBComboBox>(Nome("dbc", coluna), m_fonte, coluna);
                combo->setItems(c.itens);
                combo->setReadOnly(true);
                l->setFocusControl(combo);
                break;
            }
            case TTipo::Memo: {
                auto *m = pagina->add<web::DBMemo>(Nome("dbm", coluna), m_fonte, coluna);
                m->setLabel(rotulo);
                m->setReadOnly(true);
                break;
            }
            }
        }
    }

    void Marcas(web::Container *grupo, const TMarca *marcas, size_t quantas)
    {
        for (size_t i = 0; i < quantas; ++i)
            Marca(grupo, marcas[i]);
    }

    void Marca(web::Container *grupo, const TMarca &m)
    {
        const QString coluna = QString::fromLatin1(m.coluna);
        auto *c = grupo->add<web::DBCheckBox>(Nome("chk", coluna), m_fonte, coluna, QString::fromLatin1(m.marcado),
                                              QString::fromLatin1(m.desmarcado));
        c->setText(QString::fromUtf8(m.rotulo));
        c->setReadOnly(true);
    }

private:
    // Prefix and column together must be unused for the plain name, so dbeX and chkX can stand
    // side by side. The suffix is fixed: a third control of the same kind and column would get the
    // second one's name, so a column may appear at most twice per kind.
    QString Nome(const char *prefixo, const QString &coluna)
    {
        QString nome = QLatin1String(prefixo) + coluna;
        if (m_usados.contains(nome))
            nome += QStringLiteral("_2");
        m_usados.insert(nome);
        return nome;
    }

    web::DataSource *m_fonte;
    // Spans every page, so one builder must serve the whole form; a second one would not know the
    // names already given.
    QSet<QString> m_usados;
};

// Every column of the imported patient but the kept ones into the record being registered.
// All values are checked against the record's fields before the first is written; should a
// field's own handler still refuse one, the values written so far are put back.
void CopiaPaciente(const data::DataSet &origem, data::DataSet &destino)
{
    // Checked before anything is read, since setValue needs a record in insertion or edit.
    if (!destino.isEditing())
        throw data::Error(data::ErrorCode::NotEditing,
                          QStringLiteral("O paciente em cadastro não está em inclusão nem em alteração."));
    // One pending write: the converted value to store and the value to put back if a later write
    // fails.
    struct TCopia {
        data::Field *campo;
        QVariant novo, antigo;
    };
    // First pass: only collects, so a failure in this loop leaves the record untouched.
    std::vector<TCopia> copias;
    for (const data::Field *coluna : origem.fields()) {
        // Skipped in any letter case, so the record keeps its own NMATRICULA and registration data
        // instead of taking the imported patient's.
        if (ColunasMantidas.contains(coluna->fieldName(), Qt::CaseInsensitive))
            continue;
        data::Field *campo = destino.fieldByName(coluna->fieldName());
        if (campo->isCalculated())
            continue; // worked out by the record itself
        // A read-only field stops the whole import rather than being skipped, which would leave a
        // partly copied patient with no notice.
        if (campo->readOnly())
            throw data::Error(data::ErrorCode::ReadOnlyField,
                              QStringLiteral("Field '%1' cannot be modified").arg(campo->displayLabel()));
        // The conversion to the destination field's type happens here, not at the write, so a
        // value it refuses is found before any field changes.
        copias.push_back({campo, campo->convert(coluna->value()), campo->value()});
    }
    try {
        for (const TCopia &c : copias)
            c.campo->setValue(c.novo);
    } catch (...) {
        // Restores every collected field, also those not yet written, for which it is just their
        // present value. If the 12th of 40 writes is refused, 11 fields hold new values and all 40
        // are set back.
        for (const TCopia &c : copias) {
            try {
                c.campo->setValue(c.antigo);
            } catch (...) {
                // the value the record had is put back as far as it goes; the refusal that
                // stopped the import is what the user is told
            }
        }
        // Raises the refusal that began the rollback again; those caught inside the loop are
        // already finished with.
        throw;
    }
}

} // namespace

TfrmMostra_Pacientes_Encontrados::TfrmMostra_Pacientes_Encontrados()
{
    setName(QStringLiteral("frmMostra_Pacientes_Encontrados"));
    setText(QStringLiteral(".: Paciente(s) encontrado(s) com as mesmas características (1º Nome, 1º Nome da Mãe e "
                           "Nascimento)"));
    setSize(768, 553);
    // Created before the controls and the event connections below, which all need it or dsMostra.
    cdsMostra = create<data::ClientDataSet>(QStringLiteral("cdsMostra"));
    dsMostra = create<web::DataSource>(QStringLiteral("dsMostra"), cdsMostra);
    // The form's own copy of the patient to import, not the data module's set of the same name,
    // which holds the record being registered.
    cdsPaciente = create<data::ClientDataSet>(QStringLiteral("cdsPaciente"));

    pgcMostrar = add<web::PageControl>(QStringLiteral("pgcMostrar"));
    tsDadosPessoais = pgcMostrar->addSheet(QStringLiteral("tsDadosPessoais"), QStringLiteral("Dados Pessoais"));
    tsDomicilio = pgcMostrar->addSheet(QStringLiteral("tsDomicilio"), QStringLiteral("Dados do Domicílio"));
    tsDocumentacao = pgcMostrar->addSheet(QStringLiteral("tsDocumentacao"), QStringLiteral("Documentação"));
    tsProgramas = pgcMostrar->addSheet(QStringLiteral("tsProgramas"), QStringLiteral("Programas / Características"));

    // Kept for all four pages, so that a column repeated on a later page gets a distinct name.
    TConstrutor construtor(dsMostra);
    construtor.Campos(tsDadosPessoais, DadosPessoais, 2);
    construtor.Marca(tsDadosPessoais, {"Paciente Flutuante", "FLG_FLUTUANTE", "T", "F"});
    // Continues after the two entries already placed: with 25 in the table, this builds the
    // remaining 23.
    construtor.Campos(tsDadosPessoais, DadosPessoais + 2, std::size(DadosPessoais) - 2);
    construtor.Campos(tsDomicilio, Domicilio, std::size(Domicilio));
    construtor.Campos(tsDocumentacao, Documentacao, std::size(Documentacao));
    gbDeficiencias = tsProgramas->add<web::GroupBox>(QStringLiteral("gbDeficiencias"));
    gbDeficiencias->setText(QStringLiteral("Deficiências:"));
    construtor.Marcas(gbDeficiencias, Deficiencias, std::size(Deficiencias));
    gbFatoresRisco = tsProgramas->add<web::GroupBox>(QStringLiteral("gbFatoresRisco"));
    gbFatoresRisco->setText(QStringLiteral("Fatores de Risco e Doenças Concomitantes:"));
    construtor.Marcas(gbFatoresRisco, FatoresDeRisco, std::size(FatoresDeRisco));
    const TCampo alerta{"Alertas / Informações Importantes", "ALERTA", TTipo::Memo};
    construtor.Campos(tsProgramas, &alerta, 1);

    pnBotoes = add<TUniVelantriPanel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    btnPrimeiro = pnBotoes->add<web::Button>(QStringLiteral("btnPrimeiro"));
    btnPrimeiro->setIcon(QStringLiteral("bs-primeiro"));
    btnAnterior = pnBotoes->add<web::Button>(QStringLiteral("btnAnterior"));
    btnAnterior->setIcon(QStringLiteral("bs-anterior"));
    lblRegistro = pnBotoes->add<web::Label>(QStringLiteral("lblRegistro"), QStringLiteral("0/0"));
    btnProximo = pnBotoes->add<web::Button>(QStringLiteral("btnProximo"));
    btnProximo->setIcon(QStringLiteral("bs-proximo"));
    btnUltimo = pnBotoes->add<web::Button>(QStringLiteral("btnUltimo"));
    btnUltimo->setIcon(QStringLiteral("bs-ultimo"));
    btnImportar = pnBotoes->add<web::Button>(QStringLiteral("btnImportar"), QStringLiteral("Importar"));
    // Hidden until MostraRegistro finds that the row shown may be imported.
    btnImportar->setVisible(false);
    btncancel = pnBotoes->add<web::Button>(QStringLiteral("btncancel"), QStringLiteral("Cancelar"));
    // The modal result alone ends the form, so this button has no click handler here.
    btncancel->setModalResult(web::ModalResult::Cancel);

    shown().connect([this] { UniFormShow(); });
    // The handlers are connected once the label and buttons they change exist.
    cdsMostra->events().afterOpen.connect([this](data::DataSet &) { cdsMostraAfterOpen(); });
    cdsMostra->events().afterScroll.connect([this](data::DataSet &) { MostraRegistro(); });
    // Ties one button to one cursor move, given as a pointer to a DataSet method. The move is
    // captured by value because the handler outlives this call.
    auto navega = [this](web::Button *botao, void (data::DataSet::*move)()) {
        botao->clicked().connect([this, move] {
            if (cdsMostra->isActive())
                (cdsMostra->*move)();
            // Called even when the cursor did not move or the set is closed, so the counter and
            // the import button also follow changes made elsewhere.
            MostraRegistro();
        });
    };
    navega(btnPrimeiro, &data::DataSet::first);
    navega(btnAnterior, &data::DataSet::prior);
    navega(btnProximo, &data::DataSet::next);
    navega(btnUltimo, &data::DataSet::last);
    btnImportar->clicked().connect([this] { btnImportarClick(); });
}

// Records the flag of the first row, where the cursor stands right after opening. It is worked out
// once per opening and scrolling does not change it. An empty set, or one without the column,
// counts as not flagged.
void TfrmMostra_Pacientes_Encontrados::cdsMostraAfterOpen()
{
    const data::Field *flutuante = cdsMostra->findField(QStringLiteral("FLG_FLUTUANTE"));
    m_primeiroFlutuante = !cdsMostra->isEmpty() && flutuante && flutuante->asString() == u"T";
    MostraRegistro();
}

// Each showing starts on the first page. The refresh is needed because PermiteImportar and the
// state of the data module's record can change without cdsMostra scrolling.
void TfrmMostra_Pacientes_Encontrados::UniFormShow()
{
    pgcMostrar->setActivePage(tsDadosPessoais);
    MostraRegistro();
}

// The counter, and "Importar" for the row shown.
void TfrmMostra_Pacientes_Encontrados::MostraRegistro()
{
    MostraPosicao(*cdsMostra, *lblRegistro);
    // The column is looked up only in an open set; a null result, like an empty set, keeps the
    // button hidden.
    const data::Field *flutuante =
        cdsMostra->isActive() ? cdsMostra->findField(QStringLiteral("FLG_FLUTUANTE")) : nullptr;
    const bool linhaFlutuante = flutuante && !cdsMostra->isEmpty() && flutuante->asString() == u"T";
    const Tdm *d = dm();
    // Both the first row and the row shown must be flagged. If the first row has F and the second
    // T, the button stays hidden on both; with T then F, it shows on the first only. The data
    // module's patient must also be open and in insertion or edit, as CopiaPaciente requires.
    btnImportar->setVisible(PermiteImportar && m_primeiroFlutuante && linhaFlutuante && d &&
                            d->cdsPaciente->isActive() && d->cdsPaciente->isEditing());
}

void TfrmMostra_Pacientes_Encontrados::btnImportarClick()
{
    // Tested again at the click, since the button's visibility dates from the last refresh.
    if (!PermiteImportar || !cdsMostra->isActive() || cdsMostra->isEmpty())
        return;
    Tdm *d = dm();
    try {
        TUniClientDataSet &leitor = *d->cdsGet_Data;
        // The reader belongs to the data module and may still hold an earlier query, so it is
        // closed before its command changes.
        leitor.close();
        leitor.setCommandText(TCadsocial::Class().Get_SQL(TipoSQL::PorChave));
        // The parameter is looked up after the command text is set, because it belongs to that
        // statement.
        leitor.params()
            .paramByName(QStringLiteral("NMATRICULA"))
            .setValue(cdsMostra->fieldByName(QStringLiteral("NMATRICULA"))->asInteger());
        // The copy is made from this fresh read by key and not from the row on the screen, so the
        // columns copied are those of this query.
        leitor.OpenSetDataTo(*cdsPaciente);
        CopiaPaciente(*cdsPaciente, *d->cdsPaciente);
    } catch (const web::Abort &) {
        cdsPaciente->close();
        throw;
    } catch (const std::exception &e) {
        // The form stays open after a failure, with the same row shown, so the user can try again
        // or pick another patient.
        MostraMensagem(QStringLiteral("Não foi possível importar!\r\rErro: ") + TextoDaExcecao(e), TipoMensagem::Erro);
        cdsPaciente->close();
        return;
    }
    // Reached only when every column was copied. The values stay in the record being edited, still
    // to be posted or cancelled by the registration.
    close();
}

// The form belongs to the current session, so each user has their own; outside a session the
// result is null and must be tested.
TfrmMostra_Pacientes_Encontrados *frmMostra_Pacientes_Encontrados()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmMostra_Pacientes_Encontrados>() : nullptr;
}
