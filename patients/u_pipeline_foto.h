#pragma once
// TPipelineFotoPaciente: the photo row of the patient a print is drawing, for the prints of
// one record per patient (ID cards, registration forms). Any component that reads it (an
// image of FOTO1, a stored layout's field of the photo pipeline) gets the photo of the
// patient of the main pipeline's current row: the row is read again whenever that patient
// changes, so only the current patient's photo row is ever held, and no band or component
// name has to be kept by a stored layout for it to follow.
//
// The photo dataset and the reading stay the caller's; the columns are those the reading
// gives (the first patient's row is read when the print binds the fields).

#include "platform/data/dataset.h"
#include "platform/report/pipeline.h"

#include <functional>

class TPipelineFotoPaciente : public report::Pipeline {
public:
    // Numero gives the current patient's number; Le reads that patient's photo row into Fotos.
    TPipelineFotoPaciente(data::DataSet &Fotos, std::function<QVariant()> Numero,
                          std::function<void(const QVariant &)> Le);

    // Makes Fotos hold the current patient's row (reads it only when the patient changed).
    void Acompanha() const;

    int fieldCount() const override;
    QString fieldName(int index) const override;
    void first() override {}
    void next() override {}
    bool eof() const override;
    QVariant value(int index) const override;
    void beginPrint() override { m_lido = QVariant(); }
    void endPrint() override {}

private:
    data::DataSet &m_fotos;
    std::function<QVariant()> m_numero;
    std::function<void(const QVariant &)> m_le;
    mutable QVariant m_lido; // the number whose row Fotos holds
};
