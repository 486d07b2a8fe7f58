#pragma once
// The screens the core opens by class name, and the factory of the session's report
// object. The core's menus and search dialogs open screens of the blood bank, the patient
// register and the users register without including their headers: the server registers
// each screen class under its name ("TfrmDoadores") before it serves, and the core asks
// for the current session's instance by that name. Filled once at start and only read
// afterwards, so sessions share it without a lock.

#include "core/shell/u_report_class.h"
#include "platform/web/session.h"

#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class TRegistroTelas {
public:
    using FabricaRelatorio = std::function<std::unique_ptr<TReportClass>(const QString &Caminho)>;

    // Registers screen class T under `Classe` (a later registration of the name replaces it).
    template <class T> void Registra(const QString &Classe)
    {
        m_telas[Classe] = Tela{[](web::Session &s) -> web::Form * { return s.form<T>(); },
                               [](const web::Session &s) {
                                   for (web::Form *f : s.openForms())
                                       if (dynamic_cast<T *>(f))
                                           return true;
                                   return false;
                               }};
    }
    // Takes the class out again: the core then goes on as in an installation without it.
    void Retira(const QString &Classe) { m_telas.erase(Classe); }
    void RegistraRelatorio(FabricaRelatorio fabrica) { m_relatorio = std::move(fabrica); }

    bool Registrada(const QString &Classe) const { return m_telas.count(Classe) > 0; }
    // The registered class names, in name order.
    QStringList Classes() const;
    // The current session's instance of the screen (made when the session has none);
    // nullptr for a class nobody registered or outside a session.
    web::Form *Instancia(const QString &Classe) const;
    // Whether the session shows an instance of the screen now.
    bool Aberta(const QString &Classe) const;
    // A new report object working in `Caminho`; nullptr when no factory is registered.
    std::unique_ptr<TReportClass> CriaRelatorio(const QString &Caminho) const;

private:
    struct Tela {
        std::function<web::Form *(web::Session &)> instancia;
        std::function<bool(const web::Session &)> aberta;
    };
    std::map<QString, Tela> m_telas;
    FabricaRelatorio m_relatorio;
};

// The process's registry.
TRegistroTelas &RegistroTelas();

// The session's instance of the screen; a class not registered yet shows the user an
// information message and gives nullptr.
web::Form *Tela(const QString &Classe);
// Shows the session's instance of screen Classe modally with its Tag set, after Prepara
// (when given) has filled it: a register opened for a new entry (Tag 10), a patient opened
// by number (Tag 2, "edPaciente"), a merge of two patients (Tag 9, "edDe" and "edPara").
// While that screen is open already, JaAberta is shown as information and nothing opens;
// a class not registered yet shows Tela's message. BLOCKS until the screen closes; true when
// it was shown.
bool MostraTelaModal(const QString &Classe, qint64 Tag, const QString &JaAberta,
                     const std::function<void(web::Form &)> &Prepara = {});
// Puts `texto` into the screen's control named `Controle` (an edit such as "edPaciente");
// false when the screen has no such control.
bool DefineTextoTela(web::Form &tela, const QString &Controle, const QString &texto);
