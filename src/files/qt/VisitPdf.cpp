/*
 * Turns a VisitReport into HTML and then into an A4 PDF. VisitReportHtml walks the sections in
 * order, putting the report title and file base above the first section and drawing that section's
 * lines larger, with non-pass verdicts in red. WriteVisitPdf lays the HTML out in a QTextDocument
 * sized to the writer's page less a footer strip. It paints each page's slice through a shifted
 * painter, adds a numbered footer, and writes the buffered bytes to the path only after the whole
 * PDF sits in memory.
 */
#include "files/qt/VisitPdf.h"

#include "files/AtomicFile.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace tavin {

namespace {

// Each byte becomes one character (Latin-1); no UTF-8 decoding is done here.
QString Q(const std::string& s) {
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}
// Escapes first and only then inserts the breaks; the other order would escape the inserted <br/>
// tags into visible text.
QString H(const std::string& s) {
    return Q(s).toHtmlEscaped().replace("\n", "<br/>");
}

// Writes a section's label/value pairs as a two-column table; big, used only for the first
// section, widens the padding and colours verdicts. A section without lines writes nothing.
void Lines(QString& html, const VisitReportSection& s, bool big) {
    if (s.lines.empty()) {
        return;
    }
    html += big ? "<table cellspacing='0' cellpadding='5' width='100%'>"
                : "<table cellspacing='0' cellpadding='3' width='100%'>";
    for (const auto& [label, value] : s.lines) {
        QString style;
        // A verdict that is not a plain pass stands out on the first page.
        if (big && (value == "INCOMPLETE" || value.rfind("no", 0) == 0 || value == "Fail" ||
                    value == "unknown" || value == "not done" || label == "Incomplete because")) {
            // The rfind(..., 0) == 0 test is a prefix test, so any value starting with "no", such
            // as "none" or "not done", is coloured too.
            style = " style='color:#b00000; font-weight:bold'";
        }
        html += "<tr><td width='38%' style='color:#444444'>" + H(label) + "</td><td" + style + ">" +
                H(value) + "</td></tr>";
    }
    html += "</table>";
}

// Writes a grey header row, then each row's cells; a row longer than the header gets plain cells
// for its extra columns, and a shorter row just ends early.
void Table(QString& html, const VisitReportTable& t) {
    html += "<table border='1' cellspacing='0' cellpadding='3' width='100%' "
            "style='border-collapse:collapse; border-color:#999999'><tr>";
    for (const std::string& h : t.header) {
        html += "<th align='left' bgcolor='#e8e8e8'>" + H(h) + "</th>";
    }
    html += "</tr>";
    for (const auto& row : t.rows) {
        html += "<tr>";
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Times are not broken across lines.
            const bool time = i < t.header.size() &&
                              (t.header[i].rfind("Time", 0) == 0 || t.header[i] == "Local");
            html += (time ? "<td style='white-space:nowrap'>" : "<td>") + H(row[i]) + "</td>";
        }
        html += "</tr>";
    }
    html += "</table>";
}

} // namespace

// Only the first section gets the title block and the large highlighted lines, because first turns
// false after the first pass.
std::string VisitReportHtml(const VisitReport& report) {
    QString html = "<html><body style='font-family:sans-serif; font-size:10pt'>";
    bool first = true;
    for (const VisitReportSection& s : report.sections) {
        // The break comes before the heading, so a section marked newPage starts its page with its
        // own title.
        if (s.newPage) {
            html += "<div style='page-break-before:always'></div>";
        }
        if (first) {
            html += "<h1>" + H(report.title) + "</h1>";
            html += "<p style='color:#444444'>" + H(report.fileBase) + "</p>";
        }
        html += "<h2>" + H(s.title) + "</h2>";
        Lines(html, s, first);
        if (!s.note.empty()) {
            html += "<p>" + H(s.note) + "</p>";
        }
        for (const VisitReportTable& t : s.tables) {
            html += "<p></p>";
            Table(html, t);
        }
        first = false;
    }
    html += "</body></html>";
    // Returned as UTF-8 (toStdString), which WriteVisitPdf reads back with fromStdString.
    return html.toStdString();
}

bool WriteVisitPdf(const VisitReport& report, const std::string& path, std::string* error) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        // Page sizes below are in these dots: A4 less 15 mm on each side is about 180 mm by 267
        // mm, roughly 2126 by 3153 dots.
        writer.setResolution(300);
        writer.setTitle(Q(report.title + " " + report.fileBase));
        writer.setCreator("TAVIN Utility");
        // Laid out for the PDF's own resolution, so that the text fills the
        // page between its margins; each page drawn with its number below.
        QTextDocument doc;
        doc.documentLayout()->setPaintDevice(&writer);
        doc.setDefaultFont(QFont("sans-serif", 10));
        doc.setHtml(QString::fromStdString(VisitReportHtml(report)));
        // 100 dots at 300 dpi, kept free under each page's text for the page number.
        const qreal footer = writer.resolution() / 3.0; // a third of an inch
        const QSizeF page(writer.width(), writer.height() - footer);
        doc.setPageSize(page);
        // Counted only after setPageSize, since the count depends on the page height.
        const int pages = doc.pageCount();
        QPainter painter(&writer);
        const QString name = Q(report.title + " " + report.fileBase);
        for (int i = 0; i < pages; ++i) {
            if (i > 0) {
                writer.newPage();
            }
            painter.save();
            // Page i shows the document slice from i*height to (i+1)*height: with a height of
            // about 3053, page 2 (i = 1) draws document y 3053..6106 at y 0. The clip keeps the
            // next slice from spilling into the footer.
            painter.translate(0, -i * page.height());
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = QRectF(0, i * page.height(), page.width(), page.height());
            doc.documentLayout()->draw(&painter, context);
            painter.restore();
            // After restore, the footer is drawn in page coordinates, just under the text area.
            painter.setFont(QFont("sans-serif", 8));
            painter.setPen(QColor(0x44, 0x44, 0x44));
            painter.drawText(QRectF(0, page.height(), page.width(), footer),
                             Qt::AlignRight | Qt::AlignBottom,
                             QString("%1 \u2014 page %2 of %3").arg(name).arg(i + 1).arg(pages));
        }
        painter.end();
    }
    buffer.close();
    const QByteArray& bytes = buffer.data();
    // An empty buffer means nothing was painted, and the path is left untouched.
    if (bytes.isEmpty()) {
        if (error) {
            *error = "the report could not be laid out";
        }
        return false;
    }
    return WriteFileAtomically(path, std::string_view(bytes.constData(), bytes.size()), error);
}

} // namespace tavin
