/*
 * Builds in memory the page shared by the list prints, band by band, from a title, a set of
 * columns and a kind of header. Novo appends a component to a band; Texto and Dado fill it as
 * fixed text or as a data field, and Regua draws the rules. ModeloLista carries a running y down
 * the page header, starting from the height Cabecalho returns, and a running x across the columns.
 * Positions and sizes are in millimetres.
 */
#include "reports/u_modelo_lista.h"

namespace {

const QString Lista = QStringLiteral("ppLista");
constexpr double Margem = 6.35;
// 215.9 - 2 * 6.35 gives 203.2; x counts from the left margin, so components belong between 0 and
// 203.2.
constexpr double Largura = 215.9 - 2 * Margem; // the printable width of Letter paper
constexpr double Espaco = 2;                   // between two columns

// The band owns the component through a pointer, so the reference returned stays valid when later
// calls add more components to the same band.
report::Component &Novo(report::Band &Faixa, report::ComponentKind Tipo, const QString &Nome, double x, double y,
                        double l, double a)
{
    auto c = std::make_unique<report::Component>();
    c->kind = Tipo;
    c->name = Nome;
    c->rect = QRectF(x, y, l, a);
    Faixa.components.push_back(std::move(c));
    return *Faixa.components.back();
}

report::Component &Texto(report::Band &Faixa, const QString &Nome, const QString &Valor, double x, double y, double l,
                         double tamanho, bool negrito = false)
{
    // The box height follows the font size: 8 gives 4 mm and 12 gives 6 mm. The fixed y steps
    // below count on this.
    report::Component &c = Novo(Faixa, report::ComponentKind::Label, Nome, x, y, l, tamanho * 0.5);
    c.text = Valor;
    c.font.size = tamanho;
    c.font.bold = negrito;
    return c;
}

report::Component &Dado(report::Band &Faixa, const QString &Nome, const QString &Pipeline, const QString &Campo,
                        double x, double y, double l, double tamanho, bool negrito = false)
{
    report::Component &c = Novo(Faixa, report::ComponentKind::DataText, Nome, x, y, l, tamanho * 0.5);
    c.pipeline = Pipeline;
    c.field = Campo;
    c.font.size = tamanho;
    c.font.bold = negrito;
    return c;
}

// A thin rule across the page: the lists' dotted separators.
void Regua(report::Band &Faixa, const QString &Nome, double y)
{
    report::Component &c = Novo(Faixa, report::ComponentKind::Line, Nome, 0, y, Largura, 0);
    c.penWidth = 0.1;
    c.color = Qt::darkGray;
}

// The header block above the title; returns where the title goes.
double Cabecalho(report::Band &Faixa, TCabecalhoLista Tipo)
{
    // Both header kinds end at 20 mm: here the third line starts at 16 and is 4 high, there the
    // coat of arms is 20 high. The 21 returned leaves 1 mm before the rule, so a taller block
    // needs a larger return value.
    if (Tipo == TCabecalhoLista::Unidade) {
        const QString u = QStringLiteral("ppCabUni");
        Dado(Faixa, QStringLiteral("txtRazaoSocial"), u, QStringLiteral("RAZAOSOCIAL"), 0, 0, Largura, 12, true);
        Dado(Faixa, QStringLiteral("txtCab1"), u, QStringLiteral("CAB1"), 0, 7, Largura, 8);
        Dado(Faixa, QStringLiteral("txtCab2"), u, QStringLiteral("CAB2"), 0, 11.5, Largura, 8);
        Dado(Faixa, QStringLiteral("txtCab3"), u, QStringLiteral("CAB3"), 0, 16, Largura, 8);
        return 21;
    }
    const QString m = QStringLiteral("ppCabMun");
    report::Component &brasao =
        Novo(Faixa, report::ComponentKind::DataImage, QStringLiteral("imgBrasao"), 0, 0, 20, 20);
    brasao.pipeline = QStringLiteral("ppLogo");
    brasao.field = QStringLiteral("BRASAO");
    // The texts start at 24, 4 mm clear of the image, and give up the same 24 in width so as to
    // end at the right edge.
    Dado(Faixa, QStringLiteral("txtCliente"), m, QStringLiteral("CLIENTE"), 24, 0, Largura - 24, 12, true);
    Dado(Faixa, QStringLiteral("txtEndereco"), m, QStringLiteral("ENDERECO"), 24, 7, Largura - 24, 8);
    Dado(Faixa, QStringLiteral("txtMunicipio"), m, QStringLiteral("MUNICIPIO"), 24, 11.5, 70, 8);
    Dado(Faixa, QStringLiteral("txtEstado"), m, QStringLiteral("ESTADO"), 96, 11.5, 10, 8);
    Texto(Faixa, QStringLiteral("lblCep"), QStringLiteral("CEP:"), 108, 11.5, 10, 8);
    Dado(Faixa, QStringLiteral("txtCep"), m, QStringLiteral("CEP"), 118, 11.5, 30, 8);
    return 21;
}

} // namespace

report::Template ModeloLista(const TModeloLista &Modelo)
{
    report::Template t;
    t.name = QStringLiteral("repLista");
    t.page.paper = report::Paper::Letter;
    t.page.leftMargin = t.page.topMargin = t.page.rightMargin = t.page.bottomMargin = Margem;
    t.body.pipeline = Lista;

    report::Band &topo = t.body.pageHeader;
    // With 21 returned, the title runs from 22.5 to 28.5, the second rule lies at 30, the captions
    // run from 31 to 35, the third rule lies at 36 and the band is 37 high.
    double y = Cabecalho(topo, Modelo.Cabecalho);
    Regua(topo, QStringLiteral("linCabecalho"), y);
    Texto(topo, QStringLiteral("lblTitulo"), Modelo.Titulo, 0, y + 1.5, Largura, 12, true);
    y += 9;
    Regua(topo, QStringLiteral("linTitulo"), y);

    report::Band &linha = t.body.detail;
    linha.height = 5;
    double x = 0;
    int n = 0;
    for (const TColunaImpressa &c : Modelo.Colunas) {
        // The number advances for a column without a caption too, so lblColuna3 and txtColuna3
        // belong to the same column.
        const QString nome = QString::number(++n);
        // A column is cut at the right edge: widths 100, 60 and 60 start at 0, 102 and 164, so the
        // third gets 203.2 - 164 = 39.2. Choose widths that, with the gaps, leave room for the
        // last column.
        const double l = qMin(c.Largura, Largura - x);
        if (!c.Titulo.isEmpty())
            Texto(topo, QStringLiteral("lblColuna") + nome, c.Titulo, x, y + 1, l, 8, true).align = c.Alinhamento;
        report::Component &dado = Dado(linha, QStringLiteral("txtColuna") + nome, Lista, c.Campo, x, 0.5, l, 8);
        dado.align = c.Alinhamento;
        dado.displayFormat = c.Formato;
        x += l + Espaco;
    }
    y += 6;
    Regua(topo, QStringLiteral("linColunas"), y);
    topo.height = y + 1;

    report::Band &resumo = t.body.summary;
    resumo.height = 9;
    Regua(resumo, QStringLiteral("linResumo"), 1);
    Texto(resumo, QStringLiteral("lblQuantidade"), QStringLiteral("Quantidade:"), 0, 3, 22, 9, true);
    report::Component &conta =
        Novo(resumo, report::ComponentKind::DataCalc, QStringLiteral("calQuantidade"), 24, 3, 20, 4.5);
    conta.calc = report::CalcKind::Count;
    conta.font.size = 9;

    report::Band &rodape = t.body.pageFooter;
    rodape.height = 7;
    Regua(rodape, QStringLiteral("linRodape"), 0.5);
    Texto(rodape, QStringLiteral("lblRodape"), QStringLiteral("Banco de Sangue - Sistema de Saúde do Município"), 0,
          1.5, 120, 8);
    // The box starts at 203.2 - 80 = 123.2, just past the footer text, which ends at 120.
    report::Component &emissao =
        Novo(rodape, report::ComponentKind::SystemVariable, QStringLiteral("varEmissao"), Largura - 80, 1.5, 80, 4);
    emissao.systemValue = report::SystemValue::PrintDateTime;
    // The quoted words print as they stand; mm is the month and nn the minutes.
    emissao.displayFormat = QStringLiteral("'Emitido em 'dd/mm/yyyy hh:nn:ss");
    emissao.font.size = 8;
    emissao.align = report::Align::Right;
    return t;
}
