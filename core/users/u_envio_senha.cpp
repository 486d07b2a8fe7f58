#include "core/users/u_envio_senha.h"

#include <mutex>

namespace {

// Registered at start; tests register theirs while no session runs. The lock keeps a
// registration from racing a session's save all the same.
std::mutex guarda;
TEnvioSenha registrado;

} // namespace

void RegistraEnvioSenha(TEnvioSenha Envio)
{
    std::lock_guard lock(guarda);
    registrado = std::move(Envio);
}

TRecusaSenha EnviaSenhaUsuario(qint64 IdVerqalis, const QString &Senha)
{
    TEnvioSenha envio;
    {
        std::lock_guard lock(guarda);
        envio = registrado;
    }
    // The service may take long: it is called outside the lock.
    return envio ? envio(IdVerqalis, Senha) : std::nullopt;
}
