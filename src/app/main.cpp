/*
 * Starts the graphical utility. It sets up the application and its fixed number formats, then
 * reads the command line for --ini. From that it chooses the preferences and log folders and
 * installs the exception log there. Finally it builds the main window over a fresh set of window
 * parts and runs the event loop until the window closes.
 */
#include "app/AppTexts.h"
#include "app/ExceptionLog.h"
#include "app/TApplication.h"
#include "app/TfrmXmtrCfg.h"
#include "app/WindowParts.h"
#include "files/PreferencesPlace.h"
#include "ui/FixedLocale.h"

#include <QCommandLineParser>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
    tavin::TApplication app(argc, argv);
    tavin::ApplyFixedFormats();
    QApplication::setApplicationName(tavin::texts::kApplicationTitle);
    QApplication::setApplicationVersion(TAVIN_VERSION);

    QCommandLineParser parser;
    parser.setApplicationDescription("The TAVIN transmitter configuration utility.");
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption ini("ini",
                           "Use this preferences file instead of tavin-utility.ini beside the "
                           "program (or, when the program's folder cannot be written, in the "
                           "user's configuration folder).",
                           "FILE");
    parser.addOption(ini);
    // process() answers --help and --version itself and ends the program on an option it does not
    // know, so nothing below runs in those cases.
    parser.process(app);

    // The preferences stay beside the program where it may write; a system
    // install keeps them in the user's configuration folder.
    const tavin::UtilityStartFiles files = tavin::ChooseUtilityStartFiles(
        QCoreApplication::applicationFilePath().toStdString(), parser.value(ini).toStdString(),
        tavin::UserConfigFolder(), QDir::homePath().toStdString());
    // A problem in choosing the files is only reported; the start goes on with the paths that
    // files holds.
    if (!files.error.empty()) {
        std::fprintf(stderr, "tavin-utility: %s\n", files.error.c_str());
    }
    // The handlers are installed before the window and its parts are built, so they are in place
    // for everything that follows.
    tavin::ExceptionLog::Install(files.logFolder + "/Exception.log",
                                 std::string("tavin-utility ") + TAVIN_VERSION);
    tavin::ExceptionLog::InstallFatalHandlers();

    tavin::MainWindowOptions options;
    options.iniPath = files.iniPath;
    options.programFolder = files.programFolder;
    // The workspace (link, session, configuration, preferences) is built
    // first and handed to the window.
    tavin::TfrmXmtrCfg window(tavin::WindowParts{}, options);
    window.show();
    // The event loop's result is the program's exit code.
    return QApplication::exec();
}
