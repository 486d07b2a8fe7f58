// The household register's members: added through the patient search, marked for removal
// and back, one of them the family's responsible person; the grid's keys and colours. The
// marks are written only by the save (u_gravacao_domicilio.h).
#include "patients/f_domicilio.h"

#include "core/search/f_pesquisa_paciente.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_gravacao.h"
#include "tables/u_classe_cadsocial.h"

namespace {

// Keeps the family's member list in cdsMembros, where each row carries its own marks: EXCLUIR for
// removal, CONTAR for the head count and ESUS_RESP_FAMILIA for the responsible person. The buttons
// and the grid's keys change these marks only while the household is being edited. Adding or
// removing a member then passes through AtualizaHabitantes, which takes the new total from QTD and
// has the room factor and the Coelho score recomputed.
const QString Sim = QStringLiteral("S"), Nao = QStringLiteral("N");

void Define(data::DataSet &Membros, const char *Coluna, const QVariant &Valor)
{
    Membros.fieldByName(QLatin1String(Coluna))->setValue(Valor);
}

QString Valor(const data::DataSet &Membros, const char *Coluna)
{
    return Membros.fieldByName(QLatin1String(Coluna))->asString();
}

} // namespace

// Adds up CONTAR by row index, so the grid's current member does not move. Rows with 1, 0 and 1
// give 2; a closed list gives 0.
int TfrmDomicilio::QTD() const
{
    if (!cdsMembros->isActive())
        return 0;
    const data::Field &contar = *cdsMembros->fieldByName(QStringLiteral("CONTAR"));
    int total = 0;
    for (int linha = 0; linha < cdsMembros->viewRowCount(); ++linha)
        total += cdsMembros->valueAt(linha, contar).toInt();
    return total;
}

void TfrmDomicilio::AtualizaHabitantes()
{
    if (!Editando())
        return;
    // Written before CalculaFator, which reads the number of members from this field.
    Campo(QStringLiteral("QT_HABITANTES")).setValue(QTD());
    CalculaFator();
    CalculaCoelho();
}

void TfrmDomicilio::sbMembros_IncluirClick()
{
    if (!Editando())
        return;
    TfrmPesq_Paciente *pesquisa = frmPesq_Paciente();
    if (!pesquisa)
        return;
    pesquisa->vUnidade = dm()->cdsUA->fieldByName(QStringLiteral("CD_UNIDADE"))->asInteger();
    if (pesquisa->showModal() != web::ModalResult::Ok || !TemLinhas(*pesquisa->cdsLista))
        return;
    const QVariant numero = pesquisa->cdsLista->fieldByName(QStringLiteral("NMATRICULA"))->value();
    // A patient already in the list is not added twice: the list stands on that member.
    if (cdsMembros->locate(QStringLiteral("NMATRICULA"), numero))
        return;
    const QVariantMap paciente = dm()->LeValores(TCadsocial::Class().Get_SQL(TipoSQL::PorChave),
                                                 {{QStringLiteral("NMATRICULA"), numero}});
    // Tested before append, so a patient that cannot be read leaves no half-filled row.
    if (paciente.isEmpty())
        return;
    cdsMembros->append();
    for (const char *coluna : {"NMATRICULA", "NOME", "SEXO", "DATANASCIMENTO", "NCARTAO", "USOMUN", "RG", "CPF"})
        Define(*cdsMembros, coluna, paciente.value(QLatin1String(coluna)));
    // The marks need explicit values: sbMembros_ExcluirClick removes a row only when EXCLUIR is
    // "N", and QTD counts it through CONTAR.
    Define(*cdsMembros, "ESUS_RESP_FAMILIA", Nao);
    Define(*cdsMembros, "EXCLUIR", Nao);
    Define(*cdsMembros, "CONTAR", 1);
    cdsMembros->post();
    // A household typed without an address takes the new member's.
    for (const char *coluna : {"CD_LOGRADOURO", "ENDERECO", "NUMERO", "COMPLEMENTO", "CEP", "CD_BAIRRO", "CD_MUNICIPIO",
                               "FONE"})
        if (Campo(QLatin1String(coluna)).asString().trimmed().isEmpty())
            Campo(QLatin1String(coluna)).setValue(paciente.value(QLatin1String(coluna)));
    // Runs after the post, so that the total includes the new row.
    AtualizaHabitantes();
}

void TfrmDomicilio::sbMembros_ExcluirClick()
{
    if (!Editando() || !TemLinhas(*cdsMembros))
        return;
    // The button is a toggle, and the row stays in the list so the save can still act on it.
    // EXCLUIR and CONTAR must change together: marking one of three members brings QTD to 2, and
    // pressing again restores 3.
    const bool remove = Valor(*cdsMembros, "EXCLUIR") == Nao;
    cdsMembros->edit();
    Define(*cdsMembros, "EXCLUIR", remove ? Sim : Nao);
    Define(*cdsMembros, "CONTAR", remove ? 0 : 1);
    cdsMembros->post();
    AtualizaHabitantes();
}

void TfrmDomicilio::sbMembros_RespClick()
{
    if (!Editando() || !TemLinhas(*cdsMembros))
        return;
    // Taken before the loop moves the cursor; it identifies the chosen member and brings the list
    // back to it.
    const data::Bookmark membro = cdsMembros->bookmark();
    // Pressed on the person already responsible, the button clears the mark, which leaves the
    // family with none.
    if (Valor(*cdsMembros, "ESUS_RESP_FAMILIA") != Nao) {
        cdsMembros->edit();
        Define(*cdsMembros, "ESUS_RESP_FAMILIA", Nao);
        cdsMembros->post();
        return;
    }
    // One responsible person: the member chosen, and no other.
    cdsMembros->disableControls();
    for (cdsMembros->first(); !cdsMembros->eof(); cdsMembros->next()) {
        const QString marca = cdsMembros->bookmark() == membro ? Sim : Nao;
        // Rows already right are not edited. With A responsible and C chosen, A becomes "N", B is
        // skipped and C becomes "S".
        if (Valor(*cdsMembros, "ESUS_RESP_FAMILIA") == marca)
            continue;
        cdsMembros->edit();
        Define(*cdsMembros, "ESUS_RESP_FAMILIA", marca);
        cdsMembros->post();
    }
    // The cursor returns before the controls are enabled, so the grid resumes on the chosen
    // member.
    cdsMembros->gotoBookmark(membro);
    cdsMembros->enableControls();
}

void TfrmDomicilio::dbgMembrosKeyDown(web::KeyEvent &Tecla)
{
    if (!Editando())
        return;
    switch (Tecla.key) {
    case web::Key::Insert: sbMembros_IncluirClick(); break;
    case web::Key::F4: sbMembros_RespClick(); break;
    case web::Key::Delete: sbMembros_ExcluirClick(); break;
    // Other keys leave without being marked as handled.
    default: return;
    }
    Tecla.handled = true;
}

void TfrmDomicilio::dbgMembrosDrawCell(const web::CellDraw &, web::CellStyle &Estilo)
{
    // Removal is tested first, so a responsible person marked for removal shows in red.
    if (Valor(*cdsMembros, "EXCLUIR") == Sim) {
        Estilo.fontColor = QColor(0x00, 0x00, 0x00);
        Estilo.background = QColor(0xFF, 0x00, 0x00);
    } else if (Valor(*cdsMembros, "ESUS_RESP_FAMILIA") == Sim) {
        Estilo.fontColor = QColor(0xFF, 0xFF, 0xFF);
        Estilo.background = QColor(0x00, 0x80, 0x80);
    }
}
