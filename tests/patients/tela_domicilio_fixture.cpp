/*
 * Seeds a household and its members with direct SQL and reads single rows back as text for a test
 * to compare. CriaFamilia comes first; Paciente then finds a member by number, and Domicilio finds
 * the household by the same family code.
 */
#include "tela_domicilio_fixture.h"

namespace shelltest {

void TelaDomicilio::CriaFamilia(const QString &Familia, int Primeira, int Membros)
{
    // The household names Primeira as its responsible before the loop below inserts that patient.
    Executa(QStringLiteral("INSERT INTO DOMICILIO (SEGMENTO, AREA, MICROAREA, FAMILIA, CD_LOGRADOURO, ENDERECO, NUMERO, "
                           "CD_BAIRRO, CD_MUNICIPIO, CEP, FONE, CD_RESPONSAVEL, QT_COMODOS) VALUES ('01', '0001', '02', "
                           ":FAMILIA, 1, 'RUA DAS FLORES', '123', '00001', '3509502', '13015-000', '(19)3232-0000', "
                           ":RESPONSAVEL, 3)"),
            {{QStringLiteral("FAMILIA"), Familia}, {QStringLiteral("RESPONSAVEL"), Primeira}});
    // Primeira 5 and Membros 3 insert patients 5, 6 and 7, and 5 alone gets ESUS_RESP_FAMILIA 'S'.
    // Their address differs from the household's, so one copied onto a member shows up.
    for (int n = Primeira; n < Primeira + Membros; ++n)
        Executa(QStringLiteral("INSERT INTO CADSOCIAL (NMATRICULA, NOME, NOME_FONETICO, SEXO, DATANASCIMENTO, MAE, "
                               "DATAMATRICULA, CD_UNIDADE_ORIGEM, ATIVO, ESUS_SITUACAO, FLG_FLUTUANTE, SEGMENTO, AREA, "
                               "MICROAREA, FAMILIA, CD_LOGRADOURO, ENDERECO, NUMERO, CD_BAIRRO, CD_MUNICIPIO, CEP, FONE, "
                               "ESUS_RESP_FAMILIA) VALUES (:N, :NOME, :NOME, 'F', '1980-01-01', 'MAE', "
                               "'2020-01-01 08:00:00', 1, 'T', 'S', 'F', '01', '0001', '02', :FAMILIA, 2, 'RUA VELHA', "
                               ":N, '00002', '3509502', '13000-111', '(19)9999-0000', :RESP)"),
                {{QStringLiteral("N"), n},
                 {QStringLiteral("NOME"), QStringLiteral("MEMBRO %1").arg(n)},
                 {QStringLiteral("FAMILIA"), Familia},
                 {QStringLiteral("RESP"), n == Primeira ? QStringLiteral("S") : QStringLiteral("N")}});
}

QString TelaDomicilio::Paciente(int Numero, const QString &Colunas)
{
    // With no such patient the result has no row, and value(0) gives an empty string.
    return Consulta(QStringLiteral("SELECT %1 FROM CADSOCIAL WHERE NMATRICULA = %2").arg(Colunas).arg(Numero)).value(0);
}

QString TelaDomicilio::Domicilio(const QString &Familia, const QString &Colunas)
{
    return Consulta(QStringLiteral("SELECT %1 FROM DOMICILIO WHERE SEGMENTO = '01' AND AREA = '0001' AND MICROAREA = "
                                   "'02' AND FAMILIA = '%2'")
                        .arg(Colunas, Familia))
        .value(0);
}

} // namespace shelltest
