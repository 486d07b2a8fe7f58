#include "patients/u_unificacao_pacientes.h"

#include "core/data/u_dm_principal.h"
#include "core/data/u_escopo_transacao.h"
#include "core/data/u_gera_chave.h"
#include "core/data/u_gravacao.h"
#include "core/routines/u_trata_erros.h"
#include "patients/u_referencias_paciente.h"
#include "platform/data/clientdataset.h"
#include "platform/data/error.h"
#include "platform/data/field.h"
#include "platform/data/querydataset.h"

#include <QDate>

namespace {

const QString De = QStringLiteral("DE");
const QString Para = QStringLiteral("PARA");

qint64 Numero(const data::DataSet &Paciente)
{
    return Paciente.fieldByName(QStringLiteral("NMATRICULA"))->value().toLongLong();
}

bool EmBranco(const data::Field &Campo)
{
    return Campo.isNull() || Campo.asString().trimmed().isEmpty();
}

// The condition that pairs a row of the origin (O) with one the destination (D) has
// already, by the table's rule; empty for a table whose rows all move.
QString Repetida(TRegraUnificacao Regra)
{
    switch (Regra) {
    case TRegraUnificacao::UsoContinuo:
        // The same item, or the same product when the row names one: a medicine of no
        // product (CADPRO null) is told apart by its item alone.
        return QStringLiteral("D.CD_ITEM = O.CD_ITEM OR (TRIM(O.CADPRO) <> '' AND D.CADPRO = O.CADPRO)");
    case TRegraUnificacao::Coletiva: return QStringLiteral("D.CD_UNIDADE = O.CD_UNIDADE AND D.NCOLETIVA = O.NCOLETIVA");
    case TRegraUnificacao::Dente: return QStringLiteral("D.CD_DENTE = O.CD_DENTE");
    case TRegraUnificacao::Odontograma: return QStringLiteral("1 = 1");
    case TRegraUnificacao::Prontuario: return QStringLiteral("D.CD_UNIDADE = O.CD_UNIDADE");
    case TRegraUnificacao::Move: break;
    }
    return {};
}

// Each chart of the origin, in the order read, recorded under the destination.
void RegistraProntuarios(const TReferenciaPaciente &Referencia, const QVariantMap &Numeros)
{
    data::ClientDataSet &prontuarios = dm()->ConjuntoDeTrabalho(QStringLiteral("cdsProntuariosUnificacao"));
    dm()->Carrega(prontuarios,
                  QStringLiteral("SELECT CD_UNIDADE, USOMUN FROM %1 WHERE %2 = :DE ORDER BY CD_UNIDADE")
                      .arg(Referencia.Tabela, Referencia.Coluna),
                  {{De, Numeros.value(De)}});
    for (prontuarios.first(); !prontuarios.eof(); prontuarios.next())
        dm()->ExecutarComando(
            QStringLiteral("INSERT INTO CADSOCIAL_HISTORICO (ID_CADSOCIAL_HISTORICO, NMATRICULA, NMATRICULA_ANTERIOR, "
                           "CD_UNIDADE, USOMUN, DATA) VALUES (:ID, :PARA, :DE, :CD_UNIDADE, :USOMUN, :DATA)"),
            {{QStringLiteral("ID"), GeraChave(QStringLiteral("CADSOCIAL_HISTORICO"))},
             {Para, Numeros.value(Para)},
             {De, Numeros.value(De)},
             {QStringLiteral("CD_UNIDADE"), prontuarios.fieldByName(QStringLiteral("CD_UNIDADE"))->value()},
             {QStringLiteral("USOMUN"), prontuarios.fieldByName(QStringLiteral("USOMUN"))->value()},
             {QStringLiteral("DATA"), QDate::currentDate()}});
    prontuarios.close();
}

// The rows of the origin in one table take the destination's number.
void MoveTabela(const TReferenciaPaciente &Referencia, const QVariantMap &Numeros)
{
    if (Referencia.Unificacao == TRegraUnificacao::Prontuario)
        RegistraProntuarios(Referencia, Numeros);
    for (const QString &comando : ComandosUnificacao(Referencia))
        dm()->ExecutarComando(comando, Numeros);
}

// The destination completed and marked; saved in the merge's transaction.
void CompletaDestino(const data::DataSet &Origem, data::ClientDataSet &Destino)
{
    EditaRegistro(Destino);
    for (const QString &coluna : ColunasCompletadas()) {
        data::Field &destino = *Destino.fieldByName(coluna);
        const data::Field &origem = *Origem.fieldByName(coluna);
        if (EmBranco(destino) && !EmBranco(origem))
            destino.setValue(origem.value());
    }
    Destino.fieldByName(QStringLiteral("FLG_REVISAO"))->setValue(QStringLiteral("*"));
    Destino.fieldByName(QStringLiteral("NMATRICULA_ANT"))->setValue(Numero(Origem));
    // Never stored: the provider's audit reads it to note the merge.
    Destino.fieldByName(QStringLiteral("NOME_UNIFICOU"))->setValue(Origem.fieldByName(QStringLiteral("NOME"))->value());
    Destino.fieldByName(QStringLiteral("DT_ALTEROU"))->setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    TFalhasGravacao falhas;
    if (AplicaAtualizacoes({&Destino}, falhas) != 0)
        throw data::Error(falhas.isEmpty() ? QStringLiteral("O paciente de destino não foi gravado.")
                                           : falhas.first().Mensagem.Texto);
}

// The destination's row as the user left it (what was typed included), to give it back
// when the merge fails: the saves inside the merge put back the rows they wrote, but not an
// edit that was under way before them.
QVariantMap Valores(const data::ClientDataSet &Destino)
{
    QVariantMap valores;
    for (const data::Field *campo : Destino.fields())
        if (!campo->isCalculated() && !campo->readOnly())
            valores.insert(campo->fieldName(), campo->value());
    return valores;
}

void DevolveDestino(data::ClientDataSet &Destino, const QVariantMap &Valores)
{
    if (!Destino.isActive() || Destino.isEmpty())
        return;
    EditaRegistro(Destino);
    for (auto it = Valores.begin(); it != Valores.end(); ++it)
        if (data::Field &campo = *Destino.fieldByName(it.key()); campo.value() != it.value())
            campo.setValue(it.value());
}

// The origin's photo goes to the destination, or away when the destination has its own.
QString MoveFoto(const QVariantMap &Numeros)
{
    try {
        TEscopoTransacao escopo(*dm()->CnxFoto);
        data::QueryDataSet move(dm()->CnxFoto);
        move.setSQL(QStringLiteral("UPDATE FOTOS SET NMATRICULA = :PARA WHERE NMATRICULA = :DE AND NOT EXISTS "
                                   "(SELECT 1 FROM FOTOS WHERE NMATRICULA = :PARA)"));
        move.paramByName(De).setValue(Numeros.value(De));
        move.paramByName(Para).setValue(Numeros.value(Para));
        move.execSQL();
        data::QueryDataSet exclui(dm()->CnxFoto);
        exclui.setSQL(QStringLiteral("DELETE FROM FOTOS WHERE NMATRICULA = :DE"));
        exclui.paramByName(De).setValue(Numeros.value(De));
        exclui.execSQL();
        escopo.Confirma();
    } catch (const std::exception &e) {
        return QStringLiteral("A foto do paciente de origem não foi transferida!\r\rErro: ") + TextoDaExcecao(e);
    }
    return {};
}

} // namespace

QStringList ComandosUnificacao(const TReferenciaPaciente &Referencia)
{
    QStringList comandos;
    // Those that would repeat one of the destination's go first, so that every statement
    // reads only rows it does not change.
    if (const QString repetida = Repetida(Referencia.Unificacao); !repetida.isEmpty())
        comandos << QStringLiteral("DELETE FROM %1 O WHERE O.%2 = :DE AND EXISTS (SELECT 1 FROM %1 D WHERE D.%2 = "
                                   ":PARA AND (%3))")
                        .arg(Referencia.Tabela, Referencia.Coluna, repetida);
    comandos << QStringLiteral("UPDATE %1 SET %2 = :PARA WHERE %2 = :DE").arg(Referencia.Tabela, Referencia.Coluna);
    return comandos;
}

const QStringList &ColunasCompletadas()
{
    static const QStringList colunas = {
        QStringLiteral("NCARTAO"),      QStringLiteral("CPF"),          QStringLiteral("RG"),
        QStringLiteral("SEGMENTO"),     QStringLiteral("AREA"),         QStringLiteral("MICROAREA"),
        QStringLiteral("FAMILIA"),      QStringLiteral("CD_RACA"),      QStringLiteral("ESTADO_CIVIL"),
        QStringLiteral("DTEMRG"),       QStringLiteral("UFRG"),         QStringLiteral("CD_TIPOIDENT"),
        QStringLiteral("MUNNASCTO"),    QStringLiteral("TIPOCERTIDAO"), QStringLiteral("NCERTIDAO"),
        QStringLiteral("LIVRO"),        QStringLiteral("FOLHA"),        QStringLiteral("TERMO"),
        QStringLiteral("DTEMCERTIDAO"), QStringLiteral("SANGUE"),       QStringLiteral("ANTICORPOS"),
        QStringLiteral("FENOTIPO")};
    return colunas;
}

QString UnificaPacientes(const data::DataSet &Origem, data::ClientDataSet &Destino,
                         const std::function<void(int)> &Avanca)
{
    const qint64 de = Numero(Origem);
    const qint64 para = Numero(Destino);
    if (de <= 0 || para <= 0 || de == para)
        throw data::Error(QStringLiteral("Os prontuários de origem e destino não podem ser iguais!"));
    const QVariantMap numeros = {{De, de}, {Para, para}};
    const QVariantMap antes = Valores(Destino);
    int passo = 0;
    try {
        TEscopoTransacao escopo;
        CompletaDestino(Origem, Destino);
        Avanca(++passo);
        for (const TReferenciaPaciente &r : ReferenciasPaciente()) {
            MoveTabela(r, numeros);
            Avanca(++passo);
        }
        dm()->ExecutarComando(QStringLiteral("DELETE FROM CADSOCIAL WHERE NMATRICULA = :DE"), {{De, de}});
        Avanca(++passo);
        escopo.Confirma();
    } catch (...) {
        DevolveDestino(Destino, antes);
        throw;
    }
    Avanca(PassosUnificacao);
    return MoveFoto(numeros);
}
