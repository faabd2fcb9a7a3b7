/*
 * Sets up the history window over a HistoryBrowser rooted at root, with the window's own copy of
 * the parse context. Views are refreshed in a cascade: ShowStations fills the station list and
 * calls ShowVersions, ShowVersions fills the versions of the browser's current station and calls
 * ShowDifferences, and ShowDifferences fills the text pane from the selected version rows.
 * Changing the station row updates the browser first and then redraws the versions. Changing the
 * version selection redraws only the differences. "Load Into Editor" is enabled only while exactly
 * one version is selected.
 */
#include "app/TfrmStationHistory.h"

#include "support/qt/Latin1.h"
#include "ui/WidgetHelpers.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace tavin {

namespace {} // namespace

TfrmStationHistory::TfrmStationHistory(const std::string& root, const ParseContext& ctx,
                                       Opener opener, QWidget* parent)
    : QDialog(parent), browser_(root), ctx_(ctx), opener_(std::move(opener)) {
    setObjectName("FrmStationHistory");
    setWindowTitle("Station History");
    // Only the window's copy loses its mode callback. The caller's context keeps its own.
    ctx_.TxModeChanged = nullptr;

    auto* column = new QVBoxLayout(this);
    column->addWidget(
        Named(new QLabel("Kept in " + QString::fromLocal8Bit(root), this), "LblHistoryFolder"));
    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("Stations (platform id)", this));
    stations_ = Named(new QListWidget(this), "LstHistoryStations");
    left->addWidget(stations_);
    details_ = Named(new QLabel(this), "LblHistoryStation");
    left->addWidget(details_);
    lists->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("Versions, newest first (choose one, or two to compare)", this));
    versions_ = Named(new QListWidget(this), "LstHistoryVersions");
    versions_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    right->addWidget(versions_);
    lists->addLayout(right, 2);
    column->addLayout(lists, 1);

    diff_ = Named(new QPlainTextEdit(this), "MemoHistoryDiff");
    diff_->setReadOnly(true);
    diff_->setLineWrapMode(QPlainTextEdit::NoWrap);
    column->addWidget(diff_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    load_ = Named(buttons->addButton("Load Into Editor", QDialogButtonBox::ActionRole),
                  "BtnHistoryLoad");
    column->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(load_, &QPushButton::clicked, this, [this] { LoadChosen(); });
    connect(stations_, &QListWidget::currentRowChanged, this, [this](int row) {
        // setCurrentRow in ShowStations also emits currentRowChanged. When the row already equals
        // the browser's station, nothing is redrawn here, because ShowStations calls ShowVersions
        // itself.
        if (row != browser_.Station()) {
            browser_.ChooseStation(row);
            ShowVersions();
        }
    });
    connect(versions_, &QListWidget::itemSelectionChanged, this, [this] { ShowDifferences(); });

    ShowStations();
    resize(640, 520);
}

void TfrmStationHistory::ShowStations() {
    stations_->clear();
    for (const std::string& station : browser_.Stations()) {
        stations_->addItem(Latin1(station));
    }
    stations_->setCurrentRow(browser_.Station());
    ShowVersions();
}

void TfrmStationHistory::ShowVersions() {
    details_->setText(Latin1(browser_.StationDetails()));
    versions_->clear();
    for (const HistoryVersion& v : browser_.Versions()) {
        versions_->addItem(Latin1(HistoryBrowser::Label(v)));
    }
    if (!browser_.Versions().empty()) {
        // The list is newest first, so the newest version is selected by default and its
        // differences from the version before it show at once.
        versions_->setCurrentRow(0);
    }
    ShowDifferences();
}

std::vector<int> TfrmStationHistory::ChosenRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : versions_->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    // selectedRows() follows the order in which rows were picked. Sorting makes a pair independent
    // of click order: picking row 3 and then row 1 still gives {1, 3}, so DiffText gets the lower
    // row first.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TfrmStationHistory::ShowDifferences() {
    const std::vector<int> rows = ChosenRows();
    // Loading needs exactly one version, so the button follows the same count the text below uses.
    load_->setEnabled(rows.size() == 1);
    std::string text;
    if (rows.size() == 2) {
        text = browser_.DiffText(rows[0], rows[1], ctx_);
    } else if (rows.size() == 1) {
        // A negative result means the selected version has no earlier one kept, and a fixed
        // sentence replaces the diff.
        const int previous = browser_.Previous(rows[0]);
        text = previous < 0 ? "The first version kept of this station."
                            : browser_.DiffText(previous, rows[0], ctx_);
    } else if (rows.size() > 2) {
        text = "Choose one version, or two to compare.";
    }
    // The differences are named in the program's single-byte texts, as the
    // send's confirmation names them.
    diff_->setPlainText(Latin1(text));
}

void TfrmStationHistory::LoadChosen() {
    const std::vector<int> rows = ChosenRows();
    // The window closes only when an opener exists and reports success. Otherwise it stays open
    // with the selection unchanged.
    if (rows.size() == 1 && opener_ && opener_(browser_.PathOf(rows[0]))) {
        accept();
    }
}

} // namespace tavin
