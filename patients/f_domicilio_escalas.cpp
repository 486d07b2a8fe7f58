// The household register's page "Escalas": the Coelho family risk (member counts, the
// sanitation box and the members per room) recomputed as its fields change, the refresh of
// the counts from the members' patient records, and the EVFam evaluation counted again at
// every answer. The rules themselves are in u_escalas_familia.
#include "patients/f_domicilio.h"

#include "core/data/u_dm_principal.h"
#include "core/data/u_gravacao.h"
#include "core/routines/u_mensagens.h"
#include "patients/u_escalas_familia.h"
#include "patients/u_gravacao_domicilio.h"
#include "tables/u_classe_domicilio.h"

#include <QDate>

namespace {

// A count as typed: blank or not a number counts 0.
int Contagem(const data::Field &Campo)
{
    bool ok = false;
    const int n = Campo.asString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// ---- members per room and Coelho ----

void TfrmDomicilio::MostraFator()
{
    lblFator->setText(Edicao().isActive() ? LegendaFator(Campo(QStringLiteral("FLG_DOM_PAC_COMODO")).asString())
                                          : LegendaFator(QString()));
}

void TfrmDomicilio::CalculaFator()
{
    if (!Editando())
        return;
    const QString fator = FatorHabitanteComodo(Contagem(Campo(QStringLiteral("QT_HABITANTES"))),
                                               Contagem(Campo(QStringLiteral("QT_COMODOS"))));
    // Without members or rooms the choice stays as it was.
    if (!fator.isEmpty())
        Campo(QStringLiteral("FLG_DOM_PAC_COMODO")).setValue(fator);
    MostraFator();
}

void TfrmDomicilio::CalculaCoelho()
{
    if (!Edicao().isActive())
        return;
    // The members and the rooms first, so that the score counts the factor it shows.
    if (Editando()) {
        Campo(QStringLiteral("QT_HABITANTES")).setValue(QTD());
        CalculaFator();
    }
    const int pontos =
        PontosCoelho([this](const QString &coluna) { return Contagem(Campo(coluna)); },
                     Campo(QStringLiteral("FLG_DOM_SAN_RUIM")).asString() == u"S",
                     Campo(QStringLiteral("FLG_DOM_PAC_COMODO")).asString());
    lblScore->setText(QString::number(pontos));
    lblRisco->setText(RiscoCoelho(pontos));
    if (Editando())
        Campo(QStringLiteral("FLG_RISCO")).setValue(ClasseCoelho(pontos));
}

void TfrmDomicilio::ContagemChange()
{
    CalculaCoelho();
}

void TfrmDomicilio::btnAtualizarClick()
{
    if (!TemLinhas(Edicao()))
        return;
    if (!ConfereEndereco())
        return;
    if (!TemLinhas(*cdsMembros)) {
        Mensagem(QStringLiteral("Informe ao menos um membro da família!"), TipoMensagem::Alerta);
        MostraPagina(tsMembros, dbgMembros);
        return;
    }
    // A new household's codes are checked as a save checks them.
    if (Edicao().state() == data::DataSetState::Insert && !ConfereRegistro())
        return;
    EditaRegistro(Edicao());
    Campo(QStringLiteral("DT_ATUALIZACAO")).setValue(QDate::currentDate());
    Edicao().post();
    if (QTD() >= MembrosAnormais && !ConfirmaMembros())
        return;
    // The members' rows as a save writes them: a kept member keeps a phone and CEP the
    // household lacks, a removed one is marked as moved.
    if (TGravacaoDomicilio(Edicao(), *cdsMembros, *cdsPacienteMembro).Grava() != 0)
        return;
    const TSetorFamilia setor = TSetorFamilia::Da(Edicao());
    PoeSetorNaPesquisa(setor.Parametros());
    btnPesquisaClick();
    if (!TemLinhas(Edicao()))
        return;
    if (!Editando())
        btnAlterarClick();
    QVariantMap parametros = setor.Parametros();
    parametros.insert(QStringLiteral("HOJE"), QDate::currentDate());
    const QVariantMap contagens =
        dm()->LeValores(TDomicilio::Class().Get_SQL(TDomicilio::ContagensDosMembros), parametros);
    for (const TCondicaoCoelho &c : CondicoesCoelho) {
        const QString coluna = QString::fromLatin1(c.Coluna);
        Campo(coluna).setValue(contagens.value(coluna).toInt());
    }
    CalculaCoelho();
    MostraPagina(tsEscalas);
    pgcEscalas->setActivePage(tsCoelho);
}

// ---- EVFam ----

void TfrmDomicilio::MostraVulnerabilidade()
{
    const TVulnerabilidade classe = Vulnerabilidade(Contador);
    lblScoreEVFAM->setText(QString::number(Contador));
    lblRiscoEVFam->setText(classe.Nome);
    if (Editando())
        Campo(QStringLiteral("FLG_VULNERABILIDADE")).setValue(classe.Classe);
}

void TfrmDomicilio::IniciaEVFam()
{
    Contador = 0;
    lblScoreEVFAM->setText(QStringLiteral("-"));
    lblRiscoEVFam->setText(QStringLiteral("A Calcular"));
}

void TfrmDomicilio::RecontaEVFam(bool Avisa)
{
    Verificando = true;
    Contador = 0;
    for (const TPerguntaEVFam &p : PerguntasEVFam) {
        const QString resposta = Campo(QLatin1String(p.Coluna)).asString();
        if (resposta.isEmpty() && Avisa) {
            Mensagem(QStringLiteral("Faltou responder à pergunta %1!").arg(p.Tag), TipoMensagem::Informacao);
            break;
        }
        if (resposta == u"S")
            ++Contador;
    }
    MostraVulnerabilidade();
    Verificando = false;
}

void TfrmDomicilio::PerguntaClick(web::DBRadioGroup &)
{
    if (!Editando() || Verificando)
        return;
    // Every answer counted again: a question changed from "Sim" to "Não" and back never
    // drifts the count.
    Contador = RespostasSim([this](const QString &coluna) { return Campo(coluna).asString(); });
    MostraVulnerabilidade();
}
