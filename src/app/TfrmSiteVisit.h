#pragma once
// "Site Visit Report": the visit as the program recorded it, the fields only
// the technician can fill in (name, arrival and departure, weather, notes,
// the checklist), and "Save Report", which writes the PDF and its JSON record
// (by default into the station's folder). A thin view over SiteVisitForm.

#include "app/SiteVisitForm.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace tavin {

class Prompter;

class TfrmSiteVisit : public QDialog {
    Q_OBJECT
public:
    // saved: the technician's fields once they were saved, for the visit
    // going on to keep.
    using Saved = std::function<void(const VisitTechnician&)>;

    TfrmSiteVisit(SiteVisitForm form, Prompter& prompts, Saved saved, QWidget* parent = nullptr);

    // The fields into the form.
    void TakeFields();
    // Writes the report to pdfPath and its record beside it; false (the user
    // told why) when it cannot.
    bool SaveTo(const std::string& pdfPath);
    const SiteVisitForm& Form() const { return form_; }

private:
    void SaveReportClick();

    SiteVisitForm form_;
    Prompter& prompts_;
    Saved saved_;
    QLineEdit* name_ = nullptr;
    QLineEdit* arrival_ = nullptr;
    QLineEdit* departure_ = nullptr;
    QLineEdit* weather_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    std::vector<QComboBox*> states_;
    std::vector<QLineEdit*> itemNotes_;
};

} // namespace tavin
