// The household register's entry rules: the sector codes padded as they are left, the
// street that gives the address and the house-number range, the neighbourhood and
// municipality searches, the location's rule and the animals' total.
#include "patients/f_domicilio.h"

#include "core/shell/MainModule.h"
#include "core/shell/UniVelantriDBComboBox.h"
#include "core/search/f_pesquisa_bairro.h"
#include "core/search/f_pesquisa_logradouro.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_gravacao.h"
#include "core/routines/u_mensagens.h"
#include "core/search/u_pesquisa_campo.h"
#include "tables/u_classe_ruas.h"

#include <QRegularExpression>

#include <optional>

namespace {

// A sector code as it is stored: the whole number typed with zeros in front up to Digitos
// ("7" -> "07"); "FA" as it is where the micro-area takes it. Nothing for a text that is no
// whole number or has more digits than the code.
std::optional<QString> CodigoDoSetor(const QString &Texto, int Digitos, bool AceitaFA)
{
    if (AceitaFA && Texto == u"FA")
        return Texto;
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    if (!digitos.match(Texto).hasMatch())
        return std::nullopt;
    const QString numero = QString::number(Texto.toLongLong());
    if (Texto.size() > 18 || numero.size() > Digitos)
        return std::nullopt;
    return numero.rightJustified(Digitos, QLatin1Char('0'));
}

const QString CodigoInvalido = QStringLiteral("Código inválido");

int Numero(const QVariant &Valor, int SemValor)
{
    bool ok = false;
    const int n = Valor.toString().trimmed().toInt(&ok);
    return ok ? n : SemValor;
}

} // namespace

// ---- sector codes ----

bool TfrmDomicilio::PreencheSetor(web::Edit &Edit, int Digitos, bool AceitaFA)
{
    const QString texto = Edit.text().trimmed();
    if (texto.isEmpty())
        return true;
    if (const std::optional<QString> codigo = CodigoDoSetor(texto, Digitos, AceitaFA)) {
        Edit.setText(*codigo);
        return true;
    }
    Mensagem(CodigoInvalido, TipoMensagem::Informacao);
    Edit.setText(QString());
    Edit.setFocus();
    return false;
}

bool TfrmDomicilio::PreencheSetor(web::DBEdit &Edit, int Digitos, bool AceitaFA)
{
    if (!Editando())
        return true;
    data::Field &campo = Campo(Edit.field()->fieldName());
    const QString texto = campo.asString().trimmed();
    if (texto.isEmpty())
        return true;
    if (const std::optional<QString> codigo = CodigoDoSetor(texto, Digitos, AceitaFA)) {
        campo.setValue(*codigo);
        return true;
    }
    Mensagem(CodigoInvalido, TipoMensagem::Informacao);
    campo.clear();
    Edit.setFocus();
    return false;
}

// ---- street, neighbourhood, municipality ----

bool TfrmDomicilio::RegraDaRua()
{
    const QString codigo = Campo(QStringLiteral("CD_LOGRADOURO")).asString().trimmed();
    if (codigo.isEmpty())
        return true;
    const QVariantMap rua =
        dm()->LeValores(TRuas::Class().Get_SQL(TipoSQL::PorChave), {{QStringLiteral("CD_LOGRADOURO"), codigo}});
    if (rua.isEmpty())
        return false;
    EditaRegistro(Edicao());
    const struct {
        const char *origem, *destino;
    } copias[] = {{"NOME", "ENDERECO"}, {"CD_BAIRRO", "CD_BAIRRO"},       {"BAIRRO", "BAIRRO"}, {"CEP", "CEP"},
                  {"CD_MUNICIPIO", "CD_MUNICIPIO"}, {"MUNICIPIO", "MUNICIPIO"}, {"UF", "UF"}};
    for (const auto &c : copias)
        if (const QVariant valor = rua.value(QLatin1String(c.origem)); !valor.toString().trimmed().isEmpty())
            Campo(QLatin1String(c.destino)).setValue(valor);
    Numero_Inicio = Numero(rua.value(QStringLiteral("NR_INI")), 0);
    Numero_Fim = Numero(rua.value(QStringLiteral("NR_FIM")), 99999);
    // A code of eight characters is the street's CEP.
    if (codigo.size() == 8)
        Campo(QStringLiteral("CEP")).setValue(codigo.left(5) + QLatin1Char('-') + codigo.mid(5, 3));
    return true;
}

void TfrmDomicilio::dbeCD_LOGRADOUROExit()
{
    if (!Editando() || RegraDaRua())
        return;
    // Read before the search opens over it.
    Confirmacao(QStringLiteral("Código de logradouro inválido"), TMsgDlgType::mtWarning, TMsgDlgBtn::mbOK);
    btnBusca_LogradouroClick();
}

void TfrmDomicilio::dbeNUMEROExit()
{
    if (!Editando() || Numero_Inicio <= 0)
        return;
    bool inteiro = false;
    const int numero = Campo(QStringLiteral("NUMERO")).asString().trimmed().toInt(&inteiro);
    if (!inteiro || (numero >= Numero_Inicio && numero <= Numero_Fim))
        return;
    Mensagem(QStringLiteral("Número está fora da faixa permitida para esse logradouro!\r\rFaixa: ") +
                 QString::number(Numero_Inicio) + QStringLiteral(" à ") + QString::number(Numero_Fim),
             TipoMensagem::Informacao);
    dbeNUMERO->setFocus();
}

void TfrmDomicilio::btnBusca_LogradouroClick()
{
    if (!Editando())
        return;
    dbeCD_LOGRADOURO->setFocus();
    TfrmPesq_Logradouro *pesquisa = frmPesq_Logradouro();
    pesquisa->btnNovo->setVisible(dm()->VerificaPermissaoBotao(QStringLiteral("acCadLogradouro"),
                                                               uMM()->US_CODIGO.toInt(), QStringLiteral("INC")));
    if (pesquisa->showModal() == web::ModalResult::Ok && TemLinhas(*pesquisa->cdsPesquisa))
        Campo(QStringLiteral("CD_LOGRADOURO"))
            .setValue(pesquisa->cdsPesquisa->fieldByName(QStringLiteral("CD_LOGRADOURO"))->value());
    // A code that is still no street stays for the user to mend.
    RegraDaRua();
}

void TfrmDomicilio::btnBusca_BairroClick()
{
    if (!Editando())
        return;
    dbeCD_BAIRRO->setFocus();
    TfrmPesq_Bairro *pesquisa = frmPesq_Bairro();
    if (pesquisa->showModal() == web::ModalResult::Ok && TemLinhas(*pesquisa->cdsPesquisa))
        Campo(QStringLiteral("CD_BAIRRO"))
            .setValue(pesquisa->cdsPesquisa->fieldByName(QStringLiteral("CD_BAIRRO"))->value());
}

void TfrmDomicilio::btnBusca_MunicipioClick()
{
    if (!Editando())
        return;
    dbeCD_MUNICIPIO->setFocus();
    PesquisaCampo(QStringLiteral("Município"), QStringLiteral("CADMUN"), QStringLiteral("CD_MUNICIPIO"),
                  QStringLiteral("MUNICIPIO, UF"), Campo(QStringLiteral("CD_MUNICIPIO")),
                  QStringLiteral("TfrmMunicipios"));
}

// ---- location and animals ----

void TfrmDomicilio::RegraDaLocalizacao(bool Escreve)
{
    const QString localizacao = Campo(QStringLiteral("TP_LOCALIZACAO")).asString();
    const bool urbana = localizacao == u"83", rural = localizacao == u"84";
    dbcST_MORADIA->setEnabled(urbana && Editando());
    dbcTP_POSSE_TERRA->setEnabled(rural && Editando());
    if (!Escreve || !Editando())
        return;
    // An urban home is on no rural land: "Não se aplica", never "Terra indígena demarcada".
    if (urbana)
        Campo(QStringLiteral("TP_POSSE_TERRA")).setValue(QStringLiteral("Não se aplica"));
    else
        Campo(QStringLiteral("ST_MORADIA")).clear();
}

void TfrmDomicilio::dbcTP_LOCALIZACAOChange()
{
    RegraDaLocalizacao(true);
}

void TfrmDomicilio::AnimaisChange()
{
    if (!Editando())
        return;
    int total = 0;
    for (web::DBEdit *animal : dbeAnimais)
        total += std::max(0, Numero(Campo(animal->field()->fieldName()).value(), 0));
    Campo(QStringLiteral("QT_ANIMAIS")).setValue(total);
}
