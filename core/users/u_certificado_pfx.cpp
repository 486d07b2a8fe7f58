#include "core/users/u_certificado_pfx.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QLoggingCategory>

#include <openssl/asn1.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/objects.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <ctime>
#include <memory>

Q_LOGGING_CATEGORY(lcCertificado, "bs.certificado")

namespace {

template <auto Libera> struct Liberador {
    template <class T> void operator()(T *objeto) const { Libera(objeto); }
};
// An OpenSSL object freed by its own function when it goes out of scope.
template <class T, auto Libera> using Dono = std::unique_ptr<T, Liberador<Libera>>;

void LiberaCertificados(STACK_OF(X509) * lista)
{
    sk_X509_pop_free(lista, X509_free);
}

// The OpenSSL context of certificate files, with the providers they need; made on first
// use and kept for the life of the process (freeing it at exit would race OpenSSL's own
// clean-up). Creating a function's static is thread-safe, and a context whose providers
// are loaded may be used by many threads at once.
OSSL_LIB_CTX *ContextoCertificados()
{
    static OSSL_LIB_CTX *const contexto = [] {
        OSSL_LIB_CTX *c = OSSL_LIB_CTX_new();
        if (!c) {
            qCWarning(lcCertificado) << "sem contexto do OpenSSL: nenhum certificado poderá ser lido";
            return c;
        }
        // "legacy" opens the RC2/3DES files that older tools export; "default" the rest.
        if (!OSSL_PROVIDER_load(c, "legacy"))
            qCWarning(lcCertificado) << "provedor \"legacy\" do OpenSSL indisponível: arquivos RC2/3DES não abrirão";
        if (!OSSL_PROVIDER_load(c, "default"))
            qCWarning(lcCertificado) << "provedor \"default\" do OpenSSL indisponível";
        ERR_clear_error();
        return c;
    }();
    return contexto;
}

QString TextoAsn1(const ASN1_STRING *texto)
{
    unsigned char *utf8 = nullptr;
    const int tamanho = ASN1_STRING_to_UTF8(&utf8, texto);
    if (tamanho < 0)
        return {};
    const QString resultado = QString::fromUtf8(reinterpret_cast<const char *>(utf8), tamanho);
    OPENSSL_free(utf8);
    return resultado;
}

QString NomeComum(const X509_NAME *nome)
{
    const int i = X509_NAME_get_index_by_NID(nome, NID_commonName, -1);
    return i < 0 ? QString() : TextoAsn1(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i)));
}

QString Impressao(X509 *certificado)
{
    const int tamanho = i2d_X509(certificado, nullptr);
    if (tamanho <= 0)
        return {};
    QByteArray der(tamanho, Qt::Uninitialized);
    auto *p = reinterpret_cast<unsigned char *>(der.data());
    i2d_X509(certificado, &p);
    return QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha1).toHex().toUpper());
}

// In UTC, as the certificate holds it (and as openssl prints it).
QString Vencimento(const X509 *certificado)
{
    std::tm t{};
    if (!ASN1_TIME_to_tm(X509_get0_notAfter(certificado), &t))
        return {};
    const QDateTime quando(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec),
                           Qt::UTC);
    return quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// The integer's bytes as they are stored, so a serial keeps its leading zero byte.
QString Serial(const X509 *certificado)
{
    const ASN1_INTEGER *serial = X509_get0_serialNumber(certificado);
    const QByteArray bytes(reinterpret_cast<const char *>(ASN1_STRING_get0_data(serial)), ASN1_STRING_length(serial));
    QString hex = bytes.isEmpty() ? QStringLiteral("00") : QString::fromLatin1(bytes.toHex().toUpper());
    if (ASN1_STRING_type(serial) == V_ASN1_NEG_INTEGER)
        hex.prepend(QLatin1Char('-'));
    return hex;
}

// The text an otherName carries: its bytes for an OCTET STRING (how the certifying
// authorities write them), the characters of a text type; empty for anything else.
QString TextoDoOutroNome(const ASN1_TYPE *valor)
{
    if (!valor)
        return {};
    switch (valor->type) {
    case V_ASN1_OCTET_STRING: {
        const ASN1_STRING *s = valor->value.octet_string;
        return QString::fromLatin1(reinterpret_cast<const char *>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s));
    }
    case V_ASN1_UTF8STRING:
    case V_ASN1_PRINTABLESTRING:
    case V_ASN1_IA5STRING:
    case V_ASN1_VISIBLESTRING:
    case V_ASN1_T61STRING:
    case V_ASN1_BMPSTRING: return TextoAsn1(valor->value.asn1_string);
    default: return {};
    }
}

bool SoDigitos(const QString &texto, qsizetype tamanho)
{
    if (texto.size() != tamanho)
        return false;
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The CNPJ of a company's certificate, else the CPF of a person's; empty when neither.
QString CpfCnpjDosNomesAlternativos(const X509 *certificado)
{
    const Dono<GENERAL_NAMES, GENERAL_NAMES_free> nomes(
        static_cast<GENERAL_NAMES *>(X509_get_ext_d2i(certificado, NID_subject_alt_name, nullptr, nullptr)));
    if (!nomes)
        return {};
    QString cpf;
    QString cnpj;
    for (int i = 0; i < sk_GENERAL_NAME_num(nomes.get()); ++i) {
        const GENERAL_NAME *nome = sk_GENERAL_NAME_value(nomes.get(), i);
        if (nome->type != GEN_OTHERNAME)
            continue;
        char oid[64];
        if (OBJ_obj2txt(oid, sizeof oid, nome->d.otherName->type_id, 1) <= 0)
            continue;
        const QString texto = TextoDoOutroNome(nome->d.otherName->value);
        if (qstrcmp(oid, "2.16.76.1.3.3") == 0 && SoDigitos(texto.left(14), 14))
            cnpj = texto.left(14);
        else if (qstrcmp(oid, "2.16.76.1.3.1") == 0 && SoDigitos(texto.mid(8, 11), 11))
            cpf = texto.mid(8, 11); // after the holder's birth date (ddmmyyyy)
    }
    return cnpj.isEmpty() ? cpf : cnpj;
}

QString DigitosAposDoisPontos(const QString &nomeComum)
{
    const qsizetype i = nomeComum.indexOf(QLatin1Char(':'));
    QString digitos;
    if (i >= 0)
        for (const QChar c : nomeComum.mid(i + 1))
            if (c.isDigit())
                digitos += c;
    return digitos;
}

TDadosCertificado DadosDe(X509 *certificado)
{
    TDadosCertificado d;
    d.Tipo = QStringLiteral("A1");
    d.Id = Impressao(certificado);
    d.Certificadora = NomeComum(X509_get_issuer_name(certificado));
    d.Vencimento = Vencimento(certificado);
    d.Serial = Serial(certificado);
    const QString titular = NomeComum(X509_get_subject_name(certificado));
    d.NomeRazao = titular.section(QLatin1Char(':'), 0, 0).trimmed();
    d.CpfCnpj = CpfCnpjDosNomesAlternativos(certificado);
    if (d.CpfCnpj.isEmpty())
        d.CpfCnpj = DigitosAposDoisPontos(titular);
    return d;
}

} // namespace

std::optional<TDadosCertificado> LeCertificadoPfx(const QByteArray &arquivo, const QString &senha)
{
    // What OpenSSL leaves in this thread's error queue would be read as the next failure of
    // whatever else uses OpenSSL on the thread (Qt's TLS): nothing is left behind.
    struct LimpaErros {
        ~LimpaErros() { ERR_clear_error(); }
    } limpaErros;
    OSSL_LIB_CTX *contexto = ContextoCertificados();
    if (!contexto || arquivo.isEmpty())
        return std::nullopt;

    // Made in our context before reading, so that every algorithm of the file (the MAC, the
    // bags' ciphers) is looked up there and not in the process's default context.
    PKCS12 *lido = PKCS12_init_ex(NID_pkcs7_data, contexto, nullptr);
    if (!lido)
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const unsigned char *>(arquivo.constData());
    d2i_PKCS12(&lido, &bytes, arquivo.size()); // frees and clears `lido` when the bytes are no PKCS#12
    const Dono<PKCS12, PKCS12_free> pfx(lido);
    if (!pfx)
        return std::nullopt;

    QByteArray senhaUtf8 = senha.toUtf8();
    EVP_PKEY *chave = nullptr;
    X509 *certificado = nullptr;
    STACK_OF(X509) *outros = nullptr;
    const bool aberto = PKCS12_parse(pfx.get(), senhaUtf8.constData(), &chave, &certificado, &outros) == 1;
    OPENSSL_cleanse(senhaUtf8.data(), size_t(senhaUtf8.size()));
    const Dono<EVP_PKEY, EVP_PKEY_free> donoChave(chave);
    const Dono<X509, X509_free> donoCertificado(certificado);
    const Dono<STACK_OF(X509), LiberaCertificados> donoOutros(outros);
    if (!aberto || !certificado)
        return std::nullopt;
    return DadosDe(certificado);
}
