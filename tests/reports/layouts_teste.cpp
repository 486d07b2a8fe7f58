/*
 * Builds the XML of a report layout from the fields of LayoutArmazenado and stores layouts as rows
 * of RELATORIO. The optional pieces are made first as empty or complete fragments, then put into
 * one fixed template. Tests vary a field, call xml() and hand the bytes to GravaLayout.
 */
#include "layouts_teste.h"

#include "platform/firebird/statement.h"

QByteArray LayoutArmazenado::xml() const
{
    QString municipio;
    if (!campoMunicipio.isEmpty())
        municipio = QStringLiteral(R"(<dataText name="txtMunicipio" left="0" top="8" width="190" height="5" )"
                                   R"(pipeline="CabMunicipio" field="%1"/>)")
                        .arg(campoMunicipio);
    // The "-" is a placeholder text, which shows in the print unless a hook replaces it.
    const QString usuario = rotuloUsuario ? QStringLiteral(R"(<label name="lblUsuario" left="120" top="0" )"
                                                           R"(width="70" height="5" align="right">-</label>)")
                                          : QString();
    // Starts with a blank because it is appended directly after field="CODIGO" as a further
    // attribute; when empty, the detail fields name no pipeline.
    const QString detalhe =
        pipelineDetalhe.isEmpty() ? QString() : QStringLiteral(R"( pipeline="%1")").arg(pipelineDetalhe);
    // All eight values go in with one arg call, so a "%1" inside a title is not expanded again.
    // Marker %8 stands in both detail fields and is filled in both.
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<bsreport version="1" name="repLista" mainPipeline="%1" deviceType="%2" noData="%3">
  <page paper="%4" left="10" top="10" right="10" bottom="10"/>
  <band kind="pageHeader" height="16">
    <label name="lblTitulo" left="0" top="0" width="110" height="6" style="bold">%5</label>
    %6
    %7
  </band>
  <band kind="detail" height="6">
    <dataText left="0" top="0" width="20" height="5" field="CODIGO"%8/>
    <dataText left="22" top="0" width="120" height="5" field="NOMECOMPLETO"%8/>
  </band>
</bsreport>
)")
        .arg(pipelinePrincipal, dispositivo, semDados, papel, titulo, usuario, municipio, detalhe)
        .toUtf8();
}

void GravaLayout(fb::Connection &saude, const QString &nome, const QString &origem, const QVariant &padrao,
                 const QByteArray &layout)
{
    fb::Statement st(saude);
    // The description takes the same parameter as the name, so the two columns are equal.
    st.prepare(QStringLiteral("INSERT INTO RELATORIO (NOME, DESCRICAO, ORIGEM, LAYOUT, FLG_PADRAO) "
                              "VALUES (:NOME, :NOME, :ORIGEM, :LAYOUT, :PADRAO)"));
    st.setParam(QStringLiteral("NOME"), nome);
    st.setParam(QStringLiteral("ORIGEM"), origem);
    st.setParam(QStringLiteral("LAYOUT"), layout);
    st.setParam(QStringLiteral("PADRAO"), padrao);
    st.execute();
}
