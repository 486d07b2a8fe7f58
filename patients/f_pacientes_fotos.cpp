// The patient screen's photo page (a JPEG file from the browser, or a still of the
// webcam; removal; centring and stretching) and its medicines of continuous use (the grid,
// its buttons and keys, the choice of a product or another medicine).
#include "patients/f_pacientes.h"

#include "core/data/u_change_principal.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_dm_principal_buscas.h"
#include "core/data/u_gravacao.h"
#include "core/routines/u_mensagens.h"
#include "core/routines/u_texto.h"
#include "patients/f_pesquisa_produtos_receita.h"
#include "patients/f_webcam.h"

#include <QFile>
#include <QImage>

namespace {

const QString Matricula = QStringLiteral("NMATRICULA");

bool Editavel(const data::DataSet &Conjunto)
{
    return Conjunto.isActive() &&
        (Conjunto.state() == data::DataSetState::Edit || Conjunto.state() == data::DataSetState::Insert);
}

} // namespace

// ---- photos ----

data::Field &TfrmPaciente::CampoFoto(int Foto) const
{
    return *dm()->cdsPacFot->fieldByName(QStringLiteral("FOTO") + QString::number(Foto));
}

web::DBImage &TfrmPaciente::ImagemFoto(int Foto) const
{
    return Foto == 1 ? *dbiFOTO1 : *dbiFOTO2;
}

void TfrmPaciente::PoeFoto(int Foto, const QByteArray &Bytes)
{
    data::ClientDataSet &fotos = *dm()->cdsPacFot;
    if (fotos.isEmpty())
        fotos.append();
    else
        EditaRegistro(fotos);
    // A patient not saved yet has number 0: the save gives the photo the patient's number.
    if (fotos.state() == data::DataSetState::Insert)
        fotos.fieldByName(Matricula)->setValue(Campo(Matricula).isNull() ? QVariant(0) : Campo(Matricula).value());
    CampoFoto(Foto).setValue(Bytes);
}

void TfrmPaciente::btnCarregarFotoClick(int Foto)
{
    if (!Editavel(*dm()->cdsPacFot))
        return;
    m_fotoDoUpload = Foto;
    uplFoto->setVisible(true);
    uplFoto->open();
}

void TfrmPaciente::FotoRecebida(const web::FilteredUpload::Completed &Arquivo)
{
    QFile recebido(Arquivo.fileName);
    QByteArray bytes;
    if (recebido.open(QIODevice::ReadOnly))
        bytes = recebido.readAll();
    // Kept in the record, the received file has done its work.
    recebido.close();
    recebido.remove();
    if (!Editavel(*dm()->cdsPacFot))
        return;
    if (bytes.isEmpty() && Arquivo.size > 0) {
        Mensagem(QStringLiteral("Erro ao efetuar o upload."), TipoMensagem::Erro);
        return;
    }
    // Stored as received, and only when it is a picture the browser and the prints can show.
    if (QImage::fromData(bytes, "JPEG").isNull()) {
        Mensagem(QStringLiteral("O arquivo escolhido não é uma imagem JPG válida!"), TipoMensagem::Erro);
        return;
    }
    PoeFoto(m_fotoDoUpload, bytes);
}

void TfrmPaciente::btnWebcamFotoClick(int Foto)
{
    if (!Editavel(*dm()->cdsPacFot))
        return;
    TfrmWebCam *camera = frmWebCam();
    if (camera->showModal() != web::ModalResult::Ok)
        return;
    const QByteArray bytes = camera->Foto();
    if (!bytes.isEmpty())
        PoeFoto(Foto, bytes);
}

void TfrmPaciente::btnExcluirFotoClick(int Foto)
{
    if (!Editavel(*dm()->cdsPacFot))
        return;
    CampoFoto(Foto).clear();
}

void TfrmPaciente::dbxExibicaoClick()
{
    MostraFotos();
}

// ---- medicines of continuous use ----

void TfrmPaciente::PreparaUso(data::DataSet &Uso)
{
    TChange_principal::AtribuiOnChange(Uso, QStringLiteral("CADPRO"), TChange_principal::CADPRO_USO_OnChange);
    TChange_principal::AtribuiOnChange(Uso, QStringLiteral("CD_MEDICAMENTO"), [](data::Field &Sender) {
        if (Sender.isNull())
            return;
        data::DataSet &linha = *Sender.dataSet();
        linha.fieldByName(QStringLiteral("CADPRO"))->clear();
        ValidaCodigo(QStringLiteral("CADEST_OUTROS"), QStringLiteral("CD_MEDICAMENTO"), QStringLiteral("DISC1,UNID1"),
                     QStringLiteral("DISC1,UNID1"), QStringLiteral("Código do medicamento não encontrado!"),
                     QStringLiteral("I"), Sender, QStringLiteral("S"));
    });
    // The grid's row is drawn again when a lookup filled it.
    const QString grade = name() + QStringLiteral(".dbgUsoContinuo");
    for (const char *coluna : {"CADPRO", "CD_MEDICAMENTO"})
        if (data::Field *f = Uso.findField(QLatin1String(coluna)))
            f->setOrigin(grade);
}

void TfrmPaciente::EscolheMedicamento()
{
    TfrmPesq_Produto_Receita *pesquisa = frmPesq_Produto_Receita();
    if (pesquisa->showModal() != web::ModalResult::Ok || !TemLinhas(*pesquisa->cdsLista))
        return;
    const data::Field &produto = *pesquisa->cdsLista->fieldByName(QStringLiteral("CADPRO"));
    const QVariant medicamento = pesquisa->cdsLista->fieldByName(QStringLiteral("CD_MEDICAMENTO"))->value();
    EditaRegistro(*cdsPacUso);
    if (!produto.isNull() && !produto.asString().trimmed().isEmpty())
        cdsPacUso->fieldByName(QStringLiteral("CADPRO"))->setValue(produto.value());
    else
        cdsPacUso->fieldByName(QStringLiteral("CD_MEDICAMENTO"))->setValue(medicamento);
    dbgUsoContinuo->refreshCurrentRow();
}

void TfrmPaciente::sbUso_IncluirClick()
{
    if (!Editando())
        return;
    GravaRegistro(*cdsPacUso);
    cdsPacUso->append();
    EscolheMedicamento();
}

void TfrmPaciente::sbUso_ProdutoClick()
{
    if (!Editando() || !TemLinhas(*cdsPacUso))
        return;
    EscolheMedicamento();
}

void TfrmPaciente::sbUso_ExcluirClick()
{
    if (!Editando() || !TemLinhas(*cdsPacUso))
        return;
    cdsPacUso->deleteRecord();
    dbgUsoContinuo->refresh();
}

void TfrmPaciente::dbgUsoContinuoKeyDown(web::KeyEvent &Tecla)
{
    if (!Editando())
        return;
    switch (Tecla.key) {
    case web::Key::Down:
        // On the last row a second Down (the row posted) adds a row, as the grid's
        // keyboard users expect; elsewhere it only posts what was typed.
        if (Editavel(*cdsPacUso)) {
            GravaRegistro(*cdsPacUso);
        } else if (TemLinhas(*cdsPacUso) && cdsPacUso->recNo() == cdsPacUso->recordCount()) {
            cdsPacUso->append();
        } else {
            return;
        }
        break;
    case web::Key::Up: GravaRegistro(*cdsPacUso); break;
    case web::Key::F2: sbUso_ProdutoClick(); break;
    case web::Key::Insert: sbUso_IncluirClick(); break;
    case web::Key::Delete: sbUso_ExcluirClick(); break;
    default: return;
    }
    Tecla.handled = true;
}
