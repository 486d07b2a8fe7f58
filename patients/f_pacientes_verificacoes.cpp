// The patient screen's entry checks, run as the user leaves each field: the duplicate
// checks (name, birth date, mother, CPF, health card), the document and date checks, the
// sector codes' padding, the street's address, the certificate number, the situation and
// nationality rules, the new numbers of F3 and the lookup buttons.
#include "patients/f_pacientes.h"

#include "core/search/u_dados_rua.h"
#include "core/shell/MainModule.h"
#include "core/shell/UniVelantriDBComboBox.h"
#include "core/search/f_pesquisa_bairro.h"
#include "core/search/f_pesquisa_logradouro.h"
#include "core/data/u_codigo_preenchido.h"
#include "core/routines/u_datas.h"
#include "core/data/u_dm_principal.h"
#include "core/routines/u_documentos.h"
#include "core/search/u_duplicados_paciente.h"
#include "core/routines/u_fonetica.h"
#include "core/data/u_gera_chave.h"
#include "core/data/u_gravacao.h"
#include "core/routines/u_mensagens.h"
#include "core/search/u_pesquisa_campo.h"
#include "core/routines/u_texto.h"
#include "tables/u_classe_cadsocial.h"
#include "tables/u_classe_ruas.h"
#include "tables/u_classe_tu_cbo.h"
#include "patients/u_comum_pacientes.h"

// ---- duplicates ----

void TfrmPaciente::EncerraEntradaPor(const QVariant &Numero)
{
    // As "Cancelar" does, then the list shows the patient who has the number.
    btnCancelarClick();
    // When FechaAoTerminar returns true, neither the search nor the page change runs. Numero
    // refers to the caller's own result record, not to a field, so the cancel above does not take
    // the number away.
    if (FechaAoTerminar(false))
        return;
    PesquisaMatricula(Numero);
    pgcPrincipal->setActivePage(tsVisualizar);
}

// Tidies the name first and searches second, so the phonetic key is built from the text that stays
// in the field. With vAceita_Acentos at "N", " JOSÉ " becomes "JOSE". The tidying runs on any
// edit, the search only for a new patient.
void TfrmPaciente::dbeNOMEExit()
{
    if (!Editando())
        return;
    data::Field &nome = Campo(QStringLiteral("NOME"));
    QString digitado = nome.asString().trimmed();
    if (!digitado.isEmpty()) {
        if (vAceita_Acentos == u"N")
            digitado = RemoveAcentos(digitado);
        // Compared with the untrimmed field text, so a name that is already clean is not written
        // again.
        if (nome.asString() != digitado)
            nome.setValue(digitado);
    }
    if (!Inserindo() || nome.isNull())
        return;
    // The result of OfereceDuplicados is not used: a similar name is only offered for viewing and
    // the entry goes on, unlike an equal CPF or card, which ends it.
    SemErros([&] {
        OfereceDuplicados({TCadsocial::Class().Get_SQL(TCadsocial::PorNomeFonetico),
                           {{QStringLiteral("NOME_FONETICO"), Fonetica(nome.asString(), false)}}},
                          QStringLiteral("Já existe(m) paciente(s) cadastrada(s) com o mesmo nome ou muito parecido, "
                                         "deseja visualizar?"),
                          QStringLiteral("Paciente(s) encontrado(s) com o mesmo nome ou muito parecido"));
    });
}

// Two steps in order: AvisoNascimento judges the date, and only a date without a warning is used
// for the duplicate search. The search is for new patients, the warning for any edit.
void TfrmPaciente::dbeDATANASCIMENTOExit()
{
    if (!Editando())
        return;
    const data::Field &nascimento = Campo(QStringLiteral("DATANASCIMENTO"));
    if (!TemData(nascimento))
        return;
    // An empty text means the date is accepted; any other text is the message to show.
    if (const QString aviso = AvisoNascimento(nascimento.asDate()); !aviso.isEmpty()) {
        Mensagem(aviso, TipoMensagem::Alerta);
        return;
    }
    if (!Inserindo())
        return;
    SemErros([&] {
        OfereceDuplicados(ConsultaNascimentoParecido(Campo(QStringLiteral("NOME")).asString(), nascimento.asDate()),
                          QStringLiteral("Já existe(m) paciente(s) cadastrada(s) com nome parecido e o mesmo "
                                         "nascimento, deseja visualizar?"),
                          QStringLiteral("Paciente(s) encontrado(s) com nome parecido e a mesma data de nascimento"));
    });
}

void TfrmPaciente::dbeMAEExit()
{
    // The search combines mother, birth date and name, so it waits until both the mother and the
    // date are filled. TemData must come before asDate is read below.
    if (!Inserindo() || Campo(QStringLiteral("MAE")).asString().trimmed().isEmpty() ||
        !TemData(Campo(QStringLiteral("DATANASCIMENTO"))))
        return;
    SemErros([&] {
        OfereceDuplicados(
            ConsultaMaeParecida(Campo(QStringLiteral("NOME")).asString(),
                                Campo(QStringLiteral("DATANASCIMENTO")).asDate(), Campo(QStringLiteral("MAE")).asString()),
            QStringLiteral("Já existe(m) paciente(s) cadastrada(s) com características muito parecidas, deseja "
                           "visualizar?"),
            QStringLiteral("Paciente(s) encontrado(s) com as mesmas características (1º Nome, 1º Nome da Mãe e "
                           "Nascimento)"));
    });
}

// The number is read from the CPF column, whichever edit it was typed in; Edit only says where the
// focus returns. dbeCPF and dbeCPF_ share the check this way. Callers test for an empty CPF first,
// so a patient without one is not stopped here.
bool TfrmPaciente::CpfValido(web::DBEdit &Edit)
{
    if (ValidaCPF(ApenasDigitos(Campo(QStringLiteral("CPF")).asString())))
        return true;
    Mensagem(QStringLiteral("CPF inválido! Verifique."), TipoMensagem::Erro);
    Edit.setFocus();
    return false;
}

// Runs for new and existing patients. The conditions are ordered: a CPF without digits leaves
// silently before CpfValido could show its message, and an invalid one never reaches the database.
void TfrmPaciente::dbeCPFExit()
{
    if (!Editando() || ApenasDigitos(Campo(QStringLiteral("CPF")).asString()).isEmpty() || !CpfValido(*dbeCPF))
        return;
    // Declared outside the lambda because the decision below is taken after SemErros has returned.
    TDuplicadosAchados achados;
    SemErros([&] {
        QVariantMap parametros = {{QStringLiteral("CPF"), Campo(QStringLiteral("CPF")).value()}};
        // An existing patient's own number goes along with the CPF, since the OutroComCpf query
        // looks for somebody else; a new patient uses PorCpf, which gets the CPF alone.
        if (!Inserindo())
            parametros.insert(ColunaMatricula, Campo(ColunaMatricula).value());
        achados = OfereceDuplicados(
            {TCadsocial::Class().Get_SQL(Inserindo() ? TCadsocial::PorCpf : TCadsocial::OutroComCpf), parametros},
            QStringLiteral("Já existe(m) paciente(s) cadastrada(s) com o mesmo CPF, deseja visualizar?"),
            QStringLiteral("Paciente(s) encontrado(s) com o mesmo CPF"));
    });
    // The CPF is another patient's: this entry ends and that patient is listed.
    if (achados.Achou)
        EncerraEntradaPor(achados.PrimeiraMatricula);
}

// The second CPF edit, checked only while inserting. Here a duplicate is merely offered: the
// result is dropped and the entry stays open, where dbeCPFExit would end it.
void TfrmPaciente::dbeCPF_Exit()
{
    if (!Inserindo() || ApenasDigitos(Campo(QStringLiteral("CPF")).asString()).isEmpty() || !CpfValido(*dbeCPF_))
        return;
    SemErros([&] {
        OfereceDuplicados({TCadsocial::Class().Get_SQL(TCadsocial::PorCpf),
                           {{QStringLiteral("CPF"), Campo(QStringLiteral("CPF")).value()}}},
                          QStringLiteral("Já existe(m) paciente(s) cadastrada(s) com o mesmo CPF, deseja visualizar?"),
                          QStringLiteral("Paciente(s) encontrado(s) com o mesmo CPF"));
    });
}

void TfrmPaciente::dbeNCARTAOExit()
{
    if (!Editando())
        return;
    // Validation and search both use the digits alone, so "123 4567" is looked up as "1234567".
    // The empty test below looks at the raw text instead: a text with no digits is not taken as
    // empty and goes to ValidaCNS.
    const QString cartao = ApenasDigitos(Campo(QStringLiteral("NCARTAO")).asString());
    if (Campo(QStringLiteral("NCARTAO")).asString().trimmed().isEmpty())
        return;
    // No message is given at this point; the focus just goes back to the card number and the
    // duplicate search is skipped.
    if (!ValidaCNS(cartao, true)) {
        dbeNCARTAO->setFocus();
        return;
    }
    TDuplicadosAchados achados;
    SemErros([&] {
        QVariantMap parametros = {{QStringLiteral("NCARTAO"), cartao}};
        if (!Inserindo())
            parametros.insert(ColunaMatricula, Campo(ColunaMatricula).value());
        achados = OfereceDuplicados(
            {TCadsocial::Class().Get_SQL(Inserindo() ? TCadsocial::PorCartao : TCadsocial::OutroComCartao),
             parametros},
            QStringLiteral("Já existe(m) paciente(s) cadastrada(s) com o mesmo cartão SUS, deseja visualizar?"),
            QStringLiteral("Paciente(s) encontrado(s) com o mesmo cartão SUS"));
    });
    // Same ending as for the CPF: the card belongs to another patient, so this entry is cancelled
    // and that patient is searched for.
    if (achados.Achou)
        EncerraEntradaPor(achados.PrimeiraMatricula);
}

// ---- documents, dates and numbers ----

void TfrmPaciente::dbePISExit()
{
    if (!Editando())
        return;
    const QString pis = Campo(QStringLiteral("PIS")).asString().trimmed();
    // An empty PIS is accepted. Otherwise only the digits are validated, so punctuation does not
    // matter.
    if (pis.isEmpty() || ValidaPIS(ApenasDigitos(pis)))
        return;
    Mensagem(QStringLiteral("PIS inválido! Verifique."), TipoMensagem::Erro);
    dbePIS->setFocus();
}

// Accepts a death date from the birth date up to today, both ends included: born on 10/05 and dead
// on 10/05 passes, tomorrow does not. Without a birth date only the upper limit is tested.
void TfrmPaciente::dbeDTOBITOExit()
{
    if (!Editando())
        return;
    const data::Field &obito = Campo(QStringLiteral("DTOBITO"));
    if (!TemData(obito))
        return;
    const data::Field &nascimento = Campo(QStringLiteral("DATANASCIMENTO"));
    QString problema;
    if (obito.asDate() > QDate::currentDate())
        problema = QStringLiteral("A data do óbito não pode ser maior que a data de hoje! Verifique");
    else if (TemData(nascimento) && obito.asDate() < nascimento.asDate())
        problema = QStringLiteral("A data do óbito não pode ser anterior à data de nascimento! Verifique");
    if (problema.isEmpty()) {
        // An accepted date also marks the patient as dead, so flag and date agree. A refused date
        // leaves OBITO as it was and takes the focus back.
        Campo(QStringLiteral("OBITO")).setValue(QStringLiteral("T"));
        return;
    }
    Mensagem(problema, TipoMensagem::Alerta);
    dbeDTOBITO->setFocus();
}

void TfrmPaciente::dbeNUMEROExit()
{
    if (!Editando())
        return;
    // The limits come from the last run of RegraDaRua: the street's own numbers, or 0 to 99999
    // when no street is given.
    const QString aviso = AvisoNumeroForaDaFaixa(Campo(QStringLiteral("NUMERO")).asString(), vNumInicial, vNumFinal);
    if (aviso.isEmpty())
        return;
    Mensagem(aviso, TipoMensagem::Informacao);
    dbeNUMERO->setFocus();
}

void TfrmPaciente::dbeTelefoneExit(web::DBEdit &Edit)
{
    if (!Editando())
        return;
    // The column is taken from the edit itself, so one method serves whichever telephone edit is
    // passed in.
    data::Field &telefone = Campo(Edit.field()->fieldName());
    // Only digits count, not mask signs: "1234-567" has 7 and is cleared, "1234-5678" has 8 and
    // stays. A text without digits is left alone.
    const qsizetype digitos = ApenasDigitos(telefone.asString()).size();
    // A number too short to dial is no number.
    if (digitos >= 1 && digitos <= 7)
        telefone.clear();
}

void TfrmPaciente::dbeCD_ETNIAExit()
{
    // Turns a blank code into null, so the column holds either a code or nothing, never spaces.
    if (Editando() && Campo(QStringLiteral("CD_ETNIA")).asString().trimmed().isEmpty())
        Campo(QStringLiteral("CD_ETNIA")).clear();
}

// Pads a code with zeros on the left up to Digitos: with 3, "7" becomes "007", "0012" becomes
// "012" and "1234" stays whole, since the width is a minimum. An empty field is not padded, and
// "FA" is kept when AceitaFA allows it.
void TfrmPaciente::PreencheSetor(web::DBEdit &Edit, int Digitos, bool AceitaFA, bool RecusaTexto)
{
    if (!Editando())
        return;
    data::Field &campo = Campo(Edit.field()->fieldName());
    const QString texto = campo.asString().trimmed();
    if (texto.isEmpty() || (AceitaFA && texto == u"FA"))
        return;
    bool inteiro = false;
    const int valor = texto.toInt(&inteiro);
    // With RecusaTexto, a text that is not a whole number is cleared and the focus returns.
    // Without it the text counts as 0 below, so "AB" with 3 digits becomes "000".
    if (!inteiro && RecusaTexto) {
        Mensagem(QStringLiteral("Código inválido"), TipoMensagem::Informacao);
        campo.clear();
        Edit.setFocus();
        return;
    }
    campo.setValue(QStringLiteral("%1").arg(inteiro ? valor : 0, Digitos, 10, QLatin1Char('0')));
}

void TfrmPaciente::dbeNCERTIDAOExit()
{
    if (!Editando())
        return;
    QString certidao = Campo(QStringLiteral("NCERTIDAO")).asString().trimmed();
    // The national certificate number carries book, page and term at fixed places.
    if (certidao.size() <= 30)
        return;
    // Dots and the first hyphen go before the cuts, because the positions below count characters
    // in the text without them; a separator left in front would shift every later part by one.
    certidao = certidao.remove(QLatin1Char('.')).trimmed();
    if (const qsizetype traco = certidao.indexOf(QLatin1Char('-')); traco >= 0)
        certidao.remove(traco, 1);
    SemErros([&] {
        Campo(QStringLiteral("LIVRO")).setValue(certidao.mid(13, 7));
        // Positions start at zero: the page is characters 20 to 22 and the term follows at once,
        // 23 to 29.
        Campo(QStringLiteral("FOLHA")).setValue(certidao.mid(20, 3));
        Campo(QStringLiteral("TERMO")).setValue(certidao.mid(23, 7));
    });
}

// ---- the street ----

void TfrmPaciente::RegraDaRua()
{
    // One row for each address part: the street's column, the patient's column it fills, the edit
    // that shows it and its lookup button. The street's NOME goes to ENDERECO, hence two column
    // names. A null botao means there is no button and is tested before use.
    struct TCopia {
        const char *origem, *destino;
        web::Control *edit;
        web::Control *botao;
    };
    const TCopia copias[] = {{"NOME", "ENDERECO", dbeENDERECO, nullptr},
                             {"CD_BAIRRO", "CD_BAIRRO", dbeCD_BAIRRO, btnBusca_Bairro},
                             {"CEP", "CEP", dbeCEP, nullptr},
                             {"CD_MUNICIPIO", "CD_MUNICIPIO", dbeCD_MUNICIPIO, btnBusca_Municipio}};
    const QString codigo = Campo(QStringLiteral("CD_LOGRADOURO")).asString().trimmed();
    // Without a street the four parts are unlocked for typing. Values copied from an earlier
    // street are not cleared.
    if (codigo.isEmpty()) {
        for (const TCopia &c : copias) {
            c.edit->setTag(TagControle::Nenhuma);
            c.edit->setEnabled(true);
            c.edit->setReadOnly(false);
            if (c.botao) {
                c.botao->setTag(TagControle::Nenhuma);
                c.botao->setEnabled(true);
            }
        }
        // The widest range, so dbeNUMEROExit no longer measures the house number against a former
        // street.
        vNumInicial = 0;
        vNumFinal = 99999;
        return;
    }
    const QVariantMap rua =
        dm()->LeValores(TRuas::Class().Get_SQL(TipoSQL::PorChave), {{QStringLiteral("CD_LOGRADOURO"), codigo}});
    if (rua.isEmpty()) {
        // Read before the search opens over it (a box that did not wait would lie under it).
        Confirmacao(QStringLiteral("Código de Logradouro Inválido"), TMsgDlgType::mtWarning, TMsgDlgBtn::mbOK);
        // The search calls RegraDaRua itself once the code is blank or known, so nothing is left
        // to copy here and the method returns.
        btnBusca_LogradouroClick();
        dbeCD_LOGRADOURO->setFocus();
        return;
    }
    // A street taken from the postal-code service gives its whole address; another gives
    // what it has, and what it gave is not typed over.
    const bool doCorreio = rua.value(QStringLiteral("FLG_SIGEP")).toString() == u"C";
    for (const TCopia &c : copias) {
        const QVariant valor = rua.value(QLatin1String(c.origem));
        // Example with a street that has no CEP: with "C" in FLG_SIGEP the patient's CEP is
        // overwritten with null and locked; with another origin the typed CEP stays and can be
        // edited.
        const bool deu = doCorreio || !valor.isNull();
        if (deu)
            Campo(QLatin1String(c.destino)).setValue(valor);
        // Tag, read-only and enabled state are set on both outcomes, so a part locked by the
        // previous street opens again when the new one does not give it.
        const qint64 tag = deu ? TagControle::SomenteLeitura : TagControle::Nenhuma;
        c.edit->setTag(tag);
        c.edit->setReadOnly(deu);
        if (c.botao) {
            c.botao->setTag(deu ? TagControle::SempreDesabilitado : TagControle::Nenhuma);
            c.botao->setEnabled(!deu);
        }
    }
    // The fallbacks handed over are the same 0 and 99999 used when there is no street.
    vNumInicial = LimiteDaRua(rua.value(QStringLiteral("NR_INI")), 0);
    vNumFinal = LimiteDaRua(rua.value(QStringLiteral("NR_FIM")), 99999);
}

void TfrmPaciente::dbeCD_LOGRADOUROExit()
{
    // RegraDaRua writes to the patient's fields, so it must not run while the record is only being
    // viewed.
    if (Editando())
        RegraDaRua();
}

// ---- situation and nationality ----

void TfrmPaciente::RegraDaSituacao(bool Escreve)
{
    // Works in two stages: the controls are enabled or disabled on every call, the record is
    // changed only with Escreve and during an edit. A call with false can therefore refresh the
    // screen without touching data.
    const QString situacao = Campo(QStringLiteral("ESUS_SITUACAO")).asString();
    const bool faleceu = situacao == u"O", mudou = situacao == u"M";
    for (web::Control *c : std::initializer_list<web::Control *>{dbeDTOBITO, dbeCERTOBITO})
        c->setEnabled(faleceu && Editando());
    dbeDTMUDANCA->setEnabled(mudou && Editando());
    if (!Escreve || !Editando())
        return;
    const QString T = QStringLiteral("T");
    // Back to the ordinary situation: what a death or a move had left behind, both dates and the
    // death flag, is undone.
    if (situacao == u"S") {
        Campo(QStringLiteral("ATIVO")).setValue(T);
        Campo(QStringLiteral("DTOBITO")).clear();
        Campo(QStringLiteral("DTMUDANCA")).clear();
        Campo(QStringLiteral("OBITO")).setValue(QStringLiteral("F"));
    } else if (mudou) {
        Campo(QStringLiteral("DTOBITO")).clear();
        Campo(QStringLiteral("ATIVO")).setValue(T);
        // The edit handed over was already enabled above, which has to come first if it is to take
        // the focus.
        MostraPagina(tsDadosDomicilio, dbeDTMUDANCA);
    } else if (faleceu) {
        Campo(QStringLiteral("OBITO")).setValue(T);
        Campo(QStringLiteral("ATIVO")).setValue(T);
        MostraPagina(tsDadosPessoais, dbeDTOBITO);
    } else if (situacao == u"N") {
        // Only the active flag changes in this case; the dates stay.
        Campo(QStringLiteral("ATIVO")).setValue(QStringLiteral("F"));
    }
}

void TfrmPaciente::dbcESUS_SITUACAOChange()
{
    // The user chose a new situation, so the dependent fields are written too.
    RegraDaSituacao(true);
}

void TfrmPaciente::RegraDaNacionalidade()
{
    // Any value other than "1", "2" or "3", an empty one included, leaves controls and fields as
    // they are.
    const QString nacionalidade = Campo(QStringLiteral("FLG_NACIONALIDADE")).asString();
    if (nacionalidade != u"1" && nacionalidade != u"2" && nacionalidade != u"3")
        return;
    const bool brasileiro = nacionalidade == u"1", naturalizado = nacionalidade == u"2";
    // The rules as a table: control, its column and when it may be used. The two buttons have no
    // column, so there is nothing to clear for them. With "2", nationality, naturalisation date
    // and PORTNATURA are open, while birthplace and arrival date are closed and emptied.
    const struct {
        web::Control *controle;
        const char *coluna;
        bool habilitado;
    } regras[] = {{dbeMUNNASCTO, "MUNNASCTO", brasileiro},
                  {btnBusca_Naturalidade, nullptr, brasileiro},
                  {dbeCD_NACIONALIDADE, "CD_NACIONALIDADE", !brasileiro},
                  {btnBusca_Nacionalidade, nullptr, !brasileiro},
                  {dbeDTCHEGADABRASIL, "DTCHEGADABRASIL", nacionalidade == u"3"},
                  {dbeDTNATURALIZACAO, "DTNATURALIZACAO", naturalizado},
                  {dbePORTNATURA, "PORTNATURA", naturalizado}};
    for (const auto &r : regras) {
        r.controle->setEnabled(r.habilitado && Editando());
        // Clears what no longer applies, but only during an edit: just viewing a record disables
        // the controls and keeps the data. The null test avoids writing to a column that is
        // already empty.
        if (!r.habilitado && r.coluna && Editando() && !Campo(QLatin1String(r.coluna)).isNull())
            Campo(QLatin1String(r.coluna)).clear();
    }
}

void TfrmPaciente::dbcFLG_NACIONALIDADEChange()
{
    RegraDaNacionalidade();
}

// ---- new numbers (F3) ----

void TfrmPaciente::dbeNMATRICULAKeyDown(web::KeyEvent &Tecla)
{
    // Accepts the Edit state alone, so the key does nothing for a patient still being inserted.
    if (Tecla.key != web::Key::F3 || Edicao().state() != data::DataSetState::Edit)
        return;
    // Set before the question, so F3 counts as handled even when the user declines.
    Tecla.handled = true;
    if (Confirmacao(QStringLiteral("Deseja atualizar número do prontuário do paciente?")) != 6)
        return;
    SemErros([&] {
        const QVariant cadastro = ValorUnidade(QStringLiteral("CD_UNIDADE_CADASTRO"));
        // Picks the number sequence: registering unit 12 draws from "CADSOCIAL-12"; a null, zero
        // or negative unit draws from the common "CADSOCIAL".
        const QString chave = !cadastro.isNull() && cadastro.toInt() > 0
            ? QStringLiteral("CADSOCIAL-") + cadastro.toString()
            : QStringLiteral("CADSOCIAL");
        EditaRegistro(Edicao());
        Campo(ColunaMatricula).setValue(GeraChave(chave));
    });
}

void TfrmPaciente::dbeFISICOKeyDown(web::KeyEvent &Tecla)
{
    // Works for inserts as well as edits, but not when ProntuarioNumerado() is true.
    if (Tecla.key != web::Key::F3 || !Editando() || ProntuarioNumerado())
        return;
    Tecla.handled = true;
    if (Confirmacao(QStringLiteral("Deseja gerar/atualizar o número do prontuário físico do paciente nesta unidade?")) !=
        6)
        return;
    SemErros([&] {
        // The number goes to the patient's row for the unit in cdsPacUni, not to the patient
        // record. Each unit has its own sequence: unit 12 uses "PRONTUARIO-12".
        dm()->cdsPacUni->fieldByName(QStringLiteral("USOMUN"))
            ->setValue(QString::number(GeraChave(QStringLiteral("PRONTUARIO-") + UnidadeAtual().toString())));
    });
}

// ---- lookups ----

void TfrmPaciente::btnBusca_LogradouroClick()
{
    dbeCD_LOGRADOURO->setFocus();
    TfrmPesq_Logradouro *pesquisa = frmPesq_Logradouro();
    // The button for a new street shows only to users with the "INC" permission on the street
    // register. It is set before each showing, so it follows the current user.
    pesquisa->btnNovo->setVisible(dm()->VerificaPermissaoBotao(QStringLiteral("acCadLogradouro"),
                                                               uMM()->US_CODIGO.toInt(), QStringLiteral("INC")));
    // Both tests are needed: an Ok on an empty result has no row to read the code from.
    if (pesquisa->showModal() == web::ModalResult::Ok && TemLinhas(*pesquisa->cdsPesquisa)) {
        EditaRegistro(Edicao());
        Campo(QStringLiteral("CD_LOGRADOURO"))
            .setValue(pesquisa->cdsPesquisa->fieldByName(QStringLiteral("CD_LOGRADOURO"))->value());
    }
    // RegraDaRua opens this search for an unknown code, so such a code must stop here; otherwise
    // closing the search without a choice would bring the message and the search back without end.
    // A blank code passes and unlocks the address.
    if (Editando() && !Campo(QStringLiteral("CD_LOGRADOURO")).asString().trimmed().isEmpty() &&
        dm()->LeValores(TRuas::Class().Get_SQL(TipoSQL::PorChave),
                        {{QStringLiteral("CD_LOGRADOURO"), Campo(QStringLiteral("CD_LOGRADOURO")).value()}})
            .isEmpty())
        return; // still no street: the code stays for the user to mend
    if (Editando())
        RegraDaRua();
}

void TfrmPaciente::btnBusca_BairroClick()
{
    dbeCD_BAIRRO->setFocus();
    TfrmPesq_Bairro *pesquisa = frmPesq_Bairro();
    if (pesquisa->showModal() == web::ModalResult::Ok && TemLinhas(*pesquisa->cdsPesquisa)) {
        // EditaRegistro comes before the write, as in the other lookups here that set the field
        // themselves.
        EditaRegistro(Edicao());
        Campo(QStringLiteral("CD_BAIRRO"))
            .setValue(pesquisa->cdsPesquisa->fieldByName(QStringLiteral("CD_BAIRRO"))->value());
    }
}

void TfrmPaciente::btnBusca_MunicipioClick()
{
    dbeCD_MUNICIPIO->setFocus();
    PesquisaCampo(QStringLiteral("Município"), QStringLiteral("CADMUN"), QStringLiteral("CD_MUNICIPIO"),
                  QStringLiteral("MUNICIPIO,UF"), Campo(QStringLiteral("CD_MUNICIPIO")), QStringLiteral("TfrmMunicipios"));
}

void TfrmPaciente::btnBusca_NaturalidadeClick()
{
    dbeMUNNASCTO->setFocus();
    // Reads the same CADMUN table as the address city, but the chosen code goes to the birthplace
    // column.
    PesquisaCampoSimples(QStringLiteral("Naturalidade"), QStringLiteral("CADMUN"), QStringLiteral("CD_MUNICIPIO"),
                         QStringLiteral("MUNICIPIO,UF"), Campo(QStringLiteral("MUNNASCTO")));
}

void TfrmPaciente::btnBusca_NacionalidadeClick()
{
    dbeCD_NACIONALIDADE->setFocus();
    PesquisaCampoSimples(QStringLiteral("Nacionalidade"), QStringLiteral("NACIONALIDADE"),
                         QStringLiteral("CD_NACIONALIDADE"), QStringLiteral("DESCRICAO,PAIS"),
                         Campo(QStringLiteral("CD_NACIONALIDADE")));
}

void TfrmPaciente::btnBusca_EtniaClick()
{
    dbeCD_ETNIA->setFocus();
    PesquisaCampoSimples(QStringLiteral("Etnia"), QStringLiteral("ETNIAS_INDIGENAS"), QStringLiteral("CD_ETNIA"),
                         QStringLiteral("DE_ETNIA"), Campo(QStringLiteral("CD_ETNIA")));
}

void TfrmPaciente::btnBusca_ConvenioClick()
{
    dbeCD_CONVENIO->setFocus();
    PesquisaCampoSimples(QStringLiteral("Convênios"), QStringLiteral("CONVENIOS"), QStringLiteral("CD_CONVENIO"),
                         QStringLiteral("NOME"), Campo(QStringLiteral("CD_CONVENIO")));
    // Runs after every search, chosen or not, so the plan is fitted to whatever agreement the
    // field now holds.
    AjustaPlano();
}

void TfrmPaciente::btnBusca_ProfissaoClick()
{
    dbeCD_CBO_PROFISSAO->setFocus();
    // Emptied first: a code left from an earlier search would look like a new choice if this one
    // is closed without any.
    meAuxProf->setText(QString());
    PesquisaEdit(QStringLiteral("Profissão"), QStringLiteral("TU_CBO"), QStringLiteral("CD_CBO"),
                 QStringLiteral("DE_CBO"), *meAuxProf);
    if (!meAuxProf->text().trimmed().isEmpty())
        CarregaProfissao(meAuxProf->text().trimmed());
}

void TfrmPaciente::CarregaProfissao(const QString &Codigo)
{
    EditaRegistro(Edicao());
    Campo(QStringLiteral("CD_CBO_PROFISSAO")).setValue(Codigo);
    // The description is stored beside the code. For a code TU_CBO does not have, the map has no
    // DE_CBO and an empty value replaces the old description.
    Campo(QStringLiteral("PROFISSAO"))
        .setValue(dm()->LeValores(TTu_cbo::Class().Get_SQL(TipoSQL::PorChave), {{QStringLiteral("CD_CBO"), Codigo}})
                      .value(QStringLiteral("DE_CBO")));
}
