// Prints the golden file of the verifications to standard output, from the engine built beside it.
// scripts/rigenera-golden runs it and stores what it prints; the tests never do.
#include "Golden.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/ui/Ui.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    // Settings of its own, so that an engine the user registered elsewhere is never the one loaded.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Tecnavo");
    QCoreApplication::setApplicationName("Capreo2018");
    ui::SetAppTitle("Tecnavo");
    try {
        for (const auto& riga : golden::RigheVerifiche()) std::printf("%s\n", riga.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "engine_golden: %s\n", e.what());
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
