/*
 * Keeps a list's place and sort order, and redraws one grid row on request. The functions hold no
 * state: the caller carries the row number from RegistroAtual to PosicionaRegistro, and
 * OrdenaColuna selects an index that CriaIndices must have built. NomeGrid joins two names with a
 * dot and AtualizaLinhaGrid splits them again.
 */
#include "core/registers/u_lista_grid.h"

#include "platform/data/dataset.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/displays.h"
#include "platform/web/session.h"

int RegistroAtual(const data::DataSet &conjunto)
{
    return conjunto.isActive() ? conjunto.recNo() : 1;
}

void PosicionaRegistro(data::DataSet &conjunto, int numero)
{
    if (!conjunto.isActive() || conjunto.isEmpty())
        return;
    const int linhas = conjunto.recordCount();
    // Row 10 of a list now 9 rows long becomes row 9. Row 12 of 9 gives 11, still out of range,
    // and so ends at first(), as does row 0.
    const int destino = numero > linhas ? numero - 1 : numero;
    if (destino >= 1 && destino <= linhas)
        conjunto.setRecNo(destino);
    else
        conjunto.first();
}

QString MostraPosicao(const data::DataSet &conjunto)
{
    return web::positionText(&conjunto);
}

void MostraPosicao(const data::DataSet &conjunto, web::Label &rotulo)
{
    rotulo.setText(MostraPosicao(conjunto));
}

void CriaIndices(data::DataSet &conjunto)
{
    if (!conjunto.indexDefs().isEmpty())
        return;
    for (const data::Field *campo : conjunto.fields()) {
        const QString nome = campo->fieldName();
        conjunto.addIndex(nome + QStringLiteral("_index_asc"), nome);
        conjunto.addIndex(nome + QStringLiteral("_index_des"), nome, data::IndexOption::Descending);
    }
}

void OrdenaColuna(data::DataSet &conjunto, const QString &campo, bool ascendente)
{
    // These suffixes must stay the same as those in CriaIndices.
    conjunto.setIndexName(campo + (ascendente ? QStringLiteral("_index_asc") : QStringLiteral("_index_des")));
}

QString NomeGrid(const base::Component &tela, const web::DBGrid &grade)
{
    return tela.name() + QLatin1Char('.') + grade.name();
}

void AtualizaLinhaGrid(const QString &origem)
{
    web::Session *sessao = web::Session::current();
    // The first dot divides the text, so a screen name must hold none.
    const qsizetype ponto = origem.indexOf(QLatin1Char('.'));
    if (!sessao || origem.trimmed().isEmpty() || ponto < 0)
        return;
    const QString nomeTela = origem.left(ponto);
    const QString nomeGrade = origem.mid(ponto + 1, 200);
    try {
        for (web::Form *tela : sessao->openForms()) {
            if (tela->name().compare(nomeTela, Qt::CaseInsensitive) != 0)
                continue;
            if (web::DBGrid *grade = tela->find<web::DBGrid>(nomeGrade)) {
                grade->refreshCurrentRow();
                grade->setFocus();
            }
            // The search ends at the first form of that name, whether or not it has the grid.
            return;
        }
    } catch (const std::exception &) {
        // a row that cannot be drawn now is drawn at the grid's next refresh
    }
}
