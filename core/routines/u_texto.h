#pragma once
// Small text routines shared by the screens and data modules; none keeps state.

#include <QString>

namespace web {
class Edit;
}

// The trimmed text with accented letters replaced by plain ones ("Atenção" -> "Atencao").
QString RemoveAcentos(const QString &texto);
// The characters before the first blank; the whole text when it has none.
QString PrimeiraPalavra(const QString &texto);
// Only "0".."9", in order.
QString ApenasNumeros(const QString &texto);
QString ApenasDigitos(const QString &texto);
// The text after the last "/"; the whole text when it has none.
QString TextoAposBarra(const QString &texto);
// The text after the first "." ("M.CD_MUNICIPIO" -> "CD_MUNICIPIO"); the whole text when it
// has none.
QString TextoAposPonto(const QString &texto);
// A phone number as the phone columns of the registers keep it, by its count of digits:
// 8 "(00) 3234-5678", 9 "(00)93234-5678", 10 "(19) 3234-5678", 11 "(19)93234-5678"; any
// other text as it was typed.
QString TelefoneGravado(const QString &texto);
// The trimmed text with every carriage return and line feed replaced by one blank.
QString QuebrasParaEspaco(const QString &texto);
// Cut to tamanho characters, or the trimmed text padded with preenchimento repeated
// on the left (esquerda) or on the right.
QString Alinha(const QString &texto, const QString &preenchimento, int tamanho, bool esquerda);
// The current text of an edit followed by "," and the new text; just the new text when
// the current one is blank.
QString AcrescentaTexto(const QString &atual, const QString &texto);
void AcrescentaTexto(web::Edit &edit, const QString &texto);
QString BoolParaTexto(bool valor);
// The whole number of the trimmed text; 0 when blank or not a number.
int ValorInteiro(const QString &texto);
// One item (1 CEP, 2 LOGRADOURO, 3 BAIRRO, 4 IBGE) of the postal-code service's
// pipe-separated answer line, accents removed and in upper case; empty when missing.
QString ValorRespostaCEP(int parte, const QString &resposta);
