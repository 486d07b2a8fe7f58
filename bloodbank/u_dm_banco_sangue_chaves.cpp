// The key rules of the blood-bank providers and their audit rows. Keys are drawn inside the
// save's transaction (GeraChave), so a rolled-back save hands its numbers out again:
// - donors and staff: always a new key;
// - the six integer registers: when the code is 0, the new-record default; a typed code
//   stays;
// - component types: when the text code is "0"; any other code, letters included, stays;
// - blood types: when the code is empty; a typed code, "0" included, stays;
// - donations and requisitions: a number of their own per health unit ("BS_DOACAO-" and
//   "BS_REQ-" followed by the row's unit), so each unit counts from 1;
// - the requisition's component and bag lines created with number 0 take the number their
//   new requisition got in the same save, through the save's key map: a line never takes a
//   number left over from another save, and a line whose requisition was not saved with
//   it is refused;
// - bags keep the number typed.
#include "bloodbank/u_dm_banco_sangue.h"

#include "core/data/u_provedores.h"
#include "core/data/u_valores_sql.h"
#include "platform/data/deltadataset.h"

namespace {

// "BS_REQ-" + the unit of the row being applied.
TNomeChave PorUnidade(const QString &prefixo)
{
    return [prefixo](const data::DeltaDataSet &delta) {
        return prefixo + ValorAtual(*delta.fieldByName(QStringLiteral("CD_UNIDADE"))).toString();
    };
}

} // namespace

void TdmBS::CriaRegrasDeChave()
{
    ChaveNova(Doador, QStringLiteral("CD_DOADOR"), TQuandoChave::Sempre);
    ChaveNova(Func, QStringLiteral("CD_FUNC"), TQuandoChave::Sempre);
    ChaveNova(Motivo, QStringLiteral("CD_MOTIVO_EXCLUSAO"), TQuandoChave::Zero);
    ChaveNova(Origem, QStringLiteral("CD_ORIGEM"), TQuandoChave::Zero);
    ChaveNova(TpAte, QStringLiteral("CD_TIPO_ATENDIMENTO"), TQuandoChave::Zero);
    ChaveNova(TpCiru, QStringLiteral("CD_TIPO_CIRURGIA"), TQuandoChave::Zero);
    ChaveNova(TpExc, QStringLiteral("CD_TIPO_EXCLUSAO"), TQuandoChave::Zero);
    ChaveNova(TpReq, QStringLiteral("CD_TIPO_REQUISICAO"), TQuandoChave::Zero);
    ChaveNova(TpCompo, QStringLiteral("CD_TIPO_COMPONENTE"), TQuandoChave::Zero);
    ChaveNova(Aborh, QStringLiteral("CD_ABORH"), TQuandoChave::Vazia);
    ChaveNova(Doacao, QStringLiteral("CD_DOACAO"), TQuandoChave::Sempre, PorUnidade(QStringLiteral("BS_DOACAO-")));
    ChaveNova(Req, QStringLiteral("CD_REQUISICAO"), TQuandoChave::Sempre, PorUnidade(QStringLiteral("BS_REQ-")));
    ChaveDoMestre(ReqC, QStringLiteral("CD_REQUISICAO"), Req.Tabela, TQuandoChave::Zero);
    ChaveDoMestre(ReqB, QStringLiteral("CD_REQUISICAO"), Req.Tabela, TQuandoChave::Zero);

    for (const TDataSetClasse *ds : {&Aborh, &Bolsa, &Doacao, &Doador, &Motivo, &Origem, &Req, &ReqC, &ReqB, &TpAte,
                                     &TpCiru, &TpCompo, &TpExc, &TpReq, &Func})
        Audita(*ds);
}
