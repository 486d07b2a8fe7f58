/*
 * Fills the session's image lists with icon names addressed by index. Five of the six lists get
 * the same 30 names from IconesBotoes, so an index means the same icon in each of them, while
 * imlDialogos has its own order, by message kind. dmImg gives the current session's lists, or null
 * outside a session.
 */
#include "core/shell/u_dm_imagens.h"

#include "platform/web/session.h"

namespace {

// The icon list of the buttons: the indexes the screens use (25 confirm, 6 cancel...).
QStringList IconesBotoes()
{
    // Each index starts as bs-ponto, so the ones not assigned below, 7 to 24 and 26 to 29, still
    // name an icon. Index 30 lies outside the list, where Icone returns empty.
    QStringList icones(30, QStringLiteral("bs-ponto"));
    icones[0] = QStringLiteral("bs-novo");
    icones[1] = QStringLiteral("bs-editar");
    icones[2] = QStringLiteral("bs-excluir");
    icones[3] = QStringLiteral("bs-salvar");
    icones[4] = QStringLiteral("bs-pesquisar");
    icones[5] = QStringLiteral("bs-imprimir");
    icones[6] = QStringLiteral("bs-cancelar");
    icones[25] = QStringLiteral("bs-confirmar");
    return icones;
}

} // namespace

TdmImg::TdmImg()
{
    setName(QStringLiteral("dmImg"));
    UniImageIcon16 = create<TImageList>(QStringLiteral("UniImageIcon16"), IconesBotoes());
    iml16Verdes = create<TImageList>(QStringLiteral("iml16Verdes"), IconesBotoes());
    iml24Brancos = create<TImageList>(QStringLiteral("iml24Brancos"), IconesBotoes());
    // By MostraDialogo's kind: 2 information, 6 success, 1 error, 3 question, 0 alert, 4 and 5 notes.
    imlDialogos =
        create<TImageList>(QStringLiteral("imlDialogos"),
                           QStringList{QStringLiteral("information"), QStringLiteral("success"),
                                       QStringLiteral("error"), QStringLiteral("question"), QStringLiteral("alert"),
                                       QStringLiteral("bs-nota"), QStringLiteral("help")});
    iml20Brancos = create<TImageList>(QStringLiteral("iml20Brancos"), IconesBotoes());
    iml16Brancos = create<TImageList>(QStringLiteral("iml16Brancos"), IconesBotoes());
}

TdmImg *dmImg()
{
    web::Session *s = web::Session::current();
    return s ? s->module<TdmImg>() : nullptr;
}
