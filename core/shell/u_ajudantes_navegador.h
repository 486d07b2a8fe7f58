#pragma once
// Small helpers that change what the page shows: input masks, a screen's wait mask with a
// count, the error icon beside a field, notifications, the progress bar's colours, a text
// written straight into a label or data edit, and the alert box. Each sets a property of
// the control (or asks the session for a box); our renderer draws it. Every text reaches
// the page as text, never as markup. They run on the session's thread.

#include <QString>
#include <QStringList>

namespace base {
class Component;
}
namespace data {
class DataSet;
}
namespace web {
class Control;
class ProgressBar;
} // namespace web

// Puts the input mask ("99/99/9999": 9 a digit, a a letter, * anything) on an edit or a
// data field; a blank mask removes it. Other controls are left alone.
void MascaraEntrada(web::Control *Campo, const QString &Mascara);

// Shows or hides the screen's wait mask with a count. A positive Total is remembered by
// the screen; the mask then reads Texto + "  ( " + Atual + " de " + Total + " )", with 0
// for a count not given, and a later call with only Atual counts against the remembered
// total (or against Atual itself when none was). Without counts the mask shows Texto
// when Mostra is set and hides otherwise. Without a screen nothing happens.
void MascaraEspera(base::Component *Tela, bool Mostra, const QString &Texto, int Atual, int Total);

// Marks the field with the error icon and Mensagem as its tooltip; a blank message takes
// the mark away. Nothing happens outside a session.
void IconeErroCampo(web::Control *Campo, const QString &Mensagem);

// Marks with Mensagem the fields of the session's open screens that show these columns of
// the dataset (a duplicate key the database refused), and puts the focus in the first
// one found on the top screen. Columns are compared without regard to case.
void MarcaCamposComErro(const data::DataSet &DataSet, const QStringList &Colunas, const QString &Mensagem);

// A note in the corner of the page, shown for Milissegundos: kind 0 success, 1 error,
// 2 information, 3 log entry; any other kind shows nothing. The time and the two flags
// hold for the session's later notes too.
void MostraNotificacao(const QString &Texto, int Tipo, int Milissegundos, bool CliqueFecha = false,
                       bool EsperaMovimento = false);

// Colours the progress bar and puts it back to 0 %. Themes, in any case of letters:
// "CORTEMA" (the theme's colour), "GRADIENTVERDE"/"GRADIENTGREEN" (blank too),
// "GRADIENTCINZA"/"GRADIENTPRATA"/"GRADIENTSILVER", any other text a colour, or a comma
// list of colours for a gradient that may start with its direction ("TOP", "BOTTOM",
// "LEFT", "RIGHT") or an angle ("45DEG"); without one it runs from the top.
void TemaBarraProgresso(web::ProgressBar *Barra, const QString &Tema);

// Writes Texto into a label or into what a data edit shows, without touching the edit's
// field; other controls are left alone.
void TextoCliente(web::Control *Controle, const QString &Texto);

// The alert box: kind 0 warning, 1 error, 2 information, 3 question, 4 success. With 0
// milliseconds the user closes it; otherwise it closes by itself after that time.
void MostraAlerta(const QString &Titulo, const QString &Texto, int Milissegundos, int Largura, int Tipo);
