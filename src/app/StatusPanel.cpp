/*
 * StatusPanel builds one page per MonitorTabs entry inside the status group's tab widget. It fills
 * three pages with labelled, selectable fields registered by object name, and two more pages with
 * sample grids. Show pushes a TAVINStatusView into those widgets and compares each value with the
 * copy kept in shown_, so only values that changed are written. shownOnce_ forces the first Show
 * to write everything. ActiveTab maps the tab widget's current page back to its StatusTab, and a
 * change of tab is re-emitted as activeTabChanged.
 */
#include "app/StatusPanel.h"

#include "support/qt/Latin1.h"
#include "workflows/Supervision.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavin {

namespace {

// Makes a read-only grid of kSampleRows rows by four columns, with the third column left without a
// caption. It installs a new vertical layout on page to hold the grid, so page must not have a
// layout yet.
QTableWidget* SampleGrid(QWidget* page, const char* name) {
    auto* grid = new QTableWidget(kSampleRows, 4, page);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels({"Row", "Label", "", "Next Sample"});
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(page))->addWidget(grid);
    return grid;
}

} // namespace

StatusPanel::StatusPanel(QGroupBox* group, QTabWidget* pages)
    : QObject(group), group_(group), pages_(pages) {
    for (const MonitorTab& tab : MonitorTabs()) {
        auto* page = new QWidget(pages_);
        page->setObjectName(Latin1(tab.name));
        pages_->addTab(page, Latin1(tab.caption));
        // tabPages_ is keyed by StatusTab. ActiveTab and Page both search it.
        tabPages_[tab.tab] = page;
    }
    QWidget* info = tabPages_[StatusTab::TAVINStatus];
    // The form layout must be in place before Field, which static_casts page->layout() to
    // QFormLayout.
    new QFormLayout(info);
    Field(info, "LblFldFirmware", "Firmware Version");
    Field(info, "LblFldSerialNumber", "Serial Number");
    Field(info, "LblFldTransmitterState", "Transmitter State");
    Field(info, "LblFldTimeToNextTx", "Time To Next Tx");
    Field(info, "LblFldTimedBufferSize", "Timed Buffer Size");
    Field(info, "LblFldNextTimedTx", "Next Timed Tx");
    Field(info, "LblFldRandomBufferSize", "Random Buffer Size");
    Field(info, "LblFldRandomBufferTxs", "Random Buffer Txs");
    Field(info, "LblFldNextRandomTx", "Next Random Tx");
    Field(info, "LblFldFailsafe", "Failsafe");
    Field(info, "LblFldGPSCalStatus", "GPS Calibration");
    Field(info, "LblFldClockStatus", "Clock Time");
    Field(info, "LblFldClockDate", "Clock Date");

    QWidget* lts = tabPages_[StatusTab::LTS];
    new QFormLayout(lts);
    Field(lts, "LblFldTxType", "Tx Type");
    Field(lts, "LblFldTxStatus", "Tx Status");
    Field(lts, "LblFldTxTime", "Tx Time");
    Field(lts, "LblFldFwdPwr", "Forward Power");
    Field(lts, "LblFldRevPwr", "Reflected Power");
    Field(lts, "LblFldTxVSWR", "VSWR");
    Field(lts, "LblFldTxVolts", "Tx Volts");

    QWidget* gps = tabPages_[StatusTab::GPSStatus];
    new QFormLayout(gps);
    Field(gps, "LblFldGPSStatus", "GPS Status");
    Field(gps, "LblFldTimeOfFix", "Time Of Fix");
    Field(gps, "LblFldLatitude", "Latitude");
    Field(gps, "LblFldLongitude", "Longitude");
    Field(gps, "LblFldAltitude", "Altitude");
    Field(gps, "LblFldGPSTimeCal", "GPS Time Calibration");
    Field(gps, "LblFldLastOCXOCal", "Last OCXO Calibration");
    Field(gps, "LblFldLastTCXOCal", "Last TCXO Calibration");

    internGrid_ = SampleGrid(tabPages_[StatusTab::InternSensSample], "GridInternSensSample");
    sdi12Grid_ = SampleGrid(tabPages_[StatusTab::SDI12Sample], "GridSDI12Sample");

    connect(pages_, &QTabWidget::currentChanged, this, [this] { emit activeTabChanged(); });
}

// Adds a caption and a label row to the page's form layout. The label is also stored in fields_
// under its object name, which is how Show finds it later.
QLabel* StatusPanel::Field(QWidget* page, const char* name, const char* caption) {
    auto* label = new QLabel(page);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    static_cast<QFormLayout*>(page->layout())->addRow(caption, label);
    // The object name is the key Show's table uses, so each name written here must match an entry
    // in that table.
    fields_[name] = label;
    return label;
}

// Pages that are not among the built tabs report StatusTab::Other.
StatusTab StatusPanel::ActiveTab() const {
    for (const auto& [tab, page] : tabPages_) {
        if (page == pages_->currentWidget()) {
            return tab;
        }
    }
    return StatusTab::Other;
}

QWidget* StatusPanel::Page(StatusTab tab) const {
    auto it = tabPages_.find(tab);
    // Gives null for a tab that MonitorTabs did not list.
    return it == tabPages_.end() ? nullptr : it->second;
}

// The row count follows samples.RowCount, but cells are written only for rows below both RowCount
// and kSampleRows. Cell items are created the first time a cell is used and reused after that. For
// example, a RowCount of 3 writes rows 0 to 2, and rows beyond kSampleRows stay blank.
void StatusPanel::ShowGrid(QTableWidget* grid, const TSampleGrid& samples) {
    grid->setRowCount(samples.RowCount);
    grid->setVerticalScrollBarPolicy(samples.ScrollBar ? Qt::ScrollBarAsNeeded
                                                       : Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < samples.RowCount && r < kSampleRows; ++r) {
        const TSampleGridRow& row = samples.Rows[r];
        // The cells are listed in column order: Number, Label, Dots, NextSample.
        const std::string* cells[] = {&row.Number, &row.Label, &row.Dots, &row.NextSample};
        for (int c = 0; c < 4; ++c) {
            auto* item = grid->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                grid->setItem(r, c, item);
            }
            item->setText(Latin1(*cells[c]));
        }
    }
}

void StatusPanel::Show(const TAVINStatusView& v) {
    using V = TAVINStatusView;
    // Pairs each label's object name with the view member it shows, so one loop can handle all 28
    // fields.
    static const std::pair<const char*, std::string V::*> texts[] = {
        {"LblFldFirmware", &V::FirmwareVersion},
        {"LblFldSerialNumber", &V::SerialNumber},
        {"LblFldTransmitterState", &V::TransmitterState},
        {"LblFldTimeToNextTx", &V::TimeToNextTx},
        {"LblFldTimedBufferSize", &V::TimedBufferSize},
        {"LblFldNextTimedTx", &V::NextTimedTx},
        {"LblFldRandomBufferSize", &V::RandomBufferSize},
        {"LblFldRandomBufferTxs", &V::RandomBufferTxs},
        {"LblFldNextRandomTx", &V::NextRandomTx},
        {"LblFldFailsafe", &V::Failsafe},
        {"LblFldGPSCalStatus", &V::GpsCalStatus},
        {"LblFldClockStatus", &V::ClockStatus},
        {"LblFldClockDate", &V::ClockDateStatus},
        {"LblFldTxType", &V::TxType},
        {"LblFldTxStatus", &V::TxStatus},
        {"LblFldTxTime", &V::TxTime},
        {"LblFldFwdPwr", &V::FwdPwr},
        {"LblFldRevPwr", &V::RevPwr},
        {"LblFldTxVSWR", &V::TxVSWR},
        {"LblFldTxVolts", &V::TxVolts},
        {"LblFldGPSStatus", &V::GpsStatus},
        {"LblFldTimeOfFix", &V::TimeOfFix},
        {"LblFldLatitude", &V::Latitude},
        {"LblFldLongitude", &V::Longitude},
        {"LblFldAltitude", &V::Altitude},
        {"LblFldGPSTimeCal", &V::GpsTimeCal},
        {"LblFldLastOCXOCal", &V::LastOcxoCal},
        {"LblFldLastTCXOCal", &V::LastTcxoCal},
    };
    for (const auto& [name, field] : texts) {
        // A label is written only when its value differs from the last one shown, so an unchanged
        // poll leaves the label alone. The kept copy is updated right after each write.
        if (!shownOnce_ || v.*field != shown_.*field) {
            fields_[name]->setText(Latin1(v.*field));
            shown_.*field = v.*field;
        }
    }
    if (!shownOnce_ || v.PlatformIdCaption != shown_.PlatformIdCaption) {
        // The platform id caption is shown as the group box's title rather than as a field.
        group_->setTitle(Latin1(v.PlatformIdCaption));
        shown_.PlatformIdCaption = v.PlatformIdCaption;
    }
    // Each grid is compared as a whole and redrawn whole. This needs an operator== on TSampleGrid,
    // so the test is written as !(a == b).
    if (!shownOnce_ || !(v.SDI12Samples == shown_.SDI12Samples)) {
        ShowGrid(sdi12Grid_, v.SDI12Samples);
        shown_.SDI12Samples = v.SDI12Samples;
    }
    if (!shownOnce_ || !(v.InternSamples == shown_.InternSamples)) {
        ShowGrid(internGrid_, v.InternSamples);
        shown_.InternSamples = v.InternSamples;
    }
    // After this, only changes are written until the panel is rebuilt.
    shownOnce_ = true;
}

} // namespace tavin
