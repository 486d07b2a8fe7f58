/*
 * Holds the current settings as a shared pointer to a constant object: defining new ones swaps the
 * pointer, and whoever took the old one keeps it alive unchanged.
 */
#include "core/shell/u_config_modulo.h"

#include <mutex>

namespace {

std::mutex guarda;

std::shared_ptr<const TConfigModulo> &atual()
{
    static std::shared_ptr<const TConfigModulo> config = std::make_shared<TConfigModulo>();
    return config;
}

} // namespace

fb::ConnectionParams TConfigModulo::Parametros(const QString &local, const TLoginBanco &login)
{
    fb::ConnectionParams p;
    p.location = local;
    p.user = login.Usuario;
    p.password = login.Senha;
    return p;
}

QStringList TConfigModulo::Segredos() const
{
    QStringList segredos = Cripto.Segredos();
    // A password used for several databases is added only once.
    for (const QString &s :
         {LoginBanco.Senha, LoginLog.Senha, LoginFotos.Senha, LoginRelatorios.Senha, ChaveAssinatura})
        if (!s.isEmpty() && !segredos.contains(s))
            segredos.append(s);
    return segredos;
}

void DefineConfigModulo(const TConfigModulo &config)
{
    // The copy is made before locking, so readers wait only for the pointer swap.
    auto novo = std::make_shared<const TConfigModulo>(config);
    std::lock_guard lock(guarda);
    atual() = std::move(novo);
}

std::shared_ptr<const TConfigModulo> ConfigModulo()
{
    std::lock_guard lock(guarda);
    return atual();
}
