/*
 * Keeps one ordered list of the columns that name a patient and derives from it the deletion
 * check, the renumbering and the removal of dependent rows. ExcluidaComPaciente splits the list:
 * rows of unmarked entries block a deletion, rows of marked ones are removed by ExcluiDependentes.
 * That method checks nothing itself, so RegistrosQueImpedemExclusao must be asked first and its
 * answer be empty.
 */
#include "patients/u_referencias_paciente.h"

#include "core/data/u_dm_principal.h"

namespace {

const QString Numero = QStringLiteral("NMATRICULA");

} // namespace

const std::vector<TReferenciaPaciente> &ReferenciasPaciente()
{
    static const std::vector<TReferenciaPaciente> lista = [] {
        std::vector<TReferenciaPaciente> r;
        using enum TRegraUnificacao;
        // The defaults fit the common table: column NMATRICULA, rows that block a deletion, and a
        // merge that moves them all. Descriptions carry accents and are read as UTF-8; the
        // identifiers are plain ASCII.
        const auto de = [&r](const char *tabela, const char *descricao, const char *coluna = "NMATRICULA",
                             bool excluida = false, TRegraUnificacao regra = Move) {
            r.push_back({QString::fromLatin1(tabela), QString::fromLatin1(coluna), QString::fromUtf8(descricao),
                         excluida, regra});
        };
        const auto acompanha = [&de](const char *tabela, const char *descricao, TRegraUnificacao regra = Move) {
            de(tabela, descricao, "NMATRICULA", true, regra);
        };
        de("AGENDA", "agendamentos");
        de("AGENDATRANSP", "agendamentos de transporte");
        de("AGENDASERV", "agendamentos de serviços");
        de("FICHAATENDIMENTO", "atendimentos");
        de("AUTO_CUSTO", "autorizações de custo");
        acompanha("CADSOCIAL_CONTINUO", "medicamentos de uso contínuo", UsoContinuo);
        de("PRODUCAO", "produção");
        de("BS_REQUISICAO", "requisições de transfusão");
        de("VACINA", "vacinas");
        de("EXAMES_REALIZADOS", "exames realizados");
        de("RECEITA", "receitas");
        de("INTERNACAO", "internações");
        de("RX_REQUISICAO", "requisições de raio-X");
        de("DIGITAL", "digitais");
        de("SADT", "SADT");
        de("EX_REQUISICAO", "requisições de exames");
        de("REQUISICAO", "requisições de produtos");
        de("ENCAMINHAMENTO", "encaminhamentos");
        acompanha("PSF_HISTORICO", "histórico de endereços");
        de("VIG_EPIDEMIOLOGICA", "notificações epidemiológicas");
        de("CONTAS", "contas hospitalares");
        de("SPN_GESTACAO", "gestações");
        de("BS_DOADOR", "doadores");
        de("VIAGEM_PASSAGEIROS", "viagens");
        de("JUDICIAL", "processos judiciais");
        de("DOCUMENTO_ANEXO", "anexos");
        // Another column: a patient recorded only as a companion is still named here and cannot be
        // deleted.
        de("TRANSACOMP", "acompanhantes de transporte", "NMATRICULA_ACOMP");
        de("COLETIVA_PACIENTES", "atividades coletivas", "NMATRICULA", false, Coletiva);
        de("ESPERA", "listas de espera");
        de("DOMICILIO", "domicílios", "CD_RESPONSAVEL");
        de("CADSOCIAL_ODONTOGRAMA", "odontogramas", "NMATRICULA", false, Dente);
        de("ODONTOGRAMA", "odontogramas", "NMATRICULA", false, Odontograma);
        acompanha("CADSOCIAL_HISTORICO", "histórico de prontuários");
        acompanha("CADSOCIAL_CADUNI", "prontuários", Prontuario);
        return r;
    }();
    return lista;
}

QStringList RegistrosQueImpedemExclusao(qint64 Matricula)
{
    // One SELECT per blocking table. RDB$DATABASE has a single row, so a part gives one row when
    // its EXISTS holds and none otherwise, however many rows the table has for the patient.
    QStringList partes;
    int i = 0;
    for (const TReferenciaPaciente &r : ReferenciasPaciente()) {
        // The list's own position names the row found, so no text of the list is quoted.
        if (!r.ExcluidaComPaciente)
            partes << QStringLiteral("SELECT %1 AS ORDEM FROM RDB$DATABASE WHERE EXISTS "
                                     "(SELECT 1 FROM %2 WHERE %3 = :NMATRICULA)")
                          .arg(i)
                          .arg(r.Tabela, r.Coluna);
        // Skipped entries are counted too, since ORDEM indexes the whole list: CADSOCIAL_CONTINUO
        // is at 5 and gets no SELECT, and PRODUCAO after it is still 6.
        ++i;
    }
    data::ClientDataSet &achadas = dm()->ConjuntoDeTrabalho(QStringLiteral("cdsReferenciasPaciente"));
    dm()->Carrega(achadas, partes.join(QStringLiteral(" UNION ALL ")), {{Numero, Matricula}});
    QStringList registros;
    for (achadas.first(); !achadas.eof(); achadas.next()) {
        const QString &descricao =
            ReferenciasPaciente().at(achadas.fieldByName(QStringLiteral("ORDEM"))->asInteger()).Descricao;
        // Two tables share the description "odontogramas"; a patient with rows in both gets it
        // once.
        if (!registros.contains(descricao))
            registros << descricao;
    }
    achadas.close();
    return registros;
}

QString MensagemPacienteVinculado(const QStringList &Registros)
{
    return QStringLiteral("Não é possível excluir: o paciente possui registros vinculados (") +
        Registros.join(QStringLiteral(", ")) + QStringLiteral("). Utilize a unificação.");
}

void MoveReferencias(qint64 De, qint64 Para)
{
    // Goes over the whole list, marked entries included, and does not look at Unificacao: no row
    // is dropped as a repeat, so this suits a Para without rows of its own.
    for (const TReferenciaPaciente &r : ReferenciasPaciente())
        dm()->ExecutarComando(QStringLiteral("UPDATE %1 SET %2 = :PARA WHERE %2 = :DE").arg(r.Tabela, r.Coluna),
                              {{QStringLiteral("DE"), De}, {QStringLiteral("PARA"), Para}});
}

void ExcluiDependentes(qint64 Matricula)
{
    // Unmarked entries are passed over, so their rows would go on naming the patient.
    for (const TReferenciaPaciente &r : ReferenciasPaciente())
        if (r.ExcluidaComPaciente)
            dm()->ExecutarComando(QStringLiteral("DELETE FROM %1 WHERE %2 = :NMATRICULA").arg(r.Tabela, r.Coluna),
                                  {{Numero, Matricula}});
}
