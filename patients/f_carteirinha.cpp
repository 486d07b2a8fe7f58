/*
 * Prints patient cards from cdsRel, which CarregaDados fills from either a typed list or a range
 * of record numbers. While the report runs, each card's image hook makes the photo pipeline follow
 * the current cdsRel row, which reloads cdsFotos through CarregaFoto, and then takes the picture
 * from FotoDoCartao. Printing and layout editing share this path, so both datasets must stay open
 * until the report is done; a scope guard in each handler closes them on every way out.
 */
#include "patients/f_carteirinha.h"

#include "core/data/u_dm_principal.h"
#include "core/routines/u_mensagens.h"
#include "core/shell/MainModule.h"
#include "patients/u_modelos_pacientes.h"
#include "tables/u_classe_cadsocial.h"
#include "tables/u_classe_fotos.h"

#include <QBuffer>
#include <QImage>
#include <QScopeGuard>

namespace {

const QString OrigemCarteirinha = QStringLiteral("CARPAC");

// The list page's rows: the columns of the range query that need no unit or family head.
QString SqlDaLista(const QString &Condicao)
{
    // The caller's condition lands straight after WHERE, so it must be a complete expression on
    // alias P. The joins are LEFT joins so that a patient lacking, say, a health plan or a
    // neighbourhood still gets a card.
    return QStringLiteral("SELECT P.NMATRICULA AS POSICAO, P.*, "
                          "CASE WHEN P.DIABETICO='T' THEN 'S' ELSE 'N' END AS SN_DIABETES, "
                          "CASE WHEN P.INSULINA='T' THEN 'S' ELSE 'N' END AS SN_INSULINA, "
                          "CASE WHEN P.HIPERTENSO='T' THEN 'S' ELSE 'N' END AS SN_HIPERTENSAO, "
                          "M.MUNICIPIO, M.UF, C.NOME AS CONVENIO, C.CD_TAB_PROF AS CD_TABELA, C.FLG_EXIGE_PLANO_PAC, "
                          "C.FLG_EXIGE_CARTEIRA_PAC, C.FLG_EXIGE_VALIDADE_PAC, C.FLG_EXIGE_ADM_PAC, "
                          "N.DESCRICAO AS NACIONALIDADE, R.RACA, B.DESCRICAO AS BAIRRO, NT.MUNICIPIO AS NATURALIDADE, "
                          "NT.UF AS NATURALIDADE_UF, PL.DE_PLANO, T.TIPO AS ORGAORG, U.NOME AS USUARIO, ET.DE_ETNIA "
                          "FROM CADSOCIAL P LEFT JOIN CADMUN M ON M.CD_MUNICIPIO = P.CD_MUNICIPIO "
                          "LEFT JOIN CADMUN NT ON NT.CD_MUNICIPIO = P.MUNNASCTO "
                          "LEFT JOIN CONVENIOS C ON C.CD_CONVENIO = P.CD_CONVENIO "
                          "LEFT JOIN PLANOS PL ON PL.CD_CONVENIO = P.CD_CONVENIO AND PL.CD_PLANO = P.CD_PLANO "
                          "LEFT JOIN NACIONALIDADE N ON N.CD_NACIONALIDADE = P.CD_NACIONALIDADE "
                          "LEFT JOIN RACA R ON R.CD_RACA = P.CD_RACA "
                          "LEFT JOIN ETNIAS_INDIGENAS ET ON ET.CD_ETNIA = P.CD_ETNIA "
                          "LEFT JOIN REGIAO B ON B.CD_BAIRRO = P.CD_BAIRRO "
                          "LEFT JOIN TIPOIDENTIDADE T ON T.CD_TIPOIDENT = P.CD_TIPOIDENT "
                          "LEFT JOIN USUARIOS U ON U.CODIGO = P.USUARIO_ALTEROU WHERE ") +
        Condicao + QStringLiteral(" ORDER BY P.NMATRICULA");
}

} // namespace

QByteArray FotoLegivel(const QByteArray &Dados)
{
    if (Dados.isEmpty())
        return {};
    QImage imagem;
    // The JPEG attempt names its format; only when it fails does the second load let Qt work out
    // the format from the data. A JPEG is therefore returned byte for byte, without being encoded
    // again.
    if (imagem.loadFromData(Dados, "JPEG"))
        return Dados;
    if (!imagem.loadFromData(Dados))
        return {};
    // The buffer writes into png itself, so the array holds the whole picture once save returns.
    QByteArray png;
    QBuffer saida(&png);
    saida.open(QIODevice::WriteOnly);
    imagem.save(&saida, "PNG");
    return png;
}

TfrmRel_Paciente_Carteirinha::TfrmRel_Paciente_Carteirinha()
    : TfrmRel_Paciente_Base(QStringLiteral("frmRel_Paciente_Carteirinha"), QStringLiteral(".: Emissão de Carteirinhas"),
                            true, QStringLiteral("btnBusca_Paciente"))
{
    cdsFotos = create<data::ClientDataSet>(QStringLiteral("cdsFotos"));
    dsFotos = create<web::DataSource>(QStringLiteral("dsFotos"), cdsFotos);
    // The pipeline gets two callbacks: one tells the current patient's number, the other loads
    // that patient's photo row. Both use this screen's datasets, so cdsFotos has to exist before
    // this line.
    m_foto = std::make_unique<TPipelineFotoPaciente>(
        *cdsFotos,
        [this] {
            // A closed cdsRel, or one without the column, gives a null value instead of failing on
            // a missing field.
            const data::Field *numero = cdsRel->isActive() ? cdsRel->findField(QStringLiteral("NMATRICULA")) : nullptr;
            return numero ? numero->value() : QVariant();
        },
        [this](const QVariant &numero) { CarregaFoto(numero); });
    repRel->Pipelines.add(QStringLiteral("ppFoto"), *m_foto);
    // A card's group is its patient.
    cdsRel->events().beforeOpen.connect([](data::DataSet &ds) {
        // The range and the list read different columns: each open takes its own.
        ds.clearFields();
        // Fields are built from the query about to open, and the calculated ID_PESSOA is added
        // after them because clearFields removed it too.
        TClasse_Base::AddFields(ds);
        TClasse_Base::AddFieldsCalculated(ds, QStringLiteral("ID_PESSOA"), TFieldType::ftInteger, 0);
    });
    cdsRel->events().onCalcFields.connect([](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("ID_PESSOA"))->setValue(ds.fieldByName(QStringLiteral("NMATRICULA"))->value());
    });
    // The photo row follows the card being drawn; the picture follows the photo row.
    repRel->Relatorio.hooks().onBeforePrint(QStringLiteral("imgFoto"), [this](report::Component *c, report::Band *) {
        // Order matters: Acompanha has to bring cdsFotos to this card's patient before
        // FotoDoCartao reads it, or the card could show the previous patient's photo.
        m_foto->Acompanha();
        if (c)
            c->imageData = FotoDoCartao();
    });
    closed().connect([this] { cdsFotos->close(); });
    shown().connect([this] { UniFormShow(); });
}

void TfrmRel_Paciente_Carteirinha::UniFormShow()
{
    RegistraModelosPacientes();
    // Loaded at every showing, after the templates are registered, so the report starts again from
    // the built-in card.
    repRel->CarregaModelo(ModeloPaciente(QStringLiteral("rpt_carteirinha.xml")));
    MostraInicio();
}

void TfrmRel_Paciente_Carteirinha::CarregaFoto(const QVariant &Numero)
{
    // The query runs on the session's shared cdsGet_Foto, closed first because its command
    // changes; the rows end up in the screen's own cdsFotos.
    Tdm &d = *dm();
    d.cdsGet_Foto->close();
    d.cdsGet_Foto->setCommandText(TFotos::Class().Get_SQL(TipoSQL::PorChave));
    d.cdsGet_Foto->params().paramByName(QStringLiteral("NMATRICULA")).setValue(Numero);
    d.cdsGet_Foto->OpenSetDataTo(*cdsFotos);
}

QByteArray TfrmRel_Paciente_Carteirinha::FotoDoCartao() const
{
    if (!cdsFotos->isActive() || cdsFotos->isEmpty())
        return {};
    for (const char *coluna : {"FOTO2", "FOTO1"}) {
        const data::Field *foto = cdsFotos->findField(QLatin1String(coluna));
        const QByteArray dados = foto && !foto->isNull() ? foto->value().toByteArray() : QByteArray();
        // The first column with data decides: if FOTO2 holds bytes that cannot be read, the result
        // is empty and FOTO1 is not tried.
        if (!dados.isEmpty())
            return FotoLegivel(dados);
    }
    return {};
}

bool TfrmRel_Paciente_Carteirinha::CarregaDados(bool ParaLayout)
{
    cdsRel->close();
    if (NaLista()) {
        // For the layout editor an empty list is accepted and the single number 0 is queried in
        // its place. Once something is typed, it is checked as for a print and can still be
        // refused.
        QList<qint64> numeros{0};
        if (!ParaLayout || !edPacientes->text().trimmed().isEmpty()) {
            const auto lidos = ListaInformada();
            if (!lidos)
                return false;
            numeros = *lidos;
        }
        QVariantMap parametros;
        const QString condicao = CondicaoDaLista(QStringLiteral("P.NMATRICULA"), numeros, parametros);
        dm()->Carrega(*cdsRel, SqlDaLista(condicao), parametros);
        return true;
    }
    // The layout editor ignores the typed range and queries 0 to 0; a print needs a valid range,
    // and FaixaInformada giving none ends the load.
    std::pair<qint64, qint64> faixa{0, 0};
    if (!ParaLayout) {
        const auto informada = FaixaInformada();
        if (!informada)
            return false;
        faixa = *informada;
    }
    dm()->Carrega(*cdsRel, TCadsocial::Class().Get_SQL(10),
                  {{QStringLiteral("NMATRICULA1"), faixa.first},
                   {QStringLiteral("NMATRICULA2"), faixa.second},
                   {QStringLiteral("CD_UNIDADE"), UnidadeAtual()}});
    return true;
}

void TfrmRel_Paciente_Carteirinha::btnImprimirClick()
{
    const auto fecha = qScopeGuard([this] {
        cdsRel->close();
        cdsFotos->close();
    });
    if (!CarregaDados(false))
        return;
    // Only the print stops on an empty result; btnLayoutClick goes on, since a layout can be
    // edited without cards.
    if (cdsRel->isEmpty()) {
        MostraMensagem(QStringLiteral("Não há dados para impressão!"), TipoMensagem::Informacao);
        return;
    }
    cdsRel->first();
    repRel->Imprime(QStringLiteral("rpt_carteirinha"), OrigemCarteirinha);
}

void TfrmRel_Paciente_Carteirinha::btnLayoutClick()
{
    const auto fecha = qScopeGuard([this] {
        cdsRel->close();
        cdsFotos->close();
    });
    if (!CarregaDados(true))
        return;
    cdsRel->first();
    // Loads the first row's photo before the editor opens, so that the photo pipeline already has
    // its data there.
    m_foto->Acompanha();
    uMM()->AbrirGerenciadorLayout(this, OrigemCarteirinha, QStringLiteral("Carteirinha do Paciente"), repRel->Relatorio,
                                  repRel->Relatorio);
}
