/*
 * Turns the patient search box into an SQL condition and its named parameters, without running
 * anything. FiltroPaciente picks the condition by the chosen field; what the user typed travels
 * only as parameter values, never inside the SQL text. Names take a longer path through a phonetic
 * key, and phones are first brought to their stored form. Input that cannot be read as the number
 * or date a field needs leaves the condition empty and fills Erro, so the caller must look at Erro
 * first.
 */
#include "core/u_filtro_paciente.h"

#include "core/u_fonetica.h"
#include "core/u_texto.h"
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
    // Each separator splits by itself, so two blanks in a row yield an empty piece, skipped below.
    // A blank at the end makes that empty piece the last one: in "MARIA DA " the particle is no
    // longer last and is dropped.
    static const QRegularExpression separadores(QStringLiteral("[ \\r\\t]"));
    const QStringList palavras = texto.split(separadores);
    QString chave;
    for (qsizetype i = 0; i < palavras.size(); ++i) {
        const QString &palavra = palavras[i];
        const bool ultima = i == palavras.size() - 1;
        if (palavra.isEmpty() || (!ultima && Particula(palavra)))
            continue;
        // "MARIA DA SILVA" becomes "%", the key of MARIA, "%", the key of SILVA: the words must
        // appear in this order, with anything between them.
        chave += QLatin1Char('%') + Fonetica(palavra, true).trimmed();
    }
    return chave;
}

void PorNome(TFiltroPaciente &f, bool contendo, const QString &texto)
{
    const QString aparado = texto.trimmed();
    // The word search receives the text untrimmed, because a blank after the last word shows that
    // the word is finished.
    const QString chave = contendo ? ChaveDasPalavras(texto) : Fonetica(aparado, true).trimmed();
    // A key of one letter would match nearly every row: the name itself is searched then.
    if (chave.size() > 1) {
        f.Condicao = QStringLiteral("C.NOME_FONETICO LIKE :VALOR");
        f.Parametros.insert(Valor, chave + QLatin1Char('%'));
    } else {
        f.Condicao = QStringLiteral("C.NOME LIKE :VALOR");
        // When searching by the beginning, the typed name is used instead of its key. Blank text
        // leaves the pattern "%", which matches every row whose name is not null.
        f.Parametros.insert(Valor, (contendo ? chave : aparado) + QLatin1Char('%'));
    }
}

QString Invalido(const QString &filtro)
{
    return QStringLiteral("Conteúdo inválido para o filtro \"%1\" !!!").arg(filtro);
}

} // namespace

QString TelefonePesquisado(const QString &Texto)
{
    // Trimming also removes the blanks at the end of an untouched mask, so the comparison is with
    // the shortened mask.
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
    const QString comecando = aparado + QLatin1Char('%');
    // Fields that honour the containing choice use this pattern: "ANA" gives "%ANA%" when
    // containing and "ANA%" otherwise. RG uses the beginning pattern whatever was chosen.
    const QString escolhido = Contendo ? QLatin1Char('%') + aparado + QLatin1Char('%') : comecando;
    auto uma = [&f](const char *condicao, const QVariant &valor) {
        f.Condicao = QString::fromLatin1(condicao);
        f.Parametros.insert(Valor, valor);
    };
    auto inteiro = [&](const QString &filtro, const char *condicao) {
        bool ok = false;
        // Fails on empty text, on letters and on values beyond int, such as 2147483648; the
        // condition then stays empty and only Erro is set.
        const int numero = aparado.toInt(&ok);
        if (ok)
            uma(condicao, numero);
        else
            f.Erro = Invalido(filtro);
    };
    switch (Campo) {
    case TCampoPaciente::Nome: PorNome(f, Contendo, Texto); break;
    case TCampoPaciente::NomeDaMae: uma("C.MAE LIKE :VALOR", escolhido); break;
    case TCampoPaciente::RG: uma("C.RG LIKE :VALOR", comecando); break;
    case TCampoPaciente::Nascimento:
        if (const text::Parsed<QDate> data = text::parseDate(aparado); data.ok())
            uma("C.DATANASCIMENTO = :VALOR", *data.value);
        else
            f.Erro = Invalido(QStringLiteral("Nascimento"));
        break;
    case TCampoPaciente::CartaoSUS: uma("C.NCARTAO = :VALOR", aparado); break;
    case TCampoPaciente::Matricula: inteiro(QStringLiteral("Matrícula"), "C.NMATRICULA = :VALOR"); break;
    case TCampoPaciente::UsoMunicipal: uma("C.USOMUN LIKE :VALOR", escolhido); break;
    case TCampoPaciente::AreaMicroareaFamilia: // "9999/99/9999"
        f.Condicao = QStringLiteral("C.AREA = :AREA AND C.MICROAREA = :MICROAREA AND C.FAMILIA = :FAMILIA");
        // Cut by position from the untrimmed text, since trimming a blank at the front would shift
        // every part. "0012/03/0045" gives "0012", "03" and "0045", kept as text with their
        // leading zeros.
        f.Parametros = {{QStringLiteral("AREA"), Texto.mid(0, 4)},
                        {QStringLiteral("MICROAREA"), Texto.mid(5, 2)},
                        {QStringLiteral("FAMILIA"), Texto.mid(8, 4)}};
        break;
    case TCampoPaciente::MicroareaFamilia: // "99/9999"
        f.Condicao = QStringLiteral("C.MICROAREA = :MICROAREA AND C.FAMILIA = :FAMILIA");
        f.Parametros = {{QStringLiteral("MICROAREA"), Texto.mid(0, 2)}, {QStringLiteral("FAMILIA"), Texto.mid(3, 4)}};
        break;
    case TCampoPaciente::ProntuarioFisico:
        // This condition is on alias CC, not C, so the query that uses it must bring that alias
        // in.
        f.SoComProntuario = true;
        uma("CC.USOMUN LIKE :VALOR", escolhido);
        break;
    case TCampoPaciente::Endereco: uma("C.ENDERECO LIKE :VALOR", escolhido); break;
    case TCampoPaciente::NomeDoPai: uma("C.PAI LIKE :VALOR", escolhido); break;
    // The condition has an OR at its top level, so it needs parentheses when joined to others with
    // AND. Its two uses of :VALOR are served by the single parameter.
    case TCampoPaciente::MatriculaAnterior:
        // A number the patient had before, kept on its row or in its history.
        inteiro(QStringLiteral("Matrícula Anterior"),
                "C.NMATRICULA_ANT = :VALOR OR EXISTS (SELECT 1 FROM CADSOCIAL_HISTORICO H WHERE H.NMATRICULA = "
                "C.NMATRICULA AND H.NMATRICULA_ANTERIOR = :VALOR)");
        break;
    case TCampoPaciente::CPF: uma("C.CPF = :VALOR", aparado); break;
    case TCampoPaciente::NomeSocial: uma("C.ESUS_APELIDO LIKE :VALOR", escolhido); break;
    case TCampoPaciente::Telefone:
        // The box text is replaced by the normalised phone, and that same text is compared with
        // all three phone columns. Here too the ORs need parentheses beside other conditions.
        f.TextoDaCaixa = TelefonePesquisado(Texto);
        uma("C.CELULAR = :VALOR OR C.FONE = :VALOR OR C.FONE2 = :VALOR", f.TextoDaCaixa);
        break;
    }
    return f;
}
