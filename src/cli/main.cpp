// tavin-cli: the utility's core without windows, for scripts and fleets.

#include "CliParser.h"
#include "files/PreferencesPlace.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <clocale>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    // Only the report lays out text, which needs the fonts of a GUI
    // application; it draws into a PDF, never onto a screen.
    const bool report = argc > 1 && std::string(argv[1]) == "report";
    if (report && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    std::unique_ptr<QCoreApplication> application =
        report ? std::unique_ptr<QCoreApplication>(new QGuiApplication(argc, argv))
               : std::make_unique<QCoreApplication>(argc, argv);
    // QCoreApplication adopts the environment's locale for the C library;
    // numbers are written with "." whatever it says.
    std::setlocale(LC_NUMERIC, "C");
    const std::vector<std::string> words(argv + 1, argv + argc);
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    return tavin::RunCli(words, std::cout, std::cerr, tavin::UtilityPreferencesFile(program),
                         ::isatty(STDERR_FILENO) == 1);
}
