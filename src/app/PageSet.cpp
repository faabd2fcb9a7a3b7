/*
 * Keeps one Record per MainPage in a map, holding the page's widget in the tab control, an
 * optional information line and the hooks the page registered. Add creates the widget, adds it
 * both as a tab and as a page button, and gives it a vertical layout that AddContent later fills
 * under the information line. Showing and enabling go through here, so the tab control, the page
 * buttons and the record's enabled flag change together. IsSettingPage decides whether a page is
 * disabled as a whole or as read-only tables.
 */
#include "app/PageSet.h"

#include "app/PageButtons.h"
#include "editor/qt/GridView.h"
#include "ui/WidgetHelpers.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tavin {

namespace {

// Name of the dynamic property that holds an ordinary item view's edit triggers while its page is
// disabled.
constexpr char kSavedTriggers[] = "tavinEditTriggers";

} // namespace

PageSet::PageSet(QTabWidget* control, PageButtons* buttons)
    : control_(control), buttons_(buttons) {}

QWidget* PageSet::Add(MainPage page, const QString& caption, const char* infoName) {
    // operator[] creates the record if needed, so hooks set through SetHooks before Add are kept
    // when the page is added.
    Record& record = records_[page];
    record.widget = Named(new QWidget(control_), PageName(page));
    control_->addTab(record.widget, caption);
    buttons_->AddPage(record.widget, caption);
    // No layout is made for this page, so AddContent does nothing for it.
    if (page == MainPage::ConfigOptions) {
        return record.widget; // its builder lays it out
    }
    auto* layout = new QVBoxLayout(record.widget);
    if (infoName) {
        record.info = Named(new QLabel(record.widget), infoName);
        record.info->setStyleSheet("color: #b00000; font-weight: bold;");
        record.info->setWordWrap(true);
        layout->addWidget(record.info);
    }
    return record.widget;
}

const PageSet::Record* PageSet::Find(MainPage page) const {
    auto it = records_.find(page);
    return it != records_.end() ? &it->second : nullptr;
}

QWidget* PageSet::Widget(MainPage page) const {
    const Record* record = Find(page);
    return record ? record->widget : nullptr;
}

QLabel* PageSet::InfoLine(MainPage page) const {
    const Record* record = Find(page);
    return record ? record->info : nullptr;
}

std::optional<MainPage> PageSet::Of(const QWidget* widget) const {
    for (const auto& [page, record] : records_) {
        // A null widget never matches, so Current gives nullopt when the control has no current
        // page.
        if (widget && record.widget == widget) {
            return page;
        }
    }
    return std::nullopt;
}

std::optional<MainPage> PageSet::Current() const {
    return Of(control_->currentWidget());
}

void PageSet::AddContent(MainPage page, QWidget* content) {
    if (QWidget* widget = Widget(page); widget && widget->layout()) {
        widget->layout()->addWidget(content);
    }
}

void PageSet::SetHooks(MainPage page, PageHooks hooks) {
    records_[page].hooks = std::move(hooks);
}

// The map is ordered by MainPage, which is where the page order comes from.
void PageSet::RefreshAll() const {
    for (const auto& [page, record] : records_) {
        if (record.hooks.Refresh) {
            record.hooks.Refresh();
        }
    }
}

void PageSet::RefreshCurrent() const {
    if (auto page = Current()) {
        // at() cannot miss: Current only returns pages found in records_.
        if (const PageHooks& hooks = records_.at(*page).hooks; hooks.Refresh) {
            hooks.Refresh();
        }
    }
}

void PageSet::SetShown(MainPage page, bool shown) {
    if (QWidget* widget = Widget(page)) {
        // The tab's visibility is set as well as the button's, because a page button switches only
        // to a page whose tab is visible.
        control_->setTabVisible(control_->indexOf(widget), shown);
        buttons_->SetShown(widget, shown);
    }
}

void PageSet::SetEnabled(MainPage page, bool enabled) {
    auto it = records_.find(page);
    if (it == records_.end() || !it->second.widget) {
        return;
    }
    Record& record = it->second;
    // A table page is not disabled as a widget, so its rows stay selectable and scrollable.
    if (!IsSettingPage(page)) {
        SetTableEnabled(record, enabled);
        return;
    }
    // A disabled setting page can still be looked at: its fields refuse
    // edits and its caption is greyed.
    record.widget->setEnabled(enabled);
    record.enabled = enabled;
    buttons_->SetGreyed(record.widget, !enabled);
}

bool PageSet::Enabled(MainPage page) const {
    const Record* record = Find(page);
    return record && record->enabled;
}

void PageSet::SetTableEnabled(Record& record, bool enabled) {
    // Disabled, a grid becomes a list whose rows can only be selected: the
    // shared grids through their rules (no tick either), any other view by
    // its edit triggers, which come back when the page is enabled again.
    for (GridView* grid : record.widget->findChildren<GridView*>()) {
        // The shared grids turn read-only through their own rules; every other item view goes
        // through its edit triggers below.
        grid->SetReadOnly(!enabled);
    }
    for (QAbstractItemView* view : record.widget->findChildren<QAbstractItemView*>()) {
        if (qobject_cast<GridView*>(view)) {
            continue;
        }
        // Triggers are saved only on the first disable, so disabling twice cannot overwrite the
        // real ones with NoEditTriggers. Enabling restores them and clears the property; enabling
        // a view never disabled leaves it alone.
        const QVariant saved = view->property(kSavedTriggers);
        if (enabled && saved.isValid()) {
            view->setEditTriggers(QAbstractItemView::EditTriggers(saved.toInt()));
            view->setProperty(kSavedTriggers, QVariant());
        } else if (!enabled) {
            if (!saved.isValid()) {
                view->setProperty(kSavedTriggers, int(view->editTriggers()));
            }
            view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        }
        // Marks each view with its read-only state for anything that reads this property, such as
        // a style sheet.
        view->setProperty("pageReadOnly", !enabled);
    }
    record.enabled = enabled;
    buttons_->SetGreyed(record.widget, !enabled);
    // The hook runs after the record and the button are updated, so Enabled(page) already gives
    // the new value inside it.
    if (record.hooks.EnabledChanged) {
        record.hooks.EnabledChanged(enabled);
    }
}

} // namespace tavin
