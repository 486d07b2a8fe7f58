/*
 * Turns a menu into a list of options, marks the ones a rights holder has, lets clicks change the
 * marks and writes them back as rights rows. The calls come in that order: Monta builds the rows,
 * Marca or MarcaTitular loads a holder's marks, clicks, Todas or Nenhuma change them, and Grava
 * compares them with the holder's rows. All of them work on the session's list through its one
 * current row, so a walk moves the row that a click or Enter acts on. The option name in ACTION is
 * the link between list rows and rights rows.
 */
#include "core/users/u_grade_direitos.h"

#include "core/routines/u_cores.h"
#include "core/shell/u_dm_listas.h"
#include "core/data/u_dm_principal.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/dbcontrols/menus.h"
#include "tables/u_classe_permissao.h"

#include <QHash>
#include <QList>

#include <algorithm>

#include <optional>

namespace {

// A mark counts as given only when its text is exactly "S". Any other text, blank included, draws
// as an empty box, and the next click on it writes "S".
const QString Sim = QStringLiteral("S");
const QString Nao = QStringLiteral("N");
const QString Concedida = QStringLiteral("PERMISSAO");
const QString Acao = QStringLiteral("ACTION");
const QString Manutencao = QStringLiteral("MANUTENCAO");
// The three rights and the rights table's column of each.
const std::pair<const char *, const char *> ColunasDireito[] = {
    {"INCLUIR", "INC"}, {"ALTERAR", "ALT"}, {"EXCLUIR", "EXC"}};

const QColor LinhaPar = CorDoNumero(15262944);

// Reads the stored value and not the text shown: the display handler that Monta sets calls this
// itself to choose between "Sim" and "Não". The field must exist.
QString Valor(const data::DataSet &ds, const QString &campo)
{
    return ds.fieldByName(campo)->asString();
}

// The dataset must already be in edit or append, as it is in the callers here. With a text field
// of size 5, "ABCDEFG" is stored as "ABCDE"; numbers, and fields that report no size, take the
// value whole.
void Define(data::DataSet &ds, const QString &campo, const QVariant &valor)
{
    data::Field *f = ds.fieldByName(campo);
    // The list's texts are as wide as its columns: a long path of captions is cut there.
    if (f->isText() && f->size() > 0 && valor.typeId() == QMetaType::QString)
        f->setValue(valor.toString().left(f->size()));
    else
        f->setValue(valor);
}

// Tells the three rights from the other columns. PERMISSAO is not one of them, which is why
// callers test the grant separately.
bool EhDireito(const QString &coluna)
{
    for (const auto &[campo, _] : ColunasDireito)
        if (coluna.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// "&Cadastros - &Clientes" becomes "Cadastros - Clientes". It runs on the whole path, so the marks
// of all its captions go at once.
QString SemAtalho(const QString &legenda)
{
    return QString(legenda).remove(QLatin1Char('&')).trimmed();
}

// An option as the rights compare it: letter case and trailing blanks do not count.
QString Chave(const QString &opcao)
{
    // " acCliente " and "ACCLIENTE" both give "ACCLIENTE", and so count as one option.
    return opcao.trimmed().toUpper();
}

} // namespace

// Only references are kept, and the handlers below capture this object: the grid and the session's
// list must outlive it, and it must exist for as long as the grid can draw or send events.
TGradeDireitos::TGradeDireitos(web::DBGrid &Grade) : m_grade(Grade), m_lista(*dmLista()->cdsLisAcao)
{
    m_grade.setDataSource(dmLista()->Fonte(&m_lista));
    // Nothing is typed into the cells. With the grid read-only, the marks change through
    // CliqueCelula, which keeps the rows of one option alike.
    m_grade.setReadOnly(true);
    m_grade.setRowSelect(true);
    m_grade.setPaged(false);
    m_grade.clearColumns();
    m_grade.addColumn(Concedida, QStringLiteral("Acesso"), 60).alignment = web::Alignment::Center;
    m_grade.addColumn(QStringLiteral("ACAO"), QStringLiteral("Menu"), 420);
    for (const auto &[campo, _] : ColunasDireito) {
        const QString nome = QString::fromLatin1(campo);
        QString titulo = nome.toLower();
        // "INCLUIR" is lowered to "incluir" and then gets its first letter back: "Incluir".
        titulo[0] = titulo[0].toUpper();
        m_grade.addColumn(nome, titulo, 60).alignment = web::Alignment::Center;
    }
    m_grade.columnsChanged();
    m_grade.setDrawCell([this](const web::CellDraw &celula, web::CellStyle &estilo) {
        estilo.background = celula.recNo % 2 ? QColor(Qt::white) : LinhaPar;
        const QString campo = celula.column.fieldName;
        // Text columns and cells without a field stop here, with only the row's background set.
        if (!celula.field || !(campo == Concedida || EhDireito(campo)))
            return;
        // On a row that is no register the text takes the background's colour and no icon is set.
        // An empty box there would look like a right that could be granted.
        if (EhDireito(campo) && Valor(m_lista, Manutencao) != Sim) {
            estilo.fontColor = estilo.background;
            return;
        }
        estilo.icon = celula.field->asString() == Sim ? QStringLiteral("bs-marcado") : QStringLiteral("bs-desmarcado");
    });
    m_grade.cellClicked().connect([this](const QString &coluna) { CliqueCelula(coluna); });
    // Enter names no column, so it acts on the grant of the current row, whichever cell was last
    // clicked.
    m_grade.keyDown().connect([this](web::KeyEvent &tecla) {
        if (tecla.key != web::Key::Enter)
            return;
        tecla.handled = true;
        CliqueCelula(Concedida);
    });
}

void TGradeDireitos::Monta(const web::MainMenu &Menu, const QList<const web::Action *> &Avulsos)
{
    // The query serves to give the list its columns; the loop after it deletes whatever rows came
    // along, so the menu's rows start from an empty list.
    dm()->Carrega(m_lista, TPermissao::Class().Get_SQL(TPermissao::GradeVazia));
    m_lista.first();
    while (!m_lista.isEmpty())
        m_lista.deleteRecord();
    // What the marks read as: the pictures carry no text, screen readers need one. The list
    // outlives the screen, so the handler holds nothing of it.
    for (const char *campo : {"PERMISSAO", "INCLUIR", "ALTERAR", "EXCLUIR"})
        m_lista.fieldByName(QLatin1String(campo))->events().onGetText = [](data::Field &f, QString &texto, bool) {
            if (f.fieldName() != Concedida && Valor(*f.dataSet(), Manutencao) != Sim)
                texto.clear();
            else
                texto = f.asString() == Sim ? QStringLiteral("Sim") : QStringLiteral("Não");
        };
    m_lista.disableControls();
    // Numbers the rows from 1 across menu entries and loose options alike. OrdemDoMenu sorts by
    // this number, so the order of the calls to linha is the order on screen.
    int codigo = 0;
    auto linha = [&](const QString &topo, const QString &caminho, const web::Action &acao) {
        m_lista.append();
        Define(m_lista, QStringLiteral("CODIGO"), ++codigo);
        Define(m_lista, QStringLiteral("ACAO"), SemAtalho(caminho));
        // The action's name is the key that Marca looks up and Grava stores as OPCAO. Captions are
        // for display only.
        Define(m_lista, Acao, acao.name());
        Define(m_lista, QStringLiteral("MENU"), SemAtalho(topo));
        // Tag 0 marks a register, whose three rights can be shown and clicked; with any other tag
        // the row has just the grant.
        Define(m_lista, Manutencao, acao.tag() == 0 ? Sim : Nao);
        Define(m_lista, Concedida, Nao);
        for (const auto &[campo, _] : ColunasDireito)
            Define(m_lista, QLatin1String(campo), Nao);
        m_lista.post();
    };
    const QString separador = QStringLiteral(" - ");
    for (const web::MenuItem *topo : Menu.items())
        for (const web::MenuItem *sub : topo->items()) {
            const QString caminho = topo->caption() + separador + sub->caption();
            // An entry with entries below it makes rows for those alone, even if it has an action
            // itself. "Cadastros" > "Pessoas" > "Clientes" gives the path "Cadastros - Pessoas -
            // Clientes"; without the third level the path ends at "Pessoas".
            if (!sub->items().empty()) {
                for (const web::MenuItem *item : sub->items())
                    if (item->action())
                        linha(topo->caption(), caminho + separador + item->caption(), *item->action());
            } else if (sub->action()) {
                linha(topo->caption(), caminho, *sub->action());
            }
        }
    // Emptied first, so that building the list again does not keep the loose options of an earlier
    // call.
    m_avulsos.clear();
    for (const web::Action *avulso : Avulsos) {
        linha(avulso->caption(), avulso->caption(), *avulso);
        m_avulsos << avulso->name();
    }
    m_lista.enableControls();
    OrdemDoMenu();
    m_lista.first();
    Desenha();
}

// Works in two steps: the holder's rights are read into memory, then each list row is overwritten
// from them. Rows without a match are set to "N", so marks of the holder shown before do not
// remain.
void TGradeDireitos::Marca(int Titular, const QString &Modulo)
{
    struct Marcas {
        QString inc, alt, exc;
    };
    // The holder's rows by option; one stored in the action's own case wins over another.
    QHash<QString, Marcas> exatas, porChave;
    // A shared query dataset: it is closed before its command changes and again once read, before
    // the walk over the list begins.
    data::ClientDataSet &leitor = *dm()->cdsGet_Values;
    leitor.close();
    leitor.setCommandText(TPermissao::Class().Get_SQL(TPermissao::DoUsuarioNoModulo));
    leitor.params().paramByName(QStringLiteral("CODIGO")).setValue(Titular);
    leitor.params().paramByName(QStringLiteral("MODULO")).setValue(Modulo);
    leitor.open();
    for (; !leitor.eof(); leitor.next()) {
        const QString opcao = Valor(leitor, QStringLiteral("OPCAO"));
        const Marcas m{Valor(leitor, QStringLiteral("INC")), Valor(leitor, QStringLiteral("ALT")),
                       Valor(leitor, QStringLiteral("EXC"))};
        exatas.insert(opcao.trimmed(), m);
        // A later row with the same key replaces an earlier one. With "acCliente" and "ACCLIENTE"
        // both stored, the action acCliente takes its own row from exatas, while an action spelled
        // "AcCliente" takes whichever of the two was read last.
        porChave.insert(Chave(opcao), m);
    }
    leitor.close();

    OrdemDoMenu();
    m_lista.disableControls();
    for (m_lista.first(); !m_lista.eof(); m_lista.next()) {
        const QString acao = Valor(m_lista, Acao);
        std::optional<Marcas> marcas;
        if (exatas.contains(acao))
            marcas = exatas.value(acao);
        else if (porChave.contains(Chave(acao)))
            marcas = porChave.value(Chave(acao));
        m_lista.edit();
        Define(m_lista, Concedida, marcas ? Sim : Nao);
        // The stored text is copied as it is; a blank one therefore shows as not given.
        Define(m_lista, QStringLiteral("INCLUIR"), marcas ? marcas->inc : Nao);
        Define(m_lista, QStringLiteral("ALTERAR"), marcas ? marcas->alt : Nao);
        Define(m_lista, QStringLiteral("EXCLUIR"), marcas ? marcas->exc : Nao);
        m_lista.post();
    }
    m_lista.enableControls();
    m_lista.first();
    Desenha();
}

void TGradeDireitos::MarcaTitular(const data::DataSet &Linha, const QString &Modulo)
{
    // A row with CODIGO 7 and CD_PERFIL 12 loads the rights of 12; with CD_PERFIL blank it loads
    // those of 7.
    const QString perfil = Valor(Linha, QStringLiteral("CD_PERFIL")).trimmed();
    Marca(perfil.isEmpty() ? Linha.fieldByName(QStringLiteral("CODIGO"))->asInteger() : perfil.toInt(), Modulo);
}

void TGradeDireitos::Todas()
{
    MarcaTodas(Sim);
}

void TGradeDireitos::Nenhuma()
{
    MarcaTodas(Nao);
}

void TGradeDireitos::MarcaTodas(const QString &Marca)
{
    // Until the list has been opened there are no rows to mark. The parameter is the "S" or "N" to
    // write and hides the method of the same name.
    if (!m_lista.isActive())
        return;
    OrdemDoMenu();
    m_lista.disableControls();
    for (m_lista.first(); !m_lista.eof(); m_lista.next()) {
        // The test is by option name, so a menu row that shares its option with a loose one is
        // passed over too, and both keep the same marks.
        if (m_avulsos.contains(Valor(m_lista, Acao)))
            continue;
        m_lista.edit();
        Define(m_lista, Concedida, Marca);
        for (const auto &[campo, _] : ColunasDireito)
            Define(m_lista, QLatin1String(campo), Marca);
        m_lista.post();
    }
    m_lista.enableControls();
    m_lista.first();
    Desenha();
}

void TGradeDireitos::CliqueCelula(const QString &Coluna)
{
    if (!m_lista.isActive() || m_lista.isEmpty())
        return;
    if (Coluna.compare(Concedida, Qt::CaseInsensitive) == 0) {
        // The new value is fixed before the walk. If each row flipped its own mark instead, rows
        // of one option that differed would stay different.
        const QString novo = Valor(m_lista, Concedida) == Sim ? Nao : Sim;
        MudaOpcao([&] {
            Define(m_lista, Concedida, novo);
            for (const auto &[campo, _] : ColunasDireito)
                Define(m_lista, QLatin1String(campo), novo);
        });
        return;
    }
    // A right shows (and so changes) only on a granted register row.
    if (!EhDireito(Coluna) || Valor(m_lista, Concedida) != Sim || Valor(m_lista, Manutencao) != Sim)
        return;
    // The column may arrive in another letter case; the list's fields are named in capitals.
    const QString campo = Coluna.toUpper();
    const QString novo = Valor(m_lista, campo) == Sim ? Nao : Sim;
    MudaOpcao([&] { Define(m_lista, campo, novo); });
}

// The bookmark and the option are read before the sort and the walk, since both can move the
// current row. The callback runs between edit and post on each matching row, so it should set
// fields only and not move the cursor.
template <class Muda> void TGradeDireitos::MudaOpcao(Muda muda)
{
    const data::Bookmark clicada = m_lista.bookmark();
    const QString opcao = Chave(Valor(m_lista, Acao));
    OrdemDoMenu();
    m_lista.disableControls();
    for (m_lista.first(); !m_lista.eof(); m_lista.next()) {
        if (Chave(Valor(m_lista, Acao)) != opcao)
            continue;
        m_lista.edit();
        muda();
        m_lista.post();
    }
    // Back on the clicked row before the controls are enabled, so the grid does not follow the
    // walk to the end of the list.
    m_lista.gotoBookmark(clicada);
    m_lista.enableControls();
    Desenha();
}

void TGradeDireitos::OrdemDoMenu()
{
    // A sort the user chose on a mark would move rows while a walk changes them.
    m_lista.setIndexFieldNames(QStringLiteral("CODIGO"));
}

void TGradeDireitos::Desenha() const
{
    m_grade.refresh();
}

// For each list row the holder's rows are searched, then updated, added or deleted. When two menu
// rows share an option, the second pass finds the row as the first left it and writes nothing. The
// rights dataset must be open, and its current row is not restored.
void TGradeDireitos::Grava(data::ClientDataSet &Direitos, const QVariant &Codigo, const QString &Modulo)
{
    const QString opcaoCampo = QStringLiteral("OPCAO");
    OrdemDoMenu();
    for (m_lista.first(); !m_lista.eof(); m_lista.next()) {
        const QString acao = Valor(m_lista, Acao);
        const bool concedida = Valor(m_lista, Concedida) == Sim;
        // The holder's rows of this option; the one in the action's own case is kept first.
        std::vector<data::Bookmark> linhas;
        // Only bookmarks are gathered here; edits and deletes wait until the search is over,
        // because they would disturb the walk.
        for (Direitos.first(); !Direitos.eof(); Direitos.next()) {
            const QString opcao = Valor(Direitos, opcaoCampo);
            if (Chave(opcao) != Chave(acao))
                continue;
            // For the action acX, stored rows "ACX" and "acX" end up as acX, ACX: the first is
            // edited and the second deleted.
            if (opcao.trimmed() == acao)
                linhas.insert(linhas.begin(), Direitos.bookmark());
            else
                linhas.push_back(Direitos.bookmark());
        }
        if (concedida) {
            QList<std::pair<QString, QVariant>> valores = {
                {QStringLiteral("CODIGO"), Codigo}, {opcaoCampo, acao}, {QStringLiteral("MODULO"), Modulo}};
            // Filled only where the rights dataset has this column.
            if (Direitos.findField(QStringLiteral("OPCAO_UPPER")))
                valores.append({QStringLiteral("OPCAO_UPPER"), acao.toUpper()});
            for (const auto &[campo, coluna] : ColunasDireito)
                valores.append({QLatin1String(coluna), Valor(m_lista, QLatin1String(campo))});
            const bool nova = linhas.empty();
            if (!nova) {
                Direitos.gotoBookmark(linhas.front());
                // The row being kept leaves the list, so the loop at the end deletes just the
                // duplicates. For an option not granted nothing is taken out, and all its rows go.
                linhas.erase(linhas.begin());
            }
            // A row already as marked is not written again, nor audited.
            const bool muda = nova || std::any_of(valores.cbegin(), valores.cend(), [&](const auto &v) {
                                  // Values are compared as text, so a number 12 equals a stored
                                  // "12". The spelling of the option counts too: a row stored as
                                  // "ACX" for acX is rewritten in the action's case. A new option
                                  // skips the comparison, as it has no row to read.
                                  return Valor(Direitos, v.first) != v.second.toString();
                              });
            if (muda) {
                if (nova)
                    Direitos.append();
                else
                    Direitos.edit();
                for (const auto &[campo, valor] : valores)
                    Define(Direitos, campo, valor);
                Direitos.post();
            }
        }
        for (const data::Bookmark &b : linhas) {
            Direitos.gotoBookmark(b);
            Direitos.deleteRecord();
        }
    }
    m_lista.first();
}
