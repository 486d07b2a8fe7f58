#include "core/search/u_duplicados_paciente.h"

#include "core/search/f_mostra_paciente_encontrado.h"
#include "core/data/u_dm_principal.h"
#include "core/routines/u_fonetica.h"
#include "core/routines/u_mensagens.h"
#include "platform/data/clientdataset.h"
#include "tables/u_classe_cadsocial.h"

QString ChavePrimeiroNome(const QString &Nome)
{
    // The search key drops the final letters whose sound depends on what follows, so it
    // still begins the stored keys of the names that go on after the first word.
    return Fonetica(Nome.trimmed().section(QLatin1Char(' '), 0, 0), true).remove(QLatin1Char('%'));
}

TConsultaPaciente ConsultaNascimentoParecido(const QString &Nome, const QDate &Nascimento)
{
    return {
        TCadsocial::Class().Get_SQL(TipoSQL::Base) +
            QStringLiteral("WHERE P.NOME_FONETICO STARTING WITH :NOME_FONETICO AND P.DATANASCIMENTO = "
                           ":DATANASCIMENTO"),
        {{QStringLiteral("NOME_FONETICO"), ChavePrimeiroNome(Nome)}, {QStringLiteral("DATANASCIMENTO"), Nascimento}}};
}

TConsultaPaciente ConsultaMaeParecida(const QString &Nome, const QDate &Nascimento, const QString &Mae)
{
    TConsultaPaciente c = ConsultaNascimentoParecido(Nome, Nascimento);
    c.Sql += QStringLiteral(" AND P.MAE STARTING WITH :MAE");
    c.Parametros.insert(QStringLiteral("MAE"), Mae.trimmed().section(QLatin1Char(' '), 0, 0));
    return c;
}

TDuplicadosAchados OfereceDuplicados(const TConsultaPaciente &Consulta, const QString &Pergunta, const QString &Titulo,
                                     bool Importar)
{
    // Read apart first: the viewer is made only for rows to show (most checks find none).
    data::ClientDataSet &achadas = dm()->ConjuntoDeTrabalho(QStringLiteral("cdsDuplicados"));
    dm()->Carrega(achadas, Consulta.Sql, Consulta.Parametros);
    TDuplicadosAchados achados;
    achados.Achou = !achadas.isEmpty();
    if (!achados.Achou) {
        achadas.close();
        return achados;
    }
    achadas.first();
    achados.PrimeiraMatricula = achadas.fieldByName(QStringLiteral("NMATRICULA"))->value();
    achados.Viu = Pergunta.isEmpty() || Confirmacao(Pergunta) == 6;
    if (achados.Viu) {
        TfrmMostra_Pacientes_Encontrados *visor = frmMostra_Pacientes_Encontrados();
        visor->PermiteImportar = Importar;
        visor->cdsMostra->setData(achadas.data());
        visor->setText(Titulo);
        visor->showModal();
    }
    achadas.close();
    return achados;
}
