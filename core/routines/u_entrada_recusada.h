#pragma once
// What the user typed that the database cannot take: a character its character set lacks
// (an emoji, a letter of another alphabet), a text longer than its column, a number beyond
// its column's range, a list of values longer than the engine compares against in one
// statement (MaximoItensLista). Our Firebird layer refuses such values before they are
// sent, with the error codes the server itself uses, and the server refuses them alike;
// here they are told apart by those codes and put in a Portuguese sentence that names the
// field, so that no engine text in English reaches the user.
//
// Where the field is known the screens stop such input before it reaches the engine: the
// data controls check what a field's column holds before they write it, the list builders
// refuse a list that is too long (ConfereTamanhoLista), and the searches run through
// PesquisaDigitada, which names the field the user typed in. The error translation
// (u_trata_erros) uses the same sentences for whatever gets past them.

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace web {
class Control;
}

enum class TMotivoRecusa { Caracteres, TextoLongo, NumeroForaDoLimite, ListaLonga };

// The most values one list ("IN (...)") may compare against in the engine.
inline constexpr int MaximoItensLista = 1500;

struct TEntradaRecusada {
    TMotivoRecusa Motivo = TMotivoRecusa::Caracteres;
    QString Campo;     // the field the error names (a save names it); empty when none
    QString Parametro; // the query's parameter our layer could not take; empty when none
    int Maximo = 0;    // a text: the characters its column takes (0: unknown)
    int Informado = 0; // a text: the characters it had (0: unknown)
};

// A list of values longer than MaximoItensLista, refused before it reaches the engine.
class EListaLonga : public std::runtime_error {
public:
    explicit EListaLonga(int Itens);
    int Itens() const { return m_itens; }

private:
    int m_itens;
};

// Raises EListaLonga for a list of more than MaximoItensLista values.
void ConfereTamanhoLista(int Itens);

// The refusal an error tells of (by the database layer's error codes); nothing for any
// other error.
std::optional<TEntradaRecusada> EntradaRecusada(const std::exception &e);
// The same from an error's text alone (a provider's message handed on as text).
std::optional<TEntradaRecusada> EntradaRecusada(const QString &Mensagem);

// The sentence for a refusal, naming `Campo` (as the user sees it), else the field the
// error named, else "the value informed".
QString MensagemEntradaRecusada(const TEntradaRecusada &Recusa, const QString &Campo = {});

// A field the user types a search's values in, and how the messages name it.
struct TCampoDigitado {
    web::Control *Campo = nullptr;
    QString Rotulo;
};

// Runs `Pesquisa`, whose values come from what the user typed. When the database refuses
// one of them, the user is told why in an alert naming the field it came from (the one
// `CampoDoParametro` gives for the query's parameter that was refused; an empty name when
// the refusal names none), the field keeps its text and gets the focus, and the answer is
// false: the search loaded nothing and wrote nothing. Any other error goes on to the caller.
bool PesquisaDigitada(const std::function<TCampoDigitado(const QString &Parametro)> &CampoDoParametro,
                      const std::function<void()> &Pesquisa);
