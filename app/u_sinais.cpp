/*
 * Turns SIGINT and SIGTERM into a normal quit of the event loop: the handler writes a byte into a
 * socket pair, and a notifier on the other end calls quit from the loop, outside the signal
 * handler.
 */
#include "app/u_sinais.h"

#include "platform/firebird/engine_shutdown.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler writes to 0, the notifier reads from 1.
int canal[2] = {-1, -1};

// Only async-signal-safe work here: one byte to the event loop.
void AoReceberSinal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t escrito = ::write(canal[0], &byte, 1);
}

} // namespace

void EncerraComSinais(QCoreApplication &app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, canal) != 0)
        return;
    auto *aviso = new QSocketNotifier(canal[1], QSocketNotifier::Read, &app);
    QObject::connect(aviso, &QSocketNotifier::activated, &app, [] {
        char byte;
        [[maybe_unused]] const ssize_t lido = ::read(canal[1], &byte, 1);
        QCoreApplication::quit();
    });
    // Installed only once the pair and the notifier exist, so the handler never writes to
    // descriptor -1.
    struct sigaction acao = {};
    acao.sa_handler = AoReceberSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (const int sinal : {SIGINT, SIGTERM})
        ::sigaction(sinal, &acao, nullptr);
    fb::keepEngineOnSignals();
}
