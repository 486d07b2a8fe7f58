/*
 * Turns the XML reply to a patient query into a list of candidates in two passes. Le first builds
 * the whole document as a tree of TNo, gathering all its text on the way. TLeitura then walks that
 * tree, opens a candidate for each element found under a "subject" and fills the last one opened.
 * The walk keeps two pieces of state, the current candidate and the context name, so document
 * order matters. LeRespostaCNS runs both passes, settles the outcome and drops candidates without
 * a valid birth date.
 */
#include "patients/u_resposta_cadsus.h"

#include "patients/u_mensagem_cadsus.h"

#include <QXmlStreamReader>

#include <vector>

namespace {

const QString NamespaceSoap12 = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
// A reply nested deeper than this is no register's reply (and would only cost stack).
constexpr int ProfundidadeMaxima = 256;

struct TNo {
    QString Nome; // local name
    QString Namespace;
    QXmlStreamAttributes Atributos;
    QString Texto; // the text directly inside
    std::vector<TNo> Filhos;

    // False for an element with no text, so an empty tag never reaches LeTextoCNS and is walked as
    // an element without children.
    bool SoTexto() const { return Filhos.empty() && !Texto.isEmpty(); }
    QString Atributo(const char *Nome) const { return Atributos.value(QLatin1String(Nome)).toString(); }
};

// The document as a tree of elements; false (and why) when it is not one we read.
bool Le(const QByteArray &Resposta, TNo &Raiz, QString &TextoTodo, QString &Erro)
{
    QXmlStreamReader xml(Resposta);
    // The path of open elements, root first. Its pointers reach into the Filhos vectors and stay
    // valid because only the innermost open element gains children: when its vector reallocates,
    // the siblings that move are already closed and off the stack.
    std::vector<TNo *> pilha;
    bool temRaiz = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD: Erro = QStringLiteral("A resposta declara um DTD, que não é aceito."); return false;
        case QXmlStreamReader::StartElement: {
            // With 256 elements open, the next start tag is refused. Anda and LeNoCNS recurse once
            // per level, so this limit bounds their stack too.
            if (pilha.size() >= ProfundidadeMaxima) {
                Erro = QStringLiteral("A resposta tem níveis demais.");
                return false;
            }
            TNo *no = nullptr;
            if (pilha.empty()) {
                no = &Raiz;
                temRaiz = true;
            } else {
                pilha.back()->Filhos.emplace_back();
                no = &pilha.back()->Filhos.back();
            }
            no->Nome = xml.name().toString();
            no->Namespace = xml.namespaceUri().toString();
            no->Atributos = xml.attributes();
            pilha.push_back(no);
            break;
        }
        case QXmlStreamReader::EndElement: pilha.pop_back(); break;
        case QXmlStreamReader::Characters:
            // Text may arrive in several pieces, around a comment for instance, so it is appended.
            // Indentation between tags is skipped; otherwise it would count as text of the parent.
            if (!pilha.empty() && !xml.isWhitespace()) {
                pilha.back()->Texto += xml.text();
                TextoTodo += xml.text();
            }
            break;
        default: break;
        }
    }
    // The loop also ends on malformed or truncated XML, so the error is tested only here. Raiz may
    // then be partly filled and must not be used.
    if (xml.hasError()) {
        Erro = xml.errorString();
        return false;
    }
    if (!temRaiz) {
        Erro = QStringLiteral("A resposta está vazia.");
        return false;
    }
    return true;
}

bool Igual(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

QString CpfFormatado(const QString &Digitos)
{
    // Expects eleven digits: "12345678901" becomes "123.456.789-01".
    return Digitos.left(3) + u'.' + Digitos.mid(3, 3) + u'.' + Digitos.mid(6, 3) + u'-' + Digitos.mid(9, 2);
}

// Used once per reply: call Anda on the root, then look at Falha before using Candidatos.
class TLeitura {
public:
    explicit TLeitura(const TConsultasCNS &Consultas) : m_consultas(Consultas) {}

    void Anda(const TNo &No, const QString &Pai)
    {
        // An element holding only text is a leaf: its name alone picks the field, and its
        // attributes are not looked at.
        if (No.SoTexto()) {
            LeTextoCNS(No.Nome, No.Texto.trimmed());
            return;
        }
        if (No.Namespace == NamespaceSoap12 && No.Nome == u"Fault") {
            // Only this branch stops here. The walk goes on with the siblings, and LeRespostaCNS
            // discards whatever they yield.
            Falha = true;
            return;
        }
        if (Igual(Pai, "birthTime") || Igual(Pai, "administrativeGenderCode") || Igual(Pai, "asOtherIDs") ||
            Igual(Pai, "subject") || Igual(Pai, "patientPerson")) {
            // Remembers the latest element found directly under one of these parents, and holds
            // while deeper levels are walked. Under patientPerson, a personalRelationship sets it,
            // so a "given" several levels below is still known to name a parent of the patient.
            m_contexto = No.Nome;
            if (Igual(Pai, "subject"))
                Candidatos.append(TCandidatoCNS());
            // The candidate must be appended before this call, which fills the last one. LeNoCNS
            // covers the whole subtree and Anda then descends into it as well, so an element can
            // be read more than once; fields that keep their first value and the check for
            // repeated card numbers absorb that.
            LeNoCNS(No, Pai);
        }
        for (const TNo &filho : No.Filhos)
            Anda(filho, No.Nome);
    }

    QList<TCandidatoCNS> Candidatos;
    bool Falha = false;

private:
    // Null until the first candidate is opened, so anything read earlier is dropped. The pointer
    // must not be kept across an append to Candidatos.
    TCandidatoCNS *Atual() { return Candidatos.isEmpty() ? nullptr : &Candidatos.last(); }

    // Every element of the subtree, the element first, by its name (and an id by its parent's).
    void LeNoCNS(const TNo &No, const QString &Pai)
    {
        if (TCandidatoCNS *c = Atual())
            LeElemento(*c, No, Pai);
        for (const TNo &filho : No.Filhos)
            LeNoCNS(filho, No.Nome);
    }

    static void LeElemento(TCandidatoCNS &c, const TNo &No, const QString &Pai)
    {
        if (Igual(No.Nome, "birthTime")) {
            // Only the date part of the time stamp counts: "19800131103000" gives 31 January 1980.
            // An unreadable value leaves the date invalid, so a later birthTime can still supply
            // it.
            if (!c.Nascimento.isValid())
                c.Nascimento = QDate::fromString(No.Atributo("value").left(8), QStringLiteral("yyyyMMdd"));
        } else if (Igual(No.Nome, "administrativeGenderCode")) {
            if (c.Sexo.isEmpty())
                c.Sexo = No.Atributo("code").left(1);
        } else if (Igual(No.Nome, "telecom")) {
            LeTelefone(c, No.Atributo("use"), No.Atributo("value"));
        } else if (Igual(No.Nome, "id") && Pai == u"asOtherIDs") {
            LeIdentificador(c, No.Atributo("root"), No.Atributo("extension"));
        }
    }

    static void LeTelefone(TCandidatoCNS &c, const QString &Uso, const QString &Valor)
    {
        if (Uso == u"NET") {
            c.Email = Valor;
            return;
        }
        // Any other use code gives no destination and the number is ignored. The country prefix is
        // taken off what is stored: "+55-11-98765432" becomes "11-98765432".
        QString *destino = Uso == u"ASN" ? &c.Celular : Uso == u"WPN" ? &c.Fone2 : Uso == u"PRN" ? &c.Fone : nullptr;
        if (!destino || Valor.contains(QStringLiteral("33152425")))
            return;
        *destino = QString(Valor).remove(u'+').remove(QStringLiteral("55-"));
    }

    static void LeIdentificador(TCandidatoCNS &c, const QString &Raiz, const QString &Extensao)
    {
        if (Raiz == RaizCns) {
            const QString numero = Extensao.left(15);
            if (numero.isEmpty())
                return;
            // The slots fill from the front without gaps, so reaching an empty one proves the
            // number is new. When all are taken, a further number is dropped.
            for (QString &cns : c.Cns) {
                if (cns == numero)
                    return;
                if (cns.isEmpty()) {
                    cns = numero;
                    return;
                }
            }
        } else if (Raiz == RaizCpf && c.Cpf.isEmpty()) {
            c.Cpf = CpfFormatado(Extensao.left(11).leftJustified(11, u'0'));
        }
    }

    void LeTextoCNS(const QString &Nome, const QString &Valor)
    {
        TCandidatoCNS *c = Atual();
        if (!c)
            return;
        const auto primeiro = [&](QString &Coluna) {
            if (Coluna.isEmpty())
                Coluna = Valor;
        };
        if (Nome == u"given") {
            // The first parent's name stays in Filiacao1 and each later one overwrites Filiacao2:
            // names A, B and C leave A and C.
            if (m_contexto.contains(QStringLiteral("personalRelationship")))
                (c->Filiacao1.isEmpty() ? c->Filiacao1 : c->Filiacao2) = Valor;
            else
                primeiro(c->Nome);
        } else if (Nome == u"city") {
            // An empty code would match any municipality.
            if (c->CdMunicipio.trimmed().isEmpty() && !Valor.isEmpty() && m_consultas.Municipio)
                if (const std::optional<TMunicipioCNS> m = m_consultas.Municipio(Valor)) {
                    // Code and name are set together from the look-up. When it finds nothing both
                    // stay empty, and a later "city" gets its chance.
                    c->CdMunicipio = m->Codigo;
                    c->Municipio = m->Nome;
                }
        } else if (Nome == u"postalCode") {
            if (c->Cep.isEmpty()) {
                // A short code is filled with zeros on the right: "12345" becomes "12345-000".
                const QString cep = Valor.leftJustified(8, u'0');
                c->Cep = cep.left(5) + u'-' + cep.mid(5, 3);
            }
        } else if (Nome == u"country") {
            primeiro(c->Nacionalidade);
        } else if (Nome == u"houseNumber") {
            primeiro(c->Numero);
        } else if (Nome == u"streetName") {
            primeiro(c->Endereco);
        } else if (Nome == u"streetNameType") {
            primeiro(c->Tipo);
        } else if (Nome == u"additionalLocator") {
            if (c->Bairro.trimmed().isEmpty() && !Valor.isEmpty()) {
                c->Bairro = Valor;
                // Uses the municipality found so far, so the code depends on "city" coming before
                // this element in the reply.
                if (m_consultas.Bairro)
                    c->CdBairro = m_consultas.Bairro(Valor, c->CdMunicipio);
            }
        }
    }

    // A reference, not a copy: the look-ups must outlive this object.
    const TConsultasCNS &m_consultas;
    QString m_contexto;
};

} // namespace

TRespostaCNS LeRespostaCNS(const QByteArray &Resposta, const TConsultasCNS &Consultas)
{
    TRespostaCNS resposta;
    TNo raiz;
    QString texto;
    if (!Le(Resposta, raiz, texto, resposta.Erro)) {
        resposta.Situacao = TSituacaoRespostaCNS::NaoXml;
        return resposta;
    }
    // Tested before the walk so that a refusal delivered inside a SOAP fault is reported as
    // refused credentials, not as a plain fault.
    if (texto.toUpper().contains(QStringLiteral("AS CREDENCIAIS INFORMADAS"))) {
        resposta.Situacao = TSituacaoRespostaCNS::CredenciaisRecusadas;
        return resposta;
    }
    TLeitura leitura(Consultas);
    leitura.Anda(raiz, QString());
    if (leitura.Falha) {
        resposta.Situacao = TSituacaoRespostaCNS::Falha;
        return resposta;
    }
    // Filtered only after the walk, because a candidate is opened before its birth date has been
    // read.
    for (const TCandidatoCNS &c : leitura.Candidatos)
        if (c.Nascimento.isValid())
            resposta.Candidatos.append(c);
    return resposta;
}
