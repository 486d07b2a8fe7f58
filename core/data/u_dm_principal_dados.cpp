// The general datasets of Tdm: users with their rights, unit links and certificates,
// preferences, report layouts, streets, neighbourhoods, municipalities, households,
// attachments with their types and images, other medicines, the sector-code check list and
// the list copy of list prints. Their providers follow the convention (u_provedores.h);
// their handlers give new rows their defaults (keys start at 0 for the save to number).
#include "core/data/u_dm_principal.h"

#include "core/data/u_codigo_preenchido.h"
#include "core/shell/MainModule.h"
#include "core/data/u_gera_chave.h"
#include "core/data/u_gravacao.h"
#include "core/data/u_provedores.h"
#include "platform/data/deltadataset.h"
#include "tables/u_classe_anexos.h"
#include "tables/u_classe_cadest_outros.h"
#include "tables/u_classe_cadmun.h"
#include "tables/u_classe_documento_anexo.h"
#include "tables/u_classe_domicilio.h"
#include "tables/u_classe_permissao.h"
#include "tables/u_classe_regiao.h"
#include "tables/u_classe_relatorio.h"
#include "tables/u_classe_ruas.h"
#include "tables/u_classe_tipo_anexo.h"
#include "tables/u_classe_usuario_certificado.h"
#include "tables/u_classe_usuario_preferencia.h"
#include "tables/u_classe_usuario_unidade.h"
#include "tables/u_classe_usuarios.h"

#include <QDate>

namespace {

void Define(data::DataSet &ds, const char *campo, const QVariant &valor)
{
    ds.fieldByName(QString::fromLatin1(campo))->setValue(valor);
}

QVariant Atual(const data::ClientDataSet &ds, const char *campo)
{
    const data::Field *f = ds.isActive() ? ds.findField(QString::fromLatin1(campo)) : nullptr;
    return f ? f->value() : QVariant();
}

// A user's rights are those of the user's profile when there is one: the user's own
// rights rows go after every row of users, rights and unit links. Its failure is ignored.
void LimpaDireitos(const TDataSetClasse &ds)
{
    ds.dsp->events().afterUpdateRecord.connect(
        [](data::Provider &, data::DataSet &, data::DeltaDataSet &, data::UpdateKind) {
            ExecutaSQL(TPermissao::Class().Get_SQL(TPermissao::ApagaDosUsuariosComPerfil));
        });
}

} // namespace

void Tdm::CriaDadosGerais()
{
    // Users and their details: the user is the master of its rights and unit links.
    Usuario = CriaDataSetProvedor(*this, QStringLiteral("Usuario"), TUsuarios::Class(), QStringLiteral("USUARIOS"),
                                  *Conexao, TRetornoProvedor::DevolveAoCliente);
    ChaveNova(Usuario, QStringLiteral("CODIGO"), TQuandoChave::Sempre);
    LimpaDireitos(Usuario);
    Audita(Usuario);
    UsuPerm = CriaDataSetProvedor(*this, QStringLiteral("UsuPerm"), TPermissao::Class(), QStringLiteral("PERMISSAO"),
                                  *Conexao, TRetornoProvedor::DevolveAoCliente);
    ChaveDoMestre(UsuPerm, QStringLiteral("CODIGO"), QStringLiteral("USUARIOS"), TQuandoChave::Zero, false);
    LimpaDireitos(UsuPerm);
    Audita(UsuPerm);
    UsuUnid = CriaDataSetProvedor(*this, QStringLiteral("UsuUnid"), TUsuario_Unidade::Class(),
                                  QStringLiteral("USUARIO_UNIDADE"), *Conexao, TRetornoProvedor::DevolveAoCliente);
    ChaveDoMestre(UsuUnid, QStringLiteral("CODIGO"), QStringLiteral("USUARIOS"), TQuandoChave::Zero, false);
    LimpaDireitos(UsuUnid);
    Audita(UsuUnid);
    User_Cert = CriaDataSetProvedor(*this, QStringLiteral("User_cert"), TUsuario_certificado::Class(),
                                    QStringLiteral("USUARIO_CERTIFICADO"), *Conexao, TRetornoProvedor::SoGrava);
    User_Cert.cds->setName(QStringLiteral("cdsUser_Cert"));
    Audita(User_Cert);
    Preferencia = CriaDataSetProvedor(*this, QStringLiteral("Preferencia"), TUsuario_preferencia::Class(),
                                      QStringLiteral("USUARIO_PREFERENCIA"), *Conexao, TRetornoProvedor::SoGrava);
    Audita(Preferencia);
    Relatorio = CriaDataSetProvedor(*this, QStringLiteral("Relatorio"), TRelatorio::Class(),
                                    QStringLiteral("RELATORIO"), *Conexao, TRetornoProvedor::SoGrava);
    Audita(Relatorio);

    // Addresses.
    Logradouro = CriaDataSetProvedor(*this, QStringLiteral("Logradouro"), TRuas::Class(), QStringLiteral("RUAS"),
                                     *Conexao, TRetornoProvedor::DevolveAoCliente);
    ChaveNova(Logradouro, QStringLiteral("CD_LOGRADOURO"), TQuandoChave::Zero);
    Audita(Logradouro);
    Bairro = CriaDataSetProvedor(*this, QStringLiteral("Bairro"), TRegiao::Class(), QStringLiteral("REGIAO"), *Conexao,
                                 TRetornoProvedor::DevolveAoCliente);
    Audita(Bairro);
    Municipio = CriaDataSetProvedor(*this, QStringLiteral("Municipio"), TCadmun::Class(), QStringLiteral("CADMUN"),
                                    *Conexao, TRetornoProvedor::DevolveAoCliente);
    Audita(Municipio);
    Familia = CriaDataSetProvedor(*this, QStringLiteral("Familia"), TDomicilio::Class(), QStringLiteral("DOMICILIO"),
                                  *Conexao, TRetornoProvedor::DevolveAoCliente);
    Audita(Familia);

    // Attachments: the attachment is the master of its images (photo database).
    Anexo = CriaDataSetProvedor(*this, QStringLiteral("Anexo"), TDocumento_anexo::Class(),
                                QStringLiteral("DOCUMENTO_ANEXO"), *Conexao, TRetornoProvedor::DevolveAoCliente);
    ChaveNova(Anexo, QStringLiteral("ID_ANEXO"), TQuandoChave::ZeroOuMenos);
    Audita(Anexo);
    Imagem = CriaDataSetProvedor(*this, QStringLiteral("Imagem"), TAnexos::Class(), QStringLiteral("ANEXOS"), *CnxFoto,
                                 TRetornoProvedor::DevolveAoCliente);
    ChaveDoMestre(Imagem, QStringLiteral("ID_ANEXO"), QStringLiteral("DOCUMENTO_ANEXO"), TQuandoChave::ZeroOuMenos);
    Audita(Imagem);
    TipAnex = CriaDataSetProvedor(*this, QStringLiteral("TipAnex"), TTipo_anexo::Class(), QStringLiteral("TIPO_ANEXO"),
                                  *Conexao, TRetornoProvedor::DevolveAoCliente);
    ChaveNova(TipAnex, QStringLiteral("ID_TIPO_ANEXO"), TQuandoChave::Sempre);
    Audita(TipAnex);
    OutMed = CriaDataSetProvedor(*this, QStringLiteral("OutMed"), TCadest_outros::Class(),
                                 QStringLiteral("CADEST_OUTROS"), *Conexao, TRetornoProvedor::DevolveAoCliente);
    ChaveNova(OutMed, QStringLiteral("CD_MEDICAMENTO"), TQuandoChave::Sempre);
    Audita(OutMed);

    cdsUsuario = Usuario.cds, cdsUsuPerm = UsuPerm.cds, cdsUsuUnid = UsuUnid.cds, cdsUser_Cert = User_Cert.cds;
    cdsPreferencia = Preferencia.cds, cdsRelatorio = Relatorio.cds, cdsLogradouro = Logradouro.cds;
    cdsBairro = Bairro.cds, cdsMunicipio = Municipio.cds, cdsFamilia = Familia.cds, cdsAnexo = Anexo.cds;
    cdsImagem = Imagem.cds, cdsTipAnex = TipAnex.cds, cdsOutMed = OutMed.cds;

    // ---- defaults and checks ----
    cdsUsuario->events().onNewRecord.connect([](data::DataSet &ds) {
        Define(ds, "CODIGO", 0);
        Define(ds, "HORA_DE", QVariant());
        Define(ds, "HORA_ATE", QVariant());
    });
    cdsUser_Cert->events().onNewRecord.connect(
        [this](data::DataSet &ds) { Define(ds, "CD_USUARIO", Atual(*cdsUsuario, "CODIGO")); });
    cdsRelatorio->events().afterOpen.connect(
        [](data::DataSet &ds) { ds.setIndexFieldNames(QStringLiteral("DESCRICAO")); });
    cdsLogradouro->events().onNewRecord.connect([](data::DataSet &ds) { Define(ds, "CD_LOGRADOURO", 0); });
    // The code is taken at once, outside any save: the user sees it while typing; a row
    // cancelled afterwards leaves its number out of the sequence.
    cdsBairro->events().onNewRecord.connect([](data::DataSet &ds) {
        Define(ds, "CD_BAIRRO", QStringLiteral("%1").arg(GeraChave(QStringLiteral("REGIAO")), 5, 10, QLatin1Char('0')));
    });
    cdsFamilia->events().beforePost.connect([](data::DataSet &ds) {
        if (ds.state() == data::DataSetState::Edit)
            Define(ds, "DT_ATUALIZACAO", QDate::currentDate());
    });
    // New attachments take 0, -1, -2 ... until the save gives them their keys.
    cdsAnexo->events().onNewRecord.connect([](data::DataSet &ds) {
        Define(ds, "ID_ANEXO", -ds.recordCount());
        Define(ds, "DT_ANEXOU", QDate::currentDate());
    });
    cdsImagem->events().onNewRecord.connect(
        [this](data::DataSet &ds) { Define(ds, "ID_ANEXO", Atual(*cdsAnexo, "ID_ANEXO")); });
    // With Tag 1 the attachment follows the image being looked at, ready to be edited.
    cdsImagem->events().afterScroll.connect([this](data::DataSet &ds) {
        if (ds.tag() != 1 || !cdsAnexo->isActive())
            return;
        cdsAnexo->first();
        if (cdsAnexo->locate(QStringLiteral("ID_ANEXO"), ds.fieldByName(QStringLiteral("ID_ANEXO"))->value()))
            EditaRegistro(*cdsAnexo);
    });
    cdsTipAnex->events().onNewRecord.connect([](data::DataSet &ds) { Define(ds, "ID_TIPO_ANEXO", 0); });
    cdsOutMed->events().onNewRecord.connect([](data::DataSet &ds) { Define(ds, "CD_MEDICAMENTO", 0); });

    // Sector codes of the units being checked, zero-padded as they are stored.
    cdsValidaPSF = create<data::ClientDataSet>(QStringLiteral("cdsValidaPSF"));
    cdsValidaPSF->events().afterOpen.connect(
        [](data::DataSet &ds) { ds.setIndexFieldNames(QStringLiteral("CD_UNIDADE;SEGMENTO;AREA")); });
    cdsValidaPSF->events().onNewRecord.connect(
        [this](data::DataSet &ds) { Define(ds, "CD_UNIDADE", Atual(*cdsUA, "CD_UNIDADE")); });
    cdsValidaPSF->events().beforePost.connect([](data::DataSet &ds) {
        for (const auto &[campo, digitos] : {std::pair{"SEGMENTO", 2}, std::pair{"AREA", 4}}) {
            data::Field &f = *ds.fieldByName(QString::fromLatin1(campo));
            f.setValue(CodigoPreenchido(f, digitos));
        }
    });

    cdsLista = create<data::ClientDataSet>(QStringLiteral("cdsLista"));
    ppLista = std::make_unique<report::DataSetPipeline>(*cdsLista);
    ppCabUni = std::make_unique<report::DataSetPipeline>(*cdsUA);
    ppCabMun = std::make_unique<report::DataSetPipeline>(*cdsCliente);
    ppLogo = std::make_unique<report::DataSetPipeline>(*cdsLogo);
    m_pipelines.add(QStringLiteral("ppLista"), *ppLista);
    m_pipelines.add(QStringLiteral("ppCabUni"), *ppCabUni);
    m_pipelines.add(QStringLiteral("CabUnidade"), *ppCabUni);
    m_pipelines.add(QStringLiteral("ppCabMun"), *ppCabMun);
    m_pipelines.add(QStringLiteral("CabMunicipio"), *ppCabMun);
    m_pipelines.add(QStringLiteral("ppLogo"), *ppLogo);
}
