#pragma once
// The site-visit report laid out as a PDF through Qt's own PDF writer: the
// report's sections (files/VisitReport) as a rich-text document on A4 pages,
// the summary alone on the first page, each page numbered.

#include "files/VisitReport.h"

#include <string>

namespace tavin {

// The report as the rich text the PDF is made from.
std::string VisitReportHtml(const VisitReport& report);

// Writes the PDF to path, atomically; false with a reason. Needs a
// QGuiApplication (the fonts).
bool WriteVisitPdf(const VisitReport& report, const std::string& path, std::string* error);

} // namespace tavin
