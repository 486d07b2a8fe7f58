/*
 * Holds four fixed lists of the table and column pairs that name a register's rows, one list per
 * register. Each function builds its list on the first call and returns a reference to that same
 * list from then on, so a caller may keep the reference. Entries are filled by position: table,
 * column, what the rows are and, where given, how a merge or code change rewrites them; without
 * that fourth value the type's own default holds.
 */
#include "patients/u_referencias_cadastro.h"

const QList<TReferenciaCadastro> &ReferenciasMunicipio()
{
    // CADSOCIAL stands here twice, for the address and for the birthplace, so table and column
    // together tell an entry apart. A patient born in a municipality but living elsewhere still
    // names it.
    static const QList<TReferenciaCadastro> lista = {
        {QStringLiteral("REGIAO"), QStringLiteral("CD_MUNICIPIO"), QStringLiteral("bairros")},
        {QStringLiteral("RUAS"), QStringLiteral("CD_MUNICIPIO"), QStringLiteral("logradouros")},
        {QStringLiteral("CADSOCIAL"), QStringLiteral("CD_MUNICIPIO"), QStringLiteral("endereços de pacientes")},
        {QStringLiteral("CADSOCIAL"), QStringLiteral("MUNNASCTO"), QStringLiteral("naturalidade de pacientes")},
        {QStringLiteral("DOMICILIO"), QStringLiteral("CD_MUNICIPIO"), QStringLiteral("domicílios")},
        {QStringLiteral("BS_DOADOR"), QStringLiteral("CD_MUNICIPIO"), QStringLiteral("doadores")},
        {QStringLiteral("VS_ESTABELECIMENTO"), QStringLiteral("CD_MUNICIPIO"), QStringLiteral("estabelecimentos")},
        {QStringLiteral("CADFUNC"), QStringLiteral("CD_MUNICIPIO"), QStringLiteral("funcionários")},
        {QStringLiteral("CADUNI"), QStringLiteral("CD_MUNICIPIO"), QStringLiteral("unidades de saúde")},
    };
    return lista;
}

const QList<TReferenciaCadastro> &ReferenciasBairro()
{
    // RUAS is itself a referrer here: a neighbourhood that still has streets is still named, even
    // when no patient lives in it.
    static const QList<TReferenciaCadastro> lista = {
        {QStringLiteral("CADSOCIAL"), QStringLiteral("CD_BAIRRO"), QStringLiteral("pacientes")},
        {QStringLiteral("DOMICILIO"), QStringLiteral("CD_BAIRRO"), QStringLiteral("domicílios")},
        {QStringLiteral("BS_DOADOR"), QStringLiteral("CD_BAIRRO"), QStringLiteral("doadores")},
        {QStringLiteral("VS_ESTABELECIMENTO"), QStringLiteral("CD_BAIRRO"), QStringLiteral("estabelecimentos")},
        {QStringLiteral("ZOONOSE"), QStringLiteral("CD_BAIRRO"), QStringLiteral("registros de zoonoses")},
        {QStringLiteral("VIG_EPIDEMIOLOGICA"), QStringLiteral("CD_BAIRRO"),
         QStringLiteral("registros de vigilância epidemiológica")},
        {QStringLiteral("RUAS"), QStringLiteral("CD_BAIRRO"), QStringLiteral("logradouros")},
        {QStringLiteral("PSF_HISTORICO"), QStringLiteral("CD_BAIRRO"), QStringLiteral("históricos de endereço")},
    };
    return lista;
}

const QList<TReferenciaCadastro> &ReferenciasLogradouro()
{
    // The entries for current addresses carry CodigoEEndereco and the history entry does not. A
    // new table that holds a current address needs the mark too, or it gets the history's
    // treatment.
    static const QList<TReferenciaCadastro> lista = {
        {QStringLiteral("CADSOCIAL"), QStringLiteral("CD_LOGRADOURO"), QStringLiteral("pacientes"),
         TReescrita::CodigoEEndereco},
        {QStringLiteral("DOMICILIO"), QStringLiteral("CD_LOGRADOURO"), QStringLiteral("domicílios"),
         TReescrita::CodigoEEndereco},
        {QStringLiteral("VS_ESTABELECIMENTO"), QStringLiteral("CD_LOGRADOURO"), QStringLiteral("estabelecimentos"),
         TReescrita::CodigoEEndereco},
        {QStringLiteral("BS_DOADOR"), QStringLiteral("CD_LOGRADOURO"), QStringLiteral("doadores"),
         TReescrita::CodigoEEndereco},
        // A record of a former address: it keeps the address it had.
        {QStringLiteral("PSF_HISTORICO"), QStringLiteral("CD_LOGRADOURO"), QStringLiteral("históricos de endereço")},
    };
    return lista;
}

const QList<TReferenciaCadastro> &ReferenciasMedicamento()
{
    // Only the patients' continuous medicines carry ItemDoPaciente; prescriptions take the default
    // rewrite.
    static const QList<TReferenciaCadastro> lista = {
        {QStringLiteral("RECEITA_ITEM"), QStringLiteral("CD_MEDICAMENTO"), QStringLiteral("prescrições")},
        {QStringLiteral("CADSOCIAL_CONTINUO"), QStringLiteral("CD_MEDICAMENTO"),
         QStringLiteral("medicamentos de uso contínuo de pacientes"), TReescrita::ItemDoPaciente},
    };
    return lista;
}
