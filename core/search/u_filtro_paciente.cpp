#include "core/search/u_filtro_paciente.h"

#include "core/routines/u_fonetica.h"
#include "core/routines/u_texto.h"
#include "platform/text/date_text.h"

#include <QRegularExpression>

namespace {

const QString Valor = QStringLiteral("VALOR");

bool Particula(const QString &palavra)
{
    static const QStringList particulas = {QStringLiteral("D"),  QStringLiteral("DA"), QStringLiteral("DAS"),
                                           QStringLiteral("DE"), QStringLiteral("DI"), QStringLiteral("DO"),
                                           QStringLiteral("DOS")};
    return particulas.contains(palavra.toUpper());
}

// "Contendo": "%" and the key of each word, in the order typed. A particle between words
// says nothing about the person; the last word counts whatever it is, since the user may
// still be typing it.
QString ChaveDasPalavras(const QString &texto)
{
    static const QRegularExpression separadores(QStringLiteral("[ \\r\\t]"));
    const QStringList palavras = texto.split(separadores);
    QString chave;
    for (qsizetype i = 0; i < palavras.size(); ++i) {
        const QString &palavra = palavras[i];
        const bool ultima = i == palavras.size() - 1;
        if (palavra.isEmpty() || (!ultima && Particula(palavra)))
            continue;
        chave += QLatin1Char('%') + Fonetica(palavra, true).trimmed();
    }
    return chave;
}

// The column begins with the text. STARTING WITH lets the column's index find the rows (a
// LIKE on a parameter never does); a text with a wildcard of LIKE in it keeps LIKE, so
// that it still means what it always meant.
void ComecaCom(TFiltroPaciente &f, const QString &coluna, const QString &texto)
{
    if (texto.contains(QLatin1Char('%')) || texto.contains(QLatin1Char('_'))) {
        f.Condicao = coluna + QStringLiteral(" LIKE :VALOR");
        f.Parametros.insert(Valor, texto + QLatin1Char('%'));
    } else {
        f.Condicao = coluna + QStringLiteral(" STARTING WITH :VALOR");
        f.Parametros.insert(Valor, texto);
    }
}

void Contem(TFiltroPaciente &f, const QString &coluna, const QString &padrao)
{
    f.Condicao = coluna + QStringLiteral(" LIKE :VALOR");
    f.Parametros.insert(Valor, padrao);
}

void PorNome(TFiltroPaciente &f, bool contendo, const QString &texto)
{
    const QString aparado = texto.trimmed();
    const QString chave = contendo ? ChaveDasPalavras(texto) : Fonetica(aparado, true).trimmed();
    // A key of one letter would match nearly every row: the name itself is searched then.
    const bool porChave = chave.size() > 1;
    const QString coluna = porChave ? QStringLiteral("C.NOME_FONETICO") : QStringLiteral("C.NOME");
    if (contendo)
        Contem(f, coluna, chave + QLatin1Char('%'));
    else
        ComecaCom(f, coluna, porChave ? chave : aparado);
}

QString Invalido(const QString &filtro)
{
    return QStringLiteral("Conteúdo inválido para o filtro \"%1\" !!!").arg(filtro);
}

} // namespace

QString TelefonePesquisado(const QString &Texto)
{
    const QString aparado = Texto.trimmed();
    if (aparado.isEmpty() || aparado == u"(  )     -")
        return {};
    return TelefoneGravado(aparado);
}

TFiltroPaciente FiltroPaciente(TCampoPaciente Campo, bool Contendo, const QString &Texto)
{
    TFiltroPaciente f;
    f.TextoDaCaixa = Texto;
    const QString aparado = Texto.trimmed();
    auto uma = [&f](const char *condicao, const QVariant &valor) {
        f.Condicao = QString::fromLatin1(condicao);
        f.Parametros.insert(Valor, valor);
    };
    // The column begins with, or (as the option says) contains, the text.
    auto parecido = [&](const char *coluna, bool contendo) {
        if (contendo)
            Contem(f, QString::fromLatin1(coluna), QLatin1Char('%') + aparado + QLatin1Char('%'));
        else
            ComecaCom(f, QString::fromLatin1(coluna), aparado);
    };
    auto inteiro = [&](const QString &filtro, const char *condicao) {
        bool ok = false;
        const int numero = aparado.toInt(&ok);
        if (ok)
            uma(condicao, numero);
        else
            f.Erro = Invalido(filtro);
    };
    switch (Campo) {
    case TCampoPaciente::Nome: PorNome(f, Contendo, Texto); break;
    case TCampoPaciente::NomeDaMae: parecido("C.MAE", Contendo); break;
    case TCampoPaciente::RG: parecido("C.RG", false); break;
    case TCampoPaciente::Nascimento:
        if (const text::Parsed<QDate> data = text::parseDate(aparado); data.ok())
            uma("C.DATANASCIMENTO = :VALOR", *data.value);
        else
            f.Erro = Invalido(QStringLiteral("Nascimento"));
        break;
    case TCampoPaciente::CartaoSUS: uma("C.NCARTAO = :VALOR", aparado); break;
    case TCampoPaciente::Matricula: inteiro(QStringLiteral("Matrícula"), "C.NMATRICULA = :VALOR"); break;
    case TCampoPaciente::UsoMunicipal: parecido("C.USOMUN", Contendo); break;
    case TCampoPaciente::AreaMicroareaFamilia: // "9999/99/9999"
        f.Condicao = QStringLiteral("C.AREA = :AREA AND C.MICROAREA = :MICROAREA AND C.FAMILIA = :FAMILIA");
        f.Parametros = {{QStringLiteral("AREA"), Texto.mid(0, 4)},
                        {QStringLiteral("MICROAREA"), Texto.mid(5, 2)},
                        {QStringLiteral("FAMILIA"), Texto.mid(8, 4)}};
        break;
    case TCampoPaciente::MicroareaFamilia: // "99/9999"
        f.Condicao = QStringLiteral("C.MICROAREA = :MICROAREA AND C.FAMILIA = :FAMILIA");
        f.Parametros = {{QStringLiteral("MICROAREA"), Texto.mid(0, 2)}, {QStringLiteral("FAMILIA"), Texto.mid(3, 4)}};
        break;
    case TCampoPaciente::ProntuarioFisico:
        f.SoComProntuario = true;
        parecido("CC.USOMUN", Contendo);
        break;
    case TCampoPaciente::Endereco: parecido("C.ENDERECO", Contendo); break;
    case TCampoPaciente::NomeDoPai: parecido("C.PAI", Contendo); break;
    case TCampoPaciente::MatriculaAnterior:
        // A number the patient had before, kept on its row or in its history.
        inteiro(QStringLiteral("Matrícula Anterior"),
                "C.NMATRICULA_ANT = :VALOR OR EXISTS (SELECT 1 FROM CADSOCIAL_HISTORICO H WHERE H.NMATRICULA = "
                "C.NMATRICULA AND H.NMATRICULA_ANTERIOR = :VALOR)");
        break;
    case TCampoPaciente::CPF: uma("C.CPF = :VALOR", aparado); break;
    case TCampoPaciente::NomeSocial: parecido("C.ESUS_APELIDO", Contendo); break;
    case TCampoPaciente::Telefone:
        f.TextoDaCaixa = TelefonePesquisado(Texto);
        uma("C.CELULAR = :VALOR OR C.FONE = :VALOR OR C.FONE2 = :VALOR", f.TextoDaCaixa);
        break;
    }
    return f;
}
