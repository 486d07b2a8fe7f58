// A user's choices on the search screens, one USUARIO_PREFERENCIA row per user, screen and
// option, held in Tdm's cdsPreferencia between a load and the next save or close.
#include "core/data/u_dm_principal.h"

#include "core/data/u_gravacao.h"
#include "tables/u_classe_usuario_preferencia.h"

void Tdm::CarregaPreferencias(int Usuario, const QString &Tela)
{
    Carrega(*cdsPreferencia, TUsuario_preferencia::Class().Get_SQL(TipoSQL::PorChave),
            {{QStringLiteral("CD_USUARIO"), Usuario}, {QStringLiteral("TELA"), Tela}});
}

QString Tdm::GetPreferencia(const QString &Opcao, const QString &Padrao)
{
    data::ClientDataSet &cds = *cdsPreferencia;
    if (!cds.locate(QStringLiteral("OPCAO"), Opcao.toUpper()))
        return Padrao;
    return cds.fieldByName(QStringLiteral("VALOR"))->asString();
}

void Tdm::SetPreferencia(const QString &Opcao, const QString &Valor, const QString &Tela, int Usuario)
{
    data::ClientDataSet &cds = *cdsPreferencia;
    cds.first();
    if (cds.locate(QStringLiteral("OPCAO"), Opcao.toUpper())) {
        cds.edit();
    } else {
        cds.append();
        cds.fieldByName(QStringLiteral("CD_USUARIO"))->setValue(Usuario);
        cds.fieldByName(QStringLiteral("TELA"))->setValue(Tela.toUpper());
        cds.fieldByName(QStringLiteral("OPCAO"))->setValue(Opcao.toUpper());
    }
    cds.fieldByName(QStringLiteral("VALOR"))->setValue(Valor);
    cds.post();
}

// A failure reaches the user through the provider's error translation and the change is lost.
void Tdm::GravaPreferencias()
{
    data::ClientDataSet &cds = *cdsPreferencia;
    try {
        AplicaAtualizacoes({&cds});
    } catch (...) {
        cds.close();
        throw;
    }
    cds.close();
}

void Tdm::FechaPreferencias()
{
    cdsPreferencia->close();
}
