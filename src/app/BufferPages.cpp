/*
 * Builds and wires the four buffer pages of the main window, and acts as the BufferCheckHost
 * through which the buffer check reaches their controls. Build must run first: until it has
 * created the pages, RefreshAll, PageEnabled and OfferBufferCheck return early, and the page-based
 * host callbacks find a null page and do nothing. Edits on any page go to the Edited hook. Check
 * and refresh clicks on the timed and random pages go to the BufferCheck member, which calls back
 * into the host methods here. A check box is visible only when the check is offered and its page
 * is enabled.
 */
#include "app/BufferPages.h"
#include "app/PageSet.h"

#include "editor/BufferSourceRules.h"
#include "editor/qt/DataFormatPage.h"
#include "editor/qt/DataPackPage.h"
#include "editor/qt/RandomTriggerPage.h"
#include "editor/qt/SensorPageLayout.h"
#include "editor/qt/TformChannelSelect.h"
#include "editor/qt/TxSetupPage.h"
#include "protocol/HeaderFieldWidth.h"
#include "support/qt/Latin1.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavin {

BufferPages::BufferPages(XmtrConfig& cfg, ParseContext& ctx, TGlbIni& ini,
                         TransmitterSession& session, Hooks hooks)
    : cfg_(cfg), ctx_(ctx), ini_(ini), session_(session), hooks_(std::move(hooks)),
      check_(session, *this) {}

BufferPages::~BufferPages() = default;

void BufferPages::Build(const PageSet& pages) {
    QWidget* timedTab = pages.Widget(MainPage::TimedDataFormat);
    QWidget* randomTab = pages.Widget(MainPage::RandomDataFormat);
    QWidget* triggerTab = pages.Widget(MainPage::RandomTrigger);
    QWidget* packTab = pages.Widget(MainPage::ARGOSDataPack);
    // If any of the four page widgets is missing, nothing is built and timed_ stays null, which
    // keeps the later guarded calls inert.
    if (!timedTab || !randomTab || !triggerTab || !packTab) {
        return;
    }
    // Both format pages are the same class, told apart only by the buffer constant passed in.
    timed_ = new DataFormatPage(cfg_, ctx_, kTimedBuffer, timedTab);
    random_ = new DataFormatPage(cfg_, ctx_, kRandomBuffer, randomTab);
    triggers_ = new RandomTriggerPage(cfg_, ctx_, triggerTab);
    pack_ = new DataPackPage(cfg_, ctx_, packTab);
    FillPage(timedTab, timed_);
    FillPage(randomTab, random_);
    FillPage(triggerTab, triggers_);
    FillPage(packTab, pack_);

    // Each lambda captures `which` by value, so each page reports its own buffer to the check.
    for (DataBuffer which : {DataBuffer::Timed, DataBuffer::Random}) {
        DataFormatPage* p = Page(which);
        p->OnCheckClicked = [this, which](bool checked) {
            check_.BufferCheckClick(which, checked);
        };
        p->OnRefreshClicked = [this, which] { check_.BufferRefreshClick(which); };
        p->OnEdited = [this] { Edited(); };
    }
    triggers_->OnEdited = [this] { Edited(); };
    pack_->OnEdited = [this] {
        // The random page shows the same ARGOS figures in ARGOS/SCD mode.
        random_->UpdateStats();
        Edited();
    };
}

// This runs only once: a second call finds status_ filled and returns, so a tab never gets a
// second layout. Null tabs skip the build, which leaves the status host methods as no-ops.
void BufferPages::BuildStatusViews(QWidget* timedTab, QWidget* randomTab) {
    if (status_.empty() && timedTab && randomTab) {
        BuildStatusView(timedTab, DataBuffer::Timed);
        BuildStatusView(randomTab, DataBuffer::Random);
    }
}

void BufferPages::BuildStatusView(QWidget* tab, DataBuffer which) {
    const bool timed = which == DataBuffer::Timed;
    const QString kind = timed ? "Timed" : "Random";
    // Caption and size share row 0, the read-only memo spans three columns of row 1, and Clear
    // sits on row 2. Stretching column 2 keeps the first two columns at their natural width.
    auto* layout = new QGridLayout(tab);
    auto* caption = new QLabel(timed ? "Timed Buffer Size ......." : "Random Buffer Size ...", tab);
    // Object names are built from the kind: Timed gives LblTimedBfr, LblTimedBfrLength,
    // MemoTimedDataBfr and BtnClearTimedBfr.
    caption->setObjectName("Lbl" + kind + "Bfr");
    auto* size = new QLabel(tab);
    size->setObjectName("Lbl" + kind + "BfrLength");
    auto* memo = new QPlainTextEdit(tab);
    memo->setObjectName("Memo" + kind + "DataBfr");
    memo->setReadOnly(true);
    auto* clear = new QPushButton("Clear", tab);
    clear->setObjectName("BtnClear" + kind + "Bfr");
    // Clear empties only the memo; the size label keeps its text.
    QObject::connect(clear, &QPushButton::clicked, memo, &QPlainTextEdit::clear);
    layout->addWidget(caption, 0, 0);
    layout->addWidget(size, 0, 1);
    layout->addWidget(memo, 1, 0, 1, 3);
    layout->addWidget(clear, 2, 0);
    layout->setColumnStretch(2, 1);
    // Keeping the label and memo by buffer lets ShowStatusBufferSize, ClearStatusMemo and
    // AppendStatusMemo reach them later.
    status_[which] = {size, memo};
}

void BufferPages::RefreshAll() {
    // timed_ stands for all four pages here, since Build creates them together or not at all.
    if (!timed_) {
        return;
    }
    timed_->RefreshGrid();
    random_->RefreshGrid();
    triggers_->RefreshGrid();
    pack_->RefreshGrid();
}

void BufferPages::PageEnabled(MainPage page, bool enabled) {
    if (!timed_) {
        return;
    }
    // The enabled state is remembered so that OfferBufferCheck can restore the box's visibility
    // later. The trigger page has no check box, and other pages are ignored.
    if (page == MainPage::TimedDataFormat) {
        timed_->SetPageEnabled(enabled);
        timedPageEnabled_ = enabled;
        timed_->CheckBox()->setVisible(enabled && checkOffered_);
    } else if (page == MainPage::RandomDataFormat) {
        random_->SetPageEnabled(enabled);
        randomPageEnabled_ = enabled;
        random_->CheckBox()->setVisible(enabled && checkOffered_);
    } else if (page == MainPage::RandomTrigger) {
        triggers_->SetPageEnabled(enabled);
    }
}

void BufferPages::OfferBufferCheck(bool offered) {
    // The flag is stored before the guard, so a choice made before Build still applies when
    // PageEnabled later sets visibility.
    checkOffered_ = offered;
    if (!timed_) {
        return;
    }
    if (!offered) {
        check_.HideDataBufferReviewControls();
    }
    // An offered box shows again where its page's grid accepts edits.
    timed_->CheckBox()->setVisible(offered && timedPageEnabled_);
    random_->CheckBox()->setVisible(offered && randomPageEnabled_);
}

void BufferPages::Edited() {
    if (hooks_.Edited) {
        hooks_.Edited();
    }
}

// Any value other than Timed maps to the random page. Before Build both are null, which the host
// methods test for.
DataFormatPage* BufferPages::Page(DataBuffer which) const {
    return which == DataBuffer::Timed ? timed_ : random_;
}

// --- Reactions of the "Transmission Setup" page ---------------------------------------

void BufferPages::TimedDataFormatChanged() {
    timed_->RefreshGrid();
}

void BufferPages::RandomDataFormatChanged() {
    random_->RefreshGrid();
}

void BufferPages::RefreshRandomDataFormat() {
    // Refreshing shows the model; it never rewrites the format it holds.
    const RandomFormatButtons b = tavin::RefreshRandomDataFormat(cfg_, ctx_.IsArgosMode(), false);
    // Without a TxSetup hook the buttons are not updated, but the random grid still is.
    if (hooks_.TxSetup) {
        hooks_.TxSetup->ShowRandomDataFormat(b);
    }
    // This is guarded because it can be called before Build has created the random page.
    if (random_) {
        random_->RefreshGrid();
    }
}

std::optional<std::string> BufferPages::SelectArgosScdChannel(const std::string& channel,
                                                              QWidget* parent) const {
    // Whether SCD is enabled on the random transmission is passed on to the dialog with the
    // current text.
    return TformChannelSelect::Ask(channel, cfg_.RandomTx.ScdEnabled, parent);
}

// --- BufferCheckHost ----------------------------------------------------------------------

void BufferPages::UncheckBufferCheck(DataBuffer which) {
    if (DataFormatPage* p = Page(which)) {
        p->CheckBox()->setChecked(false);
    }
}

void BufferPages::ShowCheckMemo(DataBuffer which, bool shown) {
    if (DataFormatPage* p = Page(which)) {
        p->CheckMemo()->setVisible(shown);
    }
}

void BufferPages::ClearCheckMemo(DataBuffer which) {
    if (DataFormatPage* p = Page(which)) {
        p->CheckMemo()->clear();
    }
}

void BufferPages::AppendCheckMemo(DataBuffer which, const std::string& line) {
    if (DataFormatPage* p = Page(which)) {
        p->CheckMemo()->appendPlainText(Latin1(line));
    }
}

void BufferPages::ShowRefreshButton(DataBuffer which, bool shown) {
    if (DataFormatPage* p = Page(which)) {
        p->RefreshButton()->setVisible(shown);
    }
}

void BufferPages::SetProgressBoxCaption(const std::string& caption) {
    // Both the hook and the dialog it returns may be absent; in either case the caption is
    // dropped.
    if (hooks_.ProgressDialog) {
        if (QWidget* dialog = hooks_.ProgressDialog()) {
            dialog->setWindowTitle(Latin1(caption));
        }
    }
}

void BufferPages::ShowStatusBufferSize(DataBuffer which, const std::string& size) {
    // Before BuildStatusViews has run, status_ is empty, so this and the two status methods below
    // do nothing.
    auto it = status_.find(which);
    if (it != status_.end()) {
        it->second.size->setText(Latin1(size));
    }
}

void BufferPages::ClearStatusMemo(DataBuffer which) {
    auto it = status_.find(which);
    if (it != status_.end()) {
        it->second.memo->clear();
    }
}

void BufferPages::AppendStatusMemo(DataBuffer which, const std::string& line) {
    auto it = status_.find(which);
    if (it != status_.end()) {
        it->second.memo->appendPlainText(Latin1(line));
    }
}

} // namespace tavin
