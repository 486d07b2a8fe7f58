#pragma once
// The import of a national register candidate (the current row of a query screen's
// cdsLista) into the record of the screen that asked (the patient's or the floating
// patient's, in edit or insert state): ImportaPacienteCNS and ImportaFlutuanteCNS are this
// and their screen's own steps after it. The record is only filled: the user sees it and
// saves it, or cancels.
//
// Name, gender, birth date, CPF, e-mail, mother and father are copied as the register has
// them, empty values too (the user sees them before saving). The card number is the first
// beginning with "7" (the definitive cards), else the first beginning with "2", else the
// first. Phones are copied only when given, written "(DD)NNNNN-NNNNN" from the register's
// "DD-NNNN..." form, so the column's own phone rule then applies. The address (municipality
// first, then neighbourhood, postal code, street, number) is copied on a new record always
// and on a record being changed only when the user ticked "Atualizar Endereço": the
// municipality goes before the postal code, whose check reads it. USOMUN takes the card
// numbers ("OUTROS CNS: ...") only when it is empty or already such a list: a municipality
// may keep its own chart number there.
//
// Any refusal on the way (a field's check raising) puts every column back as before the
// import, and the refusal goes on to the caller.

#include "platform/data/clientdataset.h"

#include <QString>

// The neighbourhood's name to show beside the record when the local register does not know
// it (the record's CD_BAIRRO is null after the import); empty otherwise.
QString ImportaCandidatoCNS(data::ClientDataSet &Registro, const data::DataSet &Lista, bool AtualizaEndereco);

// The card number the import chooses among CNS1 to CNS5 of the list's row.
QString CartaoPreferido(const data::DataSet &Lista);
