/*
 * Builds captioned controls into a container that the caller supplies. Data controls are bound to
 * m_fonte and a column name, while the static helpers need no source. Campo and Seletor share one
 * default naming rule, and Descricao goes through Campo, so a change there reaches it too. A
 * caption is either the control's own label or a separate web::Label tied to it by
 * setFocusControl.
 */
#include "core/registers/u_pagina_registro.h"

namespace {

QString NomeDoControle(const QString &Nome, const QString &Coluna)
{
    // Campo, Data and Hora all use this default, so two of them over column DT_X would both be
    // named dbeDT_X; pass Nome to tell them apart.
    return Nome.isEmpty() ? QStringLiteral("dbe") + Coluna : Nome;
}

} // namespace

web::Panel *TPaginaRegistro::Linha(web::Container &Onde, const QString &Nome)
{
    auto *painel = Onde.add<web::Panel>(Nome);
    painel->setLayout(web::Layout::Row);
    return painel;
}

web::DBEdit *TPaginaRegistro::Campo(web::Container &Onde, const QString &Coluna, const QString &Rotulo, qint64 Tag,
                                    const QString &Nome) const
{
    auto *campo = Onde.add<web::DBEdit>(NomeDoControle(Nome, Coluna), m_fonte, Coluna);
    campo->setLabel(Rotulo);
    campo->setCharCase(web::CharCase::Upper);
    campo->setTag(Tag);
    return campo;
}

web::DBDateTimePicker *TPaginaRegistro::Data(web::Container &Onde, const QString &Coluna, const QString &Rotulo,
                                             qint64 Tag, const QString &Nome) const
{
    return Seletor(Onde, Coluna, Rotulo, Tag, Nome, web::PickerKind::Date);
}

web::DBDateTimePicker *TPaginaRegistro::Hora(web::Container &Onde, const QString &Coluna, const QString &Rotulo,
                                             qint64 Tag, const QString &Nome) const
{
    return Seletor(Onde, Coluna, Rotulo, Tag, Nome, web::PickerKind::Time);
}

web::DBDateTimePicker *TPaginaRegistro::Seletor(web::Container &Onde, const QString &Coluna, const QString &Rotulo,
                                                qint64 Tag, const QString &Nome, web::PickerKind Tipo) const
{
    auto *seletor = Onde.add<web::DBDateTimePicker>(NomeDoControle(Nome, Coluna), m_fonte, Coluna);
    seletor->setLabel(Rotulo);
    seletor->setPickerKind(Tipo);
    seletor->setTag(Tag);
    return seletor;
}

web::DBLookupComboBox *TPaginaRegistro::Lista(web::Container &Onde, const QString &Coluna, const QString &Rotulo,
                                              web::DataSource *Lista, const QString &Chave, const QString &Exibido,
                                              const QString &Nome) const
{
    const QString nome = Nome.isEmpty() ? QStringLiteral("dbl") + Coluna : Nome;
    // The caption is added first so that it comes before the combo in the container, and is tied
    // only once both exist. A combo dblCD_X gets the caption lblCD_X.
    auto *rotulo = Onde.add<web::Label>(NomeDoRotulo(nome), Rotulo);
    auto *lista = Onde.add<web::DBLookupComboBox>(nome, m_fonte, Coluna, Lista, Chave, Exibido);
    rotulo->setFocusControl(lista);
    return lista;
}

web::DBCheckBox *TPaginaRegistro::Marcador(web::Container &Onde, const QString &Coluna, const QString &Legenda,
                                           const QString &Marcado, const QString &Desmarcado,
                                           const QString &Nome) const
{
    auto *caixa = Onde.add<web::DBCheckBox>(Nome.isEmpty() ? QStringLiteral("dbx") + Coluna : Nome, m_fonte, Coluna,
                                            Marcado, Desmarcado);
    caixa->setText(Legenda);
    return caixa;
}

web::DBEdit *TPaginaRegistro::Descricao(web::Container &Onde, const QString &Coluna, const QString &Rotulo,
                                        const QString &Nome) const
{
    // Read-only here is just the Tag, left for the screen states to apply; no such property is set
    // on the edit itself.
    web::DBEdit *descricao = Campo(Onde, Coluna, Rotulo, TagControle::SomenteLeitura, Nome);
    descricao->setLabelHidden(true);
    return descricao;
}

web::Label *TPaginaRegistro::RotuloOculto(web::Container &Onde, const QString &Nome, const QString &Texto)
{
    auto *rotulo = Onde.add<web::Label>(Nome, Texto);
    rotulo->addStyleClass(QStringLiteral("web-sr-only"));
    return rotulo;
}

web::BitButton *TPaginaRegistro::BotaoBusca(web::Container &Onde, const QString &Nome, const QString &Dica)
{
    // No click handler is connected here; that is left to the caller.
    auto *botao = Onde.add<web::BitButton>(Nome);
    botao->setIcon(QStringLiteral("bs-pesquisar"));
    botao->setHint(Dica);
    return botao;
}

QString TPaginaRegistro::SemPrefixo(const QString &NomeDoControle)
{
    qsizetype i = 0;
    // Stops at the first character that is not a lower-case letter: dbeCD_X gives CD_X, a name
    // starting with a capital stays whole, and one all in lower case gives an empty text.
    while (i < NomeDoControle.size() && NomeDoControle[i].isLower())
        ++i;
    return NomeDoControle.mid(i);
}

QString TPaginaRegistro::NomeDoRotulo(const QString &NomeDoControle)
{
    return QStringLiteral("lbl") + SemPrefixo(NomeDoControle);
}

void TPaginaRegistro::NomeiaPeloGrupo(web::GroupBox &Grupo, web::Control &Controle)
{
    // The control's name and the group's title are read during this call, so set both before it; a
    // title changed later does not reach the caption.
    RotuloOculto(Grupo, NomeDoRotulo(Controle.name()), Grupo.text().trimmed())->setFocusControl(&Controle);
}
