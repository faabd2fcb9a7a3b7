#pragma once
// The main window's pages by `MainPage`: each page's widget, its information
// line and hooks, and whether it is shown and enabled. Showing and greying
// follow on the page buttons; a table page disabled keeps its rows
// selectable but refuses edits.

#include "editor/MainPages.h"

#include <functional>
#include <map>
#include <optional>

class QLabel;
class QString;
class QTabWidget;
class QWidget;

namespace tavin {

class PageButtons;

// What a table page lets the window call on it. Every member may be empty.
struct PageHooks {
    // The page has become the current one: its grid shows the model again.
    std::function<void()> Refresh;
    // The page was enabled or disabled: the grid's rules follow (read-only),
    // and the buffer pages rearrange their Insert, Clean Up and buffer check
    // controls.
    std::function<void(bool enabled)> EnabledChanged;
};

class PageSet {
public:
    PageSet(QTabWidget* control, PageButtons* buttons);

    // Adds the next page, in page order, under its objectName, with its
    // caption and, when infoName is given, an information line on top.
    QWidget* Add(MainPage page, const QString& caption, const char* infoName);
    // Null for a page not added.
    QWidget* Widget(MainPage page) const;
    QLabel* InfoLine(MainPage page) const;
    std::optional<MainPage> Of(const QWidget* widget) const;
    std::optional<MainPage> Current() const;

    // Puts a page's content below its information line.
    void AddContent(MainPage page, QWidget* content);
    void SetHooks(MainPage page, PageHooks hooks);
    // Runs every page's Refresh hook, in page order.
    void RefreshAll() const;
    void RefreshCurrent() const;

    void SetShown(MainPage page, bool shown);
    // A setting page is enabled or disabled as a whole; a table page's grids
    // become read-only lists and its EnabledChanged hook runs.
    void SetEnabled(MainPage page, bool enabled);
    bool Enabled(MainPage page) const;

private:
    struct Record {
        QWidget* widget = nullptr;
        QLabel* info = nullptr;
        PageHooks hooks;
        bool enabled = true;
    };
    void SetTableEnabled(Record& record, bool enabled);
    const Record* Find(MainPage page) const;

    QTabWidget* control_;
    PageButtons* buttons_;
    std::map<MainPage, Record> records_;
};

} // namespace tavin
