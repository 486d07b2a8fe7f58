#include "patients/u_referencias_paciente.h"

#include "core/u_dm_principal.h"

namespace {

const QString Numero = QStringLiteral("NMATRICULA");

} // namespace

const std::vector<TReferenciaPaciente> &ReferenciasPaciente()
{
    static const std::vector<TReferenciaPaciente> lista = [] {
        std::vector<TReferenciaPaciente> r;
        const auto de = [&r](const char *tabela, const char *coluna = "NMATRICULA", bool excluida = false) {
            r.push_back({QString::fromLatin1(tabela), QString::fromLatin1(coluna), excluida});
        };
        de("AGENDA");
        de("AGENDATRANSP");
        de("AGENDASERV");
        de("FICHAATENDIMENTO");
        de("AUTO_CUSTO");
        de("CADSOCIAL_CONTINUO", "NMATRICULA", true);
        de("PRODUCAO");
        de("BS_REQUISICAO");
        de("VACINA");
        de("EXAMES_REALIZADOS");
        de("RECEITA");
        de("INTERNACAO");
        de("RX_REQUISICAO");
        de("DIGITAL");
        de("SADT");
        de("EX_REQUISICAO");
        de("REQUISICAO");
        de("ENCAMINHAMENTO");
        de("PSF_HISTORICO", "NMATRICULA", true);
        de("VIG_EPIDEMIOLOGICA");
        de("CONTAS");
        de("SPN_GESTACAO");
        de("BS_DOADOR");
        de("VIAGEM_PASSAGEIROS");
        de("JUDICIAL");
        de("DOCUMENTO_ANEXO");
        de("TRANSACOMP", "NMATRICULA_ACOMP");
        de("COLETIVA_PACIENTES");
        de("ESPERA");
        de("DOMICILIO", "CD_RESPONSAVEL");
        de("CADSOCIAL_ODONTOGRAMA");
        de("ODONTOGRAMA");
        de("CADSOCIAL_HISTORICO", "NMATRICULA", true);
        de("CADSOCIAL_CADUNI", "NMATRICULA", true);
        return r;
    }();
    return lista;
}

QStringList TabelasQueImpedemExclusao(qint64 Matricula)
{
    QStringList partes;
    for (const TReferenciaPaciente &r : ReferenciasPaciente())
        if (!r.ExcluidaComPaciente)
            partes << QStringLiteral("SELECT CAST('%1' AS VARCHAR(31)) AS TABELA FROM RDB$DATABASE WHERE EXISTS "
                                     "(SELECT 1 FROM %1 WHERE %2 = :NMATRICULA)")
                          .arg(r.Tabela, r.Coluna);
    data::ClientDataSet &achadas = dm()->ConjuntoDeTrabalho(QStringLiteral("cdsReferenciasPaciente"));
    dm()->Carrega(achadas, partes.join(QStringLiteral(" UNION ALL ")), {{Numero, Matricula}});
    QStringList tabelas;
    for (achadas.first(); !achadas.eof(); achadas.next())
        tabelas << achadas.fieldByName(QStringLiteral("TABELA"))->asString().trimmed();
    achadas.close();
    return tabelas;
}

void MoveReferencias(qint64 De, qint64 Para)
{
    for (const TReferenciaPaciente &r : ReferenciasPaciente())
        dm()->ExecutarComando(QStringLiteral("UPDATE %1 SET %2 = :PARA WHERE %2 = :DE").arg(r.Tabela, r.Coluna),
                              {{QStringLiteral("DE"), De}, {QStringLiteral("PARA"), Para}});
}

void ExcluiDependentes(qint64 Matricula)
{
    for (const TReferenciaPaciente &r : ReferenciasPaciente())
        if (r.ExcluidaComPaciente)
            dm()->ExecutarComando(QStringLiteral("DELETE FROM %1 WHERE %2 = :NMATRICULA").arg(r.Tabela, r.Coluna),
                                  {{Numero, Matricula}});
}
