/*
 * Finds screens by class name in one registry shared by the process and opens them for the current
 * session. The lookup gives null without a session or an entry; Tela turns that into a message,
 * and MostraTelaModal calls Tela once it knows the screen is not open yet.
 */
#include "core/shell/u_registro_telas.h"

#include "core/routines/u_mensagens.h"
#include "platform/web/control.h"

web::Form *TRegistroTelas::Instancia(const QString &Classe) const
{
    web::Session *s = web::Session::current();
    const auto it = m_telas.find(Classe);
    return s && it != m_telas.end() ? it->second.instancia(*s) : nullptr;
}

bool TRegistroTelas::Aberta(const QString &Classe) const
{
    const web::Session *s = web::Session::current();
    const auto it = m_telas.find(Classe);
    return s && it != m_telas.end() && it->second.aberta(*s);
}

QStringList TRegistroTelas::Classes() const
{
    QStringList classes;
    for (const auto &[classe, tela] : m_telas)
        classes << classe;
    return classes;
}

std::unique_ptr<TReportClass> TRegistroTelas::CriaRelatorio(const QString &Caminho) const
{
    // Calling an empty std::function throws, so the factory is tested first.
    return m_relatorio ? m_relatorio(Caminho) : nullptr;
}

TRegistroTelas &RegistroTelas()
{
    static TRegistroTelas registro;
    return registro;
}

web::Form *Tela(const QString &Classe)
{
    if (web::Form *tela = RegistroTelas().Instancia(Classe))
        return tela;
    MostraMensagemSimples(QStringLiteral("Esta tela ainda não está disponível neste módulo."),
                          TipoMensagem::Informacao);
    return nullptr;
}

bool MostraTelaModal(const QString &Classe, qint64 Tag, const QString &JaAberta,
                     const std::function<void(web::Form &)> &Prepara)
{
    // Tested before Tela, which would hand back the instance already open and let Tag and Prepara
    // change it under the user.
    if (RegistroTelas().Aberta(Classe)) {
        MostraMensagem(JaAberta, TipoMensagem::Informacao);
        return false;
    }
    web::Form *tela = Tela(Classe);
    if (!tela)
        return false;
    // Tag and Prepara come before showModal, which returns only when the screen has closed.
    tela->setTag(Tag);
    if (Prepara)
        Prepara(*tela);
    tela->showModal();
    return true;
}

bool DefineTextoTela(web::Form &tela, const QString &Controle, const QString &texto)
{
    auto *controle = tela.find<web::Control>(Controle);
    if (!controle)
        return false;
    controle->setText(texto);
    return true;
}
