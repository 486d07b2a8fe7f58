#pragma once
// The operations of the address and medicine registers that rewrite other tables: the
// merge of two neighbourhoods, of two streets and of two other medicines (every reference
// to the row that goes moves to the row that stays, and the row that goes is deleted), and
// the street's code change.
//
// Each runs whole in one transaction scope on the session's main connection
// (u_escopo_transacao.h): a failure of any statement undoes every statement and raises the
// error to the caller, who tells it translated; nothing is half done. The tables rewritten
// are those of u_referencias_cadastro.h; codes and values travel as query parameters only.
// After the commit one audit row says what was done. They run on the session's thread and
// check no right: the screens show and run them only for users who may delete in the
// register.

#include <QString>
#include <QVariant>

void UnificaBairros(const QString &Sai, const QString &Fica);

// The kept street's address, copied into the rows of the street that goes (ENDERECO always;
// CEP, CD_BAIRRO and CD_MUNICIPIO only when not null).
struct TEnderecoLogradouro {
    QString Endereco;
    QVariant Cep, Bairro, Municipio;
};
void UnificaLogradouros(int Sai, int Fica, const TEnderecoLogradouro &Endereco);

// The street of code Antigo takes code Novo (a code no street has): a copy of its row under
// the new code, every reference moved to it, the old row deleted.
void TrocaCodigoLogradouro(int Antigo, int Novo);

// A patient's continuous-use item of the removed medicine takes the kept one (its item code
// made again: the product's digits followed by the medicine's code); a patient who already
// has the kept medicine keeps that one item.
void UnificaMedicamentos(int Sai, int Fica);
