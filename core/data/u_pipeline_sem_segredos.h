#pragma once
// TPipelineSemSegredos: a print's rows without the columns no print may show. The
// municipality's settings row carries the national register's login and the client
// certificate with its password, and a user's row carries the stored password; a stored
// layout may name any field of a pipeline, so those columns are taken out of the pipeline
// itself: a layout that names one fails like a layout naming a field that does not exist,
// and no print can show them. Everything else reads through to the wrapped pipeline (the
// main data module's ppCabMun over cdsCliente, the users listing's queries), which stays
// its owner's. The columns are picked when it is made, so the wrapped dataset is open by then.

#include "platform/report/pipeline.h"

#include <vector>

class TPipelineSemSegredos : public report::Pipeline {
public:
    explicit TPipelineSemSegredos(report::Pipeline &origem);

    // Whether a column is never printed (credentials, the certificate, any password).
    static bool Secreta(const QString &coluna);

    int fieldCount() const override { return int(m_colunas.size()); }
    QString fieldName(int index) const override;
    void first() override { m_origem.first(); }
    void next() override { m_origem.next(); }
    bool eof() const override { return m_origem.eof(); }
    QVariant value(int index) const override;
    void beginPrint() override { m_origem.beginPrint(); }
    void endPrint() override { m_origem.endPrint(); }

private:
    report::Pipeline &m_origem;
    std::vector<int> m_colunas; // the wrapped pipeline's index of each column shown
};
