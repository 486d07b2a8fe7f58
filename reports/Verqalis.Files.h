#pragma once
// The document service's files API: registers, folders and files. Reached through the
// facade (TVerqalis::Files). Every operation blocks the calling thread until the service
// answers; refusals give 0 or false, transport failures and replies without the member
// an operation reads raise EVerqalis. Records are taken by value: the operation that
// sends one consumes it.

#include "reports/Verqalis.Files.Arquivo.h"
#include "reports/Verqalis.Files.Cadastro.h"
#include "reports/Verqalis.Files.Pasta.h"

class IVerqalisFilesContract {
public:
    virtual ~IVerqalisFilesContract() = default;

    // Sends the file as multipart ("file" with the type its extension gives, "json" the
    // record) to base + "/api/files/arquivos", with the current token and no refresh.
    // 200 or 201: the reply's "cod_pas_arq"; 204 (no body): the folder it was sent to;
    // anything else: 0. Raises EVerqalis when the local file cannot be read.
    virtual qint64 UploadFile(TVerqalisFilesArquivo arquivo) = 0;
    // Posts the folder under the root folder of its register (suffix 0 when the register
    // has none); the reply's "cod_pas", 0 when refused.
    virtual qint64 CreateFolder(TVerqalisFilesPasta pasta) = 0;
    // The reply's "cod_cad", 0 when refused.
    virtual qint64 CreateRegister(TVerqalisFilesCadastro cadastro) = 0;
    virtual bool UpdateRegister(TVerqalisFilesCadastro cadastro) = 0;
};

class TVerqalisFiles : public IVerqalisFilesContract {
public:
    qint64 UploadFile(TVerqalisFilesArquivo arquivo) override;
    qint64 CreateFolder(TVerqalisFilesPasta pasta) override;
    qint64 CreateRegister(TVerqalisFilesCadastro cadastro) override;
    bool UpdateRegister(TVerqalisFilesCadastro cadastro) override;

    // The root folder of a register; 0 when it has none or the request was refused.
    static qint64 PastaRaiz(qint64 cadastro);
};
