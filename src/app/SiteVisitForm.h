#pragma once
// The rules of the "Site Visit Report" dialog: the visit as the program
// recorded it, the technician's own fields laid over it, the summary the
// dialog shows, and where the report and its record go by default
// (<platform id>_<YYYYMMDD>_<HHMMSS>.pdf and .json in the station's folder).

#include "files/VisitReport.h"

#include <string>
#include <vector>

namespace tavin {

class SiteVisitForm {
public:
    SiteVisitForm(VisitRecord record, std::string stationFolder);

    const VisitRecord& Record() const { return record_; }
    VisitTechnician& Technician() { return record_.technician; }

    // The first page's lines, as the dialog shows them above the fields.
    std::vector<std::pair<std::string, std::string>> SummaryLines() const;

    std::string DefaultPdfPath() const;
    // The record's JSON beside a PDF: the same name with .json.
    static std::string JsonPathFor(const std::string& pdfPath);

    // Writes the PDF and the JSON beside it; false with a reason.
    bool Save(const std::string& pdfPath, std::string* error) const;

private:
    VisitRecord record_;
    std::string folder_;
};

} // namespace tavin
