/*
 * Renders a saved visit record as a PDF report, written beside the record under its name unless -o
 * names a file. Loading the record comes before the GUI check, so a bad file is reported in either
 * case.
 */
#include "ReportCommand.h"

#include "cli/CliExit.h"
#include "files/qt/VisitJson.h"
#include "files/qt/VisitPdf.h"

#include <QGuiApplication>

namespace tavin {

int RunReportCommand(const CliArgs& args) {
    const CliWriter& w = args.Writer();
    const std::string& file = args.Positional()[0];
    std::string output = args.Value("output").value_or(std::string());
    if (output.empty()) {
        // Beside the record, under its name.
        const auto dot = file.rfind('.');
        const auto slash = file.rfind('/');
        // The dot counts only after the last slash, so "a/visit.json" becomes "a/visit.pdf" and
        // "dir.v2/visit" becomes "dir.v2/visit.pdf".
        output = (dot != std::string::npos && (slash == std::string::npos || dot > slash)
                      ? file.substr(0, dot)
                      : file) +
                 ".pdf";
    }
    VisitRecord record;
    std::string error;
    if (!LoadVisitFile(file, record, &error)) {
        w.BoxNote(error);
        return kExitFile;
    }
    // Laying out text needs the fonts, which only a GUI application has.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        w.BoxNote("the report needs the fonts of a GUI application");
        return kExitFile;
    }
    if (!WriteVisitPdf(BuildVisitReport(record), output, &error)) {
        w.BoxNote("cannot write '" + output + "': " + error);
        return kExitFile;
    }
    w.OutLine("Visit report written to " + output);
    return kExitOk;
}

} // namespace tavin
