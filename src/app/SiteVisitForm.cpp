#include "app/SiteVisitForm.h"

#include "files/qt/VisitJson.h"
#include "files/qt/VisitPdf.h"

namespace tavin {

SiteVisitForm::SiteVisitForm(VisitRecord record, std::string stationFolder)
    : record_(std::move(record)), folder_(std::move(stationFolder)) {}

std::vector<std::pair<std::string, std::string>> SiteVisitForm::SummaryLines() const {
    const VisitReport report = BuildVisitReport(record_);
    std::vector<std::pair<std::string, std::string>> lines;
    for (const auto& line : report.sections.front().lines) {
        // The technician's own fields are edited below, not shown twice.
        if (line.first != "Technician" && line.first != "Arrival" && line.first != "Departure") {
            lines.push_back(line);
        }
    }
    return lines;
}

std::string SiteVisitForm::DefaultPdfPath() const {
    return folder_ + "/" + VisitBaseName(record_) + ".pdf";
}

std::string SiteVisitForm::JsonPathFor(const std::string& pdfPath) {
    const auto slash = pdfPath.rfind('/');
    const auto dot = pdfPath.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        return pdfPath.substr(0, dot) + ".json";
    }
    return pdfPath + ".json";
}

bool SiteVisitForm::Save(const std::string& pdfPath, std::string* error) const {
    // The record first: a report without the record it was made from would
    // be one that cannot be made again.
    if (!SaveVisitFile(JsonPathFor(pdfPath), record_, error)) {
        return false;
    }
    return WriteVisitPdf(BuildVisitReport(record_), pdfPath, error);
}

} // namespace tavin
