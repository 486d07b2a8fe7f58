/*
 * Generates a fixed, repeatable patient listing and the report template that prints it. Each row
 * is computed from its index alone, so two benchmarks that load the same rows measure the same
 * work. The template finds its columns by field name, while a row is a plain list matched to the
 * names by position. Rows come out already ordered by city and then neighbourhood, the two fields
 * the template groups on.
 */
#include "listing.h"

#include <QDate>

namespace benchlisting {

namespace {

// The field attributes must match fieldNames(). The print-road benchmark replaces the title text
// in these bytes, and a title changed only here would leave that replacement without effect.
const char *kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<bsreport version="1" name="repListagem" mainPipeline="ppRel">
  <page paper="A4" left="10" top="10" right="10" bottom="10"/>
  <band kind="pageHeader" height="16">
    <label left="0" top="0" width="120" height="6" size="12" style="bold">RELAÇÃO DE PACIENTES POR BAIRRO</label>
    <systemVariable left="130" top="0" width="60" height="5" value="pageNofM" align="right"/>
    <label left="0" top="9" width="20" height="5" style="bold">Matrícula</label>
    <label left="22" top="9" width="70" height="5" style="bold">Nome</label>
    <label left="95" top="9" width="25" height="5" style="bold">Nascimento</label>
    <label left="122" top="9" width="15" height="5" style="bold" align="right">Idade</label>
    <label left="140" top="9" width="50" height="5" style="bold">Telefone</label>
    <line left="0" top="15" width="190" height="0"/>
  </band>
  <group name="grpCidade" field="CIDADE">
    <band kind="groupHeader" height="7"><label left="0" top="1" width="20" height="5" style="bold">Cidade:</label><dataText left="20" top="1" width="100" height="5" field="CIDADE" style="bold"/></band>
    <band kind="groupFooter" height="7"><label left="0" top="1" width="40" height="5">Total da cidade:</label><dataCalc left="40" top="1" width="20" height="5" calc="count"/></band>
  </group>
  <group name="grpBairro" field="BAIRRO" keepTogether="true">
    <band kind="groupHeader" height="6"><label left="5" top="0" width="20" height="5">Bairro:</label><dataText left="25" top="0" width="100" height="5" field="BAIRRO"/></band>
    <band kind="groupFooter" height="6"><line left="0" top="0.5" width="190" height="0"/><label left="5" top="1" width="40" height="5">Pacientes no bairro:</label><dataCalc left="45" top="1" width="20" height="5" calc="count"/></band>
  </group>
  <band kind="detail" height="6">
    <dataText left="0" top="0" width="20" height="5" field="NMATRICULA" format="000000"/>
    <dataText left="22" top="0" width="70" height="5" field="NOME"/>
    <dataText left="95" top="0" width="25" height="5" field="DATANASCIMENTO"/>
    <dataText left="122" top="0" width="15" height="5" field="IDADE" align="right"/>
    <dataText left="140" top="0" width="50" height="5" field="FONE"/>
  </band>
  <band kind="summary" height="8"><label left="0" top="2" width="30" height="5" style="bold">Total:</label><dataCalc left="30" top="2" width="20" height="5" calc="count"/></band>
  <band kind="pageFooter" height="8"><systemVariable left="0" top="2" width="80" height="5" value="printDateTime" format="'Emitido em 'dd/mm/yyyy hh:nn:ss"/></band>
</bsreport>
)";

} // namespace

QByteArray templateXml()
{
    // QByteArray copies the text, so a caller may edit its result without touching the template.
    return QByteArray(kTemplate);
}

QStringList fieldNames()
{
    // Keep this order in step with the values in row(). The print-road benchmark also picks its
    // column types by these names.
    return {QStringLiteral("CIDADE"), QStringLiteral("BAIRRO"),         QStringLiteral("NMATRICULA"),
            QStringLiteral("NOME"),   QStringLiteral("DATANASCIMENTO"), QStringLiteral("IDADE"),
            QStringLiteral("FONE")};
}

QVariantList row(int i)
{
    static const char *first[] = {"ANA",   "BRUNO",    "CARLA",  "DANIEL", "ELISA",
                                  "FABIO", "GABRIELA", "HEITOR", "IARA",   "JOAO"};
    static const char *last[] = {"SILVA", "SOUZA",     "OLIVEIRA", "PEREIRA",
                                 "COSTA", "RODRIGUES", "ALMEIDA",  "NASCIMENTO"};
    // Neighbourhood numbers run on across cities: row 2345 gives "CIDADE 2" and "BAIRRO 24". Since
    // 2000 is a multiple of 100, no neighbourhood spans two cities.
    const int city = i / 2000, hood = i / 100;
    // The offset wraps at 30000 days: row 1000 gives 37000 % 30000 = 7000 days after the start.
    // The latest birth falls in 2022, before the date ages are counted to, so no age is negative.
    const QDate birth = QDate(1940, 1, 1).addDays((i * 37) % 30000);
    // Ages count to a fixed day, so the output doesn't change with the date of the run. Row 85 is
    // named "FABIO SILVA SOUZA", from indexes 5, 0 and 1.
    return {
        QStringLiteral("CIDADE %1").arg(city + 1),
        QStringLiteral("BAIRRO %1").arg(hood + 1),
        i + 1,
        QStringLiteral("%1 %2 %3")
            .arg(QLatin1String(first[i % 10]), QLatin1String(last[(i / 10) % 8]), QLatin1String(last[(i / 80) % 8])),
        birth,
        birth.daysTo(QDate(2024, 3, 5)) / 365,
        QStringLiteral("(11) 9%1").arg(40000000 + i * 7)};
}

} // namespace benchlisting
