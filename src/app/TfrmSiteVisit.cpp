/*
 * Builds the site visit dialog over its own copy of a SiteVisitForm: a read-only group of the
 * form's summary lines, editable technician fields, one row per checklist item, and free notes.
 * Nothing goes back into form_ while the user types. TakeFields copies every widget into
 * form_.Technician() in one pass, and SaveTo calls it before the form writes anything. After a
 * successful write the Saved callback receives the technician record, so the caller can keep what
 * was entered. The checklist grid rows and the states_ and itemNotes_ vectors are built in the
 * same order, so index i always matches t.checklist[i].
 */
#include "app/TfrmSiteVisit.h"

#include "support/Prompter.h"
#include "support/qt/Latin1.h"
#include "ui/WidgetHelpers.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavin {

namespace {

// The order here is the combo boxes' item order. The constructor adds items in this order, and
// TakeFields turns a combo's index back into a state by indexing this array, so reordering entries
// changes both directions together.
constexpr ChecklistState kStates[] = {ChecklistState::NotDone, ChecklistState::Done,
                                      ChecklistState::ActionTaken};

} // namespace

TfrmSiteVisit::TfrmSiteVisit(SiteVisitForm form, Prompter& prompts, Saved saved, QWidget* parent)
    : QDialog(parent), form_(std::move(form)), prompts_(prompts), saved_(std::move(saved)) {
    setObjectName("FrmSiteVisit");
    setWindowTitle("Site Visit Report");
    auto* layout = new QVBoxLayout(this);

    auto* seen = Named(new QGroupBox("What the program saw", this), "gbVisitSeen");
    auto* seenLayout = new QFormLayout(seen);
    for (const auto& [label, value] : form_.SummaryLines()) {
        seenLayout->addRow(Latin1(label), new QLabel(Latin1(value), seen));
    }
    layout->addWidget(seen);

    const VisitTechnician& t = form_.Record().technician;
    auto* visit = Named(new QGroupBox("The visit", this), "gbVisitTechnician");
    auto* fields = new QFormLayout(visit);
    name_ = Named(new QLineEdit(Latin1(t.name), visit), "EdtVisitTechnician");
    arrival_ = Named(new QLineEdit(Latin1(t.arrival), visit), "EdtVisitArrival");
    departure_ = Named(new QLineEdit(Latin1(t.departure), visit), "EdtVisitDeparture");
    weather_ = Named(new QLineEdit(Latin1(t.weather), visit), "EdtVisitWeather");
    arrival_->setPlaceholderText("YYYY-MM-DD hh:mm");
    departure_->setPlaceholderText("YYYY-MM-DD hh:mm");
    fields->addRow("Technician", name_);
    fields->addRow("Arrival", arrival_);
    fields->addRow("Departure", departure_);
    fields->addRow("Weather", weather_);
    layout->addWidget(visit);

    auto* checklist = Named(new QGroupBox("Checklist", this), "gbVisitChecklist");
    auto* grid = new QGridLayout(checklist);
    // Each row's widgets carry the item's index in their object names, so they can be found by
    // name. For example, the third item gets "cbVisitCheck2" and "EdtVisitCheckNote2".
    for (std::size_t i = 0; i < t.checklist.size(); ++i) {
        const VisitChecklistItem& item = t.checklist[i];
        const std::string n = std::to_string(i);
        auto* state = new QComboBox(checklist);
        state->setObjectName(QString::fromStdString("cbVisitCheck" + n));
        // The item's saved state selects the matching entry as it is added. If no entry matches,
        // the combo stays on its first entry, as QComboBox makes the first added item current.
        for (ChecklistState s : kStates) {
            state->addItem(Latin1(std::string(ChecklistWord(s))));
            if (s == item.state) {
                state->setCurrentIndex(state->count() - 1);
            }
        }
        auto* note = new QLineEdit(Latin1(item.note), checklist);
        note->setObjectName(QString::fromStdString("EdtVisitCheckNote" + n));
        grid->addWidget(new QLabel(Latin1(item.item), checklist), int(i), 0);
        grid->addWidget(state, int(i), 1);
        grid->addWidget(note, int(i), 2);
        states_.push_back(state);
        itemNotes_.push_back(note);
    }
    layout->addWidget(checklist);

    layout->addWidget(new QLabel("Notes", this));
    notes_ = Named(new QPlainTextEdit(Latin1(t.notes), this), "MemoVisitNotes");
    layout->addWidget(notes_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = NamedButton(this, "BtnSaveReport", "Save Report",
                                    "Write the report (PDF) and its record (JSON)");
    buttons->addButton(save, QDialogButtonBox::ActionRole);
    QPushButton* close = NamedButton(this, "BtnCloseVisit", "Close");
    buttons->addButton(close, QDialogButtonBox::RejectRole);
    connect(save, &QPushButton::clicked, this, [this] { SaveReportClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TfrmSiteVisit::TakeFields() {
    VisitTechnician& t = form_.Technician();
    // The single-line fields are trimmed. The notes are not, so their leading and trailing lines
    // and spaces stay as typed.
    t.name = Latin1(name_->text().trimmed());
    t.arrival = Latin1(arrival_->text().trimmed());
    t.departure = Latin1(departure_->text().trimmed());
    t.weather = Latin1(weather_->text().trimmed());
    t.notes = Latin1(notes_->toPlainText());
    // The loop stops at the shorter of the record's checklist and the built rows, so a size
    // mismatch never indexes past either.
    for (std::size_t i = 0; i < t.checklist.size() && i < states_.size(); ++i) {
        // If no entry is current, currentIndex() gives -1. std::max turns that into 0, so the
        // state taken is the array's first entry.
        t.checklist[i].state = kStates[std::max(0, states_[i]->currentIndex())];
        t.checklist[i].note = Latin1(itemNotes_[i]->text().trimmed());
    }
}

bool TfrmSiteVisit::SaveTo(const std::string& pdfPath) {
    TakeFields();
    // The station's folder is made when the visit's record has not been
    // written there yet.
    QDir().mkpath(QFileInfo(QString::fromStdString(pdfPath)).absolutePath());
    std::string error;
    // On failure the user sees the form's error text and saved_ is not called. The fields already
    // taken stay in form_, so a later save starts from them.
    if (!form_.Save(pdfPath, &error)) {
        prompts_.ShowErrorBox("The report was not written: " + error);
        return false;
    }
    // saved_ runs only after a successful write, and gets the technician record exactly as
    // TakeFields left it.
    if (saved_) {
        saved_(form_.Record().technician);
    }
    return true;
}

void TfrmSiteVisit::SaveReportClick() {
    const std::string path = form_.DefaultPdfPath();
    // The default path is split at its last '/' into the folder and the file name the save dialog
    // opens with. For example, "a/b/x.pdf" gives "a/b" and "x.pdf".
    const auto slash = path.rfind('/');
    const auto chosen = prompts_.SaveFileName("Save Site Visit Report", "PDF files|*.pdf",
                                              path.substr(0, slash), path.substr(slash + 1));
    // A cancelled save dialog returns no name, so nothing is taken from the fields and nothing is
    // written.
    if (!chosen) {
        return;
    }
    if (SaveTo(*chosen)) {
        prompts_.ShowInfoBox("Site visit report written to " + *chosen);
    }
}

} // namespace tavin
