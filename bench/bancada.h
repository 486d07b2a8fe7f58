#pragma once
// The start every benchmark of the application shares: a GUI application that draws
// offscreen (reports and labels paint), the test databases built by the default run's own
// code, and the settings of an installation on them made the module's.

#include "bench/medidas.h"
#include "shell_support.h"

#include "core/shell/u_config_modulo.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <functional>

namespace bancada {

// Qt reads the platform as the application starts, so it is set before.
struct Offscreen {
    Offscreen() { qputenv("QT_QPA_PLATFORM", "offscreen"); }
};

class Bancada : private Offscreen {
public:
    // `ajusta` changes the settings before they become the module's (design mode, a key).
    explicit Bancada(int &argc, char **argv, const std::function<void(TConfigModulo &)> &ajusta = {})
        : app(argc, argv), config(shelltest::ConfigDosBancos(bancos))
    {
        if (ajusta)
            ajusta(config);
        DefineConfigModulo(config);
    }

    QGuiApplication app;
    shelltest::BancosDeTeste bancos;
    TConfigModulo config;
};

// The seconds `work` took: the benchmarks print how long generating their rows took.
template <class Work> double Segundos(Work &&work)
{
    QElapsedTimer relogio;
    relogio.start();
    work();
    return Ms(relogio) / 1000;
}

} // namespace bancada
