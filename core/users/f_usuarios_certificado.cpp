// TfrmUsuarios: the user's digital certificate. A PFX file arrives through uplArquivo into
// the session's cache folder under a name of the upload's own (the user's file name is
// used for nothing), is read on the server under the password the prompt asks for, and
// fills the user's certificate row, the file's bytes included; the next save writes it.
// The file is deleted whatever happens to it, and the password is kept nowhere: not in
// the row, not in the log, not in the page.
#include "core/users/f_usuarios.h"

#include "core/users/f_input_senha_certificado.h"
#include "core/users/u_certificado_pfx.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_gravacao.h"
#include "core/routines/u_mensagens.h"

#include <QFile>
#include <QScopeGuard>

void TfrmUsuarios::btnLocalizarCertificadoClick()
{
    // The picker offers PFX files first; any file may be sent, the reader decides.
    uplArquivo->setTitle(QStringLiteral("Selecione o Certificado"));
    uplArquivo->setText(QStringLiteral("Selecione o Certificado"));
    uplArquivo->setAccept(QStringLiteral(".pfx,.p12"));
    uplArquivo->setVisible(true);
    uplArquivo->open();
}

void TfrmUsuarios::uplArquivoCompleted(const web::FilteredUpload::Completed &Arquivo)
{
    const auto apaga = qScopeGuard([&] { QFile::remove(Arquivo.fileName); });
    // One file per "Localizar", and only into the row being changed.
    uplArquivo->setVisible(false);
    if (!Edicao().isEditing() || !dm()->cdsUser_Cert->isActive())
        return;
    CarregaCertificado(Arquivo.fileName);
}

void TfrmUsuarios::CarregaCertificado(const QString &Arquivo)
{
    QFile arquivo(Arquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        return;
    const QByteArray conteudo = arquivo.readAll();
    arquivo.close();

    TfrmInputSenhaCertificado *prompt = frmInputSenhaCertificado();
    const bool confirmou = prompt->showModal() == web::ModalResult::Ok;
    QString senha = confirmou ? prompt->edSenha->text() : QString();
    prompt->edSenha->setText(QString());
    if (senha.isEmpty()) {
        MostraMensagem(QStringLiteral("Senha inválida, operação cancelada!"), TipoMensagem::Erro);
        return;
    }
    const std::optional<TDadosCertificado> dados = LeCertificadoPfx(conteudo, senha);
    senha.fill(QLatin1Char(' '));
    if (!dados) {
        MostraMensagem(
            QStringLiteral("Arquivo do certificado está inválido ou a senha não está correta, tente novamente."),
            TipoMensagem::Erro);
        return;
    }

    data::ClientDataSet &certificado = *dm()->cdsUser_Cert;
    // Edits the user's certificate row; without one the dataset inserts it.
    EditaRegistro(certificado);
    data::Field *usuario = certificado.fieldByName(QStringLiteral("CD_USUARIO"));
    if (usuario->isNull())
        usuario->setValue(Edicao().fieldByName(QStringLiteral("CODIGO"))->value());
    const std::pair<const char *, QString> campos[] = {
        {"CR_TIPO", dados->Tipo},
        {"CR_ID", dados->Id},
        {"CR_CERTIFICADORA", dados->Certificadora},
        {"CR_VENCIMENTO", dados->Vencimento},
        {"CR_SERIAL", dados->Serial},
        {"CR_NOME_RAZAO", dados->NomeRazao},
        {"CR_CPF_CNPJ", dados->CpfCnpj},
    };
    // Issuers' names can outgrow their columns; what fits is kept.
    for (const auto &[coluna, valor] : campos) {
        data::Field *f = certificado.fieldByName(QLatin1String(coluna));
        f->setValue(f->size() > 0 ? valor.left(f->size()) : valor);
    }
    certificado.fieldByName(QStringLiteral("CR_ARQUIVO"))->setValue(conteudo);
    certificado.post();
}

void TfrmUsuarios::btnLimpaCertificadoClick()
{
    data::ClientDataSet &certificado = *dm()->cdsUser_Cert;
    if (certificado.isActive() && !certificado.isEmpty())
        certificado.deleteRecord();
}
