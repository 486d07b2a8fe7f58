#include "core/data/u_dm_principal_buscas.h"

#include "core/data/u_dm_principal.h"
#include "core/data/u_identificadores_sql.h"
#include "core/registers/u_lista_grid.h"
#include "core/routines/u_mensagens.h"
#include "platform/data/clientdataset.h"
#include "platform/web/dbcontrols/field_binding.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"
#include "platform/web/session.h"

#include <QVariantList>

namespace {

void LimpaCampos(data::DataSet &conjunto, const QStringList &campos)
{
    for (const QString &nome : campos)
        if (data::Field *f = conjunto.findField(nome))
            f->clear();
}

// The key is compared as an integer only when its letter says "I": with one key the whole
// type text, with several the letter at the key's position (a missing letter is text).
bool ChaveInteira(const QString &tipos, int posicao, int chaves)
{
    if (chaves == 1)
        return tipos == u"I";
    return posicao < tipos.size() && tipos.at(posicao) == u'I';
}

QVariant ValorDaChave(const data::Field &campo, bool inteira)
{
    return inteira ? QVariant(campo.asLargeInt()) : QVariant(campo.asString());
}

// The control of an open screen that edits `campo`, as the user would reach it, top screen
// first. A focus that cannot be given is no failure of the lookup.
void FocaControleDoCampo(const data::Field &campo)
{
    web::Session *sessao = web::Session::current();
    if (!sessao)
        return;
    const std::vector<web::Form *> telas = sessao->openForms();
    for (auto tela = telas.rbegin(); tela != telas.rend(); ++tela)
        for (base::Component *c : (*tela)->components()) {
            auto *controle = dynamic_cast<web::Control *>(c);
            auto *ligado = dynamic_cast<web::DataBound *>(c);
            if (controle && ligado && ligado->field() == &campo && controle->acceptsInput()) {
                controle->setFocus();
                return;
            }
        }
}

} // namespace

void ValidaCodigo(const QString &Tabela, const QString &Chaves, const QString &Colunas, const QString &Campos,
                  const QString &Mensagem, const QString &Tipos, data::Field &Campo, const QString &Foco)
{
    data::DataSet &conjunto = *Campo.dataSet();
    const QStringList chaves = PartesDaLista(Chaves);
    const bool variosDestinos = Campos.contains(QLatin1Char(','));
    const QStringList destinos = PartesDaLista(Campos);

    if (Campo.isNull() || Campo.asString().isEmpty()) {
        LimpaCampos(conjunto, destinos);
        AtualizaLinhaGrid(Campo.origin());
        return;
    }

    QStringList condicoes;
    for (int i = 0; i < chaves.size(); ++i)
        condicoes << IdentificadorSQL(chaves[i]) + QStringLiteral(" = :CHAVE%1").arg(i);
    // Each looked-up column gets a name of its own, since one column may be read twice into
    // two fields; the values are taken by position.
    QStringList colunas;
    for (const QString &coluna : PartesDaLista(Colunas))
        colunas << IdentificadorSQL(coluna) + QStringLiteral(" AS VALOR_%1").arg(colunas.size() + 1);
    data::ClientDataSet &cds = *dm()->cdsValidacao;
    cds.close();
    cds.setCommandText(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                       IdentificadorSQL(Tabela) + QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND ")));
    for (int i = 0; i < chaves.size(); ++i) {
        const data::Field &chave = chaves.size() == 1 ? Campo : *conjunto.fieldByName(chaves[i]);
        cds.params()
            .paramByName(QStringLiteral("CHAVE%1").arg(i))
            .setValue(ValorDaChave(chave, ChaveInteira(Tipos, i, int(chaves.size()))));
    }
    cds.open();
    // The row is read and the reader closed before any field is written: a field written
    // here may run a lookup of its own (a neighbourhood fills its municipality) on the same
    // reader.
    const bool achou = !cds.isEmpty();
    QVariantList valores;
    if (achou)
        for (const data::Field *coluna : cds.fields())
            valores << coluna->value();
    cds.close();

    if (!achou) {
        LimpaCampos(conjunto, destinos);
        Campo.clear();
        if (web::Session *sessao = web::Session::current())
            sessao->flush();
        MostraMensagem(Mensagem, TipoMensagem::Alerta);
        if (Foco != u"S")
            FocaControleDoCampo(Campo);
    } else if (variosDestinos) {
        for (int i = 0; i < destinos.size() && i < valores.size(); ++i)
            if (data::Field *f = conjunto.findField(destinos[i]))
                f->setValue(valores[i]);
    } else if (!destinos.value(0).isEmpty()) {
        // One receiving field takes the one column looked up.
        if (data::Field *f = conjunto.findField(destinos[0]))
            f->setValue(valores.value(0));
    }
    AtualizaLinhaGrid(Campo.origin());
}

void BuscaDescricao(const QString &Tabela, const QString &Chave, const QString &Descricao, web::Edit &edCodigo,
                    web::Edit *edDescricao, const QString &Mensagem)
{
    if (edCodigo.text().trimmed().isEmpty()) {
        if (edDescricao)
            edDescricao->setText(QString());
        return;
    }
    data::ClientDataSet &cds = *dm()->cdsValidacao;
    cds.close();
    cds.setCommandText(QStringLiteral("SELECT ") + IdentificadorSQL(Descricao) + QStringLiteral(" FROM ") +
                       IdentificadorSQL(Tabela) + QStringLiteral(" WHERE ") + IdentificadorSQL(Chave) +
                       QStringLiteral(" = :CODIGO"));
    cds.params().paramByName(QStringLiteral("CODIGO")).setValue(edCodigo.text());
    cds.open();
    const bool achou = !cds.isEmpty();
    const QString descricao = achou ? cds.field(0)->asString() : QString();
    cds.close();
    if (achou) {
        if (edDescricao)
            edDescricao->setText(descricao);
        return;
    }
    edCodigo.setText(QString());
    if (edDescricao)
        edDescricao->setText(QString());
    if (!Mensagem.trimmed().isEmpty())
        MostraMensagem(Mensagem, TipoMensagem::Informacao);
}

void CarregaCombo(web::ItemList &Combo, data::DataSet &Dados, const QString &Codigo, const QString &Descricao,
                  bool Limpa, bool Todos)
{
    if (Limpa)
        Combo.clearItems();
    if (Todos)
        Combo.addItem(QStringLiteral("Todos"), 0);
    const data::Field *codigo = Dados.fieldByName(Codigo);
    const data::Field *descricao = Dados.fieldByName(Descricao);
    for (Dados.first(); !Dados.eof(); Dados.next())
        Combo.addItem(descricao->asString(), codigo->asInteger());
    Combo.setItemIndex(0);
    Dados.close();
}

void CarregaComboSQL(web::ItemList &Combo, data::ClientDataSet &Dados, const QString &SQL, const QString &Codigo,
                     const QString &Descricao, bool Limpa, bool Todos)
{
    Dados.close();
    Dados.setCommandText(SQL);
    Dados.open();
    CarregaCombo(Combo, Dados, Codigo, Descricao, Limpa, Todos);
}
