#pragma once
// The main window's data buffer pages: the timed and random data format
// pages, the random triggers, the ARGOS/SCD data pack, the buffer check and
// refresh with their controls, and the two buffer tabs of Monitor mode. It
// also follows the data format choices of the "Transmission Setup" page and
// has that page show the model's random format when the views refresh.

#include "editor/MainPages.h"
#include "link/TransmitterLink.h"
#include "protocol/GlbIni.h"
#include "protocol/ParseContext.h"
#include "protocol/XmtrConfig.h"
#include "workflows/BufferCheck.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace tavin {

class DataFormatPage;
class DataPackPage;
class Prompter;
class RandomTriggerPage;
class TransmitterSession;
class PageSet;
class TxSetupPage;

class BufferPages : public BufferCheckHost {
public:
    struct Hooks {
        // The open progress box's dialog, to retitle it; null when none.
        std::function<QWidget*()> ProgressDialog;
        // A table changed through a page.
        std::function<void()> Edited;
        // The "Transmission Setup" page, whose random format buttons show
        // the model when the buffer views are refreshed; null when none.
        TxSetupPage* TxSetup = nullptr;
    };

    BufferPages(XmtrConfig& cfg, ParseContext& ctx, TGlbIni& ini, TransmitterSession& session,
                Hooks hooks);
    ~BufferPages() override;

    // Builds the four pages into the main window's page widgets.
    void Build(const PageSet& pages);
    // Builds the Monitor mode views into the status tabs `TabTimedDataBfr`
    // and `TabRandomDataBfr`.
    void BuildStatusViews(QWidget* timedTab, QWidget* randomTab);

    // Every grid and its statistics from the model.
    void RefreshAll();
    // A page of the main window was enabled or disabled: a buffer page shows
    // or hides its editing controls with it.
    void PageEnabled(MainPage page, bool enabled);
    // Whether the buffer check boxes are offered at all: a template has no
    // transmitter whose buffers could be checked, so they stay hidden and
    // unticked while one is edited, whatever enables the pages.
    void OfferBufferCheck(bool offered);

    DataFormatPage* TimedPage() const { return timed_; }
    BufferCheck& Check() { return check_; }

    // --- Reactions of the "Transmission Setup" page ------------------------------
    // `rgTimedDataFormat` and the random format buttons changed the record's
    // format: the grids show or hide their slope and offset columns.
    void TimedDataFormatChanged();
    void RandomDataFormatChanged();
    // `RefreshRandomDataFormat`: the transmission page's random format
    // buttons and the random grid from the model.
    void RefreshRandomDataFormat();
    // The button of `btnedtARGOS_SCD_Chan`: "Select Channel" with the
    // field's text; the new text on OK, nullopt on Cancel.
    std::optional<std::string> SelectArgosScdChannel(const std::string& channel,
                                                     QWidget* parent) const;

    // --- BufferCheckHost ------------------------------------------------------------
    void UncheckBufferCheck(DataBuffer which) override;
    void ShowCheckMemo(DataBuffer which, bool shown) override;
    void ClearCheckMemo(DataBuffer which) override;
    void AppendCheckMemo(DataBuffer which, const std::string& line) override;
    void ShowRefreshButton(DataBuffer which, bool shown) override;
    void SetProgressBoxCaption(const std::string& caption) override;
    void ShowStatusBufferSize(DataBuffer which, const std::string& size) override;
    void ClearStatusMemo(DataBuffer which) override;
    void AppendStatusMemo(DataBuffer which, const std::string& line) override;

private:
    struct StatusView {
        QLabel* size = nullptr;
        QPlainTextEdit* memo = nullptr;
    };
    DataFormatPage* Page(DataBuffer which) const;
    void BuildStatusView(QWidget* tab, DataBuffer which);
    void Edited();

    XmtrConfig& cfg_;
    ParseContext& ctx_;
    TGlbIni& ini_;
    TransmitterSession& session_;
    Hooks hooks_;
    BufferCheck check_;
    bool checkOffered_ = true;
    bool timedPageEnabled_ = false;
    bool randomPageEnabled_ = false;
    DataFormatPage* timed_ = nullptr;
    DataFormatPage* random_ = nullptr;
    RandomTriggerPage* triggers_ = nullptr;
    DataPackPage* pack_ = nullptr;
    std::map<DataBuffer, StatusView> status_;
};

} // namespace tavin
