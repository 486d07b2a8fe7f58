// What Tdm keeps of the session: the current health unit with its header lines and its
// service classifications, the municipality's settings row and the menu's rights rows.
#include "core/data/u_dm_principal.h"

#include "tables/u_classe_caduni.h"
#include "tables/u_classe_caduni_serv_class.h"

namespace {

// A field the dataset lacks reads as empty text, so a header line is still built when a column is
// absent.
QString Texto(const data::DataSet &ds, const char *campo)
{
    const data::Field *f = ds.findField(QString::fromLatin1(campo));
    return f ? f->asString() : QString();
}

} // namespace

// The four datasets are created before the handlers are connected, since opening cdsUA also fills
// cdsUA_Serv, which must exist by then.
void Tdm::CriaDadosDaSessao()
{
    cdsUA = create<data::ClientDataSet>(QStringLiteral("cdsUA"));
    cdsUA_Serv = create<data::ClientDataSet>(QStringLiteral("cdsUA_Serv"));
    cdsCliente = create<data::ClientDataSet>(QStringLiteral("cdsCliente"));
    cdsPermissoes = create<data::ClientDataSet>(QStringLiteral("cdsPermissoes"));

    // The CAB fields have to be added before the dataset opens, because CalculaCabecalhos writes
    // to them through fieldByName with no null check.
    cdsUA->events().beforeOpen.connect([](data::DataSet &ds) {
        TClasse_Base::AddFields(ds);
        TCaduni::Class().SetFieldsProperties(ds);
        TClasse_Base::AddFieldsCalculated(ds, QStringLiteral("CAB1"), TFieldType::ftString, 200);
        TClasse_Base::AddFieldsCalculated(ds, QStringLiteral("CAB2"), TFieldType::ftString, 200);
        TClasse_Base::AddFieldsCalculated(ds, QStringLiteral("CAB3"), TFieldType::ftString, 200);
        TClasse_Base::AddFieldsCalculated(ds, QStringLiteral("CAB4"), TFieldType::ftString, 300);
        TClasse_Base::AddFieldsCalculated(ds, QStringLiteral("CAB_OPERACIONAL"), TFieldType::ftString, 200);
    });
    cdsUA->events().onCalcFields.connect([this](data::DataSet &ds) { CalculaCabecalhos(ds); });
    cdsUA->events().afterOpen.connect([this](data::DataSet &ds) {
        // The service rows follow the unit: each open of cdsUA loads them again by its current
        // CD_UNIDADE, and a null parameter is passed when that field is absent.
        const data::Field *unidade = ds.findField(QStringLiteral("CD_UNIDADE"));
        Carrega(*cdsUA_Serv, TCaduni_serv_class::Class().Get_SQL(TCaduni_serv_class::DaUnidade),
                {{QStringLiteral("CD_UNIDADE"), unidade ? unidade->value() : QVariant()}});
    });
}

// The unit's header lines of the reports; two blanks stand where the unit has no complement.
void Tdm::CalculaCabecalhos(data::DataSet &ua)
{
    const QString logradouro = Texto(ua, "LOGRADOURO"), numero = Texto(ua, "NUMERO"),
                  complemento = Texto(ua, "COMPLEMENTO"), bairro = Texto(ua, "BAIRRO"),
                  municipio = Texto(ua, "MUNICIPIO"), uf = Texto(ua, "UF"), cep = Texto(ua, "CEP"),
                  cgc = Texto(ua, "CGC"), tel = Texto(ua, "TEL");
    // The separators are fixed text and stay when a part is blank: "Rua A", "10", no complement
    // and "Centro" give "Rua A, 10   - Centro".
    ua.fieldByName(QStringLiteral("CAB1"))->setValue(logradouro + ", " + numero + "  " + complemento + " - " + bairro);
    ua.fieldByName(QStringLiteral("CAB2"))->setValue(municipio + "-" + uf + "  CEP: " + cep);
    ua.fieldByName(QStringLiteral("CAB3"))->setValue("CNPJ: " + cgc + "  Fone: " + tel);
    // The whole address and contact data on one line, hence the larger size of 300; the state here
    // comes from ESTADO, while CAB2 and CAB_OPERACIONAL use UF.
    ua.fieldByName(QStringLiteral("CAB4"))
        ->setValue(logradouro + ", " + numero + "  " + complemento + "  " + bairro + " " + municipio + "-" +
                   Texto(ua, "ESTADO") + "  CEP: " + cep + "  CNPJ: " + cgc + "  Fone: " + tel);
    ua.fieldByName(QStringLiteral("CAB_OPERACIONAL"))
        ->setValue(Texto(ua, "NOMEFANTASIA") + " / " + municipio + "-" + uf);
}
