#pragma once
// The save of an attachment: its metadata row (DOCUMENTO_ANEXO, main database) and its
// content row (ANEXOS, photo database) written as one. The save routine commits the main
// database first and the photo database right after (u_gravacao.h): when that second
// commit fails, the metadata it already committed is put back here (a new row deleted, a
// changed one given its former type, note and kind again), both datasets come back as
// they were before the save, with what the user typed, and the save counts as failed, so
// no attachment is listed without the content the user was told is saved. A delete goes
// in the same order (the metadata first): a content left behind by a failed second commit
// is named by nothing and never shown.
//
// Both datasets are the main data module's (cdsAnexo, cdsImagem); the content may be
// closed (nothing to write there). Runs on the session's thread; every failure is told to
// the user, translated.

#include "platform/data/clientdataset.h"

// The number of errors (0: both written).
int GravaAnexo(data::ClientDataSet &Metadados, data::ClientDataSet &Conteudo);
